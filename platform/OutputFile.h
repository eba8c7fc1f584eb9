#pragma once
// Writing a file the user named, as a careful program does:
// - "-" is standard output;
// - a symbolic link is followed, and the file it leads to is written;
// - a FIFO or a character device is written directly (it cannot be replaced);
// - a regular file is written to a temporary file in the folder of the resolved path and then
//   renamed over it, so a failed write never leaves a cut-off file; the new file keeps the
//   old one's permission bits (a private file stays private);
// - a new file is created with the permissions the user's umask gives.
// Nothing is replaced until Commit() succeeds; a destroyed OutputFile that was not committed
// removes its temporary file.
#include <cstddef>
#include <string>

namespace platform {

class OutputFile
{
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with Error() set, when the path cannot be written (a folder, a missing folder,
    // no permission, a link loop ...).
    bool Open(const std::string& path);
    bool Write(const char* data, size_t length);
    // Flushes the data to the disk and puts the file in place.
    bool Commit();
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what, int error);

    std::string m_path;   // as given
    std::string m_target; // the resolved path that is replaced
    std::string m_temp;   // the temporary file (regular targets only)
    int m_fd = -1;
    bool m_direct = false; // stdout, FIFO, character device
    bool m_failed = false;
    std::string m_error;
};

} // namespace platform

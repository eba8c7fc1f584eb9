#include "platform/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The same limit the kernel puts on following links in one path.
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows the chain of symbolic links the path names (the last component only: folders on
// the way are resolved by the system when the file is opened). A link to a file that does
// not exist yet resolves to that file.
bool ResolveLinks(std::string& path, int& error)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0) {
            error = errno;
            return false;
        }
        target[length] = '\0';
        path = target[0] == '/' ? std::string(target) : FolderOf(path) + "/" + target;
    }
    error = ELOOP;
    return false;
}

// The permission bits a new file gets: 0666 less the umask. The umask can only be read by
// setting it, so it is read from /proc where that is possible.
mode_t NewFileMode()
{
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned mask = 0;
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                std::fclose(status);
                return 0666 & ~static_cast<mode_t>(mask);
            }
        }
        std::fclose(status);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::~OutputFile()
{
    if (m_fd >= 0 && !m_direct) close(m_fd);
    if (!m_temp.empty()) unlink(m_temp.c_str());
}

bool OutputFile::Fail(const std::string& what, int error)
{
    m_failed = true;
    m_error = what + (error ? std::string(": ") + std::strerror(error) : std::string());
    return false;
}

bool OutputFile::Open(const std::string& path)
{
    m_path = path;
    if (path == "-") {
        m_fd = STDOUT_FILENO;
        m_direct = true;
        return true;
    }
    m_target = path;
    int error = 0;
    if (!ResolveLinks(m_target, error)) return Fail("cannot follow the link " + path, error);
    struct stat info;
    const bool exists = stat(m_target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return Fail(path + " is a folder", 0);
    if (exists && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
        // A pipe or a device cannot be replaced: write into it.
        m_fd = open(m_target.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0) return Fail("cannot write " + path, errno);
        m_direct = true;
        return true;
    }
    if (exists && !S_ISREG(info.st_mode)) return Fail(path + " is not a regular file", 0);
    std::string pattern = m_target + ".XXXXXX";
    m_fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) return Fail("cannot write " + path, errno);
    m_temp = pattern;
    // mkostemp creates the file private (0600): give it the mode the target has, or the one a
    // new file gets.
    const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
    if (fchmod(m_fd, mode) != 0) return Fail("cannot set the permissions of " + path, errno);
    return true;
}

bool OutputFile::Write(const char* data, size_t length)
{
    if (m_failed || m_fd < 0) return false;
    while (length > 0) {
        const ssize_t written = write(m_fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail("cannot write " + m_path, errno);
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool OutputFile::Commit()
{
    if (m_failed || m_fd < 0) return false;
    if (m_direct) {
        if (m_fd != STDOUT_FILENO && close(m_fd) != 0) {
            m_fd = -1;
            return Fail("cannot write " + m_path, errno);
        }
        m_fd = -1;
        return true;
    }
    const bool synced = fsync(m_fd) == 0;
    const int syncError = errno;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed) return Fail("cannot write " + m_path, synced ? errno : syncError);
    if (rename(m_temp.c_str(), m_target.c_str()) != 0) return Fail("cannot replace " + m_path, errno);
    m_temp.clear();
    return true;
}

} // namespace platform

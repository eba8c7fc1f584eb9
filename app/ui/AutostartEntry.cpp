/*
 * Manages the session autostart entry for one device name. Path builds the file name under the
 * config home. Content renders the desktop entry, with the program quoted by QuotedExecArgument.
 * Write puts the entry in place through a temporary file and a rename, and Remove and Exists check
 * the result on disk.
 */
#include "app/ui/AutostartEntry.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

std::string AutostartEntry::Path() const
{
    return platform::ConfigHome() + "/autostart/" + platform::ToUtf8(m_deviceName) + ".desktop";
}

bool AutostartEntry::Exists() const
{
    std::error_code error;
    return fs::is_regular_file(Path(), error);
}

std::string AutostartEntry::QuotedExecArgument(const std::string& program)
{
    // Exec quoting: reserved characters need double quotes, and inside them " ` $ \ a
    // backslash; the key's value is then a string in which each backslash is doubled. A % would
    // start a field code and is written twice.
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    // Quoting is all or nothing: one reserved character anywhere wraps the whole path, so /opt/my
    // app/run becomes "/opt/my app/run".
    const bool quote = program.find_first_of(reserved) != std::string::npos;
    for (char c : program) {
        if (c == '%') {
            // A % is doubled whether or not the path is quoted: /a%b gives /a%%b.
            quoted += "%%";
            continue;
        }
        // Inside quotes, each of these characters gets two backslashes in front, so /a b$c comes
        // out as "/a b\\$c". Without quotes, only % is changed.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += "\\\\";
        quoted += c;
    }
    return quote ? "\"" + quoted + "\"" : quoted;
}

std::string AutostartEntry::Content(const std::string& program, bool hide) const
{
    std::string name = platform::ToUtf8(m_deviceName);
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           name +
           "\n"
           "Exec=" +
           QuotedExecArgument(program) + " -autorun" + (hide ? " -hide" : "") +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntry::Write(const std::string& program, bool hide) const
{
    const std::string path = Path();
    std::error_code error;
    // A failure here is ignored; if the directory is missing, the open below fails and Write
    // returns false.
    fs::create_directories(fs::path(path).parent_path(), error);
    // Written beside and renamed over, so a failed write never leaves half an entry.
    const std::string temp = path + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << Content(program, hide);
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool AutostartEntry::Remove() const
{
    std::error_code error;
    fs::remove(Path(), error);
    // Success is judged by the file being absent afterwards, so removing an entry that never
    // existed returns true.
    return !Exists();
}

std::string AutostartEntry::RunningProgram()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Returns an empty string when /proc/self/exe cannot be read.
    return error ? std::string() : self.string();
}

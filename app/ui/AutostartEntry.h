#pragma once
// Start with the session: an XDG autostart entry $XDG_CONFIG_HOME/autostart/<device name>.desktop
// that runs this program with "-autorun", and with "-hide" as well when the user wants the
// start to stay in the tray.
#include <string>

class AutostartEntry
{
public:
    explicit AutostartEntry(std::wstring deviceName) : m_deviceName(std::move(deviceName)) {}

    std::string Path() const;
    bool Exists() const;
    // Writes the entry for program (an absolute path); false when it could not be written, in
    // which case any entry that was there is left as it was.
    bool Write(const std::string& program, bool hide) const;
    // Removes the entry; true when there is none afterwards.
    bool Remove() const;
    // What Write puts in the file.
    std::string Content(const std::string& program, bool hide) const;

    // The running program's own file (what the entry starts).
    static std::string RunningProgram();
    // program quoted for an Exec line of a desktop entry.
    static std::string QuotedExecArgument(const std::string& program);

private:
    std::wstring m_deviceName;
};

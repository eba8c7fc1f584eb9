#pragma once
// Starts desktop programs on the user's behalf: a link's default handler, the desktop's mouse
// settings. Everything is started detached: the program outlives no wait of ours, leaves no
// zombie behind and inherits no descriptor but /dev/null on its standard streams.
#include <string>
#include <vector>

class DesktopLauncher
{
public:
    // Opens an http, https or mailto link with xdg-open, else "gio open". False for any other
    // link (a leading '-' would be an option to the handler) or when no handler exists.
    static bool OpenUrl(const std::string& url);

    // The mouse settings of the running desktop (XDG_CURRENT_DESKTOP) first, then the first
    // known settings program found on PATH. False when none is found.
    static bool OpenMouseSettings();
    // The command OpenMouseSettings would start; empty when none is found.
    static std::vector<std::string> MouseSettingsCommand();

    // The full path of a program on PATH; empty when not found.
    static std::string FindProgram(const std::string& name);
    // Starts argv[0] (searched on PATH) with its arguments, detached. False when it could not
    // be started.
    static bool Spawn(const std::vector<std::string>& argv);
};

#include "app/shell/DesktopLauncher.h"

#include "platform/Trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct SettingsProgram
{
    const char* desktop; // as XDG_CURRENT_DESKTOP names it
    std::vector<std::string> command;
};

// The desktops' own mouse settings, in the order they are tried when the running desktop
// has none of them.
const std::vector<SettingsProgram>& SettingsPrograms()
{
    static const std::vector<SettingsProgram> programs = {
        {"GNOME", {"gnome-control-center", "mouse"}}, {"KDE", {"systemsettings", "kcm_mouse"}},
        {"KDE", {"kcmshell6", "kcm_mouse"}},          {"KDE", {"kcmshell5", "kcm_mouse"}},
        {"XFCE", {"xfce4-mouse-settings"}},           {"X-Cinnamon", {"cinnamon-settings", "mouse"}},
        {"MATE", {"mate-mouse-properties"}},
    };
    return programs;
}

bool RunningDesktopIs(const char* desktop)
{
    // A colon-separated list such as "ubuntu:GNOME".
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    if (!value) return false;
    std::string list = std::string(":") + value + ":";
    return list.find(std::string(":") + desktop + ":") != std::string::npos;
}

bool SafeLink(const std::string& url)
{
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        if (url.size() > std::strlen(scheme) && url.compare(0, std::strlen(scheme), scheme) == 0) {
            for (const unsigned char c : url)
                if (c < 0x20 || c == 0x7f) return false;
            return true;
        }
    }
    return false;
}

} // namespace

std::string DesktopLauncher::FindProgram(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos) return {};
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string folder = end > start ? list.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        struct stat st
        {
        };
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

bool DesktopLauncher::Spawn(const std::vector<std::string>& argv)
{
    if (argv.empty()) return false;
    const std::string program = FindProgram(argv[0]);
    if (program.empty()) return false;
    // A short-lived shell starts the program in the background and exits at once: the program
    // is re-parented away from us (no zombie, nothing to wait for) and its arguments reach it
    // as "$@", never parsed by the shell.
    std::vector<std::string> args = {"/bin/sh", "-c", "\"$@\" </dev/null >/dev/null 2>&1 &", "sh", program};
    args.insert(args.end(), argv.begin() + 1, argv.end());
    std::vector<char*> raw;
    for (auto& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Our sockets, database and device handles are not the program's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A session of its own: closing our terminal does not end it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, "/bin/sh", &actions, &attr, raw.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        platform::Trace(platform::TraceWarning, "cannot start %s: %s", program.c_str(), std::strerror(error));
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DesktopLauncher::OpenUrl(const std::string& url)
{
    if (!SafeLink(url)) {
        platform::Trace(platform::TraceWarning, "link not opened: %s", url.c_str());
        return false;
    }
    if (!FindProgram("xdg-open").empty()) return Spawn({"xdg-open", url});
    if (!FindProgram("gio").empty()) return Spawn({"gio", "open", url});
    return false;
}

std::vector<std::string> DesktopLauncher::MouseSettingsCommand()
{
    for (const bool ownDesktopOnly : {true, false}) {
        for (const auto& program : SettingsPrograms()) {
            if (ownDesktopOnly && !RunningDesktopIs(program.desktop)) continue;
            if (!FindProgram(program.command[0]).empty()) return program.command;
        }
    }
    return {};
}

bool DesktopLauncher::OpenMouseSettings()
{
    const auto command = MouseSettingsCommand();
    return !command.empty() && Spawn(command);
}

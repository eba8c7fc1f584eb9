/*
 * Finds where files live and which language the user wants. ProgramFolder is worked out once from
 * /proc/self/exe and cached under g_mutex; SetProgramFolder can replace it, and DataFolder probes
 * that folder and its installed share folder for config.xml. ConfigHome and DataHome come from XDG
 * variables, and SettingsFolder joins DataHome with the device name, which is also kept under
 * g_mutex. UserUiLanguage maps locale variables to a numeric language id.
 */
#include "platform/Paths.h"

#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// g_mutex guards both g_programFolder and g_deviceName.
std::mutex g_mutex;
std::string g_programFolder;
std::wstring g_deviceName = L"Quillbay";

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset.
    return home && *home ? home : "/tmp";
}

std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative paths.
    if (value && value[0] == '/') return value;
    return HomeFolder() + fallback;
}

} // namespace

std::string ProgramFolder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Empty means not yet worked out, so SetProgramFolder("") makes the next call read /proc
    // again.
    if (g_programFolder.empty()) {
        char buffer[PATH_MAX];
        // readlink does not add a terminator, so only n bytes are used; on failure the result is
        // ".".
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        std::string exe = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(".");
        const auto slash = exe.find_last_of('/');
        g_programFolder = slash == std::string::npos ? "." : exe.substr(0, slash);
        // An executable in the root, e.g. "/prog", leaves an empty prefix, which becomes "/".
        if (g_programFolder.empty()) g_programFolder = "/";
    }
    return g_programFolder;
}

void SetProgramFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_programFolder = folder;
    // Trailing slashes are trimmed, but "/" alone is kept.
    while (g_programFolder.size() > 1 && g_programFolder.back() == '/')
        g_programFolder.pop_back();
}

std::string DataFolder()
{
    const std::string program = ProgramFolder();
    struct stat st
    {
    };
    if (stat((program + "/config.xml").c_str(), &st) == 0) return program;
    const auto slash = program.find_last_of('/');
    // The installed layout: "/usr/bin" becomes "/usr" plus the share suffix.
    const std::string installed =
        (slash == std::string::npos ? std::string(".") : program.substr(0, slash)) + "/share/korvane";
    if (stat((installed + "/config.xml").c_str(), &st) == 0) return installed;
    return program;
}

std::string ConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}

std::string DataHome()
{
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::wstring DeviceName()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_deviceName;
}

void SetDeviceName(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_deviceName = name;
}

std::string SettingsFolder()
{
    return DataHome() + "/" + ToUtf8(DeviceName()) + " Files/";
}

bool MakeFolders(const std::string& path)
{
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash, so "/a/b" makes "/a" and then "/a/b"; the
        // last pass takes the whole path.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        // New folders are private (0700); EEXIST is also returned for an existing non-folder,
        // which the final check catches.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st
    {
    };
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int LanguageIdFromLocale(const std::string& locale)
{
    // "zh_CN.UTF-8@variant" -> language "zh", territory "CN"
    std::string lang = locale.substr(0, locale.find_first_of(".@"));
    std::string territory;
    if (const auto u = lang.find('_'); u != std::string::npos) {
        territory = lang.substr(u + 1);
        lang = lang.substr(0, u);
    }
    // TW, HK and MO get 1028; any other territory, or none, gets 2052.
    if (lang == "zh") return (territory == "TW" || territory == "HK" || territory == "MO") ? 1028 : 2052;
    if (lang == "en") return 1033;
    if (lang == "ja") return 1041;
    if (lang == "ko") return 1042;
    if (lang == "uk") return 1058;
    if (lang == "th") return 1054;
    if (lang == "ru") return 1049;
    return 0;
}

int UserUiLanguage()
{
    // The first non-empty variable decides, so an unknown LC_ALL gives 1033 without looking at
    // LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            const int id = LanguageIdFromLocale(value);
            return id ? id : 1033;
        }
    }
    return 1033;
}

} // namespace platform

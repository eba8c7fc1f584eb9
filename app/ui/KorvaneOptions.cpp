/*
 * Parses the korvane command line one argument at a time. Each argument is offered to
 * ParseGlobalOption first: Bad stops parsing and Taken moves on. Anything else must match one of
 * the program's own switches. The first failure writes a one-line message to error and returns
 * false. Checks that involve more than one argument run after the loop, and ValidateGlobalOptions
 * has the last word. TabIndexOf turns a screenshot page into its tab index.
 */
#include "app/ui/KorvaneOptions.h"

#include "app/documents/LanguageText.h"

#include <cstdlib>
#include <sys/stat.h>
#include <utility>

namespace {

bool StartsWith(const std::string& s, const char* prefix)
{
    // rfind starting at position 0 can only match at the front, so "--page=dpi" starts with
    // "--page=" but "x--page=" does not.
    return s.rfind(prefix, 0) == 0;
}

// Maps each --page value to its page; a value matches only when it is written exactly as listed,
// so "Home" is rejected.
const std::pair<const char*, ScreenshotPage> kPages[] = {
    {"home", ScreenshotPage::Home},         {"buttons", ScreenshotPage::Buttons}, {"dpi", ScreenshotPage::Dpi},
    {"macro", ScreenshotPage::Macro},       {"lighting", ScreenshotPage::Lighting},
    {"device", ScreenshotPage::Device},     {"settings", ScreenshotPage::Settings},
};

bool FileExists(const std::string& path)
{
    struct stat st{};
    // True only for a regular file, so a directory with the language file's name fails the check.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool ParseKorvaneOptions(const std::vector<std::string>& args, KorvaneOptions& options, std::string& error)
{
    bool pageGiven = false;
    for (const std::string& arg : args) {
        const OptionParse parsed = ParseGlobalOption(arg, options, error);
        if (parsed == OptionParse::Bad) return false;
        if (parsed == OptionParse::Taken) continue;
        if (arg == "-hide") {
            options.hide = true;
        } else if (arg == "-autorun") {
            options.autorun = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--first-frame") {
            options.firstFrame = true;
        } else if (StartsWith(arg, "--screenshot=")) {
            // 13 is the length of "--screenshot=", so "--screenshot=a.png" yields "a.png"; a bare
            // "--screenshot=" is rejected below.
            options.screenshot = arg.substr(13);
            if (options.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else if (StartsWith(arg, "--page=")) {
            const std::string name = arg.substr(7);
            bool known = false;
            // The loop does not break; the names are distinct, so at most one of them matches.
            for (const auto& [text, page] : kPages)
                if (name == text) {
                    options.page = page;
                    known = true;
                }
            if (!known) {
                error = "bad --page value: " + name + " (home, buttons, dpi, macro, lighting, device or settings)";
                return false;
            }
            // Recorded so the check after the loop can require --screenshot; a later --page
            // overrides an earlier one.
            pageGiven = true;
        } else if (StartsWith(arg, "--lang=")) {
            char* end = nullptr;
            const long id = std::strtol(arg.c_str() + 7, &end, 10);
            // Rejected: an empty value (size 7), trailing characters ("1033x" leaves end on 'x'),
            // zero or negative, above 0xFFFF, or an id without an existing language file. "1033"
            // passes only if its file exists.
            if (arg.size() == 7 || !end || *end || id <= 0 || id > 0xFFFF || !FileExists(LanguageFilePath(int(id)))) {
                error = "bad --lang value: " + arg.substr(7) + " (a language id with a language file, e.g. 1033)";
                return false;
            }
            options.language = int(id);
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Checked after the loop, so --page and --screenshot may appear in either order.
    if (pageGiven && options.screenshot.empty()) {
        error = "--page needs --screenshot=FILE";
        return false;
    }
    return ValidateGlobalOptions(options, error);
}

int TabIndexOf(ScreenshotPage page)
{
    switch (page) {
    case ScreenshotPage::Home:
        return 0;
    case ScreenshotPage::Buttons:
        return 1;
    case ScreenshotPage::Dpi:
        return 2;
    case ScreenshotPage::Macro:
        return 3;
    case ScreenshotPage::Lighting:
        return 4;
    case ScreenshotPage::Device:
        return 5;
    case ScreenshotPage::Settings:
        // The settings page has no tab of its own.
        return -1;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

#pragma once
// The command line of korvane: the options it shares with korvane-cli, the switches its
// autostart entry and users give, and the off-screen rendering of one page.
#include "app/GlobalOptions.h"

#include <string>
#include <vector>

enum class ScreenshotPage
{
    Home,
    Buttons,
    Dpi,
    Macro,
    Lighting,
    Device,
    Settings
};

struct KorvaneOptions : GlobalOptions
{
    bool hide = false;    // -hide: start in the tray (minimised where there is none)
    bool autorun = false; // -autorun: started by the autostart entry (no other effect)
    std::string screenshot; // --screenshot=FILE
    ScreenshotPage page = ScreenshotPage::Home;
    int language = 0;        // --lang=LCID (0: the saved or the user's language)
    bool firstFrame = false; // --first-frame: print start-up timings once the window is drawn, exit
    bool help = false;
};

inline constexpr const char* kKorvaneUsage =
    "usage: korvane [--simulate[=KEY=VALUE,...]] [--model=TYPE] [--trace=FILE] [--wire-log=FILE] [-hide] "
    "[-autorun] [--lang=LCID] [--screenshot=FILE [--page=home|buttons|dpi|macro|lighting|device|settings]]";

// False with a one-line message for an unknown option or a bad value.
bool ParseKorvaneOptions(const std::vector<std::string>& args, KorvaneOptions& options, std::string& error);
// The tab index of a device page (0 home ... 5 device); -1 for the settings page.
int TabIndexOf(ScreenshotPage page);

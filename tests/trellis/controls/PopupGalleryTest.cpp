// The gallery pages of the pop-ups, lists and colour pickers render headless (menus and
// drop-downs open) and match their golden pictures.
#include "TempFolder.h"
#include "trellis/GoldenImage.h"

#include <cstdlib>
#include <string>

namespace {

// Same runner as the controls gallery: it runs the gallery program with the arguments, discards
// its output, and passes back std::system's result.
int RunGallery(const std::string& args)
{
    std::string cmd = std::string(KORVANE_RUNTIME_DIR) + "/trellis-gallery " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

struct PageCase
{
    const char* title;
    const char* golden;
};

} // namespace

TEST(PopupGallery, PagesMatchTheirGoldens)
{
    // Pages are chosen by title, each paired with the golden name that also names its screenshot.
    const PageCase pages[] = {{"Menus", "controls_menus_combos"},
                              {"Lists", "controls_lists_balloon"},
                              {"Colour", "widgets_colour_pickers"},
                              {"Light sliders", "widgets_light_colour_editor"}};
    TempFolder tmp;
    for (const PageCase& pc : pages) {
        SCOPED_TRACE(pc.golden);
        const std::string file = tmp.File(std::string(pc.golden) + ".png");
        // The page argument is quoted because "Light sliders" contains a space, which the shell
        // would otherwise split into two arguments.
        ASSERT_EQ(RunGallery("--screenshot=" + file + " \"--page=" + pc.title + "\""), 0);
        auto frame = golden::LoadSurface(file);
        ASSERT_NE(frame, nullptr);
        // Each page's screenshot is compared with its own golden; a mismatch is traced by that
        // golden's name.
        EXPECT_TRUE(golden::MatchesGolden(*frame, pc.golden));
    }
}

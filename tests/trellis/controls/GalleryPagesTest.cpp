// The gallery pages of the generic controls render headless and match their golden pictures.
#include "TempFolder.h"
#include "trellis/GoldenImage.h"

#include <cstdlib>
#include <string>

namespace {

// Builds a shell command that runs the gallery program from the runtime directory with the given
// arguments, discarding its output and errors, and returns what std::system reports; the test
// treats 0 as a successful run.
int RunGallery(const std::string& args)
{
    std::string cmd = std::string(KORVANE_RUNTIME_DIR) + "/trellis-gallery " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

struct PageCase
{
    int page;
    const char* golden;
};

} // namespace

TEST(ControlsGallery, EveryPageMatchesItsGolden)
{
    // Each page number is paired with the golden name, which also names its screenshot file.
    const PageCase pages[] = {{1, "controls_push_buttons"},
                              {2, "controls_choice_buttons"},
                              {3, "controls_pictures"},
                              {4, "controls_tabs_panels"},
                              {5, "controls_ranges"}};
    TempFolder tmp;
    for (const PageCase& pc : pages) {
        // Tags every failure below with the golden name, so a failing page can be told apart
        // inside the loop.
        SCOPED_TRACE(pc.golden);
        const std::string file = tmp.File(std::string(pc.golden) + ".png");
        // A failed run ends the whole test, not only this page, because there would be no picture
        // to load.
        ASSERT_EQ(RunGallery("--screenshot=" + file + " --page=" + std::to_string(pc.page)), 0);
        auto frame = golden::LoadSurface(file);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(golden::MatchesGolden(*frame, pc.golden));
    }
}

// The edit boxes' gallery page matches its golden picture, and a real window under X takes
// real typing: a click made through the X server opens the box, keys typed through XTest
// (including characters the keyboard map lacks) land in GetEditText.
#include "ControlHarness.h"
#include "TempFolder.h"
#include "XTestDriver.h"
#include "platform/Text.h"
#include "trellis/GoldenImage.h"

#include "trellis/controls/MEdit.h"
#include "trellis/core/MDialog.h"

#include <cstdlib>
#include <thread>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

// Polls the condition, pumping messages and sleeping 5 ms between tries, until the condition holds
// or ms milliseconds pass. The result comes from one last check, so a condition that becomes true
// right at the deadline still counts.
bool PumpUntil(const std::function<bool()>& done, int ms = 5000)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < until) {
        ws::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

} // namespace

// Each gallery page is rendered by the gallery program into a file in a temporary folder, then
// compared with the stored golden image of the same name.
TEST(EditGallery, PagesMatchTheirGoldens)
{
    const std::pair<const char*, const char*> pages[] = {{"Edit boxes", "controls_edits"},
                                                         {"Rich edit and spin boxes", "controls_rich_edits"}};
    TempFolder tmp;
    for (const auto& [title, golden] : pages) {
        SCOPED_TRACE(golden);
        const std::string file = tmp.File(std::string(golden) + ".png");
        // The page title contains spaces, so it is passed in single quotes. The program's output
        // is thrown away, and only its exit status is checked.
        std::string cmd = std::string(KORVANE_RUNTIME_DIR) + "/trellis-gallery --screenshot=" + file +
                          " '--page=" + title + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        auto frame = golden::LoadSurface(file);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(golden::MatchesGolden(*frame, golden));
    }
}

TEST(EditRealInput, TypingThroughTheXServerReachesGetEditText)
{
    korvane::test::DisplayLock displayLock;
    korvane::test::XTestDriver x;
    // Without an X display or SDL video, the test is skipped rather than failed.
    if (!x.Ok()) GTEST_SKIP() << "no X display";
    if (!ws::InitWindowSystem(ws::Backend::Sdl)) GTEST_SKIP() << "SDL video is not available";
    PaintManager::SetPaintPauseMs(0);
    {
        RecordingOwner owner;
        MDialog dlg;
        ASSERT_NE(dlg.Create(0, L"edit-e2e", WS_POPUP, 0, CRect(100, 100, 500, 260)), HWND(0));
        auto* edit = new MEdit(&owner, 5, CRect(20, 40, 300, 72), L"Name", 1, 1);
        edit->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, edit);
        dlg.ShowWindow(SW_SHOW);
        ASSERT_TRUE(PumpUntil([&] { return ws::IsWindowVisible(dlg.GetSafeHwnd()); }));
        // The short wait after the window becomes visible gives the X server time before the click
        // is sent to screen coordinates.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ws::PumpMessages();

        CRect screen = ws::GetWindowRect(dlg.GetSafeHwnd());
        // The point 160, 56 relative to the window lies inside the edit's rectangle of 20 to 300
        // by 40 to 72.
        x.Click(screen.left + 160, screen.top + 56);
        ASSERT_TRUE(PumpUntil([&] { return edit->IsEditFocused() != 0; }))
            << "the click did not open the box";

        // Typing "Korvane 1", a backspace and then "2é" should leave "Korvane 2é".
        x.Type("Korvane 1");
        x.Key(korvane::test::XTestDriver::Keys::BackSpace);
        x.Type("2\xC3\xA9"); // "2é": é through a borrowed key code when the map lacks it
        x.Flush();
        EXPECT_TRUE(PumpUntil([&] { return edit->GetEditText() == L"Korvane 2\x00E9"; }))
            << "got: " << platform::ToUtf8(edit->GetEditText());

        // Home followed by Shift+Right selects the first character, so typing "k" replaces "K".
        // Return then closes the box and keeps the text.
        x.Key(korvane::test::XTestDriver::Keys::Home);
        x.Key(korvane::test::XTestDriver::Keys::Right, {korvane::test::XTestDriver::Keys::ShiftL});
        x.Type("k");
        x.Key(korvane::test::XTestDriver::Keys::Return);
        EXPECT_TRUE(PumpUntil([&] { return !edit->IsEditFocused(); }));
        EXPECT_EQ(edit->GetEditText(), L"korvane 2\x00E9");
        // The whole session produces exactly one begin and one end notification.
        EXPECT_EQ(owner.Of(NOTIFY_EDIT_BEGIN).size(), 1u);
        EXPECT_EQ(owner.Of(NOTIFY_EDIT_END).size(), 1u);
        dlg.DestroyWindow();
        ws::PumpMessages();
    }
    // The window system is shut down after the scope ends, so the dialog and its edit are
    // destroyed first.
    ws::ShutdownWindowSystem();
}

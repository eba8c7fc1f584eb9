// The real korvane on a desktop with a window manager (openbox on a private X server), with and
// without a system tray, driven with real X input: a minimised window comes back, raised and
// focused, on a second start; a start with -hide and no tray can be reached; the window moves
// by its caption as every window does; pop-ups open and close many times while the window's
// timers run.
#include "PrivateDesktop.h"
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/WireLogReading.h"

#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "app/ui/dialogs/ProfileDlg.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using korvane::test::KorvaneApp;
using korvane::test::PrivateDesktop;
using korvane::test::XTestDriver;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The window shows the program's own dark skin, not the black of a window never painted.
bool Painted(KorvaneApp& app)
{
    const auto r = app.X().WindowRect(app.Window());
    if (!r) return false;
    for (int i = 1; i < 8; ++i)
        if (app.X().PixelAt(r->x + r->width * i / 8, r->y + r->height / 2) != 0) return true;
    return false;
}

bool MappedAndFocused(KorvaneApp& app)
{
    return app.X().IsMapped(app.Window()) && app.X().ActiveWindow() == app.Window();
}

class DesktopWindow : public testing::TestWithParam<PrivateDesktop::Tray>
{
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<PrivateDesktop>(GetParam());
        if (!m_desktop->Ok()) GTEST_SKIP() << "no openbox desktop (Xvfb, openbox, trayer)";
        m_app = std::make_unique<KorvaneApp>();
        if (!m_app->DisplayOk()) GTEST_SKIP() << "no display";
    }
    void TearDown() override
    {
        m_app.reset();
        m_desktop.reset();
    }
    bool HasTray() const { return GetParam() == PrivateDesktop::Tray::XEmbed; }

    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<KorvaneApp> m_app;
};

TEST_P(DesktopWindow, ASecondStartBringsBackTheMinimisedWindowRaisedAndFocused)
{
    KorvaneApp& app = *m_app;
    ASSERT_TRUE(app.Start());
    app.ClickControlOfLayout(mainids::MinimizeButton);
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return !app.X().IsMapped(app.Window()); }))
        << "the caption's button did not minimise the window";
    const auto started = Clock::now();
    EXPECT_EQ(app.RunAnother({}), 0);
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return MappedAndFocused(app); }, 5000ms))
        << "not restored and focused";
    const long ms = MsSince(started);
    RecordProperty("second_start_to_focused_ms", std::to_string(ms));
    std::printf("second start to restored and focused: %ld ms\n", ms);
    EXPECT_TRUE(XTestDriver::WaitFor([&] { return Painted(app); }));
    // It answers: the mouse's card takes a click.
    const size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    EXPECT_TRUE(app.WaitForTrace(" chosen", mark));
}

TEST_P(DesktopWindow, AHiddenStartCanBeReachedByASecondStart)
{
    KorvaneApp& app = *m_app;
    ASSERT_TRUE(app.StartUnseen({"-hide"}));
    if (!HasTray()) EXPECT_TRUE(app.WaitForTrace("shell: no tray found"));
    // Out of sight: in the tray, or minimised where there is none.
    EXPECT_TRUE(app.X().WindowsOf(app.Pid()).empty());
    const auto started = Clock::now();
    EXPECT_EQ(app.RunAnother({}), 0);
    ASSERT_TRUE(app.WaitForWindow());
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return MappedAndFocused(app); }, 5000ms));
    std::printf("hidden start, second start to shown and focused: %ld ms\n", MsSince(started));
    EXPECT_TRUE(XTestDriver::WaitFor([&] { return Painted(app); })) << "the window stayed black";
    const size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    EXPECT_TRUE(app.WaitForTrace(" chosen", mark)) << "the window does not answer";
}

TEST_P(DesktopWindow, DraggedByItsCaptionTheWindowFollowsThePointer)
{
    KorvaneApp& app = *m_app;
    ASSERT_TRUE(app.Start());
    const auto before = app.X().WindowRect(app.Window());
    ASSERT_TRUE(before);
    const int fromX = before->x + app.ToScreen(310), fromY = before->y + app.ToScreen(25);
    // The press must reach the window before the pointer moves: the move starts when the
    // window handles the press (a sanitizer build may take a while), and the window manager
    // needs a moment more to take the pointer.
    const size_t pressMark = app.TraceLines().size();
    app.X().MoveTo(fromX, fromY);
    app.X().Press();
    app.X().Flush();
    ASSERT_TRUE(app.WaitForTrace("caption drag handed to the window manager", pressMark));
    std::this_thread::sleep_for(200ms);
    for (int step = 1; step <= 10; ++step) {
        app.X().MoveTo(fromX + 20 * step, fromY + 10 * step);
        app.X().Flush();
        std::this_thread::sleep_for(30ms);
    }
    app.X().Release();
    app.X().Flush();
    EXPECT_TRUE(XTestDriver::WaitFor([&] {
        const auto now = app.X().WindowRect(app.Window());
        return now && std::abs(now->x - (before->x + 200)) <= 2 && std::abs(now->y - (before->y + 100)) <= 2;
    })) << "moved to "
        << app.X().WindowRect(app.Window())->x << "," << app.X().WindowRect(app.Window())->y << " from "
        << before->x << "," << before->y;
    // The program knows where its window is: a click lands on the card.
    const size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    EXPECT_TRUE(app.WaitForTrace(" chosen", mark));
}

// The profile pop-up opened and a profile chosen, again and again, while the window's timers
// and the device worker run. KORVANE_POPUP_CYCLES sets how many (1000 for a long run).
TEST_P(DesktopWindow, PopupsOpenAndCloseManyTimesWithTheProgramAlive)
{
    KorvaneApp& app = *m_app;
    ASSERT_TRUE(app.Start());
    size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    ASSERT_TRUE(app.WaitForTrace("window: page 2", mark, 20000ms));
    const char* asked = std::getenv("KORVANE_POPUP_CYCLES");
    const int cycles = asked ? std::atoi(asked) : 40;

    const platform::ui::Rect window = app.LogicalWindowRect();
    const MainLayout layout = MainLayout::Compute(platform::ui::Rect(0, 0, window.Width(), window.Height()));
    platform::ui::Rect button = layout.rect.at(mainids::ProfileButton);
    button.OffsetRect(window.left, window.top);
    const platform::ui::Rect popup = ProfileDlg::RectAboveButton(button);
    const int rowX = app.ToScreen(popup.CenterPoint().x);
    const auto popupShown = [&] { return korvane::test::AnyPopupMapped(app); };
    const auto started = Clock::now();
    int done = 0, unanswered = 0;
    for (; done < cycles && app.Running(); ++done) {
        app.ClickControlOfLayout(mainids::ProfileButton);
        if (!XTestDriver::WaitFor(popupShown, 5000ms)) break;
        // The first two rows in turn (rows of 36 from 10 pixels in).
        app.X().Click(rowX, app.ToScreen(popup.top + 10 + 36 * (done % 2) + 18));
        app.X().Flush();
        if (XTestDriver::WaitFor([&] { return !popupShown(); }, 5000ms)) continue;
        // A choice that did not close the pop-up is told apart from the program's end: the
        // pop-up is closed as a user would, and the count shows in the output.
        ++unanswered;
        app.X().Key(XTestDriver::Keys::Escape);
        app.X().Flush();
        if (!XTestDriver::WaitFor([&] { return !popupShown(); }, 5000ms)) break;
    }
    std::printf("%d pop-up cycles in %ld ms, %d choices left the pop-up open\n", done, MsSince(started),
                unanswered);
    EXPECT_EQ(done, cycles) << "the pop-up stopped opening or closing";
    for (const std::string& line : app.TraceLines())
        EXPECT_EQ(line.find("x11: error"), std::string::npos) << line;
    EXPECT_TRUE(app.Running());
    app.Signal(SIGTERM);
    EXPECT_EQ(app.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Openbox, DesktopWindow,
                         testing::Values(PrivateDesktop::Tray::None, PrivateDesktop::Tray::XEmbed),
                         [](const testing::TestParamInfo<PrivateDesktop::Tray>& info) {
                             return info.param == PrivateDesktop::Tray::None ? "NoTray" : "XEmbedTray";
                         });

} // namespace

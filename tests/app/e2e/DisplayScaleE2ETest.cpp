// A desktop that asks for a larger scale (a high-resolution screen) gets a larger window that
// still fits the screen, and real clicks on the enlarged window reach the controls they are on.
#include "app/e2e/KorvaneApp.h"

#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using korvane::test::KorvaneApp;
using korvane::test::XTestDriver;

TEST(DesktopDisplayScale, TheWindowGrowsWithinTheScreenAndAnswersClicksWhereItsControlsAreShown)
{
    KorvaneApp app;
    app.AskForDisplayScale(2);
    if (!app.DisplayOk()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(app.Start()) << "korvane did not start";

    // Twice as large where the screen has room, else as large as fits (no window manager on the
    // test display, so the work area is the whole screen).
    const auto screen = app.X().ScreenRect();
    const double expected = std::max(1.0, std::min({2.0, screen.width / double(MainLayout::kDesignWidth),
                                                    screen.height / double(MainLayout::kDesignHeight)}));
    const double scale = app.DisplayScale();
    EXPECT_NEAR(scale, expected, 1e-3);
    const auto window = app.X().WindowRect(app.Window());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, std::lround(MainLayout::kDesignWidth * scale));
    EXPECT_EQ(window->height, std::lround(MainLayout::kDesignHeight * scale));
    EXPECT_LE(window->x + window->width, screen.width);
    EXPECT_LE(window->y + window->height, screen.height);

    // Dragged by its caption, the window follows the pointer pixel for pixel.
    const int dragBy = std::lround(40 * scale);
    const int fromX = window->x + app.ToScreen(310), fromY = window->y + app.ToScreen(25);
    // The press must reach the window before the pointer moves: the window starts its move
    // when it handles the press, and motion before that is just motion.
    app.X().MoveTo(fromX, fromY);
    app.X().Press();
    app.X().Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int step = 1; step <= 4; ++step) {
        app.X().MoveTo(fromX - dragBy * step / 4, fromY);
        app.X().Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    app.X().Release();
    app.X().Flush();
    EXPECT_TRUE(XTestDriver::WaitFor([&] {
        const auto moved = app.X().WindowRect(app.Window());
        return moved && std::abs(moved->x - (window->x - dragBy)) <= 2 && std::abs(moved->y - window->y) <= 2;
    })) << "the window did not follow its caption";

    size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    ASSERT_TRUE(app.WaitForTrace("window: device 101 chosen", mark));
    mark = app.TraceLines().size();
    app.ClickTab(5);
    ASSERT_TRUE(app.WaitForTrace("window: page 7", mark));
    mark = app.TraceLines().size();
    app.ClickControlOfLayout(mainids::SettingsButton);
    ASSERT_TRUE(app.WaitForTrace("window: settings page shown", mark));
}

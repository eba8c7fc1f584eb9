// The real korvane under the test display, driven with real X input: the home page's card,
// the tab strip, the settings page, every way of closing and a second start.
#include "app/e2e/KorvaneApp.h"

#include "app/ui/MainIds.h"
#include "app/ui/pages/SettingsPage.h"

#include <csignal>
#include <gtest/gtest.h>

using korvane::test::KorvaneApp;
using namespace mainids;

namespace {

#define START_OR_SKIP(app, ...)                                                                              \
    if (!(app).DisplayOk()) GTEST_SKIP() << "no display";                                                    \
    ASSERT_TRUE((app).Start(__VA_ARGS__)) << "korvane did not start"

TEST(DesktopProgram, ChooseTheMouseSwitchTabsAndVisitTheSettingsPage)
{
    KorvaneApp app;
    START_OR_SKIP(app);
    EXPECT_EQ(app.Setting(L"DeviceType"), 101);
    EXPECT_NE(app.WireLog().find("out "), std::string::npos); // the mouse was read

    size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    ASSERT_TRUE(app.WaitForTrace("window: device 101 chosen", mark));
    ASSERT_TRUE(app.WaitForTrace("window: page 2", mark)); // the button page comes first

    mark = app.TraceLines().size();
    app.ClickTab(5);
    ASSERT_TRUE(app.WaitForTrace("window: page 7", mark));

    mark = app.TraceLines().size();
    app.ClickControlOfLayout(SettingsButton);
    ASSERT_TRUE(app.WaitForTrace("window: settings page shown", mark));
    mark = app.TraceLines().size();
    app.Click(21 + 16, 50 + 14 + 16); // the settings page's return button
    ASSERT_TRUE(app.WaitForTrace("window: settings page closed", mark));

    mark = app.TraceLines().size();
    app.ClickTab(0);
    ASSERT_TRUE(app.WaitForTrace("window: page 1", mark));
    EXPECT_TRUE(app.Running());
}

// Every way of leaving ends in order: the worker stops and the program says it is leaving.
TEST(DesktopProgram, CloseButtonEndsTheProgramUnlessExitModeIsOne)
{
    {
        KorvaneApp app;
        START_OR_SKIP(app);
        app.ClickControlOfLayout(CloseButton);
        EXPECT_EQ(app.WaitForExit(), 0);
        EXPECT_TRUE(app.WaitForTrace("window: leaving the program", 0, std::chrono::milliseconds(0)));
    }
    {
        KorvaneApp app;
        app.SetSetting(L"exit_mode", L"1");
        START_OR_SKIP(app);
        app.ClickControlOfLayout(CloseButton);
        // No tray on the test display: the window stays within reach, the program runs on.
        ASSERT_TRUE(app.WaitForTrace("window: closed to the task bar"));
        EXPECT_TRUE(app.Running());
        app.Signal(SIGTERM);
        EXPECT_EQ(app.WaitForExit(), 0);
        EXPECT_TRUE(app.WaitForTrace("window: leaving the program", 0, std::chrono::milliseconds(0)));
    }
}

TEST(DesktopProgram, InterruptEndsInOrder)
{
    KorvaneApp app;
    START_OR_SKIP(app);
    app.Signal(SIGINT);
    EXPECT_EQ(app.WaitForExit(), 0);
    EXPECT_TRUE(app.WaitForTrace("window: leaving the program", 0, std::chrono::milliseconds(0)));
}

TEST(DesktopProgram, SecondStartRaisesTheFirstAndEnds)
{
    KorvaneApp app;
    START_OR_SKIP(app);
    const size_t mark = app.TraceLines().size();
    EXPECT_EQ(app.RunAnother({"--simulate"}), 0);
    EXPECT_TRUE(app.WaitForTrace("window: raised", mark));
    EXPECT_TRUE(app.Running());
}

TEST(DesktopProgram, BadOptionsExitTwoWithOneLine)
{
    KorvaneApp app;
    if (!app.DisplayOk()) GTEST_SKIP() << "no display";
    EXPECT_EQ(app.RunAnother({"--page=nowhere", "--screenshot=/tmp/x.png"}), 2);
    EXPECT_EQ(app.RunAnother({"--frobnicate"}), 2);
}

} // namespace

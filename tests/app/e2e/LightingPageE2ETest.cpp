// The lighting page of the real korvane with real X input: choose an effect from the box,
// click a preset colour and drag the brightness slider; after each the store and the wire log
// hold the new values, and a second start reads the same values back from the virtual mouse.
#include "TempFolder.h"
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/ProgramDatabase.h"
#include "app/e2e/WireLogReading.h"
#include "app/ui/pages/LightingPage.h"
#include "trellis/controls/MComboBox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

using korvane::test::Byte;
using korvane::test::KorvaneApp;
using korvane::test::LastCommand;
using korvane::test::NoPopupShown;
using korvane::test::PopupShown;
using korvane::test::QueryRows;
using korvane::test::XTestDriver;

namespace {

constexpr int kLightingTab = 4;
constexpr int kSteadyMode = 3;
// The page's area at scale 1 (the test display holds the window at its design size) and the
// controls' places in it.
constexpr int kAreaLeft = 230, kAreaTop = 80;
constexpr int kEffectBoxCentreX = kAreaLeft + 250, kEffectBoxBottom = kAreaTop + 144;
constexpr int kComboRow = 30, kComboListTop = 6;
// The green preset (the fifth: first of the second row) and the brightness track (20 pixels in
// from each end of the slider).
constexpr int kGreenX = kAreaLeft + 360 + 12, kGreenY = kAreaTop + 500 + 12;
constexpr int kTrackLeft = kAreaLeft + 20 + 20, kTrackRight = kAreaLeft + 480 - 20, kTrackY = kAreaTop + 249;

struct LightRow
{
    int mode = -1, brightness = -1, speed = -1, colour = -1, active = -1;
};

// One effect's row of profile 1 in the program's database (read-only: the program owns it).
LightRow ReadLight(const std::string& path, int mode)
{
    LightRow row;
    QueryRows(
        path,
        "SELECT mode, brightness, speed, color_value1, status FROM t_light_data WHERE profile = 1 AND mode = "
        "?",
        [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, mode); },
        [&](sqlite3_stmt* st) {
            row = {sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                   sqlite3_column_int(st, 3), sqlite3_column_int(st, 4)};
            return false;
        });
    return row;
}

} // namespace

TEST(LightingPageEndToEnd, EffectColourAndBrightnessReachTheStoreAndTheMouse)
{
    TempFolder memory;
    const std::string scenario = "memory=" + memory.File("mouse.mem");
    {
        KorvaneApp app(scenario);
        if (!app.DisplayOk()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(app.Start());
        size_t mark = app.TraceLines().size();
        app.ChooseDevice();
        ASSERT_TRUE(app.WaitForTrace("window: page 2", mark));
        mark = app.TraceLines().size();
        app.ClickTab(kLightingTab);
        ASSERT_TRUE(app.WaitForTrace("window: page 5", mark));
        const std::string db = app.DatabasePath();

        // The box lists the effects in record order: flowing, breathing, steady, ...
        ASSERT_TRUE(NoPopupShown(app));
        app.Click(kEffectBoxCentreX, kEffectBoxBottom - 20);
        ASSERT_TRUE(PopupShown(app)) << "the drop-down opens";
        XTestDriver::WaitFor([] { return false; }, std::chrono::milliseconds(200)); // and paints
        app.Click(kEffectBoxCentreX, kEffectBoxBottom + DUI::MComboBox::kDropGap + kComboListTop +
                                         2 * kComboRow + kComboRow / 2);
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadLight(db, kSteadyMode).active == 1; }));
        ASSERT_TRUE(
            XTestDriver::WaitFor([&] { return Byte(LastCommand(app.WireLog(), 0x05), 5) == kSteadyMode; }));

        app.Click(kGreenX, kGreenY);
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadLight(db, kSteadyMode).colour == 0x06FF00; }));
        // Steady carries its colour as red, green, blue from byte 7.
        ASSERT_TRUE(XTestDriver::WaitFor([&] {
            const std::string sent = LastCommand(app.WireLog(), 0x05);
            return Byte(sent, 7) == 0x00 && Byte(sent, 8) == 0xFF && Byte(sent, 9) == 0x06;
        }));

        // The saving tip lies over the middle of the window for a while after each change.
        ASSERT_TRUE(NoPopupShown(app, std::chrono::milliseconds(5000)));
        // From full brightness to level 2 of 0..4 (the middle bin).
        const auto window = app.X().WindowRect(app.Window());
        ASSERT_TRUE(window.has_value());
        app.X().Drag(window->x + kTrackRight, window->y + kTrackY, window->x + (kTrackLeft + kTrackRight) / 2,
                     window->y + kTrackY);
        app.X().Flush();
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadLight(db, kSteadyMode).brightness == 2; }));
        ASSERT_TRUE(
            XTestDriver::WaitFor([&] { return Byte(LastCommand(app.WireLog(), 0x05), 6) >> 4 == 2; }));
        app.Signal(SIGTERM);
        EXPECT_EQ(app.WaitForExit(), 0);
    }
    // A fresh home: everything the page shows now comes from reading the mouse.
    KorvaneApp again(scenario);
    ASSERT_TRUE(again.Start());
    const std::string db = again.DatabasePath();
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        const LightRow row = ReadLight(db, kSteadyMode);
        return row.active == 1 && row.brightness == 2;
    })) << "brightness "
        << ReadLight(db, kSteadyMode).brightness;
    again.Signal(SIGTERM);
    EXPECT_EQ(again.WaitForExit(), 0);
}

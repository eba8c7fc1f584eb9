// The DPI and performance page of the real korvane with real X input: change the stage count,
// type a stage value, drag the slider and pick a report rate; after each the store and the wire
// log hold the new values, and a second start reads the same values back from the virtual mouse.
#include "TempFolder.h"
#include "app/device/SensorTable.h"
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/ProgramDatabase.h"
#include "app/e2e/WireLogReading.h"
#include "app/ui/pages/DpiPage.h"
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

constexpr int kDpiTab = 2;
// The virtual mouse's own sensor.
constexpr int kSensor = 17;
// The page's panel at scale 1 (the test display holds the window at its design size) and the
// controls' places in it.
constexpr int kPanelLeft = 180, kPanelTop = 80, kPanelRight = 1280;
constexpr int kCountX = kPanelRight - 172, kCountBottom = kPanelTop + 58 + 38;
constexpr int kComboRow = 30, kComboListTop = 6;
// The first stage card's value, the slider's track and the report-rate cards.
constexpr int kCardsLeft = kPanelLeft + 30, kCardsTop = kPanelTop + 58 + 46;
constexpr int kFirstValueX = kCardsLeft + 55, kFirstValueY = kCardsTop + 61;
constexpr int kTrackLeft = kPanelLeft + 20 + 80, kTrackRight = kPanelLeft + 20 + 836;
constexpr int kTrackY = kCardsTop + 84 + 10 + 50 + 6;
constexpr int kRatesLeft = kPanelLeft + 20, kRatesY = kPanelTop + 298 + 66;

// A setting of profile 1 in the program's database (read-only: the program owns it); -1 when
// there is none.
int ReadSetting(const std::string& path, const char* key)
{
    int value = -1;
    QueryRows(
        path, "SELECT value FROM t_configdata WHERE profile = 1 AND key = ?",
        [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC); },
        [&](sqlite3_stmt* st) { return value = sqlite3_column_int(st, 0), false; });
    return value;
}

// The raw code of a DPI level in a 0x03 command (level 0 at bytes 7 and 8).
int RawLevel(const std::string& hex, int level)
{
    return Byte(hex, 7 + 4 * level) | (Byte(hex, 8 + 4 * level) << 8);
}

} // namespace

TEST(DpiPageEndToEnd, StageCountValueSliderAndRateReachTheStoreAndTheMouse)
{
    TempFolder memory;
    const std::string scenario = "memory=" + memory.File("mouse.mem");
    {
        KorvaneApp app(scenario);
        if (!app.DisplayOk()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(app.Start());
        size_t mark = app.TraceLines().size();
        app.ChooseDevice();
        // A sanitised program on a busy machine may fill its device list late: choose again.
        if (!app.WaitForTrace("window: page 2", mark)) app.ChooseDevice();
        ASSERT_TRUE(app.WaitForTrace("window: page 2", mark, std::chrono::milliseconds(20000)));
        mark = app.TraceLines().size();
        app.ClickTab(kDpiTab);
        ASSERT_TRUE(app.WaitForTrace("window: page 3", mark));
        const std::string db = app.DatabasePath();

        // Three stages: the third item of the box.
        app.Click(kCountX, kCountBottom - 16);
        ASSERT_TRUE(PopupShown(app)) << "the drop-down opens";
        XTestDriver::WaitFor([] { return false; }, std::chrono::milliseconds(200)); // and paints
        app.Click(kCountX,
                  kCountBottom + DUI::MComboBox::kDropGap + kComboListTop + 2 * kComboRow + kComboRow / 2);
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadSetting(db, "dpi_count") == 3; }));
        ASSERT_TRUE(
            XTestDriver::WaitFor([&] { return (Byte(LastCommand(app.WireLog(), 0x03), 6) & 0x0F) == 3; }));

        // A value the sensor cannot keep is typed into stage 1: it becomes the nearest one below.
        ASSERT_TRUE(NoPopupShown(app));
        app.Click(kFirstValueX, kFirstValueY);
        XTestDriver::WaitFor([] { return false; }, std::chrono::milliseconds(200));
        app.X().Type("12345");
        app.X().Key(XTestDriver::Keys::Return);
        app.X().Flush();
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadSetting(db, "dpi_group0_value") == 12000; }))
            << ReadSetting(db, "dpi_group0_value");
        ASSERT_TRUE(XTestDriver::WaitFor(
            [&] { return RawLevel(LastCommand(app.WireLog(), 0x03), 0) == DpiToRaw(kSensor, 12000); }));

        // The slider dragged past its right end: the sensor's largest value for stage 1.
        ASSERT_TRUE(NoPopupShown(app));
        const auto window = app.X().WindowRect(app.Window());
        ASSERT_TRUE(window.has_value());
        const int fromX = kTrackLeft + (kTrackRight - kTrackLeft) / 2;
        app.X().Drag(window->x + fromX, window->y + kTrackY, window->x + kTrackRight + 40,
                     window->y + kTrackY);
        app.X().Flush();
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadSetting(db, "dpi_group0_value") == 24000; }))
            << ReadSetting(db, "dpi_group0_value");
        ASSERT_TRUE(XTestDriver::WaitFor(
            [&] { return RawLevel(LastCommand(app.WireLog(), 0x03), 0) == DpiToRaw(kSensor, 24000); }));

        // 8000 Hz, the last card: the virtual mouse offers every rate.
        ASSERT_TRUE(NoPopupShown(app));
        app.Click(kRatesLeft + 10 + 120 * 6 + 50, kRatesY);
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadSetting(db, "report_rate") == 64; }));
        EXPECT_EQ(ReadSetting(db, "report_rate_wireless"), 64);
        ASSERT_TRUE(XTestDriver::WaitFor([&] { return Byte(LastCommand(app.WireLog(), 0x02), 5) == 64; }));
        app.Signal(SIGTERM);
        EXPECT_EQ(app.WaitForExit(), 0);
    }
    // A fresh home: what the store holds now comes from reading the mouse.
    KorvaneApp again(scenario);
    ASSERT_TRUE(again.Start());
    const std::string db = again.DatabasePath();
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        return ReadSetting(db, "dpi_count") == 3 && ReadSetting(db, "dpi_group0_value") == 24000 &&
               ReadSetting(db, "report_rate") == 64;
    })) << ReadSetting(db, "dpi_count")
        << " " << ReadSetting(db, "dpi_group0_value") << " " << ReadSetting(db, "report_rate");
    again.Signal(SIGTERM);
    EXPECT_EQ(again.WaitForExit(), 0);
}

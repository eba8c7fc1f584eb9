// The button page of the real korvane with real X input: a key combination captured from keys
// typed on the keyboard, and a macro that another part of the program stored, each given to a
// button; the store and the reports the mouse received hold them.
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/ProgramDatabase.h"
#include "app/e2e/WireLogReading.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/widgets/MouseKeyCtrl.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using korvane::test::ColumnText;
using korvane::test::KorvaneApp;
using korvane::test::QueryRows;
using korvane::test::XTestDriver;

namespace {

// The page at scale 1 (the test display holds the window at its design size): the list's rows,
// the function boxes and buttons in the middle column, the editor below them.
constexpr int kRowX = 250, kFirstRowTop = 184;
constexpr int kCategoryX = 642, kFirstCategoryTop = 192, kCategoryPitch = 40, kCategoryHeight = 32;
constexpr int kKeyCategory = 1, kMacroCategory = 3;
constexpr int kKeyFieldX = 575, kKeyFieldY = 614;
constexpr int kCtrlToggleX = 470, kTogglesY = 653;
constexpr int kApplyX = 650, kApplyY = 692;
constexpr int kComboListTop = 6;

constexpr unsigned long kKeyQ = 0x71; // X key symbol

int RowY(int row)
{
    return kFirstRowTop + row * (DUI::MouseKeyCtrl::kRowHeight + DUI::MouseKeyCtrl::kRowGap) +
           DUI::MouseKeyCtrl::kRowHeight / 2;
}
int CategoryY(int category)
{
    return kFirstCategoryTop + category * kCategoryPitch + kCategoryHeight / 2;
}

struct Assignment
{
    int type = -1, value = -1, value2 = -1;
    std::string desc;
};

Assignment ReadAssignment(const std::string& path, int key)
{
    Assignment a;
    QueryRows(
        path,
        "SELECT macro_type, macro_value, macro_value2, macro_desc FROM t_key_macro_data "
        "WHERE profile = 1 AND fn_layer = 0 AND key_code = ?",
        [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, key); },
        [&](sqlite3_stmt* st) {
            a = {sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                 ColumnText(st, 3)};
            return false;
        });
    return a;
}

// What the macro page would store: a macro pressing and releasing A 20 ms apart. Its id.
int StoreMacro(const std::string& path)
{
    sqlite3* db = nullptr;
    int id = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        if (sqlite3_exec(db,
                         "INSERT INTO t_macro_data(name, play_type, play_times, delay_type, delay_time) "
                         "VALUES ('Burst', 0, 1, 1, 0)",
                         nullptr, nullptr, nullptr) == SQLITE_OK) {
            id = int(sqlite3_last_insert_rowid(db));
            const std::string events =
                "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, delay_time) VALUES (" +
                std::to_string(id) + ", 2, 0, 'A', 65, 1), (" + std::to_string(id) +
                ", 1, 1, '20', 20, 2), (" + std::to_string(id) + ", 3, 2, 'A', 65, 3)";
            if (sqlite3_exec(db, events.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) id = 0;
        }
    }
    sqlite3_close(db);
    return id;
}

// Bytes of a report from `first` on, as numbers (-1 past its end).
std::vector<int> Bytes(const std::string& report, int first, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(korvane::test::Byte(report, first + i));
    return out;
}

// The table of command 0x09 and the events of command 0x08 start at report byte 5.
constexpr int kData = 5;

} // namespace

TEST(ButtonPageEndToEnd, TypedCombinationAndStoredMacroReachTheStoreAndTheMouse)
{
    KorvaneApp app;
    if (!app.DisplayOk()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(app.Start());
    const size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    ASSERT_TRUE(app.WaitForTrace("window: page 2", mark));
    const std::string db = app.DatabasePath();

    // The middle button: Ctrl and the Q key typed into the combination field. Shift typed first
    // is a toggle's job, never the key.
    app.Click(kRowX, RowY(2));
    app.Click(kCategoryX, CategoryY(kKeyCategory));
    app.Click(kKeyFieldX, kKeyFieldY);
    XTestDriver::WaitFor([] { return false; },
                         std::chrono::milliseconds(200)); // the field takes the keyboard
    app.X().Key(XTestDriver::Keys::ShiftL);
    app.X().Key(kKeyQ);
    app.X().Flush();
    XTestDriver::WaitFor([] { return false; }, std::chrono::milliseconds(200));
    app.Click(kCtrlToggleX, kTogglesY);
    app.Click(kApplyX, kApplyY);
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadAssignment(db, 2).type == 2; }));
    const Assignment combination = ReadAssignment(db, 2);
    EXPECT_EQ(combination.value, 0x14); // Q
    EXPECT_EQ(combination.value2, 1);   // Ctrl
    EXPECT_EQ(combination.desc, "Ctrl + Q");
    // Button 2's three bytes of the 0x09 table: keyboard, Ctrl, Q.
    using korvane::test::LastCommand;
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        return Bytes(LastCommand(app.WireLog(), 0x09), kData + 6, 3) == std::vector<int>{0x80, 0x01, 0x14};
    })) << LastCommand(app.WireLog(), 0x09);

    // The back button: a macro stored while the program runs is in the box when it opens.
    const int macro = StoreMacro(db);
    ASSERT_GT(macro, 0);
    ASSERT_TRUE(korvane::test::NoPopupShown(app));
    app.Click(kRowX, RowY(3));
    app.Click(kCategoryX, CategoryY(kMacroCategory));
    ASSERT_TRUE(korvane::test::PopupShown(app)) << "the drop-down opens";
    XTestDriver::WaitFor([] { return false; }, std::chrono::milliseconds(200)); // and paints
    const int boxBottom = kFirstCategoryTop + kMacroCategory * kCategoryPitch + kCategoryHeight;
    app.Click(kCategoryX,
              boxBottom + DUI::MComboBox::kDropGap + kComboListTop + DUI::MComboBox::kRowHeight / 2);
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadAssignment(db, 3).type == 4; }));
    EXPECT_EQ(ReadAssignment(db, 3).value, macro);
    // The macro's events for button 3 (key down A, 20 ms, key up A), then the table with the
    // macro code for button 3.
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        return Bytes(LastCommand(app.WireLog(), 0x09), kData + 9, 1)[0] == 0xA0;
    })) << LastCommand(app.WireLog(), 0x09);
    EXPECT_EQ(Bytes(LastCommand(app.WireLog(), 0x08), kData, 9),
              (std::vector<int>{3, 0x30, 0x14, 0x00, 0x04, 0xB0, 0x01, 0x00, 0x04}))
        << LastCommand(app.WireLog(), 0x08);
    app.Signal(SIGTERM);
    EXPECT_EQ(app.WaitForExit(), 0);
}

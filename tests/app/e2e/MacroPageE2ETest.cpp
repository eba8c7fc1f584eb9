// The macro page of the real korvane with real X input: a macro recorded from keys typed with
// real pauses (heard through the whole display), one of its delays edited and its events
// reordered with the page's controls, then exported through the file dialog; the store and the
// file hold what the page shows; then the button page gives a button the macro, and the mouse
// receives its events byte for byte.
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/ProgramDatabase.h"
#include "app/e2e/WireLogReading.h"
#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "app/ui/pages/MacroPage.h"
#include "trellis/controls/MenuWnd.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <thread>

using korvane::test::ColumnText;
using korvane::test::KorvaneApp;
using korvane::test::NoPopupShown;
using korvane::test::QueryRows;
using korvane::test::XTestDriver;
using Ms = std::chrono::milliseconds;

namespace {

constexpr int kMacroTab = 3;
constexpr int kButtonTab = 1;
// The button page's list (rows of 30 pixels with 10 between) and the drop-down of its boxes.
constexpr int kButtonRow = 3;
constexpr int kKeyRowPitch = 40, kKeyRowHeight = 30;
constexpr int kComboRow = 30, kComboListTop = 6;
constexpr XTestDriver::KeySymbol kKeyA = 'a', kKeyB = 'b';
constexpr int kPauseSlackMs = 80;

struct StoredEvent
{
    int type = 0, value = 0, time = 0;
    std::string desc;
};

// The events of macro `id` in the program's database (read-only: the program owns it).
std::vector<StoredEvent> ReadEvents(const std::string& path, int id)
{
    std::vector<StoredEvent> events;
    QueryRows(
        path,
        "SELECT type, value, delay_time, desc FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index",
        [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, id); },
        [&](sqlite3_stmt* st) {
            events.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                              ColumnText(st, 3)});
            return true;
        });
    return events;
}

int FirstMacroId(const std::string& path)
{
    int id = 0;
    QueryRows(path, "SELECT macro_id FROM t_macro_data ORDER BY macro_id", {},
              [&](sqlite3_stmt* st) { return id = sqlite3_column_int(st, 0), false; });
    return id;
}

// The button of the active profile given macro `id`, -1 when none is.
int AssignedButton(const std::string& path, int id)
{
    int button = -1;
    QueryRows(
        path, "SELECT key_code FROM t_key_macro_data WHERE macro_type = 4 AND macro_value = ?",
        [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, id); },
        [&](sqlite3_stmt* st) { return button = sqlite3_column_int(st, 0), false; });
    return button;
}

// "type:value" of each event, delays as "1:*" (their length is the user's timing).
std::vector<std::string> Shape(const std::vector<StoredEvent>& events)
{
    std::vector<std::string> out;
    for (const StoredEvent& e : events)
        out.push_back(std::to_string(e.type) + ":" + (e.type == 1 ? "*" : std::to_string(e.value)));
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The macro as the mouse takes it: the button, then per key event its kind, the 16-bit delay
// that follows it and the key's usage (only letters here).
std::string ExpectedMacroBlock(int button, const std::vector<StoredEvent>& events)
{
    std::vector<int> bytes = {button};
    int pending = -1, sum = 0;
    auto flush = [&](bool last) {
        if (pending < 0) return;
        const int delay = last ? sum : std::max(sum, 1);
        bytes[size_t(pending) + 1] = delay & 0xFF;
        bytes[size_t(pending) + 2] = delay >> 8;
    };
    for (const StoredEvent& e : events) {
        if (e.type == 1) {
            sum += e.value;
            continue;
        }
        flush(false);
        pending = int(bytes.size());
        sum = 0;
        bytes.insert(bytes.end(), {e.type == 2 ? 0x30 : 0xB0, 1, 0, 0x04 + (e.value - 'A')});
    }
    flush(true);
    char hex[3];
    std::string out;
    for (int b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    return out;
}

class MacroPageScreen
{
public:
    explicit MacroPageScreen(KorvaneApp& app) : m_app(app)
    {
        const auto window = app.X().WindowRect(app.Window());
        if (!window) return;
        m_origin = {window->x, window->y};
        m_layout = MainLayout::Compute(platform::ui::Rect(0, 0, window->width, window->height));
        const platform::ui::Rect panel = m_layout.rect.at(mainids::MacroPanel);
        for (const auto& [id, rect] :
             MacroPage::ControlRects(DUI::CRect(panel.left, panel.top, panel.right, panel.bottom)))
            m_rects[id] = rect;
    }
    bool Ok() const { return !m_rects.empty(); }
    DUI::CRect Panel(unsigned id) const
    {
        const platform::ui::Rect r = m_layout.rect.at(id);
        return DUI::CRect(r.left, r.top, r.right, r.bottom);
    }
    void Click(unsigned id) { Click(m_rects.at(id).CenterPoint()); }
    void Click(DUI::CPoint client, XTestDriver::Button button = XTestDriver::Button::Left)
    {
        m_app.X().Click(m_origin.x + client.x, m_origin.y + client.y, button);
        m_app.X().Flush();
    }
    // The centre of a row of the event list (row height 36, unscrolled).
    DUI::CPoint EventRow(int row) const
    {
        const DUI::CRect list = m_rects.at(MacroPage::Events);
        return {list.left + 60, list.top + row * 36 + 18};
    }
    DUI::CPoint MacroRow(int row) const
    {
        const DUI::CRect list = m_rects.at(MacroPage::Macros);
        return {list.left + 40, list.top + row * 36 + 18};
    }

private:
    KorvaneApp& m_app;
    MainLayout m_layout;
    DUI::CPoint m_origin;
    std::map<unsigned, DUI::CRect> m_rects;
};

// Where the button page puts its list and its macro box in its panel, at the design size.
class ButtonPageScreen
{
public:
    explicit ButtonPageScreen(DUI::CRect panel) : m_a(panel) {}
    DUI::CPoint Row(int row) const
    {
        return {m_a.left + 10 + 8 + 60, m_a.top + 60 + 44 + row * kKeyRowPitch + kKeyRowHeight / 2};
    }
    DUI::CPoint MacroBox() const
    {
        // The fourth category row of the middle column.
        const int top = m_a.top + 60 + 52 + 3 * 40;
        return {(m_a.left + 240 + 146 + m_a.left + 550 - 12) / 2, top + 16};
    }

private:
    DUI::CRect m_a;
};

void Pause(int ms)
{
    std::this_thread::sleep_for(Ms(ms));
}

} // namespace

TEST(MacroPageEndToEnd, RecordEditReorderExportAndSendToTheMouse)
{
    KorvaneApp app;
    if (!app.DisplayOk()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(app.Start());
    size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    ASSERT_TRUE(app.WaitForTrace("window: page 2", mark));
    mark = app.TraceLines().size();
    app.ClickTab(kMacroTab);
    ASSERT_TRUE(app.WaitForTrace("window: page 4", mark));
    MacroPageScreen page(app);
    ASSERT_TRUE(page.Ok());
    const std::string db = app.DatabasePath();

    page.Click(MacroPage::NewButton);
    int id = 0;
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return (id = FirstMacroId(db)) > 0; }));

    // Record: A held 150 ms, a 400 ms pause, B held 100 ms, then 300 ms before the stop click.
    page.Click(MacroPage::RecordButton);
    Pause(300);
    app.X().KeyDown(kKeyA);
    app.X().Flush();
    Pause(150);
    app.X().KeyUp(kKeyA);
    app.X().Flush();
    Pause(400);
    app.X().KeyDown(kKeyB);
    app.X().Flush();
    Pause(100);
    app.X().KeyUp(kKeyB);
    app.X().Flush();
    Pause(300);
    page.Click(MacroPage::RecordButton);
    std::vector<StoredEvent> events;
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return (events = ReadEvents(db, id)).size() == 8; }, Ms(10000)));
    // No button rows: neither the start nor the stop click is part of the macro.
    EXPECT_EQ(Shape(events),
              (std::vector<std::string>{"2:65", "1:*", "3:65", "1:*", "2:66", "1:*", "3:66", "1:*"}));
    EXPECT_EQ(events[0].desc, "\xE2\x86\x93  A");
    // Real pauses, measured when the display reported the keys (the test's own sleeps and a busy
    // server shift each end a little).
    const int typed[] = {150, 400, 100, 300};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(events[size_t(2 * i + 1)].value, typed[i] - kPauseSlackMs) << i;
        EXPECT_LE(events[size_t(2 * i + 1)].value, typed[i] + 5 * kPauseSlackMs) << i;
    }
    EXPECT_EQ(events[0].time, events[2].time); // a key's down and up are one entry

    // Edit the first delay to 500 ms: click its row, then its value field, and type.
    page.Click(page.EventRow(1));
    Pause(200);
    page.Click(MacroPage::EventValue);
    Pause(200);
    app.X().Key(kKeyA, {XTestDriver::Keys::ControlL}); // select all
    app.X().Type("500");
    app.X().Key(XTestDriver::Keys::Return);
    app.X().Flush();
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        events = ReadEvents(db, id);
        return events.size() == 8 && events[1].value == 500;
    }));
    EXPECT_EQ(events[1].desc, "500 ms");

    // Reorder: the B press (row 4) moves up above the pause before it.
    page.Click(page.EventRow(4));
    Pause(200);
    page.Click(MacroPage::MoveUpButton);
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        events = ReadEvents(db, id);
        return Shape(events) ==
               std::vector<std::string>{"2:65", "1:*", "3:65", "2:66", "1:*", "1:*", "3:66", "1:*"};
    }));

    // Export through the macro list's menu and the file dialog (Enter takes the offered name).
    ASSERT_TRUE(NoPopupShown(app)); // the saving tip of the reorder has gone
    page.Click(page.MacroRow(0), XTestDriver::Button::Right);
    ASSERT_TRUE(korvane::test::PopupShown(app)) << "the macro menu opens";
    Pause(200); // and paints
    const auto pointer = app.X().WindowRect(app.Window());
    ASSERT_TRUE(pointer.has_value());
    const DUI::CPoint row = page.MacroRow(0);
    // The menu opens 2 pixels off the pointer; Export is its second item.
    const int itemY = row.y + 2 + 6 + DUI::MenuWnd::kDefaultItemHeight + DUI::MenuWnd::kDefaultItemHeight / 2;
    app.X().Click(pointer->x + row.x + 40, pointer->y + itemY);
    app.X().Flush();
    // The file dialog: a window of its own, titled as the export asks (the menu is another
    // window of the program, so any second window would not do).
    ASSERT_TRUE(app.X().FindWindow("Export", app.Pid(), Ms(10000)).has_value()) << "no file dialog";
    Pause(300); // it takes the keyboard
    app.X().Key(XTestDriver::Keys::Return);
    app.X().Flush();
    const std::string file = app.Home() + "/Custom 1.xml";
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return ReadFile(file).find("</macro>") != std::string::npos; }));
    const std::string xml = ReadFile(file);
    EXPECT_NE(xml.find("macro_name=\"Custom 1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("desc=\"500 ms\" index=\"1\" type=\"1\" value=\"500\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("desc=\"\xE2\x86\x93  B\" index=\"3\" type=\"2\" value=\"66\""), std::string::npos)
        << xml;

    // The button page gives the fourth button the macro: its row, then the macro box and the
    // macro in its drop-down. The mouse then receives the button's macro.
    mark = app.TraceLines().size();
    app.ClickTab(kButtonTab);
    ASSERT_TRUE(app.WaitForTrace("window: page 2", mark));
    ASSERT_TRUE(NoPopupShown(app));
    const ButtonPageScreen buttons(page.Panel(mainids::ButtonPanel));
    page.Click(buttons.Row(kButtonRow));
    Pause(300);
    page.Click(buttons.MacroBox());
    XTestDriver::WindowId dropDown = 0;
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        for (XTestDriver::WindowId w : app.X().WindowsOf(app.Pid()))
            if (w != app.Window() && app.X().IsMapped(w)) dropDown = w;
        return dropDown != 0;
    }));
    Pause(300);
    const auto list = app.X().WindowRect(dropDown);
    ASSERT_TRUE(list.has_value());
    app.X().Click(list->CentreX(), list->y + kComboListTop + kComboRow / 2); // the only macro
    app.X().Flush();
    int button = -1;
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return (button = AssignedButton(db, id)) >= 0; })) << [&] {
        std::string t = "drop-down " + std::to_string(list->x) + "," + std::to_string(list->y) + " " +
                        std::to_string(list->width) + "x" + std::to_string(list->height) + "\n";
        for (const std::string& line : app.TraceLines())
            t += line + "\n";
        return t;
    }();
    const std::string block = ExpectedMacroBlock(button, ReadEvents(db, id));
    // One report: command 08, one packet, the block's length, then the block.
    char head[16];
    std::snprintf(head, sizeof head, "00080001%02x", int(block.size() / 2));
    EXPECT_TRUE(XTestDriver::WaitFor([&] {
        return app.WireLog().find(std::string("out ") + head + block) != std::string::npos;
    })) << app.WireLog()
        << "\nwanted " << head << block;

    app.Signal(SIGTERM);
    EXPECT_EQ(app.WaitForExit(), 0);
}

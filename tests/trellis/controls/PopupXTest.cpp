// Real windows on the X display (xvfb-run) driven by real X input through XTEST: a combo box's
// drop-down opens and takes a choice, a menu takes a choice, a press outside and Esc close
// pop-ups. Skipped without a display.
#include "XTestDriver.h"

#include "trellis/controls/CComboBoxWnd.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MenuWnd.h"
#include "trellis/core/MDialog.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using namespace DUI;
using korvane::test::XTestDriver;
namespace ws = platform::ui;

namespace {

// Message number handed to MenuWnd::Create and matched again in RealOwner::OnWindowMessage; the
// two places only need to agree on it.
constexpr UINT kMenuMessage = 1710;

// One control notification as RealOwner::OnMessage receives it; the defaulted == lets a test find
// an exact notification with std::find.
struct Event
{
    unsigned id, code, wParam;
    int lParam;
    bool operator==(const Event&) const = default;
};

// Dialog that keeps every control notification in events and every menu choice in chosen, then
// hands the message on to MDialog so its usual handling still runs.
class RealOwner : public MDialog
{
public:
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override
    {
        events.push_back({id, code, wParam, lParam});
        return 0;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Only the menu's message is kept; its lParam carries the picked item's id, which is why
        // the menu test expects 106 after clicking "Export".
        if (msg == kMenuMessage) chosen.push_back(int(lParam));
        return MDialog::OnWindowMessage(msg, wParam, lParam);
    }
    std::vector<Event> events;
    std::vector<int> chosen;
};

class PopupXTest : public ::testing::Test
{
protected:
    // The skips run in order (no DISPLAY, no XTEST, no SDL video), so the asserts below run only
    // on a usable display; the paint pause is 0 here and set back to 15 in TearDown.
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display";
        if (!x.Ok()) GTEST_SKIP() << "no XTEST on the display";
        if (!ws::InitWindowSystem(ws::Backend::Sdl)) GTEST_SKIP() << "SDL video is not available";
        PaintManager::SetPaintPauseMs(0);
        // The combo box (id 40) spans client 20..200 x 20..52, and its five items carry the data
        // 10..14.
        ASSERT_NE(dlg.Create(0, L"popup-xtest", WS_POPUP, 0, CRect(900, 400, 1400, 800)), HWND(0));
        combo = static_cast<MComboBox*>(dlg.CreateControl(L"MComboBox", 40, CRect(20, 20, 200, 52)));
        ASSERT_NE(combo, nullptr);
        combo->SetImage(L"img_combobox.png", 4);
        for (int i = 0; i < 5; ++i)
            combo->AddItem(L"Item " + std::to_wstring(i), 10 + i);
        dlg.ShowWindow(SW_SHOW);
        // The window must be mapped before the first XTEST click, which lands at a screen point
        // and would otherwise hit nothing.
        Settle();
    }
    void TearDown() override
    {
        if (dlg.IsWindow()) dlg.DestroyWindow();
        // Pumping after DestroyWindow lets the destroy messages be handled before the window
        // system is shut down.
        ws::PumpMessages();
        PaintManager::SetPaintPauseMs(15);
        ws::ShutdownWindowSystem();
    }
    // Lets the server map what was shown and the program take what arrived.
    static void Settle()
    {
        // Ten rounds of pump plus a 10 ms sleep give the X server and the program about 100 ms.
        for (int i = 0; i < 10; ++i) {
            ws::PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The pump runs inside each poll of XTestDriver::WaitFor, so the predicate sees state changed
    // by input already handled; the result is WaitFor's.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        return XTestDriver::WaitFor([&] {
            ws::PumpMessages();
            return done();
        });
    }
    // XTEST moves the real pointer in screen coordinates, so client points of the dialog are
    // turned into screen points first.
    CPoint Screen(int x, int y) const { return ws::ClientToScreen(dlg.GetSafeHwnd(), CPoint(x, y)); }
    void ClickAt(CPoint p)
    {
        x.Click(p.x, p.y);
        Settle();
    }

    // Members are built in declaration order, so displayLock exists before x and dlg and is
    // destroyed after them.
    korvane::test::DisplayLock displayLock;
    XTestDriver x;
    RealOwner dlg;
    MComboBox* combo = nullptr;
};

} // namespace

TEST_F(PopupXTest, ComboOpensAndTakesAChoiceFromTheList)
{
    // The point (100, 36) is the middle of the combo box's rectangle.
    ClickAt(Screen(100, 36));
    ASSERT_TRUE(PumpUntil([&] { return combo->IsDropDownOpen() != 0; }));
    const CRect list = ws::GetWindowRect(combo->GetDropDown()->GetSafeHwnd());
    EXPECT_EQ(list.Height(), MComboBox::DropDownHeight(5));
    // Row 2: the list starts 6 pixels into the drop-down, rows are 30 high.
    ClickAt(CPoint(list.CenterPoint().x, list.top + 6 + 2 * 30 + 15));
    ASSERT_TRUE(PumpUntil([&] { return !combo->IsDropDownOpen(); }));
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetTitle(), L"Item 2");
    // wParam is the row index 2, not the item data 12.
    EXPECT_NE(std::find(dlg.events.begin(), dlg.events.end(), Event{40, NOTIFY_CLICK, 2, 0}),
              dlg.events.end());
}

TEST_F(PopupXTest, PressOutsideAndEscCloseTheDropDownWithoutAChoice)
{
    ClickAt(Screen(100, 36));
    ASSERT_TRUE(PumpUntil([&] { return combo->IsDropDownOpen() != 0; }));
    // x = 400 lies right of the combo's 20..200 span, so the press falls outside the control.
    ClickAt(Screen(400, 300));
    EXPECT_TRUE(PumpUntil([&] { return !combo->IsDropDownOpen(); }));
    ClickAt(Screen(100, 36));
    ASSERT_TRUE(PumpUntil([&] { return combo->IsDropDownOpen() != 0; }));
    x.Key(XTestDriver::Keys::Escape);
    EXPECT_TRUE(PumpUntil([&] { return !combo->IsDropDownOpen(); }));
    // Neither way of closing picks a row, so the selection stays at -1.
    EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(PopupXTest, MenuTakesAChoiceAndAPressOutsideDismissesIt)
{
    auto* menu = new MenuWnd(&dlg);
    ASSERT_EQ(menu->Create(dlg.GetSafeHwnd(), Screen(250, 100), kMenuMessage, 160), 1);
    menu->AddMenu(L"Import", 105);
    menu->AddMenu(L"Export", 106);
    menu->AddMenu(L"Delete all", 104);
    // The handle is saved before the click so the check can ask whether that window still exists.
    HWND first = menu->GetSafeHwnd();
    Settle();
    const CRect r = ws::GetWindowRect(first);
    // The second row's middle is reached as a 6-pixel top edge, one 25-pixel row, then 12 into the
    // row.
    ClickAt(CPoint(r.left + 80, r.top + 6 + 25 + 12)); // "Export"
    ASSERT_TRUE(PumpUntil([&] { return !ws::IsWindow(first); }));
    EXPECT_EQ(dlg.chosen, std::vector<int>{106});

    menu = new MenuWnd(&dlg);
    ASSERT_EQ(menu->Create(dlg.GetSafeHwnd(), Screen(250, 100), kMenuMessage, 160), 1);
    menu->AddMenu(L"Import", 105);
    HWND second = menu->GetSafeHwnd();
    Settle();
    // This point is far below and left of the menu at (250, 100), so the menu closes and chosen
    // still holds only the earlier 106.
    ClickAt(Screen(60, 350));
    EXPECT_TRUE(PumpUntil([&] { return !ws::IsWindow(second); }));
    EXPECT_EQ(dlg.chosen, std::vector<int>{106});
}

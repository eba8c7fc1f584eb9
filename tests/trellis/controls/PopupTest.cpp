// Pop-up menus and combo drop-downs as real (headless) windows: what the owner hears, how they
// are laid out and placed, and every way they close.
#include "ControlHarness.h"
#include "OwnerWindowTest.h"

#include "trellis/controls/CComboBoxList.h"
#include "trellis/controls/CComboBoxWnd.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/MButton2.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MComboBox2.h"
#include "trellis/controls/MTabLayout.h"
#include "trellis/controls/MenuItem.h"
#include "trellis/controls/MenuWnd.h"
#include "trellis/core/MDialog.h"

#include <functional>
#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

// The message id the menus are created with; the owner records each arrival of it as a
// notification.
constexpr UINT kMenuMessage = 1709;

// Records control notifications from OnMessage in events and menu messages in notifications, then
// passes every window message on to MDialog.
class OwnerDialog : public MDialog
{
public:
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override
    {
        events.push_back({id, code, wParam, lParam});
        // Lets a test act from inside a notification, for example rebuild a combo while it is
        // still reporting a choice.
        if (onEvent) onEvent(events.back());
        return 0;
    }
    std::function<void(const Event&)> onEvent;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // wParam and lParam are narrowed to fit Event; the chosen item's id arrives in lParam.
        if (msg == kMenuMessage) notifications.push_back({0, msg, unsigned(wParam), int(lParam)});
        return MDialog::OnWindowMessage(msg, wParam, lParam);
    }
    std::vector<Event> events;
    std::vector<Event> notifications;
};

class PopupTest : public OwnerWindowTest<OwnerDialog>
{
protected:
    PopupTest() : OwnerWindowTest(CRect(100, 100, 700, 500)) {}
    // Injects at screen coordinates with no target window, so the press goes to whatever window is
    // under the point.
    static void Click(CPoint screen, int button = 0)
    {
        ws::InjectMouseMove(screen);
        ws::InjectMouseButton(screen, button, true);
        ws::InjectMouseButton(screen, button, false);
        ws::PumpMessages();
    }
    static void Key(unsigned vk)
    {
        ws::InjectKey(vk, true);
        ws::InjectKey(vk, false);
        ws::PumpMessages();
    }
    // A menu of three items, a separator and a hidden item, opened at `at`.
    MenuWnd* OpenMenu(CPoint at, HWND& window)
    {
        auto* menu = new MenuWnd(&dlg);
        // Created at `at` with kMenuMessage and a width of 150; Create returns 1 on success.
        EXPECT_EQ(menu->Create(dlg.GetSafeHwnd(), at, kMenuMessage, 150), 1);
        menu->AddMenu(L"Import", 101);
        menu->AddMenu(L"Export", 102);
        menu->AddSeparator(MenuWnd::kSeparatorId);
        menu->AddMenu(L"Hidden", 103);
        menu->AddMenu(L"Delete all", 104);
        // The item is hidden by its text after it is added.
        menu->SetItemVisible(L"Hidden", 0);
        window = menu->GetSafeHwnd();
        ws::PumpMessages();
        return menu;
    }
};

} // namespace

TEST_F(PopupTest, MenuFitsItsItemsAndReportsOneChoice)
{
    HWND window = 0;
    MenuWnd* menu = OpenMenu(CPoint(200, 200), window);
    // 6 + 3 rows of 25 + a 4-pixel separator + 6; the hidden row takes no space.
    EXPECT_EQ(ws::GetWindowRect(window), CRect(200, 200, 350, 291));
    EXPECT_TRUE(ws::IsWindowVisible(window));
    EXPECT_EQ(menu->FindItem(L"Hidden")->GetRect(), CRect());
    // Item rectangles are in the menu's own coordinates, inset 2 pixels on each side (2..148).
    // Export starts at 6 + 25 = 31.
    EXPECT_EQ(menu->FindItem(L"Export")->GetRect(), CRect(2, 31, 148, 56));

    // Screen y 241 falls in Export's rows 31..56. The choice arrives as one kMenuMessage with id
    // 102, and the menu window is destroyed.
    Click(CPoint(260, 200 + 31 + 10)); // "Export"
    ASSERT_EQ(dlg.notifications.size(), 1u);
    EXPECT_EQ(dlg.notifications[0], (Event{0, kMenuMessage, 0, 102}));
    EXPECT_FALSE(ws::IsWindow(window));
}

TEST_F(PopupTest, MenuClosesWithoutAChoiceOnEveryDismissal)
{
    // Each case dismisses an open menu its own way; afterwards the menu must be gone with no
    // notification.
    struct Case
    {
        const char* name;
        void (*dismiss)(OwnerDialog& owner);
    };
    const Case cases[] = {
        {"press on the owner outside the menu", [](OwnerDialog&) { Click(CPoint(650, 450)); }},
        {"press on no window at all", [](OwnerDialog&) { Click(CPoint(1500, 900)); }},
        {"escape", [](OwnerDialog&) { Key(VK_ESCAPE); }},
        {"owner deactivated", [](OwnerDialog& owner) {
             // Showing and then destroying another top-level window takes the activation away from
             // the owner.
             OwnerDialog other;
             other.Create(0, L"other", WS_POPUP, 0, CRect(900, 100, 1000, 200));
             other.ShowWindow(SW_SHOW);
             ws::PumpMessages();
             other.DestroyWindow();
             ws::PumpMessages();
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-activates the owner each round, since the previous case may have left the activation
        // elsewhere.
        dlg.BringToTop();
        ws::PumpMessages();
        HWND window = 0;
        OpenMenu(CPoint(200, 200), window);
        ASSERT_TRUE(ws::IsWindow(window));
        c.dismiss(dlg);
        EXPECT_FALSE(ws::IsWindow(window));
        EXPECT_TRUE(dlg.notifications.empty());
    }
}

TEST_F(PopupTest, MenuKeyboardMovesTheChoiceAndEnterPicksIt)
{
    HWND window = 0;
    OpenMenu(CPoint(200, 200), window);
    // The first Down lands on Import, the second on Export, and the third skips the separator and
    // the hidden row to reach Delete all (104).
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN); // past the separator and the hidden row
    Key(VK_RETURN);
    ASSERT_EQ(dlg.notifications.size(), 1u);
    EXPECT_EQ(dlg.notifications[0].lParam, 104);
    EXPECT_FALSE(ws::IsWindow(window));
}

TEST_F(PopupTest, MenuNearTheScreenEdgeOpensToTheOtherSide)
{
    const CRect work = ws::GetWorkAreaAt(CPoint(0, 0));
    HWND window = 0;
    // Anchored 20 pixels from the right and 10 from the bottom, the 150 x 91 menu does not fit. It
    // opens up and to the left, with its bottom-right corner on the anchor.
    OpenMenu(CPoint(work.right - 20, work.bottom - 10), window);
    EXPECT_EQ(ws::GetWindowRect(window),
              CRect(work.right - 20 - 150, work.bottom - 10 - 91, work.right - 20, work.bottom - 10));
    // Nothing dismisses the menu in this test, so its window is destroyed directly.
    ws::DestroyWindow(window);
}

TEST_F(PopupTest, CheckableItemsOfAGroupAndDisabledItems)
{
    HWND window = 0;
    MenuWnd* menu = OpenMenu(CPoint(200, 200), window);
    menu->SetItemCheck(L"Import", 1);
    menu->SetItemCheck(L"Export", 1);
    MenuItem* import = menu->FindItem(L"Import");
    MenuItem* exportItem = menu->FindItem(L"Export");
    // After both items are checked, resetting the group from Export unchecks Import while Export
    // stays checked; the group's value is "Export".
    exportItem->ResetGroupCheck();
    EXPECT_EQ(import->GetCheck(), 0);
    EXPECT_EQ(exportItem->GetGroupValue(), L"Export");
    EXPECT_EQ(exportItem->GetState(), MenuItem::kChecked);

    menu->SetItemEnable(L"Delete all", 0);
    EXPECT_EQ(menu->FindItem(L"Delete all")->GetState(), MenuItem::kDisabled);
    // Delete all spans 6 + 2 * 25 + 4 = 60 to 85, so screen y 270 hits it. Because it is disabled,
    // nothing is reported and the menu stays open.
    Click(CPoint(260, 200 + 60 + 10)); // the disabled row: nothing, the menu stays
    EXPECT_TRUE(dlg.notifications.empty());
    EXPECT_TRUE(ws::IsWindow(window));
    ws::DestroyWindow(window);
}

TEST(ComboDropDown, HeightFollowsTheItemCountUpToEightRows)
{
    // The height is 12 plus 30 per row, capped at eight rows: 0 rows give 12, 3 give 102, and 8 or
    // more give 252.
    const std::pair<int, int> cases[] = {{0, 12}, {1, 42}, {3, 102}, {8, 252}, {20, 252}};
    for (auto [count, height] : cases)
        EXPECT_EQ(MComboBox::DropDownHeight(count), height) << count;
}

TEST_F(PopupTest, ComboOpensItsListAndAChoiceSelectsAndReports)
{
    // The combo occupies (20, 20)-(180, 52) in the client area of the dialog at (100, 100).
    auto* combo = static_cast<MComboBox*>(dlg.CreateControl(L"MComboBox", 40, CRect(20, 20, 180, 52)));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < 20; ++i)
        combo->AddItem(L"Item " + std::to_wstring(i), 100 + i);
    EXPECT_EQ(combo->SelectData(103), 1);
    EXPECT_EQ(combo->GetTitle(), L"Item 3");
    ws::PumpMessages();

    // Screen (200, 136) is client point (100, 36), on the combo's face.
    Click(CPoint(100 + 100, 100 + 36));
    ASSERT_TRUE(combo->IsDropDownOpen());
    HWND drop = combo->GetDropDown()->GetSafeHwnd();
    // The list matches the combo's screen left (120) and width (160). Its top is 2 below the
    // combo's bottom (152), and its height is 252, since 20 items are capped at eight rows.
    EXPECT_EQ(ws::GetWindowRect(drop), CRect(120, 154, 280, 154 + 252));
    EXPECT_EQ(combo->GetDropDown()->GetList()->GetItemCount(), 20);
    // A second click on the face closes the list and does not open another.
    Click(CPoint(200, 136));
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_FALSE(ws::IsWindow(drop));

    Click(CPoint(200, 136));
    ASSERT_TRUE(combo->IsDropDownOpen());
    drop = combo->GetDropDown()->GetSafeHwnd();
    // Row 1 of the list: 6 pixels of frame, then 30-pixel rows.
    Click(CPoint(200, 154 + 6 + 30 + 15));
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_FALSE(ws::IsWindow(drop));
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetCurData(), 101);
    EXPECT_EQ(combo->GetTitle(), L"Item 1");
    std::vector<Event> clicks;
    for (const Event& e : dlg.events)
        if (e.code == NOTIFY_CLICK) clicks.push_back(e);
    ASSERT_EQ(clicks.size(), 1u);
    // The choice reaches the owner once, with the chosen row in the third field.
    EXPECT_EQ(clicks[0], (Event{40, NOTIFY_CLICK, 1, 0}));

    // Row 20 is past the end and is refused, so the selection stays 1. -1 is accepted and empties
    // the title. Inserting at 20 returns -1, while inserting at 0 returns 0.
    EXPECT_EQ(combo->SetCurSel(20), 0);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->SetCurSel(-1), 1);
    EXPECT_EQ(combo->GetTitle(), L"");
    EXPECT_EQ(combo->InsertItem(20, L"x"), -1);
    EXPECT_EQ(combo->InsertItem(0, L"first"), 0);
}

// The owner may rebuild the combo's items and run a modal loop under a window that takes the
// activation (the drop-down is destroyed meanwhile) from the choice it hears: the choice
// arrives once, and nothing of the drop-down is used after it is gone (ASan).
TEST_F(PopupTest, AChoiceHandlerMayRebuildTheListAndRunAModalLoop)
{
    auto* combo = static_cast<MComboBox*>(dlg.CreateControl(L"MComboBox", 40, CRect(20, 20, 180, 52)));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < 4; ++i)
        combo->AddItem(L"Item " + std::to_wstring(i), i);
    combo->SetCurSel(0);
    int choices = 0;
    // On each choice, the handler refuses it by rebuilding the items and reselecting row 0. It
    // then shows a window that takes the foreground, which destroys the drop-down while the
    // handler is still running.
    dlg.onEvent = [&](const Event& e) {
        if (e.code != NOTIFY_CLICK) return;
        ++choices;
        combo->DelAllItems();
        for (int i = 0; i < 4; ++i)
            combo->AddItem(L"Again " + std::to_wstring(i), i);
        combo->SetCurSel(0); // the choice is refused
        ws::WindowParams params;
        params.owner = dlg.GetSafeHwnd();
        params.rect = ws::Rect{300, 300, 400, 400};
        const ws::WindowId box = ws::CreateWindowEx(params);
        ws::ShowWindow(box, SW_SHOW);
        ws::SetForegroundWindow(box);
        ws::PumpMessages();
        ws::DestroyWindow(box);
    };
    // Choosing rows 2 and then 1: each choice runs the handler once, and the title ends as "Again
    // 0" both times.
    for (int row : {2, 1}) {
        Click(CPoint(200, 136));
        ASSERT_TRUE(combo->IsDropDownOpen());
        const HWND drop = combo->GetDropDown()->GetSafeHwnd();
        Click(CPoint(200, 154 + 6 + 30 * row + 15));
        ws::PumpMessages();
        EXPECT_FALSE(ws::IsWindow(drop));
        EXPECT_FALSE(combo->IsDropDownOpen());
        EXPECT_EQ(combo->GetTitle(), L"Again 0");
    }
    EXPECT_EQ(choices, 2);
    // Cleared so that the handler, which captures this test's locals, is not called after the test
    // body ends.
    dlg.onEvent = nullptr;
}

// A chosen text wider than the face keeps its start: smaller by up to two font steps, else an
// ellipsis at its end, and the whole text in the tooltip.
TEST_F(PopupTest, AChosenTextTooWideForTheFaceIsShownWholeInTheTooltip)
{
    // A face only 100 wide, so the long text does not fit.
    auto* combo = static_cast<MComboBox*>(dlg.CreateControl(L"MComboBox", 41, CRect(20, 20, 120, 52)));
    ASSERT_NE(combo, nullptr);
    const std::wstring longText = L"Медіапрогравач і ще трохи";
    combo->AddItem(L"OK", 0);
    combo->AddItem(longText, 1);
    combo->SetCurSel(1);
    // The tooltip holds the whole chosen text when it is too wide; "OK" fits, so its tooltip is
    // empty.
    EXPECT_EQ(combo->GetTooltip(), longText);
    combo->SetCurSel(0);
    EXPECT_EQ(combo->GetTooltip(), L"");

    struct Case
    {
        std::wstring text;
        int width;
        bool elided;
        int sizePx;
    };
    FontSpec font;
    font.sizePx = 14;
    const int full = platform::ui::MeasureText(L"Медіапрогравач", font).cx;
    font.sizePx = 12;
    const int twoSmaller = platform::ui::MeasureText(L"Медіапрогравач", font).cx;
    font.sizePx = 14;
    // At the full width, the 14-pixel font is kept. At the width the text takes at 12 pixels, it
    // shrinks two steps without an ellipsis. Four pixels less than that, it gives up shrinking and
    // elides at 14. Empty text fits any width.
    const Case cases[] = {
        {L"Медіапрогравач", full, false, 14},
        {L"Медіапрогравач", twoSmaller, false, 12},
        {L"Медіапрогравач", twoSmaller - 4, true, 14},
        {L"", 10, false, 14},
    };
    for (const Case& c : cases) {
        const TextFit fit = FitSingleLine(c.text, font, c.width);
        EXPECT_EQ(fit.elided, c.elided) << c.width;
        EXPECT_EQ(fit.font.sizePx, c.sizePx) << c.width;
    }
}

TEST_F(PopupTest, ComboListOpensAboveWhenThereIsNoRoomBelowAndCloseWithTheCombo)
{
    const CRect work = ws::GetWorkAreaAt(CPoint(0, 0));
    dlg.MoveWindow(CRect(100, work.bottom - 100, 700, work.bottom));
    ws::PumpMessages();
    auto* combo = static_cast<MComboBox*>(dlg.CreateControl(L"MComboBox", 41, CRect(20, 40, 180, 72)));
    for (int i = 0; i < 3; ++i)
        combo->AddItem(L"Item " + std::to_wstring(i));
    ASSERT_EQ(combo->OpenDropDown(), 1);
    HWND drop = combo->GetDropDown()->GetSafeHwnd();
    const int comboTop = work.bottom - 100 + 40;
    // With no room below, the list opens above: its bottom is 2 above the combo's top, and it is
    // 102 high for three items.
    EXPECT_EQ(ws::GetWindowRect(drop), CRect(120, comboTop - 2 - 102, 280, comboTop - 2));
    // Esc goes to the open list and closes it.
    Key(VK_ESCAPE);
    EXPECT_FALSE(ws::IsWindow(drop));
    EXPECT_FALSE(combo->IsDropDownOpen());

    ASSERT_EQ(combo->OpenDropDown(), 1);
    drop = combo->GetDropDown()->GetSafeHwnd();
    // Removing the combo from the paint manager destroys its open drop-down.
    dlg.GetPaintManager().RemoveControl(combo);
    EXPECT_FALSE(ws::IsWindow(drop));
    ws::PumpMessages();
}

TEST_F(PopupTest, FunctionComboSharesItsGroupWithFunctionButtons)
{
    auto* page = static_cast<MTabLayout*>(dlg.CreateControl(L"MTabLayout", 50, CRect(0, 0, 600, 400)));
    // The function button and the function combo sit on the same page, so they share one check
    // group.
    auto* button =
        static_cast<MButton2*>(page->CreateControl(L"MButton2", 51, CRect(10, 10, 110, 40), L"Left"));
    auto* combo = static_cast<MComboBox2*>(page->CreateControl(L"MComboBox2", 52, CRect(10, 60, 170, 92)));
    ASSERT_TRUE(button && combo);
    EXPECT_STREQ(combo->GetClassNameW(), L"MComboBox2");
    button->SetCheck(1);
    combo->AddItem(L"Macro 1");
    ws::PumpMessages();
    // Client (90, 76) lies inside the combo at (10..170, 60..92). The click checks the combo,
    // unchecks the button and opens the list.
    Click(CPoint(100 + 90, 100 + 76));
    EXPECT_EQ(combo->GetCheck(), 1);
    EXPECT_EQ(button->GetCheck(), 0);
    EXPECT_TRUE(combo->IsDropDownOpen());
    // Client (60, 25) is on the button. The click closes the list, checks the button and unchecks
    // the combo.
    Click(CPoint(100 + 60, 100 + 25));
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(button->GetCheck(), 1);
    EXPECT_EQ(combo->GetCheck(), 0);
}

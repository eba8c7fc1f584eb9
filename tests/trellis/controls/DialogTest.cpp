// Controls in a real (headless) dialog: clicks come through the window's input routing, events
// reach the dialog's OnMessage, and a radio group on the dialog spans its top-level list.
#include "ControlHarness.h"

#include "trellis/controls/CRadioButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MTabCtrl.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/MDialog.h"

#include <cwchar>

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

// A dialog that records every message it receives through OnMessage, so tests can check the
// notifications that arrive from its controls.
class RecordingDialog : public MDialog
{
public:
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override
    {
        events.push_back({id, code, wParam, lParam});
        return 0;
    }
    std::vector<Event> events;
};

// A control that fills its rectangle with one colour.
class Swatch : public MControl
{
public:
    Swatch(MObject* parent, UINT id, CRect rect, ARGB color)
        : MControl(parent, id, rect, 1, 1, 1), m_color(color)
    {
    }
    // Fills the control's whole rectangle, so a pixel read anywhere inside it shows whether the
    // control was painted.
    void DrawControl(HDC dc, CRect) override { dc->Clear(m_rect, m_color); }

private:
    ARGB m_color;
};

// The pointer moves first so the control under it becomes hot before the button goes down and up.
// Pumping at the end lets the dialog handle the injected input before the caller checks anything.
void Click(HWND window, CPoint point)
{
    ws::InjectMouseMove(window, point);
    ws::InjectMouseButton(window, point, 0, true);
    ws::InjectMouseButton(window, point, 0, false);
    ws::PumpMessages();
}

} // namespace

TEST(DialogControls, TheCursorFollowsThePushButtonUnderThePointerOnEveryMove)
{
    // Sets the paint pause to zero before the dialog is made, as each dialog test here does.
    PaintManager::SetPaintPauseMs(0);
    const wchar_t* classes[] = {L"MButton",        L"MButton2",     L"MButton3",        L"CImageButton",
                                L"CIconButton",    L"CTimerButton", L"LongPressButton", L"UpgradeButton",
                                L"DownloadButton", L"CPhotoFrame",  L"CSwitchButton"};
    const CRect buttonRect(10, 10, 110, 40);
    // This CTextButton is the neighbouring control that the pointer moves onto, and it should show
    // the arrow.
    const CRect textRect(10, 60, 110, 90); // a button that asks for no cursor of its own
    // Each move states the cursor expected once it is processed. Going back onto the button after
    // leaving it checks that the hand comes back on every move, not just the first time.
    struct Move
    {
        CPoint point;
        ws::Cursor cursor;
    } moves[] = {
        {{50, 25}, ws::Cursor::Hand},                                    // in: the hand at once
        {{52, 26}, ws::Cursor::Hand},   {{200, 150}, ws::Cursor::Arrow}, // out to an empty spot
        {{50, 25}, ws::Cursor::Hand},   {{50, 75}, ws::Cursor::Arrow},   // out onto another control
        {{300, 20}, ws::Cursor::Arrow},
    };
    // Several of these names are accepted only by the panel table (see the factory test), which is
    // why each control is built with FactoryPanel.
    for (const wchar_t* name : classes) {
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        RecordingDialog dlg;
        ASSERT_NE(dlg.Create(0, L"cursor", WS_POPUP, 0, CRect(0, 0, 400, 200)), HWND(0));
        dlg.ShowWindow(SW_SHOWNA);
        PaintManager& pm = dlg.GetPaintManager();
        MControl* button = ControlFactory::Construct(FactoryPanel, name, &dlg, 1, buttonRect, L"b", 1, 1);
        MControl* text =
            ControlFactory::Construct(FactoryPanel, L"CTextButton", &dlg, 2, textRect, L"t", 1, 1);
        ASSERT_TRUE(button && text);
        // Each control is given the dialog's paint manager and added to its list, so the window's
        // input routing can reach it.
        for (MControl* c : {button, text}) {
            c->SetManager(&pm);
            pm.AddControl(1, c);
        }
        ws::PumpMessages();
        const HWND h = dlg.GetSafeHwnd();
        for (const Move& m : moves) {
            ws::InjectMouseMove(h, m.point);
            ws::PumpMessages();
            EXPECT_EQ(ws::GetCursor(), m.cursor) << m.point.x << "," << m.point.y;
        }
        // A disabled button offers nothing to click.
        button->SetEnabled(0);
        ws::InjectMouseMove(h, CPoint(51, 25));
        ws::PumpMessages();
        EXPECT_EQ(ws::GetCursor(), ws::Cursor::Arrow);
        // Each class gets its own dialog, which is destroyed and pumped before the next class
        // starts.
        dlg.DestroyWindow();
        ws::PumpMessages();
    }
}

TEST(DialogControls, TabPagesBesideTheStripSurviveTheRepaintsOfTheirControls)
{
    PaintManager::SetPaintPauseMs(0);
    RecordingDialog dlg;
    const HWND h = dlg.Create(0, L"tabs", WS_POPUP, 0, CRect(0, 0, 400, 300));
    ASSERT_NE(h, HWND(0));
    dlg.ShowWindow(SW_SHOWNA);
    auto* tabs = static_cast<MTabCtrl*>(dlg.CreateControl(L"MTabCtrl", 1, CRect(10, 10, 80, 290)));
    ASSERT_NE(tabs, nullptr);
    tabs->SetTabType(TAB_VERTICAL);
    // The page lies beside the strip, as the main window's pages do.
    MControl* page = tabs->CreatePanel(L"MTabLayout", 2, CRect(100, 10, 390, 290));
    ASSERT_NE(page, nullptr);
    auto* first = new Swatch(page, 3, CRect(120, 20, 200, 60), 0xFF2080E0);
    auto* second = new Swatch(page, 4, CRect(120, 80, 200, 120), 0xFFE08020);
    for (MControl* c : {first, second}) {
        page->AddChild(1, c);
        c->SetManager(&dlg.GetPaintManager());
    }
    // The page only becomes visible once it is tied to a tab and that tab is selected.
    tabs->InsertItem(5, L"page", L"img_tabitem_bkg.png", page, 3, 0);
    tabs->SetSelectItem(0);
    ws::PumpMessages();
    // The probe at (150, 40) lies in the first swatch and the probe at (150, 100) lies in the
    // second.
    auto colours = [&] {
        ws::PumpMessages();
        auto frame = ws::CaptureWindow(h);
        return std::pair{frame->GetPixel(150, 40), frame->GetPixel(150, 100)};
    };
    ASSERT_EQ(colours(), std::pair(0xFF2080E0u, 0xFFE08020u));
    // After one page child asks for a repaint, both swatches must still show their colours. This
    // means the redraw paints the page's content, not just the strip's area.
    first->UpdateControl(1, 0); // as a hover change of a button on the page does
    EXPECT_EQ(colours(), std::pair(0xFF2080E0u, 0xFFE08020u));
    dlg.DestroyWindow();
    ws::PumpMessages();
}

TEST(DialogControls, ClicksReachTheDialogAndRadioGroupsSpanItsList)
{
    PaintManager::SetPaintPauseMs(0);
    RecordingDialog dlg;
    ASSERT_NE(dlg.Create(0, L"controls", WS_POPUP, 0, CRect(0, 0, 400, 200)), HWND(0));
    dlg.ShowWindow(SW_SHOWNA);
    // OK spans y 10 to 40 and the two radio buttons span 60 to 80 and 90 to 110. The click points
    // at y 25 and y 100 therefore hit OK and the second radio button.
    auto* ok = static_cast<MButton*>(dlg.CreateControl(L"MButton", 10, CRect(10, 10, 110, 40), L"OK"));
    auto* r1 =
        static_cast<CRadioButton*>(dlg.CreateControl(L"CRadioButton", 11, CRect(10, 60, 200, 80), L"one"));
    auto* r2 =
        static_cast<CRadioButton*>(dlg.CreateControl(L"CRadioButton", 12, CRect(10, 90, 200, 110), L"two"));
    ASSERT_TRUE(ok && r1 && r2);
    r1->SetImage(L"btn_radiobox.png", 8);
    // The first radio button starts checked, so clicking the second must clear it. That only
    // happens if the group is formed from the dialog's whole top-level list.
    r1->SetCheck(1);
    ws::PumpMessages();

    Click(dlg.GetSafeHwnd(), CPoint(50, 25));
    Click(dlg.GetSafeHwnd(), CPoint(50, 100));
    EXPECT_EQ(r2->GetCheck(), 1);
    EXPECT_EQ(r1->GetCheck(), 0);
    std::vector<Event> clicks;
    for (const Event& e : dlg.events)
        if (e.code == NOTIFY_CLICK) clicks.push_back(e);
    // Exactly two clicks arrive at the dialog, in click order. The change in check state does not
    // add a third NOTIFY_CLICK.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].id, 10u);
    EXPECT_EQ(clicks[1].id, 12u);
    dlg.DestroyWindow();
}

TEST(DialogControls, ATabShowsItsTextAsTooltipOnlyWhileThePointerStaysOnIt)
{
    PaintManager::SetPaintPauseMs(0);
    RecordingDialog dlg;
    ASSERT_NE(dlg.Create(0, L"tabs", WS_POPUP, 0, CRect(0, 0, 400, 200)), HWND(0));
    dlg.ShowWindow(SW_SHOWNA);
    auto* tabs = static_cast<MTabCtrl*>(dlg.CreateControl(L"MTabCtrl", 20, CRect(0, 0, 300, 70)));
    ASSERT_NE(tabs, nullptr);
    // Each tab is inserted 100 wide, so x 150 and x 160 both fall in the second tab and x 50 falls
    // in the first.
    tabs->InsertItem(1, L"Home", L"icon\\tab_home.png", nullptr, 4, 100);
    tabs->InsertItem(2, L"Buttons", L"icon\\tab_mousekey.png", nullptr, 4, 100);
    const HWND window = dlg.GetSafeHwnd();
    ws::InjectMouseMove(window, CPoint(150, 30));
    ws::PumpMessages();
    EXPECT_EQ(tabs->GetHotItem(), 1);
    // A second move that stays on the same tab brings up its text as the tooltip.
    ws::InjectMouseMove(window, CPoint(160, 30));
    ws::PumpMessages();
    EXPECT_EQ(dlg.GetPaintManager().GetTooltipText(), L"Buttons");
    ws::InjectMouseMove(window, CPoint(50, 30));
    ws::PumpMessages();
    EXPECT_EQ(tabs->GetHotItem(), 0);
    // Moving onto another tab drops the first tooltip text.
    EXPECT_NE(dlg.GetPaintManager().GetTooltipText(), L"Buttons");
    dlg.DestroyWindow();
}

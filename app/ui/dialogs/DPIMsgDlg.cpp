/*
 * Implements the DPI tip. CreateTip makes the window once, hidden, topmost and non-activating.
 * ShowDpiTip writes the value into the text and the bar, moves the window into the bottom-right
 * corner of a work area, shows it without activation and restarts the hide timer. The timer or the
 * close cross hides it again, and Shutdown destroys it. Until CreateTip has made the window,
 * ShowDpiTip does nothing.
 */
#include "app/ui/dialogs/DPIMsgDlg.h"

#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/MProgress.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"

using namespace DUI;
namespace ws = platform::ui;

namespace {

// The tip keeps a 2-pixel gap to the work area's edges.
constexpr int kEdgeGap = 2;

} // namespace

bool DPIMsgDlg::CreateTip(MWindow* owner)
{
    m_owner = owner;
    // A second call only replaces the owner; the window is made once.
    if (IsWindow()) return true;
    // WS_VISIBLE is removed so the tip stays hidden until the first ShowDpiTip.
    return Create(owner ? owner->GetSafeHwnd() : 0, L"DPIMsgDlg", kDialogStyle & ~WS_VISIBLE,
                  WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, CRect(0, 0, kWidth, kHeight)) != 0;
}

void DPIMsgDlg::InitUI(CRect client)
{
    const int w = client.Width();
    AddCloseButton(*this, CloseButton, CRect(w - 36, 10, w - 6, 40));
    // "1600" is only the starting text until a value is shown.
    if (auto* value = static_cast<MText*>(CreateArea(L"MText", ValueText, CRect(10, 30, 170, 80), L"1600"))) {
        value->SetFont(Manager::GetFontName(), 36, FontStyleBold);
        value->SetAlignment(DT_LEFT, DT_VCENTER);
    }
    if (auto* unit = static_cast<MText*>(CreateArea(L"MText", UnitText, CRect(170, 50, 310, 80), L"DPI"))) {
        unit->SetFont(Manager::GetFontName(), 20, FontStyleRegular);
        unit->SetTextColor(Color(0xFFC8C8C8));
    }
    AddProgressBar(*this, Bar, CRect(10, 80, w - 20, 100), kBarMaximum);
}

void DPIMsgDlg::ShowDpiTip(int value)
{
    if (!IsWindow()) return;
    m_value = value;
    if (auto* text = dynamic_cast<MControlFont*>(GetControl(ValueText)))
        text->SetTitle(std::to_wstring(value));
    // The bar's maximum is kBarMaximum, so 16000 fills it.
    if (auto* bar = dynamic_cast<MProgress*>(GetControl(Bar))) bar->SetProgress(value);
    // The corner of the screen the main window is on (the pointer's screen when it is hidden).
    CPoint anchor = ws::GetCursorPos();
    if (m_owner && m_owner->IsWindowVisible()) {
        CRect owner;
        m_owner->GetWindowRect(owner);
        // The owner window's centre decides which screen's work area is used.
        anchor = CPoint(owner.left + owner.Width() / 2, owner.top + owner.Height() / 2);
    }
    const CRect work = ws::GetWorkAreaAt(anchor);
    // For a work area ending at right 1920 and bottom 1040 the tip lands at (1618, 908)-(1918,
    // 1038).
    MoveWindow(CRect(work.right - kWidth - kEdgeGap, work.bottom - kHeight - kEdgeGap, work.right - kEdgeGap,
                     work.bottom - kEdgeGap));
    ShowWindow(SW_SHOWNA);
    // Killing before setting restarts the two seconds, so quick changes keep the tip up until two
    // seconds after the last one.
    KillTimer(kHideTimer);
    SetTimer(kHideTimer, kShownMs);
    InvalidateRect(nullptr, 0);
}

void DPIMsgDlg::OnTimer(UINT id)
{
    if (id == kHideTimer) Hide();
}

int DPIMsgDlg::OnMessage(unsigned id, unsigned code, unsigned, int)
{
    if (id != CloseButton || code != NOTIFY_CLICK) return 0;
    Hide();
    return 1;
}

void DPIMsgDlg::Hide()
{
    // Killing the timer here makes each timer run end in at most one hide.
    KillTimer(kHideTimer);
    ShowWindow(SW_HIDE);
}

void DPIMsgDlg::Shutdown()
{
    if (IsWindow()) DestroyWindow();
    // After Shutdown the window is gone, so CreateTip can make a new one.
    m_owner = nullptr;
}

/*
 * Builds the saving tip as a hidden, topmost, non-activating tool window that is shown again and
 * again. CreateTip makes it once. Each Restart refreshes the text, starts the bar at 0, restarts
 * the hide timer and shows the window. OnTimer stops the bar and hides the window when kHideTimer
 * fires, and Shutdown stops the bar and destroys the window.
 */
#include "app/ui/dialogs/SaveWaitDlg.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MProgress2.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"

using namespace DUI;

namespace {

constexpr int kSavingText = 630;
constexpr int kTextSize = 20;
// The bar steps on the shared control timer; at 2 ms a tick it fills in well under the two
// seconds the tip stays.
constexpr UINT kBarTickMs = 2;
constexpr int kBarMaximum = 100;

} // namespace

bool SaveWaitDlg::CreateTip(MWindow* owner)
{
    // A second call reuses the window already made.
    if (IsWindow()) return true;
    // WS_VISIBLE is taken out, so the tip stays hidden until the first Restart.
    if (!Create(owner ? owner->GetSafeHwnd() : 0, L"SaveWaitDlg", kDialogStyle & ~WS_VISIBLE,
                WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT,
                CRect(0, 0, kWidth, kHeight)))
        return false;
    CenterWindow(owner);
    return true;
}

void SaveWaitDlg::InitUI(CRect client)
{
    const int w = client.Width();
    if (auto* logo = static_cast<MPicture*>(CreateArea(L"MPicture", Logo, CRect(10, 10, w - 10, 100)))) {
        logo->SetImage(L"logo.png", 1);
        // Natural size: the area is cut down to the picture once it is known.
        if (logo->GetPictureWidth() > 0)
            logo->SetRect(CRect(10, 10, 10 + logo->GetPictureWidth(), 10 + logo->GetPictureHeight()));
    }
    if (auto* text = static_cast<MText*>(
            CreateArea(L"MText", SavingText, CRect(10, 100, w - 10, 130), LanguageText(kSavingText)))) {
        text->SetFont(Manager::GetFontName(), kTextSize, FontStyleRegular);
        text->SetTextColor(Manager::GetSelectColor());
        text->SetAlignment(DT_CENTER, DT_VCENTER);
    }
    if (auto* bar =
            static_cast<MProgress2*>(CreateControl(L"MProgress2", Bar, CRect(10, 130, w - 20, 150)))) {
        bar->SetMaxProgress(kBarMaximum);
        bar->SetBackGroundImage(L"img_progress_bkg.png");
        bar->SetForeGroundImage(L"img_progress_fore.png");
        // The bar joins the dialog's control timer, which ticks every kBarTickMs.
        bar->AddMTimer();
    }
    SetMTimer(kBarTickMs);
}

void SaveWaitDlg::Restart()
{
    if (!IsWindow()) return;
    // The language may have changed since the last save.
    if (auto* text = dynamic_cast<MControlFont*>(GetControl(SavingText)))
        text->SetTitle(LanguageText(kSavingText));
    // Starts the bar running again from 0.
    if (auto* bar = dynamic_cast<MProgress*>(GetControl(Bar))) bar->SetRun(1, 0);
    // Killing before setting makes the two seconds count from this save. Saves at 0 s and 1.5 s
    // hide the tip at 3.5 s.
    KillTimer(kHideTimer);
    SetTimer(kHideTimer, kShownMs);
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(SW_SHOWNA);
    InvalidateRect(nullptr, 0);
}

void SaveWaitDlg::OnTimer(UINT id)
{
    // Only the hide timer is handled here.
    if (id != kHideTimer) return;
    KillTimer(kHideTimer);
    if (auto* bar = dynamic_cast<MProgress*>(GetControl(Bar))) bar->SetRun(0, -1);
    ShowWindow(SW_HIDE);
}

void SaveWaitDlg::Shutdown()
{
    // Does nothing when the window was never made or is already gone.
    if (!IsWindow()) return;
    if (auto* bar = dynamic_cast<MProgress*>(GetControl(Bar))) bar->SetRun(0, -1);
    DestroyWindow();
}

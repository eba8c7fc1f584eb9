#include "app/ui/dialogs/UpdateTipDlg.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/MProgress.h"
#include "trellis/controls/MText.h"

using namespace DUI;

namespace {

constexpr int kProductText = 1;
constexpr int kRunningText = 649;
constexpr ARGB kTitleColour = 0xFFC80A0A;
// The bar's shared-timer tick while it runs by itself.
constexpr UINT kBarTickMs = 20;

} // namespace

void UpdateTipDlg::Run(MWindow* owner)
{
    RunCentred(*this, owner, L"UpdateTipDlg", kWidth, kHeight);
}

void UpdateTipDlg::Close()
{
    if (IsWindow()) DoOK();
}

void UpdateTipDlg::InitUI(CRect client)
{
    SetLayeredWindow(1);
    LoadBKImage(L"img_upgrade_bkg.png");
    const int w = client.Width();
    AddCentredText(*this, TitleText, CRect(20, 10, w - 20, 60), LanguageText(kProductText), kTitleColour);
    AddCentredText(*this, RunningText, CRect(20, 60, w - 20, 80), LanguageText(kRunningText), 0xFFFFFFFF);
    if (MProgress* bar = AddProgressBar(*this, Bar, CRect(20, 80, w - 20, 116))) {
        // No progress is reported while the tip shows: the bar runs to show that work goes on.
        bar->AddMTimer();
        bar->SetRun(1, 0);
    }
    SetMTimer(kBarTickMs);
}

LRESULT UpdateTipDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        DoCancel();
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

/*
 * Shows a firmware download as a centred text line over a progress bar inside a framed, layered
 * dialog. InitUI builds both controls and calls SetProgress(0), so the text reads from the start.
 * Each later SetProgress call updates both controls, and reaching 100 closes the dialog as OK. Esc
 * closes it as cancelled.
 */
#include "app/ui/dialogs/UpdateProcessDlg.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/MProgress.h"
#include "trellis/controls/MText.h"

#include <algorithm>

using namespace DUI;

namespace {

constexpr int kDownloadText = 650;
constexpr int kContentFrame = 16;

} // namespace

void UpdateProcessDlg::Run(MWindow* owner)
{
    RunCentred(*this, owner, L"UpdateProcessDlg", kWidth, kHeight);
}

void UpdateProcessDlg::InitUI(CRect client)
{
    SetLayeredWindow(1);
    SetBackMode(BACK_MODE_FRAME, kContentFrame);
    LoadBKImage(L"img_area_content.png");
    const int w = client.Width();
    AddCentredText(*this, ProgressText, CRect(10, 30, w - 20, 50), L"", 0xFFFFFFFF);
    AddProgressBar(*this, Bar, CRect(10, 60, w - 20, 80));
    SetProgress(0);
}

void UpdateProcessDlg::SetProgress(int percent)
{
    // Out-of-range reports are pinned before use. For example, 130 becomes 100 and closes the
    // dialog, and -5 becomes 0.
    m_percent = std::clamp(percent, 0, 100);
    if (auto* bar = dynamic_cast<MProgress*>(GetControl(Bar))) bar->SetProgress(m_percent);
    if (auto* text = dynamic_cast<MControlFont*>(GetControl(ProgressText)))
        text->SetTitle(LanguageText(kDownloadText) + L": " + std::to_wstring(m_percent) + L"%");
    // The IsWindow check stops a report of 100 from closing a dialog that is not open, such as one
    // made before Run or already closed.
    if (m_percent >= 100 && IsWindow()) DoOK();
}

LRESULT UpdateProcessDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        DoCancel();
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

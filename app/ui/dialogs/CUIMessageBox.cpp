/*
 * Implements the message box. The constructor stores the title, message and type, and Run shows
 * the dialog modally and maps its modal result to ResultOk or ResultCancel. InitUI builds a
 * layered window on a framed background with a bold title, a white multi-line message and the
 * buttons the type calls for. Button clicks and the Enter and Esc keys end the modal loop through
 * DoOK or DoCancel, and ShowMessageBox runs the whole sequence on one stack object.
 */
#include "app/ui/dialogs/CUIMessageBox.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"

using namespace DUI;

namespace {

// Language texts of the buttons: the notice's OK, the question's OK and Cancel.
constexpr int kNoticeOkText = 20;
constexpr int kQuestionOkText = 23;
constexpr int kCancelText = 25;
constexpr int kTextSize = 16;
// The prompt background has a 30-pixel frame that must not stretch.
constexpr int kBackgroundFrame = 30;

} // namespace

CUIMessageBox::CUIMessageBox(std::wstring title, std::wstring message, int type)
    : m_title(std::move(title)), m_message(std::move(message)), m_type(type)
{
}

int CUIMessageBox::Run(MWindow* owner)
{
    const UINT result =
        RunCentred(*this, owner, L"MessageBox", kWidth, kHeight, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    // Every result other than IDOK, including kNotShown when the window could not be made, counts
    // as cancel.
    return result == IDOK ? ResultOk : ResultCancel;
}

void CUIMessageBox::InitUI(CRect client)
{
    SetLayeredWindow(1);
    SetBackMode(BACK_MODE_FRAME, kBackgroundFrame);
    LoadBKImage(L"bk_prompt.png");
    const int w = client.Width();
    const int h = client.Height();
    if (auto* title =
            static_cast<MText*>(CreateArea(L"MText", TitleText, CRect(20, 15, w - 20, 45), m_title))) {
        title->SetFont(Manager::GetFontName(), kTextSize, FontStyleBold);
        title->SetAlignment(DT_CENTER, DT_VCENTER);
    }
    // The message fills the space between the title and the button row, which runs from 50 to 14
    // pixels above the bottom.
    if (auto* text = static_cast<MText*>(
            CreateArea(L"MText", MessageText, CRect(20, 50, w - 20, h - 50), m_message))) {
        text->SetFont(Manager::GetFontName(), kTextSize, FontStyleRegular);
        text->SetTextColor(Color(0xFFFFFFFF));
        text->SetAlignment(DT_CENTER, DT_VCENTER);
        text->EnableMultiLine(1);
    }
    // A notice gets one wide button; with the 430-pixel width it spans 60..370.
    if (m_type == Notice) {
        AddTextButton(*this, OkButton, CRect(60, h - 50, w - 60, h - 14), LanguageText(kNoticeOkText),
                      kTextSize);
    } else if (m_type == Confirmation) {
        // A question gets two 100-pixel buttons 40 pixels apart around the centre: OK at 95..195
        // and Cancel at 235..335 for the 430-pixel width.
        AddTextButton(*this, OkButton, CRect(w / 2 - 120, h - 50, w / 2 - 20, h - 14),
                      LanguageText(kQuestionOkText), kTextSize);
        AddTextButton(*this, CancelButton, CRect(w / 2 + 20, h - 50, w / 2 + 120, h - 14),
                      LanguageText(kCancelText), kTextSize);
    }
}

int CUIMessageBox::OnMessage(unsigned id, unsigned code, unsigned, int)
{
    // Only clicks are handled, and only on the two buttons; anything else returns 0.
    if (code != NOTIFY_CLICK) return 0;
    if (id == OkButton) {
        DoOK();
        return 1;
    }
    if (id == CancelButton) {
        DoCancel();
        return 1;
    }
    return 0;
}

LRESULT CUIMessageBox::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        if (wParam == VK_RETURN)
            DoOK();
        else
            DoCancel();
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

int ShowMessageBox(const std::wstring& message, MWindow* owner, const std::wstring& title, int type)
{
    CUIMessageBox box(title, message, type);
    return box.Run(owner);
}

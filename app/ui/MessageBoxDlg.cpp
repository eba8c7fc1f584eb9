/*
 * Shows a skinned modal box of fixed size and reports whether OK was chosen. Run creates the
 * pop-up window, centres it over the owner and blocks in ShowModal. Meanwhile InitUI builds the
 * background, title, multi-line text and one or two buttons. Only a click on OK or the Return key
 * sets m_confirmed, so Cancel, Escape and any other close leave it false.
 * WindowDialogs::ShowMessageBox builds a new box for each call and passes on its answer.
 */
#include "app/ui/MessageBoxDlg.h"

#include "app/documents/LanguageText.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"

using namespace DUI;

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 190;
enum : UINT
{
    kBackground = 1,
    kTitle = 2,
    kText = 3,
    kOk = 4,
    kCancel = 5
};
// Language texts of the two buttons.
constexpr int kOkText = 578;
constexpr int kCloseText = 5;

} // namespace

MessageBoxDlg::MessageBoxDlg(std::wstring text, std::wstring title, Dialogs::Buttons buttons)
    : m_text(std::move(text)), m_title(std::move(title)), m_buttons(buttons)
{
}

bool MessageBoxDlg::Run(MWindow* owner)
{
    CRect rect(0, 0, kWidth, kHeight);
    // If the window cannot be created, false comes back without anything shown, the same answer as
    // a cancel.
    if (!Create(owner ? owner->GetSafeHwnd() : 0, m_title, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, rect))
        return false;
    CenterWindow(owner);
    ShowModal(SW_SHOW);
    return m_confirmed;
}

void MessageBoxDlg::InitUI(CRect client)
{
    if (auto* back = static_cast<MPicture*>(CreateArea(L"MPicture", kBackground, client))) {
        back->SetImage(L"bk_prompt.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME, 10);
    }
    // The title spans from 20 px inside each side, between 10 and 44 px from the top.
    if (auto* title = static_cast<MText*>(CreateArea(L"MText", kTitle, CRect(20, 10, client.right - 20, 44), m_title)))
        title->SetFont(Manager::GetFontName(), 16, FontStyleBold);
    // The text fills from 50 px down to 60 px above the bottom, leaving the row at bottom minus 50
    // to the buttons.
    if (auto* text = static_cast<MText*>(
            CreateArea(L"MText", kText, CRect(20, 50, client.right - 20, client.bottom - 60), m_text))) {
        text->EnableMultiLine(1);
        text->SetFont(Manager::GetFontName(), 14, FontStyleRegular);
    }
    const int buttonTop = client.bottom - 50;
    // With OK and Cancel, OK starts 260 px from the right edge and Cancel 130 px from it; alone,
    // OK takes Cancel's place. Example: with a client right of 420, OK spans 160 to 270 and Cancel
    // spans 290 to 400.
    const int okLeft = m_buttons == Dialogs::OkCancel ? client.right - 260 : client.right - 130;
    if (auto* ok = static_cast<MButton*>(
            CreateControl(L"MButton", kOk, CRect(okLeft, buttonTop, okLeft + 110, buttonTop + 32), L"OK"))) {
        ok->SetImage(L"img_button.png", 4);
        const std::wstring okText = LanguageText(kOkText);
        // The language's OK text replaces "OK" only in a two-button box and only when that text is
        // not empty.
        if (m_buttons == Dialogs::OkCancel && !okText.empty()) ok->SetTitle(okText);
    }
    if (m_buttons == Dialogs::OkCancel)
        if (auto* cancel = static_cast<MButton*>(CreateControl(
                L"MButton", kCancel, CRect(client.right - 130, buttonTop, client.right - 20, buttonTop + 32),
                LanguageText(kCloseText).empty() ? L"Cancel" : LanguageText(kCloseText))))
            cancel->SetImage(L"img_button.png", 4);
}

int MessageBoxDlg::OnMessage(unsigned id, unsigned code, unsigned, int)
{
    // Only clicks are handled; 1 marks a click as taken and 0 leaves it unhandled.
    if (code != NOTIFY_CLICK) return 0;
    if (id == kOk) {
        m_confirmed = true;
        DoOK();
        return 1;
    }
    if (id == kCancel) {
        DoCancel();
        return 1;
    }
    return 0;
}

LRESULT MessageBoxDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Return confirms and Escape declines, and both close the box. Every other window message goes
    // on to MDialog.
    if (msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        m_confirmed = wParam == VK_RETURN;
        DoClose();
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

bool WindowDialogs::ShowMessageBox(const std::wstring& text, const std::wstring& title, Buttons buttons)
{
    MessageBoxDlg box(text, title, buttons);
    return box.Run(m_owner);
}

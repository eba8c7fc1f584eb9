/*
 * Implements the preset-colour chooser. InitUI lays out one colour square per preset, all in one
 * group, and ticks the square that matches the starting colour. OnMessage records a clicked preset
 * in m_color, and Run returns m_color once the modal loop ends. The close cross and Esc clear
 * m_color to 0 before cancelling, while Enter and the confirm button keep it.
 */
#include "app/ui/dialogs/MousePaletteDlg.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/CColorButton.h"

using namespace DUI;

namespace {

constexpr uint32_t kPresets[] = {0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr int kSquare = 26;
constexpr int kPitch = 35;
constexpr int kConfirmText = 22;

} // namespace

COLORREF MousePaletteDlg::Preset(int index)
{
    // index is not checked; only 0..6 is valid, matching the ids FirstPreset..LastPreset.
    return COLORREF(kPresets[index]);
}

COLORREF MousePaletteDlg::Run(MWindow* owner)
{
    // A window that could not be made gives 0, the same value as closing without a colour.
    return RunCentred(*this, owner, L"PaletteDlg", kWidth, kHeight) == kNotShown ? COLORREF() : m_color;
}

void MousePaletteDlg::InitUI(CRect client)
{
    UseDarkBackground(*this);
    const int w = client.Width(), h = client.Height();
    AddCloseButton(*this, CloseButton, CRect(w - 50, 15, w - 20, 45));
    // Ids 40..46 get squares at x = 30 + 35·i (30, 65, … 240), each 26 pixels wide with a 9-pixel
    // gap.
    for (int i = 0; i <= int(LastPreset - FirstPreset); ++i) {
        const int left = 30 + i * kPitch;
        auto* square = static_cast<CColorButton*>(
            CreateControl(L"CColorButton", FirstPreset + i, CRect(left, 60, left + kSquare, 60 + kSquare)));
        if (!square) continue;
        square->SetGroupName(L"DEFAULTCOLOR");
        square->SetColor(Preset(i));
        // Only a starting colour equal to a preset ticks a square; any other colour ticks none.
        if (Preset(i) == m_color) square->SetCheck(1);
    }
    AddTextButton(*this, ConfirmButton, CRect(w - 120, h - 50, w - 20, h - 20), LanguageText(kConfirmText));
}

int MousePaletteDlg::OnMessage(unsigned id, unsigned code, unsigned, int)
{
    if (code != NOTIFY_CLICK) return 0;
    if (id >= FirstPreset && id <= LastPreset) {
        // A click only records the colour; the chooser stays open until it is confirmed or closed.
        m_color = Preset(int(id - FirstPreset));
        return 1;
    }
    if (id == ConfirmButton) {
        DoOK();
        return 1;
    }
    if (id == CloseButton) {
        m_color = COLORREF();
        DoCancel();
        return 1;
    }
    return 0;
}

LRESULT MousePaletteDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        m_color = COLORREF();
        DoCancel();
        return 0;
    }
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
        DoOK();
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

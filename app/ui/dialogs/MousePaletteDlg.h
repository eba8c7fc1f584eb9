#pragma once
// The preset-colour chooser of the DPI page: seven colour squares; a click on one chooses it,
// the confirm button closes, the close cross (or Esc) closes without a colour.
#include "trellis/core/MDialog.h"

class MousePaletteDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        CloseButton = 31,
        FirstPreset = 40,
        LastPreset = 46,
        ConfirmButton = 48
    };
    static constexpr int kWidth = 290;
    static constexpr int kHeight = 150;

    explicit MousePaletteDlg(DUI::COLORREF color) : m_color(color) {}

    // Runs the chooser over owner; the chosen colour, 0 when closed without one.
    DUI::COLORREF Run(DUI::MWindow* owner);
    DUI::COLORREF GetColor() const { return m_color; }

    void InitUI(DUI::CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

    // The preset colours in the order of the squares.
    static DUI::COLORREF Preset(int index);

private:
    DUI::COLORREF m_color;
};

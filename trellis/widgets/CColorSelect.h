#pragma once
// A row of seven colour swatches (ids 631 to 637); pressing one selects it and reports
// NOTIFY_COLOR_CHANGE with its index (wParam) and colour (lParam).
#include "trellis/controls/MPanel.h"

namespace DUI {

class CColorButton;

class CColorSelect : public MPanel
{
public:
    static constexpr UINT kFirstId = 631;
    static constexpr int kCount = 7;
    static constexpr int kSwatch = 20;
    static constexpr int kGap = 6;

    CColorSelect(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    // -1 unchecks every swatch.
    void SetColorIndex(int index);
    int GetColorIndex() const;
    COLORREF GetSelectColor() const;
    // Selects the swatch of that colour (none when no swatch has it).
    void SetSelectColor(COLORREF color);
    // Gives swatch `index` another colour.
    void SetSelItemColor(int index, COLORREF color);
    CColorButton* GetSwatch(int index) const;

    void InitControl(PaintManager* manager) override;
    void SetControlRect(CRect rect) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;

private:
    void PlaceSwatches();
    CColorButton* m_swatches[kCount] = {};
};

} // namespace DUI

#pragma once
// A hue bar: a thin strip of every hue across the control's middle and a thumb (the skin
// image) on it. Pressing moves the thumb there and drags it, the wheel nudges it, and a release
// inside reports NOTIFY_CLICK with the colour (wParam) and the hue (lParam).
#include "trellis/core/MControlFont.h"

namespace DUI {

class PaletteBar : public MControlFont
{
public:
    static constexpr int kMargin = 5;
    static constexpr int kStripHeight = 3;
    static constexpr int kWheelStep = 2;

    PaletteBar(MObject* parent, unsigned id, CRect rect, int visible);

    int GetPosition() const { return m_pos; }
    void SetPosition(int position);
    int GetCurrentHue() const;
    // HSL(hue, 1, 0.5), opaque.
    Color GetSelectColor() const;
    // HSL(hue, saturation / 200, 0.5), opaque.
    Color PaletteHSLToRGB(int saturation) const;
    // The thumb goes to the colour's hue.
    void SetSelectColor(Color color);

    void DrawControl(HDC dc, CRect clip) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlScroll(int bar, unsigned direction, CPoint point) override;

private:
    int Span() const { return std::max(1, m_rect.Width() - 2 * kMargin); }
    int m_pos = 180;
    bool m_dragging = false;
};

} // namespace DUI

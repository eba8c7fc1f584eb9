/*
 * Draws a horizontal hue strip with a thumb and turns presses, drags and wheel steps into a thumb
 * position from 0 to Span(). Span() is the control width less kMargin on each side, with a minimum
 * of 1. Every setter funnels through SetPosition, which clamps and repaints. The hue is derived
 * from the position, and the colour from the hue.
 */
#include "trellis/widgets/PaletteBar.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/widgets/ColorHsl.h"

#include <algorithm>

namespace DUI {

PaletteBar::PaletteBar(MObject* parent, unsigned id, CRect rect, int visible)
    : MControlFont(parent, id, rect, L"", visible, 1, 1)
{
    SetImageCount(1);
}

void PaletteBar::SetPosition(int position)
{
    // Clamping lets presses in the margins or drags past the ends park the thumb at 0 or Span().
    position = std::clamp(position, 0, Span());
    if (position == m_pos) return;
    m_pos = position;
    UpdateControl(1, 0);
}

int PaletteBar::GetCurrentHue() const
{
    // Integer scaling from position to degrees: with width 210, Span is 200, so position 100 gives
    // 100*360/200 = 180.
    return m_pos * 360 / Span();
}

Color PaletteBar::GetSelectColor() const
{
    return Color::FromCOLORREF(HslToRgb(GetCurrentHue() / 360.0, 1.0, 0.5));
}

Color PaletteBar::PaletteHSLToRGB(int saturation) const
{
    // A saturation of 100 gives 0.5; values outside 0..200 are pinned to the ends.
    return Color::FromCOLORREF(
        HslToRgb(GetCurrentHue() / 360.0, std::clamp(saturation, 0, 200) / 200.0, 0.5));
}

void PaletteBar::SetSelectColor(Color color)
{
    // Maps the hue in degrees back onto the strip, the reverse of GetCurrentHue.
    SetPosition(RgbToHsl(color.ToCOLORREF()).hue * Span() / 360);
}

int PaletteBar::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // Makes the x coordinate relative to the strip's first column.
    SetPosition(point.x - m_rect.left - kMargin);
    m_dragging = true;
    return 1;
}

int PaletteBar::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_dragging) return 0;
    SetPosition(point.x - m_rect.left - kMargin);
    return 1;
}

int PaletteBar::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_dragging) return 0;
    m_dragging = false;
    // The drag always ends, but only a release inside the control reports the colour and hue.
    if (m_rect.PtInRect(point))
        SendMessageW(NOTIFY_CLICK, unsigned(GetSelectColor().ToCOLORREF().value), GetCurrentHue());
    return 1;
}

int PaletteBar::OnControlScroll(int, unsigned direction, CPoint)
{
    if (!IsEnabled()) return 0;
    // Direction 1 lowers the hue by kWheelStep; any other direction raises it.
    SetPosition(m_pos + (direction == 1 ? -kWheelStep : kWheelStep));
    return 1;
}

void PaletteBar::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        const int top = area.top + (area.Height() - kStripHeight) / 2;
        const int span = Span();
        // One column per position, using the same x/span hue as GetCurrentHue, so the thumb sits
        // over its own colour.
        for (int x = 0; x < span; ++x) {
            const Argb c = Color::FromCOLORREF(HslToRgb(double(x) / span, 1.0, 0.5)).GetValue();
            FillRect(s, CRect(area.left + kMargin + x, top, area.left + kMargin + x + 1, top + kStripHeight),
                     c);
        }
        const CSize thumb = GetImageSize();
        // Without a skin image, a 10-pixel circle in the selected colour with a white ring serves
        // as the thumb.
        if (m_pImage && thumb.cx > 0)
            DrawSkinFrameNatural(s, *this, area.left + kMargin + m_pos - thumb.cx / 2,
                                 area.top + (area.Height() - thumb.cy) / 2, 0);
        else
            DrawEllipse(s, area.left + kMargin + m_pos - 5, area.top + area.Height() / 2.0 - 5, 10, 10,
                        GetSelectColor().GetValue(), 0xFFFFFFFF, 1.5);
    });
}

TRELLIS_CONTROL_V(PaletteBar, FactoryPanel);

} // namespace DUI

/*
 * Runs a colour wheel. A press within kReach of the centre starts a drag that moves the marker,
 * takes the colour of the wheel pixel under it and sends NOTIFY_COLOR_CHANGE. The wheel is the
 * skin picture when one is set, or else it is computed from hue and saturation. The marker is
 * drawn onto the DC after the cached wheel, so the cache holds only wheel colours.
 */
#include "trellis/widgets/CirclePalette.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/widgets/ColorHsl.h"

#include <algorithm>

#include <cmath>

namespace DUI {

CirclePalette::CirclePalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1), m_marker(rect.CenterPoint())
{
    SetImageCount(1);
}

int CirclePalette::GetDistanse(CPoint point) const
{
    const CPoint c = m_rect.CenterPoint();
    // Distance from the control's centre in window coordinates, truncated to whole pixels.
    return int(std::hypot(double(point.x - c.x), double(point.y - c.y)));
}

void CirclePalette::SetSelectColor(COLORREF color)
{
    m_color = color;
    UpdateControl(1, 0);
}

int CirclePalette::MoveThumbPos(CPoint point)
{
    // Points beyond kReach change nothing, so during a drag the marker stays at the last point
    // within reach.
    if (GetDistanse(point) > kReach) return 0;
    m_marker = point;
    // The colour is what the wheel shows at that point: read from the control's own rendering.
    if (HDC cache = GetMemDC(); cache && GetUpdate()) {
        const uint32_t argb = cache->GetPixel(point.x - m_rect.left, point.y - m_rect.top);
        // The cached pixel is ARGB with red in bits 16 to 23; RGB rebuilds it as a COLORREF.
        m_color = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
    UpdateControl(1, 0);
    SendMessageW(NOTIFY_COLOR_CHANGE, 0, int(m_color.value));
    return 1;
}

int CirclePalette::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // A drag starts only when the press lands within reach.
    m_dragging = MoveThumbPos(point) != 0;
    return 1;
}

int CirclePalette::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_dragging) return 0;
    MoveThumbPos(point);
    return 1;
}

int CirclePalette::OnControlLButtonUp(unsigned, CPoint)
{
    if (!m_dragging) return 0;
    m_dragging = false;
    return 1;
}

void CirclePalette::DrawWheel(Surface& s, CRect area)
{
    // Without a wheel picture in the skin: hue around the centre, saturation outwards.
    const double cx = area.left + area.Width() / 2.0, cy = area.top + area.Height() / 2.0;
    // One pixel less than half the shorter side, so the disc stays inside the area.
    const double radius = std::min(area.Width(), area.Height()) / 2.0 - 1;
    if (radius <= 0) return;
    // Pending drawing is flushed before the pixel memory is written directly, and MarkDirty
    // follows the writes.
    s.Flush();
    uint8_t* data = s.Data();
    const int stride = s.Stride();
    for (int y = std::max(0, area.top); y < std::min(s.Height(), area.bottom); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = std::max(0, area.left); x < std::min(s.Width(), area.right); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            if (r > radius) continue;
            // Screen y points down, so dy is negated: a pixel right of the centre has hue 0 and
            // one straight above has hue 0.25.
            double hue = std::atan2(-dy, dx) / (2 * M_PI);
            if (hue < 0) hue += 1;
            // Saturation grows from 0 at the centre to 1 at the rim, with lightness fixed at 0.5.
            const COLORREF c = HslToRgb(hue, r / radius, 0.5);
            row[x] =
                0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    s.MarkDirty();
}

void CirclePalette::DrawControl(HDC dc, CRect)
{
    // The wheel is cached without the marker, so the colour under the marker can be read back.
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        if (m_pImage)
            DrawSkinFrameStretched(s, *this, area, 0);
        else
            DrawWheel(s, area);
        if (!IsEnabled()) FillRect(s, area, 0x0A808080);
    });
    if (!dc) return;
    const double x = m_marker.x - 4.0, y = m_marker.y - 4.0;
    // A grey ring offset by one pixel acts as a shadow under the white ring.
    DrawEllipse(*dc, x + 1.5, y + 1.5, 8, 8, 0, 0xFE808080, 1);
    DrawEllipse(*dc, x + 0.5, y + 0.5, 8, 8, 0, 0xFEFFFFFF, 1);
}

TRELLIS_CONTROL_VE(CirclePalette, FactoryBoth);

} // namespace DUI

/*
 * Keeps the colour as HSL steps in m_hsl and draws it from one off-screen picture that holds both
 * the hue-by-lightness map and the saturation strip. Layout places the map rectangle, the strip
 * rectangle and the marker from the control rectangle, the palette height and m_hsl. BuildMap
 * fills the map columns, and BuildStrip refills the strip whenever hue or lightness change.
 * Presses and drags go through PickOnMap or PickOnStrip, and the handlers compare the resulting
 * colour with m_selected, the last colour reported, before notifying.
 */
#include "trellis/widgets/MPalette.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

#include <algorithm>

namespace DUI {

namespace {

// A pixel that comes out black is stored as RGB(1, 0, 0): pure black means transparent.
uint32_t PicturePixel(COLORREF c)
{
    uint32_t argb =
        0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    return (argb & 0xFFFFFF) ? argb : 0xFF010000u;
}

constexpr Argb kMarkerWhite = 0xFEFFFFFF;
constexpr Argb kMarkerGrey = 0xFE808080;
constexpr Argb kDisabledVeil = 0x0A808080;
constexpr int kMarkerSize = 8;

} // namespace

MPalette::MPalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1)
{
    // Starts from the default HSL steps so that the first press reports only if it actually
    // changes the colour.
    m_selected = HslToRgb(m_hsl);
    Layout();
}

void MPalette::Layout()
{
    const CRect r = m_rect;
    // The map leaves kStripWidth + 22 pixels on the right and the strip starts kStripWidth + 16
    // from the right, so a 6-pixel gap separates them. The strip rectangle is wider than the strip
    // it draws; the extra width holds the thumb.
    m_mapRect = CRect(r.left, r.top, r.right - kStripWidth - 22, r.top + m_paletteHeight);
    m_stripRect = CRect(r.right - kStripWidth - 16, r.top, r.right, r.top + m_paletteHeight);
    const int mapWidth = std::max(1, m_mapRect.Width());
    // This is the inverse of PickOnMap. Example: a map 200 wide with palette height 150 puts hue
    // 180 and lightness 110 at (left + 100, top + 90 * 149 / 180 = top + 74).
    m_marker =
        CPoint(m_mapRect.left + mapWidth * m_hsl.hue / 360,
               std::max(m_mapRect.top, m_mapRect.top + (m_hsl.lightness - 20) * LightnessSpan() / 180));
}

void MPalette::InitControl(PaintManager*)
{
    BuildMap();
    BuildStrip();
}

void MPalette::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    Layout();
    BuildMap();
    BuildStrip();
}

void MPalette::SetPalletHeight(int height)
{
    m_paletteHeight = std::max(1, height);
    Layout();
    UpdateControl(1, 0);
}

int MPalette::SetThumbImage(const std::wstring& fileName)
{
    m_thumb = LoadSkinImage(fileName);
    m_thumbWidth = m_thumb ? m_thumb->Width() / 4 : 0;
    UpdateControl(1, 0);
    return m_thumb ? 1 : 0;
}

void MPalette::BuildMap()
{
    // The map does not depend on the selected colour, so it is built once per rectangle change.
    // Resetting the scaled copy below forces DrawControl to rescale it.
    if (!m_picture) m_picture = std::make_unique<platform::ui::Surface>(400, 360);
    uint8_t* data = m_picture->Data();
    const int stride = m_picture->Stride();
    for (int i = 0; i < kRows; ++i) {
        auto* row = reinterpret_cast<uint32_t*>(data + i * stride);
        for (int j = 0; j < kMapColumns; ++j)
            row[j] = PicturePixel(HslToRgb(j / 360.0, 1.0, i / 200.0));
    }
    m_picture->MarkDirty();
    m_scaledMap.reset();
}

void MPalette::BuildStrip()
{
    if (!m_picture) BuildMap();
    uint8_t* data = m_picture->Data();
    const int stride = m_picture->Stride();
    for (int j = 0; j < kRows; ++j) {
        // Row j is saturation j / 200 at the current hue and lightness. The strip does not change
        // with saturation, so PickOnStrip never rebuilds it.
        const uint32_t pixel = PicturePixel(HslToRgb(m_hsl.hue / 360.0, j / 200.0, m_hsl.lightness / 200.0));
        auto* row = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int x = kStripColumn; x < kStripColumn + kStripWidth; ++x)
            row[x] = pixel;
    }
    // The scaled map cache is left alone because the strip is drawn straight from m_picture.
    m_picture->MarkDirty();
}

COLORREF MPalette::GetSelectColor() const
{
    return HslToRgb(m_hsl);
}

void MPalette::SetSelectColor(COLORREF color)
{
    m_selected = color;
    // Also records the colour as already reported, so setting a colour from code sends nothing.
    m_hsl = RgbToHsl(color);
    Layout();
    BuildStrip();
    UpdateControl(1, 0);
}

void MPalette::PickOnMap(CPoint point)
{
    const int mapWidth = std::max(1, m_mapRect.Width());
    // Example: with palette height 150, a point 74 rows down gives 74 * 180 / 149 + 20 = 109 for
    // lightness.
    m_hsl.hue = std::clamp((point.x - m_mapRect.left) * 360 / mapWidth, 0, 360);
    // The top row is lightness 20 and the last row 200 (white): the rows span height - 1 steps.
    m_hsl.lightness = std::clamp((point.y - m_mapRect.top) * 180 / LightnessSpan() + 20, 20, 200);
    // The marker follows the raw point, clamped to the control and not to the map.
    m_marker = CPoint(std::clamp(point.x, m_rect.left, m_rect.right - 1),
                      std::clamp(point.y, m_rect.top, m_rect.bottom - 1));
    BuildStrip();
}

void MPalette::PickOnStrip(CPoint point)
{
    // The strip is not rebuilt, because its colours do not depend on saturation. Example: 75 rows
    // down with height 150 gives saturation 100.
    m_hsl.saturation = std::clamp((point.y - m_stripRect.top) * 200 / m_paletteHeight, 0, 200);
}

int MPalette::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    if (m_mapRect.PtInRect(point)) {
        PickOnMap(point);
        m_drag = Drag::Map;
    } else if (m_stripRect.PtInRect(point)) {
        PickOnStrip(point);
        m_drag = Drag::Strip;
    } else {
        return 0;
    }
    const COLORREF now = GetSelectColor();
    // Notifies only when the press changed the colour from the last one reported.
    if (now != m_selected) {
        m_selected = now;
        SendMessageW(NOTIFY_COLOR_CHANGE, unsigned(now.value), 0);
    }
    UpdateControl(1, 0);
    return 1;
}

int MPalette::OnControlMouseMove(unsigned flags, CPoint point)
{
    if (!IsEnabled() || m_drag == Drag::None) return 0;
    if (m_drag == Drag::Map) {
        // A map drag stops updating once the button is no longer reported held or the pointer
        // leaves the map. A strip drag has no bounds test, because PickOnStrip clamps the value.
        if (!(flags & MK_LBUTTON) || !m_mapRect.PtInRect(point)) return 0;
        PickOnMap(point);
        if (m_reportMapDrag) SendMessageW(NOTIFY_SCROLL, unsigned(GetSelectColor().value), 0);
    } else {
        PickOnStrip(point);
        SendMessageW(NOTIFY_COLOR_CHANGE, 0, 0);
    }
    UpdateControl(1, 0);
    return 1;
}

int MPalette::OnControlLButtonUp(unsigned, CPoint)
{
    if (!IsEnabled() || m_drag == Drag::None) return 0;
    m_drag = Drag::None;
    // The release always records and reports the colour, even when the press left it unchanged.
    m_selected = GetSelectColor();
    SendMessageW(NOTIFY_CLICK, unsigned(m_selected.value), 0);
    UpdateControl(1, 0);
    return 1;
}

void MPalette::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        if (!m_picture) return;
        const CPoint shift(area.left - m_rect.left, area.top - m_rect.top);
        CRect map = m_mapRect,
              strip(m_stripRect.left, m_stripRect.top, m_stripRect.left + kStripWidth, m_stripRect.bottom);
        map.OffsetRect(shift.x, shift.y);
        strip.OffsetRect(shift.x, shift.y);
        // The map never changes while the pointer drags over it: scaled once per size, then
        // copied, so a move repaints in a fraction of the time a halftone stretch takes.
        if (!m_scaledMap || m_scaledMap->Width() != map.Width() || m_scaledMap->Height() != map.Height()) {
            m_scaledMap = std::make_unique<platform::ui::Surface>(map.Width(), map.Height());
            DrawImage(*m_scaledMap, *m_picture, CRect(0, 0, map.Width(), map.Height()),
                      CRect(0, kFirstMapRow, kMapColumns, kRows));
        }
        platform::ui::Blit(s, map.left, map.top, *m_scaledMap, m_scaledMap->Bounds());
        // Only kStripWidth columns of the strip rectangle are painted.
        DrawImage(s, *m_picture, strip, CRect(kStripColumn, 0, kStripColumn + kStripWidth, kRows));
        const double mx = m_marker.x + shift.x - kMarkerSize / 2.0,
                     my = m_marker.y + shift.y - kMarkerSize / 2.0;
        // The grey ring drawn one pixel down and right under the white one keeps the marker
        // visible on light colours.
        DrawEllipse(s, mx + 1.5, my + 1.5, kMarkerSize, kMarkerSize, 0, kMarkerGrey, 1);
        DrawEllipse(s, mx + 0.5, my + 0.5, kMarkerSize, kMarkerSize, 0, kMarkerWhite, 1);
        if (!IsEnabled()) FillRect(s, area, kDisabledVeil);
    });
    // The thumb goes on after the cached picture: beside the strip at the saturation's height.
    if (m_thumb && m_thumbWidth > 0 && dc) {
        const int h = m_thumb->Height();
        // The thumb is drawn straight onto dc in control coordinates, centred on the saturation's
        // height: top + height * saturation / 200. It uses the picture's first quarter.
        const int y = m_rect.top + m_paletteHeight * m_hsl.saturation / 200 - h / 2;
        const int x = m_stripRect.left + kStripWidth;
        DrawImage(*dc, *m_thumb, CRect(x, y, x + m_thumbWidth, y + h), CRect(0, 0, m_thumbWidth, h));
    }
}

TRELLIS_CONTROL_V(MPalette, FactoryBoth);

} // namespace DUI

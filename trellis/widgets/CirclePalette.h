#pragma once
// A colour wheel (the skin image stretched over the control) with the palette's round marker.
// Pressing or dragging within 80 pixels of the centre moves the marker there and takes the
// colour shown under it, reported as NOTIFY_COLOR_CHANGE with the colour in lParam.
#include "trellis/core/MControlFont.h"

namespace DUI {

class CirclePalette : public MControlFont
{
public:
    static constexpr int kReach = 80;

    CirclePalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

    // Distance of a point from the wheel's centre, in whole pixels.
    int GetDistanse(CPoint point) const;
    // 1 when the point was close enough to the centre to be taken.
    int MoveThumbPos(CPoint point);
    COLORREF GetSelectColor() const { return m_color; }
    void SetSelectColor(COLORREF color);
    CPoint GetMarker() const { return m_marker; }

    void DrawControl(HDC dc, CRect clip) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    void DrawWheel(platform::ui::Surface& target, CRect area);

    COLORREF m_color{255};
    CPoint m_marker;
    bool m_dragging = false;
};

} // namespace DUI

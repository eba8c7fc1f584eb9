#pragma once
// The colour palette: a hue-by-lightness map at full saturation with a round marker, and beside
// it a saturation strip with a thumb. The colour is HSL with the hue in whole degrees and
// saturation and lightness in 1/200 steps. A press that changes the colour reports
// NOTIFY_COLOR_CHANGE with it, dragging on the strip reports each move (wParam 0), and the
// release reports NOTIFY_CLICK with the colour.
#include "trellis/core/MControlFont.h"
#include "trellis/widgets/ColorHsl.h"

#include <algorithm>
#include <memory>

namespace DUI {

class MPalette : public MControlFont
{
public:
    static constexpr int kStripWidth = 16;
    static constexpr int kDefaultHeight = 150;
    // The off-screen picture: the map in columns 0..359, the strip in columns 370..385.
    static constexpr int kMapColumns = 360;
    static constexpr int kRows = 200;
    static constexpr int kStripColumn = 370;
    // The map shows lightness 0.1 and up: rows from 20.
    static constexpr int kFirstMapRow = 20;

    MPalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    COLORREF GetSelectColor() const;
    void SetSelectColor(COLORREF color);
    int SetThumbImage(const std::wstring& fileName);
    void SetPalletHeight(int height);
    int GetPalletHeight() const { return m_paletteHeight; }
    // Off by default: dragging on the map reports nothing until the release. An owner that
    // shows the colour live (number boxes beside the palette) turns it on and then receives
    // NOTIFY_SCROLL with the colour under the pointer on every move of such a drag.
    void SetReportMapDrag(bool report) { m_reportMapDrag = report; }
    HslSteps GetHsl() const { return m_hsl; }
    COLORREF GetReportedColor() const { return m_selected; }
    CRect GetMapRect() const { return m_mapRect; }
    CRect GetStripRect() const { return m_stripRect; }
    CPoint GetMarker() const { return m_marker; }

    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    enum class Drag
    {
        None,
        Map,
        Strip
    };
    int LightnessSpan() const { return std::max(1, m_paletteHeight - 1); }
    void Layout();
    void BuildMap();
    void BuildStrip();
    void PickOnMap(CPoint point);
    void PickOnStrip(CPoint point);

    COLORREF m_selected;
    HslSteps m_hsl{180, 200, 120};
    int m_paletteHeight = kDefaultHeight;
    CRect m_mapRect;
    CRect m_stripRect;
    CPoint m_marker;
    ImagePtr m_thumb;
    int m_thumbWidth = 0;
    std::unique_ptr<platform::ui::Surface> m_picture;
    std::unique_ptr<platform::ui::Surface> m_scaledMap; // the map at the map rectangle's size
    Drag m_drag = Drag::None;
    bool m_reportMapDrag = false;
};

} // namespace DUI

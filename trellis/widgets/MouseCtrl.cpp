/*
 * Draws the mouse picture's call-outs and turns pointer moves, presses and releases over their
 * labels into hover, cursor and owner notifications. The items, the hover and selected indices and
 * the scale all come from the KeyItemPanel base. Every label rectangle comes from the static
 * LabelRect, through LabelRectAt, so drawing, hit testing and LabelRects always agree, including
 * the wider lit shape. HitTest converts a window point into control coordinates before LabelAt
 * searches the labels.
 */
#include "trellis/widgets/MouseCtrl.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

namespace {

constexpr Argb kLineColor = 0xFFFFFFFF;
constexpr double kLineWidth = 2.0;
constexpr int kNormalFrame = 0;
constexpr int kLitFrame = 1;

} // namespace

MouseCtrl::MouseCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : KeyItemPanel(parent, id, rect, visible, enabled)
{
    SetTextColor(Color(0xFFFFFFFF));
    SetFontWidth(13);
}

int MouseCtrl::AddItem(const std::wstring& text, int keyValue, int side, CPoint buttonPoint,
                       CPoint labelPoint)
{
    return Append({text, keyValue, side, buttonPoint, labelPoint});
}

// Worked example at scale 1: a right-side label at label point (200,50) gives (201,37,307,63). A
// left-side label at button point (50,40) gives (-57,27,49,53), or a right edge of 47 when lit.
// Both shapes are 106 wide and 26 high before the lit adjustment.
CRect MouseCtrl::LabelRect(int side, CPoint buttonPoint, CPoint labelPoint, float s, bool lit)
{
    const int h = int(kLabelHalfHeight * s);
    if (side == kLabelRight) {
        const int x = int(labelPoint.x * s), y = int(labelPoint.y * s);
        return CRect(x + int(s), y - h, x + int((kLabelWidth + 1) * s), y + h);
    }
    const int x = int(buttonPoint.x * s), y = int(buttonPoint.y * s);
    return CRect(x - int((kLabelWidth + 1) * s), y - h, x - int((lit ? 3 : 1) * s), y + h);
}

CRect MouseCtrl::LabelRectAt(int index) const
{
    const MouseCallout& item = m_items[size_t(index)];
    // A label counts as lit when it is hovered or selected, so its rectangle, and therefore its
    // hit area, changes with that state.
    const bool lit = index == m_hover || index == m_selected;
    return LabelRect(item.side, item.button, item.label, m_scale, lit);
}

std::vector<CRect> MouseCtrl::LabelRects()
{
    std::vector<CRect> rects;
    for (int i = 0; i < int(m_items.size()); ++i) {
        CRect r = LabelRectAt(i);
        // LabelRectAt works relative to the control, so each rectangle is shifted by the control's
        // top-left corner to give window coordinates.
        r.OffsetRect(m_rect.left, m_rect.top);
        rects.push_back(r);
    }
    return rects;
}

int MouseCtrl::LabelAt(CPoint local)
{
    // The hovered label keeps the pointer while it stays on it, even where labels overlap.
    if (Valid(m_hover) && LabelRectAt(m_hover).PtInRect(local)) return m_hover;
    // Otherwise the first label in item order wins wherever labels overlap.
    for (int i = 0; i < int(m_items.size()); ++i)
        if (LabelRectAt(i).PtInRect(local)) return i;
    return -1;
}

int MouseCtrl::HitTest(CPoint point)
{
    // A point outside the control never hits, even if a left label's rectangle reaches past the
    // control's edge.
    return m_rect.PtInRect(point) ? LabelAt(CPoint(point.x - m_rect.left, point.y - m_rect.top)) : -1;
}

void MouseCtrl::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        const FontSpec font = ControlFont(*this);
        const Argb textColor = GetTextColor().GetValue();
        const Argb litColor = SelectColor();
        const float sc = m_scale;
        for (int i = 0; i < int(m_items.size()); ++i) {
            const MouseCallout& item = m_items[size_t(i)];
            const bool lit = i == m_hover || i == m_selected;
            const Argb lineColor = lit ? litColor : kLineColor;
            // Stored points are scaled and then offset by the paint area's top-left corner. Label
            // rectangles go through the same offset below.
            const double bx = area.left + item.button.x * sc, by = area.top + item.button.y * sc;
            const double lx = area.left + item.label.x * sc, ly = area.top + item.label.y * sc;
            DrawLine(s, bx, by, lx, ly, lineColor, kLineWidth);
            const double dot = kDotSize * sc;
            // A right-side call-out puts its dot at the button end of the line, and a left-side
            // one puts it at the label end.
            if (item.side == kLabelRight)
                DrawEllipse(s, bx - 5 * sc, by - 3 * sc, dot, dot, lineColor);
            else
                DrawEllipse(s, lx - sc, ly - 3 * sc, dot, dot, lineColor);
            CRect label = LabelRectAt(i);
            label.OffsetRect(area.left, area.top);
            // The label frame is drawn only when a skin image is set, but the text is drawn either
            // way.
            if (GetSkinImage())
                DrawSkinFrameNineGrid(s, *this, label, lit ? kLitFrame : kNormalFrame, kLabelCorner);
            DrawText(s, label, item.text, font, lit ? kLitText : textColor,
                     kTextCenter | kTextVCenter | kTextSingleLine | platform::ui::kTextEndEllipsis);
        }
    });
}

int MouseCtrl::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int hover = HitTest(point);
    // An unchanged hover returns 0 at once, so moving within one label does not reset the hover or
    // the cursor.
    if (hover == GetHoverItem()) return 0;
    SetHover(hover, false);
    SetCursorEx(hover >= 0 ? L"hand" : L"arrow");
    return 1;
}

int MouseCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    // A disabled control counts as no hit: it returns 0 and sends nothing.
    const int hit = IsEnabled() ? HitTest(point) : -1;
    if (hit < 0) return 0;
    SetHover(hit, false);
    SendMessageW(NOTIFY_PRESS, unsigned(hit), 0);
    return 1;
}

int MouseCtrl::OnControlLButtonUp(unsigned, CPoint point)
{
    const int hit = IsEnabled() ? HitTest(point) : -1;
    if (hit < 0) return 0;
    // This is the same as a press except that SetHover gets true here and false there.
    SetHover(hit, true);
    SendMessageW(NOTIFY_CLICK, unsigned(hit), 0);
    return 1;
}

TRELLIS_CONTROL_VE(MouseCtrl, FactoryPanel);

} // namespace DUI

/*
 * Lists the mouse's buttons, one row per button, with the name on the left and its function on the
 * right, using items stored in the KeyItemPanel base. RowRect is the single source of row
 * geometry, and both painting and RowAt use it. Pointer moves update the hover and a tooltip
 * showing the full function. Presses and releases inside the control go through SelectUnderPointer
 * and pass the row index to the owner.
 */
#include "trellis/widgets/MouseKeyCtrl.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

#include <algorithm>

namespace DUI {

namespace {

constexpr Argb kNameColor = 0xFFFFFFFF;
constexpr int kNormalFrame = 0;
constexpr int kHighlightFrame = 1; // hovered or selected

} // namespace

MouseKeyCtrl::MouseKeyCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : KeyItemPanel(parent, id, rect, visible, enabled)
{
    SetTextColor(Color(kDefaultTextColor));
    SetFontWidth(14);
}

int MouseKeyCtrl::AddItem(const std::wstring& name, const std::wstring& description, int keyValue)
{
    return Append({name, description, keyValue});
}

// Only the first row with a matching key value changes. A repaint happens even when no row
// matches.
void MouseKeyCtrl::SetItemKeyDesc(int keyValue, const std::wstring& description)
{
    {
        for (MouseKeyItem& item : m_items)
            if (item.keyValue == keyValue) {
                item.description = description;
                break;
            }
    }
    Repaint();
}

// Only the height is scaled. For example, at scale 1.5 rows are 45 high with 10-pixel gaps, so row
// 2 spans y 110 to 155.
CRect MouseKeyCtrl::RowRect(int index, int width, float scale)
{
    const int h = int(kRowHeight * scale);
    const int y = index * (h + kRowGap);
    return CRect(0, y, width, y + h);
}

// A point in a gap between rows, or below the last row, gives -1.
int MouseKeyCtrl::RowAt(CPoint local)
{
    for (int i = 0; i < int(m_items.size()); ++i)
        if (RowRect(i, m_rect.Width(), m_scale).PtInRect(local)) return i;
    return -1;
}

void MouseKeyCtrl::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        const FontSpec font = ControlFont(*this);
        const unsigned format = kTextLeft | kTextVCenter | kTextSingleLine | platform::ui::kTextEndEllipsis;
        const Argb descColor = GetTextColor().GetValue();
        const float sc = m_scale;
        // Names longer than their column (other languages than the short Chinese ones) push the
        // function column right, up to three fifths of the row, rather than being cut.
        int descLeft = int(kDescLeft * sc);
        for (const MouseKeyItem& item : m_items)
            descLeft =
                std::max(descLeft, int(kNameLeft * sc) * 2 + platform::ui::MeasureText(item.name, font).cx);
        // Worked example at scale 1: a 90-pixel name pushes descLeft from 80 to 10*2+90 = 110. In
        // a 150-wide area the cap of 90 then applies, so the name's box runs from 10 to 80.
        descLeft = std::min(descLeft, area.Width() * 3 / 5);
        for (int i = 0; i < int(m_items.size()); ++i) {
            CRect row = RowRect(i, area.Width(), sc);
            row.OffsetRect(area.left, area.top);
            // Rows only move downward, so once one starts below the area none of the rest can
            // show.
            if (row.top >= area.bottom) break;
            const bool lit = i == m_hover || i == m_selected;
            if (GetSkinImage()) DrawSkinFrameStretched(s, *this, row, lit ? kHighlightFrame : kNormalFrame);
            const MouseKeyItem& item = m_items[size_t(i)];
            // Each column's text is fitted into its own box, the name's ending a gap before the
            // function's, so the two never run into each other.
            const int nameLeft = row.left + int(kNameLeft * sc);
            const CRect nameBox(nameLeft, row.top, row.left + descLeft - int(kNameLeft * sc), row.bottom);
            const CRect descBox(row.left + descLeft, row.top, row.right - int(kNameLeft * sc), row.bottom);
            // Each column is drawn with the font FitSingleLine returns for its box width, not with
            // the control's font.
            const TextFit name = FitSingleLine(item.name, font, nameBox.Width());
            const TextFit desc = FitSingleLine(item.description, font, descBox.Width());
            DrawText(s, nameBox, item.name, name.font, kNameColor, format);
            DrawText(s, descBox, item.description, desc.font, descColor, format);
        }
    });
}

int MouseKeyCtrl::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int before = GetHoverItem();
    const int hover =
        m_rect.PtInRect(point) ? RowAt(CPoint(point.x - m_rect.left, point.y - m_rect.top)) : -1;
    // When the hovered row stays the same, nothing is repainted and the tooltip is left as it is.
    if (hover == before) return 0;
    SetHover(hover, false);
    // The row's function may be longer than its column: the tooltip shows it whole.
    const std::wstring tip = GetItemKeyDesc(hover);
    // An empty description, including no row under the pointer, removes the tooltip instead of
    // showing an empty one.
    if (tip.empty())
        ClearTooltip();
    else
        SetTooltip(tip);
    return 1;
}

int MouseKeyCtrl::SelectUnderPointer(CPoint point)
{
    // No row test is made here: a point in a gap gives -1, which still goes to SetHover and is
    // returned.
    const int row = RowAt(CPoint(point.x - m_rect.left, point.y - m_rect.top));
    SetHover(row, true);
    return row;
}

int MouseKeyCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    // A disabled control, or a point outside it, sends nothing. A point in a gap still notifies,
    // with unsigned(-1).
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    SendMessageW(NOTIFY_PRESS, unsigned(SelectUnderPointer(point)), 0);
    return 1;
}

int MouseKeyCtrl::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    SendMessageW(NOTIFY_CLICK, unsigned(SelectUnderPointer(point)), 0);
    return 1;
}

TRELLIS_CONTROL_VE(MouseKeyCtrl, FactoryPanel);

} // namespace DUI

/*
 * Lays out one card per item from left to right at a fixed, scalable pitch, hit-tests the mouse
 * against those cards, and repaints on change. The hover, pressed and selected indices work
 * together: a press records m_pressed, and only a release on that same card moves m_selected and
 * sends NOTIFY_CLICK. A card is outlined in the select colour when hovered or selected.
 */
#include "trellis/widgets/ReporteCtrl.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

namespace {

constexpr Argb kCardFill = 0xFF231C14;
constexpr int kCornerRadius = 10;
constexpr double kOutlineWidth = 2.0;

} // namespace

ReporteCtrl::ReporteCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled)
{
    SetEnableScroll(0);
    SetFontWidth(14);
}

int ReporteCtrl::AddItem(const std::wstring& text, int keyValue, int colour)
{
    int index = 0;
    m_items.push_back({text, keyValue, colour});
    // Returns the new item's index, which is its position at the end of the list.
    index = int(m_items.size()) - 1;
    Repaint();
    return index;
}

void ReporteCtrl::DeleteAllItems()
{
    {
        m_items.clear();
    }
    // The indices would otherwise point past the emptied list.
    m_hover = m_selected = m_pressed = -1;
    Repaint();
}

int ReporteCtrl::GetItemCount() const
{
    return int(m_items.size());
}

void ReporteCtrl::SetSelectItem(int index)
{
    // The index is not range-checked; -1 clears the selection, and an index past the list marks no
    // card.
    if (index == m_selected) return;
    m_selected = index;
    Repaint();
}

void ReporteCtrl::SetSelectItemValue(int keyValue)
{
    int found = -1;
    for (size_t i = 0; i < m_items.size() && found < 0; ++i)
        if (m_items[i].keyValue == keyValue) found = int(i);
    if (found >= 0) SetSelectItem(found);
}

int ReporteCtrl::GetItemKeyValue(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].keyValue : 0;
}

std::wstring ReporteCtrl::GetItemKeyName(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].text : std::wstring();
}

void ReporteCtrl::SetItemText(int index, const std::wstring& text)
{
    {
        if (index < 0 || index >= int(m_items.size()) || m_items[size_t(index)].text == text) return;
        m_items[size_t(index)].text = text;
    }
    Repaint();
}

void ReporteCtrl::SetScaleValue(float scale)
{
    // A zero or negative scale falls back to 1.
    m_scale = scale > 0 ? scale : 1.0f;
    Repaint();
}

CRect ReporteCtrl::GetCardRect(int index) const
{
    // At scale 1, index 2 starts 10 + 2*120 = 250 pixels in and is 100 wide; at scale 1.5 it
    // starts 375 in and is 150 wide. Cards span the full height and are not clipped to the
    // control's width.
    const int left = m_rect.left + int((kFirstCardLeft + kCardPitch * index) * m_scale);
    return CRect(left, m_rect.top, left + int(kCardWidth * m_scale), m_rect.bottom);
}

int ReporteCtrl::ItemAt(CPoint point) const
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetCardRect(i).PtInRect(point)) return i;
    return -1;
}

void ReporteCtrl::Repaint()
{
    if (IsVisible()) UpdateControl(1, 0);
}

int ReporteCtrl::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int hover = ItemAt(point);
    SetCursorEx(hover >= 0 ? L"hand" : L"arrow");
    // The mouse stays consumed over a card even when the hover has not changed.
    if (hover == m_hover) return hover >= 0 ? 1 : 0;
    m_hover = hover;
    Repaint();
    return 1;
}

int ReporteCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int item = ItemAt(point);
    m_hover = item;
    // A press outside every card leaves m_pressed untouched.
    if (item < 0) return 0;
    // A press only marks the card: the selection (what is stored and on the mouse) moves when
    // the release completes the click on the same card.
    m_pressed = item;
    SendMessageW(NOTIFY_PRESS, unsigned(item), 0);
    return 1;
}

int ReporteCtrl::OnControlLButtonUp(unsigned, CPoint point)
{
    const int pressed = m_pressed;
    // The press is cleared before the enabled check, so disabling mid-press leaves no stale press
    // behind.
    m_pressed = -1;
    if (!IsEnabled() || pressed < 0) return 0;
    const int item = ItemAt(point);
    // Only a release on the card that was pressed chooses it.
    if (item != pressed) return 1;
    SetSelectItem(item);
    SendMessageW(NOTIFY_CLICK, unsigned(item), 0);
    return 1;
}

void ReporteCtrl::DrawControl(HDC dc, CRect)
{
    std::vector<Item> items;
    // Painting works from a copy, so the lambda never reads m_items while it runs.
    items = m_items;
    PaintStateStrip(*this, dc, 1, 0, [&](Surface& s, CRect area, int) {
        const Argb select = SelectColor();
        for (int i = 0; i < int(items.size()); ++i) {
            CRect card = GetCardRect(i);
            // Cards are computed in window coordinates and shifted into the paint area.
            card.OffsetRect(area.left - m_rect.left, area.top - m_rect.top);
            const bool marked = i == m_hover || i == m_selected;
            // An unmarked card uses kCardFill for its outline too, so only marked cards show a
            // visible border.
            DrawRoundRect(s, card.left + 1, card.top + 1, card.Width() - 2, card.Height() - 2, kCornerRadius,
                          kCornerRadius, kCardFill, marked ? select : kCardFill, kOutlineWidth);
            DrawControlText(s, *this, card, items[size_t(i)].text, GetTextColor(),
                            kTextCenter | kTextVCenter | kTextSingleLine);
        }
    });
}

TRELLIS_CONTROL_VE(ReporteCtrl, FactoryPanel);

} // namespace DUI

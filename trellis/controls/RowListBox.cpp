/*
 * Keeps the rows in a vector behind a recursive mutex, with a selected index and a hot index.
 * Inserts, deletes, height changes and resizes all go through ItemsChanged, which drops indexes
 * past the end, sets the virtual height to count times row height and repaints. GetItemRect,
 * RowAt, EnsureVisible and DrawControl share one rule: row i starts i * m_itemHeight pixels down
 * the virtual strip, less the vertical scroll offset.
 */
#include "trellis/controls/RowListBox.h"

#include "trellis/controls/CScrollVertical.h"
#include "trellis/controls/ControlDraw.h"

#include <algorithm>

namespace DUI {

using Guard = std::lock_guard<std::recursive_mutex>;

RowListBox::RowListBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled, int itemHeight)
    : MPanel(parent, id, rect, visible, enabled), m_itemHeight(std::max(1, itemHeight))
{
    m_uAlignment = DT_CENTER;
    // Two skin images: DrawRow uses frame 0 for plain rows and frame 1 for the selected or hot
    // row.
    SetImageCount(2);
}

void RowListBox::ItemsChanged()
{
    int count;
    {
        Guard g(m_itemLock);
        count = int(m_items.size());
        if (m_sel >= count) m_sel = -1;
        if (m_hot >= count) m_hot = -1;
    }
    // Computed in 64 bits and capped at 2^30 so a huge count times height cannot overflow int;
    // 10000 rows of 25 px give 250000.
    SetVirtualHeight(int(std::min<long long>(1LL << 30, 1LL * count * m_itemHeight)));
    UpdateControl(1, 0);
}

int RowListBox::InsertRow(int index, ListItem item)
{
    {
        Guard g(m_itemLock);
        const int count = int(m_items.size());
        if (index < -1 || index > count) return -1;
        if (index == -1) index = count;
        m_items.insert(m_items.begin() + index, std::move(item));
        // A row inserted at or before the selection pushes it down one, so the same row stays
        // selected.
        if (m_sel >= index) ++m_sel;
    }
    ItemsChanged();
    return index;
}

int RowListBox::GetItemCount() const
{
    Guard g(m_itemLock);
    return int(m_items.size());
}

ListItem RowListBox::GetItem(int index) const
{
    Guard g(m_itemLock);
    if (index < 0 || index >= int(m_items.size())) return {};
    return m_items[index];
}

std::wstring RowListBox::GetItemText(int index) const
{
    return GetItem(index).text;
}

int RowListBox::GetItemData(int index) const
{
    return GetItem(index).data;
}

int RowListBox::SetItemData(int index, int data)
{
    Guard g(m_itemLock);
    if (index < 0 || index >= int(m_items.size())) return 0;
    m_items[index].data = data;
    return 1;
}

int RowListBox::ModifyItemString(int index, const std::wstring& text)
{
    {
        Guard g(m_itemLock);
        if (index < 0 || index >= int(m_items.size())) return 0;
        m_items[index].text = text;
    }
    UpdateControl(1, 0);
    return 1;
}

int RowListBox::FindString(const std::wstring& text) const
{
    Guard g(m_itemLock);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text == text) return int(i);
    return -1;
}

int RowListBox::FindItemData(int data) const
{
    Guard g(m_itemLock);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].data == data) return int(i);
    return -1;
}

int RowListBox::DeleteItem(int index)
{
    {
        Guard g(m_itemLock);
        if (index < 0 || index >= int(m_items.size())) return 0;
        m_items.erase(m_items.begin() + index);
        // Deleting the selected row clears the selection, and deleting one above it moves it up
        // one: with selection 5, deleting row 2 leaves 4.
        if (m_sel == index)
            m_sel = -1;
        else if (m_sel > index)
            --m_sel;
        m_hot = -1;
    }
    ItemsChanged();
    return 1;
}

void RowListBox::DeleteAllItems()
{
    {
        Guard g(m_itemLock);
        m_items.clear();
        m_sel = m_hot = -1;
    }
    ItemsChanged();
}

int RowListBox::SwapItem(int a, int b)
{
    {
        Guard g(m_itemLock);
        const int count = int(m_items.size());
        if (a < 0 || b < 0 || a >= count || b >= count) return 0;
        std::swap(m_items[a], m_items[b]);
    }
    UpdateControl(1, 0);
    return 1;
}

int RowListBox::SetCurSel(int index)
{
    if (index < -1 || index >= GetItemCount()) return 0;
    if (index == m_sel) return 1;
    m_sel = index;
    UpdateControl(1, 0);
    return 1;
}

int RowListBox::SetCurData(int data)
{
    const int index = FindItemData(data);
    return index < 0 ? 0 : SetCurSel(index);
}

int RowListBox::GetCurData() const
{
    return GetItemData(m_sel);
}

void RowListBox::SetItemHeight(int height)
{
    m_itemHeight = std::max(1, height);
    ItemsChanged();
}

int RowListBox::ContentWidth() const
{
    const bool bar = m_vertical && m_vertical->IsVisible();
    return std::max(0, m_rect.Width() - (bar ? m_vertical->GetRect().Width() : 0));
}

CRect RowListBox::GetItemRect(int index) const
{
    if (index < 0 || index >= GetItemCount()) return {};
    // Rows of 25 px scrolled by 30 put row 2's top at m_rect.top + 20.
    const int top = m_rect.top + index * m_itemHeight - GetScrollOffsetY();
    return CRect(m_rect.left, top, m_rect.left + ContentWidth(), top + m_itemHeight);
}

int RowListBox::RowAt(CPoint point) const
{
    if (!m_rect.PtInRect(point) || point.x >= m_rect.left + ContentWidth()) return -1;
    // Window y becomes strip y in 64 bits: a point 40 px below the top, with offset 30 and rows of
    // 25, gives 70, which is row 2.
    const long long y = 1LL * point.y - m_rect.top + GetScrollOffsetY();
    const long long row = y / m_itemHeight;
    return row >= 0 && row < GetItemCount() ? int(row) : -1;
}

void RowListBox::EnsureVisible(int index)
{
    if (index < 0 || index >= GetItemCount() || !m_vertical) return;
    const int offset = GetScrollOffsetY();
    const int top = index * m_itemHeight, bottom = top + m_itemHeight;
    int next = offset;
    if (top < offset) next = top;
    // Checked after the top, so a row taller than the view ends up bottom-aligned. With a view of
    // 100, rows of 25 and offset 0, row 5 spans 125..150 and the offset becomes 50.
    if (bottom > offset + m_rect.Height()) next = bottom - m_rect.Height();
    if (next != offset) {
        m_vertical->SetScrollCurrentPos(next);
        UpdateControl(1, 0);
    }
}

void RowListBox::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    // The new rectangle goes through ItemsChanged so the virtual height and indexes are set again
    // for it.
    ItemsChanged();
}

void RowListBox::SetHot(int index)
{
    if (index == m_hot) return;
    m_hot = index;
    UpdateControl(1, 0);
}

int RowListBox::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int before = m_hot;
    SetHot(RowAt(point));
    // 1 only when the hot row changed, which is also when a repaint was asked for.
    return before != m_hot ? 1 : 0;
}

int RowListBox::OnControlScroll(int, unsigned direction, CPoint)
{
    // Rows that fit leave the wheel to whoever is below the list.
    if (!m_scrollEnabled || GetItemCount() * 1LL * m_itemHeight <= m_rect.Height()) return 0;
    const int before = m_vertical->GetScrollCurrentPos();
    // Direction 1 moves down the list by kWheelStep pixels, and any other direction moves up.
    m_vertical->SetScrollCurrentPos(before + (direction == 1 ? kWheelStep : -kWheelStep));
    if (m_vertical->GetScrollCurrentPos() != before) UpdateControl(1, 0);
    // Returns 1 even at an end where the position does not move, so the notch is not passed on.
    return 1;
}

void RowListBox::DrawRow(Surface& target, CRect row, int, const ListItem& item, bool highlighted)
{
    CRect face = row;
    // Taking one pixel off the face's bottom leaves a line between rows, while the text is placed
    // in the full row.
    face.bottom -= 1;
    DrawSkinFrameStretched(target, *this, face, highlighted ? 1 : 0);
    DrawControlText(target, *this, row, item.text, m_textColor, AlignmentFormat(*this) | kTextSingleLine);
}

void RowListBox::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        const int offset = GetScrollOffsetY();
        const int width = ContentWidth();
        Guard g(m_itemLock);
        const int count = int(m_items.size());
        if (!count) return;
        // Only rows meeting the view are drawn. With a view of 100, rows of 25 and offset 30,
        // first is 1 and last is 130 / 25 = 5, so rows 1..5 are painted, with row 1 starting 5 px
        // above the area.
        const int first = std::max(0, offset / m_itemHeight);
        const int last = std::min(count - 1, (area.Height() + offset) / m_itemHeight);
        for (int i = first; i <= last; ++i) {
            const int top = area.top + i * m_itemHeight - offset;
            DrawRow(s, CRect(area.left, top, area.left + width, top + m_itemHeight), i, m_items[i],
                    i == m_sel || i == m_hot);
        }
    });
}

} // namespace DUI

/*
 * Provides the rows of a combo box's drop-down. Items are appended as ListItem rows. Releasing the
 * mouse over a row, or pressing Enter on the hot row, sends NOTIFY_CLICK with the row index and
 * kChoiceTag. Arrow, Home and End keys move the hot row and scroll it into view. Each row is drawn
 * as a skin frame (frame 1 when highlighted) with its text inset 6 pixels.
 */
#include "trellis/controls/CComboBoxList.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

CComboBoxList::CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : RowListBox(parent, id, rect, visible, enabled, kRowHeight)
{
}

int CComboBoxList::AddItem(const std::wstring& text, int data, const std::wstring& image)
{
    ListItem item;
    item.text = text;
    item.data = data;
    item.imageName = image;
    // Index -1 appends the row; the value returned is whatever InsertRow gives for the new row.
    return InsertRow(-1, std::move(item));
}

int CComboBoxList::OnControlLButtonDown(unsigned, CPoint point)
{
    // Only a press on a row counts as handled; a press on empty space returns 0.
    m_pressed = IsEnabled() && RowAt(point) >= 0;
    return m_pressed ? 1 : 0;
}

int CComboBoxList::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    m_pressed = false;
    const int row = RowAt(point);
    if (row < 0) return 0;
    SendMessageW(NOTIFY_CLICK, unsigned(row), kChoiceTag);
    return 1;
}

int CComboBoxList::OnControlKeyDown(unsigned vk, unsigned, unsigned)
{
    const int count = GetItemCount();
    if (!count) return 0;
    // Key moves start from the hot row, else from the selected row; -1 for both means there is no
    // starting row.
    int hot = m_hot >= 0 ? m_hot : m_sel;
    switch (vk) {
    case VK_DOWN:
        // With no start, Down goes to the first row and Up to the last. Moves clamp at both ends:
        // with 5 rows, Down on row 4 stays at 4.
        hot = hot < 0 ? 0 : std::min(count - 1, hot + 1);
        break;
    case VK_UP:
        hot = hot < 0 ? count - 1 : std::max(0, hot - 1);
        break;
    case VK_HOME:
        hot = 0;
        break;
    case VK_END:
        hot = count - 1;
        break;
    case VK_RETURN:
        // Enter is consumed even when there is no row to choose.
        if (hot >= 0) SendMessageW(NOTIFY_CLICK, unsigned(hot), kChoiceTag);
        return 1;
    default:
        return 0;
    }
    SetHot(hot);
    EnsureVisible(hot);
    return 1;
}

void CComboBoxList::DrawRow(Surface& target, CRect row, int index, const ListItem& item, bool highlighted)
{
    CRect face = row;
    // One pixel is left at the bottom of each row as a gap between row frames.
    face.bottom -= 1;
    DrawSkinFrameStretched(target, *this, face, highlighted ? 1 : 0);
    CRect text = row;
    text.DeflateRect(6, 0);
    DrawControlText(target, *this, text, item.text, highlighted ? m_hotText : m_textColor,
                    AlignmentFormat(*this) | kTextSingleLine);
}

TRELLIS_CONTROL_VE(CComboBoxList, FactoryWindow);

} // namespace DUI

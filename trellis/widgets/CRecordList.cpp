/*
 * Keeps macro rows in the inherited m_items and reads or changes them only while holding the
 * recursive m_itemLock, so nested locking by the same thread does not deadlock. Methods that
 * change rows update them under the lock and call UpdateControl after releasing it. Selection has
 * two parts: m_sel is the pressed row, and m_selTime is a time stamp whose rows are all
 * highlighted together. DrawRow places the row number, icon and text in columns scaled by m_scale.
 * EditorRect puts the in-place editor over the text column.
 */
#include "trellis/widgets/CRecordList.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/NotifyCodes.h"

#include <algorithm>
#include <cmath>

namespace DUI {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr Argb kTextColour = 0xFFFFFFFF;
constexpr Argb kEditorText = 0xFFFFFFFF;
constexpr Argb kEditorBack = 0xFF050505;
// Columns at scale 1: row number, icon, text.
constexpr int kNumberLeft = 15, kNumberRight = 65;
constexpr int kIconLeft = 100;
constexpr int kTextColumnLeft = 190, kTextColumnRight = 340;
constexpr int kEditorExtra = 6;

} // namespace

CRecordList::CRecordList(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : InplaceEditList(parent, id, rect, visible, enabled, kDefaultItemHeight)
{
    m_textColor = Color(kTextColour);
    m_uAlignment = DT_LEFT;
}

int CRecordList::AddString(const std::wstring& text, int type, int value, int time)
{
    // Index -1 makes InsertString append.
    return InsertString(-1, text, type, value, time);
}

int CRecordList::InsertString(int index, const std::wstring& text, int type, int value, int time)
{
    ListItem item;
    item.text = text;
    item.type = type;
    item.data = value;
    item.time = time;
    return InsertRow(index, std::move(item));
}

int CRecordList::GetEventCount() const
{
    Guard g(m_itemLock);
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [](const ListItem& i) { return i.type != kDelayType; }));
}

int CRecordList::GetSelectEvent() const
{
    Guard g(m_itemLock);
    if (m_sel < 0) return -1;
    // The search starts at the selected row itself, so a selected delay row returns its own index.
    for (int i = m_sel; i < int(m_items.size()); ++i)
        if (m_items[i].type == kDelayType) return i;
    return -1;
}

bool CRecordList::UpdateDelayTime(int ms)
{
    {
        Guard g(m_itemLock);
        if (m_items.empty()) return false;
        // The last row changes whatever its type is.
        m_items.back().time = ms;
    }
    UpdateControl(1, 0);
    return true;
}

void CRecordList::UpdateTimeStamp(int type, int value, int time)
{
    {
        Guard g(m_itemLock);
        // Maps an up type to its down type. For any other type this gives 0, and the loop then
        // updates every matching row without stopping. Example: rows [type 2 value 65 time 10,
        // type 3 value 65 time 20] with (3, 65, 30) set both times to 30, and the search stops at
        // the down row.
        const int downType = type == 3 ? 2 : type == 5 ? 4 : 0;
        for (int i = int(m_items.size()) - 1; i >= 0; --i) {
            ListItem& item = m_items[i];
            if (item.data != value) continue;
            if (item.type == type) item.time = time;
            if (downType && item.type == downType) {
                item.time = time;
                break;
            }
        }
    }
    UpdateControl(1, 0);
}

int CRecordList::GetRecrodTimeStamp(int index) const
{
    Guard g(m_itemLock);
    return index >= 0 && index < int(m_items.size()) ? m_items[index].time : 0;
}

void CRecordList::SetTimeStampSelect(int time)
{
    // A value of 0 turns group highlighting off, because DrawRow ignores m_selTime when it is 0.
    m_selTime = time;
    UpdateControl(1, 0);
}

int CRecordList::DeleteTimeStamp(int time)
{
    int removed = 0;
    {
        Guard g(m_itemLock);
        // Walks backwards so that deleting a row does not shift the indices still to be checked.
        for (int i = int(m_items.size()) - 1; i >= 0; --i)
            if (m_items[i].time == time) {
                DeleteItem(i);
                ++removed;
            }
    }
    return removed;
}

void CRecordList::SetRecordInfo(int time, int type, const std::wstring& text, int value)
{
    {
        Guard g(m_itemLock);
        // Row order and time stamps stay as they are; when nothing matches, only a repaint
        // happens.
        for (ListItem& item : m_items)
            if (item.time == time && item.type == type) {
                item.text = text;
                item.data = value;
            }
    }
    UpdateControl(1, 0);
}

bool CRecordList::SetRecordInfo(int index, const std::wstring& text, int type, int value, int time)
{
    {
        Guard g(m_itemLock);
        // An index outside the list returns false without a repaint.
        if (index < 0 || index >= int(m_items.size())) return false;
        ListItem& item = m_items[index];
        item.text = text;
        item.type = type;
        item.data = value;
        item.time = time;
    }
    UpdateControl(1, 0);
    return true;
}

bool CRecordList::GetRecordInfo(int index, std::wstring& text, int& type, int& value, int& time) const
{
    Guard g(m_itemLock);
    if (index < 0 || index >= int(m_items.size())) return false;
    const ListItem& item = m_items[index];
    text = item.text;
    type = item.type;
    value = item.data;
    time = item.time;
    return true;
}

std::vector<RecordItem> CRecordList::GetRecordItems() const
{
    Guard g(m_itemLock);
    std::vector<RecordItem> items;
    items.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        const ListItem& item = m_items[i];
        // Each entry takes its row's current rectangle, read while the lock is held.
        items.push_back({item.text, item.type, item.data, item.time, GetItemRect(int(i))});
    }
    return items;
}

int CRecordList::MoveTop(int index)
{
    {
        Guard g(m_itemLock);
        // Row 0 is already at the top and is refused with 0, like an index outside the list.
        if (index <= 0 || index >= int(m_items.size())) return 0;
        // Moves the row to the front and shifts the rows above it down by one. Example: A B C D
        // with index 2 becomes C A B D, and the moved row becomes the selection.
        std::rotate(m_items.begin(), m_items.begin() + index, m_items.begin() + index + 1);
        m_sel = 0;
    }
    UpdateControl(1, 0);
    return 1;
}

int CRecordList::MoveBottom(int index)
{
    {
        Guard g(m_itemLock);
        const int count = int(m_items.size());
        // The last row is refused, since it is already at the bottom.
        if (index < 0 || index >= count - 1) return 0;
        // Example: A B C D with index 1 becomes A C D B, and the selection follows the moved row
        // to the end.
        std::rotate(m_items.begin() + index, m_items.begin() + index + 1, m_items.end());
        m_sel = count - 1;
    }
    UpdateControl(1, 0);
    return 1;
}

int CRecordList::SetItemImage(const std::wstring& fileName, int frames)
{
    m_itemImage = LoadSkinImage(fileName);
    // At least 1, because DrawRow divides the image width by this frame count.
    m_itemFrames = std::max(1, frames);
    UpdateControl(1, 0);
    return m_itemImage ? 1 : 0;
}

int CRecordList::SetMoreImage(const std::wstring& fileName)
{
    m_moreImage = LoadSkinImage(fileName);
    // Stored only; drawing here does not use it.
    return m_moreImage ? 1 : 0;
}

int CRecordList::IconFrame(int type)
{
    // Each kind starts an even frame pair: delay 6, types 4 to 7 at 4, types 8 to 12 at 0, and
    // every other type, including the key types, at 2.
    if (type == kDelayType) return 6;
    if (type >= 4 && type <= 7) return 4;
    if (type >= 8 && type <= 12) return 0;
    return 2;
}

CRect CRecordList::EditorRect(int index) const
{
    const CRect r = GetItemRect(index);
    // The band is the font width plus 6, centred in the row. Example: a 36-high row and font 16
    // give a 22-high band starting 7 below the row top, spanning 190 to 340 at scale 1.
    const int band = GetFontWidth() + kEditorExtra;
    const int top = r.top + (r.Height() - band) / 2;
    return CRect(r.left + int(kTextColumnLeft * m_scale), top, r.left + int(kTextColumnRight * m_scale),
                 top + band);
}

void CRecordList::SetEditText(const std::wstring& text)
{
    // Does nothing when no editor is open.
    if (CEditWnd* box = GetEditWindow()) box->SetWindowText(text);
}

std::wstring CRecordList::GetEditText() const
{
    CEditWnd* box = GetEditWindow();
    return box ? box->GetWindowText() : std::wstring();
}

int CRecordList::ShowEdit()
{
    EditWndStyle style;
    style.text = kEditorText;
    style.back = kEditorBack;
    // The owner writes the captured key's name; typing does not.
    style.chars = false;
    // When the editor does not open, 0 is returned and no NOTIFY_EDIT_BEGIN is sent.
    if (!OpenEditor(style, L"")) return 0;
    SendMessageW(NOTIFY_EDIT_BEGIN, 0, 0);
    return 1;
}

void CRecordList::HideEdit()
{
    std::wstring text;
    const int row = CloseEditor(text);
    // NOTIFY_EDIT_END is sent only when a row was being edited, and it carries that row in lParam.
    if (row >= 0) SendMessageW(NOTIFY_EDIT_END, 0, row);
}

void CRecordList::OnEditWndClose(CEditWnd&, EditCloseReason)
{
    // Every close reason goes through HideEdit, so the owner always hears NOTIFY_EDIT_END for an
    // opened editor.
    HideEdit();
}

int CRecordList::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    const int row = RowAt(point);
    if (row >= 0) {
        SetCurSel(row);
        // Pressing a row also selects every row sharing its time stamp.
        m_selTime = GetRecrodTimeStamp(row);
    }
    HideEdit();
    UpdateControl(1, 0);
    // Sent even for a press on empty space, with m_sel unchanged (which may be -1 cast to
    // unsigned).
    SendMessageW(NOTIFY_PRESS, unsigned(m_sel), 0);
    return 1;
}

int CRecordList::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    if (RowAt(point) >= 0) SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

int CRecordList::OnControlLButtonDblClk(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int row = RowAt(point);
    if (row < 0) return 1;
    SetCurSel(row);
    ShowEdit();
    return 1;
}

int CRecordList::OnControlRButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    const int row = RowAt(point);
    // A right click reports the row but leaves the selection as it is.
    if (row >= 0) SendMessageW(NOTIFY_RCLICK, unsigned(row), 0);
    return 1;
}

void CRecordList::DrawRow(Surface& target, CRect row, int index, const ListItem& item, bool highlighted)
{
    // A row is highlighted when it is the selected row or shares the non-zero selected time stamp.
    const bool grouped = index == m_sel || (m_selTime != 0 && item.time == m_selTime);
    CRect face = row;
    face.bottom -= 1;
    DrawSkinFrameStretched(target, *this, face, highlighted || grouped ? 1 : 0);
    // The row being edited keeps only its background, since the editor covers the rest.
    if (index == m_editing) return;
    // Scales a column offset and rounds it. Example: at scale 1.5, kIconLeft 100 lands 150 pixels
    // into the row.
    const auto at = [&](int x) { return row.left + int(std::lround(x * m_scale)); };
    DrawControlText(target, *this, CRect(at(kNumberLeft), row.top, at(kNumberRight), row.bottom),
                    std::to_wstring(index), m_textColor, kTextLeft | kTextVCenter | kTextSingleLine);
    if (m_itemImage) {
        const int w = m_itemImage->Width() / m_itemFrames, h = m_itemImage->Height();
        // Adds 1 for the selected look, then clamps to the last frame. Example: a grouped delay
        // row with 8 frames uses 7, and with 4 frames uses 3.
        const int frame = std::min(m_itemFrames - 1, IconFrame(item.type) + (grouped ? 1 : 0));
        const int x = at(kIconLeft), y = row.top + (row.Height() - h) / 2;
        DrawImage(target, *m_itemImage, platform::ui::Rect{x, y, x + w, y + h},
                  platform::ui::Rect{frame * w, 0, (frame + 1) * w, h});
    }
    DrawControlText(
        target, *this,
        CRect(at(kTextColumnLeft), row.top, std::max(at(kTextColumnRight), row.right - 10), row.bottom),
        item.text, m_textColor, kTextLeft | kTextVCenter | kTextSingleLine);
}

TRELLIS_CONTROL_VE(CRecordList, FactoryBoth);

} // namespace DUI

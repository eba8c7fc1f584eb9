#pragma once
// The list logic shared by the list boxes and the combo drop-down's list: rows of one height
// top to bottom, a hot row under the pointer, a selected row, scrolling by the panel's vertical
// bar and the wheel (only when the rows are taller than the control), and drawing that touches
// only the rows in view, so a list of ten thousand rows paints as fast as one of ten.
#include "trellis/controls/MPanel.h"

#include <mutex>
#include <vector>

namespace DUI {

struct ListItem
{
    std::wstring text;
    int data = 0;
    int image = -1;         // index into an image list
    std::wstring imageName; // skin picture (combo drop-down rows)
    int type = 0;           // what the row stands for, to lists that tell rows apart (event rows)
    int time = 0;           // a stamp that groups rows (an event's down and up)
};

class RowListBox : public MPanel
{
public:
    // Pixels one wheel notch scrolls.
    static constexpr int kWheelStep = 10;

    RowListBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled, int itemHeight);

    // index -1 appends; an index outside -1 .. count returns -1. Returns the new index.
    int InsertRow(int index, ListItem item);
    int GetItemCount() const;
    std::wstring GetItemText(int index) const;
    int GetItemData(int index) const;
    ListItem GetItem(int index) const;
    int SetItemData(int index, int data);
    int ModifyItemString(int index, const std::wstring& text);
    int FindString(const std::wstring& text) const;
    int FindItemData(int data) const;
    int DeleteItem(int index);
    void DeleteAllItems();
    int SwapItem(int a, int b);
    // -1 .. count - 1; 1 when accepted (also when unchanged), 0 out of range.
    int SetCurSel(int index);
    int GetCurSel() const { return m_sel; }
    int SetCurData(int data);
    int GetCurData() const;
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_itemHeight; }
    int GetHotItem() const { return m_hot; }
    // The row's rectangle in window coordinates as shown now (scrolled); empty for a bad index.
    CRect GetItemRect(int index) const;
    // The row under a window point (-1 when none).
    int RowAt(CPoint point) const;
    // Scrolls so the row is in view.
    void EnsureVisible(int index);
    // Width of the rows: the control less the vertical bar while it shows.
    int ContentWidth() const;

    void DrawControl(HDC dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlScroll(int bar, unsigned direction, CPoint point) override;

protected:
    // Draws one row into the cache; `row` is its rectangle there.
    virtual void DrawRow(platform::ui::Surface& target, CRect row, int index, const ListItem& item,
                         bool highlighted);
    void SetHot(int index);
    void ItemsChanged();

    std::vector<ListItem> m_items;
    mutable std::recursive_mutex m_itemLock;
    int m_itemHeight;
    int m_hot = -1;
    int m_sel = -1;
};

} // namespace DUI

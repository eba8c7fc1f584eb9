#pragma once
// The drop-down combo box: a skinned face showing the chosen item's text; a click opens a
// pop-up list under it (CComboBoxWnd) and a choice there selects the item and reports
// NOTIFY_CLICK with its index. A click on the face while the list is open closes the list.
#include "trellis/controls/PushBehaviour.h"
#include "trellis/core/MControlFont.h"

#include <mutex>
#include <vector>

namespace DUI {

class CComboBoxWnd;

struct ComboItem
{
    std::wstring text;
    std::wstring image;
    Color color;
    int data = 0;
    CRect rect;
};

class MComboBox : public MControlFont
{
public:
    // Rows of the drop-down list, at most this many shown at once, and its frame above and below.
    static constexpr int kRowHeight = 30;
    static constexpr int kVisibleRows = 8;
    static constexpr int kDropFrame = 12;
    static constexpr int kDropGap = 2;

    MComboBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
    ~MComboBox() override;

    int AddItem(const std::wstring& text, int data = 0, const std::wstring& image = L"",
                Color color = Color());
    // index -1 appends; an index outside -1 .. count - 1 returns -1.
    int InsertItem(int index, const std::wstring& text, int data = 0, const std::wstring& image = L"",
                   Color color = Color());
    int DeleteItem(int index);
    void DelAllItems();
    int GetItemCount() const;
    int SetItemText(int index, const std::wstring& text);
    std::wstring GetItemText(int index) const;
    int SetItemData(int index, int data);
    int GetItemData(int index) const;
    // -1 clears the title; out of range returns 0 and changes nothing.
    int SetCurSel(int index);
    int GetCurSel() const { return m_sel; }
    int GetCurData() const { return GetItemData(m_sel); }
    int FindData(int data) const;
    int SelectData(int data);
    void SetBackImage(const std::wstring& fileName);
    void SetBackImage(UINT id, const std::wstring& type);
    void SetScrollResID(UINT vertical, UINT horizontal);
    void SetTextColorEx(Color title, Color active);
    void SetTextRect(CRect rect) { m_textRect = rect; }
    CRect GetTextRect() const;
    int GetState() const { return m_push.State(); }
    // Shows the whole chosen text as the tooltip while it does not fit its box.
    void UpdateTitleTooltip();

    // The drop-down's height for `count` items.
    static int DropDownHeight(int count);
    int IsDropDownOpen() const { return m_dropDown != nullptr; }
    CComboBoxWnd* GetDropDown() const { return m_dropDown; }
    // Opens the drop-down (no second one while open); 1 when it is open afterwards.
    int OpenDropDown();
    void CloseDropDown();

    void DrawControl(HDC dc, CRect clip) override;
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;

protected:
    // What a release inside does before the drop-down opens.
    virtual void OnReleasedInside() {}
    virtual int RightInset() const { return 39; }
    virtual ARGB SliceTitleColor(int slice) const;
    virtual int ShownSlice() const { return m_push.State(); }

    std::vector<ComboItem> m_items;
    mutable std::recursive_mutex m_itemLock;
    int m_sel = -1;
    PushBehaviour m_push{false};
    CComboBoxWnd* m_dropDown = nullptr;
    // The press began while the drop-down was open: its release closes, never reopens.
    bool m_pressWhileOpen = false;
    std::wstring m_backImage = L"img_combobox_bkg.png";
    UINT m_backId = 0;
    std::wstring m_backType = L"PNG";
    UINT m_scrollV = 0;
    UINT m_scrollH = 0;
    Color m_hoverColor{0xFFFFFFFF};
    Color m_pressedColor{0xFFFFFFFF};
    Color m_disabledColor{0xFF808080};
    CRect m_textRect;
    bool m_titleTooltip = false; // the tooltip holds the whole chosen text
};

} // namespace DUI

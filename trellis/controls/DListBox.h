#pragma once
// The list box: rows of text (36 pixels by default) on a two-frame skin strip, the selected and
// the hot row on frame 1. A click selects and reports NOTIFY_CLICK, a right click reports
// NOTIFY_RCLICK with the row under the pointer, the wheel scrolls 10 pixels a notch when the rows
// do not fit. Rows can be renamed in place (EnableShowEdit): a right press opens the editor on
// the row and closing it reports NOTIFY_EDIT_END with the row when the text changed.
#include "trellis/controls/RowListBox.h"

namespace DUI {

class MImageList;

class DListBox : public RowListBox
{
public:
    static constexpr int kDefaultItemHeight = 36;

    DListBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    int AddString(const std::wstring& text, int image = -1);
    int AddString(const std::wstring& text, int data, int image);
    int InsertString(int index, const std::wstring& text, int image, int data);
    void SetImageList(MImageList* list) { m_imageList = list; }
    MImageList* GetImageList() const { return m_imageList; }
    void SetSelectColors(Color normal, Color hot)
    {
        m_selColor = normal;
        m_selHotColor = hot;
    }
    void EnableShowEdit(int enable) { m_editEnabled = enable; }
    int IsShowEditEnabled() const { return m_editEnabled; }
    // Opens the in-place editor on the selected row; 1 when it opened.
    int ShowEdit();
    // Closes the editor when forced or when the selection moved to another row, committing a
    // changed text (NOTIFY_EDIT_END with wParam 0, lParam = the row).
    void HideEdit(int force);
    int GetEditingItem() const { return m_editing; }
    // The editor's text arrives here (the editor calls it before it closes).
    void CommitEditText(const std::wstring& text);
    int SetEditImage(const std::wstring& fileName);

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
    int OnControlRButtonDown(unsigned flags, CPoint point) override;
    int OnControlRButtonUp(unsigned flags, CPoint point) override;
    int SetControlFocus(int focus) override;

protected:
    MImageList* m_imageList = nullptr;
    Color m_selColor;
    Color m_selHotColor;
    int m_editEnabled = 0;
    int m_editing = -1;
    std::wstring m_editText;
    bool m_editTextSet = false;
    ImagePtr m_editImage;
};

} // namespace DUI

#pragma once
// The list box: rows of text (36 pixels by default) on a two-frame skin strip, the selected and
// the hot row on frame 1. A click selects and reports NOTIFY_CLICK, a right click reports
// NOTIFY_RCLICK with the row under the pointer, the wheel scrolls 10 pixels a notch when the rows
// do not fit. Rows can be renamed in place (EnableShowEdit): a right press opens the editor on
// the row and closing it reports NOTIFY_EDIT_END with the row when the text changed.
#include "trellis/controls/CEditWnd.h"
#include "trellis/controls/RowListBox.h"

#include <memory>

namespace DUI {

class MImageList;

class DListBox : public RowListBox, public CEditWndOwner
{
public:
    static constexpr int kDefaultItemHeight = 36;

    // The rename box: black text on white over the row.
    static constexpr ARGB kEditBack = 0xFFFFFFFF;
    static constexpr ARGB kEditText = 0xFF050505;

    DListBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);
    ~DListBox() override;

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
    // Opens the in-place editor on the selected row (its text, the caret at the end, the
    // keyboard); 1 when it opened.
    int ShowEdit();
    // Closes the editor when forced or when the selection moved to another row, committing a
    // changed text (NOTIFY_EDIT_END with wParam 0, lParam = the row).
    void HideEdit(int force);
    int GetEditingItem() const { return m_editing; }
    // The text to commit when the editor closes (the editor hands it over as it closes).
    void CommitEditText(const std::wstring& text);
    // The rename box while the list has one (created on the first rename in a window).
    CEditWnd* GetEditWindow() const { return m_edit.get(); }

    // CEditWndOwner: Enter and focus loss commit, Escape keeps the row's text.
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;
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
    std::unique_ptr<CEditWnd> m_edit;
};

} // namespace DUI

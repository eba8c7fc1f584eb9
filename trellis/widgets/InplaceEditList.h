#pragma once
// A row list whose rows can be edited in place: an edit box (CEditWnd) laid over one row's
// text while the user types, closed when the list loses the focus, is disabled or scrolls.
// What opening and closing mean (a rename, a captured key) is the derived list's.
#include "trellis/controls/CEditWnd.h"
#include "trellis/controls/RowListBox.h"

#include <memory>

namespace DUI {

class InplaceEditList : public RowListBox, public CEditWndOwner
{
public:
    InplaceEditList(MObject* parent, unsigned id, CRect rect, int visible, int enabled, int itemHeight);
    ~InplaceEditList() override;

    void EnableShowEdit(int enable) { m_editEnabled = enable; }
    int GetEditingItem() const { return m_editing; }
    CEditWnd* GetEditWindow() const { return m_edit.get(); }
    // Rows are the default height times the scale.
    void SetScaleValue(float scale);
    float GetScaleValue() const { return m_scale; }
    // Closes the box (what that reports is the derived list's).
    virtual void HideEdit() = 0;

    void SetControlRect(CRect rect) override;
    int SetControlFocus(int focus) override;
    void SetControlEnabled(int enabled) override;
    int OnControlScroll(int bar, unsigned direction, CPoint point) override;

protected:
    // Opens the box over the selected row with `text` and gives it the keyboard; false when
    // in-place editing is off, the list is disabled or nothing is selected.
    bool OpenEditor(EditWndStyle style, const std::wstring& text);
    // Hides the box; the row it was open on (-1 when it was not open) and its text.
    int CloseEditor(std::wstring& text);
    // Where the box goes over a row (window coordinates).
    virtual CRect EditorRect(int index) const = 0;

    int m_editEnabled = 0;
    int m_editing = -1;
    float m_scale = 1.0f;

private:
    int m_baseHeight;
    std::unique_ptr<CEditWnd> m_edit;
};

} // namespace DUI

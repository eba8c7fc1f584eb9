#pragma once
// The list of macros by name: a row per macro (its id as item data), picked by a click and
// renamed in place. A double click on a row's text (with in-place editing on) opens the name
// editor; a click on the row's edit icon at its right end reports NOTIFY_ITEM_PRESS (9), a
// click elsewhere NOTIFY_CLICK, a right click NOTIFY_RCLICK with the row under the pointer,
// and a rename that changed the text NOTIFY_EDIT_END with the row.
#include "trellis/widgets/InplaceEditList.h"

namespace DUI {

class MImageList;

class MacroList : public InplaceEditList
{
public:
    static constexpr int kDefaultItemHeight = 36;
    // A macro name is at most this long (what the store accepts).
    static constexpr int kNameLimit = 30;

    MacroList(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    int AddString(const std::wstring& text);
    int AddString(const std::wstring& text, int data);
    int InsertString(int index, const std::wstring& text, int image, int data);
    void SetImageList(MImageList* list) { m_imageList = list; }
    // The edit icon: 4 frames side by side (normal, hover, pressed, disabled).
    int SetEditImage(const std::wstring& fileName);
    // Opens the name editor on the selected row; 1 when it opened.
    int ShowEdit();
    // Closes the editor, committing a changed name (NOTIFY_EDIT_END with the row).
    void HideEdit() override;
    // The edit icon's rectangle in the row (window coordinates); empty without an icon.
    CRect EditIconRect(int index) const;

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
    int OnControlRButtonUp(unsigned flags, CPoint point) override;

    // CEditWndOwner
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;

protected:
    void DrawRow(platform::ui::Surface& target, CRect row, int index, const ListItem& item,
                 bool highlighted) override;

    CRect EditorRect(int index) const override;

private:
    MImageList* m_imageList = nullptr;
    ImagePtr m_editImage;
};

} // namespace DUI

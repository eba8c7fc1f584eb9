#pragma once
// One row of a pop-up menu (or a separator line): hover, pressed or checked and disabled faces
// rendered once into its strip; a release on it reports NOTIFY_CLICK to the menu.
#include "trellis/core/MControlFont.h"

namespace DUI {

class MenuWnd;

class MenuItem : public MControlFont
{
public:
    enum
    {
        kNormal = 0,
        kHover = 1,
        kChecked = 2, // also the pressed face
        kDisabled = 3
    };

    MenuItem(MObject* parent, unsigned id, CRect rect, const std::wstring& title, int visible, int enabled);

    const wchar_t* GetClassNameW() override { return L"MenuItem"; }

    // Only for checkable items and while enabled.
    void SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Stores the check without the checkable and enabled conditions and without a group reset.
    void SetControlCheck(int check);
    void SetCheckable(int on) { m_checkable = on; }
    int IsCheckable() const { return m_checkable; }
    // Unchecks the other items of the menu with the same group name.
    void ResetGroupCheck();
    void SetGroupName(const std::wstring& name) { m_group = name; }
    std::wstring GetGroupName() const { return m_group; }
    // The value of the checked item of this item's group (empty when none is checked).
    std::wstring GetGroupValue();
    void SetValue(const std::wstring& value) { m_value = value; }
    std::wstring GetValue() const { return m_value; }
    void SetSeparator(int on) { m_separator = on; }
    int IsSeparator() const { return m_separator; }
    int IsPopup() const { return m_popup != nullptr; }
    int IsHover() const { return m_state == kHover; }
    void SetPopupMenu(MenuWnd* menu) { m_popup = menu; }
    MenuWnd* GetPopupMenu() const { return m_popup; }
    MenuWnd* GetParentMenu() const;
    void SetFrameWidth(int width) { m_frameWidth = width; }
    void SetIndent(int indent) { m_indent = indent; }
    void SetHoverColor(Color color) { m_hoverColor = color; }
    void SetHoverImage(ImagePtr image) { m_hoverImage = std::move(image); }
    int GetState() const { return m_state; }
    // The face for the keyboard's choice (hover) or none.
    void SetHot(bool hot);

    void DrawControl(HDC dc, CRect clip) override;
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    int RestingState() const;
    void Show(int state);

    int m_state = kNormal;
    int m_check = 0;
    int m_checkable = 0;
    int m_separator = 0;
    std::wstring m_group = L"Menu Group";
    std::wstring m_value;
    Color m_hoverColor{0xFF3D5350};
    ImagePtr m_hoverImage;
    MenuWnd* m_popup = nullptr;
    int m_frameWidth = 0;
    int m_indent = 5;
};

} // namespace DUI

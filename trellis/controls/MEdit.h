#pragma once
// The single-line (or multi-line) edit box: drawn from its skin like any control, with the
// in-place edit box (CEditWnd) laid over its text only while the user types. Optional icon
// button at its right end (a search or clear glyph, for example).
#include "trellis/controls/CEditWnd.h"
#include "trellis/core/MControlFont.h"

#include <memory>

namespace DUI {

struct ImgResInfo;

enum enumEditState
{
    EDIT_STATE_NORMAL = 0,
    EDIT_STATE_HOVER = 1,
    EDIT_STATE_EDITING = 2,
    EDIT_STATE_DISABLED = 3
};

class MEdit : public MControlFont, public CEditWndOwner
{
public:
    // The title becomes the tip (placeholder); the edit text starts empty.
    MEdit(MObject* parent, UINT id, CRect rect, const std::wstring& title, int visible, int enabled);
    ~MEdit() override;

    void SetEditText(const std::wstring& text);
    // While the user types: what is in the box now; otherwise the stored text.
    std::wstring GetEditText() const;
    void SetTipInfo(const std::wstring& tip);
    const std::wstring& GetTipInfo() const { return m_tip; }
    // Relative to the control; an empty rectangle means "computed".
    void SetTextRect(CRect rect);
    CRect GetTextRect() const { return m_textRect; }
    // A text band `height` pixels high, centred vertically, inset like the computed one.
    void CalcTextRect(int height);
    int SetIconImage(const std::wstring& fileName, int frameCount);
    CRect GetIconRect() const { return m_iconRect; }
    int GetIconState() const { return m_iconState; }
    void EnablePassWord(int on);
    int IsPassWordMode() const { return m_password; }
    void SetPassWordChar(wchar_t ch);
    wchar_t GetPassWordChar() const { return m_mask; }
    void EnableMultLine(int on);
    int IsMultLineMode() const { return m_multiLine; }
    void SetReadOnly(int on);
    int IsReadOnly() const { return m_readOnly; }
    void SetNumberOnly(int on);
    int IsNumberOnly() const { return m_numberOnly; }
    void EnableCharMessage(int on) { m_charMessage = on; }
    int GetCharMessage() const { return m_charMessage; }
    void SetLimitText(int limit);
    int GetLimitText() const { return m_limit; }
    // Background of the box while typing; -1 = none of its own (the skin shows through).
    void SetEditBKColor(COLORREF color);
    void SetEditBKColor(long value);
    COLORREF GetEditBKColor() const { return m_editBack; }
    bool HasEditBKColor() const { return m_hasEditBack; }
    ARGB GetEditTextColor() const { return m_editTextColor; }
    void SetEditWindow(CEditWnd* window);
    CEditWnd* GetEditWindow() const { return m_edit.get(); }
    void ShowEdit();
    void HideEdit();
    int IsEditFocused() const { return m_editing; }
    // The text as drawn: the mask in password mode.
    std::wstring GetTitleEx() const;
    int GetState() const { return m_state; }
    // Where the in-place box goes (client coordinates).
    CRect EditRect() const;

    void DrawControl(HDC dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    void SetControlVisible(int visible) override;
    int SetControlFocus(int focus) override;
    void InitControl(PaintManager* manager) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int OnControlSetCursor(unsigned flags, CPoint pt) override;

    // CEditWndOwner
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;

private:
    void LayoutIcon();
    void LoadIcon();
    EditWndStyle Style() const;
    void SetState(int state);
    CRect DrawTextRect() const;

    std::wstring m_tip;
    CRect m_textRect;
    int m_state = EDIT_STATE_NORMAL;
    std::wstring m_iconFile;
    int m_iconFrames = 1;
    ImgResInfo* m_icon = nullptr;
    CRect m_iconRect;
    int m_iconState = 0;
    bool m_pressed = false;
    int m_password = 0;
    wchar_t m_mask;
    int m_multiLine = 0;
    int m_readOnly = 0;
    int m_numberOnly = 0;
    int m_charMessage = 1;
    int m_limit = 120;
    COLORREF m_editBack;
    bool m_hasEditBack = true;
    ARGB m_editTextColor = 0xFE050505;
    std::unique_ptr<CEditWnd> m_edit;
    int m_editing = 0;
};

} // namespace DUI

#pragma once
// A small number box with a plus button at its left end and a minus button at its right end;
// a press on the box edits the number in place. The buttons step the number within 0..20 (the
// range of the mouse's button response time); what is typed is taken as it is and left to the
// owner to check.
#include "trellis/controls/CEditWnd.h"
#include "trellis/controls/MPanel.h"

#include <memory>

namespace DUI {

class NumberEdit : public MPanel, private CEditWndOwner
{
public:
    enum ButtonId : unsigned
    {
        PlusButton = 20,
        MinusButton = 21,
    };
    // The range the plus and minus buttons keep to.
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 20;

    NumberEdit(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);
    ~NumberEdit() override;

    const wchar_t* GetClassNameW() override { return L"NumberEdit"; }

    void SetEditText(const std::wstring& text);
    // The editor's text while it is open, else the title.
    std::wstring GetEditText() const;
    std::wstring GetTitleEx() const { return m_strTitle; }
    void SetEditFont(const FontSpec& font)
    {
        m_editFont = font;
        m_hasEditFont = true;
    }
    FontSpec GetDefaultFont() const;
    // The area the number is drawn in and edited over, relative to the control; empty = the
    // band between the two buttons.
    void SetTextRect(CRect rect) { m_textRect = rect; }
    CRect GetTextRect() const;
    void SetEditBKColor(COLORREF colour) { m_editBack = colour; }
    COLORREF GetEditBKColor() const { return m_editBack; }
    ARGB GetEditTextColor() const { return GetTextColor().GetValue(); }
    void SetEditWindow(CEditWnd* window) { m_edit.reset(window); }
    bool IsEditing() const { return m_editing; }
    // Opens the editor over the text band (code 30) / closes it, taking the typed text (code 29).
    void ShowEdit();
    void HideEdit();

    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    void SetControlVisible(int visible) override;
    int SetControlFocus(int focus) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    // A quick second click is a second press.
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override
    {
        return OnControlLButtonDown(flags, point);
    }
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;

private:
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;
    void Step(int delta);
    void PlaceButtons();
    CRect EditRect() const;
    int FaceState() const;

    std::unique_ptr<CEditWnd> m_edit;
    bool m_editing = false;
    bool m_hover = false;
    bool m_pressed = false;
    CRect m_textRect;
    COLORREF m_editBack{0x604E3A};
    FontSpec m_editFont;
    bool m_hasEditFont = false;
};

} // namespace DUI

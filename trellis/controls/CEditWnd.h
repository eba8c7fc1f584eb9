#pragma once
// The in-place edit box laid over a windowless control while the user types (MEdit, list
// items, value fields, the device widgets). It is a layer of the host window (see
// InplaceLayer): drawn over the controls, given the keyboard while focused, with the text
// entry of platform/ui/TextEditor inside. Its owner decides what closing means.
#include "platform/ui/TextEditor.h"
#include "trellis/core/InplaceLayer.h"

#include <string>

namespace DUI {

class PaintManager;
class CEditWnd;

enum class EditCloseReason
{
    FocusLost, // the keyboard went elsewhere (a click outside, Tab, the window lost it)
    Enter,     // Enter in a single-line box
    Escape
};

class CEditWndOwner
{
public:
    virtual ~CEditWndOwner() = default;
    // The user is done with the box; the owner reads the text and hides the box (or not).
    virtual void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) = 0;
    // The text changed while typing.
    virtual void OnEditWndChange(CEditWnd& wnd) {}
};

struct EditWndStyle
{
    bool multiLine = false;
    bool password = false;
    bool numbersOnly = false;
    bool readOnly = false;
    bool enabled = true;
    bool wantTab = false;
    bool chars = true;       // typed characters are taken (keys still work when off)
    bool ownerDraws = false; // the owner draws the box (DrawContent) as part of itself
    unsigned align = 0;      // DT_LEFT / DT_CENTER / DT_RIGHT
    wchar_t mask = 0x25CF;
    int limit = 0;
    platform::ui::FontSpec font;
    ARGB text = 0xFFFFFFFF;
    ARGB back = 0; // 0 = transparent: the control below shows through
    ARGB selectionBack = 0xFF2F6DB5;
    ARGB selectionText = 0xFFFFFFFF;
};

class CEditWnd : public InplaceLayer
{
public:
    explicit CEditWnd(CEditWndOwner* owner);
    ~CEditWnd() override;
    CEditWnd(const CEditWnd&) = delete;
    CEditWnd& operator=(const CEditWnd&) = delete;

    const wchar_t* GetWindowClassName() const { return L"EditWindow"; }
    const wchar_t* GetSuperClassName() const { return L"Edit"; }

    // Binds the box to a host window at `rect` (client coordinates), hidden.
    bool Create(PaintManager* manager, CRect rect, const EditWndStyle& style);
    bool IsWindow() const { return m_manager != nullptr; }
    void DestroyWindow();
    void SetStyle(const EditWndStyle& style);
    const EditWndStyle& GetStyle() const { return m_style; }
    void MoveWindow(CRect rect);
    CRect GetRect() const { return m_rect; }
    // Shows or hides the box; hiding also gives the keyboard back.
    void ShowWindow(bool show);
    bool IsWindowVisible() const { return m_visible; }
    // Takes the keyboard (and the window system's text input).
    void SetFocus();
    bool HasFocus() const { return m_focused; }

    void SetWindowText(const std::wstring& text);
    std::wstring GetWindowText() const { return m_editor.Text(); }
    // Selects [start, end); -1 as end means the end of the text.
    void SetSel(int start, int end);
    void SetLimitText(int limit);
    void SetPasswordChar(wchar_t mask);
    void SetReadOnly(bool readOnly);
    void EnableWindow(bool enable);
    platform::ui::TextEditor& Editor() { return m_editor; }
    void SetOwner(CEditWndOwner* owner) { m_owner = owner; }

    // Text, selection and caret over `clip` (what the layer draws, for owners that draw it).
    void DrawContent(HDC dc, CRect clip);

    // InplaceLayer
    CRect GetLayerRect() override { return m_rect; }
    bool IsLayerVisible() override { return m_visible; }
    void DrawLayer(HDC dc, CRect clip) override;
    LRESULT OnLayerMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLayerFocus(bool focused) override;

private:
    void Apply(unsigned change);
    void Invalidate();
    void RestartBlink();
    void UpdateTextInputRect();
    CPoint ToView(LPARAM lParam) const;

    CEditWndOwner* m_owner;
    PaintManager* m_manager = nullptr;
    CRect m_rect;
    EditWndStyle m_style;
    platform::ui::TextEditor m_editor;
    bool m_visible = false;
    bool m_focused = false;
    bool m_blinkOn = true;     // the caret's blink phase
    int64_t m_lastDblClk = -1; // for triple clicks
    CPoint m_lastDblClkPt;
};

} // namespace DUI

/*
 * Runs an in-place text box as a layer of a PaintManager host window; Create registers the layer
 * and DestroyWindow removes it. OnLayerMessage hands keys, characters, IME composition and mouse
 * input to the TextEditor. The editor returns change flags, which Apply turns into a caret blink
 * restart, a repaint, a new text-input rectangle and, for text changes, OnEditWndChange.
 * OnLayerFocus runs the caret timer and text input, and tells the owner through
 * OnEditWndClose(FocusLost) when focus leaves. Style flags are mirrored into the editor's options,
 * with disabled boxes also made read-only.
 */
#include "trellis/controls/CEditWnd.h"

#include "platform/Clock.h"
#include "trellis/core/PaintManager.h"

#include <cstdlib>

namespace DUI {

namespace ws = platform::ui;

CEditWnd::CEditWnd(CEditWndOwner* owner) : m_owner(owner) {}

CEditWnd::~CEditWnd()
{
    // Removes the layer from its host before destruction; this does nothing if the box was never
    // created.
    DestroyWindow();
}

bool CEditWnd::Create(PaintManager* manager, CRect rect, const EditWndStyle& style)
{
    if (!manager) return false;
    // Rebinding to another host first leaves the old one; rebinding to the same host calls
    // AddLayer again.
    if (m_manager && m_manager != manager) DestroyWindow();
    m_manager = manager;
    m_manager->AddLayer(this);
    SetStyle(style);
    MoveWindow(rect);
    return true;
}

void CEditWnd::DestroyWindow()
{
    if (!m_manager) return;
    // Hiding first gives the keyboard back while m_manager is still set.
    ShowWindow(false);
    m_manager->RemoveLayer(this);
    m_manager = nullptr;
}

void CEditWnd::SetStyle(const EditWndStyle& style)
{
    m_style = style;
    ws::TextEditOptions& o = m_editor.Model().Options();
    o.multiLine = style.multiLine;
    o.password = style.password;
    o.numbersOnly = style.numbersOnly;
    // A disabled box is read-only in the editor, while m_style.readOnly keeps the caller's own
    // setting, so that EnableWindow and SetReadOnly can recombine the two.
    o.readOnly = style.readOnly || !style.enabled;
    o.limit = style.limit;
    m_editor.SetFont(style.font);
    m_editor.SetAlignment(style.align);
    m_editor.SetMask(style.password ? style.mask : 0);
    m_editor.SetWantTab(style.wantTab);
    m_editor.SetViewSize(m_rect.GetSize());
    Invalidate();
}

void CEditWnd::MoveWindow(CRect rect)
{
    if (rect == m_rect) return;
    // The old area is invalidated before the rect changes and the new one after, so both get
    // repainted.
    Invalidate();
    m_rect = rect;
    m_editor.SetViewSize(rect.GetSize());
    Invalidate();
    UpdateTextInputRect();
}

void CEditWnd::ShowWindow(bool show)
{
    if (show == m_visible) return;
    // Hiding a focused box clears the host's layer focus before the box is marked hidden.
    if (!show && m_focused && m_manager) m_manager->SetLayerFocus(nullptr);
    m_visible = show;
    Invalidate();
}

void CEditWnd::SetFocus()
{
    if (!m_manager || !m_visible) return;
    m_manager->SetLayerFocus(this);
}

void CEditWnd::OnLayerFocus(bool focused)
{
    // Repeated notifications return early, so the owner hears of each focus loss once.
    if (focused == m_focused) return;
    m_focused = focused;
    HWND hwnd = m_manager ? m_manager->GetPaintWnd() : 0;
    if (focused) {
        UpdateTextInputRect();
        RestartBlink();
    } else {
        if (hwnd) {
            ws::KillTimer(hwnd, PaintManager::kTimerLayerCaret);
            ws::StopTextInput();
        }
        // An unfinished composition is dropped with the focus, as input methods do.
        if (!m_editor.Model().Preedit().empty()) m_editor.OnComposition({}, 0);
        m_editor.OnMouseUp();
    }
    Invalidate();
    // The owner is told last, after all state is updated, because it may hide or move the box.
    if (!focused && m_owner) m_owner->OnEditWndClose(*this, EditCloseReason::FocusLost);
}

void CEditWnd::SetWindowText(const std::wstring& text)
{
    m_editor.SetText(text);
    Invalidate();
}

void CEditWnd::SetSel(int start, int end)
{
    size_t n = m_editor.Text().size();
    // A negative bound means the end of the text: SetSel(0, -1) on 5 characters selects 0..5.
    size_t s = start < 0 ? n : size_t(start);
    size_t e = end < 0 ? n : size_t(end);
    m_editor.Model().SetSelection(s, e);
    Apply(ws::kEditCaret);
}

void CEditWnd::SetLimitText(int limit)
{
    m_style.limit = limit;
    m_editor.Model().Options().limit = limit;
}

void CEditWnd::SetPasswordChar(wchar_t mask)
{
    m_style.mask = mask;
    if (m_style.password) m_editor.SetMask(mask);
    Invalidate();
}

void CEditWnd::SetReadOnly(bool readOnly)
{
    m_style.readOnly = readOnly;
    m_editor.Model().Options().readOnly = readOnly || !m_style.enabled;
}

void CEditWnd::EnableWindow(bool enable)
{
    m_style.enabled = enable;
    m_editor.Model().Options().readOnly = m_style.readOnly || !enable;
    Invalidate();
}

void CEditWnd::Invalidate()
{
    // Nothing is invalidated before Create or while the rect is empty.
    if (m_manager && !m_rect.IsRectEmpty()) m_manager->InvalidateRect(m_rect, 0);
}

void CEditWnd::RestartBlink()
{
    m_blinkOn = true;
    if (HWND hwnd = m_manager ? m_manager->GetPaintWnd() : 0)
        ws::SetTimer(hwnd, PaintManager::kTimerLayerCaret, ws::GetCaretBlinkTime());
}

void CEditWnd::UpdateTextInputRect()
{
    if (!m_focused || !m_manager || !m_manager->GetPaintWnd()) return;
    CRect caret = m_editor.CaretRect();
    caret.OffsetRect(m_rect.left, m_rect.top);
    ws::StartTextInput(m_manager->GetPaintWnd(), caret);
}

void CEditWnd::Apply(unsigned change)
{
    // Changes without caret or text flags, such as ignored keys, cause no repaint.
    if (!(change & (ws::kEditCaret | ws::kEditText))) return;
    RestartBlink();
    Invalidate();
    UpdateTextInputRect();
    if ((change & ws::kEditText) && m_owner) m_owner->OnEditWndChange(*this);
}

CPoint CEditWnd::ToView(LPARAM lParam) const
{
    // Converts host client coordinates into the editor's view, whose origin is the box's top-left
    // corner.
    return CPoint(ws::GetXParam(lParam) - m_rect.left, ws::GetYParam(lParam) - m_rect.top);
}

LRESULT CEditWnd::OnLayerMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const bool shift = ws::GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = ws::GetKeyState(VK_CONTROL) < 0;
    switch (msg) {
    case WM_TIMER:
        m_blinkOn = !m_blinkOn;
        Invalidate();
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (!m_focused) return 0;
        // While a composition is open, Escape and Enter go to the editor instead of closing the
        // box.
        if (m_editor.Model().Preedit().empty()) {
            if (wParam == VK_ESCAPE) {
                if (m_owner) m_owner->OnEditWndClose(*this, EditCloseReason::Escape);
                return 1;
            }
            if (wParam == VK_RETURN && !m_style.multiLine) {
                if (m_owner) m_owner->OnEditWndClose(*this, EditCloseReason::Enter);
                return 1;
            }
        }
        unsigned r = m_editor.OnKeyDown(unsigned(wParam), shift, ctrl);
        Apply(r);
        // Keys the editor ignores return 0, so the host can handle them.
        return r != ws::kEditIgnored ? 1 : 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return m_focused ? 1 : 0;
    case WM_CHAR: {
        // Ctrl shortcuts come as keys; AltGr (Ctrl+Alt) still types.
        if (!m_focused || !m_style.chars || (ctrl && ws::GetKeyState(VK_MENU) >= 0)) return m_focused ? 1 : 0;
        unsigned r = m_editor.OnChar(wchar_t(wParam));
        Apply(r);
        return 1;
    }
    case WM_IME_COMPOSITION: {
        if (!m_focused) return 0;
        int cursor = 0;
        std::wstring text = ws::GetCompositionText(&cursor);
        Apply(m_editor.OnComposition(text, cursor));
        return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!m_focused) SetFocus();
        int clicks = msg == WM_LBUTTONDBLCLK ? 2 : 1;
        int64_t now = platform::GetClock().NowMs();
        CPoint pt(ws::GetXParam(lParam), ws::GetYParam(lParam));
        // A press soon after a double click, at the same place, is a triple click.
        if (clicks == 1 && m_lastDblClk >= 0 && now - m_lastDblClk <= int64_t(ws::GetDoubleClickTime()) &&
            std::abs(pt.x - m_lastDblClkPt.x) <= 4 && std::abs(pt.y - m_lastDblClkPt.y) <= 4)
            clicks = 3;
        // Only a double click arms the triple-click check; any other press clears it, so the press
        // after a triple click counts as a single click again.
        m_lastDblClk = clicks == 2 ? now : -1;
        m_lastDblClkPt = pt;
        Apply(m_editor.OnMouseDown(ToView(lParam), shift, clicks));
        return 1;
    }
    case WM_MOUSEMOVE:
        // Moves are acted on only while a drag selection is under way, but they are always
        // reported as handled.
        if (m_editor.IsDragging()) Apply(m_editor.OnMouseDrag(ToView(lParam)));
        return 1;
    case WM_LBUTTONUP:
        Apply(m_editor.OnMouseUp());
        return 1;
    case WM_MBUTTONDOWN:
        if (!m_focused) SetFocus();
        Apply(m_editor.OnMiddleClick(ToView(lParam)));
        return 1;
    case WM_RBUTTONDOWN:
        if (!m_focused) SetFocus();
        // A right press only takes focus.
        return 1;
    default:
        return 0;
    }
}

void CEditWnd::DrawLayer(HDC dc, CRect clip)
{
    if (!m_style.ownerDraws) DrawContent(dc, clip);
}

void CEditWnd::DrawContent(HDC dc, CRect clip)
{
    CRect area;
    // Only the part of the box inside clip is drawn.
    if (!area.IntersectRect(m_rect, clip)) return;
    if (m_style.back) dc->Clear(area, m_style.back);
    ws::TextEditColors colors;
    // A disabled box draws grey text, while the caret always uses the text colour made opaque.
    colors.text = m_style.enabled ? m_style.text : 0xFF808080;
    colors.caret = m_style.text | 0xFF000000;
    colors.selectionBack = m_style.selectionBack;
    colors.selectionText = m_style.selectionText;
    // The caret is drawn only when the box is focused, in the blink-on phase, and not read-only.
    m_editor.Draw(*dc, m_rect.TopLeft(), area, colors, m_focused,
                  m_focused && m_blinkOn && !m_style.readOnly);
}

} // namespace DUI

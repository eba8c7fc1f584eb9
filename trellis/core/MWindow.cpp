/*
 * Binds one platform window to a C++ object and wraps the platform calls on that window.
 * HandleMessage is the only way in from the window system: it takes the handle on WM_NCCREATE,
 * lets the registered hooks see each message, then passes the message to OnWindowMessage. On
 * WM_NCDESTROY it drops the handle and calls OnDestroyMessage. Every wrapper first checks
 * IsWindow, so after the window is gone it returns 0, an empty value, or does nothing. Create,
 * ShowModal and CenterWindow build creation, a modal loop and placement on top of these wrappers.
 */
#include "trellis/core/MWindow.h"

#include <algorithm>

namespace DUI {

namespace ws = platform::ui;

MWindow::~MWindow()
{
    // The handle is cleared before DestroyWindow, so any message that reaches HandleMessage during
    // teardown no longer matches m_hWnd and goes to DefWindowProc instead of a subclass's
    // OnWindowMessage.
    if (m_hWnd && ws::IsWindow(m_hWnd)) {
        HWND h = m_hWnd;
        m_hWnd = 0;
        ws::DestroyWindow(h);
    }
}

void MWindow::AddHook(WindowHook* hook)
{
    // A null hook or one already listed is ignored, so each hook is called at most once per
    // message.
    if (hook && std::find(m_hooks.begin(), m_hooks.end(), hook) == m_hooks.end()) m_hooks.push_back(hook);
}

void MWindow::RemoveHook(WindowHook* hook)
{
    // Removes every copy of the pointer. Removing a hook that is not listed does nothing.
    m_hooks.erase(std::remove(m_hooks.begin(), m_hooks.end(), hook), m_hooks.end());
}

LRESULT MWindow::HandleMessage(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    // m_hWnd is filled in here during ws::CreateWindowEx, before Create returns. Create relies on
    // this to report the new handle.
    if (msg == WM_NCCREATE) m_hWnd = hwnd;
    // Hooks see only this window's messages, plus WM_NCDESTROY, which still arrives after the
    // destructor has cleared m_hWnd.
    if (!m_hooks.empty() && (m_hWnd == hwnd || msg == WM_NCDESTROY)) {
        // A copy: a hook may remove itself (on WM_NCDESTROY it always does).
        const std::vector<WindowHook*> hooks = m_hooks;
        for (WindowHook* hook : hooks)
            hook->OnHookedMessage(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY) {
        // Default processing runs first. The handle is cleared afterwards, and then
        // OnDestroyMessage runs, so a subclass sees the window already unbound.
        LRESULT r = ws::DefWindowProc(hwnd, msg, wParam, lParam);
        m_hWnd = 0;
        OnDestroyMessage(hwnd);
        return r;
    }
    // Messages for any other handle, including all those sent while m_hWnd is 0, bypass
    // OnWindowMessage.
    if (m_hWnd != hwnd) return ws::DefWindowProc(hwnd, msg, wParam, lParam);
    return OnWindowMessage(msg, wParam, lParam);
}

LRESULT MWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallPreviousProc(msg, wParam, lParam);
}

LRESULT MWindow::CallPreviousProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ws::DefWindowProc(m_hWnd, msg, wParam, lParam);
}

int MWindow::ShowWindow(int command)
{
    if (!IsWindow()) return 0;
    return ws::ShowWindow(m_hWnd, command) ? 1 : 0;
}

HWND MWindow::Create(HWND parent, const std::wstring& title, DWORD style, DWORD exStyle, CRect rect, HMENU)
{
    // A second Create on a live window returns the existing handle and changes nothing, not even
    // m_hParent.
    if (IsWindow()) return m_hWnd;
    m_hParent = parent;
    ws::WindowParams p;
    p.owner = parent;
    p.title = title;
    p.style = style;
    p.exStyle = exStyle;
    p.rect = rect;
    p.handler = this;
    p.kind = WindowKindForCreate();
    // The return value is not used. If WM_NCCREATE never arrived, m_hWnd stays 0 and 0 is
    // returned.
    ws::CreateWindowEx(p);
    // OnInitDialog runs after creation, and its result is not used.
    OnInitDialog();
    return m_hWnd;
}

HWND MWindow::Create(HWND parent)
{
    // Default size is 800 x 600 at the origin, with the same fixed style bits as the rect
    // overload.
    return Create(parent, L"MWindow", 0x0000080B, 0, CRect(0, 0, 800, 600));
}

HWND MWindow::Create(HWND parent, CRect rect)
{
    return Create(parent, L"MWindow", 0x0000080B, 0, rect);
}

UINT MWindow::ShowModal(int command)
{
    // Without a window, ShowModal returns all bits set, which no WM_CLOSE in the loop can produce
    // unless it carries that wParam.
    if (!IsWindow()) return 0xFFFFFFFF;
    HWND hwnd = m_hWnd;
    HWND owner = ws::GetOwner(hwnd);
    ShowWindow(command);
    // The owner is disabled so that input goes only to this window while the loop runs.
    if (owner) ws::EnableWindow(owner, false);
    UINT result = 0;
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    while (ws::IsWindow(hwnd)) {
        if (!ws::GetMessage(msg)) {
            quit = true;
            quitCode = int(msg.wParam);
            break;
        }
        // The owner is re-enabled before the close is dispatched, so the system can hand it the
        // focus when this window goes. For example, a WM_CLOSE posted with wParam 2 makes
        // ShowModal return 2.
        if (msg.message == WM_CLOSE && msg.window == hwnd) {
            result = UINT(msg.wParam);
            if (owner) {
                ws::EnableWindow(owner, true);
                ws::SetFocus(owner);
            }
        }
        if (!PreTranslateMessage(msg)) {
            ws::TranslateMessage(msg);
            ws::DispatchMessage(msg);
        }
    }
    if (owner && ws::IsWindow(owner)) {
        ws::EnableWindow(owner, true);
        ws::SetForegroundWindow(owner);
    }
    // The WM_QUIT taken here is posted again, so an outer message loop also ends with the same
    // code.
    if (quit) ws::PostQuitMessage(quitCode);
    return result;
}

int MWindow::DestroyWindow()
{
    if (!IsWindow()) return 0;
    return ws::DestroyWindow(m_hWnd) ? 1 : 0;
}

void MWindow::CenterWindow(MWindow* relativeTo)
{
    if (!IsWindow()) return;
    CRect me = ws::GetWindowRect(m_hWnd);
    // Centres on the given window if it is live, otherwise on the owner, otherwise on the work
    // area.
    HWND ref = relativeTo && relativeTo->IsWindow() ? relativeTo->GetSafeHwnd() : ws::GetOwner(m_hWnd);
    CRect work = ws::GetWorkArea();
    CRect center = work;
    if (ref && ws::IsWindowVisible(ref) && !ws::IsIconic(ref)) center = ws::GetWindowRect(ref);
    // For example, a work area of 1920 x 1040 and an 800 x 600 window with no reference give x =
    // 560 and y = 220.
    int x = center.left + (center.Width() - me.Width()) / 2;
    int y = center.top + (center.Height() - me.Height()) / 2;
    // Right and bottom are clamped first, then left and top. A window larger than the work area
    // ends up pinned to the work area's top-left corner.
    if (x + me.Width() > work.right) x = work.right - me.Width();
    if (y + me.Height() > work.bottom) y = work.bottom - me.Height();
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    ws::SetWindowPos(m_hWnd, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MWindow::BringToTop()
{
    if (!IsWindow()) return;
    ws::SetForegroundWindow(m_hWnd);
    ShowWindow(ws::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW);
}

int MWindow::IsWindow() const
{
    return m_hWnd && ws::IsWindow(m_hWnd) ? 1 : 0;
}

DWORD MWindow::GetStyle() const
{
    return IsWindow() ? ws::GetWindowStyle(m_hWnd) : 0;
}

DWORD MWindow::GetExStyle() const
{
    return IsWindow() ? ws::GetWindowExStyle(m_hWnd) : 0;
}

int MWindow::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    if (!IsWindow()) return 0;
    // For example, old style 0x30 with remove 0x10 and add 0x40 gives 0x60. If the result equals
    // the old style, nothing is written and 0 is returned.
    DWORD old = GetStyle(), next = (old & ~remove) | add;
    if (next == old) return 0;
    ws::SetWindowStyle(m_hWnd, next);
    // With swpFlags given, the window is repositioned without moving, resizing, reordering or
    // activating it, so only the extra flags take effect.
    if (swpFlags)
        ws::SetWindowPos(m_hWnd, 0, 0, 0, 0,
                         swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

int MWindow::ModifyExStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    if (!IsWindow()) return 0;
    DWORD old = GetExStyle(), next = (old & ~remove) | add;
    if (next == old) return 0;
    ws::SetWindowExStyle(m_hWnd, next);
    if (swpFlags)
        ws::SetWindowPos(m_hWnd, 0, 0, 0, 0,
                         swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

int MWindow::GetClientRect(CRect& rect) const
{
    if (!IsWindow()) return 0;
    rect = ws::GetClientRect(m_hWnd);
    return 1;
}

int MWindow::GetWindowRect(CRect& rect) const
{
    if (!IsWindow()) return 0;
    rect = ws::GetWindowRect(m_hWnd);
    return 1;
}

int MWindow::SetWindowTextW(const std::wstring& text)
{
    return IsWindow() && ws::SetWindowText(m_hWnd, text) ? 1 : 0;
}

int MWindow::GetWindowTextW(std::wstring& text) const
{
    if (!IsWindow()) return 0;
    text = ws::GetWindowText(m_hWnd);
    // Returns the number of characters read; 0 covers both an empty title and a missing window.
    return int(text.size());
}

int MWindow::GetWindowTextLengthW() const
{
    return IsWindow() ? int(ws::GetWindowText(m_hWnd).size()) : 0;
}

int MWindow::EnableWindow(int enable)
{
    return IsWindow() && ws::EnableWindow(m_hWnd, enable != 0) ? 1 : 0;
}

int MWindow::IsWindowEnabled() const
{
    return IsWindow() && ws::IsWindowEnabled(m_hWnd) ? 1 : 0;
}

int MWindow::IsWindowVisible() const
{
    return IsWindow() && ws::IsWindowVisible(m_hWnd) ? 1 : 0;
}

int MWindow::IsIconic() const
{
    return IsWindow() && ws::IsIconic(m_hWnd) ? 1 : 0;
}

int MWindow::IsZoomed() const
{
    return IsWindow() && ws::IsZoomed(m_hWnd) ? 1 : 0;
}

int MWindow::InvalidateRect(const CRect* rect, int erase)
{
    if (!IsWindow()) return 0;
    ws::InvalidateRect(m_hWnd, rect, erase != 0);
    return 1;
}

HWND MWindow::SetCapture()
{
    return IsWindow() ? ws::SetCapture(m_hWnd) : 0;
}

int MWindow::ReleaseCapture()
{
    // Unlike the other wrappers, this one does not check IsWindow first.
    return ws::ReleaseCapture() ? 1 : 0;
}

HWND MWindow::SetFocus()
{
    return IsWindow() ? ws::SetFocus(m_hWnd) : 0;
}

uintptr_t MWindow::SetTimer(uintptr_t id, UINT ms)
{
    return IsWindow() ? ws::SetTimer(m_hWnd, id, ms) : 0;
}

int MWindow::KillTimer(uintptr_t id)
{
    return IsWindow() && ws::KillTimer(m_hWnd, id) ? 1 : 0;
}

void MWindow::ClientToScreen(CPoint& pt) const
{
    if (IsWindow()) pt = ws::ClientToScreen(m_hWnd, pt);
}

void MWindow::ClientToScreen(CRect& rect) const
{
    if (!IsWindow()) return;
    CPoint tl = ws::ClientToScreen(m_hWnd, rect.TopLeft());
    // Only the top-left corner is converted; the whole rect is then shifted by the same amount, so
    // its size is kept.
    rect.OffsetRect(tl.x - rect.left, tl.y - rect.top);
}

void MWindow::ScreenToClient(CPoint& pt) const
{
    if (IsWindow()) pt = ws::ScreenToClient(m_hWnd, pt);
}

void MWindow::ScreenToClient(CRect& rect) const
{
    if (!IsWindow()) return;
    CPoint tl = ws::ScreenToClient(m_hWnd, rect.TopLeft());
    rect.OffsetRect(tl.x - rect.left, tl.y - rect.top);
}

int MWindow::SetWindowPos(int x, int y, int cx, int cy, UINT flags)
{
    return IsWindow() && ws::SetWindowPos(m_hWnd, x, y, cx, cy, flags) ? 1 : 0;
}

int MWindow::MoveWindow(int x, int y, int cx, int cy, int repaint)
{
    // Width and height become right and bottom: (10, 20, 100, 50) gives CRect(10, 20, 110, 70).
    return MoveWindow(CRect(x, y, x + cx, y + cy), repaint);
}

int MWindow::MoveWindow(const CRect& rect, int repaint)
{
    return IsWindow() && ws::MoveWindow(m_hWnd, rect, repaint != 0) ? 1 : 0;
}

LRESULT MWindow::SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return IsWindow() ? ws::SendMessage(m_hWnd, msg, wParam, lParam) : 0;
}

int MWindow::PostMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return IsWindow() && ws::PostMessage(m_hWnd, msg, wParam, lParam) ? 1 : 0;
}

} // namespace DUI

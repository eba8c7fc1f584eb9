/*
 * MDialog hands nearly all of its work to its PaintManager member. OnInitDialog binds the manager
 * to the window before the derived InitUI runs. OnWindowMessage first sends each window message to
 * a per-message virtual hook and then offers it to the manager; if the manager returns zero, the
 * previous window procedure gets it. The drop shadow is made on first use by any shadow call.
 * DoOK, DoCancel, DoClose, DoYes and DoNo post kUserCloseMessage with a result code, and its
 * handler turns that into WM_CLOSE carrying the same code.
 */
#include "trellis/core/MDialog.h"

#include "trellis/controls/MShadow.h"

namespace DUI {

namespace ws = platform::ui;

MDialog::MDialog() = default;

MDialog::~MDialog()
{
    // The shadow is released first, before the window it decorates is destroyed.
    m_shadow.reset();
    // Destroy the window while this object can still take its last messages.
    if (IsWindow()) ws::DestroyWindow(m_hWnd);
    m_manager.DestroyData();
}

int MDialog::OnBaseMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    // Control notifications reach the dialog here and go unchanged to the OnMessage hook, which
    // returns 0 unless overridden.
    return OnMessage(id, code, wParam, lParam);
}

int MDialog::OnControlUpdate(CRect rect, int redraw, MControl* control)
{
    return m_manager.OnControlUpdate(rect, redraw, control);
}

int MDialog::OnInitDialog()
{
    // The manager is bound to the window before InitUI, because the controls InitUI builds through
    // CreateControl and CreateArea are made by m_manager.
    m_manager.Init(m_hWnd, this);
    CRect client;
    GetClientRect(client);
    m_rcClient = client;
    InitUI(client);
    return 1;
}

void MDialog::OnDestroyMessage(HWND)
{
    // The manager's data is freed before the PostNcDestroy hook runs, so the hook no longer sees
    // the controls.
    m_manager.DestroyData();
    PostNcDestroy();
}

int MDialog::PreTranslateMessage(const MSG& msg)
{
    return m_manager.PreTranslateMessage(msg);
}

POINT MDialog::GetAirBladderPoint(MControl* control, UINT type)
{
    // A null control gives (0, 0), which SetAirBladderMsg refuses.
    if (!control) return POINT(0, 0);
    CRect r = control->GetRect();
    // Type 1 anchors at the horizontal centre, 2 at the right edge, and any other value at the
    // left, always on the bottom edge. For example, rect (10,20,110,50) with type 1 gives client
    // point (60,50) before conversion to screen coordinates.
    int x = type == 1 ? r.left + r.Width() / 2 : type == 2 ? r.right : r.left;
    CPoint p(x, r.bottom);
    ClientToScreen(p);
    return p;
}

int MDialog::SetAirBladderMsg(const std::wstring& text, POINT point, int type)
{
    // A zero in either coordinate counts as "no point", so a real point on the screen's top row or
    // left column is also refused.
    if (point.x == 0 || point.y == 0) return 0;
    m_manager.SetAirBladderMsg(text, point, type, 3);
    m_manager.ShowAirBladder(1, 0);
    return 1;
}

MShadow& MDialog::Shadow()
{
    // Any shadow setter called before CreateShadow builds the shadow object here, and its settings
    // are already in place when Create runs.
    if (!m_shadow) m_shadow = std::make_unique<MShadow>();
    return *m_shadow;
}

int MDialog::CreateShadow(int show, bool)
{
    // Visibility is set before Create. The bool argument is ignored.
    Shadow().ShowShadow(show);
    return Shadow().Create(&m_manager) ? 1 : 0;
}

int MDialog::SetSize(int size)
{
    return Shadow().SetSize(size);
}

int MDialog::SetSharpness(unsigned sharpness)
{
    return Shadow().SetSharpness(sharpness);
}

int MDialog::SetDarkness(unsigned darkness)
{
    return Shadow().SetDarkness(darkness);
}

int MDialog::SetPosition(int x, int y)
{
    return Shadow().SetPosition(x, y);
}

int MDialog::SetShadowColor(COLORREF color)
{
    return Shadow().SetColor(color);
}

int MDialog::SetShadowImage(const std::wstring& fileName)
{
    return Shadow().SetImage(fileName);
}

void MDialog::SetShadowShow(int show)
{
    Shadow().ShowShadow(show);
}

void MDialog::OnMinimize()
{
    ShowWindow(SW_MINIMIZE);
}

void MDialog::OnMaximize()
{
    // Toggles: a maximized window is restored, otherwise it is maximized.
    ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
}

int MDialog::OnUserCloseWindow(WPARAM wParam, LPARAM lParam)
{
    // The result code (IDOK, IDCANCEL, IDYES or IDNO from the Do* methods) travels on in wParam.
    // Returning 1 makes OnWindowMessage return at once, so neither the manager nor the previous
    // procedure sees kUserCloseMessage.
    PostMessageW(WM_CLOSE, wParam, lParam);
    return 1;
}

int MDialog::OnCreate(void*)
{
    DWORD style = GetStyle();
    // Clears the style bits outside the mask, then forces the listed ones on; the rest of the
    // window's style is kept.
    ws::SetWindowStyle(m_hWnd, (style & 0xFF3BFFFF) | 0x06000008);
    return 1;
}

int MDialog::OnSize(UINT type, int cx, int cy)
{
    // While minimized, m_rcClient keeps the last restored size.
    if (IsIconic()) return 0;
    CRect client;
    GetClientRect(client);
    m_rcClient = client;
    // A client area of one pixel or less in either direction still updates m_rcClient and
    // repaints, but skips UISize and the caption rectangle. The caption rectangle is reset to the
    // whole client area.
    if (client.Width() > 1 && client.Height() > 1) {
        UISize(client);
        m_manager.SetCaptionRect(client);
    }
    InvalidateRect(nullptr, 0);
    return 0;
}

LRESULT MDialog::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Decoded for every message, but only the mouse-button and mouse-move cases use it.
    CPoint pt(ws::GetXParam(lParam), ws::GetYParam(lParam));
    switch (msg) {
    case WM_CREATE:
        OnCreate(reinterpret_cast<void*>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        OnSize(UINT(wParam), ws::GetXParam(lParam) & 0xFFFF, ws::GetYParam(lParam) & 0xFFFF);
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_NCACTIVATE:
        OnNcActivate(int(wParam));
        break;
    case WM_TIMER:
        OnTimer(UINT(wParam));
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(UINT(wParam), pt);
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(UINT(wParam), pt);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(UINT(wParam), pt);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(UINT(wParam), pt);
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(UINT(wParam), pt);
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(UINT(wParam), pt);
        break;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(UINT(wParam), pt);
        break;
    case WM_MOUSEHOVER:
        OnMouseHover(UINT(wParam), int(lParam));
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave(UINT(wParam), int(lParam));
        break;
    case WM_ERASEBKGND:
        // Reporting the background as erased stops the system from clearing it; all painting is
        // left to WM_PAINT.
        return 1;
    case kUserCloseMessage:
        return OnUserCloseWindow(wParam, lParam);
    default:
        break;
    }
    // The hooks' return values are ignored. The only check is whether one of them ended the
    // window, in which case nothing more is forwarded.
    if (!IsWindow()) return 0;
    LRESULT r = m_manager.OnWindowMessage(msg, wParam, lParam);
    if (r) return r;
    return CallPreviousProc(msg, wParam, lParam);
}

MControl* MDialog::CreateControl(const std::wstring& className, UINT id, CRect rect,
                                 const std::wstring& title, int visible, int enabled)
{
    // The dialog itself is passed as parent, so these become top-level controls of its tree.
    return m_manager.CreateControl(this, className, id, rect, title, visible, enabled);
}

MControl* MDialog::CreateArea(const std::wstring& className, UINT id, CRect rect, const std::wstring& title,
                              int visible, int enabled)
{
    return m_manager.CreateArea(this, className, id, rect, title, visible, enabled);
}

void MDialog::DoOK()
{
    PostMessageW(kUserCloseMessage, IDOK, 0);
}

void MDialog::DoCancel()
{
    PostMessageW(kUserCloseMessage, IDCANCEL, 0);
}

void MDialog::DoClose()
{
    // Same result code as DoCancel.
    PostMessageW(kUserCloseMessage, IDCANCEL, 0);
}

void MDialog::DoYes()
{
    PostMessageW(kUserCloseMessage, IDYES, 0);
}

void MDialog::DoNo()
{
    PostMessageW(kUserCloseMessage, IDNO, 0);
}

} // namespace DUI

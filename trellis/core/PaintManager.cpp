/*
 * Paints one window and routes its input to the controls it owns. Window messages reach
 * OnWindowMessage and go first to in-place layers, then to each control's own handler, and only
 * then to the built-in switch for painting, mouse, keys and timers. Painting draws areas,
 * controls, layers and the caret into an off-screen surface; that surface is copied to the window,
 * or handed to UpdateLayeredWindow. Control timers share window timer ids through m_timers. The
 * shared timer's ticks are posted from OnMTimer and run on the window thread. Init must come
 * before use; DestroyData tears down once, on WM_NCDESTROY or in the destructor.
 */
#include "trellis/core/PaintManager.h"

#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/ui/Draw.h"
#include "trellis/core/MRender.h"
#include "trellis/core/MWindow.h"
#include "trellis/core/Manager.h"
#include "trellis/core/TooltipWnd.h"

#include "trellis/controls/MAirBladder.h"

#include <algorithm>
#include <atomic>

namespace DUI {

namespace ws = platform::ui;
using RLock = std::lock_guard<std::recursive_mutex>;

namespace {

// OnPaint sleeps this many milliseconds after every finished paint; 0 turns the pause off. The
// value is atomic, so SetPaintPauseMs may be called from any thread.
std::atomic<int> g_paintPauseMs{15};

// Private message that carries shared-timer ticks to the window thread.
constexpr UINT kSharedTimerTick = WM_APP + 0x3F11;

// Only a non-null control that is visible and whose GetRresponse is nonzero becomes the hover or
// press target.
bool TakesInput(MControl* c)
{
    return c && c->IsVisible() && c->GetRresponse();
}

// Fills use alpha 0xFE. The layered pass in OnPaint raises only alpha-0 pixels to opaque, so these
// pixels keep their alpha.
ARGB Opaque254(COLORREF c)
{
    return ws::ArgbFromColorRef(c, 0xFE);
}

} // namespace

void PaintManager::SetPaintPauseMs(int ms)
{
    // Negative input is clamped to 0, so -5 turns the pause off.
    g_paintPauseMs = std::max(0, ms);
}

PaintManager::PaintManager() = default;

PaintManager::~PaintManager()
{
    DestroyData();
}

// OnWindowMessage returns 0 until m_hWnd is set. Clearing m_bDestroyed lets DestroyData run again
// after a new Init.
void PaintManager::Init(HWND hwnd, MWindow* owner)
{
    m_hWnd = hwnd;
    m_pOwner = owner;
    m_bDestroyed = false;
    SetScrollResID(102, 101);
    AddGDITempFont(106, L"TTF");
}

void PaintManager::DestroyData()
{
    // Both WM_NCDESTROY and the destructor call this function; the flag makes the second call a
    // no-op.
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    // The shared timer is stopped first, and its control list is emptied under the same lock that
    // OnMTimer takes, so no tick is posted for a control that is about to be deleted.
    CMTimer::KillTimer();
    m_mTimerId = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
        m_mTimerControls.clear();
    }
    ClearTimers();
    // The manager's own window timers can be killed only while the handle is still a window.
    if (m_hWnd && ws::IsWindow(m_hWnd)) {
        ws::KillTimer(m_hWnd, kTimerCaret);
        ws::KillTimer(m_hWnd, kTimerProgress);
        ws::KillTimer(m_hWnd, kTimerProgressDone);
    }
    m_tooltip.reset();
    m_airBladder.reset();
    m_airBladderOwner = 0;
    m_bkImage.reset();
    // Controls are deleted here, and their tooltip, caret and timer links are cleared, before the
    // image and font caches go away.
    RemoveAllControl();
    ClearImgResInfo();
    ClearTempFont();
    m_paintSurface.reset();
    m_pHover = m_pFocus = nullptr;
    m_pCaretOwner = nullptr;
    m_layers.clear();
    m_pLayerFocus = m_pLayerMouse = nullptr;
    // With the handle cleared, Invalidate, OnPaint and OnWindowMessage all do nothing until the
    // next Init.
    m_hWnd = 0;
}

// ---------------------------------------------------------------- in-place layers

void PaintManager::AddLayer(InplaceLayer* layer)
{
    // Null and repeated layers are ignored. Later entries are on top: under() searches from the
    // back and OnPaint draws from the front.
    if (layer && std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
        m_layers.push_back(layer);
}

void PaintManager::RemoveLayer(InplaceLayer* layer)
{
    // The focus and mouse pointers are cleared before the erase, so routing can never call a layer
    // that has been removed.
    if (m_pLayerFocus == layer) m_pLayerFocus = nullptr;
    if (m_pLayerMouse == layer) m_pLayerMouse = nullptr;
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
}

void PaintManager::SetLayerFocus(InplaceLayer* layer)
{
    // Setting the same layer again does nothing, so neither layer is told of a change that did not
    // happen.
    if (layer == m_pLayerFocus) return;
    InplaceLayer* old = m_pLayerFocus;
    m_pLayerFocus = layer;
    if (old) old->OnLayerFocus(false);
    // The old layer's owner may have handed the keyboard on meanwhile.
    if (layer && m_pLayerFocus == layer) layer->OnLayerFocus(true);
}

// Returns nonzero when a layer took the message; OnWindowMessage then stops and returns that value
// to the window system.
LRESULT PaintManager::RouteToLayers(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_layers.empty()) return 0;
    // Checks that a stored pointer is still in m_layers and visible, which guards m_pLayerFocus
    // and m_pLayerMouse against stale entries.
    auto live = [this](InplaceLayer* l) {
        return l && std::find(m_layers.begin(), m_layers.end(), l) != m_layers.end() && l->IsLayerVisible();
    };
    // Walks from the back, so the topmost visible layer containing the point wins.
    auto under = [&](CPoint pt) -> InplaceLayer* {
        for (size_t i = m_layers.size(); i-- > 0;)
            if (m_layers[i]->IsLayerVisible() && m_layers[i]->GetLayerRect().PtInRect(pt)) return m_layers[i];
        return nullptr;
    };
    CPoint pt(ws::GetXParam(lParam), ws::GetYParam(lParam));
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_IME_COMPOSITION:
        // With no live focused layer, key messages return 0 and go on to the controls.
        return live(m_pLayerFocus) ? m_pLayerFocus->OnLayerMessage(msg, wParam, lParam) : 0;
    case WM_TIMER:
        // Other timer ids return 0 here, so control timers and the manager's own timers still
        // reach OnTimerMsg.
        if (wParam != kTimerLayerCaret) return 0;
        if (live(m_pLayerFocus))
            m_pLayerFocus->OnLayerMessage(msg, wParam, lParam);
        else
            ws::KillTimer(m_hWnd, kTimerLayerCaret);
        return 1;
    case WM_KILLFOCUS:
        // The window lost the keyboard: so did its layer.
        SetLayerFocus(nullptr);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        InplaceLayer* hit = under(pt);
        if (!hit) {
            // A press elsewhere takes the keyboard from the layer; the press itself goes on.
            if (m_pLayerFocus) SetLayerFocus(nullptr);
            return 0;
        }
        // The window takes the mouse capture, so the matching button-up arrives here and reaches
        // the same layer even outside the window.
        m_pLayerMouse = hit;
        if (!m_bCaptured && m_hWnd) {
            ws::SetCapture(m_hWnd);
            m_bCaptured = 1;
        }
        hit->OnLayerMessage(msg, wParam, lParam);
        return 1;
    }
    case WM_MOUSEMOVE:
        // While a layer holds the press, it gets every move and the move is taken.
        if (live(m_pLayerMouse)) return m_pLayerMouse->OnLayerMessage(msg, wParam, lParam), 1;
        if (InplaceLayer* hit = under(pt)) {
            hit->OnLayerMessage(msg, wParam, lParam);
            // A move over a layer without a press is shown to that layer but returns 0, so
            // controls also see it.
            ws::SetCursor(ws::Cursor::IBeam);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        // The release goes to the layer that took the press. The capture is released even if that
        // layer has since been removed.
        InplaceLayer* l = m_pLayerMouse;
        if (!l) return 0;
        m_pLayerMouse = nullptr;
        if (m_bCaptured) ws::ReleaseCapture();
        m_bCaptured = 0;
        if (live(l)) l->OnLayerMessage(msg, wParam, lParam);
        return 1;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- controls

MControl* PaintManager::CreateControl(MObject* parent, const std::wstring& className, UINT id, CRect rect,
                                      const std::wstring& title, int visible, int enabled)
{
    // Kind 1 puts the control into m_controls; CreateArea passes 0, which puts it into m_areas.
    return CreateControl(1, parent, className, id, rect, title, visible, enabled);
}

MControl* PaintManager::CreateArea(MObject* parent, const std::wstring& className, UINT id, CRect rect,
                                   const std::wstring& title, int visible, int enabled)
{
    return CreateControl(0, parent, className, id, rect, title, visible, enabled);
}

MControl* PaintManager::CreateControl(unsigned kind, MObject* parent, const std::wstring& className, UINT id,
                                      CRect rect, const std::wstring& title, int visible, int enabled)
{
    // The factory returns null for a class it cannot build, and nothing is then added.
    MControl* c =
        ControlFactory::Construct(FactoryWindow, className, parent, id, rect, title, visible, enabled);
    if (!c) return nullptr;
    c->SetManager(this);
    AddControl(kind, c);
    return c;
}

void PaintManager::AddControl(unsigned kind, MControl* control)
{
    if (!control) return;
    // Areas are painted before controls and are searched by GetControl, but mouse, key and window
    // messages are routed only through m_controls.
    if (kind == 0) {
        RLock lock(m_areaLock);
        m_areas.push_back(control);
    } else {
        RLock lock(m_controlLock);
        m_controls.push_back(control);
    }
    // A visible new control is marked for drawing, and its rect plus every later overlapping
    // control is invalidated.
    if (control->IsVisible()) OnControlUpdate(control->GetRect(), 1, control);
}

// Searches controls before areas, each entry before its children; the first match wins when ids
// repeat.
MControl* PaintManager::GetControl(UINT id)
{
    {
        RLock lock(m_controlLock);
        for (size_t i = 0; i < m_controls.size(); ++i) {
            MControl* c = m_controls[i];
            if (c->GetControlID() == id) return c;
            if (MControl* f = c->GetControl(id)) return f;
        }
    }
    RLock lock(m_areaLock);
    for (size_t i = 0; i < m_areas.size(); ++i) {
        MControl* c = m_areas[i];
        if (c->GetControlID() == id) return c;
        if (MControl* f = c->GetControl(id)) return f;
    }
    return nullptr;
}

int PaintManager::RemoveControl(MControl* control)
{
    // A pointer that is in neither list returns 0 and is not deleted; only controls the manager
    // holds are deleted.
    if (!control) return 0;
    bool found = false;
    {
        RLock lock(m_controlLock);
        auto it = std::find(m_controls.begin(), m_controls.end(), control);
        if (it != m_controls.end()) {
            m_controls.erase(it);
            found = true;
        }
    }
    if (!found) {
        RLock lock(m_areaLock);
        auto it = std::find(m_areas.begin(), m_areas.end(), control);
        if (it == m_areas.end()) return 0;
        m_areas.erase(it);
    }
    // The control loses focus while it still exists; OnControlRemoved then clears the manager's
    // pointers to it before delete.
    if (m_pFocus == control) control->SetControlFocus(0);
    CRect r = control->GetRect();
    OnControlRemoved(control);
    delete control;
    Invalidate();
    (void)r;
    return 1;
}

// Both lists are swapped out under their locks and deleted afterwards, so anything reaching the
// lists during a destructor finds them empty.
void PaintManager::RemoveAllControl()
{
    std::vector<MControl*> areas, controls;
    {
        RLock lock(m_areaLock);
        areas.swap(m_areas);
    }
    {
        RLock lock(m_controlLock);
        controls.swap(m_controls);
    }
    for (MControl* c : areas) {
        OnControlRemoved(c);
        delete c;
    }
    for (MControl* c : controls) {
        OnControlRemoved(c);
        delete c;
    }
    m_pHover = m_pFocus = nullptr;
}

// Every manager field that may point at the control is cleared, so nothing is called on it after
// delete.
void PaintManager::OnControlRemoved(MControl* control)
{
    if (!control) return;
    if (m_pHover == control) m_pHover = nullptr;
    if (m_pFocus == control) m_pFocus = nullptr;
    if (m_pCaretOwner == control) {
        m_pCaretOwner = nullptr;
        m_bCaretShown = 0;
    }
    // The tooltip is tied to a control by its id, not by its pointer.
    if (m_nTooltipCtrlID && m_nTooltipCtrlID == int(control->GetControlID())) ClearTooltip();
    // Stops its window timers and drops it from the shared-timer list, so neither kind of tick
    // reaches a deleted control.
    KillTimer(control);
    std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
    m_mTimerControls.erase(std::remove(m_mTimerControls.begin(), m_mTimerControls.end(), control),
                           m_mTimerControls.end());
}

// ---------------------------------------------------------------- window messages

int PaintManager::ModifierCode()
{
    // Shift alone gives 16, Control 17 and Alt 18, combined with OR; Shift with Control therefore
    // also gives 17.
    int code = 0;
    if (ws::GetKeyState(VK_SHIFT) < 0) code |= 16;
    if (ws::GetKeyState(VK_CONTROL) < 0) code |= 17;
    if (ws::GetKeyState(VK_MENU) < 0) code |= 18;
    return code;
}

LRESULT PaintManager::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd) return 0;
    if (LRESULT taken = RouteToLayers(msg, wParam, lParam)) return taken;
    {
        RLock lock(m_controlLock);
        // The first control returning nonzero swallows the message, and 0 goes back to the window
        // system.
        for (size_t i = 0; i < m_controls.size(); ++i)
            if (m_controls[i]->OnWindowMessage(msg, wParam, lParam)) return 0;
    }
    // For move and button messages these are client coordinates; the wheel handler converts its
    // screen point separately.
    CPoint pt(ws::GetXParam(lParam), ws::GetYParam(lParam));
    UINT flags = UINT(wParam);
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 1;
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (!mmi) return 0;
        // Only positive sizes override the limits the system filled in; 0 keeps them.
        if (m_minSize.cx > 0) mmi->minTrackSize.x = m_minSize.cx;
        if (m_minSize.cy > 0) mmi->minTrackSize.y = m_minSize.cy;
        if (m_maxSize.cx > 0) mmi->maxTrackSize.x = mmi->maxSize.x = m_maxSize.cx;
        if (m_maxSize.cy > 0) mmi->maxTrackSize.y = mmi->maxSize.y = m_maxSize.cy;
        // A maximised dialog fills the work area, never the task bar.
        CRect work = ws::GetWorkArea();
        // A fallback of 1280 x 720 is used when the work area cannot be read.
        if (work.IsRectEmpty()) work = CRect(0, 0, 1280, 720);
        mmi->maxPosition = work.TopLeft();
        // The work area decides the maximised size, replacing any maxSize just taken from
        // m_maxSize.
        mmi->maxSize = CPoint(work.Width(), work.Height());
        return 1;
    }
    case WM_NCDESTROY:
        DestroyData();
        return 1;
    case WM_CREATE:
    case WM_DESTROY:
    case WM_SIZE:
    case WM_CHAR:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEHOVER:
        return 1;
    case WM_NCACTIVATE:
        // wParam 0 means the window is becoming inactive, so any press, capture and hover are
        // dropped.
        if (!wParam) OnDeactivate();
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return OnKeyDownMsg(UINT(wParam));
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveMsg(flags, pt);
        return 1;
    case WM_MOUSELEAVE:
        OnMouseLeaveMsg();
        return 1;
    case WM_LBUTTONDOWN:
        OnButtonDown(true, flags, pt);
        return 1;
    case WM_LBUTTONUP:
        OnButtonUp(true, flags, pt);
        return 1;
    case WM_LBUTTONDBLCLK:
        OnButtonDblClk(true, flags, pt);
        return 1;
    case WM_RBUTTONDOWN:
        OnButtonDown(false, flags, pt);
        return 1;
    case WM_RBUTTONUP:
        OnButtonUp(false, flags, pt);
        return 1;
    case WM_MOUSEWHEEL:
        return OnMouseWheelMsg(wParam, lParam);
    case WM_TIMER:
        OnTimerMsg(UINT(wParam));
        return 0;
    // Clearing m_tickPending when the list is copied lets OnMTimer post the next tick while this
    // round runs.
    case kSharedTimerTick: {
        // Ticks run on the window thread: controls are never touched by two threads at once.
        std::vector<MControl*> list;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
            list = m_mTimerControls;
            m_tickPending = false;
        }
        bool ticked = false;
        // Read once per round; a window hidden or minimised does not tick any control.
        const bool shown = WindowShown();
        for (size_t i = 0; i < list.size(); ++i) {
            MControl* c = list[i];
            {
                // The control may have been removed by an earlier tick of this round.
                std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
                if (std::find(m_mTimerControls.begin(), m_mTimerControls.end(), c) == m_mTimerControls.end())
                    continue;
            }
            // Controls that are stopped or hidden are skipped but stay in the list for later
            // rounds.
            if (shown && c->IsRunTimer() && c->IsVisible() && c->IsParentVisible()) {
                c->OnTimer();
                ticked = true;
            }
        }
        if (!ticked) {
            // Nobody to animate: sleep until a control or a paint asks for ticks again. Under
            // the lock, so that a control registered meanwhile is not left without ticks.
            std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
            // Pauses only if nobody wants ticks. ResumeSharedTimer, from OnPaint or AddMTimer,
            // starts ticks again.
            if (m_mTimerId && !SharedTimerWanted()) PauseTimer(m_mTimerId, true);
        }
        return 1;
    }
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // The message is forwarded, with its code shifted by 0x2000, to the window whose handle is
        // in lParam, and that window's result is returned. Without a handle, 0 is returned.
        if (lParam) return ws::SendMessage(HWND(lParam), msg + 0x2000, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

void PaintManager::OnMouseMoveMsg(UINT flags, CPoint pt)
{
    RouteMouseMove(flags, pt);
    // While a button is held the pressed control keeps the cursor it had, wherever the pointer
    // goes, as a captured pointer does.
    if (!m_bButtonDown) UpdateCursor(pt);
}

void PaintManager::UpdateCursor(CPoint pt)
{
    // The search runs from the back, so the topmost control that claims the point sets the cursor;
    // otherwise the arrow is used.
    HCURSOR cursor = HCURSOR::Arrow;
    {
        RLock lock(m_controlLock);
        for (size_t i = m_controls.size(); i-- > 0;)
            if (m_controls[i]->CursorAt(pt, cursor)) break;
    }
    ws::SetCursor(cursor);
}

void PaintManager::RouteMouseMove(UINT flags, CPoint pt)
{
    // Tracking is requested once; WM_MOUSELEAVE and deactivation clear the flag, so the next move
    // asks again.
    if (!m_bTracking) {
        ws::TrackMouseEvent(m_hWnd, true, 400);
        m_bTracking = 1;
    }
    // A hover control still under the pointer gets the move alone; the other controls are not
    // walked.
    if (m_pHover && m_bTracking && m_pHover->PtInRect(pt) && m_pHover->OnCheckMouseResponse(flags, pt)) {
        m_pHover->OnMouseMove(flags, pt);
        return;
    }
    // Any move that leaves the fast path clears the tooltip text.
    if (m_nTooltipCtrlID || !m_strTooltip.empty()) ClearTooltip();
    if (m_bButtonDown) {
        // A pressed control keeps receiving moves while the button is held, even outside it.
        if (m_pHover) m_pHover->OnMouseMove(flags, pt);
        return;
    }
    if (!m_bTracking) {
        m_pHover = nullptr;
        return;
    }
    MControl* hover = nullptr;
    RLock lock(m_controlLock);
    // Every control sees the move, so one the pointer has just left can drop its hover look; the
    // last matching control in the list becomes the hover.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        MControl* c = m_controls[i];
        c->OnMouseMove(flags, pt);
        // The index and identity are checked again because OnMouseMove may remove controls; the
        // lock is recursive, so that removal does not block.
        if (i < m_controls.size() && m_controls[i] == c && TakesInput(c) && c->PtInRect(pt)) hover = c;
    }
    m_pHover = hover;
}

void PaintManager::OnMouseLeaveMsg()
{
    if (m_tooltip) m_tooltip->Hide();
    m_bTracking = 0;
    // While a button is held, the pressed control keeps its hover state, as under capture.
    if (m_bButtonDown) return;
    if (MControl* h = m_pHover) {
        // A move to (-1, -1) lies outside every control and ends the hover look.
        h->OnMouseMove(0, CPoint(-1, -1));
        m_pHover = nullptr;
    }
}

MControl* PaintManager::PressTarget(UINT flags, CPoint pt)
{
    // A press without a move before it (the first click after the window appeared) still
    // reaches the control under the pointer.
    if (!m_pHover || !m_pHover->PtInRect(pt)) OnMouseMoveMsg(flags, pt);
    // A press anywhere but on the focused control takes focus from it, even a press on empty
    // space.
    if (m_pFocus && m_pFocus != m_pHover) {
        m_pFocus->SetControlFocus(0);
        m_pFocus = nullptr;
    }
    MControl* h = m_pHover;
    // Returns null when no responsive control lies under the point; the press then falls through
    // to the caption-drag check.
    return TakesInput(h) && h->PtInRect(pt) && h->OnCheckMouseResponse(flags, pt) ? h : nullptr;
}

void PaintManager::OnButtonDown(bool left, UINT flags, CPoint pt)
{
    if (MControl* h = PressTarget(flags, pt)) {
        m_bButtonDown = 1;
        // The pressed control becomes the focus, and RouteMouseMove keeps it as m_pHover until the
        // release.
        m_pFocus = h;
        if (left)
            h->OnLButtonDown(flags, pt);
        else
            h->OnRButtonDown(flags, pt);
        if (!m_bCaptured && m_hWnd) {
            ws::SetCapture(m_hWnd);
            m_bCaptured = 1;
        }
        return;
    }
    // A press in the caption rect with dragging on hands the window to the system move loop. The
    // capture is released first, since that loop needs the mouse.
    if (left && m_bWndDrag && m_rcCaption.PtInRect(pt) && m_hWnd) {
        ws::ReleaseCapture();
        m_bCaptured = 0;
        ws::SendMessage(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
}

void PaintManager::OnButtonUp(bool left, UINT flags, CPoint pt)
{
    // A release always ends the press and the capture, whether or not a control takes it.
    if (m_bCaptured) ws::ReleaseCapture();
    m_bCaptured = 0;
    m_bButtonDown = 0;
    MControl* h = m_pHover;
    // During a press m_pHover is the pressed control, so the release goes to the same control that
    // got the press.
    if (!TakesInput(h)) return;
    if (left)
        h->OnLButtonUp(flags, pt);
    else
        h->OnRButtonUp(flags, pt);
    // The handler may have removed the control (OnControlRemoved clears m_pHover).
    if (m_pHover && !m_pHover->GetRect().PtInRect(pt)) m_pHover = nullptr;
    UpdateCursor(pt); // released over another control, or none
}

void PaintManager::OnButtonDblClk(bool left, UINT flags, CPoint pt)
{
    // Under the rules of a press: the focus moves to the control double-clicked.
    MControl* h = PressTarget(flags, pt);
    if (!h) return;
    m_bButtonDown = 1;
    m_pFocus = h;
    if (!m_bCaptured && m_hWnd) {
        ws::SetCapture(m_hWnd);
        m_bCaptured = 1;
    }
    // A right double-click only takes focus and capture; no handler is called.
    if (left) h->OnLButtonDblClk(flags, pt);
}

int PaintManager::OnMouseWheelMsg(WPARAM wParam, LPARAM lParam)
{
    CPoint pt = ws::ScreenToClient(m_hWnd, CPoint(ws::GetXParam(lParam), ws::GetYParam(lParam)));
    // The high word of wParam is a signed delta. For example, 240 gives 2 notches scrolling with
    // direction 0, and -120 gives 1 notch with direction 1; a delta of 60 gives 0 notches and
    // nothing scrolls.
    int delta = int16_t((wParam >> 16) & 0xFFFF);
    int notches = delta / WHEEL_DELTA;
    unsigned direction = notches <= 0 ? 1 : 0;
    int handled = 0;
    for (int n = 0; n < std::abs(notches); ++n) {
        // For each notch the hover control goes first; otherwise the first control in list order
        // that takes the scroll.
        if (m_pHover && m_pHover->OnScroll(1, direction, pt)) {
            handled = 1;
            continue;
        }
        RLock lock(m_controlLock);
        for (size_t i = 0; i < m_controls.size(); ++i)
            if (m_controls[i]->OnScroll(1, direction, pt)) {
                handled = 1;
                break;
            }
    }
    return handled;
}

void PaintManager::OnDeactivate()
{
    m_bTracking = 0;
    if (m_bCaptured) ws::ReleaseCapture();
    m_bCaptured = 0;
    bool held = m_bButtonDown;
    m_bButtonDown = 0;
    if (m_tooltip) m_tooltip->Hide();
    if (MControl* h = m_pHover) {
        // A held press is ended with a release at (-1, -1), outside the control; otherwise a move
        // there ends the hover look.
        if (held)
            h->OnLButtonUp(0, CPoint(-1, -1));
        else
            h->OnMouseMove(0, CPoint(-1, -1));
    }
    m_pHover = nullptr;
    Invalidate();
}

int PaintManager::OnKeyDownMsg(UINT vk)
{
    unsigned mod = unsigned(ModifierCode());
    // The hover control gets the key first, then each control in order; the first nonzero result
    // stops the search.
    if (m_pHover && m_pHover->OnKeyDown(vk, 1, mod)) return 1;
    RLock lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->OnKeyDown(vk, 1, mod)) return 1;
    return 0;
}

int PaintManager::PreTranslateMessage(const MSG& msg)
{
    // Only this window's messages are examined; anything else passes untouched.
    if (!m_hWnd || msg.window != m_hWnd) return 0;
    if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_TAB) {
        int code = ModifierCode();
        // Tab alone moves forward and Shift+Tab backward; with Control or Alt held, Tab goes on to
        // the controls.
        if (code != 0 && code != 16) return 0;
        MControl* next = GetNextFocusControl(code == 16);
        if (!next || next == m_pFocus) return 0;
        SetFocusControl(next);
        // Returning 1 keeps the Tab from being translated and dispatched.
        return 1;
    }
    // Mouse messages are shown to the tooltip window before dispatch.
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) && m_tooltip) m_tooltip->Relay(msg);
    return 0;
}

MControl* PaintManager::GetNextFocusControl(bool backwards)
{
    RLock lock(m_controlLock);
    size_t n = m_controls.size();
    if (!n) return nullptr;
    auto ok = [](MControl* c) { return c->IsVisible() && c->IsEnabled() && c->IsTabStop(); };
    auto it = std::find(m_controls.begin(), m_controls.end(), m_pFocus);
    // With no focused control in the list, the first eligible control is picked, or the last when
    // going backwards.
    if (it == m_controls.end()) {
        if (!backwards) {
            for (size_t i = 0; i < n; ++i)
                if (ok(m_controls[i])) return m_controls[i];
        } else {
            for (size_t i = n; i-- > 0;)
                if (ok(m_controls[i])) return m_controls[i];
        }
        return nullptr;
    }
    size_t cur = size_t(it - m_controls.begin());
    for (size_t k = 1; k < n; ++k) {
        // Wraps around, skipping the current control. For example, with 4 controls and focus at
        // index 1, going backwards checks indices 0, 3 and 2.
        MControl* c = m_controls[backwards ? (cur + n - k) % n : (cur + k) % n];
        if (ok(c)) return c;
    }
    return nullptr;
}

void PaintManager::SetFocusControl(MControl* control)
{
    if (control == m_pFocus) return;
    MControl* old = m_pFocus;
    // The field changes before the callbacks run, so both controls see the new focus from inside
    // SetControlFocus.
    m_pFocus = control;
    if (old) old->SetControlFocus(0);
    if (control) control->SetControlFocus(1);
}

// ---------------------------------------------------------------- tooltip

void PaintManager::SetTooltip(const std::wstring& text, CRect)
{
    m_strTooltip = text;
    if (text.empty()) {
        if (m_tooltip) m_tooltip->SetText(text);
        return;
    }
    // The tooltip window is created on the first non-empty text and needs a window to attach to.
    if (!m_tooltip && m_hWnd) m_tooltip = std::make_unique<TooltipWnd>(m_hWnd);
    if (m_tooltip) m_tooltip->SetText(text);
}

void PaintManager::ClearTooltip()
{
    m_strTooltip.clear();
    if (m_tooltip) m_tooltip->SetText(std::wstring());
    m_nTooltipCtrlID = 0;
}

bool PaintManager::IsTooltipShown() const
{
    return m_tooltip && m_tooltip->IsShown();
}

// ---------------------------------------------------------------- control timers

int PaintManager::SetTimer(MControl* control, UINT key, UINT ms)
{
    // A record for the same control, key and window keeps its event id; if that record is already
    // running, 0 is returned.
    if (!control || !m_hWnd) return 0;
    std::lock_guard<std::mutex> lock(m_timerLock);
    for (auto& t : m_timers) {
        if (t.control == control && t.key == key && t.hwnd == m_hWnd) {
            if (t.running) return 0;
            if (!ws::SetTimer(m_hWnd, t.eventId, ms)) return 0;
            t.running = true;
            return 1;
        }
    }
    // Event ids cycle through 0..239; skip 0 and the ids the manager uses for itself.
    do {
        // For example, the counter at 239 wraps to 0, which is skipped, so the next id is 1.
        m_timerCounter = (m_timerCounter + 1) % 240;
    } while (m_timerCounter == 0 || m_timerCounter == kTimerTooltip || m_timerCounter == kTimerProgressDone ||
             m_timerCounter == kTimerProgress);
    UINT id = m_timerCounter;
    if (!ws::SetTimer(m_hWnd, id, ms)) return 0;
    // The record outlives KillTimer with running set to false, so a restart reuses its id.
    m_timers.push_back({m_hWnd, control, key, id, true});
    return 1;
}

int PaintManager::KillTimer(MControl* control, UINT key)
{
    std::lock_guard<std::mutex> lock(m_timerLock);
    for (auto& t : m_timers) {
        // Only the first running record that matches is stopped; it stays in the list for reuse.
        if (t.control == control && t.key == key && t.running) {
            t.running = false;
            // Another record may share the event id after the counter wrapped.
            bool shared = std::any_of(m_timers.begin(), m_timers.end(), [&](const ControlTimer& o) {
                return &o != &t && o.running && o.eventId == t.eventId;
            });
            // The window timer is stopped only if no other running record uses the same event id.
            if (!shared && m_hWnd) ws::KillTimer(m_hWnd, t.eventId);
            return 1;
        }
    }
    return 0;
}

void PaintManager::KillTimer(MControl* control)
{
    std::lock_guard<std::mutex> lock(m_timerLock);
    for (auto& t : m_timers) {
        if (t.control != control || !t.running) continue;
        // This control's own records are not counted as sharing, since all of them are removed
        // below.
        bool shared = std::any_of(m_timers.begin(), m_timers.end(), [&](const ControlTimer& o) {
            return o.control != control && o.running && o.eventId == t.eventId;
        });
        if (!shared && m_hWnd && ws::IsWindow(m_hWnd)) ws::KillTimer(m_hWnd, t.eventId);
    }
    // Every record of the control goes, running or not.
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [control](const ControlTimer& t) { return t.control == control; }),
                   m_timers.end());
}

void PaintManager::ClearTimers()
{
    std::lock_guard<std::mutex> lock(m_timerLock);
    for (auto& t : m_timers)
        if (t.running && m_hWnd && ws::IsWindow(m_hWnd)) ws::KillTimer(m_hWnd, t.eventId);
    m_timers.clear();
}

void PaintManager::OnTimerMsg(UINT id)
{
    // The manager's own ids are handled before the control records are searched.
    if (id == kTimerCaret) {
        m_bCaretPhase = !m_bCaretPhase;
        InvalidateRect(m_rcCaret, 0);
        return;
    }
    if (id == kTimerProgress) {
        // The shown value climbs 2 per tick toward the target: shown 40 and target 45 give 42, 44,
        // 45, and then the timer stops.
        if (m_nProgressShown < m_nProgress) m_nProgressShown = std::min(m_nProgress, m_nProgressShown + 2);
        if (m_nProgressShown >= 100) {
            ws::KillTimer(m_hWnd, kTimerProgress);
            // At 100 the progress timer ends, and one more tick 50 ms later repaints the overlay.
            ws::SetTimer(m_hWnd, kTimerProgressDone, 50);
        } else if (m_nProgressShown >= m_nProgress) {
            ws::KillTimer(m_hWnd, kTimerProgress);
        }
        InvalidateRect(m_rcMessage, 0);
        return;
    }
    if (id == kTimerProgressDone) {
        ws::KillTimer(m_hWnd, kTimerProgressDone);
        InvalidateRect(m_rcMessage, 0);
        return;
    }
    if (id == kTimerTooltip) return;
    std::vector<MControl*> due;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        // Controls are collected under the lock and called outside it. m_timerLock is not
        // recursive, so an OnTimer that calls SetTimer or KillTimer would otherwise block.
        for (auto& t : m_timers)
            if (t.running && t.eventId == id) due.push_back(t.control);
    }
    for (MControl* c : due) {
        {
            // An earlier control's tick may have removed this one.
            std::lock_guard<std::mutex> lock(m_timerLock);
            if (std::none_of(m_timers.begin(), m_timers.end(),
                             [&](const ControlTimer& t) { return t.control == c && t.running; }))
                continue;
        }
        c->OnTimer();
    }
}

// ---------------------------------------------------------------- shared timer

UINT PaintManager::SetMTimer(UINT ms)
{
    // A new shared timer replaces the old one and is paused at once if no control wants ticks yet.
    if (m_mTimerId) CMTimer::KillTimer(m_mTimerId);
    m_mTimerId = CMTimer::SetTimer(ms);
    std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
    if (m_mTimerId && !SharedTimerWanted()) PauseTimer(m_mTimerId, true);
    return m_mTimerId;
}

bool PaintManager::WindowShown() const
{
    return m_hWnd && ws::IsWindowVisible(m_hWnd) && !ws::IsIconic(m_hWnd);
}

// Reads m_mTimerControls without locking; each caller in this document holds m_mTimerLock.
bool PaintManager::SharedTimerWanted()
{
    if (!WindowShown()) return false;
    return std::any_of(m_mTimerControls.begin(), m_mTimerControls.end(),
                       [](MControl* c) { return c->IsRunTimer() && c->IsVisible() && c->IsParentVisible(); });
}

void PaintManager::ResumeSharedTimer()
{
    std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
    // Only a paused timer is resumed, and only when a shown control wants ticks.
    if (m_mTimerId && IsTimerPaused(m_mTimerId) && SharedTimerWanted()) PauseTimer(m_mTimerId, false);
}

void PaintManager::KillMTimer(UINT id)
{
    CMTimer::KillTimer(id);
    // The stored id is forgotten only when it is the one being killed.
    if (id == m_mTimerId) m_mTimerId = 0;
}

void PaintManager::AddMTimer(MControl* control)
{
    std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
    // Nothing checks for duplicates; DeleteTimer removes one occurrence per call.
    m_mTimerControls.push_back(control);
    ResumeSharedTimer();
}

void PaintManager::DeleteTimer(MControl* control)
{
    std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
    auto it = std::find(m_mTimerControls.begin(), m_mTimerControls.end(), control);
    if (it != m_mTimerControls.end()) m_mTimerControls.erase(it);
}

void PaintManager::OnMTimer(unsigned id)
{
    HWND hwnd;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
        // The empty-list check and the pending flag are read under the lock that the tick handler
        // and DestroyData also take.
        if (m_mTimerControls.empty()) {
            // Ticks with no control to take them only wake this thread: sleep until one is added.
            PauseTimer(id, true);
            return;
        }
        if (m_tickPending) return;
        hwnd = m_hWnd;
        // Marked pending only when there is a window to post to; with no window, nothing is
        // posted.
        m_tickPending = hwnd != 0;
    }
    // One tick in flight at a time: a busy window skips ticks rather than queueing them.
    if (hwnd && !ws::PostMessage(hwnd, kSharedTimerTick, id, 0)) {
        std::lock_guard<std::recursive_mutex> lock(m_mTimerLock);
        m_tickPending = false;
    }
}

// ---------------------------------------------------------------- painting

void PaintManager::Invalidate()
{
    if (m_hWnd) ws::InvalidateRect(m_hWnd, nullptr, false);
}

void PaintManager::InvalidateRect(CRect rect, int erase)
{
    if (!m_hWnd) return;
    // A layered window is repainted whole, because OnPaint hands the full surface to
    // UpdateLayeredWindow.
    if (m_bLayered)
        ws::InvalidateRect(m_hWnd, nullptr, true);
    else
        ws::InvalidateRect(m_hWnd, &rect, erase != 0);
}

// The control is marked for drawing, and so is each visible control after it, first in areas and
// then in controls, that overlaps rect, because those paint on top. The invalid rect grows to
// cover them. Always returns 0.
int PaintManager::OnControlUpdate(CRect rect, int redraw, MControl* control)
{
    if (!control) return 0;
    DWORD back = m_backColor.value;
    if (redraw) control->SetUpdate(0, back);
    CRect invalid = rect;
    if (m_hWnd) {
        bool met = false;
        auto walk = [&](std::vector<MControl*>& list) {
            for (size_t i = 0; i < list.size(); ++i) {
                MControl* c = list[i];
                // met carries over from the areas walk, so for an area every overlapping control
                // is redrawn too.
                if (c == control) {
                    met = true;
                    continue;
                }
                if (met && c->IsVisible() && c->GetRect().Intersects(rect)) {
                    c->SetUpdate(0, back);
                    invalid.UnionRect(invalid, c->GetRect());
                }
            }
        };
        {
            RLock lock(m_areaLock);
            walk(m_areas);
        }
        {
            RLock lock(m_controlLock);
            walk(m_controls);
        }
    }
    InvalidateRect(invalid, 0);
    return 0;
}

int PaintManager::LoadBKImage(const std::wstring& fileName)
{
    m_bkImage.reset();
    // The file name is taken relative to the current skin folder.
    std::wstring path = platform::FromUtf8(Manager::GetSkinFolder()) + fileName;
    m_bkImage = MRender::LoadImageFromFile(path);
    Invalidate();
    return m_bkImage ? 1 : 0;
}

int PaintManager::LoadBKImage(UINT id, const std::wstring& type)
{
    m_bkImage.reset();
    // Loaded through the application cache as a single frame, so a repeat call reuses the cached
    // image.
    ImgResInfo* info = AddImgResInfo(id, type, 1, 1);
    if (info) m_bkImage = info->image;
    Invalidate();
    return m_bkImage ? 1 : 0;
}

void PaintManager::SetBackMode(enumBackMode mode, int value)
{
    m_backMode = mode;
    m_backValue = value;
}

void PaintManager::SetBackColor(COLORREF background, COLORREF border)
{
    m_backColor = background;
    m_borderColor = border;
}

void PaintManager::GetClientRect(CRect& rect)
{
    rect = m_hWnd ? ws::GetClientRect(m_hWnd) : CRect();
}

void PaintManager::GetWindowRect(CRect& rect)
{
    rect = m_hWnd ? ws::GetWindowRect(m_hWnd) : CRect();
}

void PaintManager::GetClientSize(int& cx, int& cy)
{
    CRect r;
    GetClientRect(r);
    cx = r.Width();
    cy = r.Height();
}

int PaintManager::OnPaint()
{
    if (!m_hWnd) return 0;
    // A control shown again, or the window shown from the tray, animates from its first frame.
    ResumeSharedTimer();
    // A minimised window is validated without drawing, so the system stops asking for this paint.
    if (ws::IsIconic(m_hWnd)) {
        ws::ValidateRect(m_hWnd);
        return 0;
    }
    CRect update;
    // With nothing to update there is nothing to draw or copy.
    if (!ws::GetUpdateRect(m_hWnd, update)) return 0;
    CRect client = ws::GetClientRect(m_hWnd);
    HDC frame = ws::BeginPaint(m_hWnd, update);
    if (!frame || client.IsRectEmpty()) return 0;
    // The off-screen surface is rebuilt only when the client size changes, and reused otherwise.
    if (!m_paintSurface || m_paintSurface->Width() != client.Width() ||
        m_paintSurface->Height() != client.Height())
        m_paintSurface = std::make_unique<ws::Surface>(client.Width(), client.Height());
    HDC dc = m_paintSurface.get();
    // Layered windows redraw the whole client area, since the whole surface is handed over.
    if (m_bLayered) update = client;

    if (m_bkImage) {
        // A fresh start for the region: transparent black, as a new 32-bit surface would be;
        // the image may not cover all of it.
        dc->Clear(update, m_bOpaqueBack && !m_bLayered ? Opaque254(m_backColor) : 0);
        if (m_backMode == BACK_MODE_FRAME)
            MRender::DrawImageFrame(dc, m_bkImage.get(), client, 0, 0, m_bkImage->Width(),
                                    m_bkImage->Height(), m_backValue);
        else
            MRender::DrawImage(dc, m_bkImage.get(), CRect(0, 0, m_bkImage->Width(), m_bkImage->Height()), 0,
                               0, m_bkImage->Width(), m_bkImage->Height());
    } else {
        // Every pixel is written exactly once: the 1-pixel border, then the inside. Filling the
        // whole region three times over cost more than a tenth of a full repaint.
        CRect inner = client;
        inner.DeflateRect(1, 1);
        // For example, client (0, 0, 100, 50) with inner (1, 1, 99, 49) gives strips for rows 0
        // and 49, and columns 0 and 99 between them, with no overlap.
        const CRect edges[4] = {CRect(client.left, client.top, client.right, inner.top),
                                CRect(client.left, inner.bottom, client.right, client.bottom),
                                CRect(client.left, inner.top, inner.left, inner.bottom),
                                CRect(inner.right, inner.top, client.right, inner.bottom)};
        CRect part;
        for (const CRect& edge : edges)
            if (part.IntersectRect(edge, update)) dc->Clear(part, Opaque254(m_borderColor));
        if (part.IntersectRect(inner, update)) dc->Clear(part, Opaque254(m_backColor));
    }
    CRect clip = m_bLayered ? client : update;
    // m_paintClip holds the clip only while drawing runs and is empty otherwise.
    m_paintClip = clip;
    {
        // Drawing order is areas, controls, layers, then the caret; each draws over the one
        // before.
        RLock lock(m_areaLock);
        for (size_t i = 0; i < m_areas.size(); ++i)
            m_areas[i]->Draw(dc, clip);
    }
    {
        RLock lock(m_controlLock);
        for (size_t i = 0; i < m_controls.size(); ++i)
            m_controls[i]->Draw(dc, clip);
    }
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i]->IsLayerVisible() && clip.Intersects(m_layers[i]->GetLayerRect()))
            m_layers[i]->DrawLayer(dc, clip);
    DrawCaret(dc, clip);
    m_paintClip = CRect();
    if (m_bLayered) {
        // Pixels left with alpha 0 but a colour are made opaque; transparent black stays.
        uint8_t* data = dc->Data();
        int stride = dc->Stride();
        // Only the update rect is scanned, and for a layered window that is the whole client area.
        for (int y = update.top; y < update.bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = update.left; x < update.right; ++x)
                if ((row[x] >> 24) == 0 && (row[x] & 0xFFFFFF)) row[x] |= 0xFF000000;
        }
        dc->MarkDirty();
    }
    // The overlay is drawn after the alpha pass with fully opaque colours, so the pass cannot
    // change it.
    if (!m_strMessage.empty()) PaintOverlay(dc);
    if (m_bLayered) {
        // The layered style is set on every paint before the surface is handed to the window
        // system.
        ws::SetWindowExStyle(m_hWnd, ws::GetWindowExStyle(m_hWnd) | WS_EX_LAYERED);
        ws::UpdateLayeredWindow(m_hWnd, *dc);
    } else {
        frame->CopyFrom(*dc, update);
        ws::EndPaint(m_hWnd, update);
    }
    if (int pause = g_paintPauseMs.load()) platform::GetClock().SleepMs(pause);
    return 1;
}

void PaintManager::PaintOverlay(HDC dc)
{
    CRect r = m_rcMessage;
    dc->Clear(r, ws::MakeArgb(255, 20, 20, 20));
    ws::FrameRect(*dc, r, ws::MakeArgb(255, 109, 109, 109), 2);
    FontSpec font;
    font.family = Manager::GetFontName();
    font.sizePx = m_nMessageFont;
    std::wstring text = m_strMessage;
    if (m_nProgress >= 0) {
        // For example, a rect 304 px wide leaves 300 px inside, and 40 percent gives a 120 px bar.
        CRect bar(r.left + 2, r.bottom - 6,
                  r.left + 2 + (r.Width() - 4) * std::clamp(m_nProgressShown, 0, 100) / 100, r.bottom - 2);
        ws::FillRect(*dc, bar, Manager::GetSelectColor().GetValue());
        text += L" " + std::to_wstring(std::clamp(m_nProgressShown, 0, 100)) + L"%";
    }
    CRect t = r;
    t.DeflateRect(4, 4);
    ws::DrawText(*dc, t, text, font, 0xFFFFFFFF, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL);
}

void PaintManager::SetMessage(const std::wstring& text, CRect rect, int fontSize)
{
    CRect old = m_rcMessage;
    m_strMessage = text;
    m_rcMessage = rect;
    // A size of 0 or less falls back to 16. Progress -1 marks a plain message without a bar.
    m_nMessageFont = fontSize > 0 ? fontSize : 16;
    m_nProgress = -1;
    CRect u;
    // The union of the old and new boxes is repainted, so a moved or shrunk box leaves no trace.
    u.UnionRect(old, rect);
    InvalidateRect(u, 0);
}

void PaintManager::SetProgress(int percent, const std::wstring& text, CRect rect)
{
    if (text.empty()) {
        // Empty text removes the overlay, and its progress animation stops.
        SetMessage(text, CRect(), m_nMessageFont);
        if (m_hWnd) ws::KillTimer(m_hWnd, kTimerProgress);
        return;
    }
    if (rect.IsRectEmpty()) {
        CRect c;
        GetClientRect(c);
        // The default is a strip along the bottom of the client area: client (0, 0, 400, 300)
        // gives (0, 240, 400, 298).
        rect = CRect(c.left, c.bottom - 60, c.right, c.bottom - 2);
    }
    // A new progress box starts animating from 0; an update animates from the value already shown.
    bool fresh = m_nProgress < 0;
    m_strMessage = text;
    m_rcMessage = rect;
    m_nProgress = std::clamp(percent, 0, 100);
    if (fresh) m_nProgressShown = 0;
    // The 10 ms timer runs only while the shown value lags the target.
    if (m_hWnd && m_nProgressShown < m_nProgress) ws::SetTimer(m_hWnd, kTimerProgress, 10);
    InvalidateRect(rect, 0);
}

HBITMAP PaintManager::GenerateBitmap(MControl* control, CRect rect, DWORD backColor)
{
    if (!control || rect.IsRectEmpty()) return nullptr;
    CRect client;
    GetClientRect(client);
    CRect all;
    all.UnionRect(client, rect);
    // The surface runs from the origin to cover both client and rect, so the control draws at its
    // own coordinates; only rect is then copied out.
    ws::Surface s(all.right, all.bottom);
    // The background is forced opaque by setting the top byte.
    s.Clear(rect, backColor | 0xFF000000);
    control->SetUpdate(0, backColor);
    control->Draw(&s, rect);
    control->SetUpdate(0, backColor);
    ws::Surface out(rect.Width(), rect.Height());
    ws::Blit(out, 0, 0, s, rect, false);
    return ws::Image::FromSurface(out);
}

// ---------------------------------------------------------------- images and fonts

ImgResInfo* PaintManager::AddImgResInfo(const std::wstring& fileName, int frameCount)
{
    if (fileName.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(m_imageLock);
    auto it = m_imagesByName.find(fileName);
    // A name already loaded returns the cached entry. A failed load is not cached and is tried
    // again on the next call.
    if (it != m_imagesByName.end()) return it->second.get();
    ImagePtr img = MRender::LoadImageFromFile(platform::FromUtf8(Manager::GetSkinFolder()) + fileName);
    if (!img) return nullptr;
    auto info = std::make_unique<ImgResInfo>();
    info->image = img;
    info->frameCount = frameCount > 0 ? frameCount : 1;
    // Integer division: an image 100 px wide with 3 frames gives frames 33 px wide.
    info->frameWidth = img->Width() / info->frameCount;
    info->frameHeight = img->Height();
    info->fileName = fileName;
    ImgResInfo* raw = info.get();
    m_imagesByName[fileName] = std::move(info);
    return raw;
}

ImgResInfo* PaintManager::AddImgResInfo(UINT id, const std::wstring& type, int frameCount,
                                        int fromApplication)
{
    // Resources are files on this platform: <skin folder>/res/<id>.<type>.
    std::lock_guard<std::mutex> lock(m_imageLock);
    // Application and library images are cached apart, so the same id can name a different image
    // in each.
    auto& cache = fromApplication ? m_imagesApp : m_imagesLib;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second.get();
    std::wstring ext = type;
    // The type is lowercased for the extension, so id 7 with type "PNG" loads res/7.png.
    for (auto& c : ext)
        c = towlower(c);
    ImagePtr img = MRender::LoadImageFromFile(platform::FromUtf8(Manager::GetSkinFolder()) + L"res/" +
                                              std::to_wstring(id) + L"." + ext);
    if (!img) return nullptr;
    auto info = std::make_unique<ImgResInfo>();
    info->image = img;
    info->frameCount = frameCount > 0 ? frameCount : 1;
    info->frameWidth = img->Width() / info->frameCount;
    info->frameHeight = img->Height();
    info->resourceId = id;
    ImgResInfo* raw = info.get();
    cache[id] = std::move(info);
    return raw;
}

void PaintManager::ClearImgResInfo()
{
    std::lock_guard<std::mutex> lock(m_imageLock);
    m_imagesByName.clear();
    m_imagesApp.clear();
    m_imagesLib.clear();
}

void PaintManager::AddGDITempFont(UINT id, const std::wstring&)
{
    // The embedded face (Open Sans Semibold) is an installed font here; nothing to load.
    (void)id;
}

FontFamilyPtr PaintManager::AddTempFont(const std::wstring& family, const std::wstring& file)
{
    // On success the family is recorded both as private and as a known font.
    if (family.empty() || !ws::AddPrivateFontFile(platform::ToUtf8(file))) return nullptr;
    auto f = std::make_shared<FontFamily>(family);
    std::lock_guard<std::mutex> lock(m_fontLock);
    m_privateFonts[family] = f;
    m_fonts[family] = f;
    return f;
}

FontFamilyPtr PaintManager::AddTempFont(const std::wstring& family, UINT id)
{
    // Only the one id tested here is served, and only when that family is installed. It is stored
    // under the requested name in m_privateFonts only.
    if (id != 106 || family.empty() || !ws::FontFamilyExists(L"Open Sans Semibold")) return nullptr;
    auto f = std::make_shared<FontFamily>(L"Open Sans Semibold");
    std::lock_guard<std::mutex> lock(m_fontLock);
    m_privateFonts[family] = f;
    return f;
}

FontFamilyPtr PaintManager::FindTempFont(const std::wstring& family)
{
    {
        std::lock_guard<std::mutex> lock(m_fontLock);
        auto it = m_fonts.find(family);
        if (it != m_fonts.end()) return it->second;
    }
    // A family that is not installed returns null and is not cached, so it is looked up again next
    // time.
    if (!ws::FontFamilyExists(family)) return nullptr;
    auto f = std::make_shared<FontFamily>(family);
    std::lock_guard<std::mutex> lock(m_fontLock);
    m_fonts[family] = f;
    return f;
}

FontFamilyPtr PaintManager::GetPrivateFont(const std::wstring& family)
{
    std::lock_guard<std::mutex> lock(m_fontLock);
    auto it = m_privateFonts.find(family);
    return it == m_privateFonts.end() ? nullptr : it->second;
}

void PaintManager::ClearTempFont()
{
    std::lock_guard<std::mutex> lock(m_fontLock);
    m_fonts.clear();
    m_privateFonts.clear();
}

// ---------------------------------------------------------------- balloon

void PaintManager::SetAirBladderMsg(const std::wstring& text, POINT point, int type, int mode)
{
    if (!m_hWnd) return;
    // The balloon window is created on the first message and then reused.
    if (!m_airBladder) {
        m_airBladder = std::make_unique<MAirBladder>();
        m_airBladder->Create(m_hWnd);
    }
    m_airBladder->SetAirBladderMsg(text, point, AIRBLADDER_TYPE(type), mode);
}

void PaintManager::ShowAirBladder(int show, int ownerId)
{
    if (!m_airBladder) return;
    if (ownerId) {
        // With an owner id, only the owner that last showed the balloon can hide it; id 0 always
        // applies. For example, after owner 5 shows it, a hide from 7 is ignored.
        if (!show && ownerId != m_airBladderOwner) return;
        if (show) m_airBladderOwner = ownerId;
    }
    m_airBladder->Show(show != 0);
}

// ---------------------------------------------------------------- caret

void PaintManager::CreateCaret(HBITMAP, int width, int height)
{
    // The caret is at least 1 x 1 and keeps its position.
    m_caretSize = CSize(std::max(1, width), std::max(1, height));
    m_rcCaret = CRect(m_rcCaret.TopLeft(), m_caretSize);
}

void PaintManager::SetCaretPos(MControlFont* owner, int x, int y)
{
    CRect old = m_rcCaret;
    m_pCaretOwner = owner;
    m_rcCaret = CRect(CPoint(x, y), m_caretSize);
    // Both the old and the new caret rects are repainted, so the caret leaves no trace where it
    // was.
    InvalidateRect(old, 0);
    InvalidateRect(m_rcCaret, 0);
}

void PaintManager::ShowCaret(int show)
{
    if (!m_hWnd) return;
    if (show) {
        m_bCaretShown = 1;
        m_bCaretPhase = 1;
        // The blink period comes from the system, and the caret starts in its visible phase.
        ws::SetTimer(m_hWnd, kTimerCaret, ws::GetCaretBlinkTime());
    } else {
        m_bCaretShown = 0;
        ws::KillTimer(m_hWnd, kTimerCaret);
    }
    InvalidateRect(m_rcCaret, 0);
}

void PaintManager::DrawCaret(HDC dc, CRect clip)
{
    if (!m_bCaretShown || !m_pCaretOwner) return;
    // The caret is drawn only while its owner is focused and the window itself has the keyboard
    // focus.
    bool focused = m_pCaretOwner->IsFocused() && ws::GetFocus() == m_hWnd;
    if (!focused) {
        // The owner or the window lost the keyboard: stop blinking until the caret is shown again.
        ws::KillTimer(m_hWnd, kTimerCaret);
        m_bCaretShown = 0;
        return;
    }
    if (m_bCaretPhase && clip.Intersects(m_rcCaret))
        dc->Clear(m_rcCaret, (m_pCaretOwner->GetTextColor().GetValue() & 0xFFFFFF) | 0xFE000000);
}

} // namespace DUI

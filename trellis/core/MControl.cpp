/*
 * Base of the windowless control tree. Each control keeps two child lists under separate recursive
 * locks: areas, drawn beneath its own face, and controls, drawn after it and given input. Mouse,
 * scroll and key messages enter at the top and are routed down. Each level shifts the point with
 * OnMousePointChange and remembers the hovered or pressed child in m_pMouseChild. It calls its own
 * OnControl hooks only when no child takes the message. Changes of rectangle, visibility and
 * enabled state go up through the parent's OnControlUpdate. A removed child is reported to the
 * PaintManager before it is deleted.
 */
#include "trellis/core/MControl.h"

#include "trellis/core/MRender.h"
#include "trellis/core/MWindow.h"
#include "trellis/core/PaintManager.h"

#include <cwchar>

namespace DUI {

using Lock = std::lock_guard<std::recursive_mutex>;

MControl::MControl(MObject* parent, UINT id, CRect rect, int visible, int enabled, int response)
    : m_pParent(parent), m_uID(id), m_rect(rect), m_bVisible(visible), m_bEnabled(enabled),
      m_bResponse(response)
{
}

MControl::~MControl()
{
    // Children are owned, so destroying a control deletes all of its areas and controls.
    RemoveAllControl();
}

int MControl::PtInRect(CPoint pt)
{
    return m_bVisible && m_rect.PtInRect(pt) ? 1 : 0;
}

int MControl::DrawSubControls(HDC dc, CRect clip)
{
    Lock lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i) {
        MControl* c = m_controls[i];
        if (c->IsVisible()) c->Draw(dc, clip);
    }
    return 1;
}

void MControl::SetUpdate(int valid, DWORD backColor)
{
    // The flag is always set on this control, but it passes only to children that overlap its
    // rectangle.
    m_bUpdate = valid;
    Lock lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->GetRect().Intersects(m_rect)) m_controls[i]->SetUpdate(valid, backColor);
}

int MControl::SetControlFocus(int focus)
{
    // Losing focus clears it on every direct child, and each child recurses into its own children;
    // gaining focus touches no child.
    if (!focus) {
        Lock lock(m_controlLock);
        for (size_t i = 0; i < m_controls.size(); ++i)
            m_controls[i]->SetControlFocus(0);
    }
    return 0;
}

int MControl::OnControlSetCursor(unsigned flags, CPoint pt)
{
    if (m_hCursor != HCURSOR::None && m_rect.PtInRect(pt)) {
        platform::ui::SetCursor(m_hCursor);
        return 1;
    }
    return 0;
}

void MControl::InvalidateRect(CRect rect, int erase)
{
    // Nothing is invalidated before the control has a window or after that window is gone. A
    // layered window is invalidated whole, any other window only this control's rectangle.
    if (!m_pManager) return;
    HWND hwnd = m_pManager->GetPaintWnd();
    if (!hwnd || !platform::ui::IsWindow(hwnd)) return;
    if (m_pManager->IsLayered())
        platform::ui::InvalidateRect(hwnd, nullptr, true);
    else
        platform::ui::InvalidateRect(hwnd, &m_rect, erase != 0);
}

// ---------------------------------------------------------------- routers

namespace {

// Scroll bars of a scrolling container (ids 1 and 2) see the unshifted point.
CPoint ChildPoint(MControl* child, CPoint received, CPoint shifted)
{
    // Ids 1 and 2 get the point as this parent received it, before its OnMousePointChange; every
    // other child gets the shifted point. For example, if the shift turns (10,50) into (10,90),
    // the bars see (10,50) and the content sees (10,90).
    UINT id = child->GetControlID();
    return (id == 1 || id == 2) ? received : shifted;
}

bool Accepts(MControl* c, unsigned flags, CPoint pt)
{
    // A hit needs both a visible rectangle containing the point and the child's own
    // OnCheckMouseResponse, which may refuse points inside that rectangle.
    return c->PtInRect(pt) && c->OnCheckMouseResponse(flags, pt);
}

} // namespace

int MControl::OnMouseMove(unsigned flags, CPoint pt)
{
    if (!m_bVisible || !m_bResponse) return 0;
    // Kept before OnMousePointChange can alter pt, because this control's own hooks and tooltip
    // work in the unshifted point.
    CPoint received = pt;
    OnMousePointChange(pt);
    if (m_pMouseChild) {
        CPoint cp = ChildPoint(m_pMouseChild, received, pt);
        // The child that had the pointer keeps the moves while it still accepts the point, or
        // while a press on this control is in progress, even outside the child.
        if (Accepts(m_pMouseChild, flags, cp) || m_bMouseDown)
            return m_pMouseChild->OnMouseMove(flags, cp) ? 1 : 0;
    }
    // Remembered so that the move which leaves a child still returns 1.
    MControl* before = m_pMouseChild;
    m_pMouseChild = nullptr;
    // The tooltip is set only when the manager's current tooltip control id is not this one, so it
    // is set once on entry rather than on every move.
    if (!m_strTooltip.empty() && PtInRect(received) && OnCheckMouseResponse(flags, received) && m_pManager &&
        m_pManager->GetTooltipCtrlID() != int(m_uID)) {
        m_pManager->SetTooltip(m_strTooltip, m_rect);
        m_pManager->SetTooltipCtrlID(int(m_uID));
    }
    // The cursor is chosen by the window after the move has reached every control, so that it
    // follows what the controls made of this very move.
    int result = OnControlMouseMove(flags, received);
    // While this control holds a press, no child is searched for a new hover.
    if (m_bMouseDown) return result;
    {
        Lock lock(m_controlLock);
        for (size_t i = 0; i < m_controls.size(); ++i) {
            MControl* c = m_controls[i];
            CPoint cp = ChildPoint(c, received, pt);
            // Every child receives the move, but only a child whose rectangle holds the point
            // becomes m_pMouseChild. Where children overlap, the last such child wins.
            if (c->OnMouseMove(flags, cp) && c->PtInRect(cp)) {
                m_pMouseChild = c;
                result = 1;
            }
        }
    }
    return (m_pMouseChild || before) ? 1 : result;
}

int MControl::RouteButtonDown(bool left, unsigned flags, CPoint pt)
{
    if (!m_bVisible || !m_bResponse) return 0;
    CPoint received = pt;
    OnMousePointChange(pt);
    // The press counts only when it lands inside this control. OnMouseMove keeps routing to
    // m_pMouseChild until a button up clears the press.
    m_bMouseDown = m_rect.PtInRect(received) ? 1 : 0;
    MControl* hit = nullptr;
    {
        Lock lock(m_controlLock);
        // Searched from the last child down, matching the drawing order where the last child is on
        // top. The first visible, enabled, responsive child under the point takes the press, and
        // routing recurses into it.
        for (size_t i = m_controls.size(); i-- > 0;) {
            MControl* c = m_controls[i];
            CPoint cp = ChildPoint(c, received, pt);
            if (c->IsVisible() && c->IsEnabled() && c->GetRresponse() && c->PtInRect(cp)) {
                hit = c;
                break;
            }
        }
    }
    if (hit) {
        m_pMouseChild = hit;
        return hit->RouteButtonDown(left, flags, ChildPoint(hit, received, pt));
    }
    // Only the control that finally handles the press takes the focus.
    TakeFocusOnPress();
    return left ? OnControlLButtonDown(flags, received) : OnControlRButtonDown(flags, received);
}

void MControl::TakeFocusOnPress()
{
    // The previous focus control is told it lost focus before this one is told it gained focus,
    // and then the manager records the new focus.
    if (!m_pManager || m_pManager->GetFocusControl() == this) return;
    if (MControl* old = m_pManager->GetFocusControl()) old->SetControlFocus(0);
    SetControlFocus(1);
    m_pManager->SetFocus(this);
}

bool MControl::CursorAt(CPoint pt, HCURSOR& cursor)
{
    // Returns false when the point is off this control, so the parent keeps looking. A control
    // without a cursor of its own leaves the cursor an ancestor chose. Children are asked from the
    // last one, and the first that claims the point settles the cursor.
    if (!m_bVisible || !m_bResponse || !m_rect.PtInRect(pt) || !OnCheckMouseResponse(0, pt)) return false;
    if (m_hCursor != HCURSOR::None) cursor = m_hCursor;
    CPoint shifted = pt;
    OnMousePointChange(shifted);
    Lock lock(m_controlLock);
    // The last child is drawn on top and takes the clicks: it speaks for the point.
    for (size_t i = m_controls.size(); i-- > 0;) {
        MControl* c = m_controls[i];
        if (c->CursorAt(ChildPoint(c, pt, shifted), cursor)) break;
    }
    return true;
}

int MControl::RouteButtonUp(bool left, unsigned flags, CPoint pt)
{
    if (!m_bVisible || !m_bResponse) return 0;
    CPoint received = pt;
    OnMousePointChange(pt);
    // Any button up ends this control's press, even one released outside it. The up goes to the
    // hovered child if there is one, otherwise to this control's own hooks.
    m_bMouseDown = 0;
    if (m_pMouseChild)
        return m_pMouseChild->RouteButtonUp(left, flags, ChildPoint(m_pMouseChild, received, pt));
    return left ? OnControlLButtonUp(flags, received) : OnControlRButtonUp(flags, received);
}

int MControl::RouteButtonDblClk(bool left, unsigned flags, CPoint pt)
{
    if (!m_bVisible || !m_bResponse) return 0;
    CPoint received = pt;
    OnMousePointChange(pt);
    m_bMouseDown = 0;
    if (m_pMouseChild) {
        MControl* c = m_pMouseChild;
        CPoint cp = ChildPoint(c, received, pt);
        int r = c->RouteButtonDblClk(left, flags, cp);
        // A child that does not want double-clicks takes it as a second press.
        if (r == 0 && !c->GetDblClk()) r = c->RouteButtonDown(left, flags, cp);
        return r;
    }
    TakeFocusOnPress();
    // With no hovered child, this control takes the focus. When m_bDblClk is off, it receives an
    // ordinary press instead of a double click.
    if (!m_bDblClk)
        return left ? OnControlLButtonDown(flags, received) : OnControlRButtonDown(flags, received);
    return left ? OnControlLButtonDblClk(flags, received) : OnControlRButtonDblClk(flags, received);
}

int MControl::OnScroll(int bar, unsigned direction, CPoint pt)
{
    // Scrolling also requires the control to be enabled, unlike the mouse and key routes.
    if (!m_bVisible || !m_bResponse || !m_bEnabled) return 0;
    CPoint received = pt;
    OnMousePointChange(pt);
    if (m_pMouseChild) {
        CPoint cp = ChildPoint(m_pMouseChild, received, pt);
        if (Accepts(m_pMouseChild, 0, cp)) return m_pMouseChild->OnScroll(bar, direction, cp);
    }
    // A hovered child that accepts the point goes first. Otherwise the point must be on this
    // control, which may take the scroll before any child under the point sees it.
    if (!m_rect.PtInRect(received)) return 0;
    if (OnControlScroll(bar, direction, received)) return 1;
    Lock lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i) {
        MControl* c = m_controls[i];
        CPoint cp = ChildPoint(c, received, pt);
        if (c->PtInRect(cp) && c->OnScroll(bar, direction, cp)) return 1;
    }
    return 0;
}

int MControl::OnKeyDown(unsigned vk, unsigned repeat, unsigned modifiers)
{
    if (!m_bVisible || !m_bResponse) return 0;
    MControl* focused = nullptr;
    {
        Lock lock(m_controlLock);
        for (size_t i = 0; i < m_controls.size(); ++i)
            if (m_controls[i]->IsFocused()) {
                focused = m_controls[i];
                break;
            }
    }
    // A focused direct child has the keys exclusively: its answer is final, even when it refuses
    // them. Without one, keys go to the hovered child, then this control's hook, then each child
    // in order until one takes them.
    if (focused) return focused->OnKeyDown(vk, repeat, modifiers);
    if (m_pMouseChild && m_pMouseChild->OnKeyDown(vk, repeat, modifiers)) return 1;
    if (OnControlKeyDown(vk, repeat, modifiers)) return 1;
    Lock lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->OnKeyDown(vk, repeat, modifiers)) return 1;
    return 0;
}

int MControl::OnTimer()
{
    // The control's own timer hook always runs. Children tick only when visible and flagged by
    // IsRunTimer, and every such child is called even after one has returned non-zero.
    int own = OnControlTimer();
    int any = 0;
    Lock lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i) {
        MControl* c = m_controls[i];
        if (c->IsVisible() && c->IsRunTimer() && c->OnTimer()) any = 1;
    }
    return any ? 1 : own;
}

void MControl::Draw(HDC dc, CRect clip)
{
    // A hidden control draws nothing, its children included.
    if (!m_bVisible) return;
    if (clip.Intersects(m_rect)) {
        {
            Lock lock(m_areaLock);
            for (size_t i = 0; i < m_areas.size(); ++i)
                if (m_areas[i]->GetRect().Intersects(m_rect)) m_areas[i]->Draw(dc, clip);
        }
        DrawControl(dc, clip);
    }
    // Children may lie outside their parent (the pages of a tab control stand beside its
    // strip): a repaint of theirs must reach them when the parent is not in the area.
    DrawSubControls(dc, clip);
}

// ---------------------------------------------------------------- geometry and state

void MControl::SetRect(CRect rect)
{
    // The parent redraws the union of the old and new rectangles, so the place the control left is
    // repainted too. For example, moving (0,0,10,10) to (20,0,30,10) updates (0,0,30,10).
    CRect old = m_rect;
    SetControlRect(rect);
    if (m_bVisible && m_pParent) {
        CRect u;
        u.UnionRect(old, m_rect);
        m_pParent->OnControlUpdate(u, 1, this);
    }
}

void MControl::SetVisible(int visible)
{
    SetVisible(visible, 1);
}

void MControl::SetVisible(int visible, int notify)
{
    // The states are compared as booleans, so changing 1 to 2 counts as no change and reports
    // nothing.
    if ((visible != 0) == (m_bVisible != 0)) return;
    SetControlVisible(visible);
    // With notify 0 the state changes but the parent is not asked to repaint.
    if (notify && m_pParent) m_pParent->OnControlUpdate(m_rect, 1, this);
}

void MControl::SetEnabled(int enabled)
{
    if ((enabled != 0) == (m_bEnabled != 0)) return;
    SetControlEnabled(enabled);
    if (m_bVisible && m_pParent) m_pParent->OnControlUpdate(m_rect, 1, this);
}

int MControl::IsParentVisible()
{
    // Visible here means every ancestor control is visible, up to a parent whose class name is
    // MDialog. A parent that is neither an MControl nor an MDialog counts as hidden.
    if (!m_pParent) return 0;
    const wchar_t* name = m_pParent->GetClassNameW();
    if (name && std::wcscmp(name, L"MDialog") == 0) return 1;
    auto* parent = dynamic_cast<MControl*>(m_pParent);
    if (!parent) return 0;
    return parent->IsVisible() && parent->IsParentVisible() ? 1 : 0;
}

void MControl::UpdateControl(int redraw, int force)
{
    // force reports a hidden control as well.
    if ((m_bVisible || force) && m_pParent) m_pParent->OnControlUpdate(m_rect, redraw, this);
}

void MControl::UpdateControl(CRect rect, int force, int redraw)
{
    if ((m_bVisible || force) && m_pParent) m_pParent->OnControlUpdate(rect, redraw, this);
}

void MControl::UpdateAControl(int rebuild, int force)
{
    if (!(m_bVisible || force)) return;
    // rebuild clears m_bAUpdate, the flag that UpdateAnimateDC sets when it builds the animation
    // surface. The parent is notified with redraw 0.
    m_bAUpdate = rebuild ? 0 : 1;
    if (m_pParent) m_pParent->OnControlUpdate(m_rect, 0, this);
}

int MControl::SendMessageW(unsigned code, unsigned wParam, int lParam)
{
    // Messages go to the parent tagged with this control's id; without a parent the result is 0.
    return m_pParent ? m_pParent->OnBaseMessage(m_uID, code, wParam, lParam) : 0;
}

void MControl::SetManager(PaintManager* manager)
{
    m_pManager = manager;
    // InitControl runs every time a manager is set, not only on the first attachment.
    InitControl(manager);
}

MControl* MControl::GetControl(UINT id)
{
    {
        Lock lock(m_controlLock);
        for (size_t i = 0; i < m_controls.size(); ++i) {
            MControl* c = m_controls[i];
            if (c->GetControlID() == id) return c;
            if (MControl* found = c->GetControl(id)) return found;
        }
    }
    Lock lock(m_areaLock);
    for (size_t i = 0; i < m_areas.size(); ++i) {
        MControl* c = m_areas[i];
        if (c->GetControlID() == id) return c;
        if (MControl* found = c->GetControl(id)) return found;
    }
    return nullptr;
}

void MControl::AddChild(int kind, MControl* child)
{
    if (!child) return;
    // kind 0 adds an area and any other value adds a control. Duplicates are not checked, and the
    // child is owned from here on.
    if (kind == 0) {
        Lock lock(m_areaLock);
        m_areas.push_back(child);
    } else {
        Lock lock(m_controlLock);
        m_controls.push_back(child);
    }
}

int MControl::RemoveControl(MControl* child)
{
    if (!child) return 0;
    // Focus is taken away before the lookup.
    if (m_pManager && m_pManager->GetFocusControl() == child) {
        child->SetControlFocus(0);
        m_pManager->SetFocus(nullptr);
    }
    Lock lock(m_controlLock);
    auto it = std::find(m_controls.begin(), m_controls.end(), child);
    // Only direct controls are searched, never areas. Both outcomes return 0.
    if (it == m_controls.end()) return 0;
    m_controls.erase(it);
    if (m_pMouseChild == child) m_pMouseChild = nullptr;
    // The window must not keep pointers to a control that is gone (hover, timers, tooltip).
    if (m_pManager) m_pManager->OnControlRemoved(child);
    delete child;
    return 0;
}

void MControl::RemoveAllControl()
{
    // Both lists are swapped out under their locks and deleted outside them, so the children's
    // destructors run while this control's lists are already empty.
    std::vector<MControl*> areas, controls;
    {
        Lock lock(m_areaLock);
        areas.swap(m_areas);
    }
    {
        Lock lock(m_controlLock);
        controls.swap(m_controls);
        m_pMouseChild = nullptr;
    }
    for (MControl* c : areas) {
        if (m_pManager) m_pManager->OnControlRemoved(c);
        delete c;
    }
    for (MControl* c : controls) {
        if (m_pManager) m_pManager->OnControlRemoved(c);
        delete c;
    }
}

void MControl::SetTooltip(const std::wstring& text, CRect rect)
{
    if (!m_pManager) return;
    m_pManager->SetTooltip(text, rect);
    m_pManager->SetTooltipCtrlID(int(m_uID));
}

void MControl::ClearTooltip()
{
    if (m_pManager) m_pManager->ClearTooltip();
}

int MControl::SetCursorEx(const std::wstring& name)
{
    static const struct
    {
        const wchar_t* name;
        HCURSOR cursor;
    } table[] = {{L"arrow", HCURSOR::Arrow},   {L"wait", HCURSOR::Wait},     {L"cross", HCURSOR::Cross},
                 {L"sizewe", HCURSOR::SizeWE}, {L"sizens", HCURSOR::SizeNS}, {L"hand", HCURSOR::Hand},
                 {L"help", HCURSOR::Help}};
    // An unknown name leaves the cursor unchanged, and matching is exact and case-sensitive.
    for (const auto& e : table)
        if (name == e.name) m_hCursor = e.cursor;
    return 0;
}

void MControl::SetRunTimer(int on)
{
    m_bRunTimer = on;
    // Turning the flag on also resumes the manager's shared timer; turning it off only clears the
    // flag.
    if (on && m_pManager) m_pManager->ResumeSharedTimer();
}

void MControl::AddMTimer()
{
    if (m_pManager) m_pManager->AddMTimer(this);
}

int MControl::IsFocusControl()
{
    return m_pManager && m_pManager->GetFocusControl() == this ? 1 : 0;
}

MControl* MControl::GetFocusControl()
{
    Lock lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->IsFocused()) return m_controls[i];
    return nullptr;
}

static bool Focusable(MControl* c)
{
    return c->IsVisible() && c->IsEnabled() && c->IsTabStop();
}

MControl* MControl::GetNextFocusableControl(MControl* current)
{
    Lock lock(m_controlLock);
    size_t n = m_controls.size();
    if (!n) return nullptr;
    auto it = std::find(m_controls.begin(), m_controls.end(), current);
    // Round-robin search that starts after current; when current is not a child, the search starts
    // at index 0. For example, with 4 children and current at 2, it tries 3, 0, 1, 2, and current
    // itself is never returned.
    size_t start = it == m_controls.end() ? n - 1 : size_t(it - m_controls.begin());
    for (size_t k = 1; k <= n; ++k) {
        MControl* c = m_controls[(start + k) % n];
        if (Focusable(c) && c != current) return c;
    }
    return nullptr;
}

MControl* MControl::GetPrevFocusableControl(MControl* current)
{
    Lock lock(m_controlLock);
    size_t n = m_controls.size();
    if (!n) return nullptr;
    auto it = std::find(m_controls.begin(), m_controls.end(), current);
    // Mirror of the forward search; when current is absent, it starts from the last child. For
    // example, with 4 children and current at 1, it tries 0, 3, 2, 1.
    size_t start = it == m_controls.end() ? 0 : size_t(it - m_controls.begin());
    for (size_t k = 1; k <= n; ++k) {
        MControl* c = m_controls[(start + n - k) % n];
        if (Focusable(c) && c != current) return c;
    }
    return nullptr;
}

void MControl::UpdateMemDC(HDC dc, int cx, int cy)
{
    m_bUpdate = 1;
    // The surface is reallocated only when the size changes; otherwise its pixels are kept.
    if (!m_memDC || m_memWidth != cx || m_memHeight != cy) {
        m_memDC = std::make_unique<platform::ui::Surface>(cx, cy);
        m_memWidth = cx;
        m_memHeight = cy;
    }
}

void MControl::ReleaseFaceCaches()
{
    Lock lock(m_controlLock);
    // Drops the cached surfaces and their flags here and in every area and control below.
    m_memDC.reset();
    m_memWidth = m_memHeight = 0;
    m_bUpdate = 0;
    m_animDC.reset();
    m_animWidth = m_animHeight = 0;
    m_bAUpdate = 0;
    for (MControl* c : m_areas)
        c->ReleaseFaceCaches();
    for (MControl* c : m_controls)
        c->ReleaseFaceCaches();
}

void MControl::UpdateAnimateDC(HDC dc, int cx, int cy)
{
    m_bAUpdate = 1;
    // Unlike UpdateMemDC, this always allocates a fresh surface, even at the same size.
    m_animDC = std::make_unique<platform::ui::Surface>(cx, cy);
    m_animWidth = cx;
    m_animHeight = cy;
}

int MControl::PositionItem2Value(const POSITION_ITEM& item, int start, int end)
{
    // Mode 0 counts from start or back from end, mode 1 from the midpoint, and mode 2 takes a
    // percentage of the span, capped at end; any other mode gives 0. For example, with start 100,
    // end 300 and value 25: mode 0 gives 125 or 275, mode 1 gives 225 or 175, mode 2 gives 150.
    switch (item.mode) {
    case 0:
        return item.fromEnd ? int(end - item.value) : int(start + item.value);
    case 1: {
        int mid = start + (end - start) / 2;
        return item.fromEnd ? int(mid - item.value) : int(mid + item.value);
    }
    case 2:
        return std::min(end, int(start + (end - start) * item.value / 100));
    default:
        return 0;
    }
}

void MControl::BeginStateCache(HDC dc, int states)
{
    int w = m_rect.Width(), h = m_rect.Height();
    // Nothing is cached for an empty control or zero states. Each slot of a surface states times
    // as wide starts as a copy of what dc shows under the control. For example, 3 states of a
    // 40x20 control make a 120x20 surface with slots at x 0, 40 and 80.
    if (w <= 0 || h <= 0 || states <= 0) return;
    UpdateMemDC(dc, w * states, h);
    for (int s = 0; s < states; ++s)
        MRender::BitBlt(m_memDC.get(), s * w, 0, w, h, dc, m_rect.left, m_rect.top);
}

void MControl::DrawCachedState(HDC dc, int state)
{
    if (!m_memDC || !dc) return;
    // State s is read from x = s*w in the cache. During the window's own paint, only the part
    // inside the clip is copied, with the same offset applied in the cache. For example, m_rect
    // (100,0,140,20) with a clip starting at x 120 reads from x state*40+20, and a clip that does
    // not overlap the control draws nothing.
    const int w = m_rect.Width();
    CRect shown = m_rect;
    // In the window's own paint only the repainted area is copied: a large control (a page's
    // background) would otherwise be copied whole for every small change on it.
    if (m_pManager && dc == m_pManager->GetPaintDC() && !m_pManager->GetPaintClip().IsRectEmpty() &&
        !shown.IntersectRect(m_rect, m_pManager->GetPaintClip()))
        return;
    MRender::BitBlt(dc, shown.left, shown.top, shown.Width(), shown.Height(), m_memDC.get(),
                    state * w + shown.left - m_rect.left, shown.top - m_rect.top);
}

std::recursive_mutex& ControlTreeLock()
{
    // A function-local static built on first use, giving every caller the same process-wide
    // recursive lock.
    static std::recursive_mutex lock;
    return lock;
}

} // namespace DUI

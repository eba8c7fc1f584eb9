/*
 * Draws one menu row, or a separator line, from a strip of four faces (normal, hover, checked or
 * pressed, disabled) and shows the one matching m_state. Mouse moves switch between hover and the
 * resting face, a press shows the pressed face, and a release inside sends NOTIFY_CLICK. The
 * parent MenuWnd is told of hovering and supplies the group peers for check handling.
 */
#include "trellis/controls/MenuItem.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/MenuWnd.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/PaintManager.h"

#include <mutex>

namespace DUI {

namespace {
// The separator's line; no skin names its colour.
constexpr Argb kSeparatorColor = 0xFF2C3B39;
} // namespace

MenuItem::MenuItem(MObject* parent, unsigned id, CRect rect, const std::wstring& title, int visible,
                   int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1), m_value(title)
{
    m_uAlignment = DT_CENTER;
    m_state = enabled ? kNormal : kDisabled;
}

MenuWnd* MenuItem::GetParentMenu() const
{
    return dynamic_cast<MenuWnd*>(m_pParent);
}

int MenuItem::RestingState() const
{
    // Disabled wins over checked, so a checked disabled item shows the disabled face.
    if (!IsEnabled()) return kDisabled;
    return m_check ? kChecked : kNormal;
}

void MenuItem::Show(int state)
{
    // An unchanged state causes no redraw.
    if (state == m_state) return;
    m_state = state;
    UpdateControl(0, 0);
}

void MenuItem::SetCheck(int check)
{
    // A non-checkable or disabled item keeps its check.
    if (!m_checkable || !IsEnabled()) return;
    SetControlCheck(check);
}

void MenuItem::SetControlCheck(int check)
{
    m_check = check ? 1 : 0;
    Show(RestingState());
}

void MenuItem::ResetGroupCheck()
{
    MenuWnd* menu = GetParentMenu();
    if (!menu) return;
    // Goes through SetControlCheck, so group peers are cleared even when they are disabled or not
    // checkable; items left on the default group name all share one group.
    for (MenuItem* other : menu->GetItems())
        if (other != this && other->GetGroupName() == m_group) other->SetControlCheck(0);
}

std::wstring MenuItem::GetGroupValue()
{
    MenuWnd* menu = GetParentMenu();
    // Without a parent menu only this item's own check counts; otherwise the first checked peer
    // wins.
    if (!menu) return m_check ? m_value : std::wstring();
    for (MenuItem* item : menu->GetItems())
        if (item->GetGroupName() == m_group && item->GetCheck()) return item->GetValue();
    return {};
}

void MenuItem::SetHot(bool hot)
{
    if (!IsEnabled() || m_separator) return;
    Show(hot ? kHover : RestingState());
}

void MenuItem::SetControlEnabled(int enabled)
{
    // This is a no-op when the flag does not change, so nothing is redrawn.
    if ((IsEnabled() != 0) == (enabled != 0)) return;
    MControlFont::SetControlEnabled(enabled);
    Show(RestingState());
}

int MenuItem::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled() || m_separator) return 0;
    const bool inside = GetRect().PtInRect(point);
    // A checked item shows its hover face while the pointer is over it and its checked face
    // again once the pointer has left.
    const int next = inside ? kHover : RestingState();
    // The comparison is made before Show, so the return value tells the caller whether anything
    // changed.
    const bool changed = next != m_state;
    Show(next);
    if (inside)
        if (MenuWnd* menu = GetParentMenu()) menu->OnItemHovered(this);
    return changed ? 1 : 0;
}

int MenuItem::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || m_separator || !GetRect().PtInRect(point)) return 0;
    Show(kChecked);
    return 1;
}

int MenuItem::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || m_separator) return 0;
    // A release outside cancels: the resting face returns and nothing is sent.
    if (!GetRect().PtInRect(point)) {
        Show(RestingState());
        return 1;
    }
    Show(kHover);
    SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

void MenuItem::DrawControl(HDC dc, CRect)
{
    // A separator has a single slice, filled with one colour.
    const int states = m_separator ? 1 : 4;
    PaintStateStrip(*this, dc, states, m_separator ? 0 : m_state, [this](Surface& s, CRect area, int slice) {
        if (m_separator) {
            FillRect(s, area, kSeparatorColor);
            return;
        }
        // Non-checkable items use the hover band, inset by the frame width, for their pressed face
        // too.
        if (slice == kHover || (slice == kChecked && !m_checkable)) {
            const CRect hover(area.left + m_frameWidth, area.top, area.right - m_frameWidth, area.bottom);
            if (m_hoverImage)
                DrawImage(s, *m_hoverImage, hover,
                          CRect(0, 0, m_hoverImage->Width(), m_hoverImage->Height()));
            else
                FillRect(s, hover, m_hoverColor.GetValue());
        }
        if (slice == kChecked && m_checkable) {
            // A checkable item that is checked shows a tick at its left end.
            const double x = area.left + m_indent + 6, y = area.top + area.Height() / 2.0;
            DrawLine(s, x, y, x + 3, y + 3, 0xFFFFFFFF, 1.6);
            DrawLine(s, x + 3, y + 3, x + 9, y - 4, 0xFFFFFFFF, 1.6);
        }
        const CRect text(area.left + m_indent, area.top, area.right, area.bottom);
        DrawControlText(s, *this, text, GetTitle(), slice == kDisabled ? kDisabledText : 0xFFFFFFFF,
                        AlignmentFormat(*this) | kTextSingleLine);
    });
}

TRELLIS_CONTROL_TVE(MenuItem, FactoryBoth);

} // namespace DUI

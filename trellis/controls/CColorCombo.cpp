/*
 * Draws a combo-skinned colour field and routes mouse input through a PushBehaviour that keeps the
 * press state. The mouse handlers forward to m_push only while the control is enabled. DrawControl
 * paints four state slices with PaintStateStrip, each a nine-grid frame of the skin with a swatch
 * filled from m_area. SetIsOpen makes every state except disabled draw as pressed, so the face
 * stays down while the owner's chooser is open.
 */
#include "trellis/controls/CColorCombo.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

CColorCombo::CColorCombo(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1)
{
    // A control created disabled starts in the disabled push state, so its first paint uses the
    // disabled slice.
    m_push.Set(enabled ? PushBehaviour::kNormal : PushBehaviour::kDisabled);
}

void CColorCombo::SetAreaColor(Color color)
{
    if (color == m_area) return;
    m_area = color;
    UpdateControl(1, 0);
}

void CColorCombo::SetIsOpen(bool open)
{
    if (open == m_open) return;
    m_open = open;
    UpdateControl(0, 0);
}

void CColorCombo::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    m_push.Enabled(*this, enabled);
}

int CColorCombo::OnControlMouseMove(unsigned, CPoint point)
{
    return IsEnabled() ? m_push.Move(*this, point) : 0;
}

int CColorCombo::OnControlLButtonDown(unsigned, CPoint point)
{
    return IsEnabled() ? m_push.Down(*this, point) : 0;
}

int CColorCombo::OnControlLButtonUp(unsigned, CPoint point)
{
    return IsEnabled() ? m_push.Up(*this, point) : 0;
}

void CColorCombo::DrawControl(HDC dc, CRect)
{
    // Open overrides every push state but disabled: for example, hover while open is shown as
    // kPressed, while disabled and open stays disabled.
    const int shown =
        m_open && m_push.State() != PushBehaviour::kDisabled ? int(PushBehaviour::kPressed) : m_push.State();
    PaintStateStrip(*this, dc, 4, shown, [this](Surface& s, CRect area, int slice) {
        if (m_pImage && m_nFrameWidth > 0) {
            // A slice beyond the skin's frames is clamped to the last frame; a frame count of 0 is
            // treated as 1, so frame becomes 0.
            const int frame = std::min(slice, std::max(1, m_nFrameCount) - 1);
            DrawNineGrid(s, *m_pImage, area,
                         CRect(frame * m_nFrameWidth, 0, (frame + 1) * m_nFrameWidth, m_nFrameHeight), 6, 6,
                         39, 6);
        }
        // The swatch fills the text area (the face less its arrow part on the right).
        CRect swatch(area.left + 6, area.top + 6, area.right - 39, area.bottom - 6);
        // A face too narrow for the 39-pixel arrow part leaves an empty swatch, and the fallback
        // then insets only 2 pixels on each side.
        if (swatch.IsRectEmpty())
            swatch = CRect(area.left + 2, area.top + 2, area.right - 2, area.bottom - 2);
        // A disabled swatch keeps the RGB but forces alpha to 0x60; otherwise alpha is forced
        // opaque, so a colour stored with alpha 0 still shows.
        const ARGB color = slice == PushBehaviour::kDisabled ? ((m_area.GetValue() & 0xFFFFFF) | 0x60000000)
                                                             : (m_area.GetValue() | 0xFF000000);
        FillRect(s, swatch, color);
        FrameRect(s, swatch, 0xFF505860, 1);
    });
}

TRELLIS_CONTROL_VE(CColorCombo, FactoryBoth);

} // namespace DUI

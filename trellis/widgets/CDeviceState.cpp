/*
 * Draws the connection-state label: skin frame 0 stretched over the whole control, then the title
 * centred on a single line in the control's text colour.
 */
#include "trellis/widgets/CDeviceState.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

CDeviceState::CDeviceState(MObject* parent, unsigned id, CRect rect, const std::wstring& title, int visible,
                           int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 0)
{
}

void CDeviceState::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        // Always frame 0, whatever the hover or enabled state.
        DrawSkinFrameStretched(s, *this, area, 0);
        DrawControlText(s, *this, area, GetTitle(), GetTextColor(), kTextCenter | kTextVCenter | kTextSingleLine);
    });
}

TRELLIS_CONTROL_TVE(CDeviceState, FactoryWindow);

} // namespace DUI

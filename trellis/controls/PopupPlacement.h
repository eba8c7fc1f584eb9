#pragma once
// Where a pop-up goes on screen: beside its anchor, on the anchor's screen, flipped to the
// other side of the anchor when it would cross the screen's edge, and never off the screen.
#include "trellis/core/Types.h"

namespace DUI {

// A pop-up whose top-left corner is asked for at `at` (a menu at the pointer): opens to the
// left and/or upwards from `at` when it would not fit to the right and/or below.
CRect PlaceAtPoint(CPoint at, CSize size);
// A drop-down under `anchor` (a control's screen rectangle), `gap` pixels below it, left edges
// aligned; above the anchor when there is no room below and more room above.
CRect PlaceBelow(CRect anchor, CSize size, int gap);

} // namespace DUI

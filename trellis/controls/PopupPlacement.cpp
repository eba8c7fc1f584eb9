#include "trellis/controls/PopupPlacement.h"

#include <algorithm>

namespace DUI {

namespace ws = platform::ui;

namespace {

// Keeps the rectangle inside the work area (right and bottom edges first, so a pop-up larger
// than the screen shows its top-left part).
CRect Clamp(CRect r, const CRect& work)
{
    if (r.right > work.right) r.OffsetRect(work.right - r.right, 0);
    if (r.bottom > work.bottom) r.OffsetRect(0, work.bottom - r.bottom);
    if (r.left < work.left) r.OffsetRect(work.left - r.left, 0);
    if (r.top < work.top) r.OffsetRect(0, work.top - r.top);
    return r;
}

} // namespace

CRect PlaceAtPoint(CPoint at, CSize size)
{
    const CRect work = ws::GetWorkAreaAt(at);
    int x = at.x, y = at.y;
    if (x + size.cx > work.right && at.x - size.cx >= work.left) x = at.x - size.cx;
    if (y + size.cy > work.bottom && at.y - size.cy >= work.top) y = at.y - size.cy;
    return Clamp(CRect(x, y, x + size.cx, y + size.cy), work);
}

CRect PlaceBelow(CRect anchor, CSize size, int gap)
{
    const CRect work = ws::GetWorkAreaAt(CPoint(anchor.left, anchor.bottom));
    int y = anchor.bottom + gap;
    const int roomBelow = work.bottom - y, roomAbove = anchor.top - gap - work.top;
    if (size.cy > roomBelow && roomAbove > roomBelow) y = anchor.top - gap - size.cy;
    return Clamp(CRect(anchor.left, y, anchor.left + size.cx, y + size.cy), work);
}

} // namespace DUI

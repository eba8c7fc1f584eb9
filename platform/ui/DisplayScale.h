#pragma once
// How much larger than their own pixels our windows are shown. The toolkit lays out and draws
// in logical pixels; the window system's backend maps them to the screen's pixels with this
// factor (window rectangles, pointer positions, the work area) and enlarges each frame as it
// presents it, the way a compositor enlarges a program that does not scale itself.
#include "platform/ui/Geometry.h"

#include <string>

namespace platform::ui {

class DisplayScale
{
public:
    // Factors below 1 are taken as 1: a screen smaller than a window is the layout's business.
    explicit DisplayScale(double factor = 1);

    double Factor() const { return m_factor; }
    bool IsIdentity() const { return m_factor == 1; }

    // Window positions and sizes. ToLogical undoes ToPhysical exactly, so a window that is moved
    // or sized to what it asked for never sees its rectangle change by a pixel.
    int ToPhysical(int logical) const;
    int ToLogical(int physical) const;
    // A window rectangle: position and size are mapped apart, so the size maps back exactly.
    Rect ToPhysical(const Rect& logical) const;
    Rect ToLogical(const Rect& physical) const;
    // The logical pixel shown by a screen pixel (pointer positions).
    Point PixelToLogical(Point physical) const;
    // Every screen pixel that shows part of the logical rectangle (what a repaint must cover).
    Rect Covering(const Rect& logical) const;

private:
    double m_factor;
};

// The scale the desktop asks for: GDK_SCALE when it is a whole number from 1 to 4 (KDE Plasma
// sets it for GTK programs, and people set it by hand), else the Xft.dpi X resource over 96 (set
// by GNOME, Xfce, Cinnamon and MATE for their scaling and text size), rounded to a quarter.
// 1 when neither says anything usable; never below 1 and never above 4.
double RequestedDisplayScale(const char* gdkScale, const std::string& xResources);

// The requested scale, lowered as far as needed for a window of `design` logical size to fit
// the work area (in screen pixels), but never below 1.
double FittedDisplayScale(double requested, Size design, Size workArea);

// The RESOURCE_MANAGER text of the X display in $DISPLAY; empty without one.
std::string ReadXResources();

} // namespace platform::ui

/*
 * Wraps the screen pixels in a temporary Cairo surface and paints the frame onto it, clipped to
 * the output rectangle and scaled by the factor. Missing screen data, or a dirty area that misses
 * the frame or the screen, returns an empty rectangle and writes nothing.
 */
#include "platform/ui/ScaledCopy.h"

#include <cairo.h>
#include <cmath>

namespace platform::ui {

Rect CopyScaled(Surface& frame, const Rect& dirty, const DisplayScale& scale, const ScreenPixels& screen)
{
    Rect logical;
    if (!screen.data || !logical.IntersectRect(dirty, frame.Bounds())) return Rect();
    Rect out;
    if (!out.IntersectRect(scale.Covering(logical), Rect(0, 0, screen.width, screen.height))) return Rect();

    cairo_surface_t* target = cairo_image_surface_create_for_data(screen.data, CAIRO_FORMAT_RGB24,
                                                                  screen.width, screen.height, screen.stride);
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, out.left, out.top, out.Width(), out.Height());
    cairo_clip(cr);
    cairo_scale(cr, scale.Factor(), scale.Factor());
    // Pending drawing on the frame must reach its pixels before Cairo reads them.
    frame.Flush();
    cairo_set_source_surface(cr, frame.CairoSurface(), 0, 0);
    const bool whole = scale.Factor() == std::floor(scale.Factor());
    cairo_pattern_set_filter(cairo_get_source(cr), whole ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    // Pixels next to the frame's edge blend with the edge itself, not with transparent black.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // SOURCE replaces the screen pixels instead of blending the frame's alpha over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    return out;
}

} // namespace platform::ui

/*
 * Maps between logical and screen pixels with one factor, and works that factor out from GDK_SCALE
 * or the Xft.dpi resource, lowered as far as needed to fit a design size into the work area.
 * Window sizes map with rounding, pointer positions with flooring, and repaint areas outward, so
 * each use keeps every pixel it needs.
 */
#include "platform/ui/DisplayScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform::ui {

namespace {

// Beyond four times, a 1300-pixel window would not fit any screen made today; a larger value
// is a typing error, not a wish.
constexpr double kLargestScale = 4;
// The resolution X11 desktops call 100 %.
constexpr double kBaseDpi = 96;

// Returns 0 for any text that is not wholly a number (trailing spaces, tabs and CR are allowed),
// and callers treat 0 as nothing usable. With wholeOnly, "2.5" stops at the dot and so gives 0.
double ParseNumber(const std::string& text, bool wholeOnly)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = wholeOnly ? double(std::strtol(begin, &end, 10)) : std::strtod(begin, &end);
    if (end == begin) return 0;
    while (*end == ' ' || *end == '\t' || *end == '\r')
        ++end;
    return *end == '\0' && std::isfinite(v) ? v : 0;
}

// The value of the Xft.dpi line of a resource database text ("Xft.dpi:\t192").
std::string XftDpi(const std::string& resources)
{
    std::istringstream lines(resources);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; }),
                   name.end());
        // Blanks in the name were removed first, so "Xft.dpi :" also matches; the first matching
        // line wins.
        if (name != "Xft.dpi" && name != "*dpi") continue;
        std::string value = line.substr(colon + 1);
        // Only leading blanks are removed here; trailing ones are left for ParseNumber to skip.
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

} // namespace

DisplayScale::DisplayScale(double factor) : m_factor(std::isfinite(factor) && factor > 1 ? factor : 1) {}

int DisplayScale::ToPhysical(int logical) const
{
    // At 1.5, logical 7 gives 10.5, rounded to 11, and 11 maps back to 7.33, rounded to 7.
    return int(std::lround(logical * m_factor));
}

int DisplayScale::ToLogical(int physical) const
{
    return int(std::lround(physical / m_factor));
}

Rect DisplayScale::ToPhysical(const Rect& r) const
{
    return Rect(Point(ToPhysical(r.left), ToPhysical(r.top)),
                Size(ToPhysical(r.Width()), ToPhysical(r.Height())));
}

Rect DisplayScale::ToLogical(const Rect& r) const
{
    return Rect(Point(ToLogical(r.left), ToLogical(r.top)),
                Size(ToLogical(r.Width()), ToLogical(r.Height())));
}

Point DisplayScale::PixelToLogical(Point p) const
{
    // Flooring keeps each pixel inside the logical pixel it shows: at 1.5, pixel 14 is logical
    // 9.33, so 9.
    return Point(int(std::floor(p.x / m_factor)), int(std::floor(p.y / m_factor)));
}

Rect DisplayScale::Covering(const Rect& r) const
{
    // Edges are widened outward: at 1.5, logical left 3 and right 5 cover pixels 4 to 8.
    return Rect(int(std::floor(r.left * m_factor)), int(std::floor(r.top * m_factor)),
                int(std::ceil(r.right * m_factor)), int(std::ceil(r.bottom * m_factor)));
}

double RequestedDisplayScale(const char* gdkScale, const std::string& xResources)
{
    if (gdkScale && *gdkScale) {
        const double whole = ParseNumber(gdkScale, true);
        // A fractional or out-of-range GDK_SCALE is ignored, and the Xft.dpi resource decides
        // instead.
        if (whole >= 1 && whole <= kLargestScale) return whole;
    }
    const double dpi = ParseNumber(XftDpi(xResources), false);
    if (dpi <= 0) return 1;
    // Rounded to the nearest quarter: 192 dpi gives 2, and 120 dpi gives 1.25.
    const double quarters = std::round(dpi / kBaseDpi * 4) / 4;
    return std::clamp(quarters, 1.0, kLargestScale);
}

double FittedDisplayScale(double requested, Size design, Size workArea)
{
    double scale = std::max(1.0, requested);
    // With requested 2, design 1300×800 and work area 1920×1040, the width allows 1.48 and the
    // height 1.3, so the result is 1.3.
    if (design.cx > 0 && workArea.cx > 0) scale = std::min(scale, double(workArea.cx) / design.cx);
    if (design.cy > 0 && workArea.cy > 0) scale = std::min(scale, double(workArea.cy) / design.cy);
    return std::max(1.0, scale);
}

} // namespace platform::ui

/*
 * Converts colours between RGB and HSL, both as fractions 0..1 and as the palette's whole-number
 * steps. HslToRgb takes each channel from the same curve, HueToChannel, with the hue moved a third
 * of a turn forward for red and back for blue. RgbToHsl gets the hue from whichever channel is
 * largest.
 */
#include "trellis/widgets/ColorHsl.h"

#include <algorithm>

namespace DUI {

namespace {

// The channel value at hue position t, after one wrap into 0..1: it rises from p to q over the
// first sixth, holds q up to one half, then falls back to p by two thirds. For example, p 0, q 1
// and t 0.75 give 0.
double HueToChannel(double p, double q, double t)
{
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Takes the whole part of v x 255 and clamps it to a byte; the tiny allowance keeps a product that
// should be whole, such as 1.0 x 255, from truncating to one below.
uint8_t Channel(double v)
{
    return uint8_t(std::clamp(int(v * 255 + 1e-9), 0, 255));
}

} // namespace

COLORREF HslToRgb(double h, double s, double l)
{
    h = std::clamp(h, 0.0, 1.0);
    s = std::clamp(s, 0.0, 1.0);
    l = std::clamp(l, 0.0, 1.0);
    // With no saturation the colour is a grey, with every channel equal to the lightness.
    if (s == 0) return RGB(Channel(l), Channel(l), Channel(l));
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return RGB(Channel(HueToChannel(p, q, h + 1.0 / 3)), Channel(HueToChannel(p, q, h)),
               Channel(HueToChannel(p, q, h - 1.0 / 3)));
}

COLORREF HslToRgb(const HslSteps& steps)
{
    // For example, steps {120, 200, 100} give h 1/3, s 1 and l 0.5, so q is 1 and p is 0, and the
    // result is RGB(0, 255, 0).
    return HslToRgb(steps.hue / 360.0, steps.saturation / 200.0, steps.lightness / 200.0);
}

HslSteps RgbToHsl(COLORREF color)
{
    const double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0, s = 0;
    const double d = max - min;
    if (d > 0) {
        s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        // Adding 6 when green is below blue keeps a red-led hue from going negative.
        if (max == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // Truncated to whole steps, as stored; the small allowance keeps a value that is exactly a
    // step (green's 120 degrees) from landing one below it through rounding in the division.
    constexpr double kAllowance = 1e-9;
    return HslSteps{int(h * 360 + kAllowance), int(s * 200 + kAllowance), int(l * 200 + kAllowance)};
}

} // namespace DUI

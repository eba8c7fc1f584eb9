#pragma once
// The colour pickers' HSL model: hue, saturation and lightness as fractions 0..1, channels taken
// as the whole part of value x 255, and the whole-number steps the palette stores (hue in
// degrees 0..360, saturation and lightness in 1/200 steps).
#include "trellis/core/Types.h"

namespace DUI {

struct HslSteps
{
    int hue = 0;        // 0..360 degrees
    int saturation = 0; // 0..200
    int lightness = 0;  // 0..200
    bool operator==(const HslSteps&) const = default;
};

// Standard HSL to RGB, each argument 0..1 (out-of-range values are clamped).
COLORREF HslToRgb(double hue, double saturation, double lightness);
COLORREF HslToRgb(const HslSteps& steps);
// Standard RGB to HSL, stored truncated to the palette's whole-number steps.
HslSteps RgbToHsl(COLORREF color);

} // namespace DUI

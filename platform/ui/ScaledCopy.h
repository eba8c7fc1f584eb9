#pragma once
// Enlarging a window's frame into the screen pixels of its window (see DisplayScale.h).
#include "platform/ui/DisplayScale.h"
#include "platform/ui/Surface.h"

#include <cstdint>

namespace platform::ui {

// The 32-bit xRGB pixels of a window on the screen (Cairo's RGB24 layout: SDL's RGB888 and
// ARGB8888 window surfaces).
struct ScreenPixels
{
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Draws the part of `frame` inside `dirty` (logical pixels) enlarged by the scale into the
// screen pixels, and returns the screen rectangle it replaced. Whole factors copy each pixel
// into a square of pixels, so edges stay sharp; other factors blend neighbours, as a
// compositor does.
Rect CopyScaled(Surface& frame, const Rect& dirty, const DisplayScale& scale, const ScreenPixels& screen);

} // namespace platform::ui

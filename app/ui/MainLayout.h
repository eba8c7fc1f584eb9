#pragma once
// Where the main window's own controls go for a client rectangle: the layout table of the
// window. Pure geometry, so that it can be checked without a window.
#include "platform/ui/Geometry.h"

#include <map>

struct MainLayout
{
    static constexpr int kDesignWidth = 1300;
    static constexpr int kDesignHeight = 788;

    float scale = 1.0f;                          // client height / 788
    std::map<unsigned, platform::ui::Rect> rect; // by control id

    // The rectangles of every laid-out control; mousePicture is the picture's frame size
    // (width <= 1: the picture keeps its place).
    static MainLayout Compute(const platform::ui::Rect& client, platform::ui::Size mousePicture = {});
    // The window's rectangle on a work area: the design size centred, never larger than the area.
    static platform::ui::Rect WindowRect(const platform::ui::Rect& workArea);
};

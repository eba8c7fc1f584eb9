// The desktop's X resources, read once at start-up for its scale setting.
#include "platform/ui/DisplayScale.h"

#include <X11/Xlib.h>

namespace platform::ui {

std::string ReadXResources()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    const char* text = XResourceManagerString(display);
    std::string out = text ? text : "";
    XCloseDisplay(display);
    return out;
}

} // namespace platform::ui

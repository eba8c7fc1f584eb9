#pragma once
// Reading what the end-to-end suites need from a running korvane: the last command of a kind in
// the virtual mouse's wire log, one byte of it, and waiting for the program's pop-ups (the saving
// and DPI tips lie over the window for a while after each change) to go away.
#include "app/e2e/KorvaneApp.h"

#include <string>

namespace korvane::test {

// The last report written with command byte `command` (hex of the whole report), empty when none.
inline std::string LastCommand(const std::string& wireLog, int command)
{
    static const char digits[] = "0123456789abcdef";
    const std::string head = std::string("out 00") + digits[(command >> 4) & 15] + digits[command & 15];
    std::string last;
    size_t at = 0;
    while ((at = wireLog.find(head, at)) != std::string::npos) {
        const size_t end = wireLog.find('\n', at);
        last = wireLog.substr(at + 4, end - at - 4);
        at = end;
    }
    return last;
}

// Byte `index` of a report in hex, -1 past its end.
inline int Byte(const std::string& hex, int index)
{
    return hex.size() >= size_t(2 * index + 2) ? std::stoi(hex.substr(size_t(2 * index), 2), nullptr, 16)
                                               : -1;
}

// Whether a window of the program other than its main window is mapped.
inline bool AnyPopupMapped(KorvaneApp& app)
{
    for (XTestDriver::WindowId w : app.X().WindowsOf(app.Pid()))
        if (w != app.Window() && app.X().IsMapped(w)) return true;
    return false;
}

// True once a pop-up (a drop-down, a tip) of the program is mapped.
inline bool PopupShown(KorvaneApp& app, std::chrono::milliseconds timeout = std::chrono::milliseconds(8000))
{
    return XTestDriver::WaitFor([&] { return AnyPopupMapped(app); }, timeout);
}

// True once no window of the program but its main window is mapped.
inline bool NoPopupShown(KorvaneApp& app, std::chrono::milliseconds timeout = std::chrono::milliseconds(8000))
{
    return XTestDriver::WaitFor([&] { return !AnyPopupMapped(app); }, timeout);
}

} // namespace korvane::test

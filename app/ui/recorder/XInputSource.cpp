#include "app/ui/recorder/XInputSource.h"

#include "app/ui/recorder/InputEvent.h"
#include "platform/Clock.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <algorithm>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ws = platform::ui;

static_assert(sizeof(ws::WParam) >= 8, "the event's time travels in the upper half of wParam");

ws::WParam XInputSource::PackEvent(int kind, bool up, int detail, int64_t timeMs)
{
    return ws::WParam(unsigned(kind) & 0xFF) | (ws::WParam(up ? 1 : 0) << 8) |
           (ws::WParam(unsigned(detail) & 0xFFFF) << 16) | (ws::WParam(uint32_t(timeMs)) << 32);
}

ws::LParam XInputSource::PackPoint(int x, int y)
{
    return ws::LParam(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}

XInputSource::Decoded XInputSource::Unpack(ws::WParam wParam, ws::LParam lParam, int64_t nowMs)
{
    Decoded d;
    // Step back from now by the distance of the low 32 bits; a time a little ahead of now (the
    // server's clock against ours) is taken as now.
    const int32_t ago = int32_t(uint32_t(nowMs) - uint32_t(wParam >> 32));
    d.timeMs = nowMs - std::max<int64_t>(0, ago);
    d.kind = int(wParam & 0xFF);
    d.up = ((wParam >> 8) & 1) != 0;
    d.detail = int((wParam >> 16) & 0xFFFF);
    d.screen.x = int16_t(uint16_t(uint32_t(lParam) & 0xFFFF));
    d.screen.y = int16_t(uint16_t(uint32_t(lParam) >> 16));
    return d;
}

bool XInputSource::Start(ws::WindowId target)
{
    Stop();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // The version the client announces decides what the server sends it: to an XInput 2.0
    // client raw events stop while any grab is active, and the press of every click starts the
    // implicit grab of the window under the pointer, so its release would be lost. From 2.1 on
    // raw events come whatever grabs are active.
    constexpr int kMajor = 2, kMinor = 2;
    int opcode = 0, event = 0, error = 0, major = kMajor, minor = kMinor;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return false;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);
    m_wake = eventfd(0, EFD_CLOEXEC);
    if (m_wake < 0) {
        XCloseDisplay(display);
        return false;
    }
    m_thread = std::thread([this, display, opcode, target] { Run(display, opcode, target); });
    return true;
}

void XInputSource::Stop()
{
    if (!m_thread.joinable()) return;
    const uint64_t one = 1;
    (void)!write(m_wake, &one, sizeof one);
    m_thread.join();
    close(m_wake);
    m_wake = -1;
}

void XInputSource::Run(void* opaque, int opcode, ws::WindowId target)
{
    Display* display = static_cast<Display*>(opaque);
    const Window root = DefaultRootWindow(display);
    // The server's time of each event, carried over to the process clock by the offset seen at
    // the first one: the pauses between events are the server's, whatever delays reading them.
    bool haveOffset = false;
    int64_t offset = 0, serverMs = 0;
    uint32_t lastServer = 0;
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {m_wake, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent ev;
            XNextEvent(display, &ev);
            XGenericEventCookie* cookie = &ev.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != opcode ||
                !XGetEventData(display, cookie))
                continue;
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            const bool key = cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease;
            const bool up = cookie->evtype == XI_RawKeyRelease || cookie->evtype == XI_RawButtonRelease;
            // Auto-repeat is the keyboard's, not the user's: it is not part of a macro.
            const bool repeat = key && (raw->flags & XIKeyRepeat);
            const int detail = raw->detail;
            const uint32_t server = uint32_t(raw->time);
            if (!haveOffset) {
                serverMs = server;
                offset = platform::GetClock().NowMs() - serverMs;
                haveOffset = true;
            } else {
                serverMs += int32_t(server - lastServer); // the 32-bit server time wraps
            }
            lastServer = server;
            XFreeEventData(display, cookie);
            if (repeat) continue;
            int x = 0, y = 0;
            if (!key) {
                Window rootBack, child;
                int wx, wy;
                unsigned buttons;
                XQueryPointer(display, root, &rootBack, &child, &x, &y, &wx, &wy, &buttons);
            }
            ws::PostMessage(
                target, kMessage,
                PackEvent(int(key ? InputKind::Keyboard : InputKind::Mouse), up, detail, serverMs + offset),
                PackPoint(x, y));
        }
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents & POLLIN) break;
    }
    XCloseDisplay(display);
}

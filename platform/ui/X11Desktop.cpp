/*
 * Thin Xlib helpers for SDL windows running under X11. They pull the display and native window out
 * of an SDL window, expose the connection so callers can wait on it, and ask the window manager to
 * activate or move a window through EWMH client messages sent to the root window. Once the handler
 * is installed, X protocol errors are traced as warnings and otherwise ignored. A move starts only
 * if _NET_SUPPORTED lists _NET_WM_MOVERESIZE, and EndPressLocally can then queue a synthetic
 * release locally.
 */
#include "platform/ui/X11Desktop.h"

#include "platform/Trace.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::ui::x11 {

namespace {

// EWMH source indication: a pager (the user acting through another program).
constexpr long kSourcePager = 2;
constexpr long kMoveResizeMove = 8;

// Each protocol error is traced with its request codes and resource, and the program carries on.
int RecordError(Display* display, XErrorEvent* error)
{
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    platform::Trace(platform::TraceWarning, "x11: error ignored: %s (request %d.%d, resource 0x%lx)", text,
                    int(error->request_code), int(error->minor_code), error->resourceid);
    return 0;
}

// A client message sent to the root window with both substructure masks reaches the window
// manager. The flush sends it now instead of leaving it in Xlib's output buffer.
void SendToRoot(Display* display, XWindow window, const char* type, const long (&data)[5])
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
}

} // namespace

Handles HandlesOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Empty handles for a null window, a failed query or a non-X11 subsystem such as Wayland.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

int ConnectionFd(Display* display)
{
    return display ? ConnectionNumber(display) : -1;
}

bool EventsWaiting(Display* display)
{
    // QueuedAfterFlush counts events already queued and, if there are none, flushes output and
    // reads what the connection has ready.
    return display && XEventsQueued(display, QueuedAfterFlush) > 0;
}

void InstallX11ErrorHandler()
{
    XSetErrorHandler(RecordError);
}

bool WindowManagerSupports(Display* display, const char* feature)
{
    if (!display) return false;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom wanted = XInternAtom(display, feature, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A few hundred atoms at most; the list is read whole.
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) != Success)
        return false;
    bool found = false;
    // Items are read as Atoms only when the property really holds 32-bit atoms.
    if (data && type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

void ActivateWindow(Display* display, XWindow window)
{
    if (!display || !window) return;
    // Data: source indication, timestamp, and 0 for the requester's currently active window.
    SendToRoot(display, window, "_NET_ACTIVE_WINDOW", {kSourcePager, CurrentTime, 0, 0, 0});
}

bool BeginWindowMove(Display* display, XWindow window, int rootX, int rootY)
{
    if (!display || !window || !WindowManagerSupports(display, "_NET_WM_MOVERESIZE")) return false;
    // The window manager grabs the pointer for the move; our implicit grab of the press would
    // make that fail.
    XUngrabPointer(display, CurrentTime);
    // Data: pointer root coordinates, the move action, the pressed button and the source
    // indication.
    SendToRoot(display, window, "_NET_WM_MOVERESIZE", {rootX, rootY, kMoveResizeMove, Button1, kSourcePager});
    return true;
}

void EndPressLocally(Display* display, XWindow window, int button)
{
    if (!display || !window) return;
    XEvent release{};
    release.xbutton.type = ButtonRelease;
    release.xbutton.display = display;
    release.xbutton.window = window;
    release.xbutton.root = DefaultRootWindow(display);
    release.xbutton.button = static_cast<unsigned>(button);
    release.xbutton.same_screen = True;
    // The release goes to the head of the local event queue, so the next event read ends the press
    // without any server round trip.
    XPutBackEvent(display, &release);
}

bool PointerPosition(Display* display, int& rootX, int& rootY)
{
    if (!display) return false;
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned mask = 0;
    // False when the pointer is not on the default root's screen; the child, window coordinates
    // and mask are discarded.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return false;
    return true;
}

} // namespace platform::ui::x11

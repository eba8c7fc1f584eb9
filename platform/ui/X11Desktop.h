#pragma once
// What the SDL backend asks of an X11 desktop beyond SDL itself: X errors that do not end the
// program, the window manager's own activation and move (EWMH), and the pointer as the
// server has it. Every call but InstallX11ErrorHandler takes SDL's own connection and is
// made on the window thread, the only one that uses that connection.
typedef struct _XDisplay Display;
struct SDL_Window;

namespace platform::ui::x11 {

using XWindow = unsigned long;

struct Handles
{
    Display* display = nullptr;
    XWindow window = 0;
};
// The X11 connection and window behind an SDL window (none when SDL runs on another system).
Handles HandlesOf(SDL_Window* window);

// The connection's socket, to wait on; and whether events wait to be read (after sending
// what is buffered, so that the server answers what it was asked).
int ConnectionFd(Display* display);
bool EventsWaiting(Display* display);

// Xlib's default error handler ends the process; ours records the error in the trace and
// goes on. A request about a window that another connection (or the server) has just
// destroyed is the usual cause, and never reason enough to lose the user's work.
void InstallX11ErrorHandler();

// Whether a window manager runs that announces the EWMH feature (for example
// "_NET_WM_MOVERESIZE" or "_NET_ACTIVE_WINDOW") in _NET_SUPPORTED.
bool WindowManagerSupports(Display* display, const char* feature);

// Asks the window manager to activate (de-iconify, raise and focus) the window, as a pager
// or task bar would: the request comes from the user through another program (a second
// start, the tray), which focus-stealing prevention must not refuse.
void ActivateWindow(Display* display, XWindow window);

// Hands a move by the pointer, pressed at root position (x, y), to the window manager; false
// when there is none that can do it. The pointer grab of the press is given up for it.
bool BeginWindowMove(Display* display, XWindow window, int rootX, int rootY);

// Ends the press the window manager has taken over, for SDL's (and so our) button state: the
// release itself never comes to us, and without it the next press would be taken for the same.
void EndPressLocally(Display* display, XWindow window, int button);

// The pointer's root position as the server has it now, whatever device moved it.
bool PointerPosition(Display* display, int& rootX, int& rootY);

} // namespace platform::ui::x11

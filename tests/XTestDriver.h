// Real X input for end-to-end tests: the pointer and the keyboard are driven through the
// XTEST extension, so the program under test receives the same events a user's hands make.
// Every coordinate is in root-window (screen) pixels. Needs $DISPLAY (xvfb-run gives one);
// Ok() is false without it, so a suite can skip cleanly.
//
// Xlib's headers define macros (None, Bool, Status, IsViewable, ...) that break other code,
// so they stay in XTestDriver.cpp; windows and key symbols cross this header as integers.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvane::test {

// Holds the X display for one test at a time: test programs that drive the shared pointer and
// keyboard take it so that tests run in parallel (ctest -j) on one display do not click into each
// other's windows. A file lock per display, released when the object goes.
class DisplayLock
{
public:
    DisplayLock();
    ~DisplayLock();
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;

private:
    int m_fd = -1;
};

class XTestDriver
{
public:
    using WindowId = unsigned long;  // an X window
    using KeySymbol = unsigned long; // an X key symbol: the XK_* values of <X11/keysym.h>

    // A few key symbols the suites use often, so most tests need no X header.
    struct Keys
    {
        static constexpr KeySymbol Return = 0xff0d, Escape = 0xff1b, Tab = 0xff09, BackSpace = 0xff08,
                                   Delete = 0xffff, Home = 0xff50, End = 0xff57, Left = 0xff51, Up = 0xff52,
                                   Right = 0xff53, Down = 0xff54, ShiftL = 0xffe1, ControlL = 0xffe3,
                                   AltL = 0xffe9, F4 = 0xffc1, Space = 0x20;
    };

    // Mouse buttons as X numbers them; 4 and 5 are the wheel's notches.
    enum class Button : unsigned
    {
        Left = 1,
        Middle = 2,
        Right = 3,
        WheelUp = 4,
        WheelDown = 5
    };

    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
        int CentreX() const { return x + width / 2; }
        int CentreY() const { return y + height / 2; }
    };

    XTestDriver();
    ~XTestDriver();
    XTestDriver(const XTestDriver&) = delete;
    XTestDriver& operator=(const XTestDriver&) = delete;

    bool Ok() const { return m_display != nullptr; }

    // Polls pred every `interval` until it holds or the time-out passes. The program under test
    // runs in another process, so a test waits for the effect of its input instead of sleeping.
    static bool WaitFor(const std::function<bool()>& pred,
                        std::chrono::milliseconds timeout = std::chrono::milliseconds(5000),
                        std::chrono::milliseconds interval = std::chrono::milliseconds(10));

    // ---- windows ----
    std::string Title(WindowId w) const;              // _NET_WM_NAME, else WM_NAME
    std::optional<pid_t> Pid(WindowId w) const;       // _NET_WM_PID (SDL sets it on every window)
    std::vector<WindowId> AllWindows() const;         // below the root, parents before children
    bool IsMapped(WindowId w) const;                  // mapped and its ancestors too
    std::optional<Rect> WindowRect(WindowId w) const; // in root coordinates
    // The first mapped window titled `title` (of process `pid` when given), waiting for it.
    std::optional<WindowId> FindWindow(const std::string& title, std::optional<pid_t> pid = std::nullopt,
                                       std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
    // The mapped windows of one process.
    std::vector<WindowId> WindowsOf(pid_t pid) const;
    // ---- the window manager (EWMH) ----
    bool WindowManagerRunning() const;                  // a _NET_SUPPORTING_WM_CHECK window is there
    std::optional<WindowId> ActiveWindow() const;       // the root's _NET_ACTIVE_WINDOW
    bool SelectionOwned(const std::string& name) const; // for example "_NET_SYSTEM_TRAY_S0"

    // ---- pointer ----
    void MoveTo(int x, int y);
    void Press(Button b = Button::Left);
    void Release(Button b = Button::Left);
    void Click(int x, int y, Button b = Button::Left);
    void DoubleClick(int x, int y, Button b = Button::Left);
    // Press at one point, move in steps to another, release there: motion events in between,
    // as a hand makes them.
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 8, Button b = Button::Left);
    // Positive notches roll away from the user (wheel up).
    void Wheel(int x, int y, int notches);

    // ---- keyboard ----
    // Presses the modifiers in order, taps the key, releases the modifiers in reverse.
    void Key(KeySymbol sym, std::initializer_list<KeySymbol> modifiers = {});
    void KeyDown(KeySymbol sym);
    void KeyUp(KeySymbol sym);
    // Types UTF-8 text a character at a time. Characters the keymap lacks are typed through a
    // spare key code mapped for the moment, so any text can be typed on any layout.
    void Type(const std::string& utf8);

    // ---- screen ----
    uint32_t PixelAt(int x, int y) const; // 0x00RRGGBB of the root window (24-bit screen)
    Rect ScreenRect() const;              // the root window
    void Flush() const;                   // the server has every request sent so far

private:
    void KeyEvent(KeySymbol sym, bool down);
    void TypeChar(char32_t c);

    void* m_display = nullptr; // Display*
    // Characters typed through key codes the layout left empty, given back on destruction.
    std::vector<std::pair<KeySymbol, unsigned>> m_borrowed;
};

} // namespace korvane::test

#include "XTestDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace korvane::test {

namespace {

constexpr int kOpenRetries = 40;
constexpr std::chrono::milliseconds kOpenRetryPause(50);

Display* D(void* display)
{
    return static_cast<Display*>(display);
}

// Reads a property of 8-bit items (a text) or of one 32-bit item; empty when absent.
std::string TextProperty(Display* d, Window w, const char* name, const char* typeName)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, XInternAtom(d, typeName, False),
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 8)
        out.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return out;
}

void Collect(Display* d, Window w, std::vector<XTestDriver::WindowId>& out)
{
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        out.push_back(children[i]);
        Collect(d, children[i], out);
    }
    if (children) XFree(children);
}

KeySym SymAt(Display* d, KeyCode code, int level)
{
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(d, code, 1, &perCode);
    KeySym sym = (syms && level < perCode) ? syms[level] : NoSymbol;
    if (syms) XFree(syms);
    return sym;
}

// A key code with no symbols at all, to carry a character the layout does not have.
KeyCode SpareKeyCode(Display* d)
{
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(d, minCode, maxCode - minCode + 1, &perCode);
    KeyCode spare = 0;
    for (int code = maxCode; code >= minCode && syms && !spare; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            if (syms[(code - minCode) * perCode + i] != NoSymbol) empty = false;
        if (empty) spare = static_cast<KeyCode>(code);
    }
    if (syms) XFree(syms);
    return spare;
}

std::vector<char32_t> DecodeUtf8(const std::string& s)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            ++i; // a stray byte is skipped: tests type text they wrote themselves
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

XErrorHandler g_previousErrorHandler = nullptr;

// Windows of the program under test come and go while a test walks the window tree: a request
// about one that has just gone fails with BadWindow (or BadDrawable, BadMatch), and every call
// here already treats a failed request as "no such window". Xlib's default handler would end the
// whole test process instead.
int IgnoreVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch)
        return 0;
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

} // namespace

DisplayLock::DisplayLock()
{
    const char* display = std::getenv("DISPLAY");
    std::string name = display ? display : "";
    for (char& c : name)
        if (c == '/' || c == ':' || c == '.') c = '_';
    const std::string path = "/tmp/korvane-xtest-display" + name + ".lock";
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
}

DisplayLock::~DisplayLock()
{
    if (m_fd >= 0) ::close(m_fd); // closing drops the lock
}

XTestDriver::XTestDriver()
{
    Display* d = XOpenDisplay(nullptr);
    // A busy server's queue of new connections can be full for a moment (the connect fails
    // with EAGAIN while parallel suites start programs): try again for a while before a test
    // is skipped for want of a display.
    for (int i = 0; !d && std::getenv("DISPLAY") && i < kOpenRetries; ++i) {
        std::this_thread::sleep_for(kOpenRetryPause);
        d = XOpenDisplay(nullptr);
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        XCloseDisplay(d);
        d = nullptr;
    }
    if (d) {
        XErrorHandler previous = XSetErrorHandler(IgnoreVanishedWindows);
        if (previous != IgnoreVanishedWindows) g_previousErrorHandler = previous;
    }
    m_display = d;
}

XTestDriver::~XTestDriver()
{
    if (!m_display) return;
    KeySym none[2] = {NoSymbol, NoSymbol};
    for (auto& [sym, code] : m_borrowed)
        XChangeKeyboardMapping(D(m_display), static_cast<KeyCode>(code), 2, none, 1);
    XCloseDisplay(D(m_display));
}

bool XTestDriver::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout,
                          std::chrono::milliseconds interval)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pred()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(interval);
    }
}

std::string XTestDriver::Title(WindowId w) const
{
    Display* d = D(m_display);
    std::string title = TextProperty(d, w, "_NET_WM_NAME", "UTF8_STRING");
    if (!title.empty()) return title;
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

std::optional<pid_t> XTestDriver::Pid(WindowId w) const
{
    Display* d = D(m_display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

std::vector<XTestDriver::WindowId> XTestDriver::AllWindows() const
{
    std::vector<WindowId> out;
    Collect(D(m_display), DefaultRootWindow(D(m_display)), out);
    return out;
}

bool XTestDriver::IsMapped(WindowId w) const
{
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(D(m_display), w, &attrs)) return false;
    return attrs.map_state == IsViewable;
}

std::optional<XTestDriver::Rect> XTestDriver::WindowRect(WindowId w) const
{
    Display* d = D(m_display);
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(d, w, &attrs)) return std::nullopt;
    int x = 0, y = 0;
    Window child = None;
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child)) return std::nullopt;
    return Rect{x, y, attrs.width, attrs.height};
}

XTestDriver::Rect XTestDriver::ScreenRect() const
{
    Display* d = D(m_display);
    return Rect{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

std::optional<XTestDriver::WindowId>
XTestDriver::FindWindow(const std::string& title, std::optional<pid_t> pid, std::chrono::milliseconds timeout)
{
    std::optional<WindowId> found;
    WaitFor(
        [&] {
            for (WindowId w : AllWindows()) {
                if (!IsMapped(w) || Title(w) != title) continue;
                if (pid && Pid(w) != pid) continue;
                found = w;
                return true;
            }
            return false;
        },
        timeout);
    return found;
}

namespace {

// One window named by a property of the root (a WINDOW item); nullopt when absent.
std::optional<Window> RootWindowProperty(Display* d, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<Window> out;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        out = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return out;
}

} // namespace

bool XTestDriver::WindowManagerRunning() const
{
    return RootWindowProperty(D(m_display), "_NET_SUPPORTING_WM_CHECK").value_or(None) != None;
}

std::optional<XTestDriver::WindowId> XTestDriver::ActiveWindow() const
{
    const auto w = RootWindowProperty(D(m_display), "_NET_ACTIVE_WINDOW");
    if (!w || *w == None) return std::nullopt;
    return *w;
}

bool XTestDriver::SelectionOwned(const std::string& name) const
{
    Display* d = D(m_display);
    return XGetSelectionOwner(d, XInternAtom(d, name.c_str(), False)) != None;
}

std::vector<XTestDriver::WindowId> XTestDriver::WindowsOf(pid_t pid) const
{
    std::vector<WindowId> out;
    for (WindowId w : AllWindows())
        if (IsMapped(w) && Pid(w) == pid) out.push_back(w);
    return out;
}

void XTestDriver::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(D(m_display), -1, x, y, CurrentTime);
    Flush();
}

void XTestDriver::Press(Button b)
{
    XTestFakeButtonEvent(D(m_display), static_cast<unsigned>(b), True, CurrentTime);
    Flush();
}

void XTestDriver::Release(Button b)
{
    XTestFakeButtonEvent(D(m_display), static_cast<unsigned>(b), False, CurrentTime);
    Flush();
}

void XTestDriver::Click(int x, int y, Button b)
{
    MoveTo(x, y);
    Press(b);
    Release(b);
}

void XTestDriver::DoubleClick(int x, int y, Button b)
{
    Click(x, y, b);
    Press(b);
    Release(b);
}

void XTestDriver::Drag(int fromX, int fromY, int toX, int toY, int steps, Button b)
{
    MoveTo(fromX, fromY);
    Press(b);
    for (int i = 1; i <= steps; ++i)
        MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    Release(b);
}

void XTestDriver::Wheel(int x, int y, int notches)
{
    MoveTo(x, y);
    Button b = notches > 0 ? Button::WheelUp : Button::WheelDown;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        Press(b);
        Release(b);
    }
}

void XTestDriver::Key(KeySymbol sym, std::initializer_list<KeySymbol> modifiers)
{
    for (KeySymbol m : modifiers)
        KeyEvent(m, true);
    KeyEvent(sym, true);
    KeyEvent(sym, false);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        KeyEvent(*it, false);
}

void XTestDriver::KeyDown(KeySymbol sym)
{
    KeyEvent(sym, true);
}
void XTestDriver::KeyUp(KeySymbol sym)
{
    KeyEvent(sym, false);
}

void XTestDriver::Type(const std::string& utf8)
{
    for (char32_t c : DecodeUtf8(utf8))
        TypeChar(c);
}

void XTestDriver::KeyEvent(KeySymbol sym, bool down)
{
    KeyCode code = XKeysymToKeycode(D(m_display), sym);
    if (code == 0) return;
    XTestFakeKeyEvent(D(m_display), code, down ? True : False, CurrentTime);
    Flush();
}

void XTestDriver::TypeChar(char32_t c)
{
    Display* d = D(m_display);
    // Latin-1 key symbols equal their code points; the rest use the Unicode symbol range.
    KeySym sym = c == U'\n' ? XK_Return : c == U'\t' ? XK_Tab : c < 0x100 ? KeySym(c) : KeySym(0x1000000 + c);
    KeyCode code = XKeysymToKeycode(d, sym);
    if (code != 0) {
        // Shift is needed when the symbol sits at the shifted level of its key.
        bool shifted = SymAt(d, code, 0) != sym && SymAt(d, code, 1) == sym;
        if (shifted) KeyEvent(XK_Shift_L, true);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        Flush();
        if (shifted) KeyEvent(XK_Shift_L, false);
        return;
    }
    // The spare key keeps its symbol until the driver goes: the program translates the press
    // with the mapping it reads when it gets there, which may be well after the press is sent.
    KeyCode spare = 0;
    for (auto& [mapped, keyCode] : m_borrowed)
        if (mapped == sym) spare = static_cast<KeyCode>(keyCode);
    if (spare == 0) {
        spare = SpareKeyCode(d);
        if (spare == 0) return; // a full keymap: nothing can carry the character
        KeySym syms[2] = {sym, sym};
        XChangeKeyboardMapping(d, spare, 2, syms, 1);
        m_borrowed.emplace_back(sym, spare);
    }
    XTestFakeKeyEvent(d, spare, True, CurrentTime);
    XTestFakeKeyEvent(d, spare, False, CurrentTime);
    Flush();
}

uint32_t XTestDriver::PixelAt(int x, int y) const
{
    Display* d = D(m_display);
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

void XTestDriver::Flush() const
{
    XSync(D(m_display), False);
}

} // namespace korvane::test

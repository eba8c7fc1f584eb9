// The SDL2 backend: one borderless SDL window per toolkit window; frames are copied from the
// Cairo surface (same ARGB8888 layout) to the window surface, enlarged by the display scale when
// the desktop asks for one; SDL events become window messages.
#include "platform/Text.h"
#include "platform/ui/Backend.h"
#include "platform/ui/DisplayScale.h"
#include "platform/ui/ScaledCopy.h"
#include "platform/ui/X11Desktop.h"

#include <SDL.h>
#include <cairo.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace platform::ui::detail {

namespace {

// Maps an SDL key to a virtual-key code. It sets extended for the right-hand modifiers, the
// navigation block, the Windows and menu keys, keypad Enter and keypad divide. Ranges are tried
// first, so F13 becomes VK_F1 + 12 = 0x7C. Keypad 1 to 9 are matched by scancode, so they give
// VK_NUMPAD0 + 1 to 9 whatever keycode SDL reports. A result of 0 means the key has no mapping,
// and Handle drops it.
unsigned TranslateKey(SDL_Keycode k, SDL_Scancode sc, bool& extended)
{
    extended = false;
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F24) return VK_F1 + 12 + (k - SDLK_F13);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (k) {
    case SDLK_KP_0:
        return VK_NUMPAD0;
    case SDLK_RETURN:
        return VK_RETURN;
    case SDLK_KP_ENTER:
        extended = true;
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LSHIFT:
        return VK_LSHIFT;
    case SDLK_RSHIFT:
        extended = true;
        return VK_RSHIFT;
    case SDLK_LCTRL:
        return VK_LCONTROL;
    case SDLK_RCTRL:
        extended = true;
        return VK_RCONTROL;
    case SDLK_LALT:
        return VK_LMENU;
    case SDLK_RALT:
        extended = true;
        return VK_RMENU;
    case SDLK_LGUI:
        extended = true;
        return VK_LWIN;
    case SDLK_RGUI:
        extended = true;
        return VK_RWIN;
    case SDLK_APPLICATION:
        extended = true;
        return VK_APPS;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return VK_SCROLL;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_PRINTSCREEN:
        extended = true;
        return VK_SNAPSHOT;
    case SDLK_INSERT:
        extended = true;
        return VK_INSERT;
    case SDLK_DELETE:
        extended = true;
        return VK_DELETE;
    case SDLK_HOME:
        extended = true;
        return VK_HOME;
    case SDLK_END:
        extended = true;
        return VK_END;
    case SDLK_PAGEUP:
        extended = true;
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        extended = true;
        return VK_NEXT;
    case SDLK_LEFT:
        extended = true;
        return VK_LEFT;
    case SDLK_RIGHT:
        extended = true;
        return VK_RIGHT;
    case SDLK_UP:
        extended = true;
        return VK_UP;
    case SDLK_DOWN:
        extended = true;
        return VK_DOWN;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
        return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
        extended = true;
        return VK_DIVIDE;
    case SDLK_SEMICOLON:
        return VK_OEM_1;
    case SDLK_EQUALS:
        return VK_OEM_PLUS;
    case SDLK_COMMA:
        return VK_OEM_COMMA;
    case SDLK_MINUS:
        return VK_OEM_MINUS;
    case SDLK_PERIOD:
        return VK_OEM_PERIOD;
    case SDLK_SLASH:
        return VK_OEM_2;
    case SDLK_BACKQUOTE:
        return VK_OEM_3;
    case SDLK_LEFTBRACKET:
        return VK_OEM_4;
    case SDLK_BACKSLASH:
        return VK_OEM_5;
    case SDLK_RIGHTBRACKET:
        return VK_OEM_6;
    case SDLK_QUOTE:
        return VK_OEM_7;
    case SDLK_AUDIOMUTE:
        return VK_VOLUME_MUTE;
    case SDLK_VOLUMEDOWN:
        return VK_VOLUME_DOWN;
    case SDLK_VOLUMEUP:
        return VK_VOLUME_UP;
    case SDLK_AUDIONEXT:
        return VK_MEDIA_NEXT_TRACK;
    case SDLK_AUDIOPREV:
        return VK_MEDIA_PREV_TRACK;
    case SDLK_AUDIOSTOP:
        return VK_MEDIA_STOP;
    case SDLK_AUDIOPLAY:
        return VK_MEDIA_PLAY_PAUSE;
    case SDLK_MAIL:
        return VK_LAUNCH_MAIL;
    case SDLK_CALCULATOR:
        return VK_LAUNCH_APP2;
    case SDLK_AC_BACK:
        return VK_BROWSER_BACK;
    case SDLK_AC_FORWARD:
        return VK_BROWSER_FORWARD;
    case SDLK_AC_REFRESH:
        return VK_BROWSER_REFRESH;
    case SDLK_AC_STOP:
        return VK_BROWSER_STOP;
    case SDLK_AC_SEARCH:
        return VK_BROWSER_SEARCH;
    case SDLK_AC_HOME:
        return VK_BROWSER_HOME;
    default:
        break;
    }
    // Reached only when no keycode matched.
    if (sc == SDL_SCANCODE_NONUSBACKSLASH) return VK_OEM_102;
    return 0;
}

// Routes SDL events to toolkit windows through a map from SDL window ids to WindowIds, and caches
// system cursors on demand. Everything the toolkit passes in is logical and goes through m_scale
// to physical pixels. Every position SDL reports is converted back to logical.
class SdlBackend : public NativeBackend
{
public:
    // Hints are set before SDL_InitSubSystem, since some only take effect at start. The calling
    // thread becomes the event thread that IsEventThread checks. Text input is stopped so no text
    // or composition events arrive before StartTextInput is called. Returns false only when SDL
    // cannot start video and events.
    bool Start()
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Long compositions (whole CJK phrases) come in one event instead of 32-byte pieces.
        SDL_SetHint("SDL_IME_SUPPORT_EXTENDED_TEXT", "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        m_thread = std::this_thread::get_id();
        // Wake uses this private event type only when there is no eventfd. Handle ignores it; it
        // only ends a wait.
        m_wakeEvent = SDL_RegisterEvents(1);
        SDL_StopTextInput();
        m_isX11 = SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
        if (m_isX11) {
            // After SDL's own handler, which hands every error on to Xlib's (that exits).
            x11::InstallX11ErrorHandler();
            // Other threads wake the event wait through this counter, never through an X
            // event: SDL aims its wake-up event at one of our windows from the waking thread's
            // side, and a pop-up closing at that moment turns it into an X error.
            m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        }
        // Under Wayland the compositor scales the windows of a program that does not; on X11
        // the program does it itself, at the scale the desktop asks for.
        if (m_isX11) m_requestedScale = RequestedDisplayScale(SDL_getenv("GDK_SCALE"), ReadXResources());
        // Off X11 the requested scale stays 1. FitScale may later replace m_scale, always starting
        // again from m_requestedScale.
        m_scale = DisplayScale(m_requestedScale);
        return true;
    }
    // Cursors are freed before the video subsystem shuts down.
    ~SdlBackend() override
    {
        for (auto& [c, cur] : m_cursors)
            SDL_FreeCursor(cur);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (m_wakeFd >= 0) close(m_wakeFd);
    }

    // Creates the window hidden, at the logical rectangle converted to physical pixels, with each
    // side at least 1. On X11, m_display is taken from the first window created and then kept. The
    // id mapping is stored under m_mutex before the window is returned, so its events can be
    // routed at once.
    void* CreateNative(WindowId id, const WindowParams& p) override
    {
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
        if (p.kind == WindowKind::Popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
        if (p.kind == WindowKind::Tooltip) flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
        if (p.exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        if (p.exStyle & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_SKIP_TASKBAR;
        const Rect r = m_scale.ToPhysical(p.rect);
        std::string title = ToUtf8(p.title);
        SDL_Window* w = SDL_CreateWindow(title.c_str(), r.left, r.top, std::max(1, r.Width()),
                                         std::max(1, r.Height()), flags);
        // A failed creation returns null and stores no mapping.
        if (!w) return nullptr;
        if (m_isX11 && !m_display) m_display = x11::HandlesOf(w).display;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ids[SDL_GetWindowID(w)] = id;
        // A dialog stays above the window that owns it (WM_TRANSIENT_FOR on X11); pop-ups and
        // tips are override-redirect and need no such hint.
        if (p.owner && p.kind == WindowKind::Normal)
            for (const auto& [sdlId, ourId] : m_ids)
                if (ourId == p.owner) {
                    // The owner is found by a linear search of m_ids. If no SDL window exists for
                    // that id, the dialog gets no hint.
                    if (SDL_Window* owner = SDL_GetWindowFromID(sdlId)) SDL_SetWindowModalFor(w, owner);
                    break;
                }
        return w;
    }
    // The mapping is removed before the window is destroyed, so events still queued for its SDL id
    // resolve to 0. Window events with id 0 are dropped.
    void DestroyNative(void* native) override
    {
        auto* w = static_cast<SDL_Window*>(native);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ids.erase(SDL_GetWindowID(w));
        }
        SDL_DestroyWindow(w);
    }
    void ShowNative(void* native, bool show, bool activate) override
    {
        auto* w = static_cast<SDL_Window*>(native);
        if (show) {
            SDL_ShowWindow(w);
            if (activate) SDL_RaiseWindow(w);
        } else {
            SDL_HideWindow(w);
        }
    }
    // Position and size are set separately in physical pixels; an empty rectangle still gives a
    // 1x1 window.
    void MoveNative(void* native, const Rect& r) override
    {
        auto* w = static_cast<SDL_Window*>(native);
        const Rect physical = m_scale.ToPhysical(r);
        SDL_SetWindowPosition(w, physical.left, physical.top);
        SDL_SetWindowSize(w, std::max(1, physical.Width()), std::max(1, physical.Height()));
    }
    void MinimizeNative(void* native) override { SDL_MinimizeWindow(static_cast<SDL_Window*>(native)); }
    // Restoring goes through Raise, so on X11 the window manager is also asked to activate the
    // window.
    void RestoreNative(void* native) override
    {
        auto* w = static_cast<SDL_Window*>(native);
        SDL_RestoreWindow(w);
        Raise(native);
    }
    // Returns false off X11 or when the window manager move cannot be started. After a successful
    // start, the press of button 1 is ended locally.
    bool BeginMoveDrag(void* native, Point pressedAt) override
    {
        if (!m_isX11) return false;
        const x11::XWindow window = x11::HandlesOf(static_cast<SDL_Window*>(native)).window;
        // The window manager moves the window by how far the pointer has gone from this point:
        // the press, so that the moves made before the press was handled count too.
        const int x = m_scale.ToPhysical(pressedAt.x), y = m_scale.ToPhysical(pressedAt.y);
        if (!x11::BeginWindowMove(m_display, window, x, y)) return false;
        x11::EndPressLocally(m_display, window, 1);
        return true;
    }
    void SetTitle(void* native, const std::wstring& title) override
    {
        SDL_SetWindowTitle(static_cast<SDL_Window*>(native), ToUtf8(title).c_str());
    }
    // The SDL surface wraps the icon's pixels without copying them, so the Cairo surface is
    // flushed first. The wrapper is freed right after use. A null Cairo surface or a failed wrap
    // leaves the icon unchanged.
    void SetIcon(void* native, const Image& icon) override
    {
        cairo_surface_t* pixels = icon.CairoSurface();
        if (!pixels) return;
        cairo_surface_flush(pixels);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(pixels), icon.Width(), icon.Height(), 32,
            cairo_image_surface_get_stride(pixels), SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        SDL_SetWindowIcon(static_cast<SDL_Window*>(native), surface); // SDL keeps its own copy
        SDL_FreeSurface(surface);
    }
    // With a non-identity scale, PresentScaled is tried first. When it returns false because the
    // window's pixels are not 32-bit xRGB, SDL stretches the frame instead. The source surface
    // only wraps frame.Data(). Blending is turned off so pixels are copied, not composited.
    void Present(void* native, Surface& frame, const Rect& dirty) override
    {
        auto* w = static_cast<SDL_Window*>(native);
        SDL_Surface* target = SDL_GetWindowSurface(w);
        if (!target || frame.Width() <= 0 || frame.Height() <= 0) return;
        if (!m_scale.IsIdentity() && PresentScaled(w, target, frame, dirty)) return;
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(frame.Data(), frame.Width(), frame.Height(), 32,
                                                              frame.Stride(), SDL_PIXELFORMAT_ARGB8888);
        if (!src) return;
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        Rect r;
        // The dirty rectangle is clipped to the frame; if they do not overlap, the blit is
        // zero-sized.
        r.IntersectRect(dirty, frame.Bounds());
        SDL_Rect sr{r.left, r.top, r.Width(), r.Height()};
        const Rect screen = m_scale.Covering(r);
        SDL_Rect dr{screen.left, screen.top, screen.Width(), screen.Height()};
        SDL_Rect ur = dr;
        SDL_BlitScaled(src, &sr, target, &dr); // a plain copy when the scale is 1
        SDL_FreeSurface(src);
        SDL_UpdateWindowSurfaceRects(w, &ur, 1);
    }
    void Raise(void* native) override
    {
        auto* w = static_cast<SDL_Window*>(native);
        SDL_RaiseWindow(w);
        // SDL asks as the application itself, which a window manager's focus-stealing
        // prevention may refuse (openbox does after input to another program); the user asked.
        if (m_isX11 && x11::WindowManagerSupports(m_display, "_NET_ACTIVE_WINDOW"))
            x11::ActivateWindow(m_display, x11::HandlesOf(w).window);
    }
    void SetCapture(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }
    // Cursor::None hides the pointer. Any other value shows it and picks a system cursor, with the
    // arrow for values not listed. Each cursor is created on first use and cached. A failed
    // creation is cached as null, so the cursor stays as it was and creation is not retried.
    void SetCursor(Cursor c) override
    {
        if (c == Cursor::None) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_ShowCursor(SDL_ENABLE);
        SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
        switch (c) {
        case Cursor::IBeam:
            id = SDL_SYSTEM_CURSOR_IBEAM;
            break;
        case Cursor::Wait:
            id = SDL_SYSTEM_CURSOR_WAIT;
            break;
        case Cursor::Cross:
            id = SDL_SYSTEM_CURSOR_CROSSHAIR;
            break;
        case Cursor::SizeWE:
            id = SDL_SYSTEM_CURSOR_SIZEWE;
            break;
        case Cursor::SizeNS:
            id = SDL_SYSTEM_CURSOR_SIZENS;
            break;
        case Cursor::SizeAll:
            id = SDL_SYSTEM_CURSOR_SIZEALL;
            break;
        case Cursor::Hand:
            id = SDL_SYSTEM_CURSOR_HAND;
            break;
        case Cursor::No:
            id = SDL_SYSTEM_CURSOR_NO;
            break;
        default:
            break;
        }
        auto it = m_cursors.find(int(id));
        if (it == m_cursors.end()) it = m_cursors.emplace(int(id), SDL_CreateSystemCursor(id)).first;
        if (it->second) SDL_SetCursor(it->second);
    }
    // Uses display 0's physical work area. Starting from m_requestedScale means repeated calls do
    // not compound earlier fits.
    void FitScale(Size design) override
    {
        const Rect work = PhysicalWorkArea();
        m_scale = DisplayScale(FittedDisplayScale(m_requestedScale, design, work.GetSize()));
    }
    double Scale() override { return m_scale.Factor(); }
    Rect WorkArea() override { return m_scale.ToLogical(PhysicalWorkArea()); }
    // Picks the display nearest to the point, by squared distance to its bounds (0 when inside).
    // For a point at (2000, 100) with displays spanning x 0 to 1919 and 1920 to 3839, the first is
    // 2000 - 1919 = 81 away and the second contains the point, so the second wins. On a tie the
    // earlier display is kept. If the chosen display has no usable bounds, display 0's work area
    // is returned.
    Rect WorkAreaAt(Point logical) override
    {
        const Point p(m_scale.ToPhysical(logical.x), m_scale.ToPhysical(logical.y));
        int best = 0;
        long bestDistance = -1;
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(i, &b) != 0) continue;
            long dx = p.x < b.x ? b.x - p.x : p.x >= b.x + b.w ? p.x - (b.x + b.w - 1) : 0;
            long dy = p.y < b.y ? b.y - p.y : p.y >= b.y + b.h ? p.y - (b.y + b.h - 1) : 0;
            if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
                best = i;
                bestDistance = dx * dx + dy * dy;
            }
        }
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(best, &r) != 0 || r.w <= 0) return WorkArea();
        return m_scale.ToLogical(Rect(r.x, r.y, r.x + r.w, r.y + r.h));
    }
    // SDL2 shows its window surfaces without an alpha channel (no ARGB visual), so even under
    // a compositing manager our windows are opaque.
    bool HasAlphaWindows() override { return false; }
    Size ScreenSize() override
    {
        SDL_Rect r;
        // Only display 0 is measured. The 1280x720 fallback is returned as is, not converted to
        // logical pixels.
        if (SDL_GetDisplayBounds(0, &r) != 0) return Size(1280, 720);
        return Size(m_scale.ToLogical(r.w), m_scale.ToLogical(r.h));
    }
    Point CursorPos() override
    {
        int x = 0, y = 0;
        // SDL's global position is refreshed by relative (raw) motion only; tablets, remote
        // desktops and synthetic input move the pointer to absolute positions, so ask the server.
        if (!x11::PointerPosition(m_display, x, y)) SDL_GetGlobalMouseState(&x, &y);
        return m_scale.PixelToLogical({x, y});
    }
    bool SetClipboard(const std::wstring& text) override
    {
        return SDL_SetClipboardText(ToUtf8(text).c_str()) == 0;
    }
    std::wstring GetClipboard() override
    {
        // SDL returns an allocated string that must be released with SDL_free; null becomes an
        // empty string.
        char* t = SDL_GetClipboardText();
        std::wstring out = t ? FromUtf8(t) : std::wstring();
        SDL_free(t);
        return out;
    }
    // Before SDL 2.26 there is no primary selection call, so setting reports failure and getting
    // returns an empty string.
    bool SetPrimarySelection(const std::wstring& text) override
    {
#if SDL_VERSION_ATLEAST(2, 26, 0)
        return SDL_SetPrimarySelectionText(ToUtf8(text).c_str()) == 0;
#else
        return false;
#endif
    }
    std::wstring GetPrimarySelection() override
    {
#if SDL_VERSION_ATLEAST(2, 26, 0)
        char* t = SDL_GetPrimarySelectionText();
        std::wstring out = t ? FromUtf8(t) : std::wstring();
        SDL_free(t);
        return out;
#else
        return {};
#endif
    }
    void StartTextInput(const Rect& caret) override
    {
        // The caret is given in physical pixels, the space SDL's text input rectangle uses.
        const Rect physical = m_scale.ToPhysical(caret);
        SDL_Rect r{physical.left, physical.top, physical.Width(), physical.Height()};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }
    void StopTextInput() override
    {
        SDL_StopTextInput();
    }
    bool IsEventThread() override
    {
        // True only on the thread that called Start.
        return std::this_thread::get_id() == m_thread;
    }
    void Wake() override
    {
        // Adding 1 makes the eventfd readable, which ends the poll in WaitX11. The descriptor is
        // non-blocking and the write result is ignored.
        if (m_wakeFd >= 0) {
            const uint64_t one = 1;
            [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof one);
            return;
        }
        SDL_Event ev{};
        ev.type = m_wakeEvent;
        SDL_PushEvent(&ev);
    }

    // An ms of 0 only polls. Otherwise the first event is waited for, through WaitX11 when an
    // eventfd exists, else through SDL's own wait. Every event already queued is then handled in
    // the same call.
    void PumpEvents(int ms) override
    {
        SDL_Event ev;
        bool got = false;
        // A negative time-out waits until an event or a wake-up comes (an idle window sleeps).
        if (ms != 0 && m_wakeFd >= 0) {
            WaitX11(ms);
            got = SDL_PollEvent(&ev);
        } else {
            got = ms != 0 ? SDL_WaitEventTimeout(&ev, ms) : SDL_PollEvent(&ev);
        }
        while (got) {
            Handle(ev);
            got = SDL_PollEvent(&ev);
        }
    }

private:
    // Waits for X input or a wake-up, up to ms, with nothing else touching the display.
    void WaitX11(int ms)
    {
        // Pumping first moves what the X connection already delivered into SDL's queue. The
        // function blocks only when SDL's queue and Xlib's buffer are both empty, then pumps again
        // to turn new input into SDL events.
        SDL_PumpEvents();
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && !x11::EventsWaiting(m_display)) {
            pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {x11::ConnectionFd(m_display), POLLIN, 0}};
            // Without a display only the eventfd is watched. A negative ms makes poll wait without
            // limit.
            poll(fds, m_display ? 2 : 1, ms);
            SDL_PumpEvents();
        }
        // Reading resets the counter so the next wait can block again. When nothing was written,
        // the non-blocking read just fails.
        uint64_t count = 0;
        [[maybe_unused]] ssize_t n = read(m_wakeFd, &count, sizeof count);
    }
    // Returns 0 for SDL windows that are not mapped, or no longer mapped. Locks because
    // CreateNative and DestroyNative change the map.
    WindowId IdOf(Uint32 sdlId)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_ids.find(sdlId);
        return it == m_ids.end() ? 0 : it->second;
    }
    // Converts the window's origin and the offset inside it to logical pixels separately, then
    // adds them. A window that no longer exists counts as having its origin at 0,0.
    Point ScreenPoint(Uint32 sdlId, int x, int y)
    {
        SDL_Window* w = SDL_GetWindowFromID(sdlId);
        int wx = 0, wy = 0;
        if (w) SDL_GetWindowPosition(w, &wx, &wy);
        const Point inside = m_scale.PixelToLogical({x, y});
        return {m_scale.ToLogical(wx) + inside.x, m_scale.ToLogical(wy) + inside.y};
    }
    Rect PhysicalWorkArea()
    {
        SDL_Rect r;
        // A display that cannot say what it has is taken as a small laptop screen.
        if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0) return Rect(0, 0, 1280, 720);
        return Rect(r.x, r.y, r.x + r.w, r.y + r.h);
    }
    // The frame enlarged by the display scale; false when the window's pixels are not 32-bit
    // xRGB (SDL then converts and stretches them itself, without blending).
    bool PresentScaled(SDL_Window* w, SDL_Surface* target, Surface& frame, const Rect& dirty)
    {
        const Uint32 format = target->format->format;
        // Only these two formats share the RGB24 layout CopyScaled writes; other formats return
        // false so Present stretches the frame with SDL.
        if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
        // If the surface cannot be locked, the function returns true, so the frame is dropped
        // instead of going to the fallback.
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return true;
        const Rect out =
            CopyScaled(frame, dirty, m_scale,
                       {static_cast<uint8_t*>(target->pixels), target->w, target->h, target->pitch});
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        if (out.IsRectEmpty()) return true;
        SDL_Rect ur{out.left, out.top, out.Width(), out.Height()};
        SDL_UpdateWindowSurfaceRects(w, &ur, 1);
        return true;
    }

    // Sends each SDL event to the Feed function for its kind, with ids from IdOf and positions in
    // logical screen coordinates. Types not listed, including the private wake-up event, are
    // dropped.
    void Handle(const SDL_Event& ev)
    {
        switch (ev.type) {
        case SDL_MOUSEMOTION: {
            WindowId id = IdOf(ev.motion.windowID);
            Point p = ScreenPoint(ev.motion.windowID, ev.motion.x, ev.motion.y);
            if (ev.motion.state & SDL_BUTTON_LMASK)
                p = CursorPos(); // the window may be moving under the pointer
            Rect r = GetWindowRect(id);
            // Motion that lies outside the rectangle of the window it was reported for goes to
            // whatever window WindowFromPoint finds there.
            FeedMouseMove(r.PtInRect(p) ? id : WindowFromPoint(p), p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left, right and middle become 0, 1 and 2; other buttons give -1 and are ignored.
            int b = ev.button.button == SDL_BUTTON_LEFT     ? 0
                    : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                    : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
            if (b < 0) break;
            Point p = ScreenPoint(ev.button.windowID, ev.button.x, ev.button.y);
            FeedMouseButton(IdOf(ev.button.windowID), p, b, ev.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Only vertical steps are used. A flipped direction is negated so the sign keeps one
            // meaning, and each step becomes WHEEL_DELTA, so two steps down give -240. The
            // position fed is the current pointer, not the event's.
            int dy = ev.wheel.y * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            if (dy) FeedMouseWheel(IdOf(ev.wheel.windowID), CursorPos(), dy * WHEEL_DELTA);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool ext = false;
            unsigned vk = TranslateKey(ev.key.keysym.sym, ev.key.keysym.scancode, ext);
            // Keys that map to 0 are dropped. The repeat flag, scancode and extended flag go along
            // with the code.
            if (vk) FeedKey(vk, ev.type == SDL_KEYDOWN, ev.key.repeat != 0, ev.key.keysym.scancode, ext);
            break;
        }
        case SDL_TEXTINPUT:
            FeedText(FromUtf8(ev.text.text));
            break;
        case SDL_TEXTEDITING: {
            // The cursor comes in characters of the composition.
            FeedComposition(FromUtf8(ev.edit.text), ev.edit.start);
            break;
        }
#if SDL_VERSION_ATLEAST(2, 0, 22)
        // This event's text is allocated for the event and freed here after use; a null text
        // becomes empty.
        case SDL_TEXTEDITING_EXT:
            FeedComposition(ev.editExt.text ? FromUtf8(ev.editExt.text) : std::wstring(), ev.editExt.start);
            SDL_free(ev.editExt.text);
            break;
#endif
        case SDL_WINDOWEVENT: {
            WindowId id = IdOf(ev.window.windowID);
            // Window events for unknown ids, including windows already destroyed, are ignored.
            if (!id) break;
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                FeedClose(id);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                FeedExposed(id);
                break;
            case SDL_WINDOWEVENT_MOVED:
                // data1 and data2 are physical pixels here and are converted to logical ones.
                FeedMoved(id, {m_scale.ToLogical(ev.window.data1), m_scale.ToLogical(ev.window.data2)});
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                FeedResized(id, {m_scale.ToLogical(ev.window.data1), m_scale.ToLogical(ev.window.data2)});
                break;
            case SDL_WINDOWEVENT_LEAVE:
                FeedMouseLeave(id);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                FeedMinimized(id, true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                FeedMinimized(id, false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                FeedActivate(id, true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Without a window manager every shown pop-up takes the keyboard focus for a
                // moment; only a loss that leaves none of our windows focused deactivates.
                if (!SDL_GetKeyboardFocus()) FeedActivate(id, false);
                break;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    }

    std::thread::id m_thread;
    Uint32 m_wakeEvent = 0;
    bool m_isX11 = false;
    // -1 off X11 or when eventfd failed; then Wake pushes m_wakeEvent and PumpEvents uses SDL's
    // own wait.
    int m_wakeFd = -1;
    Display* m_display = nullptr; // SDL's own connection, known from the first window on
    // The factor the desktop asks for; m_scale is the one in use, derived from it by Start or
    // FitScale.
    double m_requestedScale = 1;
    DisplayScale m_scale;
    // Only guards m_ids.
    std::mutex m_mutex;
    std::map<Uint32, WindowId> m_ids;
    // Keyed by SDL_SystemCursor value; an entry is null when creation failed.
    std::map<int, SDL_Cursor*> m_cursors;
};

} // namespace

std::unique_ptr<NativeBackend> CreateSdlBackend()
{
    auto b = std::make_unique<SdlBackend>();
    // Null when SDL cannot start video and events.
    if (!b->Start()) return nullptr;
    return b;
}

} // namespace platform::ui::detail

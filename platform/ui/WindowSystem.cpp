/*
 * Runs an in-process window system with a Win32-style API, drawing either through a native backend
 * or headless. Window records live in one global map guarded by g_mutex, and each thread owns one
 * message queue (posted messages, blocking sends, timers, a quit flag) guarded by its own lock.
 * Input arrives through the detail Feed* functions, from the backend or from the Inject* calls;
 * they update the global pointer, key, focus and activation state and post messages to the target
 * window's queue. TakeMessage serves a thread in a fixed priority order: sent, posted, quit,
 * paint, timers. The lock order is always g_mutex before a queue lock, and handlers are always
 * called with g_mutex released.
 */
#include "platform/ui/WindowSystem.h"

#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/ui/Backend.h"
#include "platform/ui/TextRender.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::ui {

using namespace detail;

namespace {

// One cross-thread SendMessage. The sender blocks on cv until RunSent on the owning thread stores
// the result and sets done. Both sides hold a shared_ptr, so the record outlives whichever side
// gives up first.
struct SentRecord
{
    Message msg;
    LResult result = 0;
    bool done = false;
    std::mutex m;
    std::condition_variable cv;
};

// A window timer. due is an absolute time on GetClock in milliseconds; taking the WM_TIMER
// reschedules it to now plus interval.
struct TimerRec
{
    WindowId window;
    uintptr_t id;
    unsigned interval;
    int64_t due;
};

// The per-thread queue that CurrentQueue creates on a thread's first use. Every window created on
// that thread points at it, and all its fields are read and written under m.
struct ThreadQueue
{
    std::mutex m;
    std::condition_variable cv;
    std::deque<Message> posted;
    std::deque<std::shared_ptr<SentRecord>> sent;
    std::vector<TimerRec> timers;
    // Set by PostQuitMessage. It is reported only once posted is empty, and cleared only when the
    // WM_QUIT is removed.
    bool quit = false;
    int quitCode = 0;
    // Wakes a waiting TakeMessage after an invalidation. WM_PAINT is derived from update
    // rectangles rather than queued, so this flag is only a nudge and is cleared on each pass.
    bool paintHint = false;
    // Owning thread. It decides whether SendMessage calls the handler directly and whether Wake
    // must also nudge the backend.
    std::thread::id thread;
};

// State of one window, owned by g_windows. Every field is read and written under g_mutex.
struct WindowRec
{
    WindowId id = 0;
    // Queue of the creating thread; the window's posted and sent messages and its timers all go
    // there.
    std::shared_ptr<ThreadQueue> queue;
    WindowHandler* handler = nullptr;
    // 0 when there is no owner, or when the owner passed to CreateWindowEx did not exist at that
    // moment.
    WindowId owner = 0;
    std::wstring title;
    // Never holds WS_VISIBLE or WS_DISABLED; GetWindowStyle rebuilds those bits from visible and
    // enabled.
    uint32_t style = 0;
    uint32_t exStyle = 0;
    WindowKind kind = WindowKind::Normal;
    bool doubleClicks = true;
    Rect rect;
    // Rectangle to return to from maximised; saved only on the first maximise.
    Rect restoreRect;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool maximized = false;
    // Lets ShowWindow send WM_SIZE on the first show only.
    bool shownOnce = false;
    // Set first thing in DestroyWindow. A second destroy of the same window becomes a no-op, and
    // pop-up, paint and hit-test scans skip the window.
    bool destroying = false;
    // Accumulated invalid area in client coordinates; empty means there is nothing to paint.
    Rect update;
    // Backing pixels sized to rect; EnsureFrame reallocates them when the size changes.
    std::unique_ptr<Surface> frame;
    void* native = nullptr;
    bool trackLeave = false;
    // 0 means hover is not tracked. It is cleared once WM_MOUSEHOVER or WM_MOUSELEAVE has been
    // posted.
    unsigned hoverMs = 0;
    // Larger means nearer the top. Taken from g_zcounter on create, show, raise and activating
    // click.
    int64_t zorder = 0;
};

// The last button press, used to detect a double click; button -1 matches no press.
struct ClickRec
{
    WindowId window = 0;
    int button = -1;
    int64_t time = 0;
    Point pt;
};

// Caption drag in progress; window 0 means no drag.
struct MoveDrag
{
    WindowId window = 0;
    Point startCursor;
    Point startPos;
    // The window manager moves the window; the drag only waits for the press to end.
    bool byWindowManager = false;
};

std::mutex g_mutex; // windows and input state
// Keyed by id. A raw WindowRec pointer from Find stays usable only while g_mutex is held, because
// DestroyWindow erases the entry.
std::map<WindowId, std::unique_ptr<WindowRec>> g_windows;
// Atomic because CreateWindowEx takes an id before it locks g_mutex.
std::atomic<uint64_t> g_nextId{0x10010};
int64_t g_zcounter = 0;
std::unique_ptr<NativeBackend> g_backend;
Backend g_backendKind = Backend::Headless;
// Each holds a window id, or 0 for none.
WindowId g_capture = 0, g_focus = 0, g_active = 0, g_mouseWindow = 0;
Point g_cursor;
// Where the left button last went down. A caption drag starts from there, not from wherever the
// pointer has got to by the time the press is handled (a busy window handles it late).
Point g_leftPressAt;
// Time of the last real pointer movement; the hover delay is counted from here.
int64_t g_lastMoveMs = 0;
// Makes WM_MOUSEHOVER fire once per pause; a movement or a new TrackMouseEvent clears it.
bool g_hoverSent = false;
// One byte per virtual key: 0x80 while down; bit 1 flips on each press from up, as a toggle state.
uint8_t g_keys[256] = {};
ClickRec g_lastClick;
MoveDrag g_drag;
Cursor g_cursorShape = Cursor::Arrow;
std::string g_clipboard; // as a clipboard holds it: bytes that should be UTF-8
// Primary selection used only when there is no backend.
std::wstring g_primary;
// Current input-method composition and its cursor, last reported by FeedComposition.
std::wstring g_composition;
int g_compositionCursor = 0;

std::mutex g_queuesMutex;
// Registry of every thread's queue, guarded by g_queuesMutex rather than g_mutex.
std::map<std::thread::id, std::shared_ptr<ThreadQueue>> g_queues;

// Caches the queue in a thread_local, so the registry lock is taken only on a thread's first call.
std::shared_ptr<ThreadQueue> CurrentQueue()
{
    thread_local std::shared_ptr<ThreadQueue> q;
    if (!q) {
        q = std::make_shared<ThreadQueue>();
        q->thread = std::this_thread::get_id();
        std::lock_guard<std::mutex> lock(g_queuesMutex);
        g_queues[q->thread] = q;
    }
    return q;
}

// Reads the shared clock, so timers, hover and double clicks all follow the same time source.
int64_t NowMs()
{
    return GetClock().NowMs();
}

// Caller must hold g_mutex. An unknown id, including 0 (ids start above zero), gives null.
WindowRec* Find(WindowId id)
{
    auto it = g_windows.find(id);
    return it == g_windows.end() ? nullptr : it->second.get();
}

// Wakes threads waiting on the queue's condition variable. If a backend exists and another thread
// is calling, it also wakes the backend, whose PumpEvents may be blocking the owner.
void Wake(const std::shared_ptr<ThreadQueue>& q)
{
    q->cv.notify_all();
    if (g_backend && std::this_thread::get_id() != q->thread) g_backend->Wake();
}

// Never fails and checks no window; PostMessage uses it for thread messages.
bool PostTo(const std::shared_ptr<ThreadQueue>& q, const Message& msg)
{
    {
        std::lock_guard<std::mutex> lock(q->m);
        q->posted.push_back(msg);
    }
    Wake(q);
    return true;
}

// Copies the handler and queue out under the lock, so the caller can call the handler without
// holding g_mutex.
WindowHandler* HandlerOf(WindowId id, std::shared_ptr<ThreadQueue>* queue = nullptr)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w) return nullptr;
    if (queue) *queue = w->queue;
    return w->handler;
}

// Calls on the current thread whatever thread owns the window. RunSent and DispatchMessage run on
// the owner; a window without a handler gets DefWindowProc.
LResult CallHandler(WindowId id, unsigned msg, WParam wp, LParam lp)
{
    WindowHandler* h = HandlerOf(id);
    if (!h) return DefWindowProc(id, msg, wp, lp);
    return h->HandleMessage(id, msg, wp, lp);
}

// Stamps the clock time and g_cursor; g_cursor is read unlocked here, so callers take g_mutex
// first.
Message MakeMessage(WindowId w, unsigned msg, WParam wp, LParam lp)
{
    Message m;
    m.window = w;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = NowMs();
    m.pt = g_cursor;
    return m;
}

// Posts under g_mutex (the caller holds it); the queue lock is taken inside, never the reverse.
thread_local std::shared_ptr<const std::array<uint8_t, 256>> t_keyState;

// Caller holds g_mutex. Key and mouse messages carry a copy of g_keys taken now, and dispatching
// installs it for GetKeyState. A handler therefore sees keys as they were when the input happened,
// not as they are when it runs late.
void PostLocked(WindowRec* w, unsigned msg, WParam wp, LParam lp)
{
    Message m = MakeMessage(w->id, msg, wp, lp);
    bool input = (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST);
    if (input) {
        auto snap = std::make_shared<std::array<uint8_t, 256>>();
        std::copy(std::begin(g_keys), std::end(g_keys), snap->begin());
        m.keyState = std::move(snap);
    }
    {
        std::lock_guard<std::mutex> lock(w->queue->m);
        w->queue->posted.push_back(m);
    }
    Wake(w->queue);
}

// Builds MK_ flags from the down bits; left button plus Shift held gives MK_LBUTTON | MK_SHIFT.
unsigned MouseKeyFlags()
{
    unsigned f = 0;
    if (g_keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (g_keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (g_keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (g_keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (g_keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// Reallocates only on a size change, copying the old frame into the new one so something is shown
// until the next paint.
void EnsureFrame(WindowRec* w)
{
    int cw = w->rect.Width(), ch = w->rect.Height();
    if (!w->frame || w->frame->Width() != cw || w->frame->Height() != ch) {
        auto f = std::make_unique<Surface>(cw, ch);
        if (w->frame) f->CopyFrom(*w->frame, f->Bounds());
        w->frame = std::move(f);
    }
}

// Whether any ancestor-by-ownership of `id` is the window being dragged out of input.
bool AcceptsInput(WindowRec* w)
{
    // Without capture, input skips null, hidden, disabled or minimised windows.
    return w && w->visible && w->enabled && !w->minimized;
}

// `w` is `ancestor` or owned by it through any number of owners.
bool OwnedBy(WindowRec* w, WindowId ancestor)
{
    // Walks the owner chain, capped at 64 steps, so a cycle of owners cannot loop forever. For a
    // pop-up P owned by W, OwnedBy(P, W) matches after one step.
    for (int depth = 0; w && depth < 64; ++depth) {
        if (w->id == ancestor) return true;
        w = Find(w->owner);
    }
    return false;
}

bool IsOpenPopup(const WindowRec* w)
{
    return w->kind == WindowKind::Popup && w->visible && !w->destroying;
}

// Tells every open pop-up that `keep` does not belong to that it lost the pointer's owner
// (a press elsewhere, or its owner's deactivation). `keep` 0 dismisses them all.
void DismissPopupsLocked(WindowId keep)
{
    // Checks whether the kept window lies under each pop-up, so a press on a pop-up or its
    // sub-pop-ups keeps it open. With keep 0, target is null and OwnedBy fails, so every open
    // pop-up is told. Dismissal is only a posted WM_NCACTIVATE 0; the pop-up's handler closes
    // itself.
    WindowRec* target = Find(keep);
    for (auto& [id, w] : g_windows)
        if (IsOpenPopup(w.get()) && !OwnedBy(target, id)) PostLocked(w.get(), WM_NCACTIVATE, 0, 0);
}

// Pop-ups owned by `owner` (at any depth) that lost their owner's activation.
void DismissPopupsOfLocked(WindowId owner)
{
    // The owner itself is excluded even when it is a pop-up.
    for (auto& [id, w] : g_windows)
        if (IsOpenPopup(w.get()) && w->id != owner && OwnedBy(w.get(), owner))
            PostLocked(w.get(), WM_NCACTIVATE, 0, 0);
}

// Where keyboard input goes: the topmost open pop-up owned by the focused (or active) window,
// as an open menu holds the keyboard, else that window.
WindowRec* KeyboardTargetLocked()
{
    // The first owned pop-up found replaces base whatever its z-order; after that only a higher
    // zorder wins, so the top one of several is chosen.
    WindowRec* base = Find(g_focus ? g_focus : g_active);
    if (!base) return nullptr;
    WindowRec* best = base;
    for (auto& [id, w] : g_windows)
        if (IsOpenPopup(w.get()) && w.get() != base && OwnedBy(w.get(), base->id) &&
            (best == base || w->zorder > best->zorder))
            best = w.get();
    return best;
}

void SetActiveLocked(WindowId id, std::unique_lock<std::mutex>& lock);

// What HasAlphaWindows reports when there is no backend.
bool g_headlessAlpha = false;

} // namespace

// ---------------------------------------------------------------- backend selection

bool InitWindowSystem(Backend backend)
{
    // Switching backends is refused while any window exists, because their native handles belong
    // to the current backend. Asking for the current kind succeeds at once.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (backend == g_backendKind) return true;
    if (!g_windows.empty()) return false;
    if (backend == Backend::Headless) {
        g_backend.reset();
        g_backendKind = Backend::Headless;
        return true;
    }
    // Fonts load while the display opens; both take tens of milliseconds at start-up.
    std::thread fonts(WarmUpFonts);
    // A failed backend leaves the previous state untouched and returns false.
    auto b = CreateSdlBackend();
    fonts.join();
    if (!b) return false;
    g_backend = std::move(b);
    g_backendKind = Backend::Sdl;
    return true;
}

Backend CurrentBackend()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backendKind;
}

void ShutdownWindowSystem()
{
    // Only the backend and input state are reset; window records stay in g_windows.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_backend.reset();
    g_backendKind = Backend::Headless;
    g_capture = g_focus = g_active = g_mouseWindow = 0;
    std::fill(std::begin(g_keys), std::end(g_keys), 0);
}

// ---------------------------------------------------------------- windows

WindowId CreateWindowEx(const WindowParams& params)
{
    // The record is built without the lock. WS_VISIBLE is stripped, so the window starts hidden
    // and the ShowWindow at the end performs the show with its messages.
    auto rec = std::make_unique<WindowRec>();
    WindowId id = g_nextId.fetch_add(1);
    rec->id = id;
    rec->queue = CurrentQueue();
    rec->handler = params.handler;
    rec->owner = params.owner;
    rec->title = params.title;
    rec->style = params.style & ~WS_VISIBLE;
    rec->exStyle = params.exStyle;
    rec->kind = params.kind;
    rec->doubleClicks = params.doubleClicks;
    rec->rect = params.rect;
    rec->rect.NormalizeRect();
    rec->restoreRect = rec->rect;
    rec->enabled = !(params.style & WS_DISABLED);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // An owner id that names no window is dropped rather than kept dangling.
        if (params.owner && !Find(params.owner)) rec->owner = 0;
        rec->zorder = ++g_zcounter;
        EnsureFrame(rec.get());
        if (g_backend) {
            rec->native = g_backend->CreateNative(id, params);
            // A native window that fails to create means the record is discarded before it is ever
            // inserted.
            if (!rec->native) return 0;
        }
        g_windows[id] = std::move(rec);
    }
    LParam cp = reinterpret_cast<LParam>(params.createParam);
    // WM_NCCREATE goes straight to the handler on the creating thread; a 0 answer destroys the
    // window with the full destroy sequence.
    if (params.handler && !params.handler->HandleMessage(id, WM_NCCREATE, 0, cp)) {
        DestroyWindow(id);
        return 0;
    }
    // The handler may already have destroyed the window during WM_NCCREATE.
    if (!IsWindow(id)) return 0;
    // WM_CREATE goes through CallHandler, so a window without a handler gets DefWindowProc. An
    // answer of -1 aborts creation.
    if (CallHandler(id, WM_CREATE, 0, cp) == -1) {
        DestroyWindow(id);
        return 0;
    }
    if (params.style & WS_VISIBLE) ShowWindow(id, SW_SHOW);
    // Showing sends messages whose handlers may destroy the window, so it is checked again.
    return IsWindow(id) ? id : 0;
}

// Order: mark destroying, destroy owned windows depth first, hide, WM_DESTROY, clear global
// references, WM_NCDESTROY, erase, drop timers, free the native window, then activate the owner. A
// handler that destroys the same window again gets false.
bool DestroyWindow(WindowId id)
{
    std::vector<WindowId> owned;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w || w->destroying) return false;
        w->destroying = true;
        for (auto& [oid, o] : g_windows)
            if (o->owner == id && !o->destroying) owned.push_back(oid);
    }
    // Owned ids are collected under the lock and destroyed after it is released, since each
    // DestroyWindow locks and sends messages itself.
    for (WindowId o : owned)
        DestroyWindow(o);
    if (IsWindowVisible(id)) ShowWindow(id, SW_HIDE);
    CallHandler(id, WM_DESTROY, 0, 0);
    WindowId newActive = 0;
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (g_capture == id) g_capture = 0;
        if (g_mouseWindow == id) g_mouseWindow = 0;
        if (g_drag.window == id) g_drag = MoveDrag();
        if (g_focus == id) g_focus = 0;
        // Activation passes to a visible owner, but only after every lock is released, through
        // SetForegroundWindow at the end.
        if (g_active == id) {
            g_active = 0;
            if (w && w->owner) {
                WindowRec* o = Find(w->owner);
                if (o && o->visible && !o->destroying) newActive = o->id;
            }
        }
    }
    // WM_NCDESTROY comes while the record still exists, so the handler can still query the window.
    CallHandler(id, WM_NCDESTROY, 0, 0);
    std::unique_ptr<WindowRec> rec;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_windows.find(id);
        if (it != g_windows.end()) {
            rec = std::move(it->second);
            g_windows.erase(it);
        }
    }
    // Timers are removed after g_mutex is released, taking only the queue lock, which keeps the
    // lock order.
    if (rec) {
        std::lock_guard<std::mutex> lock(rec->queue->m);
        auto& t = rec->queue->timers;
        t.erase(std::remove_if(t.begin(), t.end(), [id](const TimerRec& r) { return r.window == id; }),
                t.end());
    }
    if (rec && rec->native && g_backend) g_backend->DestroyNative(rec->native);
    if (newActive) SetForegroundWindow(newActive);
    return true;
}

bool IsWindow(WindowId id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return Find(id) != nullptr;
}

// Reports the size kind from the flags; a maximised 800x600 window sends WM_SIZE with
// SIZE_MAXIMIZED and MakeLParam(800, 600).
static void SendSize(WindowId id)
{
    Rect r;
    unsigned kind = SIZE_RESTORED;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return;
        r = w->rect;
        kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    }
    SendMessage(id, WM_SIZE, kind, MakeLParam(r.Width(), r.Height()));
}

// The handler may rewrite the WindowPos during WM_WINDOWPOSCHANGING; a negative width or height
// becomes 0. The result is stored, the frame resized and the native window moved. Then
// WM_WINDOWPOSCHANGED, WM_MOVE and WM_SIZE follow only for what changed. Returns false only if the
// window has vanished.
static bool ApplyRect(WindowId id, const Rect& target, bool repaint)
{
    Rect next = target;
    next.NormalizeRect();
    WindowPos pos{id, next.left, next.top, next.Width(), next.Height(), 0};
    // Passes a pointer to a local, so a send from another thread relies on SendMessage blocking
    // until the handler returns.
    SendMessage(id, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LParam>(&pos));
    next = Rect(pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy));
    bool sized = false, moved = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return false;
        sized = w->rect.GetSize() != next.GetSize();
        moved = w->rect.TopLeft() != next.TopLeft();
        w->rect = next;
        EnsureFrame(w);
        if (w->native && g_backend && (sized || moved)) g_backend->MoveNative(w->native, next);
    }
    SendMessage(id, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LParam>(&pos));
    if (moved) SendMessage(id, WM_MOVE, 0, MakeLParam(next.left, next.top));
    if (sized) SendSize(id);
    // Resizing always invalidates the whole client; a move invalidates it only when repaint is
    // asked.
    if (sized || repaint) InvalidateRect(id, nullptr, true);
    return true;
}

// Returns the previous visibility. First the size state is handled (maximise, minimise, restore),
// then visibility and z-order, then messages and activation with the lock released.
bool ShowWindow(WindowId id, int cmd)
{
    bool wasVisible, firstShow = false, activate = false, restoreNative = false, minimizeNative = false;
    WindowKind kind;
    uint32_t ex;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return false;
        wasVisible = w->visible;
        kind = w->kind;
        ex = w->exStyle;
    }
    // A minimised window is never activated: the window manager would give it back at once.
    activate = cmd != SW_HIDE && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE &&
               cmd != SW_MINIMIZE && cmd != SW_SHOWMINIMIZED && kind == WindowKind::Normal &&
               !(ex & WS_EX_NOACTIVATE);
    // The work area is the default maximised rectangle; the handler can change it through
    // WM_GETMINMAXINFO.
    if (cmd == SW_MAXIMIZE) {
        MinMaxInfo mmi;
        Rect work = GetWorkArea();
        mmi.maxSize = {work.Width(), work.Height()};
        mmi.maxPosition = {work.left, work.top};
        mmi.maxTrackSize = {work.Width(), work.Height()};
        SendMessage(id, WM_GETMINMAXINFO, 0, reinterpret_cast<LParam>(&mmi));
        Rect target(mmi.maxPosition.x, mmi.maxPosition.y, mmi.maxPosition.x + mmi.maxSize.x,
                    mmi.maxPosition.y + mmi.maxSize.y);
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            WindowRec* w = Find(id);
            if (!w) return wasVisible;
            // The restore rectangle is saved only when entering maximised. A minimised window
            // keeps the one it already had, because its rect may not be its normal size.
            if (!w->maximized) w->restoreRect = w->minimized ? w->restoreRect : w->rect;
            w->maximized = true;
            w->minimized = false;
        }
        ApplyRect(id, target, true);
    } else if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return wasVisible;
        w->minimized = true;
        // A window manager minimises only a mapped window: one shown minimised is mapped first.
        if (w->native && g_backend && w->visible) g_backend->MinimizeNative(w->native);
        minimizeNative = !w->visible;
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
        bool wasMax;
        Rect back;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            WindowRec* w = Find(id);
            if (!w) return wasVisible;
            // Only SW_RESTORE from maximised and not minimised goes back to restoreRect. Restoring
            // a window that was maximised and then minimised clears minimised and leaves it
            // maximised.
            wasMax = cmd == SW_RESTORE && w->maximized && !w->minimized;
            // The window manager holds a minimised window: it has to give it back (and a
            // window that was never shown yet is mapped first, below).
            if (w->minimized && w->native && g_backend && w->visible) g_backend->RestoreNative(w->native);
            restoreNative = w->minimized && !w->visible;
            w->minimized = false;
            if (wasMax) w->maximized = false;
            back = w->restoreRect;
        }
        if (wasMax) ApplyRect(id, back, true);
    }
    // Every command but SW_HIDE makes the window visible, the minimise commands included.
    bool show = cmd != SW_HIDE;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return wasVisible;
        if (w->visible != show) {
            w->visible = show;
            if (show) {
                // Showing puts the window on top of the z-order.
                w->zorder = ++g_zcounter;
                firstShow = !w->shownOnce;
                w->shownOnce = true;
            }
            if (w->native && g_backend) g_backend->ShowNative(w->native, show, activate);
        }
        // Restore or minimise requests made while the window was hidden are applied now that the
        // native window is mapped.
        if (restoreNative && show && w->native && g_backend) g_backend->RestoreNative(w->native);
        if (minimizeNative && show && w->native && g_backend) g_backend->MinimizeNative(w->native);
    }
    if (wasVisible != show) SendMessage(id, WM_SHOWWINDOW, show ? 1 : 0, 0);
    if (firstShow) SendSize(id);
    if (show) {
        InvalidateRect(id, nullptr, true);
        if (activate) SetForegroundWindow(id);
    } else {
        std::unique_lock<std::mutex> lock(g_mutex);
        if (g_capture == id) g_capture = 0;
        if (g_mouseWindow == id) g_mouseWindow = 0;
        if (g_active == id) SetActiveLocked(0, lock);
    }
    return wasVisible;
}

// Expands to a function body that looks up the window under g_mutex and yields expr, or fallback
// for an unknown id. The next lines chain several accessor definitions in a row.
#define WINDOW_FIELD(name, expr, fallback)                                                                   \
    {                                                                                                        \
        std::lock_guard<std::mutex> lock(g_mutex);                                                           \
        WindowRec* w = Find(name);                                                                           \
        return w ? (expr) : (fallback);                                                                      \
    }

// These accessors read one field under the lock. GetWindowStyle puts WS_VISIBLE and WS_DISABLED
// back from the flags, and the two coordinate conversions return the point unchanged for an
// unknown window.
bool IsWindowVisible(WindowId id) WINDOW_FIELD(id, w->visible, false) bool IsIconic(WindowId id)
    WINDOW_FIELD(id, w->minimized, false) bool IsZoomed(WindowId id)
        WINDOW_FIELD(id, w->maximized, false) bool IsWindowEnabled(WindowId id)
            WINDOW_FIELD(id, w->enabled, false) WindowId GetOwner(WindowId id)
                WINDOW_FIELD(id, w->owner, WindowId(0)) Rect GetWindowRect(WindowId id)
                    WINDOW_FIELD(id, w->rect, Rect()) Rect GetClientRect(WindowId id)
                        WINDOW_FIELD(id, Rect(0, 0, w->rect.Width(), w->rect.Height()), Rect()) std::wstring
    GetWindowText(WindowId id) WINDOW_FIELD(id, w->title, std::wstring()) uint32_t GetWindowStyle(WindowId id)
        WINDOW_FIELD(id, w->style | (w->visible ? WS_VISIBLE : 0) | (w->enabled ? 0 : WS_DISABLED),
                     0u) uint32_t GetWindowExStyle(WindowId id) WINDOW_FIELD(id, w->exStyle, 0u) Point
    ClientToScreen(WindowId id, Point p) WINDOW_FIELD(id, p + w->rect.TopLeft(), p) Point
    ScreenToClient(WindowId id, Point p) WINDOW_FIELD(id, p - w->rect.TopLeft(), p)

        bool EnableWindow(WindowId id, bool enable)
{
    // Returns whether the window was disabled before. WM_ENABLE is sent only on a change: an
    // enabled window given EnableWindow(false) has was false, which equals enable, so WM_ENABLE 0
    // goes out. Disabling also drops capture.
    bool was;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return false;
        was = !w->enabled;
        w->enabled = enable;
        if (!enable && g_capture == id) g_capture = 0;
    }
    if (was == enable) SendMessage(id, WM_ENABLE, enable ? 1 : 0, 0);
    return was;
}

bool MoveWindow(WindowId id, const Rect& r, bool repaint)
{
    return ApplyRect(id, r, repaint);
}

// With both SWP_NOMOVE and SWP_NOSIZE the rectangle is not touched. Without SWP_NOZORDER the
// window always goes to the top; there is no insert-after window. SetWindowPos(id, 0, 0, 0, 0,
// SWP_NOMOVE | SWP_NOSIZE) therefore only raises it.
bool SetWindowPos(WindowId id, int x, int y, int cx, int cy, unsigned flags)
{
    // For an unknown id this reads an empty rectangle, and the check below then returns false.
    Rect cur = GetWindowRect(id);
    if (!IsWindow(id)) return false;
    if (flags & SWP_NOMOVE) {
        x = cur.left;
        y = cur.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = cur.Width();
        cy = cur.Height();
    }
    bool ok = true;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) ok = ApplyRect(id, Rect(x, y, x + cx, y + cy), false);
    if (flags & SWP_SHOWWINDOW) ShowWindow(id, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(id, SW_HIDE);
    if (!(flags & SWP_NOZORDER)) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (WindowRec* w = Find(id)) {
            w->zorder = ++g_zcounter;
            if (w->native && g_backend && w->visible) g_backend->Raise(w->native);
        }
    }
    return ok;
}

// Changes the title without sending any message to the handler.
bool SetWindowText(WindowId id, const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w) return false;
    w->title = text;
    if (w->native && g_backend) g_backend->SetTitle(w->native, text);
    return true;
}

void SetWindowIcon(WindowId id, const Image& icon)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (w && w->native && g_backend) g_backend->SetIcon(w->native, icon);
}

// WS_DISABLED here changes enabled directly, with no WM_ENABLE and no release of capture as
// EnableWindow does.
void SetWindowStyle(WindowId id, uint32_t style)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (WindowRec* w = Find(id)) {
        w->style = style & ~(WS_VISIBLE | WS_DISABLED);
        w->enabled = !(style & WS_DISABLED);
    }
}

void SetWindowExStyle(WindowId id, uint32_t exStyle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (WindowRec* w = Find(id)) w->exStyle = exStyle;
}

// Hidden, minimised, dying and input-transparent windows are skipped. A WS_EX_TOPMOST window beats
// any other, and the higher zorder decides between equals: topmost A with zorder 3 wins over plain
// B with zorder 9.
static WindowId WindowFromPointLocked(Point p)
{
    WindowRec* best = nullptr;
    for (auto& [id, w] : g_windows) {
        if (!w->visible || w->minimized || w->destroying || !w->rect.PtInRect(p)) continue;
        if (w->exStyle & WS_EX_TRANSPARENT) continue; // input goes through it
        bool top = w->exStyle & WS_EX_TOPMOST;
        if (!best) {
            best = w.get();
            continue;
        }
        bool bestTop = best->exStyle & WS_EX_TOPMOST;
        if ((top && !bestTop) || (top == bestTop && w->zorder > best->zorder)) best = w.get();
    }
    return best ? best->id : 0;
}

WindowId WindowFromPoint(Point p)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return WindowFromPointLocked(p);
}

// ---------------------------------------------------------------- painting

void InvalidateRect(WindowId id, const Rect* rect, bool erase)
{
    std::shared_ptr<ThreadQueue> q;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return;
        Rect client(0, 0, w->rect.Width(), w->rect.Height());
        Rect r = client;
        // A rectangle wholly outside the client area invalidates nothing.
        if (rect && !r.IntersectRect(*rect, client)) return;
        w->update.UnionRect(w->update, r);
        q = w->queue;
    }
    {
        std::lock_guard<std::mutex> lock(q->m);
        // The paint hint is set under the queue lock only after g_mutex is released, keeping the
        // lock order.
        q->paintHint = true;
    }
    Wake(q);
}

void ValidateRect(WindowId id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (WindowRec* w = Find(id)) w->update = Rect();
}

bool GetUpdateRect(WindowId id, Rect& rect)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    rect = w ? w->update : Rect();
    return !rect.IsRectEmpty();
}

// Takes and clears the update area. The returned frame still belongs to the record and stays valid
// until EnsureFrame reallocates it or the window is destroyed.
Surface* BeginPaint(WindowId id, Rect& update)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w) return nullptr;
    update = w->update;
    w->update = Rect();
    EnsureFrame(w);
    return w->frame.get();
}

// Presents only the dirty part, and only for a visible window with a native counterpart.
void EndPaint(WindowId id, const Rect& dirty)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w || !w->frame) return;
    if (w->native && g_backend && w->visible && !dirty.IsRectEmpty())
        g_backend->Present(w->native, *w->frame, dirty);
}

// Replaces the whole frame with the caller's pixels and presents all of it.
void UpdateLayeredWindow(WindowId id, Surface& pixels)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w) return;
    EnsureFrame(w);
    w->frame->CopyFrom(pixels, w->frame->Bounds());
    if (w->native && g_backend && w->visible) g_backend->Present(w->native, *w->frame, w->frame->Bounds());
}

// Returns an independent copy of the frame, so the caller can keep it after the window changes or
// is gone.
std::unique_ptr<Surface> CaptureWindow(WindowId id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w) return nullptr;
    EnsureFrame(w);
    auto copy = std::make_unique<Surface>(w->frame->Width(), w->frame->Height());
    copy->CopyFrom(*w->frame, copy->Bounds());
    return copy;
}

// ---------------------------------------------------------------- messages

bool PostMessage(WindowId id, unsigned msg, WParam wp, LParam lp)
{
    // Id 0 posts a thread message to the caller's own queue; DispatchMessage never calls a handler
    // for it. An unknown window gives false.
    if (id == 0) return PostTo(CurrentQueue(), MakeMessage(0, msg, wp, lp));
    std::shared_ptr<ThreadQueue> q;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return false;
        q = w->queue;
    }
    Message m;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        m = MakeMessage(id, msg, wp, lp);
    }
    return PostTo(q, m);
}

// On the owning thread the handler runs at once, with DefWindowProc standing in for a missing one.
// From another thread the call is queued and the caller blocks until RunSent on the owner answers.
// An unknown window gives 0.
LResult SendMessage(WindowId id, unsigned msg, WParam wp, LParam lp)
{
    std::shared_ptr<ThreadQueue> q;
    WindowHandler* h = HandlerOf(id, &q);
    if (!q) return 0;
    if (q->thread == std::this_thread::get_id())
        return h ? h->HandleMessage(id, msg, wp, lp) : DefWindowProc(id, msg, wp, lp);
    auto rec = std::make_shared<SentRecord>();
    rec->msg = MakeMessage(id, msg, wp, lp);
    {
        std::lock_guard<std::mutex> lock(q->m);
        q->sent.push_back(rec);
    }
    Wake(q);
    std::unique_lock<std::mutex> lock(rec->m);
    // A window destroyed meanwhile answers 0; check now and then so the sender never hangs.
    while (!rec->done) {
        // Waits in 100 ms slices. If the window is destroyed the sender returns 0 and leaves the
        // record, which the shared_ptr keeps alive should the owner still run it.
        if (rec->cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return rec->done; })) break;
        if (!IsWindow(id)) return 0;
    }
    return rec->result;
}

// Sets a flag rather than queueing a message; TakeMessage reports it after all posted messages.
void PostQuitMessage(int code)
{
    auto q = CurrentQueue();
    {
        std::lock_guard<std::mutex> lock(q->m);
        q->quit = true;
        q->quitCode = code;
    }
    q->cv.notify_all();
}

namespace {

// Pops one record at a time under the queue lock and runs the handler without it, so the handler
// may itself post or send.
void RunSent(ThreadQueue& q)
{
    for (;;) {
        std::shared_ptr<SentRecord> rec;
        {
            std::lock_guard<std::mutex> lock(q.m);
            if (q.sent.empty()) return;
            rec = q.sent.front();
            q.sent.pop_front();
        }
        LResult r = CallHandler(rec->msg.window, rec->msg.message, rec->msg.wParam, rec->msg.lParam);
        std::lock_guard<std::mutex> lock(rec->m);
        rec->result = r;
        rec->done = true;
        rec->cv.notify_all();
    }
}

// A window of this thread that is visible and has something to repaint.
WindowId PaintCandidate(ThreadQueue& q)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& [id, w] : g_windows)
        if (w->queue.get() == &q && w->visible && !w->update.IsRectEmpty() && !w->destroying) return id;
    return 0;
}

// Posts at most one hover per pause. With hoverMs 400, the last move at 1000 and now 1450, 450 >=
// 400, so it posts in client coordinates and clears hoverMs.
void CheckHover(ThreadQueue& q)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(g_mouseWindow);
    if (!w || w->queue.get() != &q || !w->hoverMs || g_hoverSent) return;
    if (NowMs() - g_lastMoveMs >= int64_t(w->hoverMs)) {
        g_hoverSent = true;
        w->hoverMs = 0;
        Point c = g_cursor - w->rect.TopLeft();
        PostLocked(w, WM_MOUSEHOVER, MouseKeyFlags(), MakeLParam(c.x, c.y));
    }
}

// One attempt to take a message; `wait` allows blocking until something arrives.
bool TakeMessage(Message& out, bool remove, bool wait, bool& quit)
{
    auto qp = CurrentQueue();
    ThreadQueue& q = *qp;
    for (;;) {
        // Sent messages run both before and after pumping native events and hover, so a sender
        // blocked on this thread is answered as early as possible.
        RunSent(q);
        // Only the thread the backend names as its event thread pumps native events.
        if (g_backend && g_backend->IsEventThread()) g_backend->PumpEvents(0);
        CheckHover(q);
        RunSent(q);
        int64_t nextDue = -1;
        {
            std::unique_lock<std::mutex> lock(q.m);
            if (!q.posted.empty()) {
                out = q.posted.front();
                if (remove) {
                    q.posted.pop_front();
                    // The snapshot is installed on removal so GetKeyState matches this input even
                    // before DispatchMessage.
                    if (out.keyState) t_keyState = out.keyState;
                }
                return true;
            }
            if (q.quit) {
                out = Message();
                out.message = WM_QUIT;
                out.wParam = static_cast<WParam>(q.quitCode);
                // wParam carries the PostQuitMessage code; the flag survives a peek.
                if (remove) q.quit = false;
                quit = true;
                return true;
            }
            q.paintHint = false;
        }
        if (WindowId p = PaintCandidate(q)) {
            out = MakeMessage(p, WM_PAINT, 0, 0);
            return true;
        }
        {
            // The hover deadline is read before the queue lock: posting takes g_mutex first and
            // the queue lock inside it, so the reverse order here could deadlock with a poster.
            int64_t hoverLeft = -1;
            {
                std::lock_guard<std::mutex> glock(g_mutex);
                if (WindowRec* w = Find(g_mouseWindow); w && w->hoverMs && !g_hoverSent)
                    hoverLeft = std::max<int64_t>(1, w->hoverMs - (NowMs() - g_lastMoveMs));
            }
            std::unique_lock<std::mutex> lock(q.m);
            int64_t now = NowMs();
            for (auto& t : q.timers) {
                // The first due timer in vector order wins. It is rescheduled from now rather than
                // from its due time, so a late timer does not fire in a burst: interval 100, due
                // 1000, now 1030 gives next due 1130.
                if (t.due <= now) {
                    out = MakeMessage(t.window, WM_TIMER, t.id, 0);
                    if (remove) t.due = now + t.interval;
                    return true;
                }
                if (nextDue < 0 || t.due < nextDue) nextDue = t.due;
            }
            // A peek that finds nothing stops here.
            if (!wait) return false;
            // Waits at most 250 ms: a timer due 40 ms from now gives 40, no timer gives 250, and a
            // pending hover can shorten it further.
            int ms = nextDue < 0 ? 250 : int(std::clamp<int64_t>(nextDue - now, 0, 250));
            if (hoverLeft > 0) ms = std::min<int>(ms, int(std::min<int64_t>(hoverLeft, 250)));
            auto ready = [&] { return !q.posted.empty() || !q.sent.empty() || q.quit || q.paintHint; };
            if (g_backend && g_backend->IsEventThread()) {
                // Something arrived while the timers were scanned; go round again rather than
                // block.
                if (ready()) continue;
                lock.unlock();
                // Every post, invalidation and timer change from another thread wakes the
                // backend (Wake), and native events wake it by themselves: with no timer or hover
                // due it waits without a time-out, so an idle window costs no wake-ups. (Headless
                // waits stay bounded: a fake clock advances by the whole time-out.)
                g_backend->PumpEvents(nextDue < 0 && hoverLeft <= 0 ? -1 : ms);
            } else {
                // Without a backend event loop the thread sleeps on the queue's condition variable
                // through the shared clock.
                GetClock().WaitFor(lock, q.cv, ms, ready);
            }
        }
    }
}

} // namespace

// Blocks until a message arrives; returns false once WM_QUIT is taken.
bool GetMessage(Message& msg)
{
    bool quit = false;
    TakeMessage(msg, true, true, quit);
    return !quit;
}

// Unlike GetMessage, returns true for WM_QUIT as well.
bool PeekMessage(Message& msg, bool remove)
{
    bool quit = false;
    return TakeMessage(msg, remove, false, quit);
}

// Installs the message's key snapshot for the handler and clears it afterwards. Thread messages
// (window 0) are not dispatched and give 0.
LResult DispatchMessage(const Message& msg)
{
    if (msg.keyState) t_keyState = msg.keyState;
    LResult r = msg.window ? CallHandler(msg.window, msg.message, msg.wParam, msg.lParam) : 0;
    if (msg.keyState) t_keyState.reset();
    return r;
}

void TranslateMessage(const Message&)
{
    // Characters come from the window system's text input (WM_CHAR), not from key codes.
}

// Peeks before removing, so a pending WM_QUIT stops the loop without being consumed and a later
// GetMessage still sees it. Returns the count handled; a limit of 0 or less handles nothing.
int PumpMessages(int limit)
{
    int n = 0;
    Message m;
    while (n < limit) {
        bool quit = false;
        if (!TakeMessage(m, false, false, quit) || quit) break;
        TakeMessage(m, true, false, quit);
        DispatchMessage(m);
        ++n;
    }
    return n;
}

LResult DefWindowProc(WindowId id, unsigned msg, WParam wp, LParam lp)
{
    switch (msg) {
    case WM_NCCREATE:
        return 1;
    case WM_CLOSE:
        DestroyWindow(id);
        return 0;
    case WM_PAINT:
        ValidateRect(id);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SYSKEYDOWN:
        // Alt+F4 asks the window to close, as the system close command does.
        if (wp == VK_F4 && (lp & (1 << 29))) PostMessage(id, WM_CLOSE, 0, 0);
        return 0;
    case WM_NCLBUTTONDOWN:
        // A caption press starts a drag only if the left button is still down and the window is
        // not maximised. It starts from where the press happened, not from the present pointer.
        if (wp == HTCAPTION) {
            std::lock_guard<std::mutex> lock(g_mutex);
            WindowRec* w = Find(id);
            if (w && !w->maximized && (g_keys[VK_LBUTTON] & 0x80)) {
                g_drag.window = id;
                g_drag.startCursor = g_leftPressAt;
                g_drag.startPos = w->rect.TopLeft();
                // Where a window manager runs, it moves the window, as it moves every other one.
                g_drag.byWindowManager = w->kind == WindowKind::Normal && w->native && g_backend &&
                                         g_backend->BeginMoveDrag(w->native, g_leftPressAt);
                if (g_drag.byWindowManager) Trace(3, "window: caption drag handed to the window manager");
            }
        }
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- timers

uintptr_t SetTimer(WindowId id, uintptr_t timerId, unsigned ms)
{
    std::shared_ptr<ThreadQueue> q;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return 0;
        q = w->queue;
    }
    if (timerId == 0) return 0;
    ms = std::max(ms, 1u);
    {
        std::lock_guard<std::mutex> lock(q->m);
        int64_t due = NowMs() + ms;
        auto it = std::find_if(q->timers.begin(), q->timers.end(),
                               [&](const TimerRec& t) { return t.window == id && t.id == timerId; });
        if (it != q->timers.end()) {
            it->interval = ms;
            it->due = due;
        } else {
            q->timers.push_back({id, timerId, ms, due});
        }
    }
    Wake(q);
    return timerId;
}

// Returns false when no such timer exists for the window.
bool KillTimer(WindowId id, uintptr_t timerId)
{
    std::shared_ptr<ThreadQueue> q;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        WindowRec* w = Find(id);
        if (!w) return false;
        q = w->queue;
    }
    std::lock_guard<std::mutex> lock(q->m);
    auto it = std::find_if(q->timers.begin(), q->timers.end(),
                           [&](const TimerRec& t) { return t.window == id && t.id == timerId; });
    if (it == q->timers.end()) return false;
    q->timers.erase(it);
    // Drop a WM_TIMER of it that is already queued.
    return true;
}

// ---------------------------------------------------------------- input state

WindowId SetCapture(WindowId id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!Find(id)) return 0;
    WindowId prev = g_capture;
    g_capture = id;
    if (g_backend) g_backend->SetCapture(true);
    return prev;
}

// Always true; the previous holder is told after the lock is released.
bool ReleaseCapture()
{
    WindowId prev;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        prev = g_capture;
        g_capture = 0;
        if (g_backend) g_backend->SetCapture(false);
    }
    if (prev) SendMessage(prev, WM_CAPTURECHANGED, 0, 0);
    return true;
}

WindowId GetCapture()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_capture;
}

// 0 clears focus, while an unknown window gives 0 and changes nothing. Setting the same window
// again sends no messages. WM_KILLFOCUS carries the new window and WM_SETFOCUS the old one.
WindowId SetFocus(WindowId id)
{
    WindowId prev;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (id && !Find(id)) return 0;
        prev = g_focus;
        if (prev == id) return prev;
        g_focus = id;
    }
    if (prev) SendMessage(prev, WM_KILLFOCUS, id, 0);
    if (id) SendMessage(id, WM_SETFOCUS, prev, 0);
    return prev;
}

WindowId GetFocus()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_focus;
}

WindowId GetActiveWindow()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_active;
}

namespace {

// Moves activation; sends the (de)activation messages with the lock released.
void SetActiveLocked(WindowId id, std::unique_lock<std::mutex>& lock)
{
    WindowId prev = g_active;
    if (prev == id) return;
    g_active = id;
    if (prev) DismissPopupsOfLocked(prev);
    lock.unlock();
    if (prev && IsWindow(prev)) {
        SendMessage(prev, WM_NCACTIVATE, 0, 0);
        SendMessage(prev, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(id));
    }
    if (id) {
        SendMessage(id, WM_NCACTIVATE, 1, 0);
        SendMessage(id, WM_ACTIVATE, WA_ACTIVE, static_cast<LParam>(prev));
    }
    lock.lock();
    if (g_active == id) {
        WindowId focus = g_focus;
        lock.unlock();
        if (id && focus != id) SetFocus(id);
        if (!id && focus) SetFocus(0);
        lock.lock();
    }
}

} // namespace

// Raises the window in z-order at once and the native window only if it is visible, then moves
// activation.
bool SetForegroundWindow(WindowId id)
{
    std::unique_lock<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w) return false;
    w->zorder = ++g_zcounter;
    if (w->native && g_backend && w->visible) g_backend->Raise(w->native);
    SetActiveLocked(id, lock);
    return true;
}

// Restarts the hover delay from now. Tracking leave while the pointer is elsewhere posts
// WM_MOUSELEAVE at once.
void TrackMouseEvent(WindowId id, bool leave, unsigned hoverMs)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w) return;
    w->trackLeave = leave;
    w->hoverMs = hoverMs;
    g_hoverSent = false;
    g_lastMoveMs = NowMs();
    // The pointer is already outside: the leave comes at once.
    if (leave && g_mouseWindow != id) {
        w->trackLeave = false;
        PostLocked(w, WM_MOUSELEAVE, 0, 0);
    }
}

// The down bit becomes 0x8000, so the result is negative, and the toggle bit is kept: a byte of
// 0x81 gives 0x8001. During input handling the posted snapshot is used instead of live state.
int16_t GetKeyState(unsigned vk)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    uint8_t s = t_keyState ? (*t_keyState)[vk & 0xFF] : g_keys[vk & 0xFF];
    return static_cast<int16_t>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

Point GetCursorPos()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_cursor;
}

Cursor SetCursor(Cursor c)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Cursor prev = g_cursorShape;
    if (c != prev && g_backend) g_backend->SetCursor(c);
    g_cursorShape = c;
    return prev;
}

Cursor GetCursor()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_cursorShape;
}

// Takes effect only before any window exists, and only with a backend.
void FitDisplayScale(Size design)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_backend && g_windows.empty()) g_backend->FitScale(design);
}

double GetDisplayScale()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backend ? g_backend->Scale() : 1;
}

// Without a backend a fixed work area is reported.
Rect GetWorkArea()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backend ? g_backend->WorkArea() : Rect(0, 0, 1920, 1040);
}

Rect GetWorkAreaAt(Point screen)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backend ? g_backend->WorkAreaAt(screen) : Rect(0, 0, 1920, 1040);
}

bool HasAlphaWindows()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backend ? g_backend->HasAlphaWindows() : g_headlessAlpha;
}

void SetHeadlessAlphaWindows(bool on)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_headlessAlpha = on;
}

Size GetScreenSize()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backend ? g_backend->ScreenSize() : Size(1920, 1080);
}

// Fixed; FeedMouseButton uses it as the double-click window.
unsigned GetDoubleClickTime()
{
    return 500;
}

unsigned GetCaretBlinkTime()
{
    return 530;
}

// Without a backend the text is stored as UTF-8 bytes, as a clipboard holds it.
bool SetClipboardText(const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_backend) return g_backend->SetClipboard(text);
    g_clipboard = ToUtf8(text);
    return true;
}

std::wstring GetClipboardText()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backend ? g_backend->GetClipboard() : FromUtf8(g_clipboard);
}

bool SetPrimarySelectionText(const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_backend) return g_backend->SetPrimarySelection(text);
    g_primary = text;
    return true;
}

std::wstring GetPrimarySelectionText()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_backend ? g_backend->GetPrimarySelection() : g_primary;
}

std::wstring GetCompositionText(int* cursor)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (cursor) *cursor = g_compositionCursor;
    return g_composition;
}

// caret is given in client coordinates and moved to screen coordinates for the backend.
void StartTextInput(WindowId id, const Rect& caret)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(id);
    if (!w || !g_backend) return;
    Rect r = caret;
    r.OffsetRect(w->rect.TopLeft());
    g_backend->StartTextInput(r);
}

void StopTextInput()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_backend) g_backend->StopTextInput();
}

// ---------------------------------------------------------------- input translation

namespace detail {

// During a caption drag the window follows the pointer and no mouse message goes out. Start cursor
// (100,50), start position (300,200) and pointer (130,45) move it to (330,195).
void FeedMouseMove(WindowId over, Point screen)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    bool moved = screen != g_cursor;
    g_cursor = screen;
    if (g_drag.window) {
        WindowRec* w = Find(g_drag.window);
        // A drag handed to the window manager only tracks the cursor here.
        if (g_drag.byWindowManager) return;
        if (w && (g_keys[VK_LBUTTON] & 0x80)) {
            Point p = g_drag.startPos + (screen - g_drag.startCursor);
            Rect r(p, w->rect.GetSize());
            if (r != w->rect) {
                w->rect = r;
                if (w->native && g_backend) g_backend->MoveNative(w->native, r);
                PostLocked(w, WM_MOVE, 0, MakeLParam(r.left, r.top));
            }
            return;
        }
        // The left button went up unseen, so the drag ends and the move is handled as normal.
        g_drag = MoveDrag();
    }
    if (moved) {
        g_lastMoveMs = NowMs();
        g_hoverSent = false;
    }
    // Leaving a tracked window posts WM_MOUSELEAVE and ends its hover tracking.
    if (over != g_mouseWindow) {
        if (WindowRec* old = Find(g_mouseWindow); old && old->trackLeave) {
            old->trackLeave = false;
            old->hoverMs = 0;
            PostLocked(old, WM_MOUSELEAVE, 0, 0);
        }
        g_mouseWindow = over;
    }
    WindowRec* target = g_capture ? Find(g_capture) : Find(over);
    // Capture receives movement even when hidden or disabled.
    if (!target || (!g_capture && !AcceptsInput(target))) return;
    Point c = screen - target->rect.TopLeft();
    PostLocked(target, WM_MOUSEMOVE, MouseKeyFlags(), MakeLParam(c.x, c.y));
}

// Message numbers rely on the Win32 order down, up, double click: a left release gives
// WM_LBUTTONDOWN + 1, a double click + 2. Button 0 is left, 1 right, 2 middle; anything else is
// ignored.
void FeedMouseButton(WindowId over, Point screen, int button, bool down)
{
    static const unsigned downMsg[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const unsigned vks[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    if (button < 0 || button > 2) return;
    std::unique_lock<std::mutex> lock(g_mutex);
    g_cursor = screen;
    if (down && button == 0) g_leftPressAt = screen;
    // Each press flips the toggle bit and each release clears only the down bit.
    if (down)
        g_keys[vks[button]] = uint8_t(0x80 | ((g_keys[vks[button]] & 1) ^ 1));
    else
        g_keys[vks[button]] &= 1;
    // The release that ends a caption drag is swallowed.
    if (!down && g_drag.window) {
        g_drag = MoveDrag();
        return;
    }
    // A window that lets input through (a tip over the window) gives the press to the one below.
    if (WindowRec* o = Find(over); o && (o->exStyle & WS_EX_TRANSPARENT))
        over = WindowFromPointLocked(screen);
    g_mouseWindow = over;
    WindowRec* target = g_capture ? Find(g_capture) : Find(over);
    // A press anywhere but on an open pop-up (or on one of its own pop-ups) dismisses it; the
    // press itself still goes where it went.
    if (down) DismissPopupsLocked(target ? target->id : over);
    if (!target || (!g_capture && !AcceptsInput(target))) {
        // A click on a disabled owner of a modal window brings the enabled window to the front.
        return;
    }
    Point c = screen - target->rect.TopLeft();
    unsigned msg = downMsg[button] + (down ? 0 : 1);
    if (down) {
        int64_t now = NowMs();
        // A double click needs the same window and button, at most 500 ms and 4 pixels apart on
        // each axis. Clearing the record makes a third press start a new pair.
        if (target->doubleClicks && g_lastClick.window == target->id && g_lastClick.button == button &&
            now - g_lastClick.time <= int64_t(GetDoubleClickTime()) &&
            std::abs(screen.x - g_lastClick.pt.x) <= 4 && std::abs(screen.y - g_lastClick.pt.y) <= 4) {
            msg = downMsg[button] + 2;
            g_lastClick = ClickRec();
        } else {
            g_lastClick = {target->id, button, now, screen};
        }
    }
    WindowId id = target->id;
    // Only a press on a non-active normal window that accepts activation activates it, after its
    // button message is posted.
    bool activate =
        down && target->kind == WindowKind::Normal && !(target->exStyle & WS_EX_NOACTIVATE) && g_active != id;
    PostLocked(target, msg, MouseKeyFlags(), MakeLParam(c.x, c.y));
    if (activate) {
        target->zorder = ++g_zcounter;
        if (target->native && g_backend) g_backend->Raise(target->native);
        SetActiveLocked(id, lock);
    }
}

// Following Win32, wheel lParam holds screen coordinates, and wParam the key flags with the delta
// beside them.
void FeedMouseWheel(WindowId over, Point screen, int delta)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cursor = screen;
    WindowRec* target = g_capture ? Find(g_capture) : Find(over);
    if (!target || (!g_capture && !AcceptsInput(target))) return;
    PostLocked(target, WM_MOUSEWHEEL, MakeWParam(int(MouseKeyFlags()), delta),
               MakeLParam(screen.x, screen.y));
}

// window 0 ends tracking whatever window the pointer was over; another id matters only if it is
// the current one.
void FeedMouseLeave(WindowId window)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (window && window != g_mouseWindow) return;
    if (WindowRec* old = Find(g_mouseWindow); old && old->trackLeave) {
        old->trackLeave = false;
        old->hoverMs = 0;
        PostLocked(old, WM_MOUSELEAVE, 0, 0);
    }
    g_mouseWindow = 0;
}

// Holding a key down does not flip its toggle bit again; only a press from up does. Sided modifier
// keys are reported as the generic code. With Alt and no Ctrl, or for Alt itself or VK_F1 + 9, the
// message becomes the WM_SYS variant. lParam follows the Win32 keystroke layout: repeat count 1,
// scan code in bits 16-23, extended 24, Alt 29, previous state 30, release 31.
void FeedKey(unsigned vk, bool down, bool repeat, unsigned scan, bool extended)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    vk &= 0xFF;
    bool wasDown = g_keys[vk] & 0x80;
    auto setKey = [](unsigned k, bool d) {
        if (d)
            g_keys[k] = uint8_t(0x80 | ((g_keys[k] & 0x80) ? (g_keys[k] & 1) : ((g_keys[k] & 1) ^ 1)));
        else
            g_keys[k] &= 1;
    };
    setKey(vk, down);
    // Keep the generic modifier codes in step with their left and right keys.
    auto generic = [&](unsigned g, unsigned l, unsigned r) {
        if (vk == g || vk == l || vk == r)
            setKey(g, (g_keys[l] & 0x80) || (g_keys[r] & 0x80) || (vk == g && down));
    };
    generic(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    generic(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    generic(VK_MENU, VK_LMENU, VK_RMENU);
    unsigned sent = vk;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) sent = VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) sent = VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU) sent = VK_MENU;
    WindowRec* target = KeyboardTargetLocked();
    if (!target || !target->enabled) return;
    bool alt = g_keys[VK_MENU] & 0x80, ctrl = g_keys[VK_CONTROL] & 0x80;
    bool sys = (alt && !ctrl) || sent == VK_MENU || sent == VK_F1 + 9;
    unsigned msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    uint32_t lp = 1 | ((scan & 0xFF) << 16) | (extended ? (1u << 24) : 0) | (alt ? (1u << 29) : 0) |
                  ((down ? (repeat || wasDown) : true) ? (1u << 30) : 0) | (down ? 0 : (1u << 31));
    PostLocked(target, msg, sent, static_cast<LParam>(lp));
}

// One WM_CHAR per wchar_t unit, sent to the same target as keys, so an open pop-up gets typed
// text.
void FeedText(const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* target = KeyboardTargetLocked();
    if (!target || !target->enabled) return;
    for (wchar_t ch : text)
        PostLocked(target, WM_CHAR, static_cast<WParam>(ch), 1);
}

// The text is stored for GetCompositionText, and only the cursor travels in the message. It goes
// to the focused or active window, not to a pop-up.
void FeedComposition(const std::wstring& text, int cursor)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_composition = text;
    g_compositionCursor = cursor;
    WindowRec* target = Find(g_focus ? g_focus : g_active);
    if (!target || !target->enabled) return;
    PostLocked(target, WM_IME_COMPOSITION, static_cast<WParam>(cursor), 0);
}

// A disabled window ignores a close request.
void FeedClose(WindowId window)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (WindowRec* w = Find(window); w && w->enabled) PostLocked(w, WM_CLOSE, 0, 0);
}

// Activation from the window manager is accepted only for normal, activatable windows;
// deactivation counts only for the active one.
void FeedActivate(WindowId window, bool active)
{
    std::unique_lock<std::mutex> lock(g_mutex);
    WindowRec* w = Find(window);
    if (active) {
        if (w && w->kind == WindowKind::Normal && !(w->exStyle & WS_EX_NOACTIVATE))
            SetActiveLocked(window, lock);
    } else if (g_active == window) {
        SetActiveLocked(0, lock);
    }
}

// Re-presents the last frame without asking the handler to paint.
void FeedExposed(WindowId window)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(window);
    if (w && w->frame && w->native && g_backend && w->visible)
        g_backend->Present(w->native, *w->frame, w->frame->Bounds());
}

// Records a move the window manager made, for example its own caption drag, and posts WM_MOVE.
void FeedMoved(WindowId window, Point topLeft)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(window);
    if (!w || w->rect.TopLeft() == topLeft) return;
    w->rect = Rect(topLeft, w->rect.GetSize());
    PostLocked(w, WM_MOVE, 0, MakeLParam(topLeft.x, topLeft.y));
}

// Only a shown top-level window is marked minimised. Restoring invalidates the whole client and
// posts WM_SIZE.
void FeedMinimized(WindowId window, bool minimized)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    WindowRec* w = Find(window);
    // Hiding a window unmaps it, which some window systems report as minimising: only a
    // shown top-level window is minimised by the desktop.
    if (!w || w->kind != WindowKind::Normal || w->minimized == minimized || (minimized && !w->visible))
        return;
    w->minimized = minimized;
    if (minimized) return;
    // Nothing was painted while it was minimised.
    w->update = Rect(0, 0, w->rect.Width(), w->rect.Height());
    PostLocked(w, WM_SIZE, SIZE_RESTORED, MakeLParam(w->rect.Width(), w->rect.Height()));
}

// A size from the window manager goes through ApplyRect, so the handler may still adjust it.
void FeedResized(WindowId window, Size size)
{
    Rect r = GetWindowRect(window);
    if (r.GetSize() == size) return;
    ApplyRect(window, Rect(r.TopLeft(), size), true);
}

} // namespace detail

// ---------------------------------------------------------------- injection

void InjectMouseMove(Point screen)
{
    // Synthetic input is hit-tested and fed through the same path as native events.
    FeedMouseMove(WindowFromPoint(screen), screen);
}

void InjectMouseButton(Point screen, int button, bool down)
{
    FeedMouseButton(WindowFromPoint(screen), screen, button, down);
}

void InjectMouseWheel(Point screen, int delta)
{
    FeedMouseWheel(WindowFromPoint(screen), screen, delta);
}

// Client coordinates are made screen coordinates first; for an unknown window the point is used
// unchanged.
void InjectMouseMove(WindowId window, Point client)
{
    InjectMouseMove(ClientToScreen(window, client));
}

void InjectMouseButton(WindowId window, Point client, int button, bool down)
{
    InjectMouseButton(ClientToScreen(window, client), button, down);
}

void InjectMouseWheel(WindowId window, Point client, int delta)
{
    InjectMouseWheel(ClientToScreen(window, client), delta);
}

void InjectMouseLeave()
{
    FeedMouseLeave(0);
}

void InjectKey(unsigned vk, bool down)
{
    // Injected keys carry no scan code, are not extended and never repeat.
    FeedKey(vk, down, false, 0, false);
}

void InjectText(const std::wstring& text)
{
    FeedText(text);
}

void InjectComposition(const std::wstring& text, int cursor)
{
    FeedComposition(text, cursor);
}

// Stores raw bytes as the clipboard content, used only when there is no backend.
void InjectClipboardBytes(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_clipboard = bytes;
}

void InjectCloseRequest(WindowId window)
{
    FeedClose(window);
}

} // namespace platform::ui

// Real windows of the SDL backend on desktops of the tests' own (a private X server, bare or
// with the openbox window manager), driven through XTEST as a tablet or a remote desktop
// drives them: absolute pointer positions. Skipped where Xvfb, openbox or SDL's X11 video are
// missing.
#include "PrivateDesktop.h"
#include "XTestDriver.h"

#include "platform/Trace.h"
#include "platform/ui/WindowSystem.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ws = platform::ui;
using korvane::test::PrivateDesktop;
using korvane::test::XTestDriver;
using namespace ws::codes;
using namespace std::chrono_literals;

namespace {

// Defined at the end of the file: Xlib's header, with its macros (None, Status, ...), would
// break the code above.
// Makes a request about a window no client owns, on a connection of its own.
bool MakeARequestThatFails();
// Asks the window manager to activate the window, as a task bar does.
bool ActivateAsATaskBarWould(unsigned long window);

// A window that records the pointer positions of a press and what follows it. A press in
// its top band is on its caption: the move is handed to the window system, as the toolkit's
// windows do.
class RecordingWindow : public ws::WindowHandler
{
public:
    static constexpr int kCaptionHeight = 30;

    ws::LResult HandleMessage(ws::WindowId id, unsigned msg, ws::WParam wp, ws::LParam lp) override
    {
        const ws::Point at(ws::GetXParam(lp), ws::GetYParam(lp));
        switch (msg) {
        case WM_LBUTTONDOWN:
            ++presses;
            if (at.y < kCaptionHeight) return ws::SendMessage(id, WM_NCLBUTTONDOWN, HTCAPTION, 0);
            ws::SetCapture(id);
            last = at;
            return 0;
        case WM_MOUSEMOVE:
            if (wp & MK_LBUTTON) last = at;
            return 0;
        case WM_LBUTTONUP:
            ws::ReleaseCapture();
            return 0;
        case WM_PAINT: {
            ws::Rect update;
            if (ws::Surface* frame = ws::BeginPaint(id, update)) {
                frame->Clear(update, 0xFF3060A0);
                ws::EndPaint(id, update);
            }
            return 0;
        }
        default:
            return ws::DefWindowProc(id, msg, wp, lp);
        }
    }

    int presses = 0;
    ws::Point last{-1, -1};
};

template <typename F> bool PumpUntil(F done, std::chrono::milliseconds timeout = 3000ms)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < until) {
        ws::PumpMessages();
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

enum class Desktop
{
    Bare,
    Openbox
};

// One desktop per test: the window manager's state (focus, stacking) never carries over.
class SdlDesktop : public testing::TestWithParam<Desktop>
{
protected:
    void SetUp() override
    {
        bool ok = false;
        if (GetParam() == Desktop::Openbox) {
            m_desktop = std::make_unique<PrivateDesktop>(PrivateDesktop::Tray::None);
            ok = m_desktop->Ok();
        } else {
            m_bare = std::make_unique<korvane::test::PrivateXServer>("1920x1080x24");
            ok = m_bare->Ok();
        }
        if (!ok) GTEST_SKIP() << "no private desktop";
        m_x = std::make_unique<XTestDriver>();
        if (!m_x->Ok() || !ws::InitWindowSystem(ws::Backend::Sdl)) GTEST_SKIP() << "no SDL X11 video";
        platform::SetTraceSink([this](int, const std::string& line) {
            std::lock_guard<std::mutex> lock(m_traceLock);
            m_trace.push_back(line);
        });
    }
    void TearDown() override
    {
        if (m_window) ws::DestroyWindow(m_window);
        ws::PumpMessages();
        ws::ShutdownWindowSystem();
        platform::SetTraceSink(nullptr);
        m_x.reset();
        m_desktop.reset();
        m_bare.reset();
    }

    // A shown normal window titled after the test, and its X window.
    XTestDriver::WindowId Open(const ws::Rect& rect)
    {
        ws::WindowParams p;
        p.title = L"sdl-desktop";
        p.rect = rect;
        p.handler = &m_handler;
        m_window = ws::CreateWindowEx(p);
        ws::ShowWindow(m_window, SW_SHOW);
        const auto x = m_x->FindWindow("sdl-desktop", getpid(), 5000ms);
        PumpUntil([] { return false; }, 200ms); // mapped, placed and painted
        return x.value_or(0);
    }
    std::vector<std::string> TraceWith(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_traceLock);
        std::vector<std::string> out;
        for (const std::string& line : m_trace)
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }

    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<korvane::test::PrivateXServer> m_bare;
    std::unique_ptr<XTestDriver> m_x;
    RecordingWindow m_handler;
    ws::WindowId m_window = 0;
    std::mutex m_traceLock;
    std::vector<std::string> m_trace;
};

TEST_P(SdlDesktop, ADragOfAbsoluteMovesIsFollowedToEveryPosition)
{
    const XTestDriver::WindowId x = Open(ws::Rect(200, 200, 800, 500));
    ASSERT_NE(x, 0u);
    const auto screen = m_x->WindowRect(x);
    ASSERT_TRUE(screen);
    // Pressed inside, then moved right, back, down and outside the window (capture holds it).
    const ws::Point press(50, 150);
    const ws::Point path[] = {{90, 150}, {170, 150}, {330, 160}, {250, 200}, {650, 260}, {40, 40}};
    m_x->MoveTo(screen->x + press.x, screen->y + press.y);
    m_x->Press();
    m_x->Flush();
    ASSERT_TRUE(PumpUntil([&] { return m_handler.last == press; }));
    for (const ws::Point& to : path) {
        m_x->MoveTo(screen->x + to.x, screen->y + to.y);
        m_x->Flush();
        EXPECT_TRUE(PumpUntil([&] { return m_handler.last == to; }))
            << "at " << to.x << "," << to.y << " the window saw " << m_handler.last.x << ","
            << m_handler.last.y;
    }
    m_x->Release();
    m_x->Flush();
}

TEST_P(SdlDesktop, ACaptionDragMovesTheWindowWithThePointerAndTheNextPressArrives)
{
    const XTestDriver::WindowId x = Open(ws::Rect(300, 200, 900, 600));
    ASSERT_NE(x, 0u);
    const auto before = m_x->WindowRect(x);
    ASSERT_TRUE(before);
    const int fromX = before->x + 300, fromY = before->y + 10;
    m_x->MoveTo(fromX, fromY);
    m_x->Press();
    m_x->Flush();
    ASSERT_TRUE(PumpUntil([&] { return m_handler.presses == 1; }));
    // Steps a hand makes, each taken before the next comes.
    for (int step = 1; step <= 10; ++step) {
        m_x->MoveTo(fromX + 20 * step, fromY + 10 * step);
        m_x->Flush();
        PumpUntil([] { return false; }, 30ms);
    }
    m_x->Release();
    m_x->Flush();
    EXPECT_TRUE(PumpUntil(
        [&] {
            const auto now = m_x->WindowRect(x);
            return now && std::abs(now->x - (before->x + 200)) <= 2 &&
                   std::abs(now->y - (before->y + 100)) <= 2;
        },
        5000ms))
        << "moved to " << m_x->WindowRect(x)->x << "," << m_x->WindowRect(x)->y << " from " << before->x
        << "," << before->y;
    // (The test's desktop has no display scale: logical and screen pixels are the same.)
    const ws::Point moved(before->x + 200, before->y + 100);
    EXPECT_TRUE(PumpUntil([&] { return ws::GetWindowRect(m_window).TopLeft() == moved; }))
        << "the window system did not learn the new place";
    // The press that started the move has ended for the program too: the next one arrives.
    const auto after = m_x->WindowRect(x);
    m_x->Click(after->x + 100, after->y + 100);
    m_x->Flush();
    EXPECT_TRUE(PumpUntil([&] { return m_handler.presses == 2; }));
}

// Pop-ups come and go while other threads wake the window thread as fast as they can (the
// control timer and the device worker do): no X error, no end.
TEST_P(SdlDesktop, PopupsComeAndGoWhileOtherThreadsWakeTheWindowThread)
{
    Open(ws::Rect(200, 200, 800, 600));
    std::atomic<bool> stop{false};
    // Often enough that many wake-ups find the window thread waiting, as they do in use.
    std::thread waker([&] {
        while (!stop) {
            ws::PostMessage(m_window, WM_USER);
            std::this_thread::sleep_for(100us);
        }
    });
    RecordingWindow popupHandler;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        ws::WindowParams p;
        p.owner = m_window;
        p.kind = ws::WindowKind::Popup;
        p.rect = ws::Rect(300 + cycle % 50, 300, 500, 450);
        p.handler = &popupHandler;
        const ws::WindowId popup = ws::CreateWindowEx(p);
        ASSERT_NE(popup, 0u);
        ws::ShowWindow(popup, SW_SHOWNA);
        // Waits as the message loop does: the wake-ups end the wait.
        ws::Message m;
        ws::GetMessage(m);
        ws::DispatchMessage(m);
        ws::DestroyWindow(popup);
        ws::PumpMessages(20);
    }
    stop = true;
    waker.join();
    PumpUntil([] { return false; }, 200ms);
    EXPECT_EQ(TraceWith("x11: error"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Desktops, SdlDesktop, testing::Values(Desktop::Bare, Desktop::Openbox),
                         [](const testing::TestParamInfo<Desktop>& info) {
                             return info.param == Desktop::Bare ? "Bare" : "Openbox";
                         });

using SdlWindowManager = SdlDesktop;

// Minimised, then asked back (a second start, the tray): the window manager maps, raises and
// focuses it.
TEST_P(SdlWindowManager, AMinimisedWindowComesBackActive)
{
    const XTestDriver::WindowId x = Open(ws::Rect(200, 200, 800, 500));
    ASSERT_NE(x, 0u);
    ws::ShowWindow(m_window, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return !m_x->IsMapped(x); }));
    const auto asked = std::chrono::steady_clock::now();
    ws::ShowWindow(m_window, SW_RESTORE);
    ws::SetForegroundWindow(m_window);
    EXPECT_TRUE(PumpUntil([&] { return m_x->IsMapped(x) && m_x->ActiveWindow() == x; }));
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    RecordProperty("restore_ms", std::to_string(took.count()));
    EXPECT_FALSE(ws::IsIconic(m_window));
    // And it takes input again.
    const auto r = m_x->WindowRect(x);
    m_x->Click(r->x + 100, r->y + 100);
    EXPECT_TRUE(PumpUntil([&] { return m_handler.presses == 1; }));
}

// A window the window manager restores itself (its task bar, a key) takes input again.
TEST_P(SdlWindowManager, AWindowTheDesktopRestoresTakesInputAgain)
{
    const XTestDriver::WindowId x = Open(ws::Rect(200, 200, 800, 500));
    ASSERT_NE(x, 0u);
    ws::ShowWindow(m_window, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return !m_x->IsMapped(x); }));
    ASSERT_TRUE(ActivateAsATaskBarWould(x));
    ASSERT_TRUE(PumpUntil([&] { return m_x->IsMapped(x); }));
    EXPECT_TRUE(PumpUntil([&] { return !ws::IsIconic(m_window); }));
    const auto r = m_x->WindowRect(x);
    m_x->Click(r->x + 100, r->y + 100);
    EXPECT_TRUE(PumpUntil([&] { return m_handler.presses == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Desktops, SdlWindowManager, testing::Values(Desktop::Openbox),
                         [](const testing::TestParamInfo<Desktop>&) { return std::string("Openbox"); });

using SdlXErrors = SdlDesktop;

// An X error (here a request about a window that does not exist) is recorded and the program
// goes on: Xlib's own handler would have ended it.
TEST_P(SdlXErrors, AnXErrorIsTracedAndTheProgramGoesOn)
{
    ASSERT_TRUE(MakeARequestThatFails());
    EXPECT_EQ(TraceWith("x11: error ignored").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Desktops, SdlXErrors, testing::Values(Desktop::Bare),
                         [](const testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

} // namespace

#include <X11/Xlib.h>

namespace {

bool MakeARequestThatFails()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XMapWindow(d, 0x3ffffe); // an id no client has been given
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

bool ActivateAsATaskBarWould(unsigned long window)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // a pager or task bar
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XCloseDisplay(d);
    return true;
}

} // namespace

// The display-wide recorder on an X server of the test's own: every press and release of the
// mouse buttons and keys arrives while another client holds an active pointer grab (as the
// window under the pointer does with the implicit grab of every press).
#include "PrivateXServer.h"
#include "XTestDriver.h"
#include "app/ui/recorder/XInputSource.h"
#include "platform/Clock.h"
#include "platform/ui/WindowSystem.h"

#include <gtest/gtest.h>
#include <vector>
// Last: Xlib's macros (None, Bool) would clash with names of the headers above.
#include <X11/Xlib.h>

namespace ws = platform::ui;
using korvane::test::XTestDriver;

namespace {

struct EventSink : ws::WindowHandler
{
    ws::LResult HandleMessage(ws::WindowId window, unsigned message, ws::WParam wParam,
                              ws::LParam lParam) override
    {
        if (message == XInputSource::kMessage) {
            const XInputSource::Decoded d =
                XInputSource::Unpack(wParam, lParam, platform::GetClock().NowMs());
            events.push_back({d.kind, d.up, d.detail});
            return 0;
        }
        return ws::DefWindowProc(window, message, wParam, lParam);
    }
    struct Seen
    {
        int kind;
        bool up;
        int detail;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> events;
};

TEST(RawInputGrab, PressesAndReleasesArriveWhileAnotherClientGrabsThePointer)
{
    korvane::test::PrivateXServer server;
    if (!server.Ok()) GTEST_SKIP() << "no Xvfb";
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window grabber = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 400, 300, 0, 0, 0);
    XMapWindow(other, grabber);
    XSync(other, False);
    ASSERT_EQ(XGrabPointer(other, grabber, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                           GrabModeAsync, 0, 0, CurrentTime),
              GrabSuccess);
    XSync(other, False);

    EventSink sink;
    ws::WindowParams params;
    params.title = L"sink";
    params.rect = ws::Rect{0, 0, 10, 10};
    params.handler = &sink;
    const ws::WindowId target = ws::CreateWindowEx(params);
    XInputSource source;
    ASSERT_TRUE(source.Start(target));

    XTestDriver x;
    ASSERT_TRUE(x.Ok());
    x.MoveTo(100, 100);
    for (XTestDriver::Button b : {XTestDriver::Button::Left, XTestDriver::Button::Right}) {
        x.Press(b);
        x.Release(b);
    }
    x.KeyDown('a');
    x.KeyUp('a');
    x.Flush();
    const std::vector<EventSink::Seen> expected = {{1, false, 1}, {1, true, 1},   {1, false, 3},
                                                   {1, true, 3},  {2, false, 38}, {2, true, 38}};
    XTestDriver::WaitFor([&] {
        ws::PumpMessages();
        return sink.events.size() >= expected.size();
    });
    EXPECT_EQ(sink.events, expected);

    source.Stop();
    ws::DestroyWindow(target);
    XUngrabPointer(other, CurrentTime);
    XCloseDisplay(other);
}

} // namespace

// The end-to-end suites trust this driver to deliver what they ask for; a plain Xlib window
// shows that pointer, wheel and typed text (including characters the keymap lacks) arrive.
#include "XTestDriver.h"

#include <gtest/gtest.h>

#include <string>

// After gtest: Xlib's macros would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

using korvane::test::XTestDriver;

namespace {

class XTestDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!driver.Ok()) GTEST_SKIP() << "no X display with XTEST";
        // A second connection plays the program under test, as in the real suites.
        peer = XOpenDisplay(nullptr);
        ASSERT_NE(peer, nullptr);
        window = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 100, 80, 200, 120, 0, 0, 0xFFFFFF);
        XStoreName(peer, window, "xtest-probe");
        XSelectInput(peer, window, ButtonPressMask | ButtonReleaseMask | KeyPressMask);
        XMapRaised(peer, window);
        XSync(peer, False);
        auto found = driver.FindWindow("xtest-probe");
        ASSERT_TRUE(found);
        // Without a window manager the focus follows nothing: give it to the probe.
        XSetInputFocus(peer, window, RevertToParent, CurrentTime);
        XSync(peer, False);
    }
    void TearDown() override
    {
        if (peer) {
            XDestroyWindow(peer, window);
            XCloseDisplay(peer);
        }
    }

    // Collects the peer's events of one type until `want` of them arrived.
    std::vector<XEvent> Collect(int type, size_t want)
    {
        std::vector<XEvent> out;
        XTestDriver::WaitFor([&] {
            while (XPending(peer)) {
                XEvent e;
                XNextEvent(peer, &e);
                if (e.type == MappingNotify) XRefreshKeyboardMapping(&e.xmapping);
                if (e.type == type) out.push_back(e);
            }
            return out.size() >= want;
        });
        return out;
    }

    korvane::test::DisplayLock displayLock; // other suites click on the same display
    XTestDriver driver;
    Display* peer = nullptr;
    Window window = 0;
};

TEST_F(XTestDriverTest, ClicksAndWheelArriveAtTheWindowUnderThePointer)
{
    auto rect = driver.WindowRect(window);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->width, 200);
    driver.Click(rect->x + 10, rect->y + 20, XTestDriver::Button::Right);
    driver.Wheel(rect->CentreX(), rect->CentreY(), -2);
    auto presses = Collect(ButtonPress, 3);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].xbutton.button, 3u);
    EXPECT_EQ(presses[0].xbutton.x, 10);
    EXPECT_EQ(presses[0].xbutton.y, 20);
    EXPECT_EQ(presses[1].xbutton.button, 5u);
    EXPECT_EQ(presses[2].xbutton.button, 5u);
}

TEST_F(XTestDriverTest, TypedTextArrivesWithShiftAndForeignCharacters)
{
    const std::string text = "aZ!\xE2\x82\xAC"; // "aZ!€": plain, shifted, symbol, not on a US keymap
    driver.Type(text);
    auto keys = Collect(KeyPress, 6);
    std::string typed;
    for (auto& e : keys) {
        char buf[16];
        KeySym sym = NoSymbol;
        int n = XLookupString(&e.xkey, buf, sizeof buf, &sym, nullptr);
        if (sym == XK_Shift_L) continue;
        if (sym == 0x10020AC || sym == XK_EuroSign)
            typed += "\xE2\x82\xAC";
        else
            typed.append(buf, n);
    }
    EXPECT_EQ(typed, text);
}

} // namespace

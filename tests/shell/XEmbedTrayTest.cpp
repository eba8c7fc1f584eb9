/*
 * Checks the Shell's fallback to an XEmbed system tray: with a private X server, an unreachable
 * session bus and a trayer panel running, the Shell's icon must dock, answer left and right
 * clicks, and report hidden when the panel quits. Trayer owns the panel process, TrayOwned polls
 * for the tray selection, and Recorded collects the Shell's callbacks so the test can wait on
 * them. The panel must own the tray selection before Start is called, and XTestDriver finds the
 * icon and menu windows by the names the Shell derives from the app name.
 */
#include "PrivateXServer.h"
#include "XTestDriver.h"
#include "app/shell/Shell.h"
#include "platform/ui/SanitizerDefaults.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using korvane::test::PrivateXServer;
using korvane::test::XTestDriver;

namespace {

// trayer: a small XEmbed system tray, the kind of panel that has no StatusNotifierItem host.
class Trayer
{
public:
    Trayer()
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0); // see PrivateXServer.h
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // GTK chatter
        // A fixed 120 by 32 pixel panel at the top right gives the icon a place to dock.
        char* argv[] = {
            const_cast<char*>("trayer"),   const_cast<char*>("--edge"),  const_cast<char*>("top"),
            const_cast<char*>("--align"),  const_cast<char*>("right"),   const_cast<char*>("--widthtype"),
            const_cast<char*>("pixel"),    const_cast<char*>("--width"), const_cast<char*>("120"),
            const_cast<char*>("--height"), const_cast<char*>("32"),      nullptr};
        // A spawn failure leaves m_pid at -1, which Started reports and Quit ignores.
        if (posix_spawnp(&m_pid, "trayer", &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Trayer() { Quit(); }
    // Sends SIGTERM and reaps the child. A second call, such as the destructor's after a manual
    // Quit, does nothing because m_pid is reset.
    void Quit()
    {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    bool Started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// True once some client owns the screen-0 system tray selection, which is how an XEmbed tray
// announces itself; each call opens and closes its own display connection.
bool TrayOwned()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    const bool owned = XGetSelectionOwner(display, selection) != None;
    XCloseDisplay(display);
    return owned;
}

class Recorded
{
public:
    void Add(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back(call);
        m_changed.notify_all();
    }
    // Waits up to 10 seconds for the string to have been recorded; entries stay in the list, so
    // calls recorded earlier also match.
    bool WaitFor(const std::string& call)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] {
            return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end();
        });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_calls;
};

} // namespace

TEST(ShellXEmbed, DocksInAnOlderTrayAndAnswersClicksAndItsMenu)
{
    PrivateXServer server;
    ASSERT_TRUE(server.Ok());
    // No session bus: the StatusNotifierItem cannot show, the older tray stands in.
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string savedValue = saved ? saved : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus", 1);

    XTestDriver x;
    ASSERT_TRUE(x.Ok());
    Trayer trayer;
    ASSERT_TRUE(trayer.Started());
    // Start must not run before the panel has claimed the tray, or there would be nothing to dock
    // into.
    ASSERT_TRUE(XTestDriver::WaitFor(TrayOwned));

    Recorded calls;
    Shell shell;
    shell.OnTrayActivate([&] { calls.Add("activate"); });
    shell.OnTrayMenu([&](int id) { calls.Add("menu " + std::to_string(id)); });
    shell.OnTrayChanged([&](bool shown) { calls.Add(shown ? "shown" : "hidden"); });
    // The L"" prefix joins the narrow macro literal into a single wide string.
    const std::wstring icon = L"" KORVANE_RUNTIME_DIR "/skins/theme1/DeviceDriver.ico";
    // A busy machine may dock the icon after Start has stopped waiting for it; it shows then.
    shell.Start(L"KorvaneTray", icon, L"Korvane", {{Shell::kMenuExit, L"Exit"}});
    // Start's result is ignored; tray availability is polled for up to 10 seconds instead.
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return shell.TrayAvailable(); }, std::chrono::seconds(10)));

    // The icon window is found by the app name that was given to Start.
    const auto iconWindow = x.FindWindow("KorvaneTray");
    ASSERT_TRUE(iconWindow);
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return x.IsMapped(*iconWindow); }));
    // The tray gives the icon its size once it has embedded it.
    std::optional<XTestDriver::Rect> rect;
    EXPECT_TRUE(XTestDriver::WaitFor([&] {
        rect = x.WindowRect(*iconWindow);
        // A width above 8 pixels shows that the tray has resized the icon after embedding it.
        return rect && rect->width > 8;
    }));
    ASSERT_TRUE(rect);

    x.Click(rect->CentreX(), rect->CentreY());
    EXPECT_TRUE(calls.WaitFor("activate"));

    x.Click(rect->CentreX(), rect->CentreY(), XTestDriver::Button::Right);
    // The menu window is named after the app name with " menu" appended.
    const auto menu = x.FindWindow(std::string("KorvaneTray") + " menu");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(XTestDriver::WaitFor([&] { return x.IsMapped(*menu); }));
    const auto menuRect = x.WindowRect(*menu);
    ASSERT_TRUE(menuRect);
    // A point 20 pixels right and 14 down from the menu's corner lands on its only entry, Exit,
    // with id 100.
    x.Click(menuRect->x + 20, menuRect->y + 14);
    EXPECT_TRUE(calls.WaitFor("menu 100"));

    // The panel quits: the window must not stay hidden out of reach.
    trayer.Quit();
    EXPECT_TRUE(calls.WaitFor("hidden"));
    EXPECT_FALSE(shell.TrayAvailable());
    shell.Stop();
    // The variable is restored to its earlier value, or removed if it was unset before.
    if (saved)
        setenv("DBUS_SESSION_BUS_ADDRESS", savedValue.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

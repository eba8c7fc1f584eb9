#include "PrivateDesktop.h"

#include "XTestDriver.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace korvane::test {

namespace {

// Starting openbox or trayer under a sanitised, busy test machine takes a second or two.
constexpr std::chrono::milliseconds kStartTimeout(15000);
// How long a running window manager takes at most to frame a window it was asked to map.
constexpr std::chrono::milliseconds kMapAnswer(500);

pid_t SpawnQuiet(std::vector<const char*> args)
{
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, const_cast<char* const*>(args.data()), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// openbox announces itself (_NET_SUPPORTING_WM_CHECK) before it handles map requests: a
// window mapped in between is never mapped at all, and SDL waits for that map for ever.
// Ready means: a window of ours, mapped (again, while its request goes unanswered), has been
// framed by the manager.
bool WindowsAreManaged()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const Window root = DefaultRootWindow(d);
    const Window probe = XCreateSimpleWindow(d, root, 0, 0, 16, 16, 0, 0, 0);
    const auto framed = [&] {
        Window r = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, probe, &r, &parent, &children, &count)) return false;
        if (children) XFree(children);
        return parent != root;
    };
    bool ok = false;
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (!ok && std::chrono::steady_clock::now() < until) {
        XUnmapWindow(d, probe);
        XMapWindow(d, probe);
        XFlush(d);
        ok = XTestDriver::WaitFor(framed, kMapAnswer);
    }
    XDestroyWindow(d, probe);
    XCloseDisplay(d);
    return ok;
}

void End(pid_t& pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

PrivateDesktop::PrivateDesktop(Tray tray, const char* screen) : m_server(screen)
{
    if (!m_server.Ok()) return;
    // The system's own configuration, never the user's (~/.config/openbox).
    m_windowManager = SpawnQuiet({"openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"});
    XTestDriver x;
    if (m_windowManager <= 0 || !x.Ok() ||
        !XTestDriver::WaitFor([&] { return x.WindowManagerRunning(); }, kStartTimeout) ||
        !WindowsAreManaged())
        return;
    m_ok = tray != Tray::XEmbed || StartTray();
}

PrivateDesktop::~PrivateDesktop()
{
    End(m_tray);
    End(m_windowManager);
}

bool PrivateDesktop::StartTray()
{
    if (m_tray > 0) return true;
    m_tray = SpawnQuiet({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                         "24", "--SetDockType", "true", "--SetPartialStrut", "true"});
    XTestDriver x;
    return m_tray > 0 && x.Ok() &&
           XTestDriver::WaitFor([&] { return x.SelectionOwned("_NET_SYSTEM_TRAY_S0"); }, kStartTimeout);
}

void PrivateDesktop::StopTray()
{
    End(m_tray);
}

} // namespace korvane::test

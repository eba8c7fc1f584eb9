#include "app/ui/PromptExit.h"

#include "platform/Trace.h"

#include <X11/Xlib.h>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_ending{false};
std::mutex g_stopLock;
std::function<void()> g_stop;

// Xlib's connection error handler: it must not return (Xlib would call exit()).
int OnConnectionLost(Display* display)
{
    const char* name = DisplayString(display);
    PromptExit::Now(std::string("korvane: the connection to the display ") + (name ? name : "") + " was lost",
                    PromptExit::kDisplayLostStatus);
}

} // namespace

void PromptExit::HandleDisplayLoss()
{
    XSetIOErrorHandler(OnConnectionLost);
}

void PromptExit::SetStop(std::function<void()> stop)
{
    std::lock_guard<std::mutex> lock(g_stopLock);
    g_stop = std::move(stop);
}

void PromptExit::Now(const std::string& line, int status)
{
    // One end: every connection of the process reports the same loss, each on its own thread,
    // and a signal may come on top. Threads after the first wait here for the end.
    if (g_ending.exchange(true))
        for (;;)
            pause();
    if (!line.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        platform::Trace(platform::TraceError, "%s", line.c_str());
    }
    // Held to the end: what the stop uses stays alive until the process is gone.
    g_stopLock.lock();
    if (g_stop) g_stop();
    // The kernel's exit itself, past the C library's _exit: ThreadSanitizer hooks _exit and
    // reports every thread that ended without being joined, and ending without joining the
    // program's threads is the point here. (_exit only in case the call were refused.)
    syscall(SYS_exit_group, status);
    _exit(status);
}

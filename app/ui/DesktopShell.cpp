#include "app/ui/DesktopShell.h"

#include "platform/Text.h"

#include <csignal>
#include <spawn.h>
#include <thread>
#include <sys/wait.h>

extern char** environ;

void DesktopShell::OpenUrl(const std::wstring& url)
{
    if (url.empty()) return;
    const std::string target = platform::ToUtf8(url);
    // The handler runs on its own; the window never waits for the browser.
    const char* argv[] = {"xdg-open", target.c_str(), nullptr};
    // The program blocks its exit signals for its own watcher; the handler must not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, &attributes, const_cast<char* const*>(argv), environ) == 0)
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    posix_spawnattr_destroy(&attributes);
}

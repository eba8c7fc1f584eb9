/*
 * Turns SIGTERM and SIGINT into calls of a callback on a thread of its own. It polls a signalfd
 * for the two signals and an eventfd used to stop. Signals reach the signalfd only while they are
 * blocked, which BlockExitSignals does for the calling thread and the threads it starts
 * afterwards. The destructor wakes the thread through the eventfd, joins it and closes both
 * descriptors.
 */
#include "app/ui/SignalWatcher.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t ExitSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void SignalWatcher::BlockExitSignals()
{
    const sigset_t set = ExitSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalWatcher::SignalWatcher(std::function<void(int)> onSignal) : m_onSignal(std::move(onSignal))
{
    const sigset_t set = ExitSignals();
    m_signalFd = signalfd(-1, &set, SFD_CLOEXEC);
    m_stopFd = eventfd(0, EFD_CLOEXEC);
    // If either descriptor cannot be opened, no thread starts and no signal is ever reported.
    if (m_signalFd < 0 || m_stopFd < 0) return;
    m_thread = std::thread([this] { Run(); });
}

SignalWatcher::~SignalWatcher()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        (void)!write(m_stopFd, &one, sizeof one);
        m_thread.join();
    }
    if (m_signalFd >= 0) close(m_signalFd);
    if (m_stopFd >= 0) close(m_stopFd);
}

void SignalWatcher::Run()
{
    pollfd fds[2] = {{m_signalFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // A stop request ends the loop even when a signal is pending at the same time.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (read(m_signalFd, &info, sizeof info) == sizeof info && m_onSignal) m_onSignal(int(info.ssi_signo));
        }
    }
}

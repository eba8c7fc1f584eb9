#pragma once
// SIGTERM and SIGINT end the program in order, like the tray's exit: the signals are blocked in
// every thread and read from a signalfd by a small thread of their own, which hands them to a
// callback (that posts the exit request to the window). No work runs in a signal handler.
#include <functional>
#include <thread>

class SignalWatcher
{
public:
    // Blocks the two signals in the calling thread and every thread started after it. Call
    // first thing in main, before any thread exists.
    static void BlockExitSignals();

    explicit SignalWatcher(std::function<void(int signal)> onSignal);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;
    bool Started() const { return m_signalFd >= 0; }

private:
    void Run();

    std::function<void(int)> m_onSignal;
    int m_signalFd = -1;
    int m_stopFd = -1;
    std::thread m_thread;
};

#pragma once
// Calls made on another thread for the window thread to run, in the order they were made. One
// window message wakes the window however many calls wait, so a burst of steps from the device
// link costs one trip through the message loop.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

class WindowCallQueue
{
public:
    // Where the wake-up goes (0: nowhere; calls still queue until RunAll).
    void SetTarget(uint64_t window, unsigned message);
    // Queues one call (any thread).
    void Post(std::function<void()> call);
    // Runs every queued call, oldest first (window thread). Calls posted meanwhile send their
    // own wake-up and wait for the next run, so one run never starves the message loop.
    void RunAll();
    bool Empty() const;

private:
    // The queue and the wake-up target cross threads: the worker posts, the window runs.
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_calls;
    uint64_t m_window = 0;
    unsigned m_message = 0;
    bool m_wakePending = false;
};

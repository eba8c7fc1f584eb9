/*
 * Post appends a call under the mutex and sends at most one wake-up until RunAll clears
 * m_wakePending; RunAll takes the whole queue and runs it outside the lock.
 */
#include "app/ui/WindowCallQueue.h"

#include "platform/ui/WindowSystem.h"

void WindowCallQueue::SetTarget(uint64_t window, unsigned message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_window = window;
    m_message = message;
    // Cleared so the next Post wakes the new target even if a wake-up went to the old one.
    m_wakePending = false;
}

void WindowCallQueue::Post(std::function<void()> call)
{
    uint64_t window = 0;
    unsigned message = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(call));
        // With no target the call is only queued; no message is posted.
        if (!m_wakePending && m_window) {
            m_wakePending = true;
            window = m_window;
            message = m_message;
        }
    }
    // Posted outside the lock: the window system has locks of its own.
    if (window) platform::ui::PostMessage(window, message);
}

void WindowCallQueue::RunAll()
{
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping lets the calls run unlocked, so a call that posts again takes the lock without
        // deadlock, and its call waits for the next run.
        calls.swap(m_calls);
        m_wakePending = false;
    }
    for (std::function<void()>& call : calls)
        call();
}

bool WindowCallQueue::Empty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls.empty();
}

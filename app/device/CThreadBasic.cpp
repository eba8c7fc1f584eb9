#include "app/device/CThreadBasic.h"

#include "platform/Clock.h"
#include "platform/ThreadEnd.h"

#include <chrono>
#include <pthread.h>

CThreadBasic::~CThreadBasic()
{
    // The derived part is gone by now: the owner must have stopped the thread. Join anyway so
    // that a forgotten Stop never leaves a thread running.
    m_running = false;
    platform::JoinThread(m_thread);
}

bool CThreadBasic::StartThread(int loopMode, int intervalMs, int64_t exitCode)
{
    if (m_thread.joinable()) {
        if (!IsDone()) return false;
        m_thread.join();
    }
    m_loopMode = loopMode;
    m_interval = intervalMs;
    m_exitCode = exitCode;
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        m_done = false;
    }
    m_running = true;
    m_thread = std::thread([this] { ThreadProc(); });
    return true;
}

int64_t CThreadBasic::ThreadProc()
{
    if (m_name) pthread_setname_np(pthread_self(), m_name);
    if (m_loopMode == 0) {
        Pass();
    } else {
        while (m_running) {
            Pass();
            // Linux timers are fine-grained already; no resolution to raise around the pause.
            platform::GetClock().SleepMs(m_interval);
            if (m_running) WaitForWork();
        }
    }
    m_running = false;
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        m_done = true;
    }
    m_doneCv.notify_all();
    return m_exitCode;
}

bool CThreadBasic::AskToStop(int waitMs)
{
    m_running = false;
    WakeForStop();
    std::unique_lock<std::mutex> lock(m_doneMutex);
    return m_doneCv.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_done; });
}

bool CThreadBasic::StopThread(int waitMs)
{
    const bool inTime = AskToStop(waitMs);
    platform::JoinThread(m_thread);
    return inTime;
}

bool CThreadBasic::IsDone() const
{
    std::lock_guard<std::mutex> lock(m_doneMutex);
    return m_done;
}

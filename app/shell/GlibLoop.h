#pragma once
// A GLib main loop on a thread of its own, with a private main context: D-Bus objects and X
// watches set up through Run() deliver their callbacks on this thread, whatever threads the
// rest of the program runs.
#include <atomic>
#include <functional>
#include <thread>

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

class GlibLoop
{
public:
    GlibLoop();
    ~GlibLoop(); // Stop()
    GlibLoop(const GlibLoop&) = delete;
    GlibLoop& operator=(const GlibLoop&) = delete;

    void Start();
    // Quits the loop and joins its thread. Anything still posted is dropped.
    void Stop();
    // Safe to ask from any thread.
    bool Running() const { return m_running; }

    // Runs fn on the loop's thread and waits for it; runs it at once when called on that
    // thread or when the loop is not running.
    void Run(const std::function<void()>& fn);
    // Queues fn for the loop's thread and returns.
    void Post(std::function<void()> fn);

    GMainContext* Context() const { return m_context; }
    bool OnLoopThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    GMainContext* m_context;
    GMainLoop* m_loop;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};

/*
 * Runs a GLib main loop on a thread of its own over a private context. Start returns only after an
 * idle source has fired on that thread, so the loop is already dispatching. Post queues a
 * heap-held closure through g_main_context_invoke_full. Run posts a closure and blocks on a
 * condition variable until it has run. Stop clears m_running, posts the quit and joins the thread.
 */
#include "app/shell/GlibLoop.h"

#include "platform/ThreadEnd.h"

#include <condition_variable>
#include <glib.h>
#include <mutex>

namespace {

struct Posted
{
    std::function<void()> fn;
};

gboolean RunPosted(gpointer data)
{
    static_cast<Posted*>(data)->fn();
    return G_SOURCE_REMOVE;
}

// Called when the source is destroyed, whether or not the closure ran, so the closure is freed
// either way.
void FreePosted(gpointer data)
{
    delete static_cast<Posted*>(data);
}

} // namespace

GlibLoop::GlibLoop() : m_context(g_main_context_new()), m_loop(g_main_loop_new(m_context, FALSE)) {}

GlibLoop::~GlibLoop()
{
    Stop();
    g_main_loop_unref(m_loop);
    g_main_context_unref(m_context);
}

void GlibLoop::Start()
{
    // A second Start while the thread exists does nothing.
    if (m_thread.joinable()) return;
    std::mutex lock;
    std::condition_variable started;
    bool running = false;
    // The lambda captures Start's locals by reference; it only uses them until the idle callback
    // has signalled, and Start waits for that signal.
    m_thread = std::thread([&] {
        // Making the context the thread default lets async operations started on this thread
        // deliver their callbacks here.
        g_main_context_push_thread_default(m_context);
        // Tell Start() once the loop really runs, so a Run() right after it is served.
        GSource* idle = g_idle_source_new();
        g_source_set_callback(
            idle,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_REMOVE;
            },
            new std::function<void()>([&] {
                std::lock_guard<std::mutex> guard(lock);
                running = true;
                started.notify_all();
            }),
            [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
        g_source_attach(idle, m_context);
        g_source_unref(idle);
        g_main_loop_run(m_loop);
        // Let the sources that are still attached (pending D-Bus replies) finish or go.
        while (g_main_context_iteration(m_context, FALSE)) {
        }
        g_main_context_pop_thread_default(m_context);
    });
    std::unique_lock<std::mutex> guard(lock);
    started.wait(guard, [&] { return running; });
    // m_running is set only once the loop serves, so Run never posts to a loop that has not
    // started.
    m_running = true;
}

void GlibLoop::Stop()
{
    if (!m_thread.joinable()) return;
    // m_running is cleared before the quit, so a Run called meanwhile runs fn directly instead of
    // waiting on a loop that is ending.
    m_running = false;
    Post([this] { g_main_loop_quit(m_loop); });
    platform::JoinThread(m_thread);
}

void GlibLoop::Run(const std::function<void()>& fn)
{
    // Running fn inline on the loop thread avoids waiting for a closure that only this same thread
    // could run.
    if (!m_running || OnLoopThread()) {
        fn();
        return;
    }
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    Post([&] {
        fn();
        std::lock_guard<std::mutex> guard(lock);
        finished = true;
        done.notify_all();
    });
    std::unique_lock<std::mutex> guard(lock);
    done.wait(guard, [&] { return finished; });
}

void GlibLoop::Post(std::function<void()> fn)
{
    // GLib calls fn directly when the calling thread owns the context; otherwise it adds fn as an
    // idle source.
    g_main_context_invoke_full(m_context, G_PRIORITY_DEFAULT, RunPosted, new Posted{std::move(fn)},
                               FreePosted);
}

#pragma once
// Waiting for a thread to end, from wherever the end is asked for.
#include <thread>

namespace platform {

// Joins the thread; on the thread itself (the program ends from inside one of its callbacks,
// and static objects go on that thread) it is let go instead: joining itself throws
// "Resource deadlock avoided" and aborts the program on its way out.
inline void JoinThread(std::thread& thread)
{
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

} // namespace platform

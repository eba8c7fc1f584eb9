#pragma once
// Key and button events of the whole X display (XInput2 raw events on the root window), so a
// recording goes on while another program has the focus. A thread of its own reads them on a
// private X connection and posts each to the target window as one message, in order.
#include "platform/ui/WindowSystem.h"

#include <cstdint>
#include <thread>

class XInputSource
{
public:
    // The message the events arrive as: wParam = kind | up << 8 | X key code or button << 16 |
    // the low 32 bits of its time on the process clock (ms) << 32; lParam = the
    // pointer's screen position, x in the low 16 bits and y in the next 16.
    static constexpr unsigned kMessage = 0x6B0;

    XInputSource() = default;
    ~XInputSource() { Stop(); }
    XInputSource(const XInputSource&) = delete;
    XInputSource& operator=(const XInputSource&) = delete;

    // Connects to $DISPLAY and starts reading; false (nothing started) without an X server
    // that has XInput 2.
    bool Start(platform::ui::WindowId target);
    void Stop();
    bool Running() const { return m_thread.joinable(); }

    struct Decoded
    {
        int kind = 0; // 1 mouse, 2 keyboard (InputKind)
        bool up = false;
        int detail = 0; // X key code or X button number
        platform::ui::Point screen;
        int64_t timeMs = 0; // on the process clock
    };
    static platform::ui::WParam PackEvent(int kind, bool up, int detail, int64_t timeMs);
    static platform::ui::LParam PackPoint(int x, int y);
    // nowMs: the process clock now, to restore the time's high bits.
    static Decoded Unpack(platform::ui::WParam wParam, platform::ui::LParam lParam, int64_t nowMs);

private:
    void Run(void* display, int opcode, platform::ui::WindowId target);

    std::thread m_thread;
    int m_wake = -1; // eventfd that ends the thread's wait
};

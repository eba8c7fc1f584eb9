#include "app/ui/recorder/InputRecorder.h"

#include "app/ui/recorder/KeyNames.h"
#include "app/ui/recorder/XKeyCodes.h"
#include "platform/Clock.h"

#include <SDL.h>
#include <cstring>

namespace ws = platform::ui;

namespace {

std::optional<bool> g_wholeDisplayAllowed;

// X button numbers of the five buttons a macro records (4 to 7 are the wheels).
int MacroButtonOfX(int button)
{
    switch (button) {
    case 1:
        return MacroButtonLeft;
    case 2:
        return MacroButtonMiddle;
    case 3:
        return MacroButtonRight;
    case 8:
        return MacroButtonBackward;
    case 9:
        return MacroButtonForward;
    default:
        return 0;
    }
}

} // namespace

bool InputRecorder::X11Session()
{
    if (ws::CurrentBackend() != ws::Backend::Sdl) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

void InputRecorder::SetWholeDisplayAllowed(std::optional<bool> allowed)
{
    g_wholeDisplayAllowed = allowed;
}

void InputRecorder::Start(ws::WindowId window, Sink sink)
{
    Release();
    m_window = window;
    m_sink = std::move(sink);
    m_translator = WindowInputTranslator();
    if (g_wholeDisplayAllowed.value_or(X11Session())) m_display.Start(window);
}

void InputRecorder::Release()
{
    m_display.Stop();
    m_window = 0;
    m_sink = nullptr;
}

void InputRecorder::Deliver(InputEvent event, std::optional<ws::Point> screen)
{
    if (event.kind == InputKind::Keyboard && event.name.empty()) event.name = KeyName(event.code);
    // The sink may end the capture (a stop after the last event): keep it alive for the call.
    Sink sink = m_sink;
    if (sink) sink(event, screen);
}

bool InputRecorder::OnWindowMessage(unsigned msg, ws::WParam wParam, ws::LParam lParam)
{
    if (!m_window) return false;
    if (msg == XInputSource::kMessage) {
        const XInputSource::Decoded d = XInputSource::Unpack(wParam, lParam, platform::GetClock().NowMs());
        InputEvent e;
        e.up = d.up;
        e.timeMs = d.timeMs;
        if (d.kind == int(InputKind::Keyboard)) {
            e.kind = InputKind::Keyboard;
            e.code = XKeyCodeToVirtualKey(d.detail);
            if (!e.code) return true; // a key no macro can send
            Deliver(e, std::nullopt);
        } else {
            e.kind = InputKind::Mouse;
            e.code = MacroButtonOfX(d.detail);
            if (!e.code) return true;
            e.name = MacroButtonName(e.code);
            Deliver(e, d.screen);
        }
        return true;
    }
    // The display's events cover our own windows too: those are not counted twice.
    if (m_display.Running()) return false;
    std::optional<InputEvent> e = m_translator.Translate(msg, wParam, lParam);
    if (!e) return false;
    std::optional<ws::Point> screen;
    if (e->kind == InputKind::Mouse) {
        ws::Point client{int16_t(uint32_t(lParam) & 0xFFFF), int16_t(uint32_t(lParam) >> 16)};
        screen = ws::ClientToScreen(m_window, client);
    }
    Deliver(*e, screen);
    return false;
}

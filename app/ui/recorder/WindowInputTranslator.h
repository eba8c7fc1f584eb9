#pragma once
// Turns the key and button messages of our own windows into recorder events. The window
// system reports Shift, Ctrl and Alt by their generic codes; the side is told from the
// extended-key flag and which of the two keys is down, and the side of a key that went down is
// remembered for its release (when neither key is down any more).
#include "app/ui/recorder/InputEvent.h"
#include "platform/ui/Messages.h"

#include <optional>

class WindowInputTranslator
{
public:
    // Which keys are down now (the message's own keyboard state); the window system's by default.
    using KeyDown = bool (*)(unsigned virtualKey);

    explicit WindowInputTranslator(KeyDown keyDown = nullptr);

    // The event of a key or button message; nothing for other messages and for auto-repeat.
    // The name of a key is left empty (the caller names it in the current layout).
    std::optional<InputEvent> Translate(unsigned msg, platform::ui::WParam wParam,
                                        platform::ui::LParam lParam);

    // The left or right code of a generic modifier (0x10 Shift, 0x11 Ctrl, 0x12 Alt).
    static int ModifierSide(int generic, bool down, bool extended, bool leftDown, bool rightDown,
                            int rememberedSide);

private:
    KeyDown m_keyDown;
    int m_sides[3] = {0, 0, 0}; // last side pressed of Shift, Ctrl, Alt
};

#pragma once
// One key or button event as the recorder reports it, whichever source it came from (our own
// windows or the whole display), already in the codes the store keeps: Windows virtual-key
// codes for keys and the macro button codes for mouse buttons.
#include <cstdint>
#include <string>

enum class InputKind
{
    Mouse = 1,
    Keyboard = 2,
    Other = 3,
};

// The button codes of macro events (and of the event editor's button box).
enum MacroButton : int
{
    MacroButtonLeft = 1,
    MacroButtonRight = 2,
    MacroButtonWheel = 3, // the editor's scroll entries; never recorded
    MacroButtonMiddle = 4,
    MacroButtonBackward = 8,
    MacroButtonForward = 16,
};

struct InputEvent
{
    InputKind kind = InputKind::Other;
    bool up = false;
    int code = 0; // virtual key, or MacroButton
    std::wstring name;
    // When it happened on the process clock (platform::GetClock), 0 when that is "now": the
    // display's events carry the server's time of the event, so a busy reader or window thread
    // does not change the delays between them.
    int64_t timeMs = 0;
};

// "LB", "RB", "MB", "Backward", "Forward"; empty for other codes.
std::wstring MacroButtonName(int code);

#pragma once
// X key codes (the evdev code plus 8, what XInput2 and the X server report) and the Windows
// virtual-key codes the store, the exchange files and the mouse's key tables use. The codes
// are positional: a key keeps its virtual key whatever layout is active, so the mouse later
// sends the same physical key; only its name follows the layout.

// 0 for keys without a virtual key. Left and right modifiers map to their own codes; the
// keypad always maps to the keypad codes (as without Num Lock's navigation meaning).
int XKeyCodeToVirtualKey(int xKeyCode);
// The key that sends the virtual key (the left one for the generic Shift, Ctrl and Alt);
// 0 when no key of a standard keyboard sends it.
int VirtualKeyToXKeyCode(int virtualKey);

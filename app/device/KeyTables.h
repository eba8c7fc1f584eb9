#pragma once
#include <string>

// Key codes between the two worlds the program meets: Windows virtual-key codes (what the
// macro recorder and the key-capture dialog produce, and what the store keeps) and USB HID
// keyboard usages (what the mouse plays back).

// Virtual-key code -> HID keyboard usage; 0 for keys the mouse cannot send. Besides the
// Windows codes it knows two codes of the program's own: 666 (the non-US '#' key) and
// 301 / 302.
int VirtualKeyToUsage(int virtualKey);

// A modifier key, given as virtual-key code or as HID usage (0xE0..0xE7), -> its bit in the
// HID modifier byte (Ctrl 0x01, Shift 0x02, Alt 0x04, GUI 0x08; right-hand keys 0x10..0x80).
// Any other code comes back unchanged.
int ModifierOrUsage(int code);

// HID keyboard usage -> virtual-key code, the way back for what the button page stored: the
// inverse of VirtualKeyToUsage for the usages a key of the table gives, plus the media and Fn
// keys a stored assignment may carry. 0 for usages no virtual key stands for (the non-US '#'
// and '\' keys, 50 and 100, among them).
int UsageToVirtualKey(int usage);

// The key's name as the button page shows it ("A", "F6", "Num Enter", "Ctrl"); empty for usages
// without a name.
std::wstring UsageName(int usage);

#pragma once
// What the combination editor holds: one captured key and the four modifier toggles, and how
// they become a stored keyboard assignment (the key's HID usage, the modifier bits and the text
// the button list shows).
#include <string>

struct KeyCombination
{
    // Modifier bits of a stored keyboard assignment.
    enum Modifier : int
    {
        Ctrl = 1,
        Shift = 2,
        Alt = 4,
        Win = 8,
    };

    int capturedKey = 0; // virtual-key code, 0 = none
    int modifiers = 0;   // Modifier bits of the toggles that are on

    // Shift, Ctrl and Alt of either hand are chosen with the toggles, never captured.
    static bool IsCapturable(int virtualKey);
    // Key messages name Shift, Ctrl and Alt without their hand (0x10..0x12), the extended-key
    // flag telling the right one: the code of the key of that hand. Other keys pass unchanged.
    static int SidedVirtualKey(int virtualKey, bool extended);

    int Usage() const;
    int ModifierBits() const { return modifiers & (Ctrl | Shift | Alt | Win); }
    // "Shift+ Ctrl+ Alt": the toggles in the order Shift, Ctrl, Win, Alt.
    std::wstring ModifierText() const;
    // The modifier text and the key's text joined by " + ", or whichever of them exists.
    std::wstring Description(const std::wstring& keyText) const;
    // Neither a key nor a modifier: nothing to store.
    bool IsEmpty() const { return Usage() == 0 && ModifierBits() == 0; }
};

#include "app/ui/buttons/KeyCombination.h"

#include "app/device/KeyTables.h"

namespace {

// Left and right Shift, Ctrl and Alt (Windows virtual-key codes 0xA0..0xA5).
constexpr int kFirstSideModifier = 0xA0;
constexpr int kLastSideModifier = 0xA5;

} // namespace

bool KeyCombination::IsCapturable(int virtualKey)
{
    return virtualKey < kFirstSideModifier || virtualKey > kLastSideModifier;
}

int KeyCombination::SidedVirtualKey(int virtualKey, bool extended)
{
    // Windows codes: Shift 0x10 -> 0xA0 / 0xA1, Ctrl 0x11 -> 0xA2 / 0xA3, Alt 0x12 -> 0xA4 / 0xA5.
    constexpr int kShift = 0x10, kAlt = 0x12;
    if (virtualKey < kShift || virtualKey > kAlt) return virtualKey;
    return kFirstSideModifier + 2 * (virtualKey - kShift) + (extended ? 1 : 0);
}

int KeyCombination::Usage() const
{
    return VirtualKeyToUsage(capturedKey);
}

std::wstring KeyCombination::ModifierText() const
{
    struct Part
    {
        Modifier bit;
        const wchar_t* first; // when it opens the text
        const wchar_t* next;  // appended after an earlier one
    };
    static constexpr Part kOrder[] = {
        {Shift, L"Shift", L"+ Shift"},
        {Ctrl, L"Ctrl", L"+ Ctrl"},
        {Win, L"Win", L"+ Win"},
        {Alt, L"Alt", L"+ Alt"},
    };
    std::wstring text;
    for (const Part& part : kOrder) {
        if (!(modifiers & part.bit)) continue;
        text += text.empty() ? part.first : part.next;
    }
    return text;
}

std::wstring KeyCombination::Description(const std::wstring& keyText) const
{
    const std::wstring modifierText = ModifierText();
    if (!modifierText.empty() && !keyText.empty()) return modifierText + L" + " + keyText;
    return modifierText.empty() ? keyText : modifierText;
}

#include "app/ui/recorder/KeyNames.h"

#include "app/ui/recorder/KeyboardLayout.h"
#include "app/ui/recorder/XKeyCodes.h"

namespace {

struct NamedKey
{
    int virtualKey;
    const wchar_t* name;
};

// Keys whose name never follows the layout.
constexpr NamedKey kFixed[] = {
    {0x08, L"Backspace"},   {0x09, L"Tab"},          {0x0D, L"Enter"},
    {0x13, L"Pause"},       {0x14, L"Caps Lock"},    {0x15, L"Hangul"},
    {0x19, L"Hanja"},       {0x1B, L"Esc"},          {0x1C, L"Henkan"},
    {0x1D, L"Muhenkan"},    {0x20, L"Space"},        {0x21, L"Page Up"},
    {0x22, L"Page Down"},   {0x23, L"End"},          {0x24, L"Home"},
    {0x25, L"Left"},        {0x26, L"Up"},           {0x27, L"Right"},
    {0x28, L"Down"},        {0x2C, L"Print Screen"}, {0x2D, L"Insert"},
    {0x2E, L"Delete"},      {0x5B, L"Windows"},      {0x5C, L"RWindows"},
    {0x5D, L"Application"}, {0x6A, L"Num *"},        {0x6B, L"Num +"},
    {108, L"Num Enter"},    {0x6D, L"Num -"},        {0x6E, L"Num Del"},
    {0x6F, L"Num /"},       {137, L"\xFFE5"},        {0x90, L"Num Lock"},
    {0x91, L"Scroll Lock"}, {0xA0, L"Shift"},        {0xA1, L"RShift"},
    {0xA2, L"Ctrl"},        {0xA3, L"RCtrl"},        {0xA4, L"Alt"},
    {0xA5, L"RAlt"},        {0xAD, L"Mute"},         {0xAE, L"Volume Down"},
    {0xAF, L"Volume Up"},   {0xB0, L"Next Track"},   {0xB1, L"Previous Track"},
    {0xB2, L"Stop"},        {0xB3, L"Play/Pause"},
};

// What the punctuation keys type on a US keyboard, for layouts that give them dead keys.
constexpr NamedKey kUsPunctuation[] = {
    {0xBA, L";"}, {0xBB, L"="}, {0xBC, L","},  {0xBD, L"-"}, {0xBE, L"."}, {0xBF, L"/"},
    {0xC0, L"`"}, {0xDB, L"["}, {0xDC, L"\\"}, {0xDD, L"]"}, {0xDE, L"'"}, {0xE2, L"\\"},
};

} // namespace

std::wstring FixedKeyName(int virtualKey)
{
    for (const NamedKey& k : kFixed)
        if (k.virtualKey == virtualKey) return k.name;
    if (virtualKey >= 0x70 && virtualKey <= 0x87) return L"F" + std::to_wstring(virtualKey - 0x70 + 1);
    if (virtualKey >= 0x60 && virtualKey <= 0x69) return L"Num " + std::to_wstring(virtualKey - 0x60);
    return {};
}

std::wstring KeyName(int virtualKey, const KeyboardLayout& layout)
{
    std::wstring name = FixedKeyName(virtualKey);
    if (!name.empty()) return name;
    name = layout.Character(VirtualKeyToXKeyCode(virtualKey));
    if (!name.empty()) return name;
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return std::wstring(1, wchar_t(virtualKey));
    for (const NamedKey& k : kUsPunctuation)
        if (k.virtualKey == virtualKey) return k.name;
    return L"Key " + std::to_wstring(virtualKey);
}

std::wstring KeyName(int virtualKey)
{
    return KeyName(virtualKey, KeyboardLayout::Current());
}

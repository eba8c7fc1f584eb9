/*
 * Translates key codes between Windows virtual keys and HID keyboard usages, and names usages for
 * display. VirtualKeyToUsage is the forward table: contiguous runs of keys are mapped by offset
 * and the rest by a switch. UsageToVirtualKey answers most usages by inverting that table once, on
 * first use, so a new forward entry needs no second edit. A few usages outside the inverted ranges
 * are answered by hand. ModifierOrUsage and UsageName are separate lookups.
 */
#include "app/device/KeyTables.h"

#include <array>
#include <map>

int VirtualKeyToUsage(int vk)
{
    // Each run keeps its order on both sides, so the usage is the run's first usage plus the key's
    // offset: 0x44 gives 0x04 + 3 = 0x07, and 0x7C gives 0x68.
    if (vk >= 0x41 && vk <= 0x5A) return 0x04 + (vk - 0x41); // A..Z
    if (vk >= 0x31 && vk <= 0x39) return 0x1E + (vk - 0x31); // 1..9
    if (vk >= 0x70 && vk <= 0x7B) return 0x3A + (vk - 0x70); // F1..F12
    if (vk >= 0x7C && vk <= 0x87) return 0x68 + (vk - 0x7C); // F13..F24
    if (vk >= 0x61 && vk <= 0x69) return 0x59 + (vk - 0x61); // numpad 1..9
    if (vk >= 0x88 && vk <= 0x8B) return vk;
    switch (vk) {
    // Zero is not in the digit run because HID puts it after 9, at 0x27, so 0x30 needs its own
    // case; numpad 0x60 likewise gets its own case below.
    case 0x30:
        return 0x27;
    case 0x0D:
        return 0x28;
    case 0x1B:
        return 0x29;
    case 0x08:
        return 0x2A;
    case 0x09:
        return 0x2B;
    case 0x20:
        return 0x2C;
    case 0xBD:
        return 0x2D;
    case 0xBB:
        return 0x2E;
    case 0xDB:
        return 0x2F;
    case 0xDD:
        return 0x30;
    case 0xDC:
        return 0x31;
    case 666:
        return 0x32;
    case 0xBA:
        return 0x33;
    case 0xDE:
        return 0x34;
    case 0xC0:
        return 0x35;
    case 0xBC:
        return 0x36;
    case 0xBE:
        return 0x37;
    case 0xBF:
        return 0x38;
    case 0x14:
        return 0x39;
    case 0x2C:
        return 0x46;
    case 0x91:
        return 0x47;
    case 0x13:
        return 0x48;
    case 0x2D:
        return 0x49;
    case 0x24:
        return 0x4A;
    case 0x21:
        return 0x4B;
    case 0x2E:
        return 0x4C;
    case 0x23:
        return 0x4D;
    case 0x22:
        return 0x4E;
    case 0x27:
        return 0x4F;
    case 0x25:
        return 0x50;
    case 0x28:
        return 0x51;
    case 0x26:
        return 0x52;
    case 0x90:
        return 0x53;
    case 0x6F:
        return 0x54;
    case 0x6A:
        return 0x55;
    case 0x6D:
        return 0x56;
    case 0x6B:
        return 0x57;
    case 0x6C:
        return 0x58;
    case 0x60:
        return 0x62;
    case 0x6E:
        return 0x63;
    case 0xE2:
        return 0x64;
    case 0x5D:
        return 0x65;
    case 0xA2:
        return 0xE0;
    case 0xA0:
        return 0xE1;
    case 0xA4:
        return 0xE2;
    case 0x5B:
        return 0xE3;
    case 0xA3:
        return 0xE4;
    case 0xA1:
        return 0xE5;
    case 0xA5:
        return 0xE6;
    case 0x5C:
        return 0xE7;
    case 0xFE:
        return 0xAF;
    case 301:
        return 0xEC;
    case 302:
        return 0xEB;
    default:
        return 0;
    }
}

int ModifierOrUsage(int code)
{
    // Each case pairs a virtual key with the usage VirtualKeyToUsage gives it, so either form
    // yields the same bit: 0xA0 and 0xE1 both give 0x02.
    switch (code) {
    case 0x5B:
    case 0xE3:
        return 0x08;
    case 0x5C:
    case 0xE7:
        return 0x80;
    case 0xA0:
    case 0xE1:
        return 0x02;
    case 0xA1:
    case 0xE5:
        return 0x20;
    case 0xA2:
    case 0xE0:
        return 0x01;
    case 0xA3:
    case 0xE4:
        return 0x10;
    case 0xA4:
    case 0xE2:
        return 0x04;
    case 0xA5:
    case 0xE6:
        return 0x40;
    default:
        return code;
    }
}

int UsageToVirtualKey(int usage)
{
    // Usages outside the inverted ranges come back only through these cases; 41 is also in range
    // and gives 0x1B either way.
    switch (usage) {
    case 41:
        return 0x1B;
    case 175:
        return 250; // the Fn key
    case 209:
        return 175; // volume up
    case 210:
        return 174; // volume down
    case 211:
        return 173; // mute
    case 212:
        return 183; // launch application 2
    default:
        break;
    }
    const bool inverted = (usage >= 4 && usage <= 49) || (usage >= 51 && usage <= 99) || usage == 101 ||
                          (usage >= 224 && usage <= 231);
    // The ranges skip 50 and 100, so those return 0 here even though 666 and 0xE2 map to them in
    // the forward table.
    if (!inverted) return 0;
    // The forward table is the one source of truth; every usage in these ranges comes from
    // exactly one Windows virtual key (codes 0..255).
    static const std::array<int, 256> inverse = [] {
        std::array<int, 256> table{};
        // The loop runs downward and each write overwrites, so if two keys gave one usage the
        // lowest code would win. Codes above 255, such as 666, 301 and 302, are never asked. The
        // static is built once, on the first call, and C++ makes that initialization thread-safe.
        for (int vk = 255; vk >= 0; --vk)
            if (const int u = VirtualKeyToUsage(vk); u > 0 && u < 256) table[size_t(u)] = vk;
        return table;
    }();
    return inverse[size_t(usage)];
}

std::wstring UsageName(int usage)
{
    // Runs are named by offset: usage 60 gives F3 (60 - 57), 106 gives F15 (106 - 91), and 89
    // gives Num 1.
    if (usage >= 4 && usage <= 29) return std::wstring(1, wchar_t(L'A' + usage - 4));
    if (usage >= 30 && usage <= 38) return std::wstring(1, wchar_t(L'1' + usage - 30));
    if (usage >= 58 && usage <= 69) return L"F" + std::to_wstring(usage - 57);
    if (usage >= 104 && usage <= 115) return L"F" + std::to_wstring(usage - 91); // F13..F24
    if (usage >= 89 && usage <= 97) return L"Num " + std::to_wstring(usage - 88);
    // Left and right modifiers (224..227 and 228..231) share one name each; any usage missing here
    // returns an empty string.
    static const std::map<int, const wchar_t*> names = {
        {39, L"0"},
        {40, L"Enter"},
        {41, L"Esc"},
        {42, L"Backspace"},
        {43, L"Tab"},
        {44, L"Space"},
        {45, L"-"},
        {46, L"="},
        {47, L"["},
        {48, L"]"},
        {49, L"\\"},
        {51, L";"},
        {52, L"'"},
        {53, L"`"},
        {54, L","},
        {55, L"."},
        {56, L"/"},
        {57, L"Caps Lock"},
        {70, L"Print Screen"},
        {71, L"Scrlk"},
        {72, L"Pause"},
        {73, L"Insert"},
        {74, L"Home"},
        {75, L"Page Up"},
        {76, L"Delete"},
        {77, L"End"},
        {78, L"Page Down"},
        {79, L"Right"},
        {80, L"Left"},
        {81, L"Down"},
        {82, L"Up"},
        {83, L"Num Lock"},
        {84, L"Num /"},
        {85, L"Num *"},
        {86, L"Num -"},
        {87, L"Num +"},
        {88, L"Num Enter"},
        {98, L"Num 0"},
        {99, L"Num Del"},
        {101, L"Menu"},
        {175, L"Fn"},
        {224, L"Ctrl"},
        {225, L"Shift"},
        {226, L"Alt"},
        {227, L"Windows"},
        {228, L"Ctrl"},
        {229, L"Shift"},
        {230, L"Alt"},
        {231, L"Windows"},
    };
    const auto it = names.find(usage);
    return it == names.end() ? std::wstring() : it->second;
}

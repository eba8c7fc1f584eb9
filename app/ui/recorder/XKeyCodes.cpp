#include "app/ui/recorder/XKeyCodes.h"

namespace {

// X adds this to the kernel's (evdev) key code.
constexpr int kEvdevOffset = 8;

struct KeyPair
{
    int evdev;
    int virtualKey;
};

// A whole PC keyboard (104/105 keys, the Japanese and Korean extra keys, the media keys).
// Each virtual key appears once, so the reverse lookup is exact.
constexpr KeyPair kKeys[] = {
    {1, 0x1B}, // Esc
    {2, '1'},    {3, '2'},    {4, '3'},    {5, '4'},    {6, '5'},    {7, '6'},    {8, '7'},    {9, '8'},
    {10, '9'},   {11, '0'},   {12, 0xBD},  {13, 0xBB},  {14, 0x08},  {15, 0x09},  {16, 'Q'},   {17, 'W'},
    {18, 'E'},   {19, 'R'},   {20, 'T'},   {21, 'Y'},   {22, 'U'},   {23, 'I'},   {24, 'O'},   {25, 'P'},
    {26, 0xDB},  {27, 0xDD},  {28, 0x0D},  {29, 0xA2},  {30, 'A'},   {31, 'S'},   {32, 'D'},   {33, 'F'},
    {34, 'G'},   {35, 'H'},   {36, 'J'},   {37, 'K'},   {38, 'L'},   {39, 0xBA},  {40, 0xDE},  {41, 0xC0},
    {42, 0xA0},  {43, 0xDC},  {44, 'Z'},   {45, 'X'},   {46, 'C'},   {47, 'V'},   {48, 'B'},   {49, 'N'},
    {50, 'M'},   {51, 0xBC},  {52, 0xBE},  {53, 0xBF},  {54, 0xA1},  {55, 0x6A},  {56, 0xA4},  {57, 0x20},
    {58, 0x14}, // Caps Lock
    {59, 0x70},  {60, 0x71},  {61, 0x72},  {62, 0x73},  {63, 0x74},  {64, 0x75},  {65, 0x76},  {66, 0x77},
    {67, 0x78},  {68, 0x79}, // F1-F10
    {69, 0x90},  {70, 0x91}, // Num Lock, Scroll Lock
    {71, 0x67},  {72, 0x68},  {73, 0x69},  {74, 0x6D},  {75, 0x64},  {76, 0x65},  {77, 0x66},  {78, 0x6B},
    {79, 0x61},  {80, 0x62},  {81, 0x63},  {82, 0x60},  {83, 0x6E}, // keypad
    {86, 0xE2},                                                     // the ISO key left of Z
    {87, 0x7A},  {88, 0x7B},                                        // F11, F12
    {92, 0x1C},  {94, 0x1D},                                        // Henkan, Muhenkan
    {96, 108},                                                      // keypad Enter
    {97, 0xA3},  {98, 0x6F},  {99, 0x2C},  {100, 0xA5},             // RCtrl, Num /, Print, RAlt
    {102, 0x24}, {103, 0x26}, {104, 0x21}, {105, 0x25}, {106, 0x27}, {107, 0x23}, {108, 0x28}, {109, 0x22},
    {110, 0x2D}, {111, 0x2E},                           // navigation block
    {113, 0xAD}, {114, 0xAE}, {115, 0xAF},              // mute, volume
    {119, 0x13},                                        // Pause
    {122, 0x15}, {123, 0x19},                           // Hangul, Hanja
    {124, 137},                                         // Yen (the program's own code)
    {125, 0x5B}, {126, 0x5C}, {127, 0x5D},              // Windows keys, menu
    {163, 0xB0}, {164, 0xB3}, {165, 0xB1}, {166, 0xB2}, // media
    {183, 0x7C}, {184, 0x7D}, {185, 0x7E}, {186, 0x7F}, {187, 0x80}, {188, 0x81}, {189, 0x82}, {190, 0x83},
    {191, 0x84}, {192, 0x85}, {193, 0x86}, {194, 0x87}, // F13-F24
};

// Generic modifier codes a caller may hold: the left key answers for them.
constexpr KeyPair kGeneric[] = {{0x10, 0xA0}, {0x11, 0xA2}, {0x12, 0xA4}};

} // namespace

int XKeyCodeToVirtualKey(int xKeyCode)
{
    const int evdev = xKeyCode - kEvdevOffset;
    for (const KeyPair& k : kKeys)
        if (k.evdev == evdev) return k.virtualKey;
    return 0;
}

int VirtualKeyToXKeyCode(int virtualKey)
{
    for (const KeyPair& g : kGeneric)
        if (g.evdev == virtualKey) virtualKey = g.virtualKey;
    for (const KeyPair& k : kKeys)
        if (k.virtualKey == virtualKey) return k.evdev + kEvdevOffset;
    return 0;
}

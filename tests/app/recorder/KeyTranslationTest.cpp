// Keys of a whole PC keyboard between X key codes and virtual keys, checked against the X
// server's own idea of each key (the keysym xkbcommon's "us" and "jp" layouts give it), and
// the names recorded keys get.
#include "app/device/KeyTables.h"
#include "app/ui/recorder/KeyNames.h"
#include "app/ui/recorder/KeyboardLayout.h"
#include "app/ui/recorder/WindowInputTranslator.h"
#include "app/ui/recorder/XInputSource.h"
#include "app/ui/recorder/XKeyCodes.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <xkbcommon/xkbcommon.h>

namespace {

using namespace platform::ui::codes;

struct SymKey
{
    const char* keysym; // level-1 keysym of the key in the layout
    int virtualKey;
};

// What each key of the keyboard means, by the keysym it carries, as virtual keys.
const SymKey kUsKeys[] = {
    {"Escape", 0x1B},
    {"1", '1'},
    {"2", '2'},
    {"3", '3'},
    {"4", '4'},
    {"5", '5'},
    {"6", '6'},
    {"7", '7'},
    {"8", '8'},
    {"9", '9'},
    {"0", '0'},
    {"minus", 0xBD},
    {"equal", 0xBB},
    {"BackSpace", 0x08},
    {"Tab", 0x09},
    {"q", 'Q'},
    {"w", 'W'},
    {"e", 'E'},
    {"r", 'R'},
    {"t", 'T'},
    {"y", 'Y'},
    {"u", 'U'},
    {"i", 'I'},
    {"o", 'O'},
    {"p", 'P'},
    {"bracketleft", 0xDB},
    {"bracketright", 0xDD},
    {"Return", 0x0D},
    {"Control_L", 0xA2},
    {"a", 'A'},
    {"s", 'S'},
    {"d", 'D'},
    {"f", 'F'},
    {"g", 'G'},
    {"h", 'H'},
    {"j", 'J'},
    {"k", 'K'},
    {"l", 'L'},
    {"semicolon", 0xBA},
    {"apostrophe", 0xDE},
    {"grave", 0xC0},
    {"Shift_L", 0xA0},
    {"backslash", 0xDC},
    {"z", 'Z'},
    {"x", 'X'},
    {"c", 'C'},
    {"v", 'V'},
    {"b", 'B'},
    {"n", 'N'},
    {"m", 'M'},
    {"comma", 0xBC},
    {"period", 0xBE},
    {"slash", 0xBF},
    {"Shift_R", 0xA1},
    {"KP_Multiply", 0x6A},
    {"Alt_L", 0xA4},
    {"space", 0x20},
    {"Caps_Lock", 0x14},
    {"F1", 0x70},
    {"F2", 0x71},
    {"F3", 0x72},
    {"F4", 0x73},
    {"F5", 0x74},
    {"F6", 0x75},
    {"F7", 0x76},
    {"F8", 0x77},
    {"F9", 0x78},
    {"F10", 0x79},
    {"F11", 0x7A},
    {"F12", 0x7B},
    {"Num_Lock", 0x90},
    {"Scroll_Lock", 0x91},
    {"KP_Home", 0x67},
    {"KP_Up", 0x68},
    {"KP_Prior", 0x69},
    {"KP_Subtract", 0x6D},
    {"KP_Left", 0x64},
    {"KP_Begin", 0x65},
    {"KP_Right", 0x66},
    {"KP_Add", 0x6B},
    {"KP_End", 0x61},
    {"KP_Down", 0x62},
    {"KP_Next", 0x63},
    {"KP_Insert", 0x60},
    {"KP_Delete", 0x6E},
    {"less", 0xE2},
    {"KP_Enter", 108},
    {"Control_R", 0xA3},
    {"KP_Divide", 0x6F},
    {"Print", 0x2C},
    {"Home", 0x24},
    {"Up", 0x26},
    {"Prior", 0x21},
    {"Left", 0x25},
    {"Right", 0x27},
    {"End", 0x23},
    {"Down", 0x28},
    {"Next", 0x22},
    {"Insert", 0x2D},
    {"Delete", 0x2E},
    {"Pause", 0x13},
    {"Super_L", 0x5B},
    {"Super_R", 0x5C},
    {"Menu", 0x5D},
    {"<FK13>", 0x7C},
    {"<FK22>", 0x85},
    {"XF86AudioMute", 0xAD},
    {"XF86AudioLowerVolume", 0xAE},
    {"XF86AudioRaiseVolume", 0xAF},
    {"XF86AudioNext", 0xB0},
    {"XF86AudioPlay", 0xB3},
    {"XF86AudioPrev", 0xB1},
    {"XF86AudioStop", 0xB2},
};
// Keys only a Japanese keyboard has (its yen key types a backslash in X).
const SymKey kJpKeys[] = {{"<AE13>", 137}, {"Henkan_Mode", 0x1C}, {"Muhenkan", 0x1D}};

// keysym name -> X key code of the first key carrying it at level 1 in `layout`, and "<NAME>"
// -> the key of that xkb name (for keys whose keysym another key shares).
std::map<std::string, int> KeysOf(const char* layout)
{
    std::map<std::string, int> keys;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{"evdev", "pc105", layout, nullptr, nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return keys;
    }
    for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap); k <= xkb_keymap_max_keycode(keymap); ++k) {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, k, 0, 0, &syms) < 1) continue;
        char name[64];
        xkb_keysym_get_name(syms[0], name, sizeof name);
        keys.emplace(name, int(k));
        if (const char* keyName = xkb_keymap_key_get_name(keymap, k))
            keys.emplace("<" + std::string(keyName) + ">", int(k));
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return keys;
}

void CheckKeys(const char* layout, const SymKey* begin, const SymKey* end)
{
    const std::map<std::string, int> keys = KeysOf(layout);
    ASSERT_FALSE(keys.empty()) << "no xkb data for " << layout;
    for (const SymKey* k = begin; k != end; ++k) {
        SCOPED_TRACE(k->keysym);
        const auto found = keys.find(k->keysym);
        ASSERT_NE(found, keys.end());
        EXPECT_EQ(XKeyCodeToVirtualKey(found->second), k->virtualKey);
        EXPECT_EQ(VirtualKeyToXKeyCode(k->virtualKey), found->second);
    }
}

TEST(KeyTranslationTest, WholeKeyboardBothWays)
{
    CheckKeys("us", std::begin(kUsKeys), std::end(kUsKeys));
    CheckKeys("jp", std::begin(kJpKeys), std::end(kJpKeys));
}

TEST(KeyTranslationTest, EveryKeyTheMouseCanTypeRoundTrips)
{
    // Every virtual key the mouse's key table knows that a keyboard key sends comes back to
    // that key, and no two keys share a virtual key.
    std::set<int> seen;
    for (int x = 8; x < 256; ++x) {
        const int vk = XKeyCodeToVirtualKey(x);
        if (!vk) continue;
        EXPECT_TRUE(seen.insert(vk).second) << "virtual key " << vk << " twice";
        EXPECT_EQ(VirtualKeyToXKeyCode(vk), x) << vk;
    }
    for (int vk : std::initializer_list<int>{'A', 'Z', '0', 0xBA, 0xA0, 0xA5, 0x5B, 0x70, 0x87, 0x60, 0x6F,
                                             0x90, 0x2C, 0x13})
        EXPECT_NE(VirtualKeyToUsage(vk), 0) << vk;
    // The generic modifiers name their left key; codes no key sends have none.
    EXPECT_EQ(VirtualKeyToXKeyCode(0x10), VirtualKeyToXKeyCode(0xA0));
    EXPECT_EQ(VirtualKeyToXKeyCode(666), 0);
    EXPECT_EQ(XKeyCodeToVirtualKey(0), 0);
}

TEST(KeyTranslationTest, NamesFollowTheLayoutExceptTheFixedOnes)
{
    KeyboardLayout us, de;
    ASSERT_TRUE(us.LoadDefault("us"));
    ASSERT_TRUE(de.LoadDefault("de"));
    struct Case
    {
        int vk;
        const wchar_t* us;
        const wchar_t* de;
    };
    const Case cases[] = {
        {'A', L"A", L"A"},
        {'Y', L"Y", L"Z"},
        {0xBA, L";", L"\x00D6"},
        {0xC0, L"`", L"`"},
        {'1', L"1", L"1"},
        {0xA1, L"RShift", L"RShift"},
        {0xA2, L"Ctrl", L"Ctrl"},
        {0xA5, L"RAlt", L"RAlt"},
        {0x5B, L"Windows", L"Windows"},
        {0x5C, L"RWindows", L"RWindows"},
        {0x5D, L"Application", L"Application"},
        {0x13, L"Pause", L"Pause"},
        {0x2C, L"Print Screen", L"Print Screen"},
        {0x90, L"Num Lock", L"Num Lock"},
        {108, L"Num Enter", L"Num Enter"},
        {137, L"\xFFE5", L"\xFFE5"},
        {0x67, L"Num 7", L"Num 7"},
        {0x0D, L"Enter", L"Enter"},
        {0x20, L"Space", L"Space"},
        {0x7B, L"F12", L"F12"},
        {0x1FF, L"Key 511", L"Key 511"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.vk, us), c.us) << c.vk;
        EXPECT_EQ(KeyName(c.vk, de), c.de) << c.vk;
    }
}

TEST(KeyTranslationTest, ModifierSidesOfOurOwnWindows)
{
    struct Case
    {
        int generic;
        bool down, extended, left, right;
        int remembered, side;
    };
    const Case cases[] = {
        {0x10, true, false, true, false, 0, 0xA0},      // left pressed
        {0x10, true, false, false, true, 0, 0xA1},      // right pressed, no flag
        {0x11, true, true, false, false, 0, 0xA3},      // state unknown: the flag decides
        {0x12, true, false, true, true, 0, 0xA4},       // both down: the flag decides
        {0x10, false, false, true, false, 0, 0xA1},     // left still held: right released
        {0x10, false, false, false, true, 0, 0xA0},     // right still held: left released
        {0x11, false, false, false, false, 0xA3, 0xA3}, // both up: the side that went down
        {0x12, false, true, false, false, 0, 0xA5},
        {0x41, true, false, false, false, 0, 0x41}, // not a modifier
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            WindowInputTranslator::ModifierSide(c.generic, c.down, c.extended, c.left, c.right, c.remembered),
            c.side)
            << c.generic << (c.down ? " down" : " up");
}

bool NothingDown(unsigned)
{
    return false;
}

TEST(KeyTranslationTest, OwnWindowMessagesBecomeEvents)
{
    WindowInputTranslator t(NothingDown);
    // A right Ctrl down (extended) and its release with no state: the same side both times.
    auto down = t.Translate(WM_KEYDOWN, VK_CONTROL, 1 | (1 << 24));
    auto up = t.Translate(WM_KEYUP, VK_CONTROL, 1 | (1u << 30) | (1u << 31));
    ASSERT_TRUE(down && up);
    EXPECT_EQ(down->code, 0xA3);
    EXPECT_EQ(up->code, 0xA3);
    EXPECT_TRUE(up->up);
    // Auto-repeat is not an event; keypad Enter has its own code; Alt keys come as sys keys.
    EXPECT_FALSE(t.Translate(WM_KEYDOWN, 'A', 1 | (1u << 30)));
    EXPECT_EQ(t.Translate(WM_KEYDOWN, VK_RETURN, 1 | (1 << 24))->code, 108);
    EXPECT_EQ(t.Translate(WM_SYSKEYDOWN, 'F', 1)->kind, InputKind::Keyboard);
    struct Mouse
    {
        unsigned msg;
        platform::ui::WParam wParam;
        int code;
        bool up;
        const wchar_t* name;
    };
    const Mouse mice[] = {
        {WM_LBUTTONDOWN, 0, 1, false, L"LB"},           {WM_RBUTTONUP, 0, 2, true, L"RB"},
        {WM_MBUTTONDOWN, 0, 4, false, L"MB"},           {WM_XBUTTONDOWN, 1u << 16, 8, false, L"Backward"},
        {WM_XBUTTONUP, 2u << 16, 16, true, L"Forward"},
    };
    for (const Mouse& m : mice) {
        auto e = t.Translate(m.msg, m.wParam, 0);
        ASSERT_TRUE(e) << m.msg;
        EXPECT_EQ(e->kind, InputKind::Mouse);
        EXPECT_EQ(e->code, m.code);
        EXPECT_EQ(e->up, m.up);
        EXPECT_EQ(e->name, m.name);
    }
    EXPECT_FALSE(t.Translate(WM_MOUSEMOVE, 0, 0));
}

} // namespace

namespace {

TEST(KeyTranslationTest, DisplayEventsTravelAsOneMessage)
{
    struct Case
    {
        int kind;
        bool up;
        int detail, x, y;
        int64_t readAt, handledAt;
    };
    const Case cases[] = {
        {2, false, 38, 0, 0, 1000, 1003},
        {1, true, 9, -20, 1079, 5'000'000'000, 5'000'000'040},
        // The clock's low 32 bits wrapped between reading and handling.
        {1, false, 3, 1919, 3, 0x1FFFFFFF0, 0x200000010},
    };
    for (const Case& c : cases) {
        const XInputSource::Decoded d =
            XInputSource::Unpack(XInputSource::PackEvent(c.kind, c.up, c.detail, c.readAt),
                                 XInputSource::PackPoint(c.x, c.y), c.handledAt);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.up, c.up);
        EXPECT_EQ(d.detail, c.detail);
        EXPECT_EQ(d.screen.x, c.x);
        EXPECT_EQ(d.screen.y, c.y);
        EXPECT_EQ(d.timeMs, c.readAt);
    }
    // A time ahead of now (the server's clock runs a little ahead of ours) is now.
    EXPECT_EQ(XInputSource::Unpack(XInputSource::PackEvent(2, false, 38, 1005), 0, 1000).timeMs, 1000);
}

} // namespace

#pragma once
// The character a key types in the user's current keyboard layout, for naming recorded keys.
// In an X11 session the layout is the X server's own (it may differ from the defaults the
// environment names); elsewhere xkbcommon's defaults (XKB_DEFAULT_LAYOUT, else "us").
#include <memory>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

class KeyboardLayout
{
public:
    KeyboardLayout();
    ~KeyboardLayout();
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    // The layout of the X display (nullptr: the default display of $DISPLAY); false when there
    // is no X server or it does not speak XKB, keeping the layout read before.
    bool LoadFromDisplay(const char* display = nullptr);
    // xkbcommon's default layout, or the one named (e.g. "de").
    bool LoadDefault(const std::string& layout = "");
    bool Loaded() const { return m_keymap != nullptr; }

    // What the key types without modifiers, upper-cased ("A", "Ö", "1", ";"); empty for keys
    // that type nothing printable (dead keys, function keys).
    std::wstring Character(int xKeyCode) const;

    // The one the window thread names keys with; loaded on first use.
    static KeyboardLayout& Current();

private:
    void Reset();

    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
};

#include "app/ui/recorder/KeyboardLayout.h"

#include <cstdlib>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

KeyboardLayout::KeyboardLayout() = default;

KeyboardLayout::~KeyboardLayout()
{
    Reset();
    if (m_context) xkb_context_unref(m_context);
}

void KeyboardLayout::Reset()
{
    if (m_state) xkb_state_unref(m_state);
    if (m_keymap) xkb_keymap_unref(m_keymap);
    m_state = nullptr;
    m_keymap = nullptr;
}

bool KeyboardLayout::LoadDefault(const std::string& layout)
{
    if (!m_context) m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!m_context) return false;
    xkb_rule_names names{};
    if (!layout.empty()) names.layout = layout.c_str();
    xkb_keymap* keymap = xkb_keymap_new_from_names(m_context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return false;
    Reset();
    m_keymap = keymap;
    m_state = xkb_state_new(m_keymap);
    return m_state != nullptr;
}

bool KeyboardLayout::LoadFromDisplay(const char* display)
{
    if (!display && !std::getenv("DISPLAY")) return false;
    if (!m_context) m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!m_context) return false;
    // A connection of its own, closed again: the layout is read once, not followed.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection) xcb_disconnect(connection);
        return false;
    }
    bool loaded = false;
    if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                    nullptr)) {
        const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
        xkb_keymap* keymap = device >= 0 ? xkb_x11_keymap_new_from_device(m_context, connection, device,
                                                                          XKB_KEYMAP_COMPILE_NO_FLAGS)
                                         : nullptr;
        if (keymap) {
            Reset();
            m_keymap = keymap;
            m_state = xkb_state_new(m_keymap);
            loaded = m_state != nullptr;
        }
    }
    xcb_disconnect(connection);
    return loaded;
}

std::wstring KeyboardLayout::Character(int xKeyCode) const
{
    if (!m_state || xKeyCode <= 0) return {};
    // Upper case by the keysym, not the C library: the program runs in any locale.
    const xkb_keysym_t sym = xkb_keysym_to_upper(xkb_state_key_get_one_sym(m_state, xkb_keycode_t(xKeyCode)));
    const uint32_t ch = xkb_keysym_to_utf32(sym);
    // Controls (Enter, Tab, Esc, Backspace, Delete) and blanks are named by the fixed table.
    if (ch <= 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return {};
    return std::wstring(1, wchar_t(ch));
}

KeyboardLayout& KeyboardLayout::Current()
{
    static KeyboardLayout layout;
    if (!layout.Loaded() && !layout.LoadFromDisplay()) layout.LoadDefault();
    return layout;
}

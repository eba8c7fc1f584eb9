#include "app/ui/recorder/WindowInputTranslator.h"

#include "platform/ui/WindowSystem.h"

using namespace platform::ui::codes;

namespace {

bool WindowSystemKeyDown(unsigned virtualKey)
{
    return platform::ui::GetKeyState(virtualKey) < 0;
}

struct Modifier
{
    int generic, left, right;
};
constexpr Modifier kModifiers[] = {{0x10, 0xA0, 0xA1}, {0x11, 0xA2, 0xA3}, {0x12, 0xA4, 0xA5}};

constexpr unsigned kExtendedBit = 1u << 24;
constexpr unsigned kPreviouslyDownBit = 1u << 30;
// The Enter of the keypad has a code of its own in macros.
constexpr int kKeypadEnter = 108;

} // namespace

WindowInputTranslator::WindowInputTranslator(KeyDown keyDown)
    : m_keyDown(keyDown ? keyDown : WindowSystemKeyDown)
{
}

int WindowInputTranslator::ModifierSide(int generic, bool down, bool extended, bool leftDown, bool rightDown,
                                        int rememberedSide)
{
    for (const Modifier& m : kModifiers) {
        if (m.generic != generic) continue;
        const int byFlag = extended ? m.right : m.left;
        if (leftDown != rightDown) {
            // On a press the key that is down is the one; on a release the one still down is
            // the other.
            if (down) return leftDown ? m.left : m.right;
            return leftDown ? m.right : m.left;
        }
        if (!down && !leftDown && rememberedSide) return rememberedSide;
        return byFlag;
    }
    return generic;
}

std::optional<InputEvent> WindowInputTranslator::Translate(unsigned msg, platform::ui::WParam wParam,
                                                           platform::ui::LParam lParam)
{
    InputEvent e;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        const unsigned bits = unsigned(lParam);
        if (down && (bits & kPreviouslyDownBit)) return std::nullopt;
        const bool extended = bits & kExtendedBit;
        int code = int(wParam);
        for (size_t i = 0; i < 3; ++i) {
            const Modifier& m = kModifiers[i];
            if (code != m.generic) continue;
            code = ModifierSide(code, down, extended, m_keyDown(m.left), m_keyDown(m.right), m_sides[i]);
            if (down) m_sides[i] = code;
            break;
        }
        if (code == VK_RETURN && extended) code = kKeypadEnter;
        e.kind = InputKind::Keyboard;
        e.up = !down;
        e.code = code;
        return e;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        e.code = MacroButtonLeft;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        e.code = MacroButtonRight;
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        e.code = MacroButtonMiddle;
        break;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        e.code = ((wParam >> 16) & 0xFFFF) == 1 ? MacroButtonBackward : MacroButtonForward;
        break;
    default:
        return std::nullopt;
    }
    e.kind = InputKind::Mouse;
    e.up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP || msg == WM_XBUTTONUP;
    e.name = MacroButtonName(e.code);
    return e;
}

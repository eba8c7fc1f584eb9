/*
 * Decides whether a change to a button's function would leave the mouse without any left click. It
 * reads two lists it only borrows, the model's factory assignments and the profile's stored ones,
 * so both must outlive the guard. A button's current function is its last stored row or, without
 * one, its factory row. Every check walks the union of buttons named in either list.
 */
#include "app/store/LeftButtonGuard.h"

#include <set>

namespace {

// Function type 1 is a mouse function; its value 1 the left click.
constexpr int kMouseFunctionType = 1;
constexpr int kLeftClickValue = 1;
constexpr int kNoButton = -1;

} // namespace

bool ButtonFunction::IsLeftClick() const
{
    return category == kMouseFunctionType && value == kLeftClickValue;
}

LeftButtonGuard::LeftButtonGuard(const std::vector<KeyAssignmentRecord>& defaults,
                                 const std::vector<KeyAssignmentRecord>& stored)
    : m_defaults(defaults), m_stored(stored)
{
}

// The first factory row for the button wins; an unknown button gets {0, 0}, which is never a left
// click.
ButtonFunction LeftButtonGuard::Factory(int keyCode) const
{
    for (const KeyAssignmentRecord& d : m_defaults)
        if (d.key_code == keyCode) return {d.macro_type, d.macro_value};
    return {};
}

ButtonFunction LeftButtonGuard::FunctionOf(const KeyAssignmentRecord& record) const
{
    // A row whose two values are both 0 restores the factory function instead of naming one.
    if (record.macro_value == 0 && record.macro_value2 == 0) return Factory(record.key_code);
    return {record.macro_type, record.macro_value};
}

ButtonFunction LeftButtonGuard::Current(int keyCode) const
{
    // The store keeps at most one row per button; should there be more, the last one is what
    // the mouse receives.
    const KeyAssignmentRecord* found = nullptr;
    for (const KeyAssignmentRecord& s : m_stored)
        if (s.key_code == keyCode) found = &s;
    return found ? ButtonFunction{found->macro_type, found->macro_value} : Factory(keyCode);
}

bool LeftButtonGuard::AnyLeftClickBesides(int keyCode) const
{
    // A set merges buttons named in both lists, so each is checked once.
    std::set<int> buttons;
    for (const KeyAssignmentRecord& d : m_defaults)
        buttons.insert(d.key_code);
    for (const KeyAssignmentRecord& s : m_stored)
        buttons.insert(s.key_code);
    for (int other : buttons)
        if (other != keyCode && Current(other).IsLeftClick()) return true;
    return false;
}

bool LeftButtonGuard::Refuses(int keyCode, ButtonFunction next) const
{
    // Refuses only when the button holds a left click now, `next` is not one, and no other button
    // has one. For example, when button 0 is the only left click, giving it type 2 is refused.
    if (!Current(keyCode).IsLeftClick() || next.IsLeftClick()) return false;
    return !AnyLeftClickBesides(keyCode);
}

std::vector<int> LeftButtonGuard::ButtonsTakingTheLastLeftClick() const
{
    // kNoButton (-1) matches no button, so this asks whether any button at all has a left click.
    if (AnyLeftClickBesides(kNoButton)) return {};
    std::vector<int> buttons;
    for (const KeyAssignmentRecord& d : m_defaults) {
        if (!ButtonFunction{d.macro_type, d.macro_value}.IsLeftClick()) continue;
        for (const KeyAssignmentRecord& s : m_stored)
            if (s.key_code == d.key_code) {
                buttons.push_back(d.key_code);
                break;
            }
    }
    return buttons;
}

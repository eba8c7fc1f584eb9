/*
 * Decides whether a button change would leave the mouse without a left click. It reads two lists
 * it holds only by reference, so both must outlive the guard. Current prefers the last stored row
 * for a button and falls back to its factory function.
 */
#include "app/ui/buttons/LeftButtonGuard.h"

#include "app/ui/buttons/KeyFunctionCatalogue.h"

#include <set>

namespace {

constexpr int kLeftClickValue = 1;

} // namespace

bool ButtonFunction::IsLeftClick() const
{
    return category == MouseFunction && value == kLeftClickValue;
}

LeftButtonGuard::LeftButtonGuard(const std::vector<KeyAssignmentRecord>& defaults,
                                 const std::vector<KeyAssignmentRecord>& stored)
    : m_defaults(defaults), m_stored(stored)
{
}

ButtonFunction LeftButtonGuard::Factory(int keyCode) const
{
    // The first matching default wins; an unlisted button gets {0, 0}, which is not a left click.
    for (const KeyAssignmentRecord& d : m_defaults)
        if (d.key_code == keyCode) return {d.macro_type, d.macro_value};
    return {};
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

bool LeftButtonGuard::Refuses(int keyCode, ButtonFunction next) const
{
    // Refusal is only possible when the button is a left click now and the new function is not
    // one.
    if (!Current(keyCode).IsLeftClick() || next.IsLeftClick()) return false;
    // Buttons from both lists are gathered, so a button with a stored row but no default row is
    // also checked.
    std::set<int> buttons;
    for (const KeyAssignmentRecord& d : m_defaults)
        buttons.insert(d.key_code);
    for (const KeyAssignmentRecord& s : m_stored)
        buttons.insert(s.key_code);
    // Example: if button 1 is changed but button 2 has a stored left click, the change is allowed.
    for (int other : buttons)
        if (other != keyCode && Current(other).IsLeftClick()) return false;
    return true;
}

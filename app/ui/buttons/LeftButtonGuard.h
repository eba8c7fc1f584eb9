#pragma once
// The mouse must keep a left click somewhere: a change that would take the last one away is
// refused. A button's function is its stored assignment, or its factory function when none is
// stored.
#include "app/store/KeyAssignmentRecord.h"

#include <vector>

struct ButtonFunction
{
    int category = 0;
    int value = 0;
    bool IsLeftClick() const;
};

class LeftButtonGuard
{
public:
    // defaults: the factory assignment of every button of the model; stored: the profile's
    // assignments.
    LeftButtonGuard(const std::vector<KeyAssignmentRecord>& defaults,
                    const std::vector<KeyAssignmentRecord>& stored);

    // The function the button has now.
    ButtonFunction Current(int keyCode) const;
    // The factory function of the button (none when the model does not list it).
    ButtonFunction Factory(int keyCode) const;
    // True when giving `next` to the button would leave no button with a left click.
    bool Refuses(int keyCode, ButtonFunction next) const;

private:
    const std::vector<KeyAssignmentRecord>& m_defaults;
    const std::vector<KeyAssignmentRecord>& m_stored;
};

#pragma once
// The mouse must keep a left click somewhere: a change that would take the last one away is
// refused, whoever makes it (the button page, korvane-cli, a profile import). A button's
// function is its stored assignment, or its factory function when none is stored.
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
    // What a stored record gives its button: its function, or the factory one for the
    // record that restores it (value and value2 both 0).
    ButtonFunction FunctionOf(const KeyAssignmentRecord& record) const;
    // When no button has a left click: the stored buttons whose factory function is a left
    // click, whose rows took it away (removing them gives it back). Empty otherwise.
    std::vector<int> ButtonsTakingTheLastLeftClick() const;

private:
    bool AnyLeftClickBesides(int keyCode) const;

    const std::vector<KeyAssignmentRecord>& m_defaults;
    const std::vector<KeyAssignmentRecord>& m_stored;
};

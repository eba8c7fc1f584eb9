// The guard that keeps a left click on the mouse, whoever changes the buttons.
#include "app/store/LeftButtonGuard.h"

#include <gtest/gtest.h>

namespace {

// A row with only key code, macro type and value set; every other field keeps its default.
KeyAssignmentRecord Row(int key, int type, int value)
{
    KeyAssignmentRecord r;
    r.key_code = key;
    r.macro_type = type;
    r.macro_value = value;
    return r;
}

TEST(LeftButtonGuard, TheLastLeftClickStays)
{
    // The model: button 0 left click, 1 right click, 2 middle click, 5 DPI loop.
    const std::vector<KeyAssignmentRecord> defaults = {Row(0, 1, 1), Row(1, 1, 3), Row(2, 1, 2),
                                                       Row(5, 5, 3)};
    struct Case
    {
        const char* what;
        std::vector<KeyAssignmentRecord> stored;
        int key;
        // The function the button would get, as {type, value}: {1, 1} is left click, and {9, 1} is
        // used here for disabled.
        ButtonFunction next;
        bool refused;
    };
    // Refuses must answer yes when no left click would remain after the change. It counts the
    // factory functions of buttons without a stored row, and stored rows of any key, whether the
    // model lists that key or not.
    const Case cases[] = {
        {"factory left click, the only one", {}, 0, {1, 3}, true},
        {"factory left click, disabled", {}, 0, {9, 1}, true},
        {"left click again is no loss", {}, 0, {1, 1}, false},
        {"another button takes nothing away", {}, 1, {2, 4}, false},
        {"one stored left click and the factory one moved away",
         {Row(0, 1, 3), Row(1, 1, 1)},
         1,
         {1, 2},
         true},
        {"two stored left clicks", {Row(3, 1, 1), Row(4, 1, 1), Row(0, 9, 1)}, 3, {1, 2}, false},
        {"a stored left click besides the factory one", {Row(3, 1, 1)}, 3, {1, 2}, false},
        {"the factory one may go while a stored one exists", {Row(3, 1, 1)}, 0, {2, 4}, false},
        {"a button the model does not list counts too", {Row(0, 2, 4), Row(12, 1, 1)}, 12, {9, 1}, true},
    };
    for (const Case& c : cases) {
        LeftButtonGuard guard(defaults, c.stored);
        EXPECT_EQ(guard.Refuses(c.key, c.next), c.refused) << c.what;
    }
}

// A file or command that takes the last left click: the rows that gave it away.
TEST(LeftButtonGuard, TheRowsThatTookTheLastLeftClickAreNamed)
{
    // In this model, keys 0 and 4 are left clicks by default.
    const std::vector<KeyAssignmentRecord> defaults = {Row(0, 1, 1), Row(1, 1, 3), Row(4, 1, 1)};
    struct Case
    {
        const char* what;
        std::vector<KeyAssignmentRecord> stored;
        std::vector<int> buttons;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}},
        {"one factory left click kept", {Row(0, 9, 1)}, {}},
        {"both factory left clicks gone", {Row(0, 9, 1), Row(4, 2, 5)}, {0, 4}},
        {"a stored left click elsewhere", {Row(0, 9, 1), Row(4, 2, 5), Row(7, 1, 1)}, {}},
    };
    // The result names the buttons whose stored rows gave a left click away, and stays empty while
    // any left click remains, stored or factory.
    for (const Case& c : cases) {
        LeftButtonGuard guard(defaults, c.stored);
        EXPECT_EQ(guard.ButtonsTakingTheLastLeftClick(), c.buttons) << c.what;
    }
    // Values 0 and 0 stand for the factory function.
    KeyAssignmentRecord restore = Row(1, 4, 0);
    // Type 9 with value 0 on key 0 still counts as key 0's factory left click.
    EXPECT_TRUE(LeftButtonGuard(defaults, {}).FunctionOf(Row(0, 9, 0)).IsLeftClick());
    // Type 4 with value 0 on key 1 yields key 1's factory value, 3.
    EXPECT_EQ(LeftButtonGuard(defaults, {}).FunctionOf(restore).value, 3);
}

} // namespace

/*
 * Holds one fixed item table per category; KeyFunctionItems picks a table by switch and
 * KeyFunctionItemIndex searches it for a stored value.
 */
#include "app/ui/buttons/KeyFunctionCatalogue.h"

namespace {

const std::vector<KeyFunctionItem> kMouseFunctions = {
    {106, L"", 1}, {107, L"", 3}, {108, L"", 2}, {109, L"", 5}, {110, L"", 6}, {180, L"", 4},
};
const std::vector<KeyFunctionItem> kMediaKeys = {
    {117, L"", 6}, {118, L"", 7}, {119, L"", 8}, {120, L"", 1},
    {121, L"", 2}, {122, L"", 4}, {123, L"", 5}, {124, L"", 3},
};
// The two DPI steps have textId 0 and show their fixed text instead of a language text.
const std::vector<KeyFunctionItem> kDpiFunctions = {
    {141, L"", 3},
    {0, L"DPI +", 1},
    {0, L"DPI -", 2},
};
const std::vector<KeyFunctionItem> kProfileFunctions = {
    {151, L"", 1},
    {181, L"", 2},
};
const std::vector<KeyFunctionItem> kSystemKeys = {
    {127, L"", 1}, {128, L"", 2}, {129, L"", 3}, {130, L"", 4}, {131, L"", 5}, {132, L"", 6},
    {133, L"", 7}, {134, L"", 8}, {31, L"", 9},  {36, L"", 11}, {32, L"", 10},
};
// An empty list gives the default case a reference to return: KeyboardKey, MacroFunction, FireKey,
// Disabled and unknown categories.
const std::vector<KeyFunctionItem> kNone;

} // namespace

const std::vector<KeyFunctionItem>& KeyFunctionItems(int category)
{
    switch (category) {
    case MouseFunction:
        return kMouseFunctions;
    case MediaKey:
        return kMediaKeys;
    case DpiFunction:
        return kDpiFunctions;
    case ProfileFunction:
        return kProfileFunctions;
    case SystemKey:
        return kSystemKeys;
    default:
        return kNone;
    }
}

int KeyFunctionItemIndex(int category, int value)
{
    const std::vector<KeyFunctionItem>& items = KeyFunctionItems(category);
    // Display order is not value order: MouseFunction value 3 is at index 1. The first match wins;
    // an empty list always gives -1.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].value == value) return int(i);
    return -1;
}

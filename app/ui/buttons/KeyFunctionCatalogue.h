#pragma once
// The functions a button can be given, by category (the macro_type of the stored assignment):
// the fixed lists behind the button page's boxes, each item a language text (or a fixed text)
// and the value stored with it.
#include <string>
#include <vector>

enum KeyFunctionCategory : int
{
    MouseFunction = 1,
    KeyboardKey = 2,
    MediaKey = 3,
    MacroFunction = 4,
    DpiFunction = 5,
    ProfileFunction = 6,
    FireKey = 7,
    SystemKey = 8,
    Disabled = 9,
};

struct KeyFunctionItem
{
    int textId = 0;                 // language text; 0 when the item has a fixed text
    const wchar_t* fixedText = L""; // texts that are the same in every language ("DPI +")
    int value = 0;                  // the assignment's macro_value
};

// The items of a category's box in display order; empty for the categories without a fixed
// list (keyboard keys, macros, the fire key and the disabled button).
const std::vector<KeyFunctionItem>& KeyFunctionItems(int category);

// The index of the item holding value in the category's list, -1 when none does.
int KeyFunctionItemIndex(int category, int value);

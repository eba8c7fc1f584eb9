#pragma once
// The text the button list shows for a stored assignment.
#include "app/store/KeyAssignmentRecord.h"

#include <functional>
#include <optional>
#include <string>

struct KeyFunctionTexts
{
    std::function<std::wstring(int)> text;                     // language text by id
    std::function<std::optional<std::wstring>(int)> macroName; // stored macro name by id
    int language = 1033;                                       // Windows language id
};

// Fixed functions by their language text; a macro by its stored name as the language shows it
// (the name the assignment kept when the macro is gone); keyboard keys, DPI functions and
// values without a text of their own by the description stored with them.
std::wstring KeyFunctionName(const KeyAssignmentRecord& assignment, const KeyFunctionTexts& texts);

#include "app/ui/buttons/KeyFunctionName.h"

#include "app/ui/buttons/KeyFunctionCatalogue.h"
#include "app/ui/pages/MacroRules.h"

#include <map>

namespace {

// Text 351: the "custom" word of the current language, which leads a new macro's name.
constexpr int kCustomWordText = 351;
constexpr int kCopyWordText = 31;
constexpr int kFireKeyText = 182;
constexpr int kDisabledText = 139;

// value -> language text, per category
const std::map<int, std::map<int, int>> kNamedValues = {
    {MouseFunction,
     {{1, 106}, {2, 108}, {3, 107}, {4, 180}, {5, 109}, {6, 110}, {7, 112}, {8, 113}, {9, 114}, {10, 115}}},
    {MediaKey, {{1, 120}, {2, 121}, {3, 124}, {4, 122}, {5, 123}, {6, 117}, {7, 118}, {8, 119}}},
    {ProfileFunction, {{1, 151}, {3, 152}, {4, 153}, {5, 154}, {6, 155}}},
    {SystemKey,
     {{1, 127},
      {2, 128},
      {3, 129},
      {4, 130},
      {5, 131},
      {6, 132},
      {7, 133},
      {8, 134},
      {9, 31},
      {10, 32},
      {11, 36}}},
};

} // namespace

std::wstring KeyFunctionName(const KeyAssignmentRecord& a, const KeyFunctionTexts& texts)
{
    switch (a.macro_type) {
    case FireKey:
        return texts.text(kFireKeyText);
    case Disabled:
        return texts.text(kDisabledText);
    case MacroFunction: {
        const std::optional<std::wstring> name =
            texts.macroName ? texts.macroName(a.macro_value) : std::nullopt;
        if (!name) return a.macro_desc;
        // The macro page's rule, so that its list and the buttons name a macro alike.
        return ShownMacroName(*name, texts.text(kCustomWordText), texts.text(kCopyWordText));
    }
    default:
        break;
    }
    const auto category = kNamedValues.find(a.macro_type);
    if (category != kNamedValues.end()) {
        const auto value = category->second.find(a.macro_value);
        if (value != category->second.end()) return texts.text(value->second);
    }
    return a.macro_desc;
}

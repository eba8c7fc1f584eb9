// The button page's rules that need no window: the combination text, the key capture's
// filter, macro names across languages and the text shown for a stored function.
#include "app/device/KeyTables.h"
#include "app/ui/buttons/KeyCombination.h"
#include "app/ui/buttons/KeyFunctionCatalogue.h"
#include "app/ui/buttons/KeyFunctionName.h"
#include "app/ui/buttons/MacroNameLocalizer.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using Mod = KeyCombination::Modifier;

TEST(KeyCombination, TextUsageAndModifierBits)
{
    struct Case
    {
        int key;
        int modifiers;
        const wchar_t* keyText;
        int usage;
        int bits;
        const wchar_t* text;
    };
    const Case cases[] = {
        {'A', Mod::Shift | Mod::Ctrl | Mod::Alt, L"A", 4, 7, L"Shift+ Ctrl+ Alt + A"},
        {'A', Mod::Shift | Mod::Ctrl, L"A", 4, 3, L"Shift+ Ctrl + A"},
        {'C', Mod::Ctrl, L"C", 6, 1, L"Ctrl + C"},
        {'C', Mod::Win | Mod::Alt | Mod::Ctrl, L"C", 6, 13, L"Ctrl+ Win+ Alt + C"},
        {0x75, 0, L"F6", 63, 0, L"F6"},
        {0, Mod::Win, L"", 0, 8, L"Win"},
        {0, Mod::Alt | Mod::Shift, L"", 0, 6, L"Shift+ Alt"},
        {0, 0, L"", 0, 0, L""},
    };
    for (const Case& c : cases) {
        KeyCombination combo{c.key, c.modifiers};
        EXPECT_EQ(combo.Usage(), c.usage) << c.text;
        EXPECT_EQ(combo.ModifierBits(), c.bits) << c.text;
        EXPECT_EQ(combo.Description(c.keyText), c.text);
        EXPECT_EQ(combo.IsEmpty(), c.usage == 0 && c.bits == 0) << c.text;
    }
}

TEST(KeyCombination, ShiftCtrlAndAltOfEitherHandAreNeverCaptured)
{
    for (int vk = 0xA0; vk <= 0xA5; ++vk)
        EXPECT_FALSE(KeyCombination::IsCapturable(vk)) << vk;
    for (int vk : {0x5B, 0x5C, 0x9F, 0xA6, 0x41, 0x75})
        EXPECT_TRUE(KeyCombination::IsCapturable(vk)) << vk;
    // Messages name the modifier without its hand; the extended flag tells the right one.
    const std::tuple<int, bool, int> sided[] = {
        {0x10, false, 0xA0}, {0x10, true, 0xA1}, {0x11, false, 0xA2}, {0x11, true, 0xA3}, {0x12, false, 0xA4},
        {0x12, true, 0xA5},  {0x41, true, 0x41}, {0x0F, false, 0x0F}, {0x13, true, 0x13},
    };
    for (const auto& [vk, extended, result] : sided) {
        EXPECT_EQ(KeyCombination::SidedVirtualKey(vk, extended), result) << vk << " " << extended;
        EXPECT_EQ(KeyCombination::IsCapturable(KeyCombination::SidedVirtualKey(vk, extended)),
                  vk > 0x12 || vk < 0x10);
    }
}

TEST(MacroNames, ShownInTheCurrentLanguage)
{
    struct Case
    {
        int language;
        const wchar_t* stored;
        const wchar_t* shown;
    };
    // Text 351 of each language, as the language files give it.
    const std::map<int, std::wstring> custom = {
        {1033, L"Custom"},   {2052, L"自定义"}, {1028, L"自定義"},
        {1041, L"カスタム"}, {1049, L"Польз"},  {1042, L"사용자"},
    };
    const Case cases[] = {
        // The prefix is replaced first; the copy format then takes what precedes the word,
        // its blank included.
        {1033, L"自定义3 复制", L"Custom3  Copy"},
        {1033, L"自定義 5", L"Custom 5"},
        {1033, L"Custom 5", L"Custom 5"}, // its own word stays
        {1033, L"Пользователь 2", L"Customель 2"},
        {1033, L"Macro Копировать", L"Macro  Copy"},
        {1033, L"Macro Copy", L"Macro Copy"},
        {2052, L"Custom 1 Copy", L"自定义 1  复制"},
        {2052, L"自定义 1", L"自定义 1"},
        {1028, L"カスタム7", L"自定義7"},
        {1041, L"Custom 2 复制", L"カスタム 2  複製"},
        {1049, L"Custom 4", L"Польз 4"},
        {1049, L"A 複製", L"A 複製"}, // Russian does not look for the Traditional word
        // Only the text before the word's first occurrence is kept.
        {1033, L"复制 a 复制", L" Copy"},
        // Languages without rules leave the name alone.
        {1042, L"Custom 3 Copy", L"Custom 3 Copy"},
        {1033, L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaliseMacroName(c.stored, c.language, custom.at(c.language)), c.shown)
            << c.language << " " << testing::PrintToString(std::wstring(c.stored));
}

TEST(KeyFunctionName, ByCategory)
{
    KeyFunctionTexts texts;
    texts.text = [](int id) { return L"#" + std::to_wstring(id); };
    texts.macroName = [](int id) -> std::optional<std::wstring> {
        if (id == 7) return std::wstring(L"自定义2");
        return std::nullopt;
    };
    texts.language = 1033;
    struct Case
    {
        int type;
        int value;
        const wchar_t* desc;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {1, 1, L"x", L"#106"},
        {1, 2, L"x", L"#108"},
        {1, 3, L"x", L"#107"},
        {1, 4, L"x", L"#180"},
        {1, 10, L"x", L"#115"},
        {1, 11, L"kept", L"kept"},
        {3, 1, L"x", L"#120"},
        {3, 3, L"x", L"#124"},
        {3, 8, L"x", L"#119"},
        {3, 9, L"kept", L"kept"},
        {6, 1, L"x", L"#151"},
        {6, 2, L"kept", L"kept"},
        {6, 6, L"x", L"#155"},
        {7, 20, L"x", L"#182"},
        {9, 1, L"x", L"#139"},
        {8, 1, L"x", L"#127"},
        {8, 9, L"x", L"#31"},
        {8, 10, L"x", L"#32"},
        {8, 11, L"x", L"#36"},
        {2, 4, L"Ctrl + A", L"Ctrl + A"},
        {5, 1, L"DPI +", L"DPI +"},
        // A macro by its stored name in the current language; a deleted one by the name kept.
        {4, 7, L"old", L"#3512"},
        {4, 8, L"Gone", L"Gone"},
    };
    for (const Case& c : cases) {
        KeyAssignmentRecord a;
        a.macro_type = c.type;
        a.macro_value = c.value;
        a.macro_desc = c.desc;
        EXPECT_EQ(KeyFunctionName(a, texts), c.shown) << c.type << "/" << c.value;
    }
}

TEST(KeyFunctionCatalogue, BoxItemsAndTheirValues)
{
    EXPECT_EQ(KeyFunctionItems(MouseFunction).size(), 6u);
    EXPECT_EQ(KeyFunctionItemIndex(MouseFunction, 6), 4);
    EXPECT_EQ(KeyFunctionItemIndex(MediaKey, 3), 7);
    EXPECT_EQ(KeyFunctionItemIndex(SystemKey, 10), 10);
    EXPECT_EQ(std::wstring(KeyFunctionItems(DpiFunction)[1].fixedText), L"DPI +");
    EXPECT_EQ(KeyFunctionItemIndex(ProfileFunction, 3), -1);
    EXPECT_TRUE(KeyFunctionItems(MacroFunction).empty());
}

} // namespace

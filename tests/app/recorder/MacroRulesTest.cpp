// The macro page's rules without a window: shown names, field ranges, copy names.
#include "app/ui/pages/MacroRules.h"

#include <gtest/gtest.h>

namespace {

TEST(MacroRulesTest, ShownNameLocalisesTheDefaultWords)
{
    struct Case
    {
        std::wstring stored, shown;
    };
    const Case cases[] = {
        {L"Custom 5", L"Eigene 5"},
        {L"\x81EA\x5B9A\x4E49 2", L"Eigene 2"},
        {L"Custom 5 Copy", L"Eigene 5 Kopie"},
        {L"Work\x590D\x5236", L"Work Kopie"},
        {L"Customer", L"Eigeneer"}, // a prefix, as the stored default names have it
        {L"custom 1", L"custom 1"},
        {L"Copy of it", L"Copy of it"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownMacroName(c.stored, L"Eigene", L"Kopie"), c.shown)
            << std::string(c.stored.begin(), c.stored.end());
}

TEST(MacroRulesTest, FieldsAreClampedToTheirRanges)
{
    struct Case
    {
        int value, count;
    };
    // The mouse keeps the count in one byte, on every model.
    const Case counts[] = {{1000, 255}, {999, 255}, {256, 255}, {255, 255}, {0, 1}, {-5, 1}, {7, 7}};
    for (const Case& c : counts)
        EXPECT_EQ(ClampPlayCount(c.value), c.count) << c.value;
    EXPECT_EQ(PlayCountRangeText(), L"1 - 255");
    EXPECT_EQ(ClampFixedDelay(0), 1);
    EXPECT_EQ(ClampFixedDelay(10001), 10000);
    EXPECT_EQ(FieldNumber(L"", 10), 10);
    EXPECT_EQ(FieldNumber(L" 42ms", 10), 42);
    EXPECT_EQ(FieldNumber(L"99999999999999", 1), 2147483647);
}

TEST(MacroRulesTest, CopyNamesFitTheStoredLength)
{
    EXPECT_EQ(CopyName(L"Custom 1", 30), L"Custom 1 Copy");
    const std::wstring longName(30, L'x');
    const std::wstring copy = CopyName(longName, 30);
    EXPECT_EQ(copy.size(), 30u);
    EXPECT_EQ(copy.substr(25), L" Copy");
}

} // namespace

// The lighting page's rules without pixels: rows and background height per effect, the
// brightness and speed texts, channel clamping and the COLORREF order, the seven-colour set.
#include "app/ui/pages/LightingRules.h"

#include <gtest/gtest.h>

using Rows = LightingRules::Rows;

// Checks the lighting page's rules as plain functions: each test calls LightingRules with fixed
// inputs and compares against literal expectations, so no window, store or shared state is
// involved. The cases trace bits through the rules: bit 1 brings brightness, bit 2 speed, either
// of them the parameter frame and 430 height, bit 16 one colour and 658 height, and 2048 alone the
// seven-colour row at the base 170 height.
TEST(LightingRules, EachEffectShowsTheRowsOfItsBitsAndItsBackgroundHeight)
{
    // One row per configFunc value; rows are compared as a whole, so the order of the five flags
    // must match Rows.
    struct Case
    {
        int configFunc;
        Rows rows; // brightness, speed, parameter frame, one colour, seven colours
        int height;
    };
    // The shipped effects' bits (off 0, neon 2, flowing 3, steady 17, breathing 2067), and two
    // that only a damaged store would hold.
    const Case cases[] = {
        {0, {false, false, false, false, false}, 170}, {2, {false, true, true, false, false}, 430},
        {1, {true, false, true, false, false}, 430},   {3, {true, true, true, false, false}, 430},
        {17, {true, false, true, true, false}, 658},   {2067, {true, true, true, true, true}, 658},
        {16, {false, false, false, true, false}, 658}, {2048, {false, false, false, false, true}, 170},
    };
    // Streaming configFunc names the failing case, since all cases share one assertion line.
    for (const Case& c : cases) {
        EXPECT_EQ(LightingRules::RowsFor(c.configFunc), c.rows) << c.configFunc;
        EXPECT_EQ(LightingRules::BackgroundHeight(c.configFunc), c.height) << c.configFunc;
    }
}

TEST(LightingRules, BrightnessAndSpeedTexts)
{
    // Levels 0 to 4 map to level times 25 percent; anything outside, negative or above 4, is
    // expected to read 100%.
    const std::pair<int, const wchar_t*> brightness[] = {{0, L"B: 0%"},  {1, L"B: 25%"},  {2, L"B: 50%"},
                                                         {3, L"B: 75%"}, {4, L"B: 100%"}, {-1, L"B: 100%"},
                                                         {9, L"B: 100%"}};
    for (const auto& [level, text] : brightness)
        EXPECT_EQ(LightingRules::BrightnessText(L"B", level), text) << level;
    EXPECT_EQ(LightingRules::SpeedText(L"Speed", 2, false), L"Speed: 2");
    // The literal is split so the hex escape for the full-width colon cannot swallow the following
    // 3 as another hex digit.
    EXPECT_EQ(LightingRules::SpeedText(L"Speed", 3, true), L"Speed\xFF1A"
                                                           L"3");
}

TEST(LightingRules, ChannelsClampToAByteAndComposeInColorrefOrder)
{
    // Text is parsed from its leading digits, so "12x" gives 12; empty, non-numeric or negative
    // text gives 0; anything above 255, even past integer range, clamps to 255.
    const std::pair<const wchar_t*, int> channels[] = {
        {L"0", 0}, {L"255", 255}, {L"256", 0xFF}, {L"300", 255}, {L"007", 7},
        {L"", 0},  {L"abc", 0},   {L"-5", 0},     {L"12x", 12},  {L"99999999999999999999", 255},
    };
    for (const auto& [text, value] : channels)
        EXPECT_EQ(LightingRules::ClampChannel(text), value) << testing::PrintToString(std::wstring(text));
    EXPECT_EQ(LightingRules::ColourFromChannels(255, 0, 7), 0x0700FF);
    EXPECT_EQ(LightingRules::ColourFromChannels(0x12, 0x34, 0x56), 0x563412);
    // Traced: 257 keeps 1 as red, 512 keeps 0 as green, -1 keeps 255 as blue, giving blue 0xFF,
    // green 0x00, red 0x01.
    EXPECT_EQ(LightingRules::ColourFromChannels(256 + 1, 512, -1), 0xFF0001) << "each channel modulo 256";
    EXPECT_EQ(LightingRules::Red(0x0700FF), 255);
    EXPECT_EQ(LightingRules::Green(0x0700FF), 0);
    EXPECT_EQ(LightingRules::Blue(0x0700FF), 7);
}

TEST(LightingRules, AChosenColourGoesToColourOneAndWithTheSetToTheCheckedSlot)
{
    LightRecord steady;
    steady.config_func = 17;
    steady.color_value[1] = 65280;
    int slots[7] = {1, 2, 3, 4, 5, 6, 7};
    // Config 17 lacks the 2048 bit, so only colour one takes the chosen value and the slot array
    // is left as it was.
    LightingRules::ApplyColour(steady, 0xABCDEF, slots, 3);
    EXPECT_EQ(steady.color_value[0], 0xABCDEF);
    EXPECT_EQ(steady.color_value[1], 65280) << "without the set the other colours stay";
    EXPECT_EQ(slots[3], 4);

    LightRecord breathing;
    breathing.config_func = 2067;
    // With the 2048 bit, all seven slots are copied in and the checked slot 3 takes the chosen
    // colour, while colour one stays slots[0].
    LightingRules::ApplyColour(breathing, 0xABCDEF, slots, 3);
    const int expected[7] = {1, 2, 3, 0xABCDEF, 5, 6, 7};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(breathing.color_value[i], expected[i]) << i;
    // No slot checked: colour one is read back from the first slot.
    int unchanged[7] = {9, 8, 7, 6, 5, 4, 3};
    LightingRules::ApplyColour(breathing, 0x111111, unchanged, -1);
    EXPECT_EQ(breathing.color_value[0], 9);
}

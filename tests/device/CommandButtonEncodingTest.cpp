// Button function codes, key tables and macro packets.
#include <gtest/gtest.h>

#include "app/device/ButtonEncoding.h"
#include "app/device/KeyTables.h"

namespace {

// Each button takes three consecutive table entries, so button 2 is entries 6, 7 and 8.
std::vector<int> Code(const ButtonCodeTable& t, int button)
{
    return {t[3 * button], t[3 * button + 1], t[3 * button + 2]};
}

std::vector<int> Ints(const std::vector<uint8_t>& v)
{
    return std::vector<int>(v.begin(), v.end());
}

// Alternates steps of type 2 and 3 on 'A', starting with type 2. An odd count ends on a type 2
// step.
std::vector<MacroStep> KeyPresses(int count)
{
    std::vector<MacroStep> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back({i % 2 == 0 ? 2 : 3, 'A'});
    return steps;
}

} // namespace

// Codes above 255, such as 666, 301 and 302, also map to usages. The last four codes, -1 among
// them, give 0.
TEST(KeyTables, VirtualKeyToUsage)
{
    struct Case
    {
        int vk, usage;
    } cases[] = {{'A', 0x04},  {'Z', 0x1D},  {'1', 0x1E},  {'9', 0x26},  {'0', 0x27},  {0x0D, 0x28},
                 {0x20, 0x2C}, {0xDC, 0x31}, {666, 0x32},  {0xBF, 0x38}, {0x14, 0x39}, {0x70, 0x3A},
                 {0x7B, 0x45}, {0x7C, 0x68}, {0x87, 0x73}, {0x13, 0x48}, {0x22, 0x4E}, {0x26, 0x52},
                 {0x90, 0x53}, {0x6C, 0x58}, {0x61, 0x59}, {0x69, 0x61}, {0x60, 0x62}, {0x6E, 0x63},
                 {0xE2, 0x64}, {0x5D, 0x65}, {0xA2, 0xE0}, {0x5C, 0xE7}, {0xFE, 0xAF}, {0x89, 0x89},
                 {301, 0xEC},  {302, 0xEB},  {0x07, 0},    {0x5E, 0},    {0x10, 0},    {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyToUsage(c.vk), c.usage) << std::hex << c.vk;
}

// Each modifier gives the same one-bit byte whether passed as a key code or as a usage, for
// example 0x5B and 0xE3 both give 0x08. Other codes come back unchanged, as 0x04 and 0x5D show.
TEST(KeyTables, ModifierOrUsage)
{
    struct Case
    {
        int code, result;
    } cases[] = {{0x5B, 0x08}, {0xE3, 0x08}, {0x5C, 0x80}, {0xE7, 0x80}, {0xA0, 0x02}, {0xE1, 0x02},
                 {0xA1, 0x20}, {0xE5, 0x20}, {0xA2, 0x01}, {0xE0, 0x01}, {0xA3, 0x10}, {0xE4, 0x10},
                 {0xA4, 0x04}, {0xE2, 0x04}, {0xA5, 0x40}, {0xE6, 0x40}, {0x04, 0x04}, {0x5D, 0x5D}};
    for (const Case& c : cases)
        EXPECT_EQ(ModifierOrUsage(c.code), c.result) << std::hex << c.code;
}

TEST(ButtonEncoding, AssignmentCodes)
{
    // In the type 4 cases the second byte is 0x03 plus 0x20 for a nonzero count, 0x40 for {2, 0}
    // or 0x10 for {1, 0}. The third byte is the count, so {0, 3} gives 0x23, 0x03 and {0, 0}
    // leaves 0x03, 0x00.
    const MacroPlay once{0, 1}, loop{2, 0}, untilRelease{1, 0}, threeTimes{0, 3}, noTimes{0, 0};
    // Each case applies one assignment (button, type, value, modifiers) to a fresh default table
    // and checks that button's three bytes. A value out of range, an unknown type such as 12, or a
    // missing macro leaves the defaults: 0x20, 0x04, 0x00 for button 2 and 0x70, 0x04, 0x00 for
    // button 6.
    struct Case
    {
        ButtonAssignment a;
        const MacroPlay* macro;
        std::vector<int> code;
    } cases[] = {
        {{2, 1, 1, 0}, nullptr, {0x20, 0x01, 0x00}},
        {{2, 1, 2, 0}, nullptr, {0x20, 0x04, 0x00}},
        {{2, 1, 4, 0}, nullptr, {0x40, 0x32, 0x03}},
        {{2, 1, 8, 0}, nullptr, {0x20, 0xFF, 0x00}},
        {{2, 1, 10, 0}, nullptr, {0x20, 0x00, 0xF6}},
        {{2, 1, 11, 0}, nullptr, {0x20, 0x04, 0x00}}, // out of range: the bytes stay
        {{2, 2, 0x04, 0x03}, nullptr, {0x80, 0x03, 0x04}},
        {{2, 2, 0xE0, 0}, nullptr, {0x80, 0x01, 0x00}}, // Left Ctrl alone
        {{2, 2, 0xE7, 0}, nullptr, {0x80, 0x80, 0x00}},
        {{2, 2, 0, 0x05}, nullptr, {0x80, 0x05, 0x00}},
        {{2, 3, 1, 0}, nullptr, {0x90, 0x83, 0x01}},
        {{2, 3, 8, 0}, nullptr, {0x90, 0xE2, 0x00}},
        {{2, 3, 9, 0}, nullptr, {0x20, 0x04, 0x00}}, // out of range: the bytes stay
        {{3, 4, 7, 0}, &once, {0xA0, 0x23, 0x01}},
        {{3, 4, 7, 0}, &threeTimes, {0xA0, 0x23, 0x03}},
        {{3, 4, 7, 0}, &loop, {0xA0, 0x43, 0x00}},
        {{3, 4, 7, 0}, &untilRelease, {0xA0, 0x13, 0x00}},
        {{3, 4, 7, 0}, &noTimes, {0xA0, 0x03, 0x00}},
        {{3, 4, 7, 0}, nullptr, {0x20, 0x08, 0x00}}, // macro gone: the default stays
        {{2, 5, 1, 0}, nullptr, {0x50, 0x02, 0x00}},
        {{2, 5, 3, 0}, nullptr, {0x50, 0x01, 0x00}},
        {{2, 6, 1, 0}, nullptr, {0x60, 0x04, 0x00}},
        {{6, 6, 2, 0}, nullptr, {0x60, 0x01, 0x00}},
        {{6, 6, 3, 0}, nullptr, {0x70, 0x04, 0x00}}, // out of range: the bytes stay
        {{2, 7, 0x12, 0x34}, nullptr, {0x40, 0x12, 0x34}},
        {{2, 8, 3, 0}, nullptr, {0x90, 0x92, 0x01}},
        {{2, 8, 7, 0}, nullptr, {0x80, 0x08, 0x07}},
        {{2, 8, 11, 0}, nullptr, {0x80, 0x01, 0x1B}},
        {{2, 8, 12, 0}, nullptr, {0x20, 0x04, 0x00}}, // out of range: the bytes stay
        {{2, 9, 1, 0}, nullptr, {0x20, 0x00, 0x00}},
        {{2, 12, 1, 0}, nullptr, {0x20, 0x04, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.a.type << " value " << c.a.value);
        ButtonCodeTable table = DefaultButtonCodes();
        EncodeButtonAssignment(table, c.a, c.macro);
        // Only the assigned button is compared; the other entries are not checked.
        EXPECT_EQ(Code(table, c.a.button), c.code);
    }
}

// A captured modifier key with modifier toggles on (Ctrl + Windows): one modifier byte holding
// all of them and no key usage, for every modifier key and every toggle.
TEST(ButtonEncoding, ModifierKeysWithOtherModifiers)
{
    // The toggle bits are ORed onto the modifier's own bit. For example, 0xE6 alone is 0x40 and
    // toggle 0x08 makes 0x48, while 0xE3 (0x08) with 0x0F stays 0x0F.
    struct Case
    {
        int usage, toggles, modifierByte;
    } cases[] = {
        {0xE3, 0x01, 0x09}, {0xE3, 0x02, 0x0A}, {0xE3, 0x04, 0x0C}, {0xE3, 0x0F, 0x0F},
        {0xE3, 0x00, 0x08}, {0xE7, 0x01, 0x81}, {0xE0, 0x02, 0x03}, {0xE4, 0x04, 0x14},
        {0xE1, 0x08, 0x0A}, {0xE2, 0x01, 0x05}, {0xE5, 0x01, 0x21}, {0xE6, 0x08, 0x48},
    };
    for (const Case& c : cases) {
        ButtonCodeTable table = DefaultButtonCodes();
        EncodeButtonAssignment(table, {2, 2, c.usage, c.toggles}, nullptr);
        EXPECT_EQ(Code(table, 2), (std::vector<int>{0x80, c.modifierByte, 0x00}))
            << std::hex << c.usage << " with " << c.toggles;
    }
}

TEST(ButtonEncoding, FunctionReportCarriesNineButtons)
{
    ButtonCodeTable table = DefaultButtonCodes();
    CommandFrame f;
    BuildButtonFunctionFrame(f, table);
    // Nine buttons of three bytes each fill the 27 data bytes from byte 5 through byte 31, in
    // table order.
    std::vector<int> expected{0x20, 1,    0, 0x20, 2,    0, 0x20, 4,    0, 0x20, 8, 0, 0x20, 0x10,
                              0,    0x50, 1, 0,    0x70, 4, 0,    0x70, 3, 0,    0, 0, 0};
    EXPECT_EQ(std::vector<int>(f.begin() + 5, f.begin() + 32), expected);
    EXPECT_EQ((std::vector<int>{f[1], f[3], f[4]}), (std::vector<int>{0x09, 1, 0x15}));

    // A later assignment of the same button wins; buttons beyond the report and beyond the
    // table change nothing that is sent.
    EncodeButtonAssignment(table, {0, 9, 1, 0}, nullptr);
    EncodeButtonAssignment(table, {0, 3, 2, 0}, nullptr);
    EncodeButtonAssignment(table, {9, 9, 1, 0}, nullptr);
    EncodeButtonAssignment(table, {20, 5, 1, 0}, nullptr);
    EncodeButtonAssignment(table, {21, 5, 1, 0}, nullptr);
    EncodeButtonAssignment(table, {-1, 5, 1, 0}, nullptr);
    // Button 20 is stored in the table but is not part of the nine-button report. Buttons 9, 21
    // and -1 leave the frame unchanged, and byte 32 stays 0.
    EXPECT_EQ(Code(table, 20), (std::vector<int>{0x50, 2, 0}));
    BuildButtonFunctionFrame(f, table);
    expected[0] = 0x90;
    expected[1] = 0xCD;
    EXPECT_EQ(std::vector<int>(f.begin() + 5, f.begin() + 32), expected);
    EXPECT_EQ(f[32], 0);
}

TEST(ButtonEncoding, MacroEvents)
{
    // A block is the byte passed in, then four bytes per event: a byte chosen by the step type, a
    // 16-bit pause low byte first, and the usage. Pauses after an event add up into its field, so
    // 300 plus 200 gives 500, written 0xF4, 0x01. A sum of 0 becomes 1, an event with no pause
    // after it gets 1, and more than 65535 is held at 0xFFFF. A trailing pause stays as given, a
    // leading pause adds to the first event's field, and steps of types 0 and 7 are dropped.
    struct Case
    {
        const char* name;
        std::vector<MacroStep> steps;
        std::vector<int> block;
    } cases[] = {
        {"key with pause", {{2, 'A'}, {1, 50}, {3, 'A'}}, {5, 0x30, 0x32, 0, 0x04, 0xB0, 1, 0, 0x04}},
        {"modifiers and mouse",
         {{2, 0xA0}, {3, 0xA0}, {2, 0x5B}, {3, 0x5B}, {4, 1}, {5, 1}},
         {5,    0x20, 1, 0,    0x02, 0xA0, 1, 0, 0x02, 0x20, 1, 0, 0x08,
          0x20, 1,    0, 0x08, 0x10, 1,    0, 1, 0x90, 1,    0, 1}},
        {"pauses add up, zero sum becomes 1",
         {{2, 'B'}, {1, 300}, {1, 200}, {3, 'B'}, {1, 0}, {2, 'C'}},
         {5, 0x30, 0xF4, 0x01, 0x05, 0xB0, 1, 0, 0x05, 0x30, 1, 0, 0x06}},
        {"trailing pause without minimum", {{2, 'A'}, {1, 0}}, {5, 0x30, 0, 0, 0x04}},
        {"leading pause counts for the first event",
         {{1, 40}, {2, 'A'}, {1, 10}, {3, 'A'}},
         {5, 0x30, 50, 0, 0x04, 0xB0, 1, 0, 0x04}},
        {"pause longer than the field",
         {{2, 'A'}, {1, 70000}, {3, 'A'}},
         {5, 0x30, 0xFF, 0xFF, 4, 0xB0, 1, 0, 4}},
        {"delays only", {{1, 100}, {1, 5}}, {5}},
        {"unknown records skipped", {{7, 1}, {2, 'A'}, {0, 3}}, {5, 0x30, 1, 0, 0x04}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ints(BuildMacroBlock(5, c.steps)), c.block) << c.name;
}

TEST(ButtonEncoding, MacroPackets)
{
    // A block of n events is 4n + 1 bytes, cut into packets of at most 27 data bytes: 6 events
    // make 25 bytes in one packet, 7 make 29, sent as 27 and 2. Byte 4 is the packet's data
    // length. Byte 3 has the packet count in its low nibble and the packet's index in the high
    // nibble, so 20 events (81 bytes) give 0x03, 0x13, 0x23.
    struct Case
    {
        int events;
        std::vector<int> byte3, byte4;
    } cases[] = {
        {0, {0x01}, {1}},           {6, {0x01}, {25}},
        {7, {0x02, 0x12}, {27, 2}}, {20, {0x03, 0x13, 0x23}, {27, 27, 27}},
        {kMaxMacroEvents, {}, {}}, // checked below: 15 packets, the last one partial
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = BuildMacroBlock(3, KeyPresses(c.events));
        ASSERT_EQ(block.size(), 4u * c.events + 1);
        std::vector<CommandFrame> frames = BuildMacroFrames(block);
        // The longest case checks only the block size here; its packets are checked after the
        // loop.
        if (c.byte3.empty()) continue;
        std::vector<int> b3, b4;
        std::vector<uint8_t> joined;
        for (const CommandFrame& f : frames) {
            EXPECT_EQ(f[1], 0x08);
            EXPECT_EQ(f[2], 0);
            b3.push_back(f[3]);
            b4.push_back(f[4]);
            joined.insert(joined.end(), f.begin() + 5, f.begin() + 5 + f[4]);
            // Every byte after the data length given in byte 4 must be zero.
            EXPECT_TRUE(std::all_of(f.begin() + 5 + f[4], f.end(), [](uint8_t b) { return b == 0; }));
        }
        EXPECT_EQ(b3, c.byte3) << c.events;
        EXPECT_EQ(b4, c.byte4) << c.events;
        EXPECT_EQ(joined, block);
    }

    std::vector<CommandFrame> longest = BuildMacroFrames(BuildMacroBlock(3, KeyPresses(kMaxMacroEvents)));
    // The longest block is 405 bytes: fourteen packets of 27 and a fifteenth of the remaining 27,
    // so its byte 3 is 0xEF.
    ASSERT_EQ(longest.size(), 15u);
    EXPECT_EQ(longest.back()[3], 0xEF);
    EXPECT_EQ(longest.back()[4], 405 - 27 * 14);

    // One event more needs a 16th packet, which byte 3 cannot number.
    EXPECT_TRUE(BuildMacroFrames(BuildMacroBlock(3, KeyPresses(kMaxMacroEvents + 1))).empty());
    EXPECT_TRUE(BuildMacroFrames(BuildMacroBlock(3, KeyPresses(200))).empty());
}

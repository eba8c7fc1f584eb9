// The way back from a stored HID usage to the virtual key and the key's name, as the button
// page shows a stored keyboard assignment.
#include "app/device/KeyTables.h"

#include <gtest/gtest.h>

TEST(KeyNames, EveryUsageAVirtualKeyGivesComesBack)
{
    // Both directions over every virtual key: where a key has a usage in the ranges the way
    // back covers, the usage leads to that very key.
    int roundTrips = 0;
    for (int vk = 0; vk < 256; ++vk) {
        const int usage = VirtualKeyToUsage(vk);
        const bool covered = (usage >= 4 && usage <= 49) || (usage >= 51 && usage <= 99) || usage == 101 ||
                             (usage >= 224 && usage <= 231);
        if (!covered) continue;
        EXPECT_EQ(UsageToVirtualKey(usage), vk) << "vk " << vk << " usage " << usage;
        ++roundTrips;
    }
    EXPECT_EQ(roundTrips, 26 + 10 + 5 + 5 + 6 + 1 + 12 + 3 + 6 + 4 + 6 + 11 + 1 + 8);
}

TEST(KeyNames, UsageToVirtualKeyOutsideTheInverse)
{
    const std::pair<int, int> cases[] = {
        {63, 117},  // F6 (and back: virtual key 117 gives usage 63)
        {41, 27},   // Esc
        {50, 0},    // the non-US '#' key has no virtual key of its own
        {100, 0},   // nor has the non-US '\' key
        {175, 250}, // Fn
        {209, 175}, // volume up
        {210, 174}, // volume down
        {211, 173}, // mute
        {212, 183}, // launch application 2
        {0, 0},     {3, 0}, {102, 0}, {232, 0}, {-1, 0}, {1000, 0},
    };
    for (const auto& [usage, vk] : cases)
        EXPECT_EQ(UsageToVirtualKey(usage), vk) << usage;
    EXPECT_EQ(VirtualKeyToUsage(117), 63);
}

TEST(KeyNames, UsageName)
{
    const std::pair<int, const wchar_t*> cases[] = {
        {4, L"A"},          {29, L"Z"},         {30, L"1"},        {38, L"9"},        {39, L"0"},
        {40, L"Enter"},     {44, L"Space"},     {49, L"\\"},       {50, L""},         {53, L"`"},
        {57, L"Caps Lock"}, {58, L"F1"},        {63, L"F6"},       {69, L"F12"},      {70, L"Print Screen"},
        {71, L"Scrlk"},     {78, L"Page Down"}, {82, L"Up"},       {83, L"Num Lock"}, {88, L"Num Enter"},
        {89, L"Num 1"},     {97, L"Num 9"},     {98, L"Num 0"},    {99, L"Num Del"},  {100, L""},
        {101, L"Menu"},     {104, L"F13"},      {115, L"F24"},     {116, L""},        {175, L"Fn"},
        {224, L"Ctrl"},     {228, L"Ctrl"},     {225, L"Shift"},   {229, L"Shift"},   {226, L"Alt"},
        {230, L"Alt"},      {227, L"Windows"},  {231, L"Windows"}, {0, L""},          {232, L""},
    };
    for (const auto& [usage, name] : cases)
        EXPECT_EQ(UsageName(usage), name) << usage;
}

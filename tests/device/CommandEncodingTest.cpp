// Sensor conversions, the write reports of the command set and the read replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/device/CommandFrames.h"
#include "app/device/SensorTable.h"

namespace {

// The sensor codes the range loops below walk through.
const int kSensorCodes[] = {3, 4, 5, 16, 17, 18, 25, 37, 38, 53, 149, 0, 99};

// Bytes from index `from` through index `to`, both included.
std::vector<int> Bytes(const CommandFrame& f, int from, int to)
{
    return std::vector<int>(f.begin() + from, f.begin() + to + 1);
}

// A map compares the updates by name regardless of the order they were produced in.
std::map<std::wstring, int> AsMap(const SettingUpdates& updates)
{
    return std::map<std::wstring, int>(updates.begin(), updates.end());
}

} // namespace

TEST(SensorTable, ConversionCases)
{
    struct Case
    {
        // Each case gives a DPI, its raw code and what that code reads back. The DPI per raw step
        // varies along a sensor's range: on sensor 17, raw 199 is 9950, 220 is 12000 and 221 is
        // 13000.
        int code, dpi, raw, readBack;
    } cases[] = {
        {4, 8000, 80, 8000},
        {17, 12000, 220, 12000},
        {17, 13000, 221, 13000},
        {17, 9950, 199, 9950},
        {17, 24000, 232, 24000},
        {3, 6400, 128, 6400},
        {3, 6500, 129, 6500},
        {5, 12000, 184, 12000},
        {0, 50, 0, 50},
        {99, 26000, 519, 26000},
        {149, 26000, 519, 26000},
        {25, 30000, 174, 30000},
        {37, 5500, 51, 5500},
        {53, 16000, 160, 16000},
        // Sensor 38: a value comes back 100 lower up to 5000 and 500 higher above it.
        {38, 3000, 29, 2900},
        {38, 8000, 56, 8500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sensor " << c.code << " dpi " << c.dpi);
        EXPECT_EQ(DpiToRaw(c.code, c.dpi), c.raw);
        EXPECT_EQ(RawToDpi(c.code, c.raw), c.readBack);
    }
}

TEST(SensorTable, EveryRawCodeOfTheRangeSurvivesTheRoundTrip)
{
    for (int code : kSensorCodes) {
        if (code == 38) continue; // the one sensor whose two directions differ on purpose
        // Raw to DPI and back must return the same raw code for every code from 0 to the sensor's
        // maximum.
        for (int raw = 0; raw <= MaximumRawCode(code); ++raw)
            ASSERT_EQ(DpiToRaw(code, RawToDpi(code, raw)), raw) << "sensor " << code;
    }
}

// Whatever DPI a profile holds (a default, a file, an import), the level the mouse is sent reads
// back as the value the page shows after snapping: never above it, and the same where the
// sensor keeps values exactly (all but sensor 38).
TEST(SensorTable, EveryDpiOfTheRangeIsSentAsOneThatReadsBackAsItself)
{
    struct Case
    {
        // SnapDpi rounds down to a value the sensor holds and keeps it in range. So 12999 gives
        // 12000 on sensor 17, 20000 gives 8000 on sensor 4, and 49 rises to 50 on sensor 0.
        int code, dpi, snapped;
    } cases[] = {
        {17, 12800, 12000}, {17, 12999, 12000},  {17, 13000, 13000}, {17, 10050, 10000},
        {3, 6450, 6400},    {37, 5600, 5500},    {25, 16500, 16000}, {4, 20000, 8000},
        {0, 49, 50},        {149, 30000, 26000}, {38, 3000, 3000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapDpi(c.code, c.dpi), c.snapped) << "sensor " << c.code << " dpi " << c.dpi;

    for (int code : kSensorCodes) {
        const SensorRange range = SensorRangeOf(code);
        for (int dpi = range.minimum; dpi <= range.maximum; dpi += 10) {
            CommandFrame f{};
            BuildDpiFrame(f, code, 0, 1, {dpi, dpi, dpi, dpi, dpi, dpi});
            // The first level's raw code is in bytes 7 and 8, low byte first.
            const int sent = RawToDpi(code, f[7] | (f[8] << 8));
            const int snapped = SnapDpi(code, dpi);
            ASSERT_LE(snapped, dpi) << "sensor " << code;
            // Sensor 38 reads back other than it was sent, so only the bound on the snapped value
            // is checked for it.
            if (code != 38) ASSERT_EQ(sent, snapped) << "sensor " << code << " dpi " << dpi;
        }
    }
}

TEST(SensorTable, RangesAndSliderPositions)
{
    // For sensor 149 the shown maximum is 30000 while the value used is 26000. An unknown code
    // such as 12345 shows 26000.
    SensorRange r149 = SensorRangeOf(149);
    EXPECT_EQ(r149.maximum, 26000);
    EXPECT_STREQ(r149.maximumText, L"30000");
    EXPECT_EQ(r149.sliderMaximum, 600);
    EXPECT_EQ(SensorRangeOf(38).minimum, 200);
    EXPECT_STREQ(SensorRangeOf(12345).maximumText, L"26000");
    EXPECT_EQ(ClampDpi(4, 20000), 8000);
    EXPECT_EQ(ClampDpi(38, 50), 200);

    struct Case
    {
        int code, dpi, slider;
    } cases[] = {{17, 10000, 200}, {17, 12000, 220}, {17, 13000, 221}, {149, 30000, 600},
                 {99, 26000, 520}, {38, 5000, 49},   {38, 10000, 60},  {3, 12000, 184}};
    for (const Case& c : cases)
        EXPECT_EQ(DpiToSliderValue(c.code, c.dpi), c.slider) << c.code << " " << c.dpi;

    EXPECT_EQ(ReportRateCount(0x10), 5);
    EXPECT_EQ(ReportRateCount(0x20), 6);
    EXPECT_EQ(ReportRateCount(0x40), 7);
    EXPECT_EQ(ReportRateCount(0x30), 4);
}

TEST(CommandFrames, WriteReports)
{
    CommandFrame f;
    f.fill(0xEE); // every builder starts from a clean frame

    BuildReportRateFrame(f, 8);
    // Byte 0 is 0 and byte 1 holds the code that FrameLength takes; code 0x02 frames are 33 bytes.
    EXPECT_EQ(Bytes(f, 0, 6), (std::vector<int>{0, 0x02, 0, 1, 1, 8, 0}));
    EXPECT_EQ(FrameLength(0x02), 33);

    // Sensor 4: 20000 is clamped to 8000 (raw 80); 50 is raised to 100 (raw 1).
    BuildDpiFrame(f, 4, 2, 5, {20000, 50, 400, 800, 1600, 3200});
    EXPECT_EQ(Bytes(f, 1, 6), (std::vector<int>{0x03, 0, 1, 0x26, 0, 0x25}));
    // Each level takes four bytes, two pairs low byte first. 0x50 is raw 80 for 8000 and 1 is raw
    // 1 for 100, in both pairs.
    EXPECT_EQ(Bytes(f, 7, 14), (std::vector<int>{0x50, 0, 0x50, 0, 1, 0, 1, 0}));
    // Level 5 starts at byte 27 (7 + 5 × 4), and 3200 is raw 32; byte 31, after the last level, is
    // 0.
    EXPECT_EQ(Bytes(f, 27, 31), (std::vector<int>{32, 0, 32, 0, 0}));

    // Raw codes above 255 use the high byte.
    BuildDpiFrame(f, 99, 0, 6, {26000, 800, 800, 800, 800, 800});
    // Raw 519 is 0x0207, stored as 0x07 then 0x02 in both pairs.
    EXPECT_EQ(Bytes(f, 7, 10), (std::vector<int>{0x07, 0x02, 0x07, 0x02}));

    BuildDpiColourFrame(f, {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0, 0xFFFFFF});
    EXPECT_EQ(Bytes(f, 1, 4), (std::vector<int>{0x04, 0, 1, 18}));
    // Each colour is three bytes, low byte of the integer first, so 0x123456 becomes 0x56, 0x34,
    // 0x12. Six colours fill bytes 5 to 22, and byte 4 holds their 18 bytes.
    EXPECT_EQ(Bytes(f, 5, 22), (std::vector<int>{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0x56, 0x34, 0x12, 0, 0,
                                                 0, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(f[23], 0);

    BuildLiftoffSensorFrame(f, 2, 8 | 4 | 16);
    // With flags 8, 4 and 16, bytes 6 and 7 are both 1; with 16 alone, the next frame has both at
    // 0.
    EXPECT_EQ(Bytes(f, 1, 8), (std::vector<int>{0x06, 0, 1, 5, 2, 1, 1, 0}));
    BuildLiftoffSensorFrame(f, 1, 16);
    EXPECT_EQ(Bytes(f, 5, 7), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(FrameLength(0x06), 65);

    BuildPowerFrame(f, 5, 1, 0, 8);
    EXPECT_EQ(Bytes(f, 1, 9), (std::vector<int>{0x07, 0, 1, 4, 5, 1, 0, 8, 0}));
    EXPECT_EQ(FrameLength(0x07), 65);

    BuildFactoryResetFrame(f);
    EXPECT_EQ(Bytes(f, 0, 6), (std::vector<int>{0, 0x0F, 0, 1, 1, 0xFF, 0}));

    BuildReadRequest(f, 0x13);
    // A read request holds only the code in byte 1, with zeros everywhere else.
    EXPECT_EQ(Bytes(f, 0, 5), (std::vector<int>{0, 0x13, 0, 0, 0, 0}));
    EXPECT_TRUE(std::all_of(f.begin() + 2, f.end(), [](uint8_t b) { return b == 0; }));
}

TEST(CommandFrames, LightingReportByMode)
{
    LightingValues light;
    light.brightness = 4;
    light.speed = 2;
    for (int i = 0; i < kLightColours; ++i)
        light.colours[i] = 0x030201 + i * 0x101010;

    struct Case
    {
        int mode, length;
        // Byte 4 is the data length, and byte 6 packs brightness 4 and speed 2 as 0x42. Modes 0
        // and 9 send nothing more, and mode 1 adds one zero byte. Mode 3 adds the first colour,
        // with 0x030201 sent as 0x01, 0x02, 0x03. Mode 6 adds all seven colours, and mode 2 adds a
        // 7 before them.
        std::vector<int> tail; // bytes 7.. up to the end of the data
    } cases[] = {
        {0, 2, {}},
        {1, 3, {0}},
        {3, 5, {0x01, 0x02, 0x03}},
        {9, 2, {}},
        {2, 24, {7,    0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31,
                 0x32, 0x33, 0x41, 0x42, 0x43, 0x51, 0x52, 0x53, 0x61, 0x62, 0x63}},
        {6, 23, {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32,
                 0x33, 0x41, 0x42, 0x43, 0x51, 0x52, 0x53, 0x61, 0x62, 0x63}},
    };
    CommandFrame f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        light.mode = c.mode;
        BuildLightingFrame(f, light);
        EXPECT_EQ(Bytes(f, 1, 6), (std::vector<int>{0x05, 0, 1, c.length, c.mode, 0x42}));
        EXPECT_EQ(Bytes(f, 7, 6 + static_cast<int>(c.tail.size())), c.tail);
        EXPECT_EQ(f[7 + c.tail.size()], 0);
    }
    for (int mode : {7, 8, 200}) {
        light.mode = mode;
        BuildLightingFrame(f, light);
        // Modes 7, 8 and 200 leave the length, mode and brightness bytes at 0.
        EXPECT_EQ(Bytes(f, 1, 7), (std::vector<int>{0x05, 0, 1, 0, 0, 0, 0}));
    }
    EXPECT_EQ(FrameLength(0x05), 65);
}

TEST(CommandFrames, ReadReplies)
{
    uint8_t reply[65] = {};
    // Byte 4 has the count in its high nibble and the index in its low nibble: 0x25 stores count 5
    // and index 2, and dpi_flag repeats the count.
    reply[4] = 0x25;
    // Level 0 X pair says 9, Y pair 80 (the Y pair counts); level 1 raw 0 (below 50 DPI:
    // unchanged); level 2 raw 0x1234 (far beyond the sensor: unchanged); level 5 raw 48.
    reply[5] = 9;
    reply[7] = 80;
    reply[13] = 0x34;
    reply[14] = 0x12;
    reply[17] = 16;
    reply[21] = 32;
    reply[25] = 48;
    // Sensor 4 converts 100 DPI per raw step, so raw 80 is 8000 and 48 is 4800.
    auto dpi = AsMap(ParseDpiReply(reply, 4));
    EXPECT_EQ(dpi, (std::map<std::wstring, int>{{L"dpi_flag", 5},
                                                {L"dpi_count", 5},
                                                {L"dpi_index", 2},
                                                {L"dpi_group0_value", 8000},
                                                {L"dpi_group3_value", 1600},
                                                {L"dpi_group4_value", 3200},
                                                {L"dpi_group5_value", 4800}}));

    // A stage count the mouse cannot have, or an index beyond the count, is not taken.
    struct StageCase
    {
        int byte;
        std::map<std::wstring, int> stored;
    } stages[] = {{0x56, {{L"dpi_flag", 6}, {L"dpi_count", 6}, {L"dpi_index", 5}}},
                  {0x33, {{L"dpi_flag", 3}, {L"dpi_count", 3}}},
                  {0x10, {}},
                  {0x07, {}}};
    // 0x56 is taken whole. 0x33 keeps count 3 but drops index 3, which is not below the count, and
    // 0x10 and 0x07 store nothing.
    for (const StageCase& s : stages) {
        uint8_t r[65] = {};
        r[4] = static_cast<uint8_t>(s.byte);
        EXPECT_EQ(AsMap(ParseDpiReply(r, 4)), s.stored) << s.byte;
    }

    // A sensor-149 mouse may hold levels up to the 30000 its range shows (the writes stop at
    // 26000); codes beyond that range are not taken.
    struct RawCase
    {
        int raw;
        int stored; // 0: not stored
    } raws[] = {{519, 26000}, {520, 26050}, {599, 30000}, {600, 0}};
    // Each raw step above 519 adds 50 on sensor 149, so 520 reads 26050 and 599 reads 30000.
    for (const RawCase& c : raws) {
        uint8_t r[65] = {};
        r[7] = static_cast<uint8_t>(c.raw & 0xFF);
        r[8] = static_cast<uint8_t>(c.raw >> 8);
        auto stored = AsMap(ParseDpiReply(r, 149));
        EXPECT_EQ(stored.count(L"dpi_group0_value") ? stored[L"dpi_group0_value"] : 0, c.stored) << c.raw;
    }

    // Sensor 38 at its maximum reads back above it, as its encoding does; that is kept.
    uint8_t r38[65] = {};
    r38[4] = 0x16;
    r38[7] = 60;
    EXPECT_EQ(AsMap(ParseDpiReply(r38, 38))[L"dpi_group0_value"], 10500);

    struct KindCase
    {
        uint8_t kind, code;
        bool belongs;
    } kinds[] = {{0x13, 0x13, true},  {0x12, 0x13, false}, {0xD1, 0x12, false}, {0xD2, 0x16, false},
                 {0x09, 0x17, false}, {0x30, 0x11, false}, {0x00, 0x13, false}, {0x7E, 0x14, false}};
    for (const KindCase& k : kinds) {
        // Only byte 0 is set. Of these cases, only the one where it equals the requested code
        // counts as belonging.
        uint8_t r[65] = {k.kind, 0};
        EXPECT_EQ(ReplyBelongsTo(r, k.code), k.belongs) << int(k.kind) << " " << int(k.code);
    }

    uint8_t r[65] = {};
    r[4] = 0xFF;
    r[5] = 1;
    r[6] = 1;
    // Byte 4 gives liftoff_height, and 0xFF comes back as 1. Bytes 5 and 6 each add one of the
    // bits 8 and 4 to sensor_flag, making 12.
    EXPECT_EQ(AsMap(ParseLiftoffSensorReply(r)),
              (std::map<std::wstring, int>{{L"liftoff_height", 1}, {L"sensor_flag", 12}}));
    r[4] = 2;
    r[5] = 2; // only the value 1 switches an option on
    r[6] = 0;
    EXPECT_EQ(AsMap(ParseLiftoffSensorReply(r)),
              (std::map<std::wstring, int>{{L"liftoff_height", 2}, {L"sensor_flag", 0}}));

    uint8_t p[65] = {};
    p[4] = 5;
    p[5] = 9;
    p[6] = 1;
    p[7] = 20;
    // Bytes 4, 6 and 7 give the three settings; byte 5 yields none, so its 9 does not appear.
    EXPECT_EQ(AsMap(ParsePowerReply(p)),
              (std::map<std::wstring, int>{
                  {L"sleep_light", 5}, {L"move_closelight", 1}, {L"button_respondtime", 20}}));

    uint8_t rate[65] = {};
    rate[4] = 16;
    // One rate byte fills both the wired and the wireless report rate.
    EXPECT_EQ(AsMap(ParseReportRateReply(rate)),
              (std::map<std::wstring, int>{{L"report_rate", 16}, {L"report_rate_wireless", 16}}));

    uint8_t colours[65] = {};
    // Colours are read three bytes each, low byte first: bytes 4 to 6 (1, 2, 3) give 0x030201, and
    // bytes 19 to 21 give 0x121110.
    for (int i = 0; i < 18; ++i)
        colours[4 + i] = static_cast<uint8_t>(i + 1);
    auto c = AsMap(ParseDpiColourReply(colours));
    EXPECT_EQ(c[L"dpi_group0_rgb"], 0x030201);
    EXPECT_EQ(c[L"dpi_group5_rgb"], 0x121110);

    uint8_t light[65] = {};
    light[4] = 3;
    light[5] = 0x42;
    // Byte 4 is the mode, and byte 5's 0x42 splits into brightness 4 from the high nibble and
    // speed 2 from the low.
    LightingReply l = ParseLightingReply(light);
    EXPECT_EQ(l.mode, 3);
    EXPECT_EQ(l.brightness, 4);
    EXPECT_EQ(l.speed, 2);
}

// The DPI page's rules without pixels: typed and slider values per sensor, and that every value
// they give comes back unchanged from the mouse's raw codes; the stage-count reduction; the
// report rates a mouse offers.
#include "app/ui/pages/DpiStageRules.h"
#include "app/device/SensorTable.h"

#include <gtest/gtest.h>

using namespace DpiStageRules;

namespace {

struct SensorCase
{
    int sensor;
    int input;
    int dpi;
};

TEST(DpiStageRules, TypedValuesPerSensor)
{
    const SensorCase cases[] = {
        {17, 30, 50},
        {17, 99999, 22000},
        {17, 9999, 9950},
        {17, 10050, 10000},
        // Between 12000 and 13000 the sensor keeps no value: a typed 12345 becomes 12000,
        // not a 12300 the mouse would read back as 15000.
        {17, 12345, 12000},
        {17, 13500, 13000},
        {37, 7890, 7000},
        {37, 4321, 4300},
        {37, 50, 100},
        {4, 20000, 8000},
        {4, 150, 100},
        {3, 6450, 6400},
        {3, 6550, 6500},
        {16, 5000, 4800},
        {53, 16099, 16000},
        {25, 20500, 20000},
        {25, 15999, 15900},
        {149, 30000, 26000},
        {0, 26000, 26000},
        {0, 0, 50},
        {38, 150, 200},
        {38, 10001, 10000},
    };
    for (const SensorCase& c : cases)
        EXPECT_EQ(TypedToDpi(c.sensor, c.input), c.dpi) << "sensor " << c.sensor << " typed " << c.input;
}

TEST(DpiStageRules, SliderValuesPerSensor)
{
    const SensorCase cases[] = {
        {0, 520, 26000},  {0, 1, 50},       {0, 999, 26000},  {17, 200, 10000}, {17, 201, 10100},
        {17, 220, 12000}, {17, 221, 13000}, {17, 232, 24000}, {3, 128, 6400},   {3, 129, 6500},
        {3, 184, 12000},  {4, 80, 8000},    {16, 48, 4800},   {37, 50, 5000},   {37, 51, 5500},
        {37, 60, 10000},  {53, 160, 16000}, {25, 164, 21000}, {25, 15, 1600},   {149, 600, 26000},
    };
    for (const SensorCase& c : cases)
        EXPECT_EQ(SliderToDpi(c.sensor, c.input), c.dpi) << "sensor " << c.sensor << " slider " << c.input;
    // The slider's position for a stored 20000 on sensor 25, which the slider then reads as
    // the next step up.
    EXPECT_EQ(DpiToSliderValue(25, 20000), 164);
}

// Whatever the user types or drags, the value stored is the value the mouse gives back (where
// the sensor's codes keep values exactly at all: sensor 38's codes read back shifted).
TEST(DpiStageRules, EveryValueComesBackFromTheMouse)
{
    for (int sensor : {0, 3, 4, 5, 16, 17, 18, 25, 37, 53, 149}) {
        const SensorRange range = SensorRangeOf(sensor);
        for (int v = 1; v <= range.sliderMaximum; ++v) {
            const int dpi = SliderToDpi(sensor, v);
            ASSERT_EQ(RawToDpi(sensor, DpiToRaw(sensor, dpi)), dpi) << sensor << " slider " << v;
            ASSERT_GE(dpi, range.minimum);
            ASSERT_LE(dpi, range.maximum);
        }
        for (int typed = 0; typed <= 31000; typed += 37) {
            const int dpi = TypedToDpi(sensor, typed);
            ASSERT_EQ(RawToDpi(sensor, DpiToRaw(sensor, dpi)), dpi) << sensor << " typed " << typed;
            ASSERT_LE(dpi, std::max(typed, range.minimum)) << "never above what was typed";
        }
    }
}

TEST(DpiStageRules, StageCountReductionAndLoading)
{
    struct Case
    {
        int index;
        int count;
        int reduced;
        int loaded;
    };
    const Case cases[] = {{5, 3, 2, 0}, {2, 3, 2, 2}, {0, 1, 0, 0},
                          {3, 4, 3, 3}, {4, 4, 3, 0}, {-1, 6, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IndexForCount(c.index, c.count), c.reduced) << c.index << " of " << c.count;
        EXPECT_EQ(IndexOnLoad(c.index, c.count), c.loaded) << c.index << " of " << c.count;
    }
}

TEST(DpiStageRules, ReportRatesFollowTheCapability)
{
    struct Case
    {
        int capability;
        size_t offered;
        int fastestCode;
    };
    const Case cases[] = {{0x00, 4, 1}, {0x08, 4, 1}, {0x10, 5, 16}, {0x20, 6, 32}, {0x40, 7, 64}};
    for (const Case& c : cases) {
        const auto rates = OfferedReportRates(ReportRateCount(c.capability));
        ASSERT_EQ(rates.size(), c.offered) << c.capability;
        EXPECT_EQ(rates.back().code, c.fastestCode) << c.capability;
        EXPECT_EQ(rates.front().code, 8);
    }
    EXPECT_EQ(std::wstring(OfferedReportRates(7).back().text), L"8000Hz");
}

} // namespace

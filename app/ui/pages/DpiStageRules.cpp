/*
 * Turns slider positions and typed stage values into DPIs for each sensor code, and every DPI ends
 * with KeepExact. It also holds the selected-stage rules, the response-time range and the
 * report-rate list. A sensor code that no switch lists takes the default branch: step 50, 50 to
 * 26000 typed, and 50 per slider unit up to 26000.
 */
#include "app/ui/pages/DpiStageRules.h"

#include "app/device/SensorTable.h"

#include <algorithm>
#include <iterator>

namespace DpiStageRules {

namespace {

struct TypedRule
{
    int step;  // the typed value is rounded down to a multiple of this
    int lower; // smallest value kept
    int upper; // largest value kept
};

TypedRule TypedRuleOf(int sensorCode)
{
    switch (sensorCode) {
    case 17:
        return {50, 50, 22000};
    case 4:
        return {100, 100, 8000};
    case 3:
    case 5:
        return {50, 50, 12000};
    case 16:
    case 18:
        return {100, 100, 4800};
    case 37:
        return {100, 100, 10000}; // above 5000 the steps are 1000 (below)
    case 38:
        return {100, 200, 10000};
    case 53:
        return {100, 100, 16000};
    case 25:
        return {100, 100, 30000};
    case 149:
        return {50, 50, 30000};
    default:
        return {50, 50, 26000};
    }
}

// Ordered slowest to fastest, so a prefix of the array is the set of rates up to a level. The code
// is the value sent and stored, not the frequency.
constexpr DpiStageRules::ReportRate kReportRates[] = {
    {L"125Hz", 8},   {L"250Hz", 4},   {L"500Hz", 2},   {L"1000Hz", 1},
    {L"2000Hz", 16}, {L"4000Hz", 32}, {L"8000Hz", 64},
};
// Every mouse reports at least up to 1000 Hz.
constexpr int kBaseRateCount = 4;

} // namespace

int KeepExact(int sensorCode, int dpi)
{
    return SnapDpi(sensorCode, dpi);
}

// Each sensor code maps the slider value piecewise, and the result is capped at that sensor's
// upper bound before KeepExact. For code 17, v=200 gives 10000, v=201 gives 10100, v=221 gives
// 13000 and v=234 reaches the 26000 cap.
int SliderToDpi(int sensorCode, int v)
{
    int dpi = 0;
    int upper = 26000;
    switch (sensorCode) {
    case 17:
        dpi = v <= 200 ? 50 * v : v <= 220 ? 100 * v - 10000 : 1000 * (v - 208);
        upper = 26000;
        break;
    case 3:
    case 5:
        dpi = v <= 128 ? 50 * v : 100 * (v - 64);
        upper = 12000;
        break;
    case 4:
        dpi = 100 * v;
        upper = 8000;
        break;
    case 16:
    case 18:
        dpi = 100 * v;
        upper = 4800;
        break;
    case 37:
        dpi = 100 * v <= 5000 ? 100 * v : 500 * (v - 40);
        upper = 10000;
        break;
    case 38:
        dpi = 100 * v < 5000 ? 100 * v + 100 : 500 * (v - 39);
        upper = 10000;
        break;
    case 53:
        dpi = 100 * v;
        upper = 16000;
        break;
    case 25:
        dpi = 100 * v < 16000 ? 100 * v + 100 : 1000 * (v - 143);
        upper = 30000;
        break;
    case 149:
        dpi = 50 * v;
        upper = 30000;
        break;
    default:
        dpi = 50 * v;
        break;
    }
    return KeepExact(sensorCode, std::min(dpi, upper));
}

int TypedToDpi(int sensorCode, int typed)
{
    const TypedRule rule = TypedRuleOf(sensorCode);
    // Subtracting the remainder rounds toward zero: for code 4, 1234 becomes 1200. For code 37,
    // 7890 becomes 7800 and then 7000, since above 5000 only whole thousands count. A typed -30
    // becomes 0 and is clamped up to the lower bound.
    int dpi = typed - typed % rule.step;
    if (sensorCode == 37 && dpi > 5000) dpi = 5000 + (dpi - 5000) / 1000 * 1000;
    dpi = std::clamp(dpi, rule.lower, rule.upper);
    return KeepExact(sensorCode, dpi);
}

int IndexForCount(int index, int count)
{
    // Index 5 with count 3 gives 2. A count of 0 or below still gives 0, never a negative index.
    return std::max(0, std::min(index, count - 1));
}

int IndexOnLoad(int storedIndex, int count)
{
    // Unlike IndexForCount, an index past the end does not move to the last stage: stored 4 with
    // count 4 gives 0.
    return storedIndex >= 0 && storedIndex < count ? storedIndex : 0;
}

int ClampResponseTime(int typed)
{
    return std::clamp(typed, 0, 20);
}

std::vector<ReportRate> OfferedReportRates(int level)
{
    // Level is clamped to 4..7: level 0 gives the four rates up to 1000Hz, level 6 stops at
    // 4000Hz, and anything from 7 up gives all seven.
    const int count = std::clamp(level, kBaseRateCount, int(std::size(kReportRates)));
    return {std::begin(kReportRates), std::begin(kReportRates) + count};
}

} // namespace DpiStageRules

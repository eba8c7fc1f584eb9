/*
 * Holds each sensor's DPI range and converts between a DPI value and the raw code the mouse stores
 * for it. Most encodings are piecewise linear: a fine step up to a knee, then a coarser one.
 * Sensor codes without a case fall to a default with a 50-DPI step. SnapDpi and MaximumRawCode
 * build on RawToDpi and DpiToRaw, and ClampDpi builds on the range table.
 */
#include "app/device/SensorTable.h"

#include <algorithm>
#include <cwchar>

SensorRange SensorRangeOf(int sensorCode)
{
    switch (sensorCode) {
    case 3:
    case 5:
        return {50, L"50", L"12000", 12000, 184};
    case 4:
        return {100, L"100", L"8000", 8000, 80};
    case 16:
    case 18:
        return {100, L"100", L"4800", 4800, 48};
    case 17:
        return {50, L"50", L"24000", 24000, 232};
    case 25:
        return {100, L"100", L"30000", 30000, 174};
    case 37:
        return {100, L"100", L"10000", 10000, 60};
    case 38:
        return {200, L"200", L"10000", 10000, 59};
    case 53:
        return {100, L"100", L"16000", 16000, 160};
    case 149:
        // The slider shows 30000, but the sensor's encoding tops out at 26000.
        return {50, L"50", L"30000", 26000, 600};
    default:
        return {50, L"50", L"26000", 26000, 520};
    }
}

int RawToDpi(int sensorCode, int r)
{
    switch (sensorCode) {
    case 17:
        // Sensor 17 has three segments: raw 199 is 9950, 200 is 10000, 220 is 12000, and 221 jumps
        // to 13000, so no raw code reads back as 12050..12950.
        if (r < 200) return r * 50;
        if (r <= 220) return (r - 100) * 100;
        return (r - 208) * 1000;
    case 3:
    case 5:
        // The knee sits at raw 128 = 6400 DPI; raw 129 is (129 - 64) × 100 = 6500.
        return r <= 128 ? r * 50 : (r - 64) * 100;
    case 37:
        return r < 50 ? r * 100 : (r - 40) * 500;
    case 38:
        return r < 50 ? r * 100 : (r - 39) * 500;
    case 25:
        return r < 160 ? r * 100 : (r - 144) * 1000;
    case 4:
    case 16:
    case 18:
    case 53:
        return r * 100;
    default:
        // Raw 0 is 50 DPI here, so the default of DpiToRaw subtracts one: 800 DPI is raw 15.
        return r * 50 + 50;
    }
}

int DpiToRaw(int sensorCode, int d)
{
    switch (sensorCode) {
    case 17:
        if (d >= 13000) return (d - 13000) / 1000 + 221;
        if (d > 10000) return (d - 10000) / 100 + 200;
        return d / 50;
    case 3:
    case 5:
        return d > 6400 ? (d - 6400) / 100 + 128 : d / 50;
    case 37:
        return d > 5000 ? (d - 5000) / 500 + 50 : d / 100;
    case 38:
        return d > 5000 ? (d - 5000) / 500 + 50 : d / 100 - 1;
    case 25:
        return d > 16000 ? (d - 16000) / 1000 + 160 : d / 100;
    case 4:
    case 16:
    case 18:
    case 53:
        return d / 100;
    default:
        return d / 50 - 1;
    }
}

int DpiToSliderValue(int sensorCode, int d)
{
    switch (sensorCode) {
    case 17:
        if (d <= 10000) return d / 50;
        if (d <= 12000) return (d - 10000) / 100 + 200;
        return (d - 13000) / 1000 + 221;
    case 3:
    case 5:
    case 37:
    case 38:
    case 25:
    case 4:
    case 16:
    case 18:
    case 53:
        return DpiToRaw(sensorCode, d);
    default:
        // The default slider position is one above the raw code: 800 DPI is slider 16 but raw 15.
        return d / 50;
    }
}

int ClampDpi(int sensorCode, int dpi)
{
    SensorRange range = SensorRangeOf(sensorCode);
    // Sensor 149 clamps at 26000, not at the 30000 its slider text shows.
    return std::clamp(dpi, range.minimum, range.maximum);
}

int SnapDpi(int sensorCode, int dpi)
{
    // The finest step of any sensor: the search for an exact value walks down by it.
    constexpr int kFinestStep = 50;
    const int clamped = ClampDpi(sensorCode, dpi);
    const int minimum = SensorRangeOf(sensorCode).minimum;
    // Starts at the clamped value rounded down to a multiple of 50 and keeps the first value that
    // survives a round trip. On sensor 3, 6450 encodes as raw 128, which reads back as 6400, and
    // 6400 then survives, so it is returned. If nothing survives down to the minimum, the clamped
    // value comes back unsnapped.
    for (int d = clamped - clamped % kFinestStep; d >= minimum; d -= kFinestStep)
        if (RawToDpi(sensorCode, DpiToRaw(sensorCode, d)) == d) return d;
    return clamped;
}

int MaximumRawCode(int sensorCode)
{
    // The slider and the DPI page may show more than a write sends (sensor 149: 30000 shown,
    // 26000 sent), and the mouse may hold such a level: what it holds is read back as long as
    // the range shown covers it.
    const SensorRange range = SensorRangeOf(sensorCode);
    // For sensor 149 the text 30000 beats the maximum 26000, and the default encoding gives 30000
    // / 50 - 1 = 599.
    const int shown = static_cast<int>(std::wcstol(range.maximumText, nullptr, 10));
    return DpiToRaw(sensorCode, std::max(range.maximum, shown));
}

int ReportRateCount(int capability)
{
    // Any other capability value, 0 included, gives 4.
    switch (capability) {
    case 0x10:
        return 5;
    case 0x20:
        return 6;
    case 0x40:
        return 7;
    default:
        return 4;
    }
}

/*
 * Validates and clamps setting values, key assignments and light records against fixed ranges.
 * Settings are looked up in a table built once on first use; a range is either a minimum and
 * maximum or a zero-terminated list of allowed codes with a fallback. Check functions report the
 * first problem as text through an optional out-parameter. Clamp functions repair values silently,
 * or list the names of the fields they changed.
 */
#include "app/store/SettingLimits.h"

#include <algorithm>
#include <climits>
#include <map>

#include "platform/Text.h"

namespace limits {

namespace {

// The polling-rate codes: 8 = 125 Hz, 4 = 250 Hz, 2 = 500 Hz, 1 = 1000 Hz, 16/32/64 = 2000 to
// 8000 Hz.
constexpr int kRateCodes[] = {1, 2, 4, 8, 16, 32, 64, 0};
// The largest DPI any supported sensor offers.
constexpr int kMaxDpi = 30000;
// DPI stages: the mouse has six at most.
constexpr int kMaxDpiStages = 6;

const std::map<std::wstring, SettingRange>& Table()
{
    // Built by a lambda on the first call; C++ makes the initialisation of the local static run
    // once, even with several threads.
    static const std::map<std::wstring, SettingRange> table = [] {
        std::map<std::wstring, SettingRange> t = {
            {L"lightmode", {0, 9}},
            // Sleep time in minutes; the selector offers 1 to 30.
            {L"sleep_light", {1, 30, nullptr, 5}},
            {L"move_wakeup", {0, 1}},
            {L"move_closelight", {0, 1}},
            {L"report_rate", {1, 64, kRateCodes, 2}},
            {L"report_rate_wireless", {1, 64, kRateCodes, 1}},
            {L"report_count", {0, 255}},
            {L"report_flag", {0, 255}},
            {L"button_respondtime", {0, 20, nullptr, 8}},
            {L"sensor_flag", {0, 255}},
            {L"liftoff_height", {1, 2, nullptr, 1}},
            {L"scroll_flag", {0, 1}},
            {L"e-sports_flag", {0, 1}},
            {L"leftbtn_lock", {0, 1}},
            {L"dpi_flag", {1, kMaxDpiStages, nullptr, 6}},
            {L"dpi_index", {0, kMaxDpiStages - 1}},
            {L"dpi_count", {1, kMaxDpiStages, nullptr, 6}},
            {L"mouse_speed", {1, 20, nullptr, 10}},
            {L"mouse_sensitivity", {0, 1}},
            {L"wheel_scrollflag", {0, 1}},
            {L"wheel_scrolllines", {1, 100, nullptr, 3}},
            {L"doubleclick_time", {100, 5000, nullptr, 550}},
        };
        // Adds a value key and a colour key for each of the ten DPI groups, dpi_group0_value
        // through dpi_group9_rgb.
        for (int level = 0; level < 10; ++level) {
            t[L"dpi_group" + std::to_wstring(level) + L"_value"] = {0, kMaxDpi};
            t[L"dpi_group" + std::to_wstring(level) + L"_rgb"] = {0, kMaxColour};
        }
        return t;
    }();
    return table;
}

// range.codes must be non-null and end with 0; the 0 stops the walk and can never match.
bool InCodes(const SettingRange& range, int value)
{
    for (const int* code = range.codes; *code; ++code)
        if (*code == value) return true;
    return false;
}

bool Fail(std::string* why, std::string text)
{
    if (why) *why = std::move(text);
    return false;
}

bool InByte(int value)
{
    return value >= 0 && value <= 255;
}

} // namespace

std::optional<SettingRange> OfSetting(const std::wstring& key)
{
    const auto it = Table().find(key);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

// Accepts an optional sign followed by one or more digits and nothing else, so "", "-", " 5" and
// "5x" all fail, and `value` is untouched on failure.
bool ParseWholeInt(const std::wstring& text, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    if (i == text.size()) return false;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return false;
        n = n * 10 + (text[i] - L'0');
        // Stops as soon as the digits exceed INT_MAX+1, which is as far as the negative side
        // reaches: "-2147483648" passes, and "2147483648" fails at the final range check.
        if (n > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) n = -n;
    if (n > INT_MAX || n < INT_MIN) return false;
    value = static_cast<int>(n);
    return true;
}

bool CheckSetting(const std::wstring& key, const std::wstring& value, std::string* why)
{
    // "version" is accepted as it is, not even checked as an integer.
    if (key == L"version") return true;
    int number = 0;
    if (!ParseWholeInt(value, number))
        return Fail(why, "the value of " + platform::ToUtf8(key) + " must be an integer, not \"" +
                             platform::ToUtf8(value) + "\"");
    const std::optional<SettingRange> range = OfSetting(key);
    // Keys missing from the table only need to be integers.
    if (!range) return true;
    // The conditional applies to the whole || expression. report_rate "3" fails with "report_rate
    // 3 is out of range (one of 1, 2, 4, 8, 16, 32, 64)".
    if (range->codes ? !InCodes(*range, number) : number < range->minimum || number > range->maximum) {
        std::string allowed;
        if (range->codes) {
            for (const int* code = range->codes; *code; ++code)
                allowed += (allowed.empty() ? "" : ", ") + std::to_string(*code);
            allowed = "one of " + allowed;
        } else {
            allowed = std::to_string(range->minimum) + " to " + std::to_string(range->maximum);
        }
        return Fail(why, platform::ToUtf8(key) + " " + std::to_string(number) + " is out of range (" +
                             allowed + ")");
    }
    return true;
}

int ClampSetting(const std::wstring& key, int value)
{
    const std::optional<SettingRange> range = OfSetting(key);
    if (!range) return value;
    // A code list replaces an unknown value with the fallback (report_rate 3 becomes 2); a plain
    // range clamps (sleep_light 45 becomes 30).
    if (range->codes) return InCodes(*range, value) ? value : range->fallback;
    return std::clamp(value, range->minimum, range->maximum);
}

bool CheckKeyAssignment(const KeyAssignmentRecord& r, std::string* why)
{
    if (r.key_code < 0 || r.key_code > kMaxButton)
        return Fail(why, "button " + std::to_string(r.key_code) + " is out of range (0 to " +
                             std::to_string(kMaxButton) + ")");
    if (r.macro_type < 1 || r.macro_type > 9)
        return Fail(why, "function type " + std::to_string(r.macro_type) + " is out of range (1 to 9)");
    // After the button and type checks, the factory-restoring pair (0, 0) is accepted for any
    // type.
    if (r.macro_value == 0 && r.macro_value2 == 0) return true; // the factory function
    // Returns true within [low, high]; otherwise it writes the reason and returns false.
    auto range = [&](int low, int high) {
        return r.macro_value >= low && r.macro_value <= high
                   ? true
                   : Fail(why, "value " + std::to_string(r.macro_value) + " of function type " +
                                   std::to_string(r.macro_type) + " is out of range (" + std::to_string(low) +
                                   " to " + std::to_string(high) + ")");
    };
    switch (r.macro_type) {
    case 1:
        return range(0, 10);
    case 2:
        // A virtual-key code and the modifier byte.
        if (!InByte(r.macro_value2))
            return Fail(why, "modifier " + std::to_string(r.macro_value2) + " is out of range (0 to 255)");
        return range(0, 255);
    case 3:
        return range(0, 8);
    case 4:
        // Type 4 has no upper limit, only a positive value.
        return range(1, INT_MAX);
    case 5:
        return range(0, 3);
    case 6:
        return range(0, 2);
    case 7:
        if (!InByte(r.macro_value2))
            return Fail(why, "value2 " + std::to_string(r.macro_value2) + " is out of range (0 to 255)");
        return range(0, 255);
    case 8:
        return range(0, 11);
    default: // 9: disabled, whatever the value
        return true;
    }
}

// Clamps each field in place, adding its name to `changed`, comma-separated, only when the value
// moved. A brightness above the maximum and a speed below the minimum give "brightness, speed".
void ClampLight(LightRecord& record, std::string* changed)
{
    auto clamp = [&](int& field, int low, int high, const char* name) {
        const int clamped = std::clamp(field, low, high);
        if (clamped == field) return;
        field = clamped;
        if (changed) *changed += (changed->empty() ? "" : ", ") + std::string(name);
    };
    clamp(record.brightness, 0, kMaxBrightness, "brightness");
    clamp(record.speed, kMinSpeed, kMaxSpeed, "speed");
    clamp(record.direction, 0, 255, "direction");
    clamp(record.colorful, 0, 1, "colorful");
    clamp(record.colorindex, 0, 6, "colorindex");
    static const char* const names[7] = {"color_value1", "color_value2", "color_value3", "color_value4",
                                         "color_value5", "color_value6", "color_value7"};
    for (int i = 0; i < 7; ++i)
        clamp(record.color_value[i], 0, kMaxColour, names[i]);
}

} // namespace limits

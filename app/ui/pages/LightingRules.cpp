#include "app/ui/pages/LightingRules.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// Background heights at scale 1: room for the colour frame, for the parameter frame, or for
// the effect box alone.
constexpr int kHeightWithColour = 658;
constexpr int kHeightWithParameters = 430;
constexpr int kHeightEffectOnly = 170;
constexpr int kLevelPercent[] = {0, 25, 50, 75};

} // namespace

LightingRules::Rows LightingRules::RowsFor(int configFunc)
{
    Rows rows;
    rows.brightness = (configFunc & Brightness) != 0;
    rows.speed = (configFunc & Speed) != 0;
    rows.parameterFrame = rows.brightness || rows.speed;
    rows.oneColour = (configFunc & OneColour) != 0;
    rows.sevenColours = (configFunc & SevenColours) != 0;
    return rows;
}

int LightingRules::BackgroundHeight(int configFunc)
{
    const Rows rows = RowsFor(configFunc);
    if (rows.oneColour) return kHeightWithColour;
    if (rows.parameterFrame) return kHeightWithParameters;
    return kHeightEffectOnly;
}

std::wstring LightingRules::BrightnessText(const std::wstring& prefix, int level)
{
    const int percent = level >= 0 && level < 4 ? kLevelPercent[level] : 100;
    return prefix + L": " + std::to_wstring(percent) + L"%";
}

std::wstring LightingRules::SpeedText(const std::wstring& prefix, int speed, bool dragging)
{
    return prefix + (dragging ? L"\xFF1A" : L": ") + std::to_wstring(speed);
}

int LightingRules::ClampChannel(const std::wstring& text)
{
    // Digits only (the box takes nothing else), but a pasted or stored text may carry more:
    // read the leading number, saturating long before it could overflow.
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min(value * 10 + (text[i] - L'0'), 100000L);
    if (negative) value = -value;
    return static_cast<int>(value < 0 ? 0 : value > 255 ? 255 : value);
}

int LightingRules::ColourFromChannels(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

void LightingRules::ApplyColour(LightRecord& record, int colour, int slots[7], int checkedSlot)
{
    record.color_value[0] = colour;
    if (!(record.config_func & SevenColours)) return;
    if (checkedSlot >= 0 && checkedSlot < 7) slots[checkedSlot] = colour;
    for (int i = 0; i < 7; ++i)
        record.color_value[i] = slots[i];
}

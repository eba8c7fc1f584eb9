#pragma once
// The ranges of the values the store keeps and the mouse receives: the numeric settings
// keys, the fields of key assignments and of lighting records. The store refuses values
// outside them, imports clamp or drop them (and say so), and the command builders clamp what
// an older database still holds, so that no out-of-range byte ever reaches the mouse.
#include <optional>
#include <string>

#include "app/store/KeyAssignmentRecord.h"
#include "app/store/LightRecord.h"

struct SettingRange
{
    int minimum = 0;
    int maximum = 0;
    // For keys that hold one of a few codes (the report rates): the codes, 0-terminated.
    const int* codes = nullptr;
    int fallback = 0; // what a command sends in place of a value outside the range
};

namespace limits {

// The range of a settings key; none for "version" (text) and keys the program does not know.
std::optional<SettingRange> OfSetting(const std::wstring& key);
// Whether the value is allowed for the key. Every key but "version" holds a whole decimal
// integer; keys with a range must hold a value inside it. `why` says what is wrong.
bool CheckSetting(const std::wstring& key, const std::wstring& value, std::string* why = nullptr);
// The value as a command sends it: inside the range (a code outside the set gives the fallback).
int ClampSetting(const std::wstring& key, int value);
// Whether a whole text is a decimal 32-bit integer (optional sign), and its value.
bool ParseWholeInt(const std::wstring& text, int& value);

// Buttons that have a place in the mouse's button table.
constexpr int kMaxButton = 20;
// Whether the assignment can be stored and sent: button 0..20, type 1..9 and values the type
// knows (keyboard keys and modifiers are bytes, ...). A value of 0 and 0 (the factory
// function) is always valid.
bool CheckKeyAssignment(const KeyAssignmentRecord& record, std::string* why = nullptr);

// Clamps the parameters of a lighting record into their ranges; the names of the fields that
// changed are appended to `changed` (comma-separated) when given.
void ClampLight(LightRecord& record, std::string* changed = nullptr);
constexpr int kMaxBrightness = 4;
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 3;
constexpr int kMaxColour = 0xFFFFFF;

} // namespace limits

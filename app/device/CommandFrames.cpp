/*
 * Builds the write frames for the mouse's setting commands and turns read replies into setting
 * updates. Every write frame has the command in byte 1, 0x01 in byte 3, the data length in byte 4
 * and the data from byte 5. Each value is clamped to its limit before it becomes a byte. Replies
 * carry the command in byte 0 and their data from byte 4, and each parser returns key/value pairs
 * named as the settings store names them.
 */
#include "app/device/CommandFrames.h"

#include "app/device/SensorTable.h"
#include "app/store/SettingLimits.h"

#include <algorithm>

namespace {

void StartFrame(CommandFrame& frame, uint8_t code, uint8_t dataLength)
{
    frame.fill(0);
    frame[1] = code;
    frame[3] = 0x01;
    frame[4] = dataLength;
}

// Colours go out low byte first: 0x112233 becomes 33 22 11 at bytes at, at+1, at+2.
void PutColour(CommandFrame& frame, int at, int colour)
{
    frame[at] = static_cast<uint8_t>(colour & 0xFF);
    frame[at + 1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    frame[at + 2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
}

int GetColour(const uint8_t* reply, int at)
{
    // The inverse of PutColour, reading 3 bytes low byte first.
    return reply[at] | (reply[at + 1] << 8) | (reply[at + 2] << 16);
}

} // namespace

int FrameLength(uint8_t code)
{
    // Lighting, lift-off and power use 65-byte frames; every other command uses 33.
    switch (code) {
    case command::Lighting:
    case command::LiftoffSensor:
    case command::Power:
        return 65;
    default:
        return 33;
    }
}

void BuildReportRateFrame(CommandFrame& frame, int rateCode)
{
    StartFrame(frame, command::ReportRate, 1);
    // Every value is checked against its range here, where it becomes a byte: an older or
    // hand-edited database must never make the mouse receive a code it does not know.
    frame[5] = static_cast<uint8_t>(limits::ClampSetting(L"report_rate", rateCode));
}

void BuildDpiFrame(CommandFrame& frame, int sensorCode, int index, int count,
                   const std::array<int, kDpiLevels>& dpis)
{
    StartFrame(frame, command::Dpi, 0x26);
    count = limits::ClampSetting(L"dpi_count", count);
    // count is clamped first, then index is clamped into it: count 3 with index 5 sends index 2.
    index = std::clamp(index, 0, count - 1);
    frame[5] = 0;
    // Index goes in the high nibble and count in the low nibble: index 2 of 4 gives 0x24.
    frame[6] = static_cast<uint8_t>(((index & 0x0F) << 4) | (count & 0x0F));
    for (int k = 0; k < kDpiLevels; ++k) {
        // Each level is snapped to a value the sensor supports before conversion. X and Y are
        // written with the same raw code.
        int raw = DpiToRaw(sensorCode, SnapDpi(sensorCode, dpis[k]));
        int at = 7 + 4 * k;
        frame[at] = static_cast<uint8_t>(raw & 0xFF);
        frame[at + 1] = static_cast<uint8_t>((raw >> 8) & 0xFF);
        frame[at + 2] = frame[at];
        frame[at + 3] = frame[at + 1];
    }
}

void BuildDpiColourFrame(CommandFrame& frame, const std::array<int, kDpiLevels>& colours)
{
    StartFrame(frame, command::DpiColours, 18);
    for (int k = 0; k < kDpiLevels; ++k)
        PutColour(frame, 5 + 3 * k, colours[k]);
}

void BuildLightingFrame(CommandFrame& frame, const LightingValues& light)
{
    StartFrame(frame, command::Lighting, 0);
    int length = 0;
    // Each mode has its own data length. Modes 2 and 6 carry every colour, but mode 2 starts them
    // one byte later (at 8) because byte 7 holds a fixed 7.
    switch (light.mode) {
    case 0:
    case 4:
    case 5:
    case 9:
        length = 2;
        break;
    case 1:
        length = 3;
        break;
    case 2:
        length = 24;
        frame[7] = 7;
        for (int i = 0; i < kLightColours; ++i)
            PutColour(frame, 8 + 3 * i, light.colours[i]);
        break;
    case 3:
        length = 5;
        PutColour(frame, 7, light.colours[0]);
        break;
    case 6:
        length = 23;
        for (int i = 0; i < kLightColours; ++i)
            PutColour(frame, 7 + 3 * i, light.colours[i]);
        break;
    default:
        // A mode the mouse does not know goes out empty.
        return;
    }
    frame[4] = static_cast<uint8_t>(length);
    frame[5] = static_cast<uint8_t>(light.mode);
    const int brightness = std::clamp(light.brightness, 0, limits::kMaxBrightness);
    const int speed = std::clamp(light.speed, limits::kMinSpeed, limits::kMaxSpeed);
    // Brightness is in the high nibble and speed in the low nibble: brightness 3 with speed 2
    // gives 0x32.
    frame[6] = static_cast<uint8_t>((brightness << 4) | speed);
}

void BuildLiftoffSensorFrame(CommandFrame& frame, int liftoffHeight, int sensorFlag)
{
    StartFrame(frame, command::LiftoffSensor, 5);
    frame[5] = static_cast<uint8_t>(limits::ClampSetting(L"liftoff_height", liftoffHeight));
    // Bits 8 and 4 of sensorFlag each become a separate 0/1 byte. ParseLiftoffSensorReply reverses
    // this.
    frame[6] = (sensorFlag & 8) ? 1 : 0;
    frame[7] = (sensorFlag & 4) ? 1 : 0;
}

void BuildPowerFrame(CommandFrame& frame, int sleepLight, int moveWakeup, int moveCloseLight,
                     int buttonRespondTime)
{
    StartFrame(frame, command::Power, 4);
    frame[5] = static_cast<uint8_t>(limits::ClampSetting(L"sleep_light", sleepLight));
    frame[6] = static_cast<uint8_t>(limits::ClampSetting(L"move_wakeup", moveWakeup));
    frame[7] = static_cast<uint8_t>(limits::ClampSetting(L"move_closelight", moveCloseLight));
    frame[8] = static_cast<uint8_t>(limits::ClampSetting(L"button_respondtime", buttonRespondTime));
}

void BuildFactoryResetFrame(CommandFrame& frame)
{
    StartFrame(frame, command::FactoryReset, 1);
    frame[5] = 0xFF;
}

void BuildReadRequest(CommandFrame& frame, uint8_t code)
{
    // A read request carries only the command byte; everything else is zero.
    frame.fill(0);
    frame[1] = code;
}

std::wstring DpiValueKey(int level)
{
    return L"dpi_group" + std::to_wstring(level) + L"_value";
}

std::wstring DpiColourKey(int level)
{
    return L"dpi_group" + std::to_wstring(level) + L"_rgb";
}

bool ReplyBelongsTo(const uint8_t* reply, uint8_t code)
{
    // Replies carry their command in byte 0, whereas write frames put it in byte 1.
    return reply[0] == code;
}

bool IsUnsolicitedReport(const uint8_t* report)
{
    const auto kind = static_cast<UnsolicitedKind>(report[0]);
    return kind == UnsolicitedKind::ReceiverStatus || kind == UnsolicitedKind::DpiChanged;
}

SettingUpdates ParseReportRateReply(const uint8_t* reply)
{
    // The one rate byte is stored under both the wired and the wireless key.
    return {{L"report_rate", reply[4]}, {L"report_rate_wireless", reply[4]}};
}

SettingUpdates ParseDpiReply(const uint8_t* reply, int sensorCode)
{
    SettingUpdates updates;
    // The same nibble packing as BuildDpiFrame, read from byte 4. A count outside 1..kDpiLevels
    // drops the count and index updates.
    const int count = reply[4] & 0x0F;
    const int index = (reply[4] >> 4) & 0x0F;
    if (count >= 1 && count <= kDpiLevels) {
        updates.emplace_back(L"dpi_flag", count);
        updates.emplace_back(L"dpi_count", count);
        if (index < count) updates.emplace_back(L"dpi_index", index);
    }
    const int maximumRaw = MaximumRawCode(sensorCode);
    for (int k = 0; k < kDpiLevels; ++k) {
        // Level k sits at 5 + 4k as X low, X high, Y low, Y high. Level 0 is taken from its
        // Y pair, the others from their X pair.
        int at = k == 0 ? 7 : 5 + 4 * k;
        int raw = reply[at] | (reply[at + 1] << 8);
        // Raw codes above the sensor's maximum, and results under 50, are skipped, so the profile
        // keeps its stored level.
        if (raw > maximumRaw) continue;
        int dpi = RawToDpi(sensorCode, raw);
        if (dpi >= 50) updates.emplace_back(DpiValueKey(k), dpi);
    }
    return updates;
}

SettingUpdates ParseDpiColourReply(const uint8_t* reply)
{
    SettingUpdates updates;
    for (int k = 0; k < kDpiLevels; ++k)
        updates.emplace_back(DpiColourKey(k), GetColour(reply, 4 + 3 * k));
    return updates;
}

int MergeReadSensorFlag(int read, int stored)
{
    // Bits in kSensorFlagsOnMouse come from the mouse; every other bit keeps the stored value.
    return (read & kSensorFlagsOnMouse) | (stored & ~kSensorFlagsOnMouse);
}

SettingUpdates ParseLiftoffSensorReply(const uint8_t* reply)
{
    // A height byte of 0xFF is stored as 1.
    int height = reply[4] == 0xFF ? 1 : reply[4];
    int sensorFlag = (reply[5] == 1 ? 8 : 0) + (reply[6] == 1 ? 4 : 0);
    return {{L"liftoff_height", height}, {L"sensor_flag", sensorFlag}};
}

SettingUpdates ParsePowerReply(const uint8_t* reply)
{
    // Byte 5 is the wake setting; it stays as the profile has it.
    return {{L"sleep_light", reply[4]}, {L"move_closelight", reply[6]}, {L"button_respondtime", reply[7]}};
}

LightingReply ParseLightingReply(const uint8_t* reply)
{
    // Mode, brightness (high nibble) and speed (low nibble), in the same packing as byte 6 of
    // BuildLightingFrame.
    return {reply[4], (reply[5] >> 4) & 0x0F, reply[5] & 0x0F};
}

/*
 * Turns a profile's stored settings into command reports for the mouse, and runs the read-back
 * that asks the mouse for its settings and writes the answers into the store. Each Set method
 * reads its keys from the store, hands plain values to a CommandFrames builder and goes through
 * Send. Send takes the report length from the command code and traces a failure line for the write
 * commands that have one. ReadSettings sends the seven read requests in order and keeps only the
 * replies that echo their request. It writes everything parsed in one store transaction after the
 * last request.
 */
#include "app/device/DeviceCommands.h"

#include "app/device/CommandFrames.h"
#include "app/device/HidDeviceManager.h"
#include "app/store/SettingsStore.h"
#include "platform/Trace.h"

namespace {

// The failure lines of the write commands, as the rest of the device link writes them.
const char* FailureText(uint8_t code)
{
    switch (code) {
    case command::ReportRate:
        return "0x02: 设置回报率失败";
    case command::DpiColours:
        return "0x04: 设置鼠标DPI颜色数据失败";
    case command::Lighting:
        return "0x05: 设置灯光模式失败";
    case command::LiftoffSensor:
        return "0x02: 设置高级参数失败";
    case command::Power:
        return "0x07: 设置睡眠时间、移动关闭灯效使能";
    default:
        return nullptr; // 0x03, 0x0F and the read requests fail silently
    }
}

// Each parsed key is written as it stands, except "sensor_flag". For that key, MergeReadSensorFlag
// combines the read value with the stored one, so the bits the mouse does not carry are not lost
// by a read-back.
void Store(SettingsStore& store, int profile, const SettingUpdates& updates)
{
    for (const auto& [key, value] : updates) {
        const bool sensorFlag = key == L"sensor_flag";
        store.SetSettingInt(
            profile, key, sensorFlag ? MergeReadSensorFlag(value, store.GetSettingInt(profile, key)) : value);
    }
}

} // namespace

DeviceCommands::DeviceCommands(HidDeviceManager& device, SettingsStore& store)
    : m_device(device), m_store(store)
{
}

bool DeviceCommands::Send(uint8_t* frame, uint8_t code)
{
    // The same buffer goes out and, as ReadSettings relies on, holds the answer after a successful
    // send. The length comes from the command code, so the lighting, lift-off and power read
    // requests use the long report.
    if (m_device.SendCommand(frame, FrameLength(code), true)) return true;
    // There is no trace for codes without a failure text. A failed read request is only skipped by
    // ReadSettings.
    if (const char* text = FailureText(code)) platform::Trace(platform::TraceWarning, "%s", text);
    return false;
}

bool DeviceCommands::SetReportRate(int profile)
{
    CommandFrame frame;
    BuildReportRateFrame(frame, m_store.GetSettingInt(profile, L"report_rate"));
    return Send(frame.data(), command::ReportRate);
}

bool DeviceCommands::SetDpi(int profile, int sensorCode)
{
    std::array<int, kDpiLevels> dpis{};
    for (int k = 0; k < kDpiLevels; ++k)
        dpis[k] = m_store.GetSettingInt(profile, DpiValueKey(k));
    CommandFrame frame;
    // BuildDpiFrame clamps the stage values to the sensor's range and converts them to raw codes.
    // dpi_index and dpi_count go through as stored.
    BuildDpiFrame(frame, sensorCode, m_store.GetSettingInt(profile, L"dpi_index"),
                  m_store.GetSettingInt(profile, L"dpi_count"), dpis);
    return Send(frame.data(), command::Dpi);
}

bool DeviceCommands::SetDpiColours(int profile)
{
    std::array<int, kDpiLevels> colours{};
    for (int k = 0; k < kDpiLevels; ++k)
        colours[k] = m_store.GetSettingInt(profile, DpiColourKey(k));
    CommandFrame frame;
    BuildDpiColourFrame(frame, colours);
    return Send(frame.data(), command::DpiColours);
}

bool DeviceCommands::SetLighting(int profile, int lightingMode)
{
    // The active mode is stored before the record lookup, so it changes even when the call then
    // returns false without sending.
    m_store.SetActiveLightMode(profile, lightingMode);
    LightRecord record;
    if (!m_store.GetLightRecord(profile, lightingMode, record)) return false;
    LightingValues light;
    light.mode = record.mode;
    light.brightness = record.brightness;
    light.speed = record.speed;
    for (int i = 0; i < kLightColours; ++i)
        light.colours[i] = record.color_value[i];
    CommandFrame frame;
    BuildLightingFrame(frame, light);
    return Send(frame.data(), command::Lighting);
}

bool DeviceCommands::SetLiftoffSensor(int profile)
{
    CommandFrame frame;
    BuildLiftoffSensorFrame(frame, m_store.GetSettingInt(profile, L"liftoff_height"),
                            m_store.GetSettingInt(profile, L"sensor_flag"));
    return Send(frame.data(), command::LiftoffSensor);
}

bool DeviceCommands::SetPowerOptions(int profile)
{
    CommandFrame frame;
    BuildPowerFrame(frame, m_store.GetSettingInt(profile, L"sleep_light"),
                    m_store.GetSettingInt(profile, L"move_wakeup"),
                    m_store.GetSettingInt(profile, L"move_closelight"),
                    m_store.GetSettingInt(profile, L"button_respondtime"));
    return Send(frame.data(), command::Power);
}

bool DeviceCommands::SendFactoryReset()
{
    CommandFrame frame;
    BuildFactoryResetFrame(frame);
    return Send(frame.data(), command::FactoryReset);
}

ReadBackResult DeviceCommands::ReadSettings(int profile, int sensorCode)
{
    ReadBackResult result;
    SettingUpdates updates;
    LightingReply light;
    const uint8_t requests[] = {command::ReadOpen,       command::ReadReportRate, command::ReadDpi,
                                command::ReadDpiColours, command::ReadLighting,   command::ReadLiftoffSensor,
                                command::ReadPower};
    for (uint8_t code : requests) {
        CommandFrame frame;
        BuildReadRequest(frame, code);
        // A failed send skips only this request. The later requests are still tried, and the
        // answers already collected are still stored.
        if (!Send(frame.data(), code)) continue;
        const uint8_t* reply = frame.data();
        // A reply that echoes another command, such as a late answer or an unsolicited report, is
        // dropped rather than parsed into the wrong keys. It does not count as accepted.
        if (!ReplyBelongsTo(reply, code)) {
            platform::Trace(platform::TraceWarning, "0x%02X: reply of 0x%02X ignored", code, reply[0]);
            continue;
        }
        // ReadOpen counts here too, so accepted runs from 0 to 7 even though 0x11 adds no keys.
        ++result.accepted;
        SettingUpdates add;
        switch (code) {
        case command::ReadReportRate:
            add = ParseReportRateReply(reply);
            break;
        case command::ReadDpi:
            add = ParseDpiReply(reply, sensorCode);
            break;
        case command::ReadDpiColours:
            add = ParseDpiColourReply(reply);
            break;
        case command::ReadLiftoffSensor:
            add = ParseLiftoffSensorReply(reply);
            break;
        case command::ReadPower:
            add = ParsePowerReply(reply);
            break;
        case command::ReadLighting:
            // Lighting is kept apart from the key list: it goes into the light record of the
            // reported mode, not into plain settings keys.
            light = ParseLightingReply(reply);
            result.lightingRead = true;
            result.lightingMode = light.mode;
            break;
        default:
            break; // 0x11 only opens the read-back
        }
        // The updates are only collected here; nothing reaches the store until every request has
        // been sent.
        updates.insert(updates.end(), add.begin(), add.end());
    }
    // The mouse is asked first and the store written after, in one transaction: the write
    // lock is held for milliseconds instead of across the device's replies, and a store that
    // cannot take it all keeps the profile as it was rather than half of what was read.
    result.stored = m_store.RunAtomically("read-back", [&] {
        Store(m_store, profile, updates);
        // Only the brightness and speed of the reported mode's record are replaced; its colours
        // stay as stored. When the profile has no record for that mode, the active mode still
        // changes, but brightness and speed are dropped.
        if (result.lightingRead) {
            m_store.SetActiveLightMode(profile, light.mode);
            LightRecord record;
            if (m_store.GetLightRecord(profile, light.mode, record)) {
                record.brightness = light.brightness;
                record.speed = light.speed;
                m_store.UpdateLightRecord(light.mode, record);
            }
        }
        // The lambda always returns true; result.stored carries whether the store could apply the
        // transaction.
        return true;
    });
    return result;
}

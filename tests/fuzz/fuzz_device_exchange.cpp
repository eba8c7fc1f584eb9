// The command exchange against a scripted mouse that answers each read with whatever the input
// says: the right answer, an error status, the answer of another command, the late answer of
// the previous one, a receiver status or DPI report, a report cut short, or nothing at all.
// The link must accept an answer exactly when the right one came, never read more than its
// limit per command, and hand every status and DPI report to the notification handling in the
// order it arrived.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "app/device/CommandFrames.h"
#include "app/device/HidDeviceManager.h"
#include "platform/HidTransport.h"
#include "platform/Trace.h"

namespace {

// The link's read limit per command; more reads mean the wait does not end.
constexpr int MaxReadsPerCommand = 50;
// What the link keeps of status and DPI reports between two polls.
constexpr size_t HeldLimit = 16;

enum class Answer : uint8_t
{
    Nothing,
    Right,
    ErrorStatus,
    OtherCommand,
    PreviousCommand,
    Unsolicited,
    Count
};

struct Script
{
    const uint8_t* data = nullptr;
    size_t size = 0;

    bool Empty() const { return size == 0; }
    uint8_t Next()
    {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
};

class ScriptedMouse : public platform::HidDevice
{
public:
    Script script;
    bool quiet = true; // set-up and draining: only the device information is answered
    uint8_t command = 0;
    uint8_t previous = 0;
    bool answered = false; // the right answer to `command` has been delivered
    int reads = 0;
    std::deque<std::vector<uint8_t>> unsolicited;

    int Write(const uint8_t* data, size_t length) override
    {
        previous = command;
        command = length > 1 ? data[1] : 0;
        answered = false;
        reads = 0;
        return static_cast<int>(length);
    }

    int ReadTimeout(uint8_t* out, size_t capacity, int) override
    {
        ++reads;
        if (quiet) return command == command::DeviceInfo && reads == 1 ? Info(out, capacity) : 0;
        if (script.Empty() || capacity < 2) return 0;
        const auto answer = static_cast<Answer>(script.Next() % static_cast<uint8_t>(Answer::Count));
        const size_t length = std::clamp<size_t>(1 + script.Next() % 64, 1, capacity);
        std::vector<uint8_t> report(length);
        for (size_t i = 2; i < length; ++i)
            report[i] = script.Next();
        switch (answer) {
        case Answer::Nothing:
            return 0;
        case Answer::Right:
            report[0] = command;
            break;
        case Answer::ErrorStatus:
            report[0] = command;
            if (length > 1) report[1] = static_cast<uint8_t>(1 + script.Next() % 255);
            break;
        case Answer::OtherCommand:
            report[0] = script.Next();
            if (report[0] == command || IsUnsolicitedReport(report.data())) report[0] = command ^ 0x40;
            break;
        case Answer::PreviousCommand:
            if (previous == command) return 0;
            report[0] = previous;
            break;
        case Answer::Unsolicited:
            report[0] = script.Next() & 1 ? 0xD1 : 0xD2;
            if (length > 1) report[1] = script.Next();
            break;
        case Answer::Count:
            return 0;
        }
        if (answer == Answer::Right && length >= 2) answered = true;
        if (answer == Answer::Unsolicited) {
            std::vector<uint8_t> kept(HidDeviceManager::InfoLength, 0);
            std::copy(report.begin(), report.end(), kept.begin());
            unsolicited.push_back(kept);
            if (unsolicited.size() > HeldLimit) unsolicited.pop_front();
        }
        std::memcpy(out, report.data(), length);
        return static_cast<int>(length);
    }

private:
    static int Info(uint8_t* out, size_t capacity)
    {
        uint8_t info[33] = {command::DeviceInfo, 0, 0, 0, 'K', 'V', '0', '1', 0, 1, 17, 0x40, 0, 80, 1};
        const size_t length = std::min(capacity, sizeof info);
        std::memcpy(out, info, length);
        return static_cast<int>(length);
    }
};

class ScriptedTransport : public platform::HidTransport
{
public:
    ScriptedMouse* mouse = nullptr;
    bool Init() override { return true; }
    std::vector<platform::HidInterfaceInfo> Enumerate() override
    {
        return {{"/dev/hidraw-fuzz0", 0x1209, 0x0001, 0x0103, 0xFF01, 0x0010, 2}};
    }
    std::unique_ptr<platform::HidDevice> OpenPath(const std::string&) override
    {
        auto device = std::make_unique<ScriptedMouse>();
        mouse = device.get();
        return device;
    }
};

const uint8_t Commands[] = {
    command::ReportRate, command::Dpi,       command::DpiColours,        command::Lighting,
    command::Power,      command::Macro,     command::ButtonFunctions,   command::ReadOpen,
    command::ReadDpi,    command::ReadPower, command::ReadLiftoffSensor, command::ReadReportRate,
};

void Check(bool holds)
{
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string& home = FuzzHome();
    (void)home;
    static InstantClock clock;
    static ScriptedTransport transport;
    static bool once = [] {
        platform::SetClock(&clock);
        platform::SetHidTransport(&transport);
        platform::SetTraceSink([](int, const std::string&) {});
        return true;
    }();
    (void)once;

    HidDeviceManager& manager = HidDeviceManager::Instance();
    manager.ResetForTests();
    DeviceDefinition definition;
    definition.vendorId = 0x1209;
    definition.productId = 0x0001;
    definition.deviceType = 101;
    definition.connectionMode = 0;
    definition.deviceId = L"KV01";
    manager.AddDefinition(definition);
    manager.RefreshDevices();
    manager.SetCurrentDeviceType(101);
    ScriptedMouse* mouse = transport.mouse;
    if (!mouse || !manager.CurrentHandle()) std::abort();
    mouse->script = Script{data, size};

    for (int round = 0; round < 64 && !mouse->script.Empty(); ++round) {
        const uint8_t code = Commands[mouse->script.Next() % std::size(Commands)];
        CommandFrame frame{};
        frame[1] = code;
        mouse->quiet = false;
        const bool ok = manager.SendCommand(frame.data(), FrameLength(code), true);
        mouse->quiet = true;
        Check(mouse->reads <= MaxReadsPerCommand);
        Check(ok == mouse->answered);
        if (ok) Check(frame[0] == code && frame[1] == 0);

        // Drain what the wait held back: the same reports, in order, then nothing.
        while (!mouse->unsolicited.empty()) {
            uint8_t buffer[HidDeviceManager::InfoLength] = {};
            int type = 0;
            Check(manager.PollNotification(buffer, type));
            Check(std::memcmp(buffer, mouse->unsolicited.front().data(), sizeof buffer) == 0);
            mouse->unsolicited.pop_front();
        }
        uint8_t rest[HidDeviceManager::InfoLength] = {};
        int type = 0;
        Check(!manager.PollNotification(rest, type));
    }
    manager.ResetForTests();
    transport.mouse = nullptr;
    return 0;
}

// What a mouse, a receiver or something pretending to be one sends, as the device link reads
// it: device-information replies during enumeration, command replies (the read-back parsed
// into settings), and unsolicited receiver-status and DPI reports handled by the worker.
// Reports of any length and content, missing replies and late ones must never crash, read out
// of bounds or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "app/device/DeviceObserver.h"
#include "app/device/DeviceTaskWorker.h"
#include "app/device/HidDeviceManager.h"
#include "app/store/SettingsStore.h"
#include "platform/HidTransport.h"
#include "platform/Trace.h"

namespace {

// The fuzz input, taken report by report: one length byte (0: nothing arrives within the
// read's time-out), then that many bytes.
struct Input
{
    const uint8_t* data = nullptr;
    size_t size = 0;

    int NextReport(uint8_t* out, size_t capacity)
    {
        if (size == 0) return 0;
        size_t length = std::min<size_t>(data[0], capacity);
        ++data, --size;
        length = std::min(length, size);
        std::memcpy(out, data, length);
        data += length, size -= length;
        return static_cast<int>(length);
    }
};

class FuzzDevice : public platform::HidDevice
{
public:
    explicit FuzzDevice(Input& input) : m_input(input) {}
    int Write(const uint8_t*, size_t length) override { return static_cast<int>(length); }
    int ReadTimeout(uint8_t* data, size_t length, int) override { return m_input.NextReport(data, length); }

private:
    Input& m_input;
};

class FuzzTransport : public platform::HidTransport
{
public:
    Input input;
    bool Init() override { return true; }
    std::vector<platform::HidInterfaceInfo> Enumerate() override
    {
        // A cable interface and a receiver interface of one model, each with the vendor
        // collection the link talks to.
        platform::HidInterfaceInfo cable{"/dev/hidraw-fuzz0", 0x1209, 0x0001, 0x0103, 0xFF01, 0x0010, 2};
        platform::HidInterfaceInfo receiver{"/dev/hidraw-fuzz1", 0x1209, 0x0002, 0x0101, 0xFF01, 0x0010, 2};
        return {cable, receiver};
    }
    std::unique_ptr<platform::HidDevice> OpenPath(const std::string&) override
    {
        return std::make_unique<FuzzDevice>(input);
    }
};

DeviceDefinition Definition(int pid, int mode)
{
    DeviceDefinition d;
    d.vendorId = 0x1209;
    d.productId = pid;
    d.deviceType = 101;
    d.connectionMode = mode;
    d.deviceId = L"KV01";
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string& home = FuzzHome();
    (void)home;
    static InstantClock clock;
    static FuzzTransport transport;
    static DeviceObserver observer;
    // Never opened: every store operation fails quietly, which the link must survive too.
    static SettingsStore store;
    static bool once = [] {
        platform::SetClock(&clock);
        platform::SetHidTransport(&transport);
        platform::SetTraceSink([](int, const std::string&) {});
        return true;
    }();
    (void)once;
    transport.input = Input{data, size};

    HidDeviceManager& manager = HidDeviceManager::Instance();
    manager.ResetForTests();
    manager.AddDefinition(Definition(0x0001, 0));
    manager.AddDefinition(Definition(0x0002, 1));
    DeviceTaskWorker worker(manager, store, observer);
    worker.SetProfile(1);
    worker.RunTask(DeviceTask::ReadArrived); // refresh, select, read the mouse's settings
    worker.SetDevicePresent(true);
    for (int pass = 0; pass < 32 && transport.input.size > 0; ++pass)
        worker.RunPass();                     // unsolicited reports
    worker.RunTask(DeviceTask::WriteProfile); // the replies of a whole-profile write
    manager.ResetForTests();
    return 0;
}

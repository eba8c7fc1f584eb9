// Hot-plug notifications: the sysfs path of a hidraw node as udev reports it, turned into the
// notification path, and the notification path matched against the models by the device
// manager. Any text must be taken apart without crashing or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/device/HidDeviceManager.h"
#include "platform/DeviceNotifier.h"
#include "platform/Trace.h"
#include "platform/UdevDeviceNotifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzHome();
        platform::SetTraceSink([](int, const std::string&) {});
        DeviceDefinition d;
        d.vendorId = 0x1209, d.productId = 0x0001, d.deviceType = 101, d.connectionMode = 0;
        HidDeviceManager::Instance().AddDefinition(d);
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first line is the sysfs path, the rest the node name.
    const size_t cut = text.find('\n');
    const std::string devPath = text.substr(0, cut);
    const std::string node = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    platform::DeviceChange change;
    if (platform::UdevDeviceNotifier::ChangeFromDevPath(devPath, node, change))
        HidDeviceManager::Instance().UpdateUSBDevice(true, change.path, true, 0xFF01, 0x0010, true);
    // The raw text as a notification path too: other backends build their own.
    HidDeviceManager::Instance().UpdateUSBDevice(size % 2 == 0, text, size % 3 == 0, 0xFF01, 0x0010, true);
    return 0;
}

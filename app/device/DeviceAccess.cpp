#include "app/device/DeviceAccess.h"

#include "platform/Paths.h"
#include "platform/Text.h"

std::string ShippedUdevRulePath()
{
    const std::string folder = platform::ProgramFolder();
    const size_t slash = folder.rfind('/');
    const std::string prefix = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return prefix + "/lib/udev/rules.d/70-korvane.rules";
}

std::wstring InaccessibleDeviceText()
{
    // The udev daemon reads /etc/udev/rules.d whatever the install prefix; reloading and
    // triggering applies the rule to the mouse already attached, without replugging it.
    return L"attached but not accessible: install the udev rule with \"sudo cp " +
           platform::FromUtf8(ShippedUdevRulePath()) +
           L" /etc/udev/rules.d/ && sudo udevadm control --reload && sudo udevadm trigger\"";
}

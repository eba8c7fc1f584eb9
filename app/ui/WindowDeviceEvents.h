#pragma once
// The device link's steps as the window thread receives them: the DeviceObserver hooks, plus
// the three steps whose data the worker's thread prepares for the window (the model's
// description, why no device can be used, the outcome of the version check).
#include "app/device/DeviceObserver.h"
#include "app/device/VersionCheck.h"
#include "app/documents/DeviceDescription.h"

#include <memory>
#include <string>

class WindowDeviceEvents : public DeviceObserver
{
public:
    // The selected model, with the description read for it (null when there is none to read).
    virtual void OnModelSelected(int deviceType, std::shared_ptr<const DeviceDescription> description) {}
    // The view to show; diagnosis says why no device can be used (mode None only, may be empty).
    virtual void OnViewChosen(ConnectionMode mode, const std::wstring& diagnosis) {}
    virtual void OnFirmwareChecked(int deviceType, const FirmwareUpdateState& state) {}
};

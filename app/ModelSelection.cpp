/*
 * Points the task worker at one mouse model. It creates the db folder, loads the model's
 * description, and hands the worker its lighting support, light effects and a per-profile defaults
 * callback.
 */
#include "app/ModelSelection.h"

#include "app/device/DeviceTaskWorker.h"
#include "platform/Paths.h"

bool UseModel(DeviceTaskWorker& worker, int deviceType, DeviceDescription& description)
{
    platform::MakeFolders(platform::SettingsFolder() + "db");
    const bool loaded = LoadDeviceDescription(description, deviceType);
    worker.SetLightingSupported(description.hasLighting);
    worker.SetLightEffects(description.lightEffects);
    worker.SetProfileDefaults([description, deviceType](int profile, bool dpiOnly) {
        DeviceDescription copy = description;
        ApplyDeviceDefaults(copy, deviceType, profile, dpiOnly);
    });
    return loaded;
}

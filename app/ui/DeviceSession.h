#pragma once
// What the window knows now about the mouse it shows: kept on the window thread, changed only
// by the device steps the window applies and by the user's choices.
#include "app/device/VersionCheck.h"
#include "app/documents/DeviceDescription.h"

#include <memory>
#include <string>

struct DeviceSession
{
    int selectedDevice = 0;  // device type whose pages are shown
    bool connected = false;  // the selected device is online (the profile button checks it)
    int connectionMode = -1; // of the current device: -1 none, 0 cable, 1 receiver
    bool present = false;    // any record was found by the last refresh
    bool settled = false;    // the start-up refresh has ended (device read, or none found)
    int profile = 0;         // active profile
    int battery = 100;
    int charging = 0;
    int releaseNumber = 0; // of the current device's connection
    int sensorCode = 0;
    int dpiMinimum = 50;
    int dpiMaximum = 26000;
    int sliderMaximum = 520;
    int reportRateCount = 4;
    int dpiStage = -1;     // as the mouse last reported it (its own DPI button), -1 none yet
    int dpiStageCount = 0; // likewise
    std::shared_ptr<const DeviceDescription> description; // of the selected model
    FirmwareUpdateState firmware;
};

#pragma once
// One step the device link asks the window to show, as plain data. The task worker produces
// them (UiDeviceObserver) and the window thread applies them in the order they were made.
#include "app/device/VersionCheck.h"
#include "app/documents/DeviceDescription.h"

#include <memory>
#include <string>

enum class DeviceUpdateKind
{
    AllDevicesState,       // a = state
    DeviceState,           // a = type, b = connection mode, c = online state
    DeviceVersion,         // a = type, b = release number
    DeviceSelected,        // a = type, description = the model's description
    DevicesRefreshed,      //
    ShowView,              // a = connection mode (-1 none, 0 cable, 1 receiver), text1 = why none can be used
    DevicePresent,         // a = 1 present
    CloseTransientPopups,  //
    RefreshButtonPage,     //
    RefreshMacroPage,      //
    RefreshPerformancePage,//
    RefreshLightingPage,   //
    DeviceInformation,     // a = type, b = release number
    SelectFirstButton,     //
    EndMacroRecording,     //
    ShowEmptyState,        // a = 1 empty
    BatteryInfo,           // a = level, b = charging
    DeviceBattery,         // a = type, b = charging, c = level
    SensorRange,           // a = sensor, b = DPI minimum, c = DPI maximum, d = slider maximum, texts
    ReportRateCount,       // a = count
    DpiStage,              // a = stage, b = DPI, c = colour (0x00BBGGRR)
    DpiCount,              // a = count
    DpiIndex,              // a = index
    DpiSlider,             // a = slider value
    DpiPopup,              // a = DPI
    FirmwareChecked,       // firmware = the outcome, a = type
    CloseUpdateTip,        //
    ApplyPointerSetting,   //
    ReceiverStatus,        // a = type, b = connected, c = battery, d = charging
    DpiChanged,            // a = type, b = index, c = count
};

struct DeviceUpdate
{
    DeviceUpdateKind kind = DeviceUpdateKind::DevicesRefreshed;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    std::wstring text1;
    std::wstring text2;
    std::shared_ptr<const DeviceDescription> description;
    FirmwareUpdateState firmware;
};

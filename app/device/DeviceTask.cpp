/*
 * Gives each DeviceTask value its enumerator name for the worker's trace lines.
 */
#include "app/device/DeviceTask.h"

const char* DeviceTaskName(DeviceTask task)
{
    // The switch has no default, so a compiler can warn when an enumerator is added without a name
    // here. A value cast from an integer outside the list falls through to "Unknown".
    switch (task) {
    case DeviceTask::None:
        return "None";
    case DeviceTask::ReadAllDevices:
        return "ReadAllDevices";
    case DeviceTask::ReadArrived:
        return "ReadArrived";
    case DeviceTask::ReadAfterRemoval:
        return "ReadAfterRemoval";
    case DeviceTask::ReadChosenDevice:
        return "ReadChosenDevice";
    case DeviceTask::WriteProfile:
        return "WriteProfile";
    case DeviceTask::WriteButtons:
        return "WriteButtons";
    case DeviceTask::WriteLighting:
        return "WriteLighting";
    case DeviceTask::WriteDpi:
        return "WriteDpi";
    case DeviceTask::WriteDpiColours:
        return "WriteDpiColours";
    case DeviceTask::WriteReportRate:
        return "WriteReportRate";
    case DeviceTask::WriteLiftOffSensor:
        return "WriteLiftOffSensor";
    case DeviceTask::WritePower:
        return "WritePower";
    case DeviceTask::ResetDpi:
        return "ResetDpi";
    case DeviceTask::FactoryReset:
        return "FactoryReset";
    case DeviceTask::ApplyPointerSetting:
        return "ApplyPointerSetting";
    case DeviceTask::FirmwareUpdate:
        return "FirmwareUpdate";
    case DeviceTask::CloseUpdateTip:
        return "CloseUpdateTip";
    }
    return "Unknown";
}

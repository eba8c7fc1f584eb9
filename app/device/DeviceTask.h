#pragma once
// The jobs the task worker runs, one per pass. The values are the codes the traces and the
// device-change path have always used, so a log read beside an older one still matches.
enum class DeviceTask : int
{
    None = 0,                 // nothing queued (a pass that polled instead)
    ReadAllDevices = 1,       // re-enumerate, select, read the mouse (start-up)
    ReadArrived = 2,          // a known device arrived: select and read it
    ReadAfterRemoval = 3,     // an interface went away: select what is left
    ReadChosenDevice = 4,     // the user chose a receiver's mouse on the home page
    WriteProfile = 5,         // every setting of the current profile to the mouse
    WriteButtons = 6,         // button functions (with a newly assigned macro)
    WriteLighting = 8,        // the current lighting effect
    WriteDpi = 9,             // DPI stages
    WriteDpiColours = 10,     // DPI stage colours
    WriteReportRate = 11,     // report rate
    WriteLiftOffSensor = 12,  // lift-off distance and sensor options
    WritePower = 13,          // sleep and wake options
    ResetDpi = 18,            // the model's own DPI stages, stored and sent
    FactoryReset = 20,        // the mouse and every stored profile back to factory settings
    ApplyPointerSetting = 22, // the settings page's pending pointer setting
    FirmwareUpdate = 24,      // taken from the queue without effect: updates run outside the worker
    CloseUpdateTip = 27,      // closes the update tip dialog
};

// The task's name for traces ("WriteDpi"); "Unknown" for a value outside the list.
const char* DeviceTaskName(DeviceTask task);

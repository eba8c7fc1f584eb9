#pragma once
// The task worker: all device traffic runs here, one DeviceTask per pass, on the worker thread.
// The user interface stores a setting and enqueues a task; when the queue is empty and a
// device is present, a pass polls one unsolicited report (DPI change 0xD2, receiver status
// 0xD1). Every step the user interface must show goes to the DeviceObserver, in order.
// DeviceTask.h says what each task does; one the worker has no step for is taken from the
// queue without effect.
//
// Tests drive it without a thread: Enqueue(), then RunPass() on the test thread.
#include "app/device/CThreadBasic.h"
#include "app/device/DeviceDefinition.h"
#include "app/device/DeviceTask.h"
#include "app/store/SettingsStore.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class DeviceObserver;
class HidDeviceManager;
class SettingsStore;

// What the worker knows of the current device (the main window's device state).
struct DeviceState
{
    int profile = 0;            // current profile number
    bool devicePresent = false; // records were found by the last refresh (enables polling)
    int connectionFlag = 0;     // byte 14 of the device information
    int battery = 0;
    int charging = 0;
    int sensorCode = 0;
    int infoWord = 0; // bytes 8-9 of the device information
    int dpiMinimum = 50;
    int dpiMaximum = 26000;
    int sliderMinimum = 1;
    int sliderMaximum = 520;
    int reportRateCount = 4;
    int lightMode = -1;    // -1: not known yet (the profile's active mode is used)
    int lastDpiIndex = -1; // as last reported by the mouse (0xD2)
    int lastDpiCount = 0;
    bool receiverLatch = false; // a receiver reported the mouse connected
};

class DeviceTaskWorker : public CThreadBasic
{
public:
    DeviceTaskWorker(HidDeviceManager& device, SettingsStore& store, DeviceObserver& observer);
    ~DeviceTaskWorker() override;

    // Appends a task (any thread).
    void Enqueue(DeviceTask task);
    size_t QueueSize() const;
    std::vector<DeviceTask> Queue() const;

    // Starts the worker thread (2 ms between passes); Stop waits up to 1000 ms.
    bool Start();
    void Stop();
    // Stop for a process that is about to end at once: waits up to waitMs and never joins (a
    // pass stuck on the device ends with the process). True when the worker ended in time.
    bool StopWithin(int waitMs);
    // Cleared by Stop(): long requests made for the worker (the version check) give up when it
    // is, so that stopping never waits for a server's time-out.
    const std::atomic<bool>* KeepGoing() const { return &m_keepGoing; }

    // One pass: the first queued task, or one notification when the queue is empty and a device
    // is present. Returns the task run (None when it polled or idled).
    DeviceTask RunPass();
    // Runs one task now, on the calling thread.
    void RunTask(DeviceTask task);

    // The read-back of the mouse's configuration into the current profile.
    bool ReadDeviceConfig();
    // Steps 1 and 2 of the read-back: battery display and the current record's device
    // information (sensor table, report rates, battery). Returns the connection flag.
    int TakeDeviceInformation();
    // Refresh and select (the read tasks); sets the device-present flag.
    bool RefreshAndSelect();
    void WriteWholeProfile();
    void FactoryReset();
    void HandleNotification();

    // ---- main window's state ----
    DeviceState State() const;
    void SetProfile(int profile);
    void SetLightingSupported(bool supported);
    // The effects the model offers: a profile without lighting records gets their defaults
    // before its lighting is read from the mouse or shown.
    void SetLightEffects(const LightEffectFlags& effects);
    void SetLightMode(int mode);
    void SetDevicePresent(bool present);
    // The configuration's definitions, re-added to the device manager by task 1.
    void SetDefinitions(const std::vector<DeviceDefinition>& definitions);
    // Lays the model's defaults (its device description) over a profile: every default for a new
    // profile (EnsureProfiles) and the factory reset, the DPI part only (dpiOnly) for task 18.
    void SetProfileDefaults(std::function<void(int profile, bool dpiOnly)> apply);
    // A button whose macro is new or was edited: its events go out with the next task 6.
    void MarkPendingMacro(int button);
    // Forget which device types were read in this run (restoring factory settings).
    void ClearReadTypes();
    bool WasRead(int deviceType) const;
    // Why the last read-back or factory reset could not write the store (empty when it
    // could), cleared by taking it: the caller reports it instead of the stale values.
    std::string TakeStoreFailure();

protected:
    void Pass() override;

private:
    void ReadTask(DeviceTask task);
    void DeviceInfoTask();
    void DpiFromStore();
    void SendDpiFromStore();
    void ApplyProfileDefaults(int profile, bool dpiOnly);
    void RefreshPages(bool withMacroPage);
    // With lighting: the profile's default records when it has none, then the page; false
    // without lighting.
    bool RefreshLighting();
    int EnsureProfiles();
    int OnlineDeviceCount() const;
    int Profile() const;
    int SensorCode() const;
    int CurrentLightMode();

    HidDeviceManager& m_device;
    SettingsStore& m_store;
    DeviceObserver& m_observer;

    mutable std::mutex m_queueMutex;
    std::deque<DeviceTask> m_queue;

    mutable std::mutex m_stateMutex;
    DeviceState m_state;
    bool m_lightingSupported = true;
    LightEffectFlags m_lightEffects{};
    std::set<int> m_pendingMacroButtons; // whose macros go out with the next task 6
    std::set<int> m_readTypes;
    std::vector<DeviceDefinition> m_definitions;
    bool m_haveDefinitions = false;
    std::function<void(int, bool)> m_profileDefaults;
    std::string m_storeFailure;
    std::atomic<bool> m_keepGoing{true};
};

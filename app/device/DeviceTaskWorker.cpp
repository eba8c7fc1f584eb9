/*
 * Runs the device jobs on a worker thread. Each pass takes one queued DeviceTask and runs it or,
 * with the queue empty and a device present, polls for one unsolicited report. The window thread
 * feeds the worker through Enqueue and the setters; m_stateMutex guards the shared DeviceState,
 * the definitions, the profile-defaults callback and the pending macro buttons, while the queue
 * has its own mutex. Read tasks refresh and select the device, take its information block and read
 * its settings into the store once per device type per run. Write tasks send the store's values
 * through DeviceCommands and ButtonCommands, and notifications update the store and the pages.
 * Results reach the user interface only through DeviceObserver calls, in the order the steps
 * happen.
 */
#include "app/device/DeviceTaskWorker.h"

#include "app/device/ButtonCommands.h"
#include "app/device/CommandFrames.h"
#include "app/device/DeviceCommands.h"
#include "app/device/DeviceObserver.h"
#include "app/device/HidDeviceManager.h"
#include "app/device/SensorTable.h"
#include "app/store/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace {

void Sleep(int ms)
{
    platform::GetClock().SleepMs(ms);
}

constexpr int StoredDpiStages = 7; // the DPI page shows up to seven stages; six travel

} // namespace

DeviceTaskWorker::DeviceTaskWorker(HidDeviceManager& device, SettingsStore& store, DeviceObserver& observer)
    : m_device(device), m_store(store), m_observer(observer)
{
}

DeviceTaskWorker::~DeviceTaskWorker()
{
    Stop();
}

// ---------------------------------------------------------------- queue and passes

void DeviceTaskWorker::Enqueue(DeviceTask task)
{
    // Tasks run in the order queued, duplicates included. Enqueue may be called from any thread,
    // including the worker's own notification handling.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(task);
}

size_t DeviceTaskWorker::QueueSize() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

std::vector<DeviceTask> DeviceTaskWorker::Queue() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // The copy is taken under the lock, so the caller can inspect it while the worker keeps
    // popping.
    return {m_queue.begin(), m_queue.end()};
}

bool DeviceTaskWorker::Start()
{
    // A second Start while the thread runs is refused. m_keepGoing is set back before the thread
    // starts, because Stop and StopWithin clear it.
    if (IsRunning()) return false;
    m_keepGoing = true;
    return StartThread(1, 2, platform::GetClock().NowMs());
}

void DeviceTaskWorker::Stop()
{
    // The flag is cleared before the wait. KeepGoing() is what OnVersionCheck hands to its
    // request, so a cleared flag lets that request give up instead of holding the stop.
    m_keepGoing = false;
    StopThread(1000);
}

bool DeviceTaskWorker::StopWithin(int waitMs)
{
    m_keepGoing = false;
    // Works like Stop, but returns what AskToStop reports for the given wait instead of using a
    // fixed one.
    return AskToStop(waitMs);
}

void DeviceTaskWorker::Pass()
{
    // The pass's task is discarded; RunPass returns it for callers that need it.
    RunPass();
}

DeviceTask DeviceTaskWorker::RunPass()
{
    DeviceTask task = DeviceTask::None;
    bool took = false;
    {
        // Only the pop is under the queue lock, so Enqueue from another thread is never blocked
        // while a task runs.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_queue.empty()) {
            task = m_queue.front();
            m_queue.pop_front();
            took = true;
        }
    }
    // A pass runs one queued task, whatever it is, or polls: never both.
    if (took) {
        RunTask(task);
        return task;
    }
    // Polling waits for a present device; State() copies the state under its lock.
    if (State().devicePresent) HandleNotification();
    return DeviceTask::None;
}

void DeviceTaskWorker::RunTask(DeviceTask task)
{
    platform::Trace(3, "worker: task %s", DeviceTaskName(task));
    // A new DeviceCommands is built for every task; it holds only references to the device and the
    // store.
    DeviceCommands commands(m_device, m_store);
    switch (task) {
    case DeviceTask::ReadAllDevices:
    case DeviceTask::ReadArrived:
    case DeviceTask::ReadAfterRemoval:
        ReadTask(task);
        break;
    case DeviceTask::ReadChosenDevice:
        DeviceInfoTask();
        break;
    case DeviceTask::WriteProfile:
        WriteWholeProfile();
        break;
    case DeviceTask::WriteButtons: {
        std::set<int> pending;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            // The set is swapped out under the lock, so buttons marked while these functions are
            // being sent stay pending for the next WriteButtons task.
            pending.swap(m_pendingMacroButtons);
        }
        ButtonCommands(m_device, m_store).SendButtonFunctions(Profile(), pending);
        break;
    }
    case DeviceTask::WriteLighting:
        // CurrentLightMode falls back to the store's active mode when the worker holds none.
        commands.SetLighting(Profile(), CurrentLightMode());
        break;
    case DeviceTask::WriteDpi:
        commands.SetDpi(Profile(), SensorCode());
        break;
    case DeviceTask::WriteDpiColours:
        commands.SetDpiColours(Profile());
        break;
    case DeviceTask::WriteReportRate:
        commands.SetReportRate(Profile());
        break;
    case DeviceTask::WriteLiftOffSensor:
        commands.SetLiftoffSensor(Profile());
        break;
    case DeviceTask::WritePower:
        commands.SetPowerOptions(Profile());
        break;
    case DeviceTask::ResetDpi:
        // The DPI page's reset: the model's own stages, not what the profile holds.
        ApplyProfileDefaults(Profile(), true);
        SendDpiFromStore();
        break;
    case DeviceTask::FactoryReset:
        FactoryReset();
        break;
    case DeviceTask::ApplyPointerSetting:
        m_observer.OnApplyPointerSetting();
        break;
    case DeviceTask::CloseUpdateTip:
        Sleep(100);
        m_observer.OnCloseUpdateTip();
        Sleep(100);
        break;
    // None and FirmwareUpdate land here; the pass consumed them without effect.
    default:
        break; // nothing handles it
    }
}

// ---------------------------------------------------------------- state

DeviceState DeviceTaskWorker::State() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Returns a copy, so callers read a consistent snapshot without holding the lock.
    return m_state;
}

void DeviceTaskWorker::SetProfile(int profile)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_state.profile = profile;
}

void DeviceTaskWorker::SetLightingSupported(bool supported)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_lightingSupported = supported;
}

void DeviceTaskWorker::SetLightEffects(const LightEffectFlags& effects)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_lightEffects = effects;
}

void DeviceTaskWorker::SetLightMode(int mode)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_state.lightMode = mode;
}

void DeviceTaskWorker::SetDevicePresent(bool present)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_state.devicePresent = present;
}

void DeviceTaskWorker::SetDefinitions(const std::vector<DeviceDefinition>& definitions)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_definitions = definitions;
    // Marks that definitions were given, so even an empty list replaces the manager's definitions
    // at the next ReadAllDevices.
    m_haveDefinitions = true;
}

void DeviceTaskWorker::SetProfileDefaults(std::function<void(int, bool)> apply)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_profileDefaults = std::move(apply);
}

void DeviceTaskWorker::MarkPendingMacro(int button)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Because m_pendingMacroButtons is a set, marking the same button twice keeps one entry.
    m_pendingMacroButtons.insert(button);
}

void DeviceTaskWorker::ClearReadTypes()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Forgets which device types were read, so the next read task reads each one from the mouse
    // again.
    m_readTypes.clear();
}

bool DeviceTaskWorker::WasRead(int deviceType) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_readTypes.count(deviceType) != 0;
}

int DeviceTaskWorker::Profile() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state.profile;
}

int DeviceTaskWorker::SensorCode() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state.sensorCode;
}

int DeviceTaskWorker::CurrentLightMode()
{
    int mode = -1;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        mode = m_state.lightMode;
    }
    // A negative mode in the state means the mouse has not reported one, so the profile's active
    // mode in the store is used. The lock is released first because Profile() takes the same
    // non-recursive mutex.
    return mode >= 0 ? mode : m_store.GetActiveLightMode(Profile());
}

void DeviceTaskWorker::ApplyProfileDefaults(int profile, bool dpiOnly)
{
    std::function<void(int, bool)> apply;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // The callback is copied under the lock and called outside it. The lock is then not held
        // while the callback runs, so a callback that uses the worker's locking methods does not
        // deadlock.
        apply = m_profileDefaults;
    }
    // Nothing happens before SetProfileDefaults has given a callback, nor for a profile number of
    // zero or below.
    if (apply && profile > 0) apply(profile, dpiOnly);
}

int DeviceTaskWorker::EnsureProfiles()
{
    // Profiles the store creates here get the model's full defaults (dpiOnly false). A positive
    // active profile becomes the worker's profile; a zero or negative result leaves the current
    // one unchanged.
    const int active = m_store.EnsureProfiles([this](int profile) { ApplyProfileDefaults(profile, false); });
    if (active > 0) SetProfile(active);
    return active;
}

int DeviceTaskWorker::OnlineDeviceCount() const
{
    std::set<int> online;
    // Counted by device type, so a model seen both on the cable and through its receiver counts
    // once.
    for (const HidDeviceRecord& r : m_device.Records())
        if (r.deviceType > 0 && r.onlineState == 1) online.insert(r.deviceType);
    return static_cast<int>(online.size());
}

// ---------------------------------------------------------------- read-back

bool DeviceTaskWorker::RefreshAndSelect()
{
    const bool present = m_device.RefreshAndSelect(m_observer);
    // The present flag gates notification polling in RunPass.
    SetDevicePresent(present);
    return present;
}

void DeviceTaskWorker::RefreshPages(bool withMacroPage)
{
    m_observer.OnRefreshButtonPage();
    // The lighting page comes last, through RefreshLighting, which also creates the default light
    // records.
    if (withMacroPage) m_observer.OnRefreshMacroPage();
    m_observer.OnRefreshPerformancePage();
    RefreshLighting();
}

bool DeviceTaskWorker::RefreshLighting()
{
    bool lighting = false;
    LightEffectFlags effects{};
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        lighting = m_lightingSupported;
        effects = m_lightEffects;
    }
    // Without lighting support, no records are made and the lighting page is not refreshed;
    // callers use the false result to skip lighting commands.
    if (!lighting) return false;
    // The page builds the records too, but on the window thread, later: what follows here (a
    // read-back, a write) must find them, or the mouse's lighting is lost or never sent.
    const int profile = Profile();
    if (profile > 0) m_store.CreateDefaultLightRecords(profile, effects);
    m_observer.OnRefreshLightingPage();
    return true;
}

int DeviceTaskWorker::TakeDeviceInformation()
{
    const int type = m_device.CurrentDeviceType();
    DeviceState s = State();
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // The flag is zeroed before the lookup, so when no current record exists and 0 is
        // returned, the state does not keep the previous device's flag.
        m_state.connectionFlag = 0;
    }
    // The stored level first, as "not charging" (100), until the device says otherwise.
    m_observer.OnBatteryInfo(s.battery, 100);
    m_observer.OnDeviceBattery(type, s.charging, 100);

    m_device.CurrentHandle(); // picks the current record
    HidDeviceRecord record;
    // Without a current record nothing more is shown, and the 0 makes ReadDeviceConfig stop the
    // read.
    if (!m_device.CurrentRecord(record)) return 0;
    const uint8_t* info = record.deviceInfo.data();
    // In the information block, byte 10 is the sensor code and byte 11 the report-rate code. Bytes
    // 8 and 9 form a little-endian word (0x34, 0x12 give 0x1234). Byte 12 is the charging value,
    // byte 13 the battery level and byte 14 the connection flag.
    const int sensor = info[10];
    const SensorRange range = SensorRangeOf(sensor);
    const int rates = ReportRateCount(info[11]);
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_state.dpiMinimum = range.minimum;
        m_state.dpiMaximum = range.maximum;
        m_state.sensorCode = sensor;
        m_state.infoWord = info[8] | (info[9] << 8);
        m_state.sliderMinimum = 1;
        m_state.sliderMaximum = range.sliderMaximum;
        m_state.reportRateCount = rates;
        m_state.connectionFlag = info[14];
        m_state.charging = info[12];
        m_state.battery = info[13];
        // The copy is taken inside the same lock, so the observer calls below report exactly what
        // was stored.
        s = m_state;
    }
    m_observer.OnSensorRange(sensor, range.minimum, range.maximum, range.minimumText, range.maximumText,
                             range.sliderMaximum);
    m_observer.OnReportRateCount(rates);
    m_observer.OnBatteryInfo(s.battery, s.charging);
    m_observer.OnDeviceBattery(type, s.charging, s.battery);
    return s.connectionFlag;
}

bool DeviceTaskWorker::ReadDeviceConfig()
{
    if (TakeDeviceInformation() == 0) {
        platform::Trace(2, "无线设备未连接");
        return false;
    }
    const int type = m_device.CurrentDeviceType();
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // The insert fails for a type already read in this run. That type's settings are not read
        // again until ClearReadTypes, and the call still counts as success.
        if (!m_readTypes.insert(type).second) return true; // read once per run
    }
    // Uses the sensor code just taken from the information block, so the DPI reply is converted
    // with the current sensor's range.
    const ReadBackResult result = DeviceCommands(m_device, m_store).ReadSettings(Profile(), SensorCode());
    if (!result.stored) {
        // Nothing of the read reached the store: the profile shows what it held before, and
        // the next read task tries again.
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_readTypes.erase(type);
        // The message is kept until TakeStoreFailure collects it; a later failure overwrites an
        // uncollected one.
        m_storeFailure = result.stored.message;
        return false;
    }
    // From here on, the mouse's reported lighting mode takes precedence over the store's active
    // mode in CurrentLightMode.
    if (result.lightingRead) SetLightMode(result.lightingMode);
    return true;
}

void DeviceTaskWorker::ReadTask(DeviceTask task)
{
    if (task == DeviceTask::ReadAllDevices) {
        std::vector<DeviceDefinition> definitions;
        bool have = false;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            definitions = m_definitions;
            have = m_haveDefinitions;
        }
        // Without SetDefinitions, the manager keeps the definitions it already has.
        if (have) {
            m_device.ClearDefinitions();
            for (const DeviceDefinition& d : definitions)
                m_device.AddDefinition(d);
        }
        m_device.RefreshDevices();
        m_observer.OnDevicesRefreshed();
    }
    // The pause before selecting is 500 ms after a removal, 1 ms after an arrival and none for the
    // start-up read.
    Sleep(task == DeviceTask::ReadAfterRemoval ? 500 : task == DeviceTask::ReadArrived ? 1 : 0);
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_state.connectionFlag = 0;
    }
    RefreshAndSelect();
    const int mode = m_device.ConnectionModeOfCurrent();
    // Without a selected model no settings database is open: nothing to read into.
    if (mode == -1 || m_device.CurrentDeviceType() <= 0) return;
    // A removal only re-selects and reads; profiles and pages are not set up first, and no version
    // check runs at the end.
    if (task != DeviceTask::ReadAfterRemoval) {
        EnsureProfiles();
        // Pages are refreshed before the read, because RefreshLighting creates the light records
        // that the read-back's lighting reply is written into.
        RefreshPages(true);
    }
    if (!ReadDeviceConfig()) {
        platform::Trace(2, "获取鼠标数据异常, 当前模式: %d", mode);
        return;
    }
    // Refreshed again, so the pages show what the read-back stored.
    RefreshPages(true);
    int release = 0;
    // release starts at 0, and 0 is what is shown unless ReleaseNumberOfMode sets it.
    m_device.ReleaseNumberOfMode(mode, release);
    m_observer.OnDeviceInformation(m_device.CurrentDeviceType(), release);
    if (task != DeviceTask::ReadAfterRemoval)
        m_observer.OnVersionCheck(m_device.CurrentDeviceType(), KeepGoing());
}

void DeviceTaskWorker::DeviceInfoTask()
{
    // Works on the device already selected; unlike ReadTask there is no refresh or selection, and
    // the pages are refreshed even when the read fails.
    EnsureProfiles();
    RefreshPages(true);
    if (!ReadDeviceConfig()) platform::Trace(2, "获取鼠标数据异常");
    RefreshPages(true);
    int release = 0;
    // A connection mode of -1 (none) is looked up as 0, the cable mode.
    m_device.ReleaseNumberOfMode(std::max(0, m_device.ConnectionModeOfCurrent()), release);
    m_observer.OnDeviceInformation(m_device.CurrentDeviceType(), release);
}

// ---------------------------------------------------------------- writes

void DeviceTaskWorker::WriteWholeProfile()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // Pending macro buttons are dropped, because this pass sends the profile's assigned macros
        // and calls SendButtonFunctions without that set.
        m_pendingMacroButtons.clear();
    }
    m_observer.OnRefreshButtonPage();
    m_observer.OnRefreshPerformancePage();
    // Called before the sends, so the light records exist; its result decides whether lighting is
    // sent at all.
    const bool lighting = RefreshLighting();

    const int profile = Profile();
    ButtonCommands buttons(m_device, m_store);
    DeviceCommands commands(m_device, m_store);
    // Macros go first, then the button functions; the settings commands follow 100 ms apart.
    buttons.SendAssignedMacros(profile);
    buttons.SendButtonFunctions(profile);
    Sleep(100);
    commands.SetDpi(profile, SensorCode());
    Sleep(100);
    commands.SetDpiColours(profile);
    Sleep(100);
    commands.SetReportRate(profile);
    Sleep(100);
    commands.SetLiftoffSensor(profile);
    Sleep(100);
    commands.SetPowerOptions(profile);
    if (lighting) {
        Sleep(100);
        // Lighting is sent last, and only for a model with lighting support.
        commands.SetLighting(profile, CurrentLightMode());
    }
}

void DeviceTaskWorker::DpiFromStore()
{
    const int profile = Profile();
    // Each stage's value and colour are read straight from the store, whatever the mouse last
    // reported.
    for (int stage = 0; stage < StoredDpiStages; ++stage)
        m_observer.OnDpiStage(stage, m_store.GetSettingInt(profile, DpiValueKey(stage)),
                              platform::ui::ColorRef(static_cast<uint32_t>(
                                  m_store.GetSettingInt(profile, DpiColourKey(stage)))));
    const int count = m_store.GetSettingInt(profile, L"dpi_count");
    m_observer.OnDpiCount(count);
    int index = m_store.GetSettingInt(profile, L"dpi_index");
    int lastCount = 0;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        lastCount = m_state.lastDpiCount;
    }
    // Before the mouse has reported any stage count, the stored count is the one in force.
    if (lastCount <= 0) lastCount = count;
    // For example, take a stored count of 4, no 0xD2 report yet (so lastCount 0 becomes 4) and
    // dpi_index 5. The index is out of range, so the page shows stage 0; a negative index also
    // becomes 0.
    if (index < 0 || index >= lastCount) index = 0;
    m_observer.OnDpiIndex(index);
    // The slider follows the DPI of the selected stage, converted for the current sensor.
    m_observer.OnDpiSlider(
        DpiToSliderValue(SensorCode(), m_store.GetSettingInt(profile, DpiValueKey(index))));
}

void DeviceTaskWorker::SendDpiFromStore()
{
    DeviceCommands commands(m_device, m_store);
    // The pages are updated from the store before the same values are sent; the colours follow the
    // DPI stages after 10 ms.
    DpiFromStore();
    commands.SetDpi(Profile(), SensorCode());
    Sleep(10);
    commands.SetDpiColours(Profile());
}

void DeviceTaskWorker::FactoryReset()
{
    DeviceCommands commands(m_device, m_store);
    // Its result is not used; the store is restored either way.
    commands.SendFactoryReset();
    // Makes sure the profiles exist and the active one is set before the restore works on them.
    EnsureProfiles();
    bool lighting = false;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        lighting = m_lightingSupported;
    }
    // The stored profiles follow in one transaction: all of them restored, with the model's
    // own defaults laid over the generic reset values as a new profile gets them, or (the
    // database busy or damaged) none, reported to whoever asked for the reset. Then the
    // stages go to the mouse.
    const StoreResult stored = m_store.RestoreFactorySettings(
        lighting, [this](int profile) { ApplyProfileDefaults(profile, false); });
    if (!stored) {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_storeFailure = stored.message;
    }
    // The DPI stages and the lift-off settings go out from the store even when the restore failed,
    // so the mouse then receives what the store still holds.
    SendDpiFromStore();
    commands.SetLiftoffSensor(Profile());
    m_store.DeleteKeyAssignments(Profile());
    m_observer.OnRefreshButtonPage();
    m_observer.OnRefreshMacroPage();
    m_observer.OnRefreshPerformancePage();
    Sleep(500);
    if (RefreshLighting()) {
        // The restored records name their own active effect; the one last read is gone.
        SetLightMode(m_store.GetActiveLightMode(Profile()));
        commands.SetLighting(Profile(), CurrentLightMode());
    }
    m_observer.OnSelectFirstButton();
}

// ---------------------------------------------------------------- notifications

void DeviceTaskWorker::HandleNotification()
{
    // The buffer is zero-filled; the trace line below is only written for a non-zero first byte.
    uint8_t data[HidDeviceManager::InfoLength] = {};
    int type = 0;
    // Without a report there is nothing to do. type is the device type the report belongs to, as
    // passed on to the observer.
    if (!m_device.PollNotification(data, type)) return;
    if (data[0] != 0)
        platform::Trace(2, "mouse notify data: %02X %02X %02X %02X %02X %02X", data[0], data[1], data[2],
                        data[3], data[4], data[5]);
    const int profile = Profile();
    if (data[0] == 0xD2) {
        // Byte 1 packs both values: the low nibble is the stage count and the high nibble the
        // selected index, so 0x24 gives count 4 and index 2.
        const int count = data[1] & 0x0F;
        const int index = data[1] >> 4;
        // A stage outside the stages the mouse has cannot be shown or stored.
        if (count < 1 || count > kDpiLevels || index >= count) {
            platform::Trace(2, "mouse notify data: DPI stage %d of %d ignored", index, count);
            return;
        }
        bool countChanged = false;
        bool indexChanged = false;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            // The values are compared with the last reported ones rather than the store, so a
            // repeated report stores and shows nothing.
            countChanged = count != m_state.lastDpiCount;
            indexChanged = index != m_state.lastDpiIndex;
            if (countChanged) m_state.lastDpiCount = count;
            if (indexChanged) m_state.lastDpiIndex = index;
        }
        // Stored before the pages hear of it, so that a page rebuilding its stages reads the new
        // count.
        if (countChanged) {
            m_store.SetSettingInt(profile, L"dpi_count", count);
            m_observer.OnDpiCount(count);
        }
        if (indexChanged) {
            m_store.SetSettingInt(profile, L"dpi_index", index);
            m_observer.OnDpiIndex(index);
            // The slider and the pop-up show the stored DPI of the new stage.
            const int dpi = m_store.GetSettingInt(profile, DpiValueKey(index));
            m_observer.OnDpiSlider(DpiToSliderValue(SensorCode(), dpi));
            m_observer.OnDpiPopup(dpi);
        }
        // The observer hears of the change once, after the store and the pages, and only when
        // something changed.
        if (countChanged || indexChanged) m_observer.OnDpiChanged(type, index, count);
        return;
    }
    if (data[0] == 0xD1) {
        platform::Trace(2, "上报dongle和设备的连接状态: %d", data[3]);
        m_observer.OnCloseTransientPopups();
        // A data[1] of 1 means the mouse is connected to its receiver; any other value is handled
        // as gone.
        if (data[1] == 1) {
            bool enqueue = false;
            {
                std::lock_guard<std::mutex> lock(m_stateMutex);
                // The latch queues one ReadArrived per connection; further connected reports do
                // nothing until a disconnect clears it.
                enqueue = !m_state.receiverLatch;
                m_state.receiverLatch = true;
            }
            // The task is queued from the worker thread itself and runs on a later pass, since
            // this pass is polling.
            if (enqueue) Enqueue(DeviceTask::ReadArrived);
        } else {
            {
                std::lock_guard<std::mutex> lock(m_stateMutex);
                m_state.receiverLatch = false;
            }
            m_observer.OnShowView(ConnectionMode::None);
            m_observer.OnDeviceState(type, ConnectionMode::Receiver, OnlineState::Absent);
            m_device.SetOnlineState(type, 1, 0);
            m_device.RefreshReceiverStates();
            m_observer.OnEndMacroRecording();
            // The empty state is shown when no device type remains online after the receiver
            // states are refreshed.
            m_observer.OnShowEmptyState(OnlineDeviceCount() < 1);
        }
        // Shown only: the level and charging flag kept in the state are those of the device
        // information, which the next read task shows first.
        if (data[2] != 0) m_observer.OnBatteryInfo(data[2], data[3]);
        // Byte 2 is the battery level and byte 3 the charging flag; both are passed on, with the
        // connection byte, as they came.
        m_observer.OnReceiverStatus(type, data[1], data[2], data[3]);
    }
}

std::string DeviceTaskWorker::TakeStoreFailure()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Returns the last uncollected store failure and clears it, so each message is reported once;
    // an empty string means no failure since the last call.
    return std::exchange(m_storeFailure, std::string());
}

/*
 * Bridges the device task worker's observer hooks to the window thread. Most hooks only wrap their
 * arguments in a closure and hand it to a WindowCallQueue, which the window thread drains through
 * RunPending, so the window sees the same calls in the same order. A few hooks keep state under
 * m_mutex: the cable and receiver state of each model feeds ChooseDevice, and SelectModel records
 * the selected type and the description read through UseModel. OnVersionCheck runs the firmware
 * check on the caller's thread and posts only its outcome.
 */
#include "app/ui/UiDeviceObserver.h"

#include "app/ModelSelection.h"
#include "app/device/DeviceAccess.h"
#include "app/device/HidDeviceManager.h"
#include "platform/HidTransport.h"

// m_window is held by reference and every posted closure calls it, so the window must outlive this
// observer and its queued calls.
UiDeviceObserver::UiDeviceObserver(std::vector<int> modelOrder, int preferredModel,
                                   WindowDeviceEvents& window)
    : m_modelOrder(std::move(modelOrder)), m_preferredModel(preferredModel), m_window(window)
{
}

void UiDeviceObserver::SetWorker(DeviceTaskWorker* worker)
{
    // The window thread sets the worker while the worker thread reads it in SelectModel, hence the
    // lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_worker = worker;
}

void UiDeviceObserver::Post(std::function<void(WindowDeviceEvents&)> call)
{
    // The closure binds a reference to the window, not a copy, and runs the call only when the
    // window thread drains the queue.
    m_calls.Post([&window = m_window, call = std::move(call)] { call(window); });
}

int UiDeviceObserver::ChooseDevice(int savedType, int suggested) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A model is online when its cable or its receiver state is other than Absent; a type never
    // reported has no entry and counts as offline.
    auto online = [this](int type) {
        auto it = m_states.find(type);
        return it != m_states.end() &&
               (it->second.first != OnlineState::Absent || it->second.second != OnlineState::Absent);
    };
    // Example: preferred 5 online wins over saved 3; with preferred 0 or offline, saved 3 wins if
    // online; otherwise the first online type in m_modelOrder.
    if (m_preferredModel > 0 && online(m_preferredModel)) return m_preferredModel;
    // As the home page's list selects: the saved model when it is online, else the first online
    // model in list order.
    if (online(savedType)) return savedType;
    // With order {7, 3, 9} and only 9 online, the loop returns 9.
    for (int type : m_modelOrder)
        if (online(type)) return type;
    // Nothing online (a receiver whose mouse is off): keep the device link's choice.
    return suggested;
}

void UiDeviceObserver::OnAllDevicesState(OnlineState state)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only types already in the map take the new state; a type not yet reported stays out of
        // it.
        for (auto& [type, modes] : m_states)
            modes = {state, state};
    }
    Post([=](WindowDeviceEvents& w) { w.OnAllDevicesState(state); });
}

void UiDeviceObserver::OnDeviceState(int deviceType, ConnectionMode mode, OnlineState state)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // try_emplace gives a new type Absent on both halves, so a first report for one mode
        // leaves the other Absent; any other mode changes neither half but is still posted.
        auto& modes =
            m_states.try_emplace(deviceType, OnlineState::Absent, OnlineState::Absent).first->second;
        if (mode == ConnectionMode::Cable) modes.first = state;
        if (mode == ConnectionMode::Receiver) modes.second = state;
    }
    Post([=](WindowDeviceEvents& w) { w.OnDeviceState(deviceType, mode, state); });
}

void UiDeviceObserver::OnDeviceVersion(int deviceType, int releaseNumber)
{
    Post([=](WindowDeviceEvents& w) { w.OnDeviceVersion(deviceType, releaseNumber); });
}

int UiDeviceObserver::SelectDevice(int savedType, int suggested)
{
    // Answered synchronously on the worker's thread, because the worker needs the type before its
    // next step.
    return ChooseDevice(savedType, suggested);
}

void UiDeviceObserver::SelectModel(int deviceType)
{
    DeviceTaskWorker* worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The worker is copied under the lock and the lock is released before UseModel runs, so
        // the other locked hooks do not wait on it.
        worker = m_worker;
        // Recorded even for 0 or when there is no worker, so OnDevicesRefreshed re-selects only a
        // positive type.
        m_selectedType = deviceType;
    }
    std::shared_ptr<const DeviceDescription> shared;
    // With type 0 or no worker, shared stays null and m_description keeps its previous value.
    if (deviceType > 0 && worker) {
        DeviceDescription description;
        UseModel(*worker, deviceType, description);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // This copy serves OnVersionCheck's firmware URL; the window gets a separate const
            // copy, so the two threads share no mutable description.
            m_description = description;
        }
        shared = std::make_shared<const DeviceDescription>(std::move(description));
    }
    Post([=](WindowDeviceEvents& w) { w.OnModelSelected(deviceType, shared); });
}

void UiDeviceObserver::OnDeviceSelected(int deviceType)
{
    SelectModel(deviceType);
}

void UiDeviceObserver::OnDevicesRefreshed()
{
    // The window's current model is read again (its description may have changed on disk), then
    // the pages are rebuilt from it.
    int selected = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        selected = m_selectedType;
    }
    // SelectModel posts OnModelSelected before the OnDevicesRefreshed posted next, so the window
    // rebuilds its pages from the fresh description.
    if (selected > 0) SelectModel(selected);
    Post([](WindowDeviceEvents& w) { w.OnDevicesRefreshed(); });
}

void UiDeviceObserver::OnShowView(ConnectionMode mode)
{
    std::wstring diagnosis;
    // A supported mouse that may not be opened is worth more than "no device found".
    if (mode == ConnectionMode::None && !HidDeviceManager::Instance().InaccessibleInterfaces().empty())
        diagnosis = InaccessibleDeviceText();
    Post([=](WindowDeviceEvents& w) { w.OnViewChosen(mode, diagnosis); });
}

void UiDeviceObserver::OnDevicePresent(bool present)
{
    Post([=](WindowDeviceEvents& w) { w.OnDevicePresent(present); });
}

void UiDeviceObserver::OnCloseTransientPopups()
{
    Post([](WindowDeviceEvents& w) { w.OnCloseTransientPopups(); });
}

void UiDeviceObserver::OnRefreshButtonPage()
{
    Post([](WindowDeviceEvents& w) { w.OnRefreshButtonPage(); });
}

void UiDeviceObserver::OnRefreshMacroPage()
{
    Post([](WindowDeviceEvents& w) { w.OnRefreshMacroPage(); });
}

void UiDeviceObserver::OnRefreshPerformancePage()
{
    Post([](WindowDeviceEvents& w) { w.OnRefreshPerformancePage(); });
}

void UiDeviceObserver::OnRefreshLightingPage()
{
    Post([](WindowDeviceEvents& w) { w.OnRefreshLightingPage(); });
}

void UiDeviceObserver::OnDeviceInformation(int deviceType, int releaseNumber)
{
    Post([=](WindowDeviceEvents& w) { w.OnDeviceInformation(deviceType, releaseNumber); });
}

void UiDeviceObserver::OnSelectFirstButton()
{
    Post([](WindowDeviceEvents& w) { w.OnSelectFirstButton(); });
}

void UiDeviceObserver::OnEndMacroRecording()
{
    Post([](WindowDeviceEvents& w) { w.OnEndMacroRecording(); });
}

void UiDeviceObserver::OnShowEmptyState(bool empty)
{
    Post([=](WindowDeviceEvents& w) { w.OnShowEmptyState(empty); });
}

void UiDeviceObserver::OnBatteryInfo(int level, int charging)
{
    Post([=](WindowDeviceEvents& w) { w.OnBatteryInfo(level, charging); });
}

void UiDeviceObserver::OnDeviceBattery(int deviceType, int charging, int level)
{
    Post([=](WindowDeviceEvents& w) { w.OnDeviceBattery(deviceType, charging, level); });
}

void UiDeviceObserver::OnSensorRange(int sensorCode, int dpiMin, int dpiMax, const std::wstring& minText,
                                     const std::wstring& maxText, int sliderMax)
{
    // Captured by value: the referenced strings may be gone when the window thread runs the call.
    Post([=](WindowDeviceEvents& w) {
        w.OnSensorRange(sensorCode, dpiMin, dpiMax, minText, maxText, sliderMax);
    });
}

void UiDeviceObserver::OnReportRateCount(int count)
{
    Post([=](WindowDeviceEvents& w) { w.OnReportRateCount(count); });
}

void UiDeviceObserver::OnDpiStage(int stage, int dpi, platform::ui::ColorRef colour)
{
    Post([=](WindowDeviceEvents& w) { w.OnDpiStage(stage, dpi, colour); });
}

void UiDeviceObserver::OnDpiCount(int count)
{
    Post([=](WindowDeviceEvents& w) { w.OnDpiCount(count); });
}

void UiDeviceObserver::OnDpiIndex(int index)
{
    Post([=](WindowDeviceEvents& w) { w.OnDpiIndex(index); });
}

void UiDeviceObserver::OnDpiSlider(int sliderValue)
{
    Post([=](WindowDeviceEvents& w) { w.OnDpiSlider(sliderValue); });
}

void UiDeviceObserver::OnDpiPopup(int dpi)
{
    Post([=](WindowDeviceEvents& w) { w.OnDpiPopup(dpi); });
}

void UiDeviceObserver::OnVersionCheck(int deviceType, const std::atomic<bool>* keepGoing)
{
    std::wstring url;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the URL is read under the lock; the check below runs unlocked.
        url = m_description.firmwareUrl;
    }
    HidDeviceManager& device = HidDeviceManager::Instance();
    int release = 0;
    const int mode = device.ConnectionModeOfCurrent();
    // Returns without posting when there is no firmware URL, no current mode (negative) or no
    // readable release number, so the window hears nothing in these cases.
    if (url.empty() || mode < 0 || !device.ReleaseNumberOfMode(mode, release)) return;
    FetchOptions options;
    options.keepGoing = keepGoing;
    FirmwareUpdateState state;
    // A failed or stopped check posts nothing either.
    if (!CheckFirmwareVersion(url, FirmwareVersionText(release), state, options)) return;
    Post([=](WindowDeviceEvents& w) { w.OnFirmwareChecked(deviceType, state); });
}

void UiDeviceObserver::OnCloseUpdateTip()
{
    Post([](WindowDeviceEvents& w) { w.OnCloseUpdateTip(); });
}

void UiDeviceObserver::OnApplyPointerSetting()
{
    Post([](WindowDeviceEvents& w) { w.OnApplyPointerSetting(); });
}

void UiDeviceObserver::OnReceiverStatus(int deviceType, int connected, int battery, int charging)
{
    Post([=](WindowDeviceEvents& w) { w.OnReceiverStatus(deviceType, connected, battery, charging); });
}

void UiDeviceObserver::OnDpiChanged(int deviceType, int index, int count)
{
    Post([=](WindowDeviceEvents& w) { w.OnDpiChanged(deviceType, index, count); });
}

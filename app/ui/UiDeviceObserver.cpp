#include "app/ui/UiDeviceObserver.h"

#include "app/ModelSelection.h"
#include "app/device/DeviceAccess.h"
#include "app/device/HidDeviceManager.h"
#include "platform/HidTransport.h"
#include "platform/ui/WindowSystem.h"

UiDeviceObserver::UiDeviceObserver(std::vector<int> modelOrder, int preferredModel)
    : m_modelOrder(std::move(modelOrder)), m_preferredModel(preferredModel)
{
}

void UiDeviceObserver::SetWorker(DeviceTaskWorker* worker)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_worker = worker;
}

void UiDeviceObserver::SetTarget(uint64_t window, unsigned message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_window = window;
    m_message = message;
    m_wakePending = false;
}

std::vector<DeviceUpdate> UiDeviceObserver::TakeAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<DeviceUpdate> out(std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
    m_queue.clear();
    m_wakePending = false;
    return out;
}

void UiDeviceObserver::Post(DeviceUpdate update)
{
    uint64_t window = 0;
    unsigned message = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(update));
        // One wake-up covers every update queued before the window takes them.
        if (!m_wakePending && m_window) {
            m_wakePending = true;
            window = m_window;
            message = m_message;
        }
    }
    if (window) platform::ui::PostMessage(window, message);
}

void UiDeviceObserver::Post(DeviceUpdateKind kind, int a, int b, int c, int d)
{
    DeviceUpdate update;
    update.kind = kind;
    update.a = a;
    update.b = b;
    update.c = c;
    update.d = d;
    Post(std::move(update));
}

int UiDeviceObserver::ChooseDevice(int savedType, int suggested) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto online = [this](int type) {
        auto it = m_states.find(type);
        return it != m_states.end() && (it->second.first > 0 || it->second.second > 0);
    };
    if (m_preferredModel > 0 && online(m_preferredModel)) return m_preferredModel;
    // As the home page's list selects: the saved model when it is online, else the first online
    // model in list order.
    if (online(savedType)) return savedType;
    for (int type : m_modelOrder)
        if (online(type)) return type;
    // Nothing online (a receiver whose mouse is off): keep the device link's choice.
    return suggested;
}

void UiDeviceObserver::OnAllDevicesState(int state)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [type, modes] : m_states)
            modes = {state, state};
    }
    Post(DeviceUpdateKind::AllDevicesState, state);
}

void UiDeviceObserver::OnDeviceState(int deviceType, int connectionMode, int onlineState)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto& modes = m_states[deviceType];
        if (connectionMode == 0) modes.first = onlineState;
        if (connectionMode == 1) modes.second = onlineState;
    }
    Post(DeviceUpdateKind::DeviceState, deviceType, connectionMode, onlineState);
}

void UiDeviceObserver::OnDeviceVersion(int deviceType, int releaseNumber)
{
    Post(DeviceUpdateKind::DeviceVersion, deviceType, releaseNumber);
}

int UiDeviceObserver::SelectDevice(int savedType, int suggested)
{
    return ChooseDevice(savedType, suggested);
}

void UiDeviceObserver::OnDeviceSelected(int deviceType)
{
    DeviceUpdate update;
    update.kind = DeviceUpdateKind::DeviceSelected;
    update.a = deviceType;
    DeviceTaskWorker* worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        worker = m_worker;
    }
    if (deviceType > 0 && worker) {
        DeviceDescription description;
        UseModel(*worker, deviceType, description);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_description = description;
        }
        update.description = std::make_shared<const DeviceDescription>(std::move(description));
    }
    Post(std::move(update));
}

void UiDeviceObserver::OnDevicesRefreshed()
{
    Post(DeviceUpdateKind::DevicesRefreshed);
}

void UiDeviceObserver::OnShowView(int connectionMode)
{
    DeviceUpdate update;
    update.kind = DeviceUpdateKind::ShowView;
    update.a = connectionMode;
    // A supported mouse that may not be opened is worth more than "no device found".
    if (connectionMode < 0 && !HidDeviceManager::Instance().InaccessibleInterfaces().empty())
        update.text1 = InaccessibleDeviceText();
    Post(std::move(update));
}

void UiDeviceObserver::OnDevicePresent(bool present)
{
    Post(DeviceUpdateKind::DevicePresent, present ? 1 : 0);
}

void UiDeviceObserver::OnCloseTransientPopups()
{
    Post(DeviceUpdateKind::CloseTransientPopups);
}

void UiDeviceObserver::OnRefreshButtonPage()
{
    Post(DeviceUpdateKind::RefreshButtonPage);
}

void UiDeviceObserver::OnRefreshMacroPage()
{
    Post(DeviceUpdateKind::RefreshMacroPage);
}

void UiDeviceObserver::OnRefreshPerformancePage()
{
    Post(DeviceUpdateKind::RefreshPerformancePage);
}

void UiDeviceObserver::OnRefreshLightingPage()
{
    Post(DeviceUpdateKind::RefreshLightingPage);
}

void UiDeviceObserver::OnDeviceInformation(int deviceType, int releaseNumber)
{
    Post(DeviceUpdateKind::DeviceInformation, deviceType, releaseNumber);
}

void UiDeviceObserver::OnSelectFirstButton()
{
    Post(DeviceUpdateKind::SelectFirstButton);
}

void UiDeviceObserver::OnEndMacroRecording()
{
    Post(DeviceUpdateKind::EndMacroRecording);
}

void UiDeviceObserver::OnShowEmptyState(bool empty)
{
    Post(DeviceUpdateKind::ShowEmptyState, empty ? 1 : 0);
}

void UiDeviceObserver::OnBatteryInfo(int level, int charging)
{
    Post(DeviceUpdateKind::BatteryInfo, level, charging);
}

void UiDeviceObserver::OnDeviceBattery(int deviceType, int charging, int level)
{
    Post(DeviceUpdateKind::DeviceBattery, deviceType, charging, level);
}

void UiDeviceObserver::OnSensorRange(int sensorCode, int dpiMin, int dpiMax, const std::wstring& minText,
                                     const std::wstring& maxText, int sliderMax)
{
    DeviceUpdate update;
    update.kind = DeviceUpdateKind::SensorRange;
    update.a = sensorCode;
    update.b = dpiMin;
    update.c = dpiMax;
    update.d = sliderMax;
    update.text1 = minText;
    update.text2 = maxText;
    Post(std::move(update));
}

void UiDeviceObserver::OnReportRateCount(int count)
{
    Post(DeviceUpdateKind::ReportRateCount, count);
}

void UiDeviceObserver::OnDpiStage(int stage, int dpi, int colour)
{
    Post(DeviceUpdateKind::DpiStage, stage, dpi, colour);
}

void UiDeviceObserver::OnDpiCount(int count)
{
    Post(DeviceUpdateKind::DpiCount, count);
}

void UiDeviceObserver::OnDpiIndex(int index)
{
    Post(DeviceUpdateKind::DpiIndex, index);
}

void UiDeviceObserver::OnDpiSlider(int sliderValue)
{
    Post(DeviceUpdateKind::DpiSlider, sliderValue);
}

void UiDeviceObserver::OnDpiPopup(int dpi)
{
    Post(DeviceUpdateKind::DpiPopup, dpi);
}

void UiDeviceObserver::OnVersionCheck(int deviceType, const std::atomic<bool>* keepGoing)
{
    std::wstring url;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        url = m_description.firmwareUrl;
    }
    HidDeviceManager& device = HidDeviceManager::Instance();
    int release = 0;
    const int mode = device.ConnectionModeOfCurrent();
    if (url.empty() || mode < 0 || !device.ReleaseNumberOfMode(mode, release)) return;
    FetchOptions options;
    options.keepGoing = keepGoing;
    DeviceUpdate update;
    update.kind = DeviceUpdateKind::FirmwareChecked;
    update.a = deviceType;
    if (!CheckFirmwareVersion(url, FirmwareVersionText(release), update.firmware, options)) return;
    Post(std::move(update));
}

void UiDeviceObserver::OnCloseUpdateTip()
{
    Post(DeviceUpdateKind::CloseUpdateTip);
}

void UiDeviceObserver::OnApplyPointerSetting()
{
    Post(DeviceUpdateKind::ApplyPointerSetting);
}

void UiDeviceObserver::OnReceiverStatus(int deviceType, int connected, int battery, int charging)
{
    Post(DeviceUpdateKind::ReceiverStatus, deviceType, connected, battery, charging);
}

void UiDeviceObserver::OnDpiChanged(int deviceType, int index, int count)
{
    Post(DeviceUpdateKind::DpiChanged, deviceType, index, count);
}

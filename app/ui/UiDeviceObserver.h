#pragma once
// The device link's side of the main window. The task worker calls these hooks on its own
// thread; each becomes a DeviceUpdate (plain data, copied) in a queue, and one window message
// tells the window thread to apply the queue in order. Nothing here touches a control.
//
// Two hooks answer or act on the worker's thread because the worker needs them done before its
// next step: SelectDevice (which device to work with) and OnDeviceSelected (the store switches to
// the model's database before the worker reads the profiles). The version check runs here too:
// it may take seconds and only its result is posted.
#include "app/device/DeviceObserver.h"
#include "app/ui/DeviceUpdate.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

class DeviceTaskWorker;

class UiDeviceObserver : public DeviceObserver
{
public:
    // modelOrder: device types in the order of the home page's list (the configuration's);
    // preferredModel: --model, chosen when it is connected (0: none).
    UiDeviceObserver(std::vector<int> modelOrder, int preferredModel);

    void SetWorker(DeviceTaskWorker* worker);
    // Where the wake-up goes (0: nowhere; updates still queue).
    void SetTarget(uint64_t window, unsigned message);
    // Takes every queued update, oldest first (window thread).
    std::vector<DeviceUpdate> TakeAll();
    // Queues one step for the window (what every hook below does).
    void Post(DeviceUpdate update);
    // The type SelectDevice would choose, from the states this observer was told.
    int ChooseDevice(int savedType, int suggested) const;

    void OnAllDevicesState(int state) override;
    void OnDeviceState(int deviceType, int connectionMode, int onlineState) override;
    void OnDeviceVersion(int deviceType, int releaseNumber) override;
    int SelectDevice(int savedType, int suggested) override;
    void OnDeviceSelected(int deviceType) override;
    void OnDevicesRefreshed() override;
    void OnShowView(int connectionMode) override;
    void OnDevicePresent(bool present) override;
    void OnCloseTransientPopups() override;
    void OnRefreshButtonPage() override;
    void OnRefreshMacroPage() override;
    void OnRefreshPerformancePage() override;
    void OnRefreshLightingPage() override;
    void OnDeviceInformation(int deviceType, int releaseNumber) override;
    void OnSelectFirstButton() override;
    void OnEndMacroRecording() override;
    void OnShowEmptyState(bool empty) override;
    void OnBatteryInfo(int level, int charging) override;
    void OnDeviceBattery(int deviceType, int charging, int level) override;
    void OnSensorRange(int sensorCode, int dpiMin, int dpiMax, const std::wstring& minText,
                       const std::wstring& maxText, int sliderMax) override;
    void OnReportRateCount(int count) override;
    void OnDpiStage(int stage, int dpi, int colour) override;
    void OnDpiCount(int count) override;
    void OnDpiIndex(int index) override;
    void OnDpiSlider(int sliderValue) override;
    void OnDpiPopup(int dpi) override;
    void OnVersionCheck(int deviceType, const std::atomic<bool>* keepGoing) override;
    void OnCloseUpdateTip() override;
    void OnApplyPointerSetting() override;
    void OnReceiverStatus(int deviceType, int connected, int battery, int charging) override;
    void OnDpiChanged(int deviceType, int index, int count) override;

private:
    void Post(DeviceUpdateKind kind, int a = 0, int b = 0, int c = 0, int d = 0);

    const std::vector<int> m_modelOrder;
    const int m_preferredModel;

    mutable std::mutex m_mutex;
    std::deque<DeviceUpdate> m_queue;
    uint64_t m_window = 0;
    unsigned m_message = 0;
    bool m_wakePending = false;
    DeviceTaskWorker* m_worker = nullptr;
    // What the worker side knows: the list's connection states (type -> cable, receiver), and
    // the description of the selected model.
    std::map<int, std::pair<int, int>> m_states;
    DeviceDescription m_description;
};

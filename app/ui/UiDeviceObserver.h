#pragma once
// The device link's side of the main window. The task worker calls these hooks on its own
// thread; each becomes a closure carrying the call's typed arguments, queued behind one wake-up,
// and the window thread makes the same call on its WindowDeviceEvents in the order they were
// made. Nothing here touches a control.
//
// Three hooks answer or act on the worker's thread because the worker needs them done before its
// next step, or because they may block: SelectDevice (which device to work with),
// OnDeviceSelected and OnDevicesRefreshed (the store switches to the model's database and its
// description is read before the worker reads the profiles), and the version check (it may take
// seconds; only its result is posted).
#include "app/device/DeviceObserver.h"
#include "app/ui/WindowCallQueue.h"
#include "app/ui/WindowDeviceEvents.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

class DeviceTaskWorker;

class UiDeviceObserver : public DeviceObserver
{
public:
    // modelOrder: device types in the order of the home page's list (the configuration's);
    // preferredModel: --model, chosen when it is connected (0: none); window: where the calls go.
    UiDeviceObserver(std::vector<int> modelOrder, int preferredModel, WindowDeviceEvents& window);

    void SetWorker(DeviceTaskWorker* worker);
    // Where the wake-up goes (0: nowhere; calls still queue).
    void SetTarget(uint64_t window, unsigned message) { m_calls.SetTarget(window, message); }
    // Makes every queued call on the window side, oldest first (window thread).
    void RunPending() { m_calls.RunAll(); }
    // The type SelectDevice would choose, from the states this observer was told.
    int ChooseDevice(int savedType, int suggested) const;

    void OnAllDevicesState(OnlineState state) override;
    void OnDeviceState(int deviceType, ConnectionMode mode, OnlineState state) override;
    void OnDeviceVersion(int deviceType, int releaseNumber) override;
    int SelectDevice(int savedType, int suggested) override;
    void OnDeviceSelected(int deviceType) override;
    void OnDevicesRefreshed() override;
    void OnShowView(ConnectionMode mode) override;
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
    void OnDpiStage(int stage, int dpi, platform::ui::ColorRef colour) override;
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
    // Queues one call for the window side.
    void Post(std::function<void(WindowDeviceEvents&)> call);
    // Switches to the model and reads its description (worker thread); posts OnModelSelected.
    void SelectModel(int deviceType);

    const std::vector<int> m_modelOrder;
    const int m_preferredModel;
    WindowDeviceEvents& m_window;
    WindowCallQueue m_calls;

    // Worker-side knowledge, read by the worker's own hooks; the lock is there because the
    // window thread sets the worker and tests ask ChooseDevice from theirs.
    mutable std::mutex m_mutex;
    DeviceTaskWorker* m_worker = nullptr;
    // The list's connection states (type -> cable, receiver), and the selected model.
    std::map<int, std::pair<OnlineState, OnlineState>> m_states;
    int m_selectedType = 0;
    DeviceDescription m_description;
};

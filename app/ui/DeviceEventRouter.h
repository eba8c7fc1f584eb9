#pragma once
// The window thread's end of the device link: each step the worker reports arrives here as one
// typed call (through UiDeviceObserver, in the order made) and goes to the session and to the
// page or control that shows it. Runs on the window thread only.
#include "app/ui/WindowDeviceEvents.h"

class DeviceMainDlg;
struct DeviceSession;

class DeviceEventRouter : public WindowDeviceEvents
{
public:
    explicit DeviceEventRouter(DeviceMainDlg& window) : m_window(window) {}

    // ---- the device list ----
    void OnAllDevicesState(OnlineState state) override;
    void OnDeviceState(int deviceType, ConnectionMode mode, OnlineState state) override;
    void OnDeviceVersion(int deviceType, int releaseNumber) override;
    void OnDeviceSelected(int deviceType) override { OnModelSelected(deviceType, nullptr); }
    void OnModelSelected(int deviceType, std::shared_ptr<const DeviceDescription> description) override;
    void OnDevicesRefreshed() override;
    void OnShowView(ConnectionMode mode) override { OnViewChosen(mode, std::wstring()); }
    void OnViewChosen(ConnectionMode mode, const std::wstring& diagnosis) override;
    void OnDevicePresent(bool present) override;
    void OnCloseTransientPopups() override;
    void OnShowEmptyState(bool empty) override;

    // ---- pages ----
    void OnRefreshButtonPage() override;
    void OnRefreshMacroPage() override;
    void OnRefreshPerformancePage() override;
    void OnRefreshLightingPage() override;
    void OnDeviceInformation(int deviceType, int releaseNumber) override;
    void OnSelectFirstButton() override;
    void OnEndMacroRecording() override;
    void OnApplyPointerSetting() override;

    // ---- battery ----
    void OnBatteryInfo(int level, int charging) override;
    void OnDeviceBattery(int deviceType, int charging, int level) override;

    // ---- DPI and performance ----
    void OnSensorRange(int sensorCode, int dpiMin, int dpiMax, const std::wstring& minText,
                       const std::wstring& maxText, int sliderMax) override;
    void OnReportRateCount(int count) override;
    void OnDpiStage(int stage, int dpi, platform::ui::ColorRef colour) override;
    void OnDpiCount(int count) override;
    void OnDpiIndex(int index) override;
    void OnDpiSlider(int sliderValue) override;
    void OnDpiPopup(int dpi) override;
    void OnDpiChanged(int deviceType, int index, int count) override;

    // ---- firmware and receiver ----
    void OnFirmwareChecked(int deviceType, const FirmwareUpdateState& state) override;
    void OnCloseUpdateTip() override;
    void OnReceiverStatus(int deviceType, int connected, int battery, int charging) override;

private:
    DeviceSession& Session();

    DeviceMainDlg& m_window;
};

/*
 * Applies each device step to the window's DeviceSession and to the list, page or control that
 * shows it. Most handlers update session fields first. They then ask the matching page, found by
 * type with FindPage, to redraw; a page or control that does not exist yet is skipped. The battery
 * step also tells the desktop shell, and a firmware update posts a message to the window instead
 * of acting at once.
 */
#include "app/ui/DeviceEventRouter.h"

#include "app/device/DeviceTaskWorker.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/DeviceMainDlg.h"
#include "app/ui/Dialogs.h"
#include "app/ui/MainIds.h"
#include "app/ui/UpdatePrompt.h"
#include "app/ui/pages/ButtonPage.h"
#include "app/ui/pages/DevicePage.h"
#include "app/ui/pages/DpiPage.h"
#include "app/ui/pages/HomePage.h"
#include "app/ui/pages/LightingPage.h"
#include "app/ui/pages/MacroPage.h"
#include "platform/Trace.h"
#include "trellis/widgets/BatteryCtrl.h"
#include "trellis/widgets/CDeviceList.h"

using namespace DUI;
using namespace mainids;

DeviceSession& DeviceEventRouter::Session()
{
    // Reaches the window's private session through the friend declaration in DeviceMainDlg.
    return m_window.m_session;
}

// ---------------------------------------------------------------- the device list

void DeviceEventRouter::OnAllDevicesState(OnlineState state)
{
    // The list takes plain ints, so the enum is cast; with no list yet, the step is dropped.
    if (CDeviceList* list = m_window.DeviceList()) list->SetAllDeviceState(int(state));
}

void DeviceEventRouter::OnDeviceState(int deviceType, ConnectionMode mode, OnlineState state)
{
    if (CDeviceList* list = m_window.DeviceList()) list->SetDeviceState(deviceType, int(mode), int(state));
    DeviceSession& session = Session();
    // The list shows every device, but connected follows only the selected device in the current
    // connection mode. Any state but Absent counts as connected.
    if (deviceType == session.selectedDevice && int(mode) == session.connectionMode)
        session.connected = state != OnlineState::Absent;
}

void DeviceEventRouter::OnDeviceVersion(int deviceType, int releaseNumber)
{
    if (CDeviceList* list = m_window.DeviceList()) list->SetDeviceVersion(deviceType, releaseNumber);
}

void DeviceEventRouter::OnModelSelected(int deviceType, std::shared_ptr<const DeviceDescription> description)
{
    if (CDeviceList* list = m_window.DeviceList()) list->SetSelectDevice(deviceType);
    // A null description, which comes from OnDeviceSelected, only moves the list selection. A
    // description also makes this the session's device and reconfigures the window for that model.
    if (description) {
        Session().selectedDevice = deviceType;
        Session().description = std::move(description);
        m_window.ConfigureForModel();
    }
    // The DPI page reloads in both cases.
    if (auto* dpi = m_window.FindPage<DpiPage>()) dpi->Load();
}

void DeviceEventRouter::OnDevicesRefreshed()
{
    // Nothing to rebuild before a model is shown: its pages are filled when it is chosen.
    if (!Session().description) return;
    platform::Trace(3, "window: pages rebuilt after a refresh");
    m_window.LoadPages();
}

void DeviceEventRouter::OnViewChosen(ConnectionMode mode, const std::wstring& diagnosis)
{
    DeviceSession& session = Session();
    session.connectionMode = int(mode);
    // Any mode but None counts as connected.
    session.connected = mode != ConnectionMode::None;
    m_window.ShowDeviceView(int(mode));
    platform::Trace(3, "window: view %d", int(mode));
    // Only None settles the session here; for other modes, settled is set by OnDeviceInformation
    // or by an absent device.
    if (mode == ConnectionMode::None) session.settled = true;
    // The window leaves the page a recording runs on: the recording ends with what it has.
    if (auto* macros = m_window.FindPage<MacroPage>()) macros->EndRecording();
    // The diagnosis text is shown only for None; any other mode clears it with an empty string.
    if (auto* home = m_window.FindPage<HomePage>())
        home->ShowDiagnosis(mode == ConnectionMode::None ? diagnosis : std::wstring());
}

void DeviceEventRouter::OnDevicePresent(bool present)
{
    Session().present = present;
    // An absent device settles the session; presence alone leaves settled as it was.
    if (!present) Session().settled = true;
}

void DeviceEventRouter::OnCloseTransientPopups()
{
    platform::Trace(3, "window: transient pop-ups closed");
    m_window.m_dialogs.CloseTransientPopups();
    // A recording would go on catching input for a mouse that is not there.
    if (auto* macros = m_window.FindPage<MacroPage>()) macros->EndRecording();
}

void DeviceEventRouter::OnShowEmptyState(bool empty)
{
    // The empty-state frame and text are shown in the opposite state to the device list and its
    // arrows, so only one group is visible.
    m_window.Show(NoDeviceFrame, empty);
    m_window.Show(NoDeviceText, empty);
    for (unsigned id : {mainids::DeviceList, PreviousDevice, NextDevice})
        m_window.Show(id, !empty);
}

// ---------------------------------------------------------------- pages

void DeviceEventRouter::OnRefreshButtonPage()
{
    if (auto* buttons = m_window.FindPage<ButtonPage>()) buttons->Load();
}

void DeviceEventRouter::OnRefreshMacroPage()
{
    if (auto* macros = m_window.FindPage<MacroPage>()) macros->Load();
}

void DeviceEventRouter::OnRefreshPerformancePage()
{
    if (auto* dpi = m_window.FindPage<DpiPage>()) dpi->Load();
}

void DeviceEventRouter::OnRefreshLightingPage()
{
    if (auto* lighting = m_window.FindPage<LightingPage>()) lighting->LoadLightingPage();
}

void DeviceEventRouter::OnDeviceInformation(int deviceType, int releaseNumber)
{
    platform::Trace(3, "window: device %d ready", deviceType);
    DeviceSession& session = Session();
    session.releaseNumber = releaseNumber;
    // The profile is read from the worker's state at this moment; it does not come with the call.
    session.profile = m_window.Worker().State().profile;
    session.connected = true;
    // A device that has reported its information counts as both connected and settled, whatever
    // mode was chosen before.
    session.settled = true;
    m_window.ShowProfileName();
    if (auto* device = m_window.FindPage<DevicePage>()) device->ShowFirmware();
}

void DeviceEventRouter::OnSelectFirstButton()
{
    if (auto* buttons = m_window.FindPage<ButtonPage>()) buttons->SelectFirstButton();
}

void DeviceEventRouter::OnEndMacroRecording()
{
    if (auto* macros = m_window.FindPage<MacroPage>()) macros->EndRecording();
}

void DeviceEventRouter::OnApplyPointerSetting()
{
    // No page offers the desktop's pointer settings (the mouse settings button hands them to the
    // desktop's own program), so no setting is ever pending here.
    platform::Trace(3, "window: no pointer setting pending");
}

// ---------------------------------------------------------------- battery

void DeviceEventRouter::OnBatteryInfo(int level, int charging)
{
    DeviceSession& session = Session();
    session.battery = level;
    session.charging = charging;
    // dynamic_cast gives null if the Battery id is missing or is not a BatteryCtrl. The control
    // update is then skipped, but the session and the shell are still updated.
    if (auto* battery = dynamic_cast<BatteryCtrl*>(m_window.Control(Battery)))
        battery->SetBatteryInfo(level, charging);
    // charging arrives as an int and only 1 counts as charging. The shell's wireless flag is true
    // only when the connection mode is 1.
    m_window.m_shell.OnBattery(level, charging == 1, session.connectionMode == 1);
}

void DeviceEventRouter::OnDeviceBattery(int deviceType, int charging, int level)
{
    // The argument order differs from OnBatteryInfo: charging comes before level.
    if (CDeviceList* list = m_window.DeviceList()) list->SetDeviceBattery(deviceType, charging, level);
}

// ---------------------------------------------------------------- DPI and performance

void DeviceEventRouter::OnSensorRange(int sensorCode, int dpiMin, int dpiMax, const std::wstring&,
                                      const std::wstring&, int sliderMax)
{
    // The two range texts are not used. Only the numbers are stored, before the page is asked to
    // show the range.
    DeviceSession& session = Session();
    session.sensorCode = sensorCode;
    session.dpiMinimum = dpiMin;
    session.dpiMaximum = dpiMax;
    session.sliderMaximum = sliderMax;
    if (auto* dpi = m_window.FindPage<DpiPage>()) dpi->ShowSensorRange();
}

void DeviceEventRouter::OnReportRateCount(int count)
{
    // The count is stored before ShowReportRates is called; the call itself carries no count.
    Session().reportRateCount = count;
    if (auto* dpi = m_window.FindPage<DpiPage>()) dpi->ShowReportRates();
}

void DeviceEventRouter::OnDpiStage(int stage, int dpi, platform::ui::ColorRef colour)
{
    if (auto* page = m_window.FindPage<DpiPage>()) page->ShowStage(stage, dpi, colour);
}

void DeviceEventRouter::OnDpiCount(int count)
{
    if (auto* dpi = m_window.FindPage<DpiPage>()) dpi->ShowStageCount(count);
}

void DeviceEventRouter::OnDpiIndex(int index)
{
    if (auto* dpi = m_window.FindPage<DpiPage>()) dpi->ShowStageIndex(index);
}

void DeviceEventRouter::OnDpiSlider(int sliderValue)
{
    if (auto* dpi = m_window.FindPage<DpiPage>()) dpi->ShowSlider(sliderValue);
}

void DeviceEventRouter::OnDpiPopup(int dpi)
{
    m_window.m_dialogs.ShowDpiTip(dpi);
}

void DeviceEventRouter::OnDpiChanged(int deviceType, int index, int count)
{
    // The DPI page has shown the stage through the calls before this one; the session keeps
    // what the mouse said for whoever reads the window's state.
    DeviceSession& session = Session();
    session.dpiStage = index;
    session.dpiStageCount = count;
    // The trace counts stages from 1, so index 0 with a count of 3 prints as stage 1 of 3.
    platform::Trace(3, "window: mouse %d at DPI stage %d of %d", deviceType, index + 1, count);
}

// ---------------------------------------------------------------- firmware and receiver

void DeviceEventRouter::OnFirmwareChecked(int deviceType, const FirmwareUpdateState& state)
{
    Session().firmware = state;
    // The prompt is posted rather than shown here, so it opens from the message loop after this
    // step returns. The window handles the message by offering the latest version just stored in
    // the session.
    if (state.updateState == FirmwareUpdateState::UpdateAvailable)
        m_window.PostMessageW(UpdatePromptMessage, UpdatePrompt::Update, 1);
    if (auto* device = m_window.FindPage<DevicePage>()) device->ShowFirmware();
}

void DeviceEventRouter::OnCloseUpdateTip()
{
    m_window.m_updatePrompt->CloseTip();
}

void DeviceEventRouter::OnReceiverStatus(int deviceType, int connected, int battery, int charging)
{
    DeviceSession& session = Session();
    // battery and charging are not used. Only the selected device in mode 1 updates connected, and
    // only a value of 1 counts as connected.
    if (deviceType == session.selectedDevice && session.connectionMode == 1)
        session.connected = connected == 1;
}

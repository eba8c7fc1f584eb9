// Which view the main window shows: the home page with its list or notice, the device pages
// behind the tab strip, and the settings page over either.
#include "app/ui/DeviceMainDlg.h"

#include "app/ModelSelection.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/AppConfig.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/Dialogs.h"
#include "app/ui/FactoryRestore.h"
#include "app/ui/MainIds.h"
#include "app/ui/ProfileTransfer.h"
#include "app/ui/UpdatePrompt.h"
#include "app/ui/dialogs/ProfileDlg.h"
#include "app/ui/dialogs/ProfileNames.h"
#include "app/ui/pages/ButtonPage.h"
#include "app/ui/pages/DevicePage.h"
#include "app/ui/pages/DpiPage.h"
#include "app/ui/pages/HomePage.h"
#include "app/ui/pages/LightingPage.h"
#include "app/ui/pages/MacroPage.h"
#include "app/ui/pages/SettingsPage.h"
#include "platform/DeviceNotifier.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/UserRegistry.h"
#include "trellis/controls/CIconButton.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/CTextButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MTabCtrl.h"
#include "trellis/controls/MText.h"
#include "trellis/core/MRender.h"
#include "trellis/core/Manager.h"
#include "trellis/widgets/BatteryCtrl.h"
#include "trellis/widgets/CDeviceList.h"

using namespace DUI;
using namespace mainids;
namespace ws = platform::ui;

namespace {

constexpr int kLightingTabIndex = 4; // the lighting tab, hidden for models without lighting

// The home view's controls that lie over the page area.
const unsigned kHomeViewOverlays[] = {HomePanel,      Logo,       NoDeviceFrame,      NoDeviceText,
                                      PreviousDevice, NextDevice, mainids::DeviceList};

// Text ids of the connection-state title by connection mode (-1 none, 0 cable, 1 receiver).
int ConnectionTitleId(int mode)
{
    // Worked example: mode 1 gives 52 and mode 0 gives 51. Any other value, -1 included, gives 50.
    return mode == 1 ? 52 : mode == 0 ? 51 : 50;
}

} // namespace

bool DeviceMainDlg::SettingsShown()
{
    MControl* settings = Control(SettingsPanel);
    // False when the settings panel is missing as well as when it is hidden.
    return settings && settings->IsVisible();
}

void DeviceMainDlg::SelectTab(int tabIndex)
{
    auto* tabs = dynamic_cast<MTabCtrl*>(Control(TabStrip));
    if (!tabs) return;
    // When tabIndex is already selected, SetSelectItem is skipped and a press notification for
    // that tab goes straight to OnMessage instead.
    if (tabs->GetSelectItem() == tabIndex)
        OnMessage(TabStrip, NOTIFY_PRESS, unsigned(tabIndex), 0); // the same tab again: the view still resets
    else
        tabs->SetSelectItem(tabIndex);
}

void DeviceMainDlg::OpenSettingsPage()
{
    // Hides the tab strip, mouse picture, battery and the settings and maximize buttons.
    // CloseSettingsPage brings back the window buttons, but it brings back the device view's
    // controls only when a device tab was current.
    for (unsigned id : {TabBackground, TabStrip, MousePicture, Battery, SettingsButton, MaximizeButton})
        Show(id, false);
    // What the home view shows over its panel would lie over the page and take its clicks.
    m_hiddenUnderSettings.clear();
    for (unsigned id : kHomeViewOverlays)
        if (MControl* c = Control(id); c && c->IsVisible()) {
            m_hiddenUnderSettings.push_back(id);
            Show(id, false);
        }
    Show(SettingsPanel, true);
    for (PageSlot& slot : m_pages)
        if (slot.panelId == SettingsPanel) slot.page->Load();
    platform::Trace(3, "window: settings page shown");
}

void DeviceMainDlg::MacrosChanged()
{
    for (PageSlot& slot : m_pages)
        if (auto* buttons = dynamic_cast<ButtonPage*>(slot.page.get())) buttons->OnMacrosChanged();
}

void DeviceMainDlg::CloseSettingsPage()
{
    // Returns early when the page is already closed, so a second call, such as the one from
    // ShowDeviceView, re-shows nothing.
    if (!SettingsShown()) return;
    Show(SettingsPanel, false);
    for (unsigned id : {CloseButton, MinimizeButton, SettingsButton, MaximizeButton})
        Show(id, true);
    for (unsigned id : m_hiddenUnderSettings)
        Show(id, true);
    m_hiddenUnderSettings.clear();
    platform::Trace(3, "window: settings page closed");
    // Back to the view under it: the device pages show their strip again.
    if (m_currentPage != HomeTab) {
        Show(TabBackground, true);
        Show(TabStrip, true);
        Show(MousePicture, m_session.description && !m_session.description->picture.empty());
        Show(Battery, true);
    }
}

void DeviceMainDlg::ChooseListedDevice()
{
    CDeviceList* list = DeviceList();
    if (!list) return;
    HidDeviceManager& device = HidDeviceManager::Instance();
    const int type = list->GetSelectDevice();
    platform::Trace(3, "window: device %d chosen", type);
    device.SetCurrentDeviceType(type);
    // A new model is set up only when the type is above zero and differs from the one in use. That
    // setup covers the remembered type, description, profiles and model-specific controls.
    // Choosing the same device again goes straight on to the connection state and the view.
    if (type != m_session.selectedDevice && type > 0) {
        m_session.selectedDevice = type;
        SetRememberedDeviceType(type);
        auto description = std::make_shared<DeviceDescription>();
        UseModel(*m_worker, type, *description);
        m_session.description = description;
        m_session.profile = m_store.EnsureProfiles([description, type](int profile) {
            DeviceDescription copy = *description;
            ApplyDeviceDefaults(copy, type, profile, false);
        });
        // EnsureProfiles returns the profile to use, and only a value above zero is passed to the
        // worker.
        if (m_session.profile > 0) m_worker->SetProfile(m_session.profile);
        ConfigureForModel();
    }
    const int mode = device.ConnectionModeOfCurrent();
    m_session.connectionMode = mode;
    // Here mode 1 titles as 1 and any other mode, -1 included, titles as 0. Mode 1 also queues a
    // read of the chosen device.
    UpdateConnectionTitle(mode == 1 ? 1 : 0);
    if (mode == 1) m_worker->Enqueue(DeviceTask::ReadChosenDevice);
    Show(TabBackground, true);
    Show(TabStrip, true);
    // Reopens the last device tab, resetting its view even when it is already selected.
    SelectTab(m_lastDeviceTab);
    for (unsigned id : {ConnectionState, ProfileButton, RestoreDefaultsButton})
        Show(id, true);
    Show(MousePicture, m_session.description && !m_session.description->picture.empty());
    ShowProfileName();
    LoadPages();
}

void DeviceMainDlg::ConfigureForModel()
{
    const DeviceDescription* description = m_session.description.get();
    // Without a description, neither the picture nor the tab strip changes.
    if (!description) return;
    if (auto* picture = dynamic_cast<MPicture*>(Control(MousePicture))) {
        picture->SetImage(description->picture, 1);
        // The layout is rerun over the client rectangle after the picture changes.
        UISize(m_rcClient);
    }
    if (auto* tabs = dynamic_cast<MTabCtrl*>(Control(TabStrip)))
        tabs->SetItemVisible(kLightingTabIndex, description->hasLighting ? 1 : 0);
}

void DeviceMainDlg::UpdateConnectionTitle(int connectionMode)
{
    if (auto* state = dynamic_cast<MControlFont*>(Control(ConnectionState)))
        state->SetTitle(LanguageText(ConnectionTitleId(connectionMode)));
}

void DeviceMainDlg::ShowDeviceView(int connectionMode)
{
    // Modes 0 and 1 show the device list on the home panel and hide the device controls and the
    // no-device notice. Any other mode shows the notice, hides the list and closes the settings
    // page if it is open.
    if (connectionMode == 0 || connectionMode == 1) {
        UpdateConnectionTitle(connectionMode);
        for (unsigned id :
             {ConnectionState, ProfileButton, RestoreDefaultsButton, NoDeviceFrame, NoDeviceText})
            Show(id, false);
        Show(HomePanel, true);
        for (unsigned id : {mainids::DeviceList, PreviousDevice, NextDevice})
            Show(id, true);
        SelectTab(0);
    } else {
        UpdateConnectionTitle(-1);
        SelectTab(0);
        Show(HomePanel, true);
        Show(NoDeviceFrame, true);
        Show(NoDeviceText, true);
        for (unsigned id : {mainids::DeviceList, PreviousDevice, NextDevice})
            Show(id, false);
        if (SettingsShown()) CloseSettingsPage();
    }
}

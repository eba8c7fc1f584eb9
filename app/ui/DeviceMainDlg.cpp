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

// The pages in the order they are built; each is created on its own panel.
struct PageEntry
{
    unsigned panelId;
    std::unique_ptr<Page> (*make)();
};
template <class T> std::unique_ptr<Page> Make()
{
    return std::make_unique<T>();
}
const PageEntry kPageTable[] = {
    {ButtonPanel, Make<ButtonPage>}, {DpiPanel, Make<DpiPage>},       {LightingPanel, Make<LightingPage>},
    {MacroPanel, Make<MacroPage>},   {DevicePanel, Make<DevicePage>}, {SettingsPanel, Make<SettingsPage>},
    {HomePanel, Make<HomePage>},
};

// The tab strip: index, item id, text id, icon, panel.
struct TabEntry
{
    int itemId;
    int textId;
    const wchar_t* icon;
    unsigned panelId;
};
const TabEntry kTabTable[] = {
    {HomeTab, 71, L"icon\\tab_home.png", HomePanel},
    {ButtonTab, 72, L"icon\\tab_mousekey.png", ButtonPanel},
    {DpiTab, 73, L"icon\\tab_mousedpi.png", DpiPanel},
    {MacroTab, 74, L"icon\\tab_macro.png", MacroPanel},
    {LightingTab, 75, L"icon\\tab_light.png", LightingPanel},
    {DeviceTab, 76, L"icon\\tab_mouseset.png", DevicePanel},
};
constexpr int kLightingTabIndex = 4;
constexpr int kFirstDeviceTab = 1;

// Panels are created in this order (the button page's key-edit panel goes inside its panel).
// The home view's controls that lie over the page area.
const unsigned kHomeViewOverlays[] = {HomePanel,      Logo,       NoDeviceFrame,      NoDeviceText,
                                      PreviousDevice, NextDevice, mainids::DeviceList};
const unsigned kPanelOrder[] = {DpiPanel,    LightingPanel, ButtonPanel, MacroPanel,
                                DevicePanel, SettingsPanel, HomePanel};

// Main-window texts and tooltips by language text id.
struct TextEntry
{
    unsigned id;
    int textId;
    bool tooltip;
};
const TextEntry kTextTable[] = {
    {Title, 1, false},
    {FooterLink, 2, false},
    {CloseButton, 5, true},
    {MaximizeButton, 7, true},
    {MinimizeButton, 6, true},
    {SettingsButton, 11, true},
    {RestoreDefaultsButton, 558, false},
};

// Text ids of the connection-state title by connection mode (-1 none, 0 cable, 1 receiver).
int ConnectionTitleId(int mode)
{
    return mode == 1 ? 52 : mode == 0 ? 51 : 50;
}

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kBatteryText = 0xFF3E556D;
// Windows asks the program to keep a 10 ms UI tick; it only costs something while a control
// registered for it animates.
constexpr UINT kUiTimerMs = 10;

std::wstring FooterLine()
{
    return LanguageText(17) + L": v" + AppConfig::Instance().Software().version;
}

} // namespace

DeviceMainDlg::DeviceMainDlg(SettingsStore& store, Dialogs& dialogs, DesktopShell& shell, Options options)
    : m_store(store), m_dialogs(dialogs), m_shell(shell), m_options(options),
      m_observer(
          [] {
              std::vector<int> order;
              for (const ModelEntry& m : AppConfig::Instance().Models())
                  order.push_back(m.deviceType);
              return order;
          }(),
          options.preferredModel),
      m_worker(std::make_unique<DeviceTaskWorker>(HidDeviceManager::Instance(), store, m_observer)),
      m_context{store, *m_worker, m_session, dialogs, shell, *this},
      m_updatePrompt(std::make_unique<UpdatePrompt>(dialogs, *m_worker))
{
    m_observer.SetWorker(m_worker.get());
    const SoftwareInfo software = AppConfig::Instance().Software();
    m_websiteLink = software.website;
    m_feedbackLink = software.feedback;
    m_questionLink = software.qa;
}

DeviceMainDlg::~DeviceMainDlg()
{
    StopWorker();
    m_observer.SetTarget(0, 0);
}

bool DeviceMainDlg::CreateMain()
{
    const CRect rect = MainLayout::WindowRect(ws::GetWorkArea());
    return Create(0, platform::DeviceName(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX, 0,
                  rect) != 0;
}

void DeviceMainDlg::ShowAtStart(bool hide)
{
    if (!hide)
        ShowWindow(SW_SHOW);
    else if (!m_shell.TrayAvailable())
        // Without a tray icon a hidden window could never be brought back.
        ShowWindow(SW_SHOWMINIMIZED);
}

int DeviceMainDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    if (ImagePtr icon =
            MRender::LoadImageFromFile(platform::FromUtf8(Manager::GetSkinFolder()) + L"logo/app_icon.png"))
        ws::SetWindowIcon(m_hWnd, *icon);
    m_shell.ShowTray([hwnd = m_hWnd] { ws::PostMessage(hwnd, RaiseWindow); },
                     [hwnd = m_hWnd] { ws::PostMessage(hwnd, ExitRequest, 0, ExitRequestCode); },
                     [hwnd = m_hWnd](bool shown) { ws::PostMessage(hwnd, TrayChanged, shown ? 1 : 0); });
    m_observer.SetTarget(m_hWnd, DeviceUpdates);
    m_worker->SetDefinitions(HidDeviceManager::Instance().Definitions());
    if (m_notifier) {
        DeviceTaskWorker* worker = m_worker.get();
        m_notifier->Start([worker](const platform::DeviceChange& change) {
            const DeviceTask task = HidDeviceManager::Instance().UpdateUSBDevice(
                change.kind == platform::DeviceChange::Arrival, change.path, change.usageKnown,
                change.usagePage, change.usage, worker->State().devicePresent);
            if (task != DeviceTask::None) worker->Enqueue(task);
        });
    }
    m_worker->Enqueue(DeviceTask::ReadAllDevices);
    if (m_options.startWorker) m_worker->Start();
    SetMTimer(kUiTimerMs);
    return 1;
}

void DeviceMainDlg::InitUI(CRect client)
{
    BuildMainControls(client);
    for (unsigned panelId : kPanelOrder) {
        auto* panel = static_cast<MTabLayout*>(CreateControl(L"MTabLayout", panelId, CRect()));
        if (!panel) continue;
        if (panelId != HomePanel && panelId != ButtonPanel) panel->SetVisible(0);
        if (panelId == ButtonPanel) panel->CreateControl(L"MTabLayout", KeyEditPanel, CRect());
    }
    for (const PageEntry& entry : kPageTable) {
        PageSlot slot{entry.panelId, entry.make()};
        slot.panel = static_cast<MTabLayout*>(Control(entry.panelId));
        if (slot.panel) slot.page->Build(*slot.panel, m_context);
        m_pages.push_back(std::move(slot));
    }
    // Tab strip and its background come after the panels so that they draw over them.
    if (auto* back = static_cast<MPicture*>(CreateArea(L"MPicture", TabBackground, CRect(), L"", 0))) {
        back->SetImage(L"img_tab_bkg.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME, 12);
    }
    BuildTabs();
    m_built = true;
    ApplyTexts();
    UISize(client);
    // Home first; the tab strip waits for a device to be chosen.
    SelectTab(0);
}

void DeviceMainDlg::BuildMainControls(const CRect& client)
{
    if (auto* bkg = static_cast<MPicture*>(CreateArea(L"MPicture", Background, client))) {
        bkg->SetImage(L"main_bkg.png", 1);
        bkg->SetShowMode(SHOW_MODE_FRAME, 6);
    }
    if (auto* picture = static_cast<MPicture*>(CreateArea(L"MPicture", MousePicture, CRect(), L"", 0)))
        picture->SetShowMode(SHOW_MODE_STRETCH, 4);
    for (unsigned id : {CaptionBar, FooterBar})
        if (auto* bar = static_cast<MPicture*>(CreateArea(L"MPicture", id, CRect()))) {
            bar->SetImage(L"img_area_caption.png", 1);
            bar->SetShowMode(SHOW_MODE_FRAME, 10);
        }
    if (auto* title = static_cast<MText*>(CreateArea(L"MText", Title, CRect()))) {
        title->SetTextColor(kWhite);
        title->SetAlignment(DT_CENTER);
        title->SetFont(L"黑体", 18, FontStyleBold);
    }
    if (auto* footer = static_cast<MText*>(CreateArea(L"MText", FooterText, CRect())))
        footer->SetTextColor(kWhite);
    if (auto* link = static_cast<CTextButton*>(CreateControl(L"CTextButton", FooterLink, CRect()))) {
        link->SetTextColor(kWhite);
        link->SetAlignment(DT_CENTER);
    }
    const std::pair<unsigned, const wchar_t*> systemButtons[] = {{CloseButton, L"sysbtn_close.png"},
                                                                 {MaximizeButton, L"sysbtn_maximize.png"},
                                                                 {MinimizeButton, L"sysbtn_min.png"},
                                                                 {SettingsButton, L"sysbtn_setting.png"}};
    for (const auto& [id, image] : systemButtons)
        if (auto* button = static_cast<CImageButton*>(CreateControl(L"CImageButton", id, CRect())))
            button->SetImage(image, 4);
    if (auto* battery = static_cast<BatteryCtrl*>(CreateArea(L"BatteryCtrl", Battery, CRect(), L"", 0))) {
        battery->SetImage(L"icon\\icon_battery_bkg.png", 1);
        battery->SetBatteryIcon(L"icon\\icon_batteryvalue.png", L"icon\\icon_charge.png");
        battery->SetTextColor(kBatteryText);
        // Its control timer draws nothing new: left off the 10 ms tick so an idle window sleeps.
    }
    if (auto* state =
            static_cast<MControlFont*>(CreateArea(L"CDeviceState", ConnectionState, CRect(), L"", 0))) {
        state->SetImage(L"img_area.png", 4);
        state->SetFont(Manager::GetFontName(), 14, FontStyleRegular);
        state->SetTextColor(kWhite);
    }
    if (auto* profile =
            static_cast<CIconButton*>(CreateControl(L"CIconButton", ProfileButton, CRect(), L"", 0))) {
        profile->SetImage(L"img_button.png", 4);
        profile->SetIconImage(L"icon\\icon_arrow_up.png", 4);
        profile->SetFont(Manager::GetFontName(), 14, FontStyleRegular);
        profile->SetTextRect(CRect(10, 0, 130, 26), CRect(132, 7, 144, 19));
    }
    if (auto* restore =
            static_cast<MButton*>(CreateControl(L"MButton", RestoreDefaultsButton, CRect(), L"", 0))) {
        restore->SetImage(L"img_button.png", 4);
        restore->SetFontWidth(14);
    }
}

void DeviceMainDlg::BuildTabs()
{
    auto* tabs = static_cast<MTabCtrl*>(CreateControl(L"MTabCtrl", TabStrip, CRect(), L"", 0));
    if (!tabs) return;
    tabs->SetImage(L"img_tabitem_bkg.png", 3);
    tabs->SetTabType(TAB_VERTICAL);
    tabs->SetTabCtrlWidth(70);
    tabs->SetTabCtrlHeight(70);
    tabs->SetLeftRightPading(0, 70);
    tabs->SetTopBottomPading(0, 420);
    tabs->SetItemWidth(70, 0, 0);
    tabs->SetItemHeight(70, 0, 0);
    for (const TabEntry& tab : kTabTable)
        tabs->InsertItem(tab.itemId, LanguageText(tab.textId), tab.icon, Control(tab.panelId), 4, 0);
}

DUI::MControl* DeviceMainDlg::Control(unsigned id)
{
    return GetControl(id);
}

void DeviceMainDlg::Show(unsigned id, bool visible)
{
    if (MControl* c = Control(id)) {
        if ((c->IsVisible() != 0) == visible) return;
        c->SetVisible(visible ? 1 : 0);
        c->UpdateControl(1, 1);
    }
}

CDeviceList* DeviceMainDlg::DeviceList()
{
    return dynamic_cast<CDeviceList*>(Control(mainids::DeviceList));
}

void DeviceMainDlg::ApplyTexts()
{
    for (const TextEntry& entry : kTextTable) {
        MControl* c = Control(entry.id);
        if (!c) continue;
        if (entry.tooltip)
            c->SetTooltip(LanguageText(entry.textId));
        else if (auto* font = dynamic_cast<MControlFont*>(c))
            font->SetTitle(LanguageText(entry.textId));
    }
    if (auto* footer = dynamic_cast<MControlFont*>(Control(FooterText))) footer->SetTitle(FooterLine());
    if (auto* tabs = dynamic_cast<MTabCtrl*>(Control(TabStrip)))
        for (int i = 0; i < int(std::size(kTabTable)); ++i)
            tabs->SetItemText(i, LanguageText(kTabTable[i].textId));
    UpdateConnectionTitle(m_session.connectionMode);
    ShowProfileName();
    for (PageSlot& slot : m_pages)
        slot.page->OnLanguageChanged();
}

void DeviceMainDlg::UISize(CRect client)
{
    if (!m_built || !Control(Logo)) return;
    ws::Size picture;
    if (auto* mouse = dynamic_cast<MPicture*>(Control(MousePicture)))
        picture = ws::Size(mouse->GetPictureWidth(), mouse->GetPictureHeight());
    const MainLayout layout = MainLayout::Compute(client, picture);
    for (const auto& [id, rect] : layout.rect)
        if (MControl* c = Control(id)) c->SetRect(rect);
    if (auto* maximize = dynamic_cast<CImageButton*>(Control(MaximizeButton)))
        maximize->SetImage(IsZoomed() ? L"sysbtn_restore.png" : L"sysbtn_maximize.png", 4);
    for (PageSlot& slot : m_pages)
        slot.page->Layout(client, layout.scale);
}

int DeviceMainDlg::OnSize(UINT type, int cx, int cy)
{
    MDialog::OnSize(type, cx, cy);
    // Only the caption bar drags the window.
    if (MControl* caption = Control(CaptionBar)) SetCaptionRect(caption->GetRect());
    return 0;
}

bool DeviceMainDlg::SettingsShown()
{
    MControl* settings = Control(SettingsPanel);
    return settings && settings->IsVisible();
}

void DeviceMainDlg::SelectTab(int tabIndex)
{
    auto* tabs = dynamic_cast<MTabCtrl*>(Control(TabStrip));
    if (!tabs) return;
    if (tabs->GetSelectItem() == tabIndex)
        OnMessage(TabStrip, NOTIFY_PRESS, unsigned(tabIndex), 0); // the same tab again: the view still resets
    else
        tabs->SetSelectItem(tabIndex);
}

void DeviceMainDlg::OpenSettingsPage()
{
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
        if (auto* buttons = dynamic_cast<ButtonPage*>(slot.page.get())) buttons->Load(); // its box and texts
}

void DeviceMainDlg::CloseSettingsPage()
{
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
        if (m_session.profile > 0) m_worker->SetProfile(m_session.profile);
        ConfigureForModel();
    }
    const int mode = device.ConnectionModeOfCurrent();
    m_session.connectionMode = mode;
    UpdateConnectionTitle(mode == 1 ? 1 : 0);
    if (mode == 1) m_worker->Enqueue(DeviceTask::ReadChosenDevice);
    Show(TabBackground, true);
    Show(TabStrip, true);
    SelectTab(m_lastDeviceTab);
    for (unsigned id : {ConnectionState, ProfileButton, RestoreDefaultsButton})
        Show(id, true);
    Show(MousePicture, m_session.description && !m_session.description->picture.empty());
    ShowProfileName();
    for (PageSlot& slot : m_pages)
        slot.page->Load();
}

void DeviceMainDlg::ConfigureForModel()
{
    const DeviceDescription* description = m_session.description.get();
    if (!description) return;
    if (auto* picture = dynamic_cast<MPicture*>(Control(MousePicture))) {
        picture->SetImage(description->picture, 1);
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

void DeviceMainDlg::ShowProfileName()
{
    auto* button = dynamic_cast<MControlFont*>(Control(ProfileButton));
    if (!button) return;
    std::wstring name;
    if (m_session.profile > 0 && m_store.IsDatabaseOpen() && m_store.GetProfileName(m_session.profile, name))
        button->SetTitle(ShownProfileName(name));
    else
        button->SetTitle(LanguageText(61));
}

void DeviceMainDlg::ShowDeviceView(int connectionMode)
{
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

void DeviceMainDlg::ApplyDeviceUpdates()
{
    for (const DeviceUpdate& update : m_observer.TakeAll())
        ApplyUpdate(update);
}

void DeviceMainDlg::ApplyUpdate(const DeviceUpdate& u)
{
    CDeviceList* list = DeviceList();
    switch (u.kind) {
    case DeviceUpdateKind::AllDevicesState:
        if (list) list->SetAllDeviceState(u.a);
        break;
    case DeviceUpdateKind::DeviceState:
        if (list) list->SetDeviceState(u.a, u.b, u.c);
        if (u.a == m_session.selectedDevice && u.b == m_session.connectionMode) m_session.connected = u.c > 0;
        break;
    case DeviceUpdateKind::DeviceVersion:
        if (list) list->SetDeviceVersion(u.a, u.b);
        break;
    case DeviceUpdateKind::DeviceSelected:
        if (list) list->SetSelectDevice(u.a);
        if (u.description) {
            m_session.selectedDevice = u.a;
            m_session.description = u.description;
            ConfigureForModel();
        }
        break;
    case DeviceUpdateKind::ShowView:
        m_session.connectionMode = u.a;
        m_session.connected = u.a >= 0;
        ShowDeviceView(u.a);
        platform::Trace(3, "window: view %d", u.a);
        if (u.a < 0) m_session.settled = true;
        break;
    case DeviceUpdateKind::DevicePresent:
        m_session.present = u.a != 0;
        if (!m_session.present) m_session.settled = true;
        break;
    case DeviceUpdateKind::DeviceInformation:
        platform::Trace(3, "window: device %d ready", u.a);
        m_session.releaseNumber = u.b;
        m_session.profile = m_worker->State().profile;
        m_session.connected = true;
        m_session.settled = true;
        ShowProfileName();
        break;
    case DeviceUpdateKind::ShowEmptyState:
        Show(NoDeviceFrame, u.a != 0);
        Show(NoDeviceText, u.a != 0);
        for (unsigned id : {mainids::DeviceList, PreviousDevice, NextDevice})
            Show(id, u.a == 0);
        break;
    case DeviceUpdateKind::BatteryInfo:
        m_session.battery = u.a;
        m_session.charging = u.b;
        if (auto* battery = dynamic_cast<BatteryCtrl*>(Control(Battery))) battery->SetBatteryInfo(u.a, u.b);
        m_shell.OnBattery(u.a, u.b == 1, m_session.connectionMode == 1);
        break;
    case DeviceUpdateKind::DeviceBattery:
        if (list) list->SetDeviceBattery(u.a, u.b, u.c);
        break;
    case DeviceUpdateKind::SensorRange:
        m_session.sensorCode = u.a;
        m_session.dpiMinimum = u.b;
        m_session.dpiMaximum = u.c;
        m_session.sliderMaximum = u.d;
        break;
    case DeviceUpdateKind::ReportRateCount:
        m_session.reportRateCount = u.a;
        break;
    case DeviceUpdateKind::FirmwareChecked:
        m_session.firmware = u.firmware;
        if (u.firmware.updateState == FirmwareUpdateState::UpdateAvailable)
            PostMessageW(UpdatePromptMessage, UpdatePrompt::Update, 1);
        break;
    case DeviceUpdateKind::CloseUpdateTip:
        m_updatePrompt->CloseTip();
        break;
    case DeviceUpdateKind::DpiPopup:
        m_dialogs.ShowDpiTip(u.a);
        break;
    case DeviceUpdateKind::ReceiverStatus:
        if (u.a == m_session.selectedDevice && m_session.connectionMode == 1) m_session.connected = u.b == 1;
        break;
    default:
        break;
    }
    for (PageSlot& slot : m_pages)
        slot.page->OnDeviceUpdate(u);
}

void DeviceMainDlg::RunPendingTasks()
{
    while (m_worker->RunPass() != DeviceTask::None) {
    }
    ApplyDeviceUpdates();
    ws::PumpMessages();
}

void DeviceMainDlg::StopWorker()
{
    if (m_notifier) m_notifier->Stop();
    m_notifier = nullptr;
    m_worker->Stop();
}

void DeviceMainDlg::EndProgram()
{
    if (m_ended) return;
    m_ended = true;
    platform::Trace(3, "window: leaving the program");
    m_shell.HideTray();
    StopWorker();
    m_observer.SetTarget(0, 0);
    // Destroyed from the message loop, not here: the control whose click got here is still
    // running its handler.
    PostMessageW(DestroyMain);
}

void DeviceMainDlg::CloseByExitMode()
{
    const std::wstring key = platform::DeviceName();
    int mode = platform::UserRegistry::ReadInt(key, L"exit_mode");
    if (mode == 0) mode = platform::UserRegistry::ReadInt(key, L"exit_mode");
    if (mode != 1) {
        EndProgram();
        return;
    }
    // Kept running: in the tray where there is one, else on the task bar.
    const bool tray = m_shell.TrayAvailable();
    platform::Trace(3, "window: closed to the %s", tray ? "tray" : "task bar");
    ShowWindow(tray ? SW_HIDE : SW_MINIMIZE);
}

void DeviceMainDlg::Raise()
{
    platform::Trace(3, "window: raised");
    ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOWNORMAL);
    ws::SetForegroundWindow(m_hWnd);
    BringToTop();
}

void DeviceMainDlg::OnProfileButton()
{
    if (!m_session.connected) {
        m_dialogs.ShowMessageBox(LanguageText(576), LanguageText(57));
        return;
    }
    MControl* button = Control(ProfileButton);
    if (!button) return;
    CRect screen = button->GetRect();
    ClientToScreen(screen);
    // The pop-up answers with ProfileResult posts.
    ProfileDlg popup(m_store, m_session.profile);
    popup.Run(this, ProfileDlg::RectAboveButton(screen));
}

void DeviceMainDlg::OnProfileResult(WPARAM wParam, LPARAM lParam)
{
    const bool hasLighting = m_session.description && m_session.description->hasLighting;
    if (wParam == ProfileDlg::Import) {
        const std::vector<KeyAssignmentRecord> factoryButtons =
            m_session.description ? m_session.description->defaultAssignments
                                  : std::vector<KeyAssignmentRecord>{};
        if (ProfileTransfer(m_dialogs).Import(m_session.profile, hasLighting, factoryButtons) !=
            ProfileTransfer::Done)
            return;
        ShowProfileName();
        m_worker->Enqueue(DeviceTask::WriteProfile);
        for (PageSlot& slot : m_pages)
            slot.page->Load();
        return;
    }
    if (wParam == ProfileDlg::Export) {
        auto* button = dynamic_cast<MControlFont*>(Control(ProfileButton));
        ProfileTransfer(m_dialogs).Export(int(lParam) > 0 ? int(lParam) : m_session.profile,
                                          m_session.profile, button ? button->GetTitle() : std::wstring(),
                                          hasLighting);
        return;
    }
    const int profile = int(lParam);
    std::wstring name;
    if (profile <= 0 || !m_store.GetProfileName(profile, name)) return;
    if (profile == m_session.profile) {
        // Only renamed: the mouse already holds this profile.
        ShowProfileName();
        return;
    }
    m_store.SetActiveProfile(profile);
    m_session.profile = profile;
    m_worker->SetProfile(profile);
    ShowProfileName();
    m_worker->Enqueue(DeviceTask::WriteProfile);
    for (PageSlot& slot : m_pages)
        slot.page->Load();
}

int DeviceMainDlg::OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    switch (id) {
    case TabStrip: {
        if (SettingsShown()) CloseSettingsPage();
        auto* tabs = dynamic_cast<MTabCtrl*>(Control(TabStrip));
        const int item = tabs ? int(tabs->GetItemID(int(wParam))) : HomeTab;
        if (m_currentPage == HomeTab)
            Show(MousePicture, m_session.description && !m_session.description->picture.empty());
        Show(Battery, true);
        if (item == HomeTab) {
            for (unsigned hide : {MousePicture, TabBackground, TabStrip, ConnectionState, ProfileButton,
                                  RestoreDefaultsButton, Battery})
                Show(hide, false);
            m_currentPage = HomeTab;
        } else if (item > 0) {
            m_lastDeviceTab = int(wParam);
            m_currentPage = item;
        }
        platform::Trace(3, "window: page %d", m_currentPage);
        return 1;
    }
    case CloseButton:
        if (code == NOTIFY_CLICK) CloseByExitMode();
        return 1;
    case MinimizeButton:
        if (code == NOTIFY_CLICK) OnMinimize();
        return 1;
    case MaximizeButton:
        if (code == NOTIFY_CLICK) OnMaximize();
        return 1;
    case SettingsButton:
        if (code == NOTIFY_CLICK) OpenSettingsPage();
        return 1;
    case FooterLink:
        if (code == NOTIFY_CLICK && !m_websiteLink.empty()) m_shell.OpenUrl(m_websiteLink);
        return 1;
    case mainids::DeviceList:
        if (code == NOTIFY_CLICK) ChooseListedDevice();
        return 1;
    case PreviousDevice:
    case NextDevice:
        if (code == NOTIFY_CLICK)
            if (CDeviceList* list = DeviceList()) list->SetSelectIndex(id == PreviousDevice ? -1 : 1);
        return 1;
    case ProfileButton:
        if (code == NOTIFY_CLICK) OnProfileButton();
        return 1;
    case RestoreDefaultsButton:
        if (code == NOTIFY_CLICK) RestoreFactorySettings(m_context);
        return 1;
    default:
        break;
    }
    for (PageSlot& slot : m_pages)
        if (slot.page->OnMessage(int(id), int(code), wParam, lParam)) return 1;
    return 0;
}

LRESULT DeviceMainDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case DestroyMain:
        DestroyWindow();
        return 0;
    case DeviceUpdates:
        ApplyDeviceUpdates();
        return 0;
    case WM_COMMAND:
        if (wParam == TrayCommandExit) {
            EndProgram();
            return 0;
        }
        if (wParam == TrayCommandAbout) {
            m_dialogs.ShowAbout();
            return 0;
        }
        break;
    case TrayCallback:
        if (lParam == TrayLeftDown || lParam == TrayLeftDoubleClick) Raise();
        return 0;
    case ExitRequest:
        if (lParam == ExitRequestCode) {
            EndProgram();
            return 0;
        }
        break;
    case RaiseWindow:
        Raise();
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_IME_COMPOSITION:
        // A page may take the keyboard for itself (the button page's key capture).
        for (PageSlot& slot : m_pages)
            if (slot.page->OnKeyMessage(msg, wParam, lParam)) return 0;
        break;
    case TrayChanged:
        // The icon went away while the window was hidden behind it: bring it back within reach.
        if (wParam == 0 && !IsWindowVisible() && !m_ended) ShowWindow(SW_SHOWMINIMIZED);
        return 0;
    case ProfileResult:
        OnProfileResult(wParam, lParam);
        return 0;
    case UpdatePromptMessage:
        m_updatePrompt->Offer(int(wParam), m_session.firmware.latestVersion, this);
        return 0;
    case UpdateProgress:
        m_updatePrompt->OnProgress(int(lParam));
        return 0;
    case LanguageRefresh:
        ApplyTexts();
        m_shell.OnLanguageChanged();
        break;
    case WM_CLOSE:
        // The window system's close (a desktop's close action, Alt+F4) acts as the close button.
        CloseByExitMode();
        return 0;
    case WM_PAINT:
        ++m_paints;
        break;
    default:
        break;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

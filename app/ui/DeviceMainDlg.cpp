/*
 * Runs the main window's life and message handling. The constructor wires the observer, task
 * worker, page context and update prompt in member order. OnInitDialog adds the icon, tray
 * callbacks, device notifier and the first read of all devices. OnMessage and OnWindowMessage
 * route control clicks and window messages to the window's own actions or on to the pages.
 * EndProgram tears everything down once.
 */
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

// Windows asks the program to keep a 10 ms UI tick; it only costs something while a control
// registered for it animates.
constexpr UINT kUiTimerMs = 10;

} // namespace

DeviceMainDlg::DeviceMainDlg(SettingsStore& store, Dialogs& dialogs, DesktopShell& shell, Options options)
    : m_store(store), m_dialogs(dialogs), m_shell(shell), m_options(options),
      m_observer(
          [] {
              // The observer's model order is the order of the models in the app configuration,
              // built once by this immediately called lambda.
              std::vector<int> order;
              for (const ModelEntry& m : AppConfig::Instance().Models())
                  order.push_back(m.deviceType);
              return order;
          }(),
          options.preferredModel, m_events),
      m_worker(std::make_unique<DeviceTaskWorker>(HidDeviceManager::Instance(), store, m_observer)),
      m_context{store, *m_worker, m_session, dialogs, shell, *this},
      m_updatePrompt(std::make_unique<UpdatePrompt>(dialogs, *m_worker))
{
    // The observer is built before the worker, which needs it, so the observer's link to the
    // worker can only be set once the worker exists.
    m_observer.SetWorker(m_worker.get());
    const SoftwareInfo software = AppConfig::Instance().Software();
    m_websiteLink = software.website;
    m_feedbackLink = software.feedback;
    m_questionLink = software.qa;
}

DeviceMainDlg::~DeviceMainDlg()
{
    StopWorker();
    // The observer's target is cleared after the worker has stopped, so nothing more is posted to
    // this window.
    m_observer.SetTarget(0, 0);
}

bool DeviceMainDlg::CreateMain()
{
    const CRect rect = MainLayout::WindowRect(ws::GetWorkArea());
    // Returns false when Create returns 0. The style has no visible flag, so the window starts
    // hidden.
    return Create(0, platform::DeviceName(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX, 0,
                  rect) != 0;
}

void DeviceMainDlg::ShowAtStart(bool hide)
{
    // With hide and a tray, nothing is shown: the window stays hidden until the tray icon raises
    // it.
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
    // The tray callbacks may come from any thread. Each one only posts a message to the captured
    // handle, so the work happens on the window thread.
    m_shell.ShowTray([hwnd = m_hWnd] { ws::PostMessage(hwnd, RaiseWindow); },
                     [hwnd = m_hWnd] { ws::PostMessage(hwnd, ExitRequest, 0, ExitRequestCode); },
                     [hwnd = m_hWnd](bool shown) { ws::PostMessage(hwnd, TrayChanged, shown ? 1 : 0); });
    // The target is set before the first task is queued, so the results of ReadAllDevices have a
    // window to go to.
    m_observer.SetTarget(m_hWnd, DeviceUpdates);
    m_worker->SetDefinitions(HidDeviceManager::Instance().Definitions());
    if (m_notifier) {
        DeviceTaskWorker* worker = m_worker.get();
        m_notifier->Start([worker](const platform::DeviceChange& change) {
            // The device manager turns each arrival or removal into a task; None means the change
            // needs no work.
            const DeviceTask task = HidDeviceManager::Instance().UpdateUSBDevice(
                change.kind == platform::DeviceChange::Arrival, change.path, change.usageKnown,
                change.usagePage, change.usage, worker->State().devicePresent);
            if (task != DeviceTask::None) worker->Enqueue(task);
        });
    }
    m_worker->Enqueue(DeviceTask::ReadAllDevices);
    // Without the worker thread, the queue waits until RunPendingTasks runs it.
    if (m_options.startWorker) m_worker->Start();
    SetMTimer(kUiTimerMs);
    return 1;
}

void DeviceMainDlg::ApplyDeviceUpdates()
{
    m_observer.RunPending();
}

void DeviceMainDlg::LoadPages()
{
    for (PageSlot& slot : m_pages)
        slot.page->Load();
}

void DeviceMainDlg::RunPendingTasks()
{
    // RunPass returns None once nothing is queued, which ends the loop. The posted results are
    // then applied and pending messages are pumped.
    while (m_worker->RunPass() != DeviceTask::None) {
    }
    ApplyDeviceUpdates();
    ws::PumpMessages();
}

void DeviceMainDlg::StopWorker()
{
    // The notifier stops first, so it queues no new tasks while the worker is stopping.
    if (m_notifier) m_notifier->Stop();
    m_notifier = nullptr;
    m_worker->Stop();
}

void DeviceMainDlg::EndProgram()
{
    // The tray's exit item, an exit request and the close button can all reach here; only the
    // first call acts.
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
    // Any value but 1 ends the program; 1 keeps it running.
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
    // A minimised window is restored; otherwise it is shown normally. Either way it is then
    // brought to the foreground.
    ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOWNORMAL);
    ws::SetForegroundWindow(m_hWnd);
    BringToTop();
}

int DeviceMainDlg::OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    switch (id) {
    case TabStrip: {
        // A tab click first leaves the settings page if it is open.
        if (SettingsShown()) CloseSettingsPage();
        auto* tabs = dynamic_cast<MTabCtrl*>(Control(TabStrip));
        // Without the tab control, the click is treated as the home tab.
        const int item = tabs ? int(tabs->GetItemID(int(wParam))) : HomeTab;
        // Leaving the home page brings the mouse picture back, but only when the model has one.
        if (m_currentPage == HomeTab)
            Show(MousePicture, m_session.description && !m_session.description->picture.empty());
        Show(Battery, true);
        // The home tab hides the device chrome, including the battery shown just above.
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
    // Ids the window does not handle go to the pages in order; the first page that returns nonzero
    // takes the message.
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
        // Tray menu commands are handled here; any other command goes on to MDialog.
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
        // Only the code the tray callback posts ends the program; other values fall through to
        // MDialog.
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
        // Offers the update with the latest version recorded by OnFirmwareChecked.
        m_updatePrompt->Offer(int(wParam), m_session.firmware.latestVersion, this);
        return 0;
    case UpdateProgress:
        m_updatePrompt->OnProgress(int(lParam));
        return 0;
    case LanguageRefresh:
        ApplyTexts();
        m_shell.OnLanguageChanged();
        // This is a break, not a return: after the texts change, the message still goes to
        // MDialog.
        break;
    case WM_CLOSE:
        // The window system's close (a desktop's close action, Alt+F4) acts as the close button.
        CloseByExitMode();
        // Returning 0 keeps MDialog from handling the close itself.
        return 0;
    case WM_PAINT:
        // The count only feeds PaintCount; painting itself is left to MDialog.
        ++m_paints;
        break;
    default:
        break;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

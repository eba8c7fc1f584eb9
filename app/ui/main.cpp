// korvane: the desktop program. Finds the mouse (or the virtual one), shows its window and keeps
// running until the user leaves through the tray, the close button (by "exit_mode"), an exit
// request or SIGTERM/SIGINT; every way out stops the worker and closes the database first, the
// prompt ones too (the display gone, or a signal while no window loop runs: see PromptExit).
#include "app/DeviceLinkSetup.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/AppConfig.h"
#include "app/documents/LanguageText.h"
#include "app/shell/Shell.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DeviceMainDlg.h"
#include "app/ui/KorvaneOptions.h"
#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "app/ui/PromptExit.h"
#include "app/ui/ShellDesktop.h"
#include "app/ui/SignalWatcher.h"
#include "app/ui/dialogs/WindowDialogs.h"
#include "platform/DeviceNotifier.h"
#include "platform/Paths.h"
#include "platform/ProcessStats.h"
#include "platform/Trace.h"
#include "platform/UdevDeviceNotifier.h"
#include "trellis/core/Manager.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

namespace ws = platform::ui;
using namespace platform::ui::codes;

namespace {

// A prompt end leaves the worker this long to finish its pass and the other threads this long
// to let go of the store: far beyond a pass or a transaction, yet short enough for a session
// that is ending.
constexpr int kWorkerStopWaitMs = 2000;
constexpr int kStoreFreeWaitMs = 1000;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "korvane: %s\n", message.c_str());
    return 1;
}

// What a prompt end still does: the worker stopped, then the settings database closed, each
// within its bound. A pass or a store operation that goes on longer ends with the process;
// SQLite keeps every transaction whole, so the file stays as the last finished one left it.
void StopPromptly(DeviceTaskWorker* worker)
{
    if (worker) worker->StopWithin(kWorkerStopWaitMs);
    SettingsStore::Instance().CloseDatabaseWithin(kStoreFreeWaitMs);
}

// Renders the window off screen once start-up has settled and writes it as a PNG.
int WriteScreenshot(DeviceMainDlg& dlg, const KorvaneOptions& options)
{
    dlg.ShowWindow(SW_SHOWNA);
    dlg.RunPendingTasks();
    if (options.page != ScreenshotPage::Home) {
        // The device pages as a click on the selected card shows them.
        if (dlg.Session().present) {
            dlg.ChooseListedDevice();
            dlg.RunPendingTasks();
        }
        if (options.page == ScreenshotPage::Settings)
            dlg.OpenSettingsPage();
        else
            dlg.SelectTab(TabIndexOf(options.page));
    }
    dlg.RunPendingTasks();
    std::unique_ptr<ws::Surface> frame = ws::CaptureWindow(dlg.GetSafeHwnd());
    if (!frame || !frame->SavePng(options.screenshot)) return Fail("cannot write " + options.screenshot);
    return 0;
}

// Runs the window until the program is left; returns the exit status.
int RunWindow(DeviceMainDlg& dlg, DesktopShell& shell, const KorvaneOptions& options, int64_t startNs)
{
    if (options.firstFrame) {
        dlg.ShowWindow(SW_SHOW);
        ws::Message msg;
        while (dlg.PaintCount() == 0 && ws::GetMessage(msg)) {
            ws::TranslateMessage(msg);
            ws::DispatchMessage(msg);
        }
        const double firstFrameMs = (platform::MonotonicNs() - startNs) / 1e6;
        while (!dlg.Session().settled && ws::GetMessage(msg)) {
            ws::TranslateMessage(msg);
            ws::DispatchMessage(msg);
        }
        std::printf("first-frame-ms=%.1f device-ready-ms=%.1f rss-kb=%ld\n", firstFrameMs,
                    (platform::MonotonicNs() - startNs) / 1e6, platform::ResidentKb());
        std::fflush(stdout);
        dlg.EndProgram();
        return 0;
    }
    int show = SW_SHOW;
    if (options.hide) show = shell.TrayAvailable() ? SW_HIDE : SW_SHOWMINIMIZED;
    dlg.ShowModal(show);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int64_t startNs = platform::MonotonicNs();
    // Before any thread exists, so that every thread leaves the two signals to the watcher.
    SignalWatcher::BlockExitSignals();

    KorvaneOptions options;
    std::string error;
    if (!ParseKorvaneOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "korvane: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", kKorvaneUsage);
        return 0;
    }
    PromptExit::HandleDisplayLoss();
    PromptExit::SetStop([] { StopPromptly(nullptr); });
    if (!OpenGlobalTrace(options, error)) return Fail(error);

    DeviceLinkSetup link;
    if (!link.Open(options)) return Fail(link.Error());
    if (options.language > 0)
        SetCurrentLanguage(options.language);
    else
        AppConfig::Instance().ChooseStartupLanguage();
    ws::SetTextLanguage(CurrentLanguage());
    if (!platform::MakeFolders(platform::SettingsFolder() + "db"))
        return Fail("cannot create the settings folder " + platform::SettingsFolder() + "db");

    const bool offScreen = !options.screenshot.empty();
    // One window per user: a second start shows the first one's window and ends. An off-screen
    // rendering is no second window and neither waits for nor disturbs a running one.
    Shell shell;
    static std::atomic<ws::WindowId> mainWindow{0};
    // A signal is the window's exit request while its loop runs; before (starting up) and after
    // (leaving already) it ends the program at once.
    SignalWatcher signals([](int) {
        if (const ws::WindowId hwnd = mainWindow.load())
            ws::PostMessage(hwnd, mainids::ExitRequest, 0, mainids::ExitRequestCode);
        else
            PromptExit::Now("", 0);
    });
    shell.OnActivate([] {
        if (const ws::WindowId hwnd = mainWindow.load()) ws::PostMessage(hwnd, mainids::RaiseWindow);
    });
    if (!offScreen && shell.ClaimInstance(platform::DeviceName()) == Shell::InstanceRole::Second) return 0;
    if (!offScreen && !ws::InitWindowSystem(ws::Backend::Sdl))
        return Fail("no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?); "
                    "--screenshot=FILE renders the window off screen");
    // A high-resolution desktop shows the window larger, but never larger than the work area.
    if (!offScreen) {
        ws::FitDisplayScale(ws::Size(MainLayout::kDesignWidth, MainLayout::kDesignHeight));
        platform::Trace(3, "window: display scale %.4f", ws::GetDisplayScale());
    }
    // A frame's pause only limits a busy window's frame rate; nothing waits for it off screen.
    if (offScreen || options.firstFrame) DUI::PaintManager::SetPaintPauseMs(0);

    int status = 0;
    {
        // Plugging and unplugging: the virtual mouse reports its own, udev the real ones.
        platform::DeviceNotifier simulated;
        platform::UdevDeviceNotifier udev;
        ShellDesktop desktop(shell, options.hide);
        WindowDialogs dialogs;
        if (offScreen) dialogs.ShowNoPrompts();
        DeviceMainDlg::Options windowOptions;
        windowOptions.startWorker = !offScreen;
        windowOptions.preferredModel = options.model;
        DeviceMainDlg dlg(SettingsStore::Instance(), dialogs, desktop, windowOptions);
        if (link.Sim()) {
            link.Sim()->SetNotifier(&simulated);
            dlg.SetDeviceNotifier(&simulated);
        } else if (!offScreen) {
            dlg.SetDeviceNotifier(&udev);
        }
        if (!dlg.CreateMain()) {
            status = Fail("cannot create the main window");
        } else {
            dialogs.SetOwner(&dlg, &dlg.Session());
            PromptExit::SetStop([&dlg] { StopPromptly(&dlg.Worker()); });
            mainWindow = dlg.GetSafeHwnd();
            status = offScreen ? WriteScreenshot(dlg, options) : RunWindow(dlg, desktop, options, startNs);
            mainWindow = 0;
        }
        dialogs.Shutdown();
        dlg.EndProgram();
        PromptExit::SetStop([] { StopPromptly(nullptr); }); // the worker goes with the window
        if (link.Sim()) link.Sim()->SetNotifier(nullptr);
    }
    shell.Stop();
    HidDeviceManager::Instance().CloseAll();
    SettingsStore::Instance().CloseDatabase();
    if (!offScreen) ws::ShutdownWindowSystem();
    platform::CloseTrace();
    return status;
}

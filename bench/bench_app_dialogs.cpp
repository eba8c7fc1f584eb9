// The desktop program's dialogs: how long a message box takes from its creation to its first
// frame (target: 30 ms), and how long the live language switch takes to give every text of the
// main window and its pages the new language (target: 50 ms). Both run on the headless window
// system, so the figures leave out the window system's own presenting; counters give the share
// of the target used.
#include "app/DeviceLinkSetup.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/AppConfig.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/DeviceMainDlg.h"
#include "app/ui/Dialogs.h"
#include "app/ui/MainIds.h"
#include "app/ui/dialogs/CUIMessageBox.h"
#include "app/ui/dialogs/DialogParts.h"
#include "platform/Paths.h"
#include "platform/ui/SanitizerDefaults.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace DUI;
namespace ws = platform::ui;

namespace {

constexpr double kMessageBoxTargetMs = 30;
constexpr double kLanguageSwitchTargetMs = 50;

// Every message box the main window asks for gets false back at once and nothing is shown, so no
// modal box can stall the loop.
struct SilentDialogs : Dialogs
{
    bool ShowMessageBox(const std::wstring&, const std::wstring&, Buttons) override { return false; }
};

// An empty dialog that serves only as the parent the message box is created under and centred on.
class Owner : public MDialog
{
};

void BM_MessageBoxFirstFrame(benchmark::State& state)
{
    PaintManager::SetPaintPauseMs(0);
    SetCurrentLanguage(1033);
    Owner owner;
    owner.Create(0, L"owner", WS_POPUP, 0, CRect(0, 0, 1000, 700));
    owner.ShowWindow(SW_SHOW);
    // The owner's own first paint is pumped here, before any timing, so it never lands in the
    // first iteration.
    ws::PumpMessages();
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CUIMessageBox box(LanguageText(571), LanguageText(570), CUIMessageBox::Confirmation);
        box.Create(owner.GetSafeHwnd(), L"MessageBox", kDialogStyle, WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                   CRect(0, 0, CUIMessageBox::kWidth, CUIMessageBox::kHeight));
        box.CenterWindow(&owner);
        box.ShowWindow(SW_SHOW);
        ws::PumpMessages(); // the first paint
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Destroying the box and pumping its messages is kept out of both the framework's timing
        // and totalMs, which already stopped at the line above.
        state.PauseTiming();
        box.DestroyWindow();
        ws::PumpMessages();
        state.ResumeTiming();
    }
    state.counters["share_of_30ms"] = totalMs / double(state.iterations()) / kMessageBoxTargetMs;
}
BENCHMARK(BM_MessageBoxFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitch(benchmark::State& state)
{
    PaintManager::SetPaintPauseMs(0);
    // A fixed folder name, removed at the end with an error code so a failed removal is ignored.
    // The environment is set before any config or settings folder is read.
    const std::string home = (std::filesystem::temp_directory_path() / "korvane-bench-dialogs").string();
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    AppConfig::Instance().ReadStartupConfig();
    SetCurrentLanguage(1033);
    platform::MakeFolders(platform::SettingsFolder() + "db");
    GlobalOptions options;
    options.simulate = true;
    DeviceLinkSetup link;
    // Without the simulated mouse there is no device to choose, so the benchmark is skipped.
    if (!link.Open(options)) {
        state.SkipWithError("no virtual mouse");
        return;
    }
    SilentDialogs dialogs;
    DesktopShell shell;
    DeviceMainDlg::Options windowOptions;
    windowOptions.startWorker = false;
    double totalMs = 0;
    {
        DeviceMainDlg dlg(SettingsStore::Instance(), dialogs, shell, windowOptions);
        dlg.CreateMain();
        dlg.ShowWindow(SW_SHOWNA);
        dlg.RunPendingTasks();
        dlg.ChooseListedDevice();
        dlg.RunPendingTasks();
        // Neighbouring entries always differ, and 2052 differs from the 1033 set earlier, so every
        // iteration is a real switch. The fifth iteration wraps to 2052 again.
        const int languages[] = {2052, 1033, 1041, 1058};
        size_t next = 0;
        for (auto _ : state) {
            const int language = languages[next++ % std::size(languages)];
            const auto start = std::chrono::steady_clock::now();
            // Both the program's and the window system's language change before the refresh
            // message makes the window reload its texts.
            SetCurrentLanguage(language);
            ws::SetTextLanguage(language);
            dlg.SendMessageW(mainids::LanguageRefresh, 0, 0);
            ws::PumpMessages(); // the repaint in the new language
            totalMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        dlg.EndProgram();
    }
    HidDeviceManager::Instance().CloseAll();
    SettingsStore::Instance().CloseDatabase();
    std::error_code error;
    std::filesystem::remove_all(home, error);
    // Mean milliseconds per switch over the 50 ms target, from the times gathered inside the loop.
    state.counters["share_of_50ms"] = totalMs / double(state.iterations()) / kLanguageSwitchTargetMs;
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The desktop program's figures, each against its budget ("of_budget" = measured / budget):
//   StartToFirstFrame  the real korvane with the virtual mouse at zero latency, warm font cache:
//                      process start to the first frame on screen (budget 250 ms); the time until
//                      the mouse has been read is reported beside it, with the pauses the protocol
//                      mandates (66 ms before every command) counted apart.
//   PageSwitch         a tab click to the presented frame (budget 16 ms), alternating two pages.
//   IdleCpu            10 s with the window shown and the mouse attached, nothing moving: CPU of
//                      the whole process in % of one core (budget 1 %), and the resident memory
//                      after every page has been visited (budget 80 MB).
// On a display (xvfb-run) the window is a real SDL window; without one the first figure is
// skipped and the others use the headless window system.
#include <benchmark/benchmark.h>

#include "BenchMainWindow.h"
#include "app/DeviceLinkSetup.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/DeviceMainDlg.h"
#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "app/ui/dialogs/WindowDialogs.h"
#include "platform/Clock.h"
#include "platform/ProcessStats.h"
#include "platform/DeviceNotifier.h"
#include "platform/ui/SanitizerDefaults.h"
#include "trellis/controls/MTabCtrl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

namespace ws = platform::ui;
using Clock = std::chrono::steady_clock;

// Every command waits this long before it is written (the protocol's pause).
constexpr double kMandatedPauseMs = 66.0;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void StartToFirstFrame(benchmark::State& state)
{
    if (!HaveDisplay()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    BenchHome home;
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program =
        std::filesystem::path(std::string(self, n > 0 ? size_t(n) : 0)).parent_path() / "korvane";
    const std::string wire = home.path + "/wire.log";
    const std::string command =
        "'" + program + "' --simulate=latency=0 --wire-log='" + wire + "' --first-frame";
    double firstFrame = 0, ready = 0, commands = 0;
    long rss = 0;
    int runs = 0;
    // The first run warms the font cache and creates the settings database; it is not counted.
    for (int warm = 0; warm < 1; ++warm)
        std::system((command + " >/dev/null 2>&1").c_str());
    for (auto _ : state) {
        std::filesystem::remove(wire);
        FILE* out = popen(command.c_str(), "r");
        double f = 0, r = 0;
        long k = 0;
        if (!out || std::fscanf(out, "first-frame-ms=%lf device-ready-ms=%lf rss-kb=%ld", &f, &r, &k) != 3) {
            if (out) pclose(out);
            state.SkipWithError("korvane gave no timings");
            return;
        }
        pclose(out);
        std::ifstream log(wire);
        int writes = 0;
        for (std::string line; std::getline(log, line);)
            if (line.rfind("out ", 0) == 0) ++writes;
        firstFrame += f;
        ready += r;
        commands += writes;
        rss += k;
        ++runs;
        state.SetIterationTime(f / 1000.0);
    }
    state.counters["first_frame_ms"] = firstFrame / runs;
    state.counters["of_budget"] = firstFrame / runs / 250.0;
    state.counters["device_ready_ms"] = ready / runs;
    state.counters["mandated_pauses_ms"] = commands / runs * kMandatedPauseMs;
    state.counters["ready_without_pauses_ms"] = (ready - commands * kMandatedPauseMs) / runs;
    state.counters["rss_mb_at_first_frame"] = rss / runs / 1024.0;
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

using Window = BenchMainWindow<WindowDialogs>;

void PageSwitch(benchmark::State& state)
{
    Window window;
    const std::array<DUI::CPoint, 2> tabs = {window.TabCentre(1), window.TabCentre(5)};
    size_t next = 0;
    double total = 0, worst = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const int paintsBefore = window.dlg->PaintCount();
        const auto start = Clock::now();
        window.Click(tabs[next]);
        // Until the frame of the new page is on screen.
        while (window.dlg->PaintCount() == paintsBefore)
            ws::PumpMessages();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        worst = std::max(worst, seconds);
        ++count;
        next ^= 1;
    }
    state.counters["mean_ms"] = total / count * 1000.0;
    state.counters["worst_ms"] = worst * 1000.0;
    state.counters["of_budget"] = total / count * 1000.0 / 16.0;
}
BENCHMARK(PageSwitch)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

constexpr uintptr_t kIdleTimer = 0x1D1E;

void IdleCpu(benchmark::State& state)
{
    Window window;
    // Every page once, for the memory they keep.
    for (int tab : {1, 2, 3, 4, 5, 0}) {
        window.Click(window.TabCentre(tab));
        ws::PumpMessages();
    }
    window.dlg->ChooseListedDevice();
    window.dlg->OpenSettingsPage();
    window.dlg->CloseSettingsPage();
    ws::PumpMessages();
    const long rss = platform::ResidentKb();
    window.dlg->Worker().Start(); // the mouse attached: the worker polls it
    double cpu = 0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        // The program's own loop, ended by a timer of the benchmark's after 10 s.
        const ws::WindowId hwnd = window.dlg->GetSafeHwnd();
        ws::SetTimer(hwnd, kIdleTimer, 10000);
        ws::Message msg;
        while (ws::GetMessage(msg)) {
            if (msg.message == ws::codes::WM_TIMER && msg.window == hwnd && msg.wParam == kIdleTimer) break;
            ws::TranslateMessage(msg);
            ws::DispatchMessage(msg);
        }
        ws::KillTimer(hwnd, kIdleTimer);
        cpu = CpuSeconds() - before;
    }
    window.dlg->Worker().Stop();
    state.counters["cpu_percent_of_core"] = cpu / 10.0 * 100.0;
    state.counters["of_budget"] = cpu / 10.0 * 100.0 / 1.0;
    state.counters["rss_mb_all_pages"] = rss / 1024.0;
    state.counters["rss_of_budget"] = rss / 1024.0 / 80.0;
}
BENCHMARK(IdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

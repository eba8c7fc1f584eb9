// The DPI and performance page in the real main window (an SDL window on a display, else the
// headless window system; the virtual mouse):
//  - a drag of the DPI slider: one pointer move to repainted pixels (target 2 ms);
//  - how long the window thread is busy at most while the worker writes a whole profile
//    (task 5), and while the mouse is unplugged in the middle of that write (target 16 ms);
//  - a stage change from the mouse's own DPI button (0xD2): from the worker taking the report to
//    the updated page and the shown DPI tip (target: one frame, 16.7 ms).
// Counters give the share of each target used.
#include "BenchMainWindow.h"
#include "app/device/sim/SimTransport.h"
#include "app/ui/dialogs/WindowDialogs.h"
#include "app/ui/pages/DpiPage.h"
#include "platform/ui/SanitizerDefaults.h"
#include "trellis/widgets/DPIControl.h"
#include "trellis/widgets/DPISlider.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

using namespace DUI;
namespace ws = platform::ui;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kDragMoveTargetMs = 2;
constexpr double kBusyTargetMs = 16;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kDpiTabIndex = 2;
// A whole-profile write with the protocol's pauses takes about a second and a half.
constexpr auto kWriteWatch = std::chrono::milliseconds(2500);
constexpr auto kUnplugAfter = std::chrono::milliseconds(400);

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The main window on the DPI page with the virtual mouse read, in a private home; the real
// saving and DPI tips.
struct DpiPageWindow : BenchMainWindow<WindowDialogs>
{
    bool ok = false;

    DpiPageWindow()
    {
        if (!link.Sim()) return;
        dialogs.SetOwner(dlg.get(), &dlg->Session());
        dlg->SelectTab(kDpiTabIndex);
        ws::PumpMessages();
        ok = dlg->GetControl(DpiPage::Slider) != nullptr;
    }
    ~DpiPageWindow()
    {
        dlg->Worker().Stop();
        dialogs.Shutdown();
    }
    // Pumps the window's messages until `until`; the longest single pass, in wall time and in
    // the window thread's own CPU time (the machine is shared: the wall time includes waiting
    // for a core).
    struct Longest
    {
        double wallMs = 0;
        double cpuMs = 0;
    };
    Longest LongestPass(Clock::time_point until, const std::function<void()>& midway = {},
                        Clock::time_point midwayAt = {})
    {
        Longest longest;
        bool midwayDone = !midway;
        while (Clock::now() < until) {
            if (!midwayDone && Clock::now() >= midwayAt) {
                midway();
                midwayDone = true;
            }
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            ws::PumpMessages();
            longest.wallMs = std::max(longest.wallMs, Ms(Clock::now() - start));
            longest.cpuMs = std::max(longest.cpuMs, ThreadCpuMs() - cpuStart);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return longest;
    }
};

void BM_DpiSliderDragMove(benchmark::State& state)
{
    DpiPageWindow window;
    if (!window.ok) {
        state.SkipWithError("no window");
        return;
    }
    auto* slider = dynamic_cast<DPISlider*>(window.dlg->GetControl(DpiPage::Slider));
    const CRect track = slider->GetTrackRect();
    const int y = slider->GetThumbRect().CenterPoint().y;
    const HWND hwnd = window.dlg->GetSafeHwnd();
    ws::InjectMouseMove(hwnd, CPoint(track.left, y));
    ws::InjectMouseButton(hwnd, CPoint(track.left, y), 0, true);
    ws::PumpMessages();
    int step = 0;
    double totalMs = 0;
    for (auto _ : state) {
        // Back and forth over the track, a new position every move.
        const int x = track.left + 3 + (step++ * 7) % (track.Width() - 6);
        const auto start = Clock::now();
        ws::InjectMouseMove(hwnd, CPoint(x, y));
        ws::PumpMessages(); // the page's handler, the store and the repaint
        totalMs += Ms(Clock::now() - start);
    }
    ws::InjectMouseButton(hwnd, CPoint(track.left, y), 0, false);
    ws::PumpMessages();
    state.counters["share_of_2ms"] = totalMs / double(state.iterations()) / kDragMoveTargetMs;
}
BENCHMARK(BM_DpiSliderDragMove)->Unit(benchmark::kMicrosecond);

// Arg 0: the write goes through; 1: the mouse's cable is pulled in the middle of it.
void BM_WindowBusyDuringProfileWrite(benchmark::State& state)
{
    DpiPageWindow window;
    if (!window.ok) {
        state.SkipWithError("no window");
        return;
    }
    const bool unplug = state.range(0) == 1;
    window.dlg->Worker().Start();
    DpiPageWindow::Longest longest;
    for (auto _ : state) {
        const auto start = Clock::now();
        window.dlg->Worker().Enqueue(DeviceTask::WriteProfile);
        SimTransport* sim = window.link.Sim();
        std::function<void()> pull;
        if (unplug) pull = [sim] { sim->Plug(SimTransport::Cable, false); };
        const DpiPageWindow::Longest pass =
            window.LongestPass(start + kWriteWatch, pull, start + kUnplugAfter);
        longest.wallMs = std::max(longest.wallMs, pass.wallMs);
        longest.cpuMs = std::max(longest.cpuMs, pass.cpuMs);
        state.PauseTiming();
        if (unplug) {
            sim->Plug(SimTransport::Cable, true);
            window.LongestPass(Clock::now() + kWriteWatch);
        }
        state.ResumeTiming();
    }
    window.dlg->Worker().Stop();
    state.counters["longest_busy_ms"] = longest.wallMs;
    state.counters["longest_busy_cpu_ms"] = longest.cpuMs;
    state.counters["share_of_16ms"] = longest.wallMs / kBusyTargetMs;
}
BENCHMARK(BM_WindowBusyDuringProfileWrite)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DpiButtonToPageAndTip(benchmark::State& state)
{
    DpiPageWindow window;
    if (!window.ok) {
        state.SkipWithError("no window");
        return;
    }
    auto* stages = dynamic_cast<DPIControl*>(window.dlg->GetControl(DpiPage::Stages));
    double totalMs = 0;
    double longest = 0;
    int missed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = stages->GetSelectItem();
        window.link.Sim()->PressDpiButton();
        state.ResumeTiming();
        const auto start = Clock::now();
        window.dlg->Worker().RunPass(); // the worker takes the report
        window.dlg->ApplyDeviceUpdates();
        ws::PumpMessages(); // the page and the tip painted
        const double ms = Ms(Clock::now() - start);
        totalMs += ms;
        longest = std::max(longest, ms);
        const DPIMsgDlg* tip = window.dialogs.DpiTip();
        if (stages->GetSelectItem() == before || !tip) ++missed;
    }
    state.counters["share_of_frame"] = totalMs / double(state.iterations()) / kFrameMs;
    state.counters["longest_ms"] = longest;
    state.counters["missed"] = missed;
}
BENCHMARK(BM_DpiButtonToPageAndTip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

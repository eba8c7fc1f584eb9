// First visits of the desktop program's pages, in a fresh process (nothing decoded or scaled
// yet but what the home view drew), each from the action to its frame on screen (budget 16 ms):
//   device_card   the device card chosen on the home view: the button page appears
//   dpi ... device a tab clicked for the first time
//   settings      the settings page opened
// then, on the DPI page, a full paint with every control's state strip rebuilt (budget 8 ms, a
// language switch or a page rebuilt), and the resident memory once every page has been visited
// (budget 50 MB). One run per process: a second visit is no first visit. Each timing is given
// as wall time and as the window thread's processor time ("_cpu_ms").
#include <benchmark/benchmark.h>

#include "BenchMainWindow.h"
#include "app/ui/dialogs/WindowDialogs.h"
#include "platform/ProcessStats.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <string>

namespace {

namespace ws = platform::ui;
using Clock = std::chrono::steady_clock;
using Window = BenchMainWindow<WindowDialogs>;

constexpr int kFullPaints = 20;
// An action that shows nothing new must not hang the run: it is reported as -1 ms.
constexpr auto kNoFrameAfter = std::chrono::seconds(5);

// Processor time of the calling (window) thread in ms: on a busy machine the wall time of a
// visit is mostly the wait for a core, which this leaves out.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Visit
{
    double wallMs = -1;
    double cpuMs = -1;
};

// Runs an action and pumps the window's messages until its next frame is on screen.
template <class Action> Visit UntilFrame(Window& window, Action action)
{
    const int before = window.dlg->PaintCount();
    const auto start = Clock::now();
    const double cpu = ThreadCpuMs();
    action();
    while (window.dlg->PaintCount() == before) {
        if (Clock::now() - start > kNoFrameAfter) return {};
        ws::PumpMessages();
    }
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ThreadCpuMs() - cpu};
}

void Record(benchmark::State& state, const std::string& name, const Visit& visit)
{
    state.counters[name + "_ms"] = visit.wallMs;
    state.counters[name + "_cpu_ms"] = visit.cpuMs;
}

void FirstVisits(benchmark::State& state)
{
    Window window(false);
    while (window.dlg->PaintCount() == 0)
        ws::PumpMessages();
    for (auto _ : state) {
        Record(state, "first_visit_1_device_card",
               UntilFrame(window, [&] { window.dlg->ChooseListedDevice(); }));
        // The read the card started, off the clock as on the worker thread.
        platform::SetClock(&window.fake);
        window.dlg->RunPendingTasks();
        platform::SetClock(nullptr);
        ws::PumpMessages();
        const struct
        {
            const char* name;
            int tab;
        } tabs[] = {{"first_visit_2_dpi", 2},
                    {"first_visit_3_macro", 3},
                    {"first_visit_4_lighting", 4},
                    {"first_visit_5_device", 5},
                    {"first_visit_6_home", 0}};
        for (const auto& tab : tabs)
            Record(state, tab.name, UntilFrame(window, [&] { window.Click(window.TabCentre(tab.tab)); }));
        Record(state, "first_visit_7_settings", UntilFrame(window, [&] { window.dlg->OpenSettingsPage(); }));
        UntilFrame(window, [&] { window.dlg->CloseSettingsPage(); });
        state.counters["rss_mb_all_pages"] = platform::ResidentKb() / 1024.0;

        UntilFrame(window, [&] { window.dlg->SelectTab(2); });
        Visit total{0, 0};
        for (int i = 0; i < kFullPaints; ++i) {
            const Visit paint = UntilFrame(window, [&] {
                DUI::PaintManager& manager = window.dlg->GetPaintManager();
                {
                    std::lock_guard<std::recursive_mutex> guard(manager.ControlLock());
                    for (DUI::MControl* control : manager.GetControls())
                        control->SetUpdate(0, 0);
                }
                manager.Invalidate();
            });
            total.wallMs += paint.wallMs;
            total.cpuMs += paint.cpuMs;
        }
        Record(state, "full_paint_rebuilt", {total.wallMs / kFullPaints, total.cpuMs / kFullPaints});
    }
}
BENCHMARK(FirstVisits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// First visits of the desktop program's pages, in a fresh process (nothing decoded or scaled
// yet but what the home view drew), each from the action to its frame on screen (budget 16 ms):
//   device_card   the device card chosen on the home view: the button page appears
//   dpi ... device a tab clicked for the first time
//   settings      the settings page opened
// then, on the DPI page, a full paint with every control's state strip rebuilt (budget 8 ms, a
// language switch or a page rebuilt), and the resident memory once every page has been visited
// (budget 50 MB). One run per process: a second visit is no first visit.
#include <benchmark/benchmark.h>

#include "BenchMainWindow.h"
#include "app/ui/dialogs/WindowDialogs.h"
#include "platform/ProcessStats.h"

#include <chrono>
#include <mutex>

namespace {

namespace ws = platform::ui;
using Clock = std::chrono::steady_clock;
using Window = BenchMainWindow<WindowDialogs>;

constexpr int kFullPaints = 20;
// An action that shows nothing new must not hang the run: it is reported as -1 ms.
constexpr auto kNoFrameAfter = std::chrono::seconds(5);

// Runs an action and pumps the window's messages until its next frame is on screen; returns
// the milliseconds taken.
template <class Action> double UntilFrame(Window& window, Action action)
{
    const int before = window.dlg->PaintCount();
    const auto start = Clock::now();
    action();
    while (window.dlg->PaintCount() == before) {
        if (Clock::now() - start > kNoFrameAfter) return -1;
        ws::PumpMessages();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void FirstVisits(benchmark::State& state)
{
    Window window(false);
    while (window.dlg->PaintCount() == 0)
        ws::PumpMessages();
    for (auto _ : state) {
        state.counters["first_visit_1_device_card_ms"] =
            UntilFrame(window, [&] { window.dlg->ChooseListedDevice(); });
        // The read the card started, off the clock as on the worker thread.
        platform::SetClock(&window.fake);
        window.dlg->RunPendingTasks();
        platform::SetClock(nullptr);
        ws::PumpMessages();
        const struct
        {
            const char* name;
            int tab;
        } tabs[] = {{"first_visit_2_dpi_ms", 2},
                    {"first_visit_3_macro_ms", 3},
                    {"first_visit_4_lighting_ms", 4},
                    {"first_visit_5_device_ms", 5},
                    {"first_visit_6_home_ms", 0}};
        for (const auto& tab : tabs)
            state.counters[tab.name] = UntilFrame(window, [&] { window.Click(window.TabCentre(tab.tab)); });
        state.counters["first_visit_7_settings_ms"] =
            UntilFrame(window, [&] { window.dlg->OpenSettingsPage(); });
        UntilFrame(window, [&] { window.dlg->CloseSettingsPage(); });
        state.counters["rss_mb_all_pages"] = platform::ResidentKb() / 1024.0;

        UntilFrame(window, [&] { window.dlg->SelectTab(2); });
        double total = 0;
        for (int i = 0; i < kFullPaints; ++i)
            total += UntilFrame(window, [&] {
                DUI::PaintManager& manager = window.dlg->GetPaintManager();
                {
                    std::lock_guard<std::recursive_mutex> guard(manager.ControlLock());
                    for (DUI::MControl* control : manager.GetControls())
                        control->SetUpdate(0, 0);
                }
                manager.Invalidate();
            });
        state.counters["full_paint_rebuilt_ms"] = total / kFullPaints;
    }
}
BENCHMARK(FirstVisits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

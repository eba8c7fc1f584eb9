// Dragging on the lighting page: each pointer move, from the posted mouse message to the
// repainted pixels (dispatch, the control's new value, the page's texts or R/G/B boxes, the
// paint of the window). The real main window with the virtual mouse (run it without a display:
// the headless window system, no pause after each paint); budget 2 ms a move ("of_budget" = mean / budget).
//   PaletteDrag  the left button held on the palette's map, the pointer moving between two
//                colours: the marker, the saturation strip and the three boxes change each move.
//   SliderDrag   the left button held on the brightness slider, moving between levels 1 and 3:
//                the thumb and the brightness text change each move.
#include <benchmark/benchmark.h>

#include "BenchMainWindow.h"
#include "app/ui/Dialogs.h"
#include "app/ui/pages/LightingPage.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/widgets/LightSlider.h"
#include "trellis/widgets/MPalette.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace ws = platform::ui;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetMs = 2.0;
constexpr int kLightingTab = 4;
constexpr int kSteadyEffect = 3; // brightness and one colour: the slider and the palette both shown

struct QuietDialogs : Dialogs
{
    bool ShowMessageBox(const std::wstring&, const std::wstring&, Buttons) override { return true; }
};

// The main window on the lighting page, showing the steady effect.
struct LightingWindow : BenchMainWindow<QuietDialogs>
{
    LightingWindow()
    {
        dlg->SelectTab(kLightingTab);
        if (auto* box = dynamic_cast<DUI::MComboBox*>(dlg->GetControl(LightingPage::EffectBox))) {
            box->SelectData(kSteadyEffect);
            dlg->OnMessage(LightingPage::EffectBox, DUI::NOTIFY_CLICK, 0, 0);
        }
        dlg->RunPendingTasks();
    }

    // Holds the left button at the first point and moves between the two; each move is timed.
    void Drag(benchmark::State& state, const std::array<DUI::CPoint, 2>& points,
              const std::function<bool()>& moved)
    {
        const ws::WindowId hwnd = dlg->GetSafeHwnd();
        ws::InjectMouseMove(hwnd, points[0]);
        ws::InjectMouseButton(hwnd, points[0], 0, true);
        ws::PumpMessages();
        size_t next = 1;
        double total = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            ws::InjectMouseMove(hwnd, points[next]);
            ws::PumpMessages();
            total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            next ^= 1;
        }
        if (!moved()) state.SkipWithError("the drag changed nothing on the page");
        ws::InjectMouseButton(hwnd, points[next ^ 1], 0, false);
        ws::PumpMessages();
        const double mean = state.iterations() ? total / double(state.iterations()) : 0;
        state.counters["mean_ms"] = mean;
        state.counters["of_budget"] = mean / kBudgetMs;
    }
};

void BM_PaletteDrag(benchmark::State& state)
{
    LightingWindow window;
    auto* palette = dynamic_cast<DUI::MPalette*>(window.dlg->GetControl(LightingPage::Palette));
    if (!palette || !palette->IsVisible()) return state.SkipWithError("no palette on the page");
    const DUI::CRect map = palette->GetMapRect();
    window.Drag(state,
                {DUI::CPoint(map.left + map.Width() / 4, map.top + map.Height() / 3),
                 DUI::CPoint(map.left + map.Width() * 3 / 4, map.top + map.Height() / 2)},
                [&] { return palette->GetSelectColor().value != 0; });
}
BENCHMARK(BM_PaletteDrag)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SliderDrag(benchmark::State& state)
{
    LightingWindow window;
    auto* slider = dynamic_cast<DUI::LightSlider*>(window.dlg->GetControl(LightingPage::BrightnessSlider));
    if (!slider || !slider->IsVisible()) return state.SkipWithError("no brightness slider on the page");
    const DUI::CRect track = slider->GetTrackRect();
    const int y = track.CenterPoint().y;
    // The middles of the second and the fourth of five bins: levels 1 and 3.
    window.Drag(state,
                {DUI::CPoint(track.left + track.Width() * 3 / 10, y),
                 DUI::CPoint(track.left + track.Width() * 7 / 10, y)},
                [&] { return slider->GetState() == 2; });
}
BENCHMARK(BM_SliderDrag)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

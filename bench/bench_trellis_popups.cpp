// Figures of the pop-ups and lists: opening a combo box's drop-down of 20 items up to its first
// painted frame (headless, and on the X display through SDL when there is one), and painting a
// list of 10 000 rows against one of 100 rows (the ratio should stay near 1: only the rows in
// view are drawn).
#include "trellis/controls/CComboBoxWnd.h"
#include "trellis/controls/DListBox.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/core/MDialog.h"
#include "trellis/core/PaintManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace DUI;
namespace ws = platform::ui;

struct ComboWindow
{
    ComboWindow()
    {
        PaintManager::SetPaintPauseMs(0);
        dialog.Create(0, L"bench", WS_POPUP, 0, CRect(100, 100, 600, 500));
        dialog.ShowWindow(SW_SHOWNA);
        combo = static_cast<MComboBox*>(dialog.CreateControl(L"MComboBox", 40, CRect(20, 20, 200, 52)));
        combo->SetImage(L"img_combobox.png", 4);
        for (int i = 0; i < 20; ++i)
            combo->AddItem(L"Item " + std::to_wstring(i + 1), i);
        combo->SetCurSel(5);
        ws::PumpMessages();
    }
    ~ComboWindow() { dialog.DestroyWindow(); }
    // Opens the list and handles messages until its first frame is painted.
    void OpenToFirstFrame()
    {
        combo->OpenDropDown();
        HWND drop = combo->GetDropDown()->GetSafeHwnd();
        CRect pending;
        while (ws::GetUpdateRect(drop, pending))
            ws::PumpMessages(1);
    }
    MDialog dialog;
    MComboBox* combo = nullptr;
};

void OpenDropDown(benchmark::State& state)
{
    ComboWindow window;
    for (auto _ : state) {
        window.OpenToFirstFrame();
        state.PauseTiming();
        window.combo->CloseDropDown();
        ws::PumpMessages();
        state.ResumeTiming();
    }
}

void BM_OpenComboDropDown20Headless(benchmark::State& state)
{
    ws::InitWindowSystem(ws::Backend::Headless);
    OpenDropDown(state);
}
BENCHMARK(BM_OpenComboDropDown20Headless)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OpenComboDropDown20OnX(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !ws::InitWindowSystem(ws::Backend::Sdl)) {
        state.SkipWithError("no X display");
        return;
    }
    OpenDropDown(state);
    ws::ShutdownWindowSystem();
}
BENCHMARK(BM_OpenComboDropDown20OnX)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One full rebuild and paint of a list, scrolled to its middle.
double PaintListMs(DListBox& list, ws::Surface& window)
{
    list.SetUpdate(0, 0);
    const auto start = std::chrono::steady_clock::now();
    list.Draw(&window, window.Bounds());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A list in a (hidden) dialog, so it has the window's skin cache.
struct ListOf
{
    explicit ListOf(int rows)
    {
        PaintManager::SetPaintPauseMs(0);
        dialog.Create(0, L"bench", WS_POPUP, 0, CRect(0, 0, 400, 400));
        list = static_cast<DListBox*>(dialog.CreateControl(L"DListBox", 7, CRect(0, 0, 300, 360)));
        list->SetImage(L"img_list_bkg.png", 2);
        for (int i = 0; i < rows; ++i)
            list->AddString(L"Profile " + std::to_wstring(i + 1), i, -1);
        list->EnsureVisible(rows / 2);
        list->SetCurSel(rows / 2);
    }
    ~ListOf() { dialog.DestroyWindow(); }
    MDialog dialog;
    DListBox* list = nullptr;
};

void BM_PaintList(benchmark::State& state)
{
    ws::InitWindowSystem(ws::Backend::Headless);
    ListOf rows(int(state.range(0)));
    ws::Surface window(400, 400);
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintListMs(*rows.list, window));
}
BENCHMARK(BM_PaintList)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Both lists painted in turn in one run: the ratio of their paint times (target: at most 1.2).
void BM_PaintListRatio10000To100(benchmark::State& state)
{
    ws::InitWindowSystem(ws::Backend::Headless);
    ListOf small(100), large(10000);
    ws::Surface window(400, 400);
    double smallMs = 0, largeMs = 0;
    for (auto _ : state) {
        smallMs += PaintListMs(*small.list, window);
        largeMs += PaintListMs(*large.list, window);
    }
    state.counters["ratio"] = smallMs > 0 ? largeMs / smallMs : 0;
}
BENCHMARK(BM_PaintListRatio10000To100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

// The macro page's lists: how long a recorded key takes from its window message to its row on
// screen (target: one frame, 16.7 ms), and how long the event list of the longest macro the
// mouse accepts and the macro list with 500 macros take to paint (target: 2 ms each). They run
// on the headless window system, so the window system's own presenting is left out; counters
// give the share of the target used.
#include "app/ui/recorder/InputRecorder.h"
#include "app/ui/recorder/MacroRecording.h"
#include "platform/Clock.h"
#include "platform/ui/SanitizerDefaults.h"
#include "platform/ui/WindowSystem.h"
#include "trellis/core/MDialog.h"
#include "trellis/widgets/CRecordList.h"
#include "trellis/widgets/MacroList.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace DUI;
namespace ws = platform::ui;

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kPaintTargetMs = 2;
// The mouse numbers a macro's packets with 4 bits: 16 packets of 27 bytes hold 107 events (the
// button byte first); with a delay after each, 213 rows.
constexpr int kLongestMacroEvents = 107;
constexpr int kMacroCount = 500;

// A window with the page's two lists at their size on the page.
class ListsWindow : public MDialog, public WindowHook
{
public:
    ListsWindow()
    {
        PaintManager::SetPaintPauseMs(0);
        Create(0, L"macro lists", WS_POPUP, 0, CRect(0, 0, 1000, 700));
        events = static_cast<CRecordList*>(CreateControl(L"CRecordList", 166, CRect(300, 100, 700, 660)));
        events->SetImage(L"img_list_bkg.png", 2);
        events->SetItemImage(L"icon\\icon_list.png", 8);
        macros = static_cast<MacroList*>(CreateControl(L"MacroList", 156, CRect(10, 100, 290, 660)));
        macros->SetImage(L"img_list_bkg.png", 2);
        macros->SetEditImage(L"btn_more.png");
        ShowWindow(SW_SHOW);
        AddHook(this);
        ws::SetFocus(GetSafeHwnd());
        ws::PumpMessages();
    }
    ~ListsWindow() override { RemoveHook(this); }
    void OnHookedMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (recorder.Active()) recorder.OnWindowMessage(msg, wParam, lParam);
    }
    // Paints the list from its rows (its cached faces thrown away first).
    static void Repaint(MControl& list, HDC dc)
    {
        list.SetUpdate(0, 0);
        list.DrawControl(dc, list.GetRect());
    }

    CRecordList* events = nullptr;
    MacroList* macros = nullptr;
    InputRecorder recorder;
    MacroRecording recording;
};

void BM_RecordedKeyToRow(benchmark::State& state)
{
    ListsWindow window;
    long rowsAdded = 0;
    window.recording.Start(MacroRecording::DelayMode::Measured, 10, platform::GetClock().NowMs());
    window.recorder.Start(window.GetSafeHwnd(), [&](const InputEvent& e, std::optional<ws::Point>) {
        // The list's own count is left out: the figure is a key's way to its row, not the stop
        // after 30 events.
        const MacroRecording::Step step = window.recording.Record(e, platform::GetClock().NowMs(), 0);
        for (const RecordedRow& row : step.rows) {
            window.events->EnsureVisible(window.events->AddString(row.text, row.type, row.value, row.time));
            ++rowsAdded;
        }
    });
    double totalMs = 0;
    int key = 0;
    for (auto _ : state) {
        if (window.events->GetItemCount() > 2 * kLongestMacroEvents) {
            state.PauseTiming();
            window.events->DeleteAllItems();
            ws::PumpMessages();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        const unsigned vk = 'A' + key++ % 26;
        ws::InjectKey(vk, true);
        ws::PumpMessages(); // the message, its row and the paint that shows it
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        ws::InjectKey(vk, false);
        ws::PumpMessages();
        state.ResumeTiming();
    }
    window.recorder.Release();
    state.counters["rows_added"] = double(rowsAdded);
    state.counters["share_of_frame"] = totalMs / double(state.iterations()) / kFrameMs;
}
BENCHMARK(BM_RecordedKeyToRow)->Unit(benchmark::kMillisecond);

void BM_PaintLongestMacro(benchmark::State& state)
{
    ListsWindow window;
    for (int i = 0; i < kLongestMacroEvents; ++i) {
        window.events->AddString(MacroRecording::EventText(i % 2 == 0, L"A"), 2 + i % 2, 'A', i + 1);
        if (i + 1 < kLongestMacroEvents) window.events->AddString(L"10 ms", 1, 10, i + 1000);
    }
    // Scrolled to the middle: rows above and below the view.
    window.events->EnsureVisible(kLongestMacroEvents);
    auto surface = std::make_unique<ws::Surface>(1000, 700);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ListsWindow::Repaint(*window.events, surface.get());
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = window.events->GetItemCount();
    state.counters["share_of_2ms"] = totalMs / double(state.iterations()) / kPaintTargetMs;
}
BENCHMARK(BM_PaintLongestMacro)->Unit(benchmark::kMicrosecond);

void BM_PaintFiveHundredMacros(benchmark::State& state)
{
    ListsWindow window;
    for (int i = 0; i < kMacroCount; ++i)
        window.macros->AddString(L"Custom " + std::to_wstring(i + 1), i + 1);
    window.macros->SetCurSel(kMacroCount / 2);
    window.macros->EnsureVisible(kMacroCount / 2);
    auto surface = std::make_unique<ws::Surface>(1000, 700);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ListsWindow::Repaint(*window.macros, surface.get());
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["share_of_2ms"] = totalMs / double(state.iterations()) / kPaintTargetMs;
}
BENCHMARK(BM_PaintFiveHundredMacros)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

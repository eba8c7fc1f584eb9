// A keystroke in an open edit box, from the key message to the repainted pixels, on the
// headless window system without the pause after each paint: the character is posted as the
// window system posts typed text, dispatched, inserted, and the box's rectangle is painted.
// Each iteration types one character and takes it back with Backspace (two keystrokes), so the
// text keeps its length; the figure is per keystroke. A second case types into a box that
// already holds a long line scrolled sideways, where shaping costs the most.
#include "trellis/controls/MEdit.h"
#include "trellis/core/MDialog.h"
#include "trellis/core/PaintManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace DUI;
namespace ws = platform::ui;

void TypeAndTakeBack(benchmark::State& state, const std::wstring& initial)
{
    PaintManager::SetPaintPauseMs(0);
    MDialog dlg;
    dlg.Create(0, L"bench", WS_POPUP, 0, CRect(0, 0, 600, 200));
    dlg.ShowWindow(SW_SHOW);
    ws::SetFocus(dlg.GetSafeHwnd());
    auto* edit = static_cast<MEdit*>(dlg.CreateControl(L"MEdit", 1, CRect(20, 20, 320, 52), L"tip"));
    edit->SetLimitText(0);
    edit->SetEditText(initial);
    ws::PumpMessages();
    edit->ShowEdit();
    ws::PumpMessages();
    for (auto _ : state) {
        ws::InjectText(L"W");
        ws::PumpMessages();
        ws::InjectKey(VK_BACK, true);
        ws::InjectKey(VK_BACK, false);
        ws::PumpMessages();
    }
    // items_per_second = keystrokes a second; the time column covers two keystrokes.
    state.SetItemsProcessed(state.iterations() * 2);
    if (edit->GetEditText() != initial) state.SkipWithError("the text did not come back");
    dlg.DestroyWindow();
}

void BM_KeystrokeShortText(benchmark::State& state)
{
    TypeAndTakeBack(state, L"Profile 1");
}
BENCHMARK(BM_KeystrokeShortText)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeLongScrolledLine(benchmark::State& state)
{
    std::wstring text;
    for (int i = 0; i < 20; ++i)
        text += L"Lighting 灯光 แสงไฟ Подсветка ";
    TypeAndTakeBack(state, text);
}
BENCHMARK(BM_KeystrokeLongScrolledLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// What a desktop scale costs each presented frame: a whole 1300 x 788 window frame enlarged into
// its screen pixels at 2 (whole factor, pixels copied into squares) and at 1080 / 788 (the
// largest that fits a 1080-line screen, blended), against the same copy at 1. A button-sized
// repaint at 2 shows what a hover or a slider step costs. "ratio" is the time over the copy at 1.
#include <benchmark/benchmark.h>

#include "platform/ui/ScaledCopy.h"

#include <cairo.h>
#include <chrono>
#include <vector>

namespace {

namespace ws = platform::ui;

constexpr int kWidth = 1300, kHeight = 788;

// A frame with something on it: a gradient under a grid of small squares.
ws::Surface& Frame()
{
    static ws::Surface frame(kWidth, kHeight);
    static bool drawn = false;
    if (!drawn) {
        cairo_t* cr = frame.Cr();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.1, 0.12);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.1, 0.1);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        for (int y = 10; y < kHeight; y += 24)
            for (int x = 10; x < kWidth; x += 24)
                cairo_rectangle(cr, x, y, 8, 8);
        cairo_fill(cr);
        frame.Flush();
        drawn = true;
    }
    return frame;
}

double CopyMs(double factor, const ws::Rect& dirty, benchmark::State& state)
{
    const ws::DisplayScale scale(factor);
    const int w = scale.ToPhysical(kWidth), h = scale.ToPhysical(kHeight);
    std::vector<uint32_t> screen(size_t(w) * h);
    const ws::ScreenPixels pixels{reinterpret_cast<uint8_t*>(screen.data()), w, h, w * 4};
    ws::Surface& frame = Frame();
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ws::CopyScaled(frame, dirty, scale, pixels));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++n;
    }
    return n ? total / n : 0;
}

double g_referenceMs = 0;

void BM_WholeFrame_Scale1(benchmark::State& state)
{
    g_referenceMs = CopyMs(1, ws::Rect(0, 0, kWidth, kHeight), state);
    state.counters["ms"] = g_referenceMs;
}
BENCHMARK(BM_WholeFrame_Scale1)->Unit(benchmark::kMillisecond);

void Scaled(benchmark::State& state, double factor, const ws::Rect& dirty)
{
    const double ms = CopyMs(factor, dirty, state);
    state.counters["ms"] = ms;
    if (g_referenceMs > 0) state.counters["ratio"] = ms / g_referenceMs;
}

void BM_WholeFrame_Scale2(benchmark::State& state)
{
    Scaled(state, 2, ws::Rect(0, 0, kWidth, kHeight));
}
BENCHMARK(BM_WholeFrame_Scale2)->Unit(benchmark::kMillisecond);

void BM_WholeFrame_ScaleToFit1080(benchmark::State& state)
{
    Scaled(state, 1080.0 / kHeight, ws::Rect(0, 0, kWidth, kHeight));
}
BENCHMARK(BM_WholeFrame_ScaleToFit1080)->Unit(benchmark::kMillisecond);

void BM_ButtonRepaint_Scale2(benchmark::State& state)
{
    Scaled(state, 2, ws::Rect(600, 700, 750, 726));
}
BENCHMARK(BM_ButtonRepaint_Scale2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

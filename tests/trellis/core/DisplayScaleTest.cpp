// The display scale: what the desktop's settings ask for, how far it is lowered for the window
// to fit, the mapping between logical and screen pixels, and the enlarged frame.
#include "CoreTestSupport.h"

#include "platform/ui/DisplayScale.h"
#include "platform/ui/ScaledCopy.h"

#include <cmath>
#include <vector>

namespace ws = platform::ui;
using platform::ui::CopyScaled;
using platform::ui::DisplayScale;
using platform::ui::FittedDisplayScale;
using platform::ui::RequestedDisplayScale;
using platform::ui::ScreenPixels;

namespace {

TEST(DisplayScaleSetting, GdkScaleWinsOverXftDpiAndNonsenseMeansNone)
{
    struct Case
    {
        const char* gdkScale;
        const char* resources;
        double expected;
    };
    const Case cases[] = {
        {nullptr, "", 1},
        {"2", "", 2},
        {"1", "Xft.dpi:\t192\n", 1},     // GDK_SCALE is the user's own choice
        {"1.5", "Xft.dpi:\t144\n", 1.5}, // GTK takes whole numbers only
        {"abc", "", 1},
        {"9", "", 1}, // out of range: ignored
        {"0", "Xft.dpi:\t192\n", 2},
        {"", "Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
        {nullptr, "Xft.dpi: 120", 1.25},
        {nullptr, "Xft.dpi:\t110\n", 1.25}, // to the nearest quarter
        {nullptr, "*dpi:\t192\n", 2},
        {nullptr, "Xft.dpi:\t96\n", 1},
        {nullptr, "Xft.dpi:\t72\n", 1}, // never smaller than the design
        {nullptr, "Xft.dpi:\t1000\n", 4},
        {nullptr, "Xft.dpi:\tnan\n", 1},
        {nullptr, "Xft.dpi:\t-192\n", 1},
        {nullptr, "Xft.dpi:\t192 dots\n", 1},
        {nullptr, "Xft.dpiX:\t192\n", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RequestedDisplayScale(c.gdkScale, c.resources), c.expected)
            << (c.gdkScale ? c.gdkScale : "(unset)") << " / " << c.resources;
}

TEST(DisplayScaleSetting, LoweredUntilTheDesignFitsButNeverBelowOne)
{
    const ws::Size design(1300, 788);
    EXPECT_DOUBLE_EQ(FittedDisplayScale(2, design, ws::Size(3840, 2160)), 2);
    EXPECT_DOUBLE_EQ(FittedDisplayScale(2, design, ws::Size(1920, 1080)), 1080 / 788.0);
    EXPECT_DOUBLE_EQ(FittedDisplayScale(2, design, ws::Size(2560, 1600)), 2560 / 1300.0);
    EXPECT_DOUBLE_EQ(FittedDisplayScale(2, design, ws::Size(1280, 720)), 1);
    EXPECT_DOUBLE_EQ(FittedDisplayScale(1.5, design, ws::Size(3840, 2160)), 1.5);
    EXPECT_DOUBLE_EQ(FittedDisplayScale(0.5, design, ws::Size(3840, 2160)), 1);
    EXPECT_DOUBLE_EQ(FittedDisplayScale(2, design, ws::Size(0, 0)), 2); // a display that cannot say
}

// A window that asks for a rectangle gets back exactly that rectangle, at every scale, so that
// moving or sizing it never starts a round of one-pixel corrections.
TEST(DisplayScaleMapping, WindowRectanglesComeBackExactlyAndPointersLandInsideTheirPixel)
{
    for (double factor : {1.0, 1.25, 1080 / 788.0, 1.5, 2.0, 3.0}) {
        const DisplayScale scale(factor);
        for (int v = -50; v < 3000; ++v)
            ASSERT_EQ(scale.ToLogical(scale.ToPhysical(v)), v) << factor;
        const ws::Rect window(310, 147, 1611, 936);
        EXPECT_EQ(scale.ToLogical(scale.ToPhysical(window)), window) << factor;
        // The pointer on a screen pixel is on a logical pixel that the screen pixel shows.
        for (int x = 0; x < 200; ++x) {
            const ws::Point p = scale.PixelToLogical({x, x});
            ASSERT_TRUE(scale.Covering(ws::Rect(p.x, p.y, p.x + 1, p.y + 1)).PtInRect({x, x}))
                << factor << " " << x;
        }
    }
    EXPECT_DOUBLE_EQ(DisplayScale(0.5).Factor(), 1);
    EXPECT_DOUBLE_EQ(DisplayScale(std::nan("")).Factor(), 1);
}

struct Screen
{
    static constexpr uint32_t kUntouched = 0x00123456;
    int width, height;
    std::vector<uint32_t> pixels;
    Screen(int w, int h) : width(w), height(h), pixels(size_t(w) * h, kUntouched) {}
    ScreenPixels View() { return {reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4}; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x] & 0xFFFFFF; }
};

TEST(DisplayScaleCopy, WholeFactorsCopyEachPixelIntoASquareAndTouchOnlyTheDirtyPart)
{
    ws::Surface frame(3, 2);
    const uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            frame.SetPixel(x, y, 0xFF000000 | colours[y][x]);

    Screen all(6, 4);
    EXPECT_EQ(CopyScaled(frame, frame.Bounds(), DisplayScale(2), all.View()), ws::Rect(0, 0, 6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(all.At(x, y), colours[y / 2][x / 2]) << x << "," << y;

    Screen part(6, 4);
    EXPECT_EQ(CopyScaled(frame, ws::Rect(1, 0, 2, 1), DisplayScale(2), part.View()), ws::Rect(2, 0, 4, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(part.At(x, y), x >= 2 && x < 4 && y < 2 ? 0x00FF00u : Screen::kUntouched)
                << x << "," << y;

    // A window smaller on the screen than its frame (rounding) is only painted where it is.
    Screen small(5, 3);
    EXPECT_EQ(CopyScaled(frame, frame.Bounds(), DisplayScale(2), small.View()), ws::Rect(0, 0, 5, 3));
}

TEST(DisplayScaleCopy, BlendedFactorsKeepAPlainFrameEvenToItsEdges)
{
    ws::Surface frame(10, 6);
    frame.Clear(0xFF336699);
    const DisplayScale scale(1.5);
    Screen screen(15, 9);
    CopyScaled(frame, frame.Bounds(), scale, screen.View());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(screen.At(x, y), 0x336699u) << x << "," << y; // no dark seam at the edges
}

} // namespace

// The colour pickers: the HSL model at the ends of its ranges, the palette's map and strip with
// what they report, and the library pickers' choices.
#include "ControlHarness.h"

#include "trellis/controls/CColorButton.h"
#include "trellis/widgets/CColorSelect.h"
#include "trellis/widgets/CirclePalette.h"
#include "trellis/widgets/ColorHsl.h"
#include "trellis/widgets/MPalette.h"
#include "trellis/widgets/PaletteBar.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;

TEST(ColorHsl, ConversionsAtTheEndsOfEveryRange)
{
    struct ToRgb
    {
        // HslSteps runs hue from 0 to 360 and saturation and lightness from 0 to 200; lightness
        // 100 gives the pure hue.
        HslSteps hsl;
        COLORREF rgb;
    } toRgb[] = {
        {{0, 0, 0}, RGB(0, 0, 0)},
        {{0, 0, 200}, RGB(255, 255, 255)},
        {{0, 0, 100}, RGB(127, 127, 127)},
        {{0, 200, 100}, RGB(255, 0, 0)},
        {{360, 200, 100}, RGB(255, 0, 0)},
        {{120, 200, 100}, RGB(0, 255, 0)},
        {{240, 200, 100}, RGB(0, 0, 255)},
        {{60, 200, 100}, RGB(255, 255, 0)},
        {{180, 200, 120}, RGB(51, 255, 255)},
        {{0, 200, 200}, RGB(255, 255, 255)},
        {{0, 200, 0}, RGB(0, 0, 0)},
        {{300, 100, 50}, RGB(95, 31, 95)},
    };
    // Worked example for {180, 200, 120}: lightness 0.6 gives chroma 0.8 and a minimum of 0.2. The
    // red channel, at that minimum, is 51, and green and blue, at minimum plus chroma, are 255. A
    // hue of 360 gives the same colour as 0.
    for (const ToRgb& c : toRgb)
        EXPECT_EQ(HslToRgb(c.hsl).value, c.rgb.value)
            << c.hsl.hue << "/" << c.hsl.saturation << "/" << c.hsl.lightness;

    struct ToHsl
    {
        COLORREF rgb;
        HslSteps hsl;
    } toHsl[] = {
        {RGB(0, 0, 0), {0, 0, 0}},
        {RGB(255, 255, 255), {0, 0, 200}},
        {RGB(255, 0, 0), {0, 200, 100}},
        {RGB(0, 255, 0), {120, 200, 100}},
        {RGB(0, 0, 255), {240, 200, 100}},
        {RGB(255, 0, 255), {300, 200, 100}},
        {RGB(128, 128, 128), {0, 0, 100}},
        {RGB(255, 255, 0), {60, 200, 100}},
        {RGB(51, 255, 255), {180, 200, 120}},
    };
    // Grey has no hue, so it maps to hue 0. A mid grey of 128 comes back as lightness 100.
    for (const ToHsl& c : toHsl)
        EXPECT_EQ(RgbToHsl(c.rgb), c.hsl) << std::hex << c.rgb.value;
}

namespace {

// A 300 x 170 palette at (10, 10): map 10..262 wide, strip from 274, 150 high.
struct PaletteFixture
{
    // The palette has id 226 and occupies (10, 10) to (310, 180).
    PaletteFixture() : palette(&owner, 226, CRect(10, 10, 310, 180), 1, 1)
    {
        palette.InitControl(nullptr);
        // Events sent during InitControl are discarded, so each case sees only its own
        // notifications.
        owner.Clear();
    }
    RecordingOwner owner;
    MPalette palette;
};

} // namespace

TEST(Palette, DefaultsLayoutAndPureRedComesBack)
{
    PaletteFixture f;
    EXPECT_EQ(f.palette.GetHsl(), (HslSteps{180, 200, 120}));
    // The map runs from x 10 to 272 and y 10 to 160, and the strip takes x 278 to 310.
    EXPECT_EQ(f.palette.GetMapRect(), CRect(10, 10, 272, 160));
    EXPECT_EQ(f.palette.GetStripRect(), CRect(278, 10, 310, 160));
    f.palette.SetSelectColor(RGB(255, 0, 0));
    EXPECT_EQ(f.palette.GetSelectColor().value, RGB(255, 0, 0).value);
    // Lightness runs from 20 at the top row to 200 at row 149. Lightness 100 is therefore 80 of
    // 180 steps down: 10 + 11920 / 180 = 76.
    EXPECT_EQ(f.palette.GetMarker(), CPoint(10, 10 + 80 * 149 / 180));
    // The colour is stored in whole HSL steps, so each channel may drift by up to 2 on the way
    // back.
    f.palette.SetSelectColor(RGB(10, 20, 30)); // whole steps: may come back slightly changed
    const COLORREF back = f.palette.GetSelectColor();
    EXPECT_LE(std::abs(int(GetRValue(back)) - 10), 2);
    EXPECT_LE(std::abs(int(GetBValue(back)) - 30), 2);
    // Setting colours in code sends no notifications.
    EXPECT_TRUE(f.owner.events.empty());
}

TEST(Palette, MapPressesPickHueAndLightnessAndReportOnlyChanges)
{
    PaletteFixture f;
    // The top-left of the map gives hue 0 and lightness 20, while saturation stays at 200.
    f.palette.OnLButtonDown(0, CPoint(10, 10)); // top-left: hue 0, lightness 20
    EXPECT_EQ(f.palette.GetHsl(), (HslSteps{0, 200, 20}));
    f.palette.OnLButtonUp(0, CPoint(10, 10));
    f.palette.OnLButtonDown(0, CPoint(140, 159)); // the last row: white
    EXPECT_EQ(f.palette.GetHsl().lightness, 200);
    // Dragging on the map reports nothing until the release.
    f.palette.OnMouseMove(MK_LBUTTON, CPoint(141, 100));
    f.palette.OnMouseMove(MK_LBUTTON, CPoint(142, 90));
    f.palette.OnLButtonUp(0, CPoint(142, 90));
    const COLORREF final = f.palette.GetSelectColor();
    const unsigned darkRed = HslToRgb(HslSteps{0, 200, 20}).value;
    // Each press that changes the colour sends a colour-change event, and each release sends a
    // click with the current colour.
    const std::vector<Event> expected = {{226, NOTIFY_COLOR_CHANGE, darkRed, 0},
                                         {226, NOTIFY_CLICK, darkRed, 0},
                                         {226, NOTIFY_COLOR_CHANGE, RGB(255, 255, 255).value, 0},
                                         {226, NOTIFY_CLICK, final.value, 0}};
    EXPECT_EQ(f.owner.events, expected);
}

TEST(Palette, StripPressThatKeepsTheColourSendsOnlyTheRelease)
{
    PaletteFixture f;
    f.palette.OnLButtonDown(0, CPoint(280, 160 - 1)); // saturation 198: a change
    f.palette.OnLButtonUp(0, CPoint(280, 159));
    f.owner.Clear();
    // Pressing the same strip point again leaves the colour as it was; the drag to the top row
    // then brings saturation down to 0.
    f.palette.OnLButtonDown(0, CPoint(280, 159)); // the same place again: no change
    f.palette.OnMouseMove(MK_LBUTTON, CPoint(280, 10));
    EXPECT_EQ(f.palette.GetHsl().saturation, 0);
    f.palette.OnLButtonUp(0, CPoint(280, 10));
    const std::vector<Event> expected = {{226, NOTIFY_COLOR_CHANGE, 0, 0},
                                         {226, NOTIFY_CLICK, f.palette.GetSelectColor().value, 0}};
    EXPECT_EQ(f.owner.events, expected);

    f.owner.Clear();
    // A disabled palette ignores presses and sends nothing.
    f.palette.SetEnabled(0);
    f.palette.OnLButtonDown(0, CPoint(100, 100));
    EXPECT_TRUE(f.owner.events.empty());
}

TEST(LibraryPickers, HueBarSwatchRowAndColourWheel)
{
    RecordingOwner owner;
    PaletteBar bar(&owner, 1, CRect(0, 0, 370, 20), 1);
    EXPECT_EQ(bar.GetCurrentHue(), 180);
    // On this bar, hue is x minus 5, so x 125 selects hue 120.
    bar.OnLButtonDown(0, CPoint(5 + 120, 10));
    bar.OnLButtonUp(0, CPoint(5 + 120, 10));
    EXPECT_EQ(bar.GetCurrentHue(), 120);
    // The value is in ARGB form, so 0xFF00FF00 is opaque green; likewise 0xFF0000FF, set below,
    // gives hue 240.
    EXPECT_EQ(bar.GetSelectColor().GetValue(), 0xFF00FF00u);
    bar.OnScroll(1, 0, CPoint(100, 10));
    EXPECT_EQ(bar.GetPosition(), 122);
    bar.SetSelectColor(Color(0xFF0000FF));
    EXPECT_EQ(bar.GetCurrentHue(), 240);
    // Only the release was reported, carrying hue 120 in lParam; setting a colour in code sent
    // nothing.
    ASSERT_EQ(owner.Of(NOTIFY_CLICK).size(), 1u);
    EXPECT_EQ(owner.Of(NOTIFY_CLICK)[0].lParam, 120);

    owner.Clear();
    CColorSelect row(&owner, 2, CRect(0, 40, 200, 70), 1);
    row.SetColorIndex(3);
    EXPECT_EQ(row.GetSelectColor().value, RGB(0, 255, 0).value);
    // Swatch 5 holds blue; clicking it sends one event carrying both the index and the colour.
    CColorButton* blue = row.GetSwatch(5);
    blue->OnLButtonDown(0, blue->GetRect().CenterPoint());
    blue->OnLButtonUp(0, blue->GetRect().CenterPoint());
    EXPECT_EQ(row.GetColorIndex(), 5);
    ASSERT_EQ(owner.Of(NOTIFY_COLOR_CHANGE).size(), 1u);
    EXPECT_EQ(owner.Of(NOTIFY_COLOR_CHANGE)[0],
              (Event{2, NOTIFY_COLOR_CHANGE, 5, int(RGB(0, 0, 255).value)}));
    // An index of -1 leaves no swatch selected.
    row.SetColorIndex(-1);
    EXPECT_EQ(row.GetColorIndex(), -1);

    owner.Clear();
    CirclePalette wheel(&owner, 3, CRect(0, 100, 200, 300), 1, 1);
    // The wheel is centred at (100, 200). A point 81 pixels out is refused and returns 0, while
    // one 80 pixels out moves the marker and returns 1.
    EXPECT_EQ(wheel.MoveThumbPos(CPoint(100 + 81, 200)), 0);
    EXPECT_EQ(wheel.MoveThumbPos(CPoint(100 + 80, 200)), 1);
    EXPECT_EQ(wheel.GetMarker(), CPoint(180, 200));
    EXPECT_EQ(owner.Of(NOTIFY_COLOR_CHANGE).size(), 1u);
}

TEST(Palette, AnOwnerThatAsksForItSeesTheColourWhileTheMapIsDragged)
{
    PaletteFixture f;
    // With map-drag reporting on, each move on the map sends a scroll event carrying the colour.
    f.palette.SetReportMapDrag(true);
    f.palette.OnLButtonDown(0, CPoint(10, 10));
    f.palette.OnMouseMove(MK_LBUTTON, CPoint(140, 100));
    const unsigned dragged = f.palette.GetSelectColor().value;
    // Points off the map are not followed, so the release reports the colour from the last move
    // that was on the map.
    f.palette.OnMouseMove(MK_LBUTTON, CPoint(400, 100)); // off the map: not followed
    f.palette.OnLButtonUp(0, CPoint(400, 100));
    const std::vector<Event> expected = {{226, NOTIFY_COLOR_CHANGE, HslToRgb(HslSteps{0, 200, 20}).value, 0},
                                         {226, NOTIFY_SCROLL, dragged, 0},
                                         {226, NOTIFY_CLICK, dragged, 0}};
    EXPECT_EQ(f.owner.events, expected);
}

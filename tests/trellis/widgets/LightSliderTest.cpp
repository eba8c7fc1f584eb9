// The stepped slider: which value a point falls on, where the thumb sits, and the events of a
// press, a drag (also beyond the control) and the release.
#include "trellis/widgets/LightSlider.h"
#include "trellis/controls/ControlHarness.h"
#include "trellis/core/ControlFactory.h"

#include <gtest/gtest.h>

using namespace DUI;
using testing_controls::Event;
using testing_controls::RecordingOwner;

TEST(LightSliderGeometry, TheTrackIsCutIntoOneBinPerValue)
{
    struct Case
    {
        int offset, width, range, position;
    };
    // Brightness (range 4) on a 200-pixel track: bins of 40 pixels; speed (range 2) on 100.
    const Case cases[] = {
        {0, 200, 4, 0},   {39, 200, 4, 0},  {40, 200, 4, 1}, {119, 200, 4, 2},  {199, 200, 4, 4},
        {200, 200, 4, 4}, {900, 200, 4, 4}, {-1, 200, 4, 0}, {-300, 200, 4, 0}, {33, 100, 2, 0},
        {34, 100, 2, 1},  {67, 100, 2, 2},  {50, 100, 0, 0}, {50, 0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LightSlider::PositionAt(c.offset, c.width, c.range), c.position)
            << c.offset << " of " << c.width << ", range " << c.range;
    // The thumb sits on the value's tick: both ends of the track are reached.
    for (int position = 0; position <= 4; ++position)
        EXPECT_EQ(LightSlider::ThumbOffset(position, 200, 4), 50 * position);
    EXPECT_EQ(LightSlider::ThumbOffset(1, 200, 0), 0);
}

namespace {

// Brightness as the lighting page sets it up: 0 to 4 on a 240-pixel control (track 20..220).
struct SliderFixture : ::testing::Test
{
    SliderFixture()
    {
        slider.SetMinProgress(0);
        slider.SetMaxProgress(4);
        slider.SetProgress(3);
        owner.Clear();
    }
    RecordingOwner owner;
    LightSlider slider{&owner, 204, CRect(0, 0, 240, 30), 1};
};

} // namespace

TEST_F(SliderFixture, PressDragAndReleaseReportEachNewValueThenTheRelease)
{
    EXPECT_EQ(slider.GetTrackRect(), CRect(20, 0, 220, 30));
    EXPECT_EQ(slider.GetThumbRect().CenterPoint().x, 20 + 150);
    slider.OnLButtonDown(0, CPoint(20 + 100, 15)); // bin 2
    EXPECT_EQ(slider.GetState(), 2);
    slider.OnMouseMove(MK_LBUTTON, CPoint(20 + 110, 15)); // still bin 2: nothing
    slider.OnMouseMove(MK_LBUTTON, CPoint(20 + 170, 15)); // bin 4
    slider.OnMouseMove(MK_LBUTTON, CPoint(600, 300));     // beyond the end: stays 4
    slider.OnMouseMove(MK_LBUTTON, CPoint(-40, 15));      // beyond the start: 0
    slider.OnLButtonUp(0, CPoint(-40, 15));
    const std::vector<Event> expected = {{204, NOTIFY_SCROLL, 2, 0},
                                         {204, NOTIFY_SCROLL, 4, 0},
                                         {204, NOTIFY_SCROLL, 0, 0},
                                         {204, NOTIFY_CLICK, 0, 0}};
    EXPECT_EQ(owner.events, expected);
    EXPECT_EQ(slider.GetProgress(), 0);
    EXPECT_EQ(slider.GetState(), 0);
    // A move without a press only changes the hover state.
    owner.Clear();
    slider.OnMouseMove(0, CPoint(20, 29));
    EXPECT_EQ(slider.GetState(), 1);
    slider.OnMouseMove(0, CPoint(120, 15));
    EXPECT_EQ(slider.GetState(), 0);
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(SliderFixture, ValuesCarryTheMinimumAndBadInputChangesNothing)
{
    slider.SetMinProgress(1); // speed: 1 to 3
    slider.SetMaxProgress(3);
    slider.SetProgress(2);
    owner.Clear();
    slider.OnLButtonDown(0, CPoint(219, 15));
    slider.OnLButtonUp(0, CPoint(219, 15));
    EXPECT_EQ(owner.events, (std::vector<Event>{{204, NOTIFY_SCROLL, 3, 0}, {204, NOTIFY_CLICK, 0, 0}}));
    EXPECT_EQ(slider.SetProgress(0), 3) << "below the range: ignored";
    EXPECT_EQ(slider.SetProgress(9), 3) << "above the range: ignored";
    // A release without a press, a press outside and a disabled slider say nothing.
    owner.Clear();
    slider.OnLButtonUp(0, CPoint(100, 15));
    slider.OnLButtonDown(0, CPoint(100, 90));
    slider.SetEnabled(0);
    slider.OnLButtonDown(0, CPoint(100, 15));
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(slider.GetProgress(), 3);
}

TEST_F(SliderFixture, TheValueTextShowsScaledValuesAndPercentOnlyOutOf100)
{
    EXPECT_EQ(slider.ValueText(), L"") << "off by default";
    slider.SetShowText(1);
    slider.SetTitle(L"Level ");
    EXPECT_EQ(slider.ValueText(), L"Level 3");
    slider.SetMaxProgress(100);
    slider.SetProgress(80);
    slider.SetScale(2);
    EXPECT_EQ(slider.ValueText(), L"Level 40%");
    // The text takes a band at the bottom; the track stays above it.
    EXPECT_EQ(slider.GetTrackRect().bottom, 30 - LightSlider::kTextBand);
}

TEST(LightSliderFactory, IsCreatedByName)
{
    RecordingOwner owner;
    std::unique_ptr<MControl> control(ControlFactory::Construct(FactoryPanel, L"LightSlider", &owner, 207,
                                                                CRect(0, 0, 100, 30), L"", 1, 1));
    ASSERT_NE(dynamic_cast<LightSlider*>(control.get()), nullptr);
    EXPECT_TRUE(ControlFactory::IsKnown(FactoryPanel, L"CColorPalette"));
    EXPECT_TRUE(ControlFactory::IsKnown(FactoryWindow, L"LightSlider"));
}

/*
 * Drives the range controls (slider, vertical scroll bar, progress bars and level control) by
 * calling their mouse, timer and setter methods directly with client points. A RecordingOwner
 * stands in for the parent and collects each notification, and the tests read these back with Of
 * by code. Each test traces a mapping between pixels and values with worked numbers, checks
 * clamping at both ends, and checks which moves, releases and ticks send NOTIFY_SCROLL or
 * NOTIFY_CLICK.
 */
#include "ControlHarness.h"

#include "trellis/controls/CScrollVertical.h"
#include "trellis/controls/MLevelCtrl.h"
#include "trellis/controls/MProgress2.h"
#include "trellis/controls/MSlider.h"

#include "platform/ui/TextRender.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;

TEST(Slider, MapsPointsToValuesAndReportsMovesThenTheRelease)
{
    RecordingOwner owner;
    // Half of the 20-pixel thumb is kept in from each side of 100..320, so values map onto the 200
    // pixels from 110 to 310.
    MSlider slider(&owner, 3, CRect(100, 0, 320, 20), 1, 1); // thumb 20: track 110..310
    slider.SetMinProgress(0);
    slider.SetMaxProgress(100);
    EXPECT_EQ(slider.SetProgress(150), 0) << "out of range is ignored";
    EXPECT_EQ(slider.SetProgress(50), 50);
    // A value of 50 in 0..100 lands at 110 + 50 * 200 / 100 = 210.
    EXPECT_EQ(slider.GetThumbRect().CenterPoint().x, 210);

    slider.OnLButtonDown(0, CPoint(160, 10)); // jump: (160 - 110) * 100 / 200 = 25
    EXPECT_EQ(slider.GetProgress(), 25);
    // x = 900 is past the track's end at 310.
    slider.OnMouseMove(MK_LBUTTON, CPoint(900, 10));
    EXPECT_EQ(slider.GetProgress(), 100) << "clamped to the maximum";
    slider.OnMouseMove(MK_LBUTTON, CPoint(0, 10));
    EXPECT_EQ(slider.GetProgress(), 0);
    slider.OnLButtonUp(0, CPoint(0, 10));
    // There are three scrolls (25, 100 and 0) from the press and the two moves; the release sends
    // a single NOTIFY_CLICK rather than a scroll.
    const auto scrolls = owner.Of(NOTIFY_SCROLL);
    ASSERT_EQ(scrolls.size(), 3u);
    EXPECT_EQ(scrolls[0].wParam, 25u);
    EXPECT_EQ(scrolls[2].wParam, 0u);
    EXPECT_EQ(owner.Of(NOTIFY_CLICK).size(), 1u);

    // Lowering the minimum is what lets -10 be accepted.
    slider.SetMinProgress(-10);
    EXPECT_EQ(slider.SetProgress(-10), -10);
}

TEST(Slider, TheThumbIsGrabbedOverTheFullHeightAndTheValueHasRoomAboveIt)
{
    RecordingOwner owner;
    MSlider slider(&owner, 3, CRect(100, 0, 320, 44), 1, 1); // thumb picture 20 x 20
    slider.SetMaxProgress(100);
    slider.SetProgress(50); // thumb centre at 210
    // Just above and just below the picture, a little off its centre: grabbed, not jumped to.
    for (int y : {1, 42}) {
        SCOPED_TRACE(y);
        slider.OnMouseMove(0, CPoint(215, y));
        EXPECT_EQ(slider.GetState(), 1) << "hovered";
        slider.OnLButtonDown(0, CPoint(215, y));
        EXPECT_EQ(slider.GetProgress(), 50);
        EXPECT_EQ(slider.GetState(), 2);
        slider.OnLButtonUp(0, CPoint(215, y));
    }
    EXPECT_TRUE(owner.Of(NOTIFY_SCROLL).empty());

    // The value shown above the thumb gets a whole line; the thumb stays whole below it.
    slider.SetShowText(1);
    // The font's line height is rounded up, so a fractional line still needs the whole pixel.
    const int line = static_cast<int>(std::ceil(platform::ui::FontLineHeight(slider.GetFontSpec())));
    const CRect face = slider.GetThumbFaceRect();
    EXPECT_GE(face.top - slider.GetRect().top, line);
    EXPECT_LE(face.bottom, slider.GetRect().bottom);
    EXPECT_EQ(slider.GetThumbRect().Height(), 44);
}

TEST(ScrollBar, ThumbTracksThePositionAndDragsBackToPositions)
{
    RecordingOwner owner;
    CScrollVertical bar(&owner, 1, CRect(0, 0, 5, 400), 1, 1);
    // The page of 100 over a maximum of 1000 on a 400-pixel track would give a thumb of 40, and
    // the row step of 10 shows up in ScrollRow below.
    bar.SetScrollInfo(1000, 0, 100, 10);
    // page / max * track = 40 < 100: the thumb is 100 long.
    EXPECT_EQ(bar.GetThumbRect().Height(), 100);
    bar.SetScrollCurrentPos(500);
    // The thumb travels 400 - 100 = 300 pixels, so 500 of 1000 puts its top at 150.
    EXPECT_EQ(bar.GetThumbRect().top, 150);
    // Three rows of 10 move the position from 500 to 530, and the call returns 1 when the position
    // changed.
    EXPECT_EQ(bar.ScrollRow(3), 1);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 530);
    bar.SetScrollCurrentPos(1000);
    EXPECT_EQ(bar.ScrollRow(1), 0) << "already at the end";

    bar.SetScrollCurrentPos(0);
    bar.OnLButtonDown(0, CPoint(2, 10)); // on the thumb
    // A drag of 150 pixels out of the 300 of travel is 500 of 1000.
    bar.OnMouseMove(MK_LBUTTON, CPoint(2, 160));
    EXPECT_EQ(bar.GetScrollCurrentPos(), 500);
    EXPECT_EQ(bar.IsChangeing(), 1);
    bar.OnMouseMove(MK_LBUTTON, CPoint(2, 5000));
    EXPECT_EQ(bar.GetScrollCurrentPos(), 1000);
    bar.OnLButtonUp(0, CPoint(2, 5000));
    EXPECT_EQ(bar.IsChangeing(), 0);
    ASSERT_FALSE(owner.Of(NOTIFY_SCROLL).empty());
    EXPECT_EQ(owner.Of(NOTIFY_SCROLL).back().wParam, 1000u);

    // A press above the thumb pages up by (length - caps) * page / max = 40.
    bar.OnLButtonDown(0, CPoint(2, 5));
    EXPECT_EQ(bar.GetThumbRect().top, 260);
}

TEST(Progress, ClampsValuesAndRunsOnTicks)
{
    RecordingOwner owner;
    MProgress bar(&owner, 1, CRect(0, 0, 200, 20), 1, 1);
    // 150 is clamped to 100, and -5 leaves the value at 100.
    EXPECT_EQ(bar.SetProgress(150), 100);
    EXPECT_EQ(bar.SetProgress(-5), 100);
    bar.SetEnabled(0);
    EXPECT_EQ(bar.SetProgress(10), 100) << "ignored while disabled";
    bar.SetEnabled(1);
    // After six ticks the value is 1, which it reaches only by passing the maximum and starting
    // over.
    bar.SetRun(1, 99);
    for (int i = 0; i < 6; ++i)
        bar.OnTimer();
    EXPECT_EQ(bar.GetProgress(), 1) << "an endless bar wraps at the maximum";

    // MProgress2 runs once: 400 ticks are enough to reach 100, where it stops and shows "100%".
    MProgress2 once(&owner, 2, CRect(0, 0, 200, 20), 1, 1);
    for (int i = 0; i < 400; ++i)
        once.OnTimer();
    EXPECT_EQ(once.GetProgress(), 100);
    EXPECT_EQ(once.IsRun(), 0);
    EXPECT_EQ(once.GetShownText(), L"100%");
}

TEST(LevelCtrl, PicksTheCellUnderAReleaseAndClampsSetValues)
{
    RecordingOwner owner;
    MLevelCtrl level(&owner, 4, CRect(0, 0, 250, 20), 1, 1);
    // Cell i spans 50 * i to 50 * i + 45, so x = 160 is in cell 3, which is level 4 because the
    // range starts at 1.
    level.SetRangeValue(1, 5); // five cells of (250 - 25) / 5 = 45 pixels, 5 apart
    // 9 is above the range 1..5 and is clamped to 5.
    level.SetLevelValue(9);
    EXPECT_EQ(level.GetLevelValue(), 5);
    level.OnLButtonUp(0, CPoint(3 * 50 + 10, 10));
    EXPECT_EQ(level.GetLevelValue(), 4);
    level.OnLButtonUp(0, CPoint(3 * 50 + 10, 10));
    const auto clicks = owner.Of(NOTIFY_CLICK);
    ASSERT_EQ(clicks.size(), 1u) << "no event when the level stays";
    EXPECT_EQ(clicks[0].wParam, 4u);
}

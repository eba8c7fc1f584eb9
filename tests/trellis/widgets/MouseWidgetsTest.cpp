// The button page's widgets: the button list (rows, selection by press and release, the row's
// function) and the call-outs on the mouse picture (label placement, hits on labels only).
#include "trellis/controls/ControlHarness.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/widgets/MouseCtrl.h"
#include "trellis/widgets/MouseKeyCtrl.h"

#include "platform/ui/Surface.h"

#include <gtest/gtest.h>

using namespace DUI;
using testing_controls::RecordingOwner;

namespace {

// A list with a recording owner, placed at (100, 200) and 220 by 300 pixels, so the tests can read
// back the notifications and repaint requests the list sends.
struct MouseKeyCtrlFixture : ::testing::Test
{
    RecordingOwner owner;
    MouseKeyCtrl list{&owner, 68, CRect(100, 200, 320, 500), 1};

    // From the third row on, the key values 0, 1 and 3 differ from the row indices 0, 1 and 2, so
    // a test can tell a lookup by key value from a lookup by row.
    void AddThree()
    {
        list.AddItem(L"Left button", L"Left click", 0);
        list.AddItem(L"Right button", L"Right click", 1);
        list.AddItem(L"Back button", L"Back", 3);
    }
    // A point in row `index` (window coordinates).
    CPoint InRow(int index)
    {
        // RowRect gives the row relative to the control, and only its vertical centre is used
        // here. An x of 50 pixels in from the left edge lies inside the 220-pixel width.
        CRect row = MouseKeyCtrl::RowRect(index, list.GetRect().Width(), list.GetScaleValue());
        return CPoint(list.GetRect().left + 50, list.GetRect().top + row.CenterPoint().y);
    }
};

// At scale 1 a row is 30 high and the next row starts 10 lower, so row 2 begins at 2 * (30 + 10) =
// 80. At 1.5 the height becomes 45 while the gap stays 10, so row 1 begins at 45 + 10 = 55. The
// width passed in comes back unchanged.
TEST(MouseKeyCtrl, RowsAreScaledButTheGapIsNot)
{
    struct Case
    {
        float scale;
        int index;
        CRect row;
    };
    const Case cases[] = {
        {1.0f, 0, CRect(0, 0, 200, 30)},
        {1.0f, 2, CRect(0, 80, 200, 110)},
        {1.5f, 0, CRect(0, 0, 200, 45)},
        {1.5f, 1, CRect(0, 55, 200, 100)},
    };
    // The scale and the row index are streamed into the message so that a failing case names
    // itself.
    for (const Case& c : cases)
        EXPECT_EQ(MouseKeyCtrl::RowRect(c.index, 200, c.scale), c.row) << c.scale << " row " << c.index;
}

TEST_F(MouseKeyCtrlFixture, PressAndReleaseSelectTheRowOrNothingInTheGaps)
{
    AddThree();
    // Press and release land on the same row. The press is reported once with the row index, and
    // the click carries the same index.
    list.OnControlLButtonDown(0, InRow(1));
    list.OnControlLButtonUp(0, InRow(1));
    EXPECT_EQ(list.GetSelectItem(), 1);
    ASSERT_EQ(owner.Of(NOTIFY_PRESS).size(), 1u);
    EXPECT_EQ(int(owner.Of(NOTIFY_PRESS)[0].wParam), 1);
    EXPECT_EQ(int(owner.Of(NOTIFY_CLICK)[0].wParam), 1);

    // In the 10-pixel gap under row 0, and below the last row: -1, and the selection goes.
    owner.Clear();
    // At scale 1 row 0 ends at 30 and row 1 starts at 40, so an offset of 35 falls in the gap.
    const CPoint gap(list.GetRect().left + 50, list.GetRect().top + 35);
    // The three rows end 110 pixels down a 300-pixel control, so a point 5 above the bottom lies
    // below every row.
    const CPoint below(list.GetRect().left + 50, list.GetRect().bottom - 5);
    for (CPoint empty : {gap, below}) {
        // The row is selected again before each empty click, so each -1 read afterwards shows that
        // this click cleared it.
        list.SetSelectItem(1);
        list.OnControlLButtonDown(0, empty);
        list.OnControlLButtonUp(0, empty);
        EXPECT_EQ(list.GetSelectItem(), -1);
    }
    // Each pass of the loop gives one press, two in all, and each carries -1.
    ASSERT_EQ(owner.Of(NOTIFY_PRESS).size(), 2u);
    EXPECT_EQ(int(owner.Of(NOTIFY_PRESS)[0].wParam), -1);
    EXPECT_EQ(int(owner.Of(NOTIFY_CLICK)[1].wParam), -1);

    // Outside the control nothing is reported.
    owner.Clear();
    // (10, 10) lies outside the rectangle 100..320 by 200..500, so not even the press is reported.
    list.OnControlLButtonDown(0, CPoint(10, 10));
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(MouseKeyCtrlFixture, DescriptionsByKeyValueAndNames)
{
    AddThree();
    owner.Clear();
    // Key value 3 belongs to the third row, index 2, which is where the description must land.
    list.SetItemKeyDesc(3, L"Ctrl + C");
    EXPECT_EQ(list.GetItemKeyDesc(2), L"Ctrl + C");
    EXPECT_EQ(owner.repaints, 1);
    // No row with that key value: nothing changes, yet it repaints.
    list.SetItemKeyDesc(9, L"nothing");
    EXPECT_EQ(owner.repaints, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(list.GetItemKeyDesc(i), L"nothing");
    // A name repaints only when it changes.
    list.SetItemText(0, L"Left button");
    EXPECT_EQ(owner.repaints, 2);
    list.SetItemText(0, L"Links");
    EXPECT_EQ(owner.repaints, 3);
    EXPECT_EQ(list.GetItemKeyName(0), L"Links");
    // Index 3 is past the three rows and reads as key value 0; index -1 reads as an empty name.
    EXPECT_EQ(list.GetItemKeyValue(2), 3);
    EXPECT_EQ(list.GetItemKeyValue(3), 0);
    EXPECT_EQ(list.GetItemKeyName(-1), L"");
}

TEST_F(MouseKeyCtrlFixture, HoverShowsTheFunctionAsTooltipAndDeleteClearsEverything)
{
    AddThree();
    // Moving over the third row makes it the hover row and shows its function text, "Back", as the
    // tooltip.
    list.OnControlMouseMove(0, InRow(2));
    EXPECT_EQ(list.GetHoverItem(), 2);
    EXPECT_EQ(list.GetTooltip(), L"Back");
    // Hover and selection are both set before the delete, so the -1 values show that
    // DeleteAllItems resets them.
    list.SetSelectItem(2);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetHoverItem(), -1);
    EXPECT_EQ(list.GetSelectItem(), -1);
}

struct MouseCtrlFixture : ::testing::Test
{
    RecordingOwner owner;
    // The picture spans 700..1260 by 120..540 in window coordinates.
    MouseCtrl picture{&owner, 108, CRect(700, 120, 1260, 540), 1};
};

// Side 1 starts the label one pixel right of the label point: x 311 for a point at 310, 106 wide
// and 26 high, centred on y 100 (87..113). Scale 2 doubles every coordinate (311 becomes 622, 87
// becomes 174). Side 0 ends the label one pixel left of the button point (129 for 130) and ignores
// the label point. A lit label is two pixels narrower on the right, and side 2 behaves as side 0.
TEST(MouseCtrl, LabelsStandRightOfTheLabelPointOrLeftOfTheButtonPoint)
{
    struct Case
    {
        const char* what;
        int side;
        CPoint button, label;
        float scale;
        bool lit;
        CRect rect;
    };
    const Case cases[] = {
        {"side 1", 1, CPoint(200, 100), CPoint(310, 100), 1.0f, false, CRect(311, 87, 417, 113)},
        {"side 1 scaled", 1, CPoint(200, 100), CPoint(310, 100), 2.0f, false, CRect(622, 174, 834, 226)},
        {"side 0", 0, CPoint(130, 100), CPoint(220, 100), 1.0f, false, CRect(23, 87, 129, 113)},
        {"side 0 lit", 0, CPoint(130, 100), CPoint(220, 100), 1.0f, true, CRect(23, 87, 127, 113)},
        // Whatever the label point, side 0 keeps the label left of the button point.
        {"side 0, label point right", 0, CPoint(130, 100), CPoint(400, 100), 1.0f, false,
         CRect(23, 87, 129, 113)},
        {"other side", 2, CPoint(130, 100), CPoint(400, 100), 1.0f, false, CRect(23, 87, 129, 113)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MouseCtrl::LabelRect(c.side, c.button, c.label, c.scale, c.lit), c.rect) << c.what;
}

TEST_F(MouseCtrlFixture, OnlyLabelsAreHitAndOnlyHitsAreReported)
{
    // The button and label points are relative to the control's top-left corner; the dot check
    // below adds the origin (700, 120) to one of them.
    picture.AddItem(L"Left button", 0, 0, CPoint(130, 100), CPoint(220, 100));
    picture.AddItem(L"Right button", 1, 1, CPoint(330, 104), CPoint(440, 104));
    // There is one rectangle per item, in the coordinates the mouse handlers take, since their
    // centres are fed straight to those handlers.
    const std::vector<CRect> labels = picture.LabelRects();
    ASSERT_EQ(labels.size(), 2u);
    picture.OnControlMouseMove(0, labels[1].CenterPoint());
    EXPECT_EQ(picture.GetHoverItem(), 1);
    picture.OnControlLButtonDown(0, labels[1].CenterPoint());
    picture.OnControlLButtonUp(0, labels[1].CenterPoint());
    EXPECT_EQ(picture.GetSelectItem(), 1);
    // Press and release on label 1 give exactly one click notification, and it carries item 1.
    ASSERT_EQ(owner.Of(NOTIFY_CLICK).size(), 1u);
    EXPECT_EQ(int(owner.Of(NOTIFY_CLICK)[0].wParam), 1);

    // The button point (where the dot and the line are) is not a target.
    owner.Clear();
    // Item 1's button point, (330, 104) relative to the control, moved into window coordinates.
    const CPoint dot(700 + 330, 120 + 104);
    picture.OnControlMouseMove(0, dot);
    EXPECT_EQ(picture.GetHoverItem(), -1);
    picture.OnControlLButtonDown(0, dot);
    picture.OnControlLButtonUp(0, dot);
    // No event at all is reported, and the earlier selection of item 1 stays.
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(picture.GetSelectItem(), 1);
    EXPECT_EQ(picture.GetItemKeyValue(1), 1);
    EXPECT_EQ(picture.GetItemKeyValue(5), 0);
}

TEST_F(MouseCtrlFixture, LitLabelsCarryDarkText)
{
    // The key-label strip has two frames: an unlit dark face and a lit accent face.
    picture.SetImage(L"img_key_bkg.png", 2);
    // Eight wide letters give many text pixels along the label's middle row.
    picture.AddItem(L"MMMMMMMM", 1, 1, CPoint(10, 50), CPoint(20, 50));
    const CRect label = picture.LabelRects()[0];
    // Selects the given item or none and redraws the whole area into a fresh 1300 by 700 surface.
    // It then counts the pixels on the label's centre row, 8 in from each end, whose red, green
    // and blue are all below 0x30.
    auto darkPixels = [&](int selected) {
        picture.SetSelectItem(selected);
        picture.SetUpdate(0, 0);
        platform::ui::Surface surface(1300, 700);
        picture.Draw(&surface, CRect(0, 0, 1300, 700));
        int dark = 0;
        for (int x = label.left + 8; x < label.right - 8; ++x) {
            const uint32_t p = surface.GetPixel(x, label.CenterPoint().y);
            // The shifts read each pixel as 0xAARRGGBB.
            dark += ((p >> 16) & 0xFF) < 0x30 && ((p >> 8) & 0xFF) < 0x30 && (p & 0xFF) < 0x30;
        }
        return dark;
    };
    const int unlit = darkPixels(-1), lit = darkPixels(0);
    // Dark pixels must appear on the lit label, and their count must differ from the unlit count;
    // the unlit count is not required to be zero.
    EXPECT_GT(lit, 0);
    EXPECT_NE(lit, unlit);
    // Changing the text to the same text asks for no repaint.
    owner.Clear();
    // Setting the same text as before must not ask the owner for a repaint.
    picture.SetItemText(0, L"MMMMMMMM");
    EXPECT_EQ(owner.repaints, 0);
}

TEST(MouseWidgetsFactory, BothComeFromThePanelFactory)
{
    // Both widgets must be creatable by name through the panel factory.
    EXPECT_TRUE(ControlFactory::IsKnown(FactoryPanel, L"MouseKeyCtrl"));
    EXPECT_TRUE(ControlFactory::IsKnown(FactoryPanel, L"MouseCtrl"));
}

} // namespace

/*
 * Tests container controls by calling their input and layout methods directly, with a
 * RecordingOwner in place of a window. The tests cover tab strip item sizing, vertical tab layout,
 * tab selection with the pages it shows, a tab page's mouse hit test, a panel's scrolling and how
 * it shifts mouse points and repaint areas, and which class names each control factory table
 * accepts. Each test builds fresh controls, drives them, and then reads the owner's recorded
 * events and repaint rectangles.
 */
#include "ControlHarness.h"

#include "trellis/controls/CScrollHorizontal.h"
#include "trellis/controls/CScrollVertical.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MPanel.h"
#include "trellis/controls/MTabCtrl.h"
#include "trellis/controls/MTabLayout.h"
#include "trellis/core/ControlFactory.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;

namespace {

// Tab images are skin files; a strip of three 70 x 70 frames is generated with the skin.
const wchar_t* kTabImage = L"img_tabitem_bkg.png";

} // namespace

TEST(TabCtrl, ItemWidthFollowsTheStripAndItsMinimum)
{
    RecordingOwner owner;
    // The strip is 400 wide and the width limits are 120 and 60. With 5 items, 400 / 5 = 80 fits
    // the limits. With 8 items, 400 / 8 = 50 is raised to the minimum of 60. With 2 items, 400 / 2
    // = 200 is cut to the maximum of 120.
    for (auto [items, expected] : {std::pair{5, 80}, std::pair{8, 60}, std::pair{2, 120}}) {
        MTabCtrl tabs(&owner, 1, CRect(0, 0, 400, 40), 1, 1);
        for (int i = 0; i < items; ++i)
            tabs.InsertItem(i + 1, L"tab", kTabImage, nullptr);
        tabs.SetItemWidth(120, 60, 1);
        EXPECT_EQ(tabs.GetItemWidth(), expected) << items << " items";
        // The first tab starts at x 0, so the second tab's left edge equals one item width, which
        // means horizontal tabs have no gap between them.
        EXPECT_EQ(tabs.GetItemInfo(1)->rect.left, expected);
    }
}

// Tabs are 70 high and the control's top is at y 20, so every offset below subtracts 20 to measure
// from the strip's own top.
TEST(TabCtrl, VerticalLayoutLeavesOnePixelAndSkipsHiddenTabs)
{
    RecordingOwner owner;
    MTabCtrl tabs(&owner, 1, CRect(10, 20, 80, 460), 1, 1);
    tabs.SetTabType(TAB_VERTICAL);
    tabs.SetTabCtrlWidth(70);
    tabs.SetTabCtrlHeight(70);
    for (int i = 0; i < 3; ++i)
        tabs.InsertItem(i + 1, L"tab", kTabImage, nullptr, 3, 0);
    // Insertion alone stacks the tabs at 0, 70 and 140.
    EXPECT_EQ(tabs.GetItemInfo(2)->rect.top - 20, 140) << "insertion places tabs without gaps";
    // After RefreshItems the tabs sit 71 apart (0, 71, 142), one pixel more than their height.
    tabs.RefreshItems();
    EXPECT_EQ(tabs.GetItemInfo(0)->rect.top - 20, 0);
    EXPECT_EQ(tabs.GetItemInfo(1)->rect.top - 20, 71);
    EXPECT_EQ(tabs.GetItemInfo(2)->rect.top - 20, 142);
    // Hiding the middle tab empties its rectangle, and the third tab moves up into the freed slot
    // at 71.
    tabs.SetItemVisible(1, 0);
    EXPECT_TRUE(tabs.GetItemInfo(1)->rect.IsRectEmpty());
    EXPECT_EQ(tabs.GetItemInfo(2)->rect.top - 20, 71);
}

TEST(TabCtrl, SelectionShowsOnePageAndReportsOnce)
{
    RecordingOwner owner;
    MTabCtrl tabs(&owner, 9, CRect(0, 0, 300, 50), 1, 1);
    MControl* pages[3];
    for (int i = 0; i < 3; ++i) {
        // Each tab gets its own MTabLayout page, and every page is given the same area below the
        // strip.
        pages[i] = tabs.CreatePanel(L"MTabLayout", 50 + i, CRect(0, 60, 300, 300));
        ASSERT_NE(pages[i], nullptr);
        tabs.InsertItem(i + 1, L"tip " + std::to_wstring(i), kTabImage, pages[i], 3, 100);
    }
    // The tab control creates MTabLayout pages but refuses a plain MPanel, returning nullptr.
    EXPECT_EQ(tabs.CreatePanel(L"MPanel", 99, CRect()), nullptr);
    // The first selection returns -1 and repeating the same index returns 1. Only one NOTIFY_PRESS
    // is recorded, and it carries the chosen index in wParam.
    EXPECT_EQ(tabs.SetSelectItem(1), -1);
    EXPECT_EQ(tabs.SetSelectItem(1), 1) << "same index: nothing happens";
    const auto presses = owner.Of(NOTIFY_PRESS);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].wParam, 1u);
    EXPECT_FALSE(pages[0]->IsVisible());
    EXPECT_TRUE(pages[1]->IsVisible());

    // Hover then press on the third tab selects it; the tab text is its tooltip.
    const CPoint third(250, 20);
    // Tabs were inserted 100 wide, so x 250 falls in the third tab (200 to 300), which is index 2.
    tabs.OnMouseMove(0, third);
    EXPECT_EQ(tabs.GetHotItem(), 2);
    tabs.OnLButtonDown(0, third);
    EXPECT_EQ(tabs.GetSelectItem(), 2);
    EXPECT_TRUE(pages[2]->IsVisible());

    // Deleting the selected last tab moves the selection to the last visible one; the page goes.
    tabs.DeleteItem(2);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetSelectItem(), 1);
    EXPECT_TRUE(pages[1]->IsVisible());
}

// A tab page answers 1 from its mouse check over a child control and 0 over its empty area, so a
// hit on an empty spot is left to whatever lies beneath.
TEST(TabLayout, TakesTheMouseOnlyOverItsControls)
{
    RecordingOwner owner;
    MTabLayout page(&owner, 1, CRect(0, 0, 200, 200), 1);
    page.CreateControl(L"MButton", 2, CRect(10, 10, 60, 40), L"b");
    EXPECT_EQ(page.OnCheckMouseResponse(0, CPoint(20, 20)), 1);
    EXPECT_EQ(page.OnCheckMouseResponse(0, CPoint(150, 150)), 0);
}

TEST(Panel, ScrollsTallContentAndShiftsTheMousePoint)
{
    RecordingOwner owner;
    // The panel is 200 by 100, and its only child reaches y 290, well below the panel's bottom.
    MPanel panel(&owner, 1, CRect(0, 0, 200, 100), 1, 1);
    auto* low = dynamic_cast<MButton*>(panel.CreateControl(L"MButton", 5, CRect(10, 250, 90, 290), L"low"));
    ASSERT_NE(low, nullptr);
    // Setting the panel's own rectangle again makes it recompute its content size from its
    // children.
    panel.SetRect(panel.GetRect()); // content size from the last child: 290 high
    EXPECT_EQ(panel.GetVirtualHeight(), 290);
    // Only the height overflows, because the child's right edge (90) is inside the 200-wide panel,
    // so only the vertical bar is shown.
    EXPECT_TRUE(panel.GetScrollVertical()->IsVisible());
    EXPECT_FALSE(panel.GetScrollHorizontal()->IsVisible());

    // Each wheel notch moves one step of 5; the wheel is consumed while the content is taller.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(panel.OnControlScroll(1, 1, CPoint(50, 50)), 1);
    // Ten notches of 5 make a position of 50.
    EXPECT_EQ(panel.GetScrollVertical()->GetScrollCurrentPos(), 50);
    EXPECT_EQ(panel.GetScrollOffsetY(), 50);
    CPoint p(50, 60);
    // A point at y 60 in the view maps to 60 + 50 = 110 in the content, and the call returns 1 to
    // report that it shifted the point.
    EXPECT_EQ(panel.OnMousePointChange(p), 1);
    EXPECT_EQ(p, CPoint(50, 110));

    // Far scrolling stops at the end of the content.
    for (int i = 0; i < 100; ++i)
        panel.OnControlScroll(1, 1, CPoint(50, 50));
    // The offset stops at 290 - 100 = 190, the content height less the view height.
    EXPECT_EQ(panel.GetScrollOffsetY(), 190);
    // The child is reached through the shifted point: a click at y 80 lands at 270.
    panel.OnLButtonDown(0, CPoint(50, 80));
    panel.OnLButtonUp(0, CPoint(50, 80));
    // The click is reported with the child's id, 5, not the panel's id, 1.
    const auto clicks = owner.Of(NOTIFY_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, 5u);

    // With scrolling disabled, both the point shift and the wheel return 0 and leave their input
    // alone.
    panel.SetEnableScroll(0);
    CPoint q(50, 60);
    EXPECT_EQ(panel.OnMousePointChange(q), 0);
    EXPECT_EQ(panel.OnControlScroll(1, 1, CPoint(50, 50)), 0);
}

TEST(Panel, AChildsRepaintCoversWhereTheScrolledContentIsDrawn)
{
    struct Case
    {
        int notches;
        // The expected areas are worked out from the child's y span of 250 to 290. With 0 notches
        // the offset is 0. With 10 notches it is 50, giving 200 to 240. With 100 notches it is
        // capped at 190, giving 60 to 100.
        CRect shifted; // the child moved up by the scroll offset
    } cases[] = {{0, CRect(10, 250, 90, 290)}, {10, CRect(10, 200, 90, 240)}, {100, CRect(10, 60, 90, 100)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notches);
        RecordingOwner owner;
        MPanel panel(&owner, 1, CRect(0, 0, 200, 100), 1, 1);
        MControl* low = panel.CreateControl(L"MButton", 5, CRect(10, 250, 90, 290), L"low");
        ASSERT_NE(low, nullptr);
        panel.SetRect(panel.GetRect());
        for (int i = 0; i < c.notches; ++i)
            panel.OnControlScroll(1, 1, CPoint(50, 50));
        // The owner is cleared here so that only the child's own repaint is counted below.
        owner.Clear();
        low->UpdateControl(0, 0);
        ASSERT_EQ(owner.repaints, 1);
        // Content drawn scrolled (lists) or at its own place.
        for (const CRect& part : {c.shifted, low->GetRect()}) {
            CRect both;
            // If the union with the last repaint area equals that area, then the part lies wholly
            // inside it.
            both.UnionRect(owner.lastRepaint, part);
            EXPECT_EQ(both, owner.lastRepaint) << part.top << " " << part.bottom;
        }
    }
}

// Names listed here are accepted by both tables. The second list is accepted only by the window
// table, and the third only by the panel table.
TEST(Factories, KnowEachControlInItsTables)
{
    for (const wchar_t* name :
         {L"CArea",        L"MText",         L"MPicture",     L"CPhotoFrame",  L"CSliderPicture",
          L"CGifPicture",  L"MProgress",     L"MSlider",      L"MLevelCtrl",   L"MButton",
          L"CImageButton", L"CTextButton",   L"CCheckButton", L"CRadioButton", L"CSelectButton",
          L"CColorButton", L"CSwitchButton", L"CIconButton",  L"CTimerButton", L"CHelpButton",
          L"MTabCtrl",     L"MTabLayout"}) {
        EXPECT_TRUE(ControlFactory::IsKnown(FactoryWindow, name)) << name;
        EXPECT_TRUE(ControlFactory::IsKnown(FactoryPanel, name)) << name;
    }
    for (const wchar_t* name : {L"TextCheckButton", L"MProgress2"}) {
        EXPECT_TRUE(ControlFactory::IsKnown(FactoryWindow, name)) << name;
        EXPECT_FALSE(ControlFactory::IsKnown(FactoryPanel, name)) << name;
    }
    for (const wchar_t* name : {L"UpgradeButton", L"DownloadButton", L"LongPressButton", L"ColorButtonEx",
                                L"MButton2", L"MButton3", L"CRoundArea"}) {
        EXPECT_FALSE(ControlFactory::IsKnown(FactoryWindow, name)) << name;
        EXPECT_TRUE(ControlFactory::IsKnown(FactoryPanel, name)) << name;
    }
}

// The device list, battery and connection-state widgets: selection over the online items,
// card placement, clicks, and what the battery gauge draws.
#include "trellis/controls/ControlHarness.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/widgets/BatteryCtrl.h"
#include "trellis/widgets/CDeviceList.h"

#include "platform/ui/SanitizerDefaults.h"
#include "platform/ui/Surface.h"

#include <gtest/gtest.h>
#include <memory>

using namespace DUI;
using testing_controls::RecordingOwner;

namespace {

// Each test gets a fresh owner and list, so no selection or online state carries over between
// tests; the list reports to the owner under id 57.
struct DeviceListFixture : ::testing::Test
{
    RecordingOwner owner;
    // The list rectangle is 700 by 488 pixels (1000 - 300, 688 - 200), the same size the layout
    // test feeds to LayoutCards.
    CDeviceList list{&owner, 57, CRect(300, 200, 1000, 688), 1};

    // Adds types 1, 2, 3 (in that order); online ones connected by cable.
    void AddThree(std::initializer_list<int> online)
    {
        // The image path names no file, so nothing in these tests depends on a loaded picture.
        for (int type : {1, 2, 3})
            list.AddDevice(L"Mouse " + std::to_wstring(type), type, L"/nonexistent.png");
        // Mode 0 with state 1 puts a type online.
        for (int type : online)
            list.SetDeviceState(type, 0, 1);
    }
};

TEST_F(DeviceListFixture, WithoutOnlineItemsNothingIsSelected)
{
    AddThree({});
    // With no type online there is no device to report, so the answer is 0.
    EXPECT_EQ(list.GetSelectDevice(), 0);
    list.SetSelectDevice(2);
    // Asking for an offline type leaves the selection at -1, and item index 0 reads type 0 because
    // indices count only online items, while GetItemCount still counts all three added.
    EXPECT_EQ(list.GetSelectItem(), -1);
    EXPECT_EQ(list.GetItemDeviceType(0), 0);
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(DeviceListFixture, SelectionFollowsTheOnlineItems)
{
    AddThree({1, 3});
    list.SetSelectDevice(3);
    // With types 1 and 3 online, type 3 is the second online item, index 1.
    EXPECT_EQ(list.GetSelectItem(), 1); // the second online item
    EXPECT_EQ(list.GetSelectDevice(), 3);
    // An offline type falls back to the first online item.
    list.SetSelectDevice(2);
    EXPECT_EQ(list.GetSelectDevice(), 1);
    EXPECT_EQ(list.GetItemDeviceType(1), 3);
    // Index 2 is past the two online items, so it reads type 0.
    EXPECT_EQ(list.GetItemDeviceType(2), 0);
}

TEST_F(DeviceListFixture, ArrowsWrapAround)
{
    AddThree({1, 2, 3});
    list.SetSelectItem(0);
    // SetSelectIndex steps relative to the current item: from item 0 a step of -1 wraps to the
    // last online type, 3, and two steps of +1 then reach types 1 and 2.
    list.SetSelectIndex(-1);
    EXPECT_EQ(list.GetSelectDevice(), 3);
    list.SetSelectIndex(1);
    EXPECT_EQ(list.GetSelectDevice(), 1);
    list.SetSelectIndex(1);
    EXPECT_EQ(list.GetSelectDevice(), 2);
}

TEST_F(DeviceListFixture, StatesByModeAndUnknownTypes)
{
    AddThree({});
    list.SetDeviceState(2, 1, 1); // receiver
    // Mode 1 set the type online; mode 7 is not a known mode, so the state read back is still 1
    // and the online count is 1.
    list.SetDeviceState(2, 7, 1); // no such mode: nothing changes
    EXPECT_EQ(list.GetDeviceState(2), 1);
    // A type never added reads state 0.
    EXPECT_EQ(list.GetDeviceState(99), 0);
    EXPECT_EQ(list.GetOnlineDevCount(), 1);
    list.SetAllDeviceState(0);
    EXPECT_EQ(list.GetOnlineDevCount(), 0);
    list.ClearList();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(DeviceListLayout, CardsByOnlineCount)
{
    // One mouse: a 600 x 430 card centred; three on a 700-pixel control: 213 wide, 233 apart.
    const auto one = CDeviceList::LayoutCards(700, 488, 1);
    ASSERT_EQ(one.size(), 1u);
    // Centring a 600 x 430 card in 700 x 488 gives left (700 - 600) / 2 = 50 and top (488 - 430) /
    // 2 = 29.
    EXPECT_EQ(one[0], CRect(50, 29, 650, 459));
    const auto three = CDeviceList::LayoutCards(700, 488, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].Width(), 213);
    // A step of 233 with a width of 213 leaves a 20-pixel gap, so the three cards span 3 * 213 + 2
    // * 20 = 679 pixels of the 700.
    EXPECT_EQ(three[1].left - three[0].left, 233);
    EXPECT_EQ(three[2].left - three[1].left, 233);
    EXPECT_TRUE(CDeviceList::LayoutCards(700, 488, 0).empty());
}

TEST_F(DeviceListFixture, ReleaseOnAHoveredCardChoosesItAndTellsTheOwner)
{
    AddThree({1, 2});
    platform::ui::Surface surface(1300, 788);
    // CardRects is read only after Draw, since the cards get their places while drawing.
    list.Draw(&surface, CRect(0, 0, 1300, 788)); // places the cards
    const std::vector<CRect> cards = list.CardRects();
    ASSERT_EQ(cards.size(), 2u);
    list.OnControlMouseMove(0, cards[1].CenterPoint());
    // Hover index 1 is the second online item, type 2, which the release then selects.
    EXPECT_EQ(list.GetHoverItem(), 1);
    list.OnControlLButtonDown(0, cards[1].CenterPoint());
    list.OnControlLButtonUp(0, cards[1].CenterPoint());
    EXPECT_EQ(list.GetSelectDevice(), 2);
    ASSERT_EQ(owner.Of(NOTIFY_CLICK).size(), 1u);
    EXPECT_EQ(owner.Of(NOTIFY_CLICK)[0].id, 57u);
    // Between the cards nothing is hovered and a release chooses nothing.
    owner.Clear();
    // Five pixels right of the first card's right edge lies in the gap between the two cards.
    list.OnControlMouseMove(0, CPoint(cards[0].right + 5, cards[0].top + 5));
    EXPECT_EQ(list.GetHoverItem(), -1);
    list.OnControlLButtonUp(0, CPoint(cards[0].right + 5, cards[0].top + 5));
    EXPECT_TRUE(owner.Of(NOTIFY_CLICK).empty());
}

TEST(DeviceWidgetsFactory, EachWidgetComesFromItsFactory)
{
    EXPECT_TRUE(ControlFactory::IsKnown(FactoryPanel, L"CDeviceList"));
    EXPECT_TRUE(ControlFactory::IsKnown(FactoryWindow, L"BatteryCtrl"));
    EXPECT_TRUE(ControlFactory::IsKnown(FactoryWindow, L"CDeviceState"));
}

TEST(BatteryCtrl, SegmentsByLevel)
{
    // The cases pin the thresholds: 75 and up gives 4 segments, 50 to 74 gives 3, 25 to 49 gives
    // 2, 0 to 24 gives 1, and a negative level gives none.
    const std::pair<int, int> cases[] = {{100, 4}, {75, 4}, {74, 3}, {50, 3}, {49, 2}, {25, 2}, {24, 1}, {0, 1}, {-1, 0}};
    for (const auto& [level, segments] : cases)
        EXPECT_EQ(BatteryCtrl::SegmentsForLevel(level), segments) << level;
}

TEST(BatteryCtrl, LowLevelIsOneRedBlockAndOnlyFlagOneShowsCharging)
{
    RecordingOwner owner;
    BatteryCtrl battery(&owner, 43, CRect(0, 0, 95, 30), 1);
    battery.SetImage(L"icon\\icon_battery_bkg.png", 1);
    ASSERT_EQ(battery.SetBatteryIcon(L"icon\\icon_batteryvalue.png", L"icon\\icon_charge.png"), 1);
    // Each call draws onto a fresh surface and hands it back, so two results can be compared pixel
    // by pixel afterwards.
    auto draw = [&](int level, int charging) {
        battery.SetBatteryInfo(level, charging);
        battery.SetUpdate(0, 0);
        auto surface = std::make_unique<platform::ui::Surface>(95, 30);
        battery.Draw(surface.get(), CRect(0, 0, 95, 30));
        return surface;
    };
    auto low = draw(24, 0);
    // Level 24 falls in the one-segment band, and the pixel inside that block is opaque red.
    EXPECT_EQ(low->GetPixel(6, 8), 0xFFFF0000u);
    // The charging mark sits right of the 38-pixel background: flag 1 draws it, 100 does not.
    auto charging = draw(80, 1);
    // Only the charging flag differs between the two draws, so any difference in column 44 comes
    // from the charging mark.
    auto notCharging = draw(80, 100);
    bool differs = false;
    for (int y = 0; y < 30; ++y)
        differs |= charging->GetPixel(44, y) != notCharging->GetPixel(44, y);
    EXPECT_TRUE(differs);
    // Unchanged values do not ask for a repaint.
    owner.Clear();
    // These are the same values as the last draw, so no repaint is requested.
    battery.SetBatteryInfo(80, 100);
    EXPECT_EQ(owner.repaints, 0);
}

} // namespace

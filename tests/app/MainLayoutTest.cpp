// The main window's layout table, and where the window opens on work areas of several sizes.
#include "app/ui/MainLayout.h"
#include "app/ui/MainIds.h"

#include <gtest/gtest.h>

using platform::ui::Rect;
using platform::ui::Size;
using namespace mainids;

namespace {

struct LayoutCase
{
    unsigned id;
    Rect rect;
};

TEST(MainLayout, DesignSizeTable)
{
    // At 1300 by 788, the design size, the scale is 1, so each rectangle in the table is the
    // unscaled one. The 300 by 420 picture lands at 850,120 to 1150,540, exactly 300 wide and 420
    // high.
    const MainLayout layout = MainLayout::Compute(Rect(0, 0, 1300, 788), Size(300, 420));
    EXPECT_FLOAT_EQ(layout.scale, 1.0f);
    const LayoutCase cases[] = {
        {Background, Rect(0, 0, 1300, 788)},         {MousePicture, Rect(850, 120, 1150, 540)},
        {FooterBar, Rect(1, 738, 1299, 787)},        {CloseButton, Rect(1250, 10, 1280, 40)},
        {MinimizeButton, Rect(1218, 10, 1248, 40)},  {SettingsButton, Rect(1186, 10, 1216, 40)},
        {FooterText, Rect(25, 750, 225, 776)},       {FooterLink, Rect(250, 750, 1050, 776)},
        {ConnectionState, Rect(25, 11, 125, 38)},    {Battery, Rect(175, 8, 270, 38)},
        {ProfileButton, Rect(1130, 750, 1280, 776)}, {TabStrip, Rect(25, 75, 95, 635)},
        {ButtonPanel, Rect(180, 80, 1280, 738)},     {DevicePanel, Rect(180, 80, 1280, 738)},
        {HomePanel, Rect(20, 80, 1280, 738)},        {KeyEditPanel, Rect(430, 130, 1030, 738)},
        {SettingsPanel, Rect(1, 50, 1299, 748)},     {DeviceList, Rect(300, 200, 1000, 688)},
        {NoDeviceText, Rect(400, 200, 900, 280)},    {NoDeviceFrame, Rect(400, 200, 900, 280)},
    };
    for (const LayoutCase& c : cases) {
        // Checking the id first makes a missing control fail with its id printed, before at() is
        // reached.
        ASSERT_TRUE(layout.rect.count(c.id)) << c.id;
        EXPECT_EQ(layout.rect.at(c.id), c.rect) << c.id;
    }
}

TEST(MainLayout, ScalesWithTheHeightOnly)
{
    // A 394-pixel-high client halves the scaled parts, whatever the width.
    const MainLayout layout = MainLayout::Compute(Rect(0, 0, 1000, 394));
    // 394 is half of 788, so the scale is 0.5 even though the width of 1000 is not half of 1300.
    EXPECT_FLOAT_EQ(layout.scale, 0.5f);
    EXPECT_EQ(layout.rect.at(KeyEditPanel), Rect(305, 105, 905, 344));
    // The notice is half its design size (250 by 40 against 500 by 80) and stays centred on the
    // narrower client: (375 + 625) / 2 = 500, half of 1000.
    EXPECT_EQ(layout.rect.at(NoDeviceText), Rect(375, 100, 625, 140));
    // A picture 1 pixel wide keeps its place (it is not laid out).
    EXPECT_FALSE(MainLayout::Compute(Rect(0, 0, 1300, 788), Size(1, 1)).rect.count(MousePicture));
}

TEST(MainLayout, WindowIsCentredAndNeverLargerThanTheWorkArea)
{
    // Each pair is a work area and the window expected on it. On 1920 by 1040 the 1300 by 788
    // window sits at (1920 - 1300) / 2 = 310 and (1040 - 788) / 2 = 126. With a work area starting
    // at y 32, it sits at 32 + (1048 - 788) / 2 = 162. Work areas smaller than the design size are
    // filled exactly, offset included.
    const std::pair<Rect, Rect> cases[] = {
        {Rect(0, 0, 1920, 1040), Rect(310, 126, 1610, 914)},
        {Rect(0, 32, 1920, 1080), Rect(310, 162, 1610, 950)},
        {Rect(0, 0, 1280, 720), Rect(0, 0, 1280, 720)},
        {Rect(100, 0, 1124, 768), Rect(100, 0, 1124, 768)},
    };
    for (const auto& [work, window] : cases)
        EXPECT_EQ(MainLayout::WindowRect(work), window);
}

} // namespace

#include "trellis/core/MRender.h"

#include <gtest/gtest.h>

// The program icon drawn at build time loads as the window icon: its largest size, with the
// transparent corners and the red mouse where they belong.
TEST(ProgramIcon, LoadsTheLargestImageOfTheIconFile)
{
    const auto icon =
        DUI::MRender::LoadIconFromFile(L"" KORVANE_RUNTIME_DIR "/skins/theme1/DeviceDriver.ico");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 256);
    EXPECT_EQ(icon->Height(), 256);
    EXPECT_EQ(platform::ui::ArgbAlpha(icon->GetPixel(0, 0)), 0) << "rounded corner";
    const auto body = icon->GetPixel(128, 180);
    EXPECT_EQ(platform::ui::ArgbAlpha(body), 255);
    EXPECT_GT(platform::ui::ArgbRed(body), 150);
    EXPECT_LT(platform::ui::ArgbGreen(body), 80);
    EXPECT_FALSE(DUI::MRender::LoadIconFromFile(L"/nonexistent/DeviceDriver.ico"));
}

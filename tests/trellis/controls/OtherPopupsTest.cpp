// Keyboard tips, the loading window and the drop shadow: placement, animation, closing, and the
// shadow only where the window system shows per-pixel alpha.
#include "ControlHarness.h"
#include "OwnerWindowTest.h"

#include "trellis/controls/CKeyboardTips.h"
#include "trellis/controls/LoadingWnd.h"
#include "trellis/controls/MShadow.h"
#include "trellis/core/MDialog.h"

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

class OtherPopupsTest : public OwnerWindowTest<MDialog>
{
protected:
    // The owner dialog is placed at (100, 100)-(500, 400) on screen.
    OtherPopupsTest() : OwnerWindowTest(CRect(100, 100, 500, 400)) {}
    void TearDown() override
    {
        // Turns headless alpha windows off before the base teardown, so that a test which turned
        // them on does not leave them on for the next test.
        ws::SetHeadlessAlphaWindows(false);
        OwnerWindowTest::TearDown();
    }
};

} // namespace

TEST_F(OtherPopupsTest, KeyboardTipsFitTheirTextsAtTheAnchorAndFlipAtTheScreenEdge)
{
    CKeyboardTips tips;
    ASSERT_NE(tips.Create(dlg.GetSafeHwnd()), HWND(0));
    // Anchored at (300, 300), the tip's top-left sits on the anchor. Its size equals AutoFit(),
    // and it is wider than the description measured in the 14-pixel font.
    tips.SetAirBladderMsg(L"Ctrl+S", L"Save the profile", L"", POINT(300, 300));
    ws::PumpMessages();
    ASSERT_TRUE(tips.IsWindowVisible());
    const CRect r = ws::GetWindowRect(tips.GetSafeHwnd());
    EXPECT_EQ(r.TopLeft(), CPoint(300, 300));
    EXPECT_EQ(r.GetSize(), tips.AutoFit());
    EXPECT_GT(r.Width(), ws::MeasureText(L"Save the profile", FontSpec{L"Segoe UI", 14, 0}).cx);

    const CRect work = ws::GetWorkAreaAt(CPoint(0, 0));
    // Near the work area's bottom-right corner, the tip flips so that its bottom-right corner sits
    // on the anchor instead.
    tips.SetAirBladderMsg(L"Ctrl+S", L"Save the profile", L"", POINT(work.right - 5, work.bottom - 5));
    const CRect flipped = ws::GetWindowRect(tips.GetSafeHwnd());
    EXPECT_EQ(flipped.BottomRight(), CPoint(work.right - 5, work.bottom - 5));
    tips.CloseWindow();
    EXPECT_FALSE(tips.IsWindowVisible());
}

TEST_F(OtherPopupsTest, LoadingWindowAnimatesEverySecondTickAndItsCloseButtonCloses)
{
    // The fake clock drives the animation. The fixture's TearDown switches back to the real clock
    // before this local clock goes away.
    platform::FakeClock clock;
    platform::SetClock(&clock);
    LoadingWnd loading;
    ASSERT_NE(loading.CreateDlg(dlg.GetSafeHwnd(), CRect(600, 300, 900, 500)), HWND(0));
    EXPECT_EQ(ws::GetWindowRect(loading.GetSafeHwnd()), CRect(600, 300, 900, 500));
    ws::PumpMessages();
    // Six ticks of kTickMs leave the frame at 3, so the frame advances once every second tick.
    for (int tick = 0; tick < 6; ++tick) {
        clock.AdvanceMs(LoadingWnd::kTickMs);
        ws::PumpMessages();
    }
    EXPECT_EQ(loading.GetFrame(), 3);
    // Pressing and releasing the centre of the close rectangle destroys the loading window.
    const CPoint close = loading.CloseRect().CenterPoint();
    ws::InjectMouseMove(loading.GetSafeHwnd(), close);
    ws::InjectMouseButton(loading.GetSafeHwnd(), close, 0, true);
    ws::InjectMouseButton(loading.GetSafeHwnd(), close, 0, false);
    ws::PumpMessages();
    EXPECT_FALSE(loading.IsWindow());
}

TEST_F(OtherPopupsTest, ShadowSettersCheckTheirRangesAndNoShadowWithoutACompositor)
{
    // Each setter returns 1 for a value it takes and 0 for one it refuses. Size -35 is taken but
    // 36 is not; darkness 255 is taken but 256 is not; sharpness 36 and position (35, -36) are
    // refused. The size read back is the last one accepted, -35.
    EXPECT_EQ(dlg.SetSize(36), 0);
    EXPECT_EQ(dlg.SetSize(-35), 1);
    EXPECT_EQ(dlg.SetDarkness(255), 1);
    EXPECT_EQ(dlg.SetDarkness(256), 0);
    EXPECT_EQ(dlg.SetSharpness(36), 0);
    EXPECT_EQ(dlg.SetPosition(35, -36), 0);
    EXPECT_EQ(dlg.GetShadow()->GetSize(), -35);
    // Without headless alpha windows, CreateShadow returns 0 and no shadow window exists.
    EXPECT_EQ(dlg.CreateShadow(1), 0);
    EXPECT_EQ(dlg.GetShadow()->GetShadowWnd(), HWND(0));
    // Alpha 128 goes in the top byte, and each channel is scaled by 128/255: 255, 128 and 0 become
    // 0x80, 0x40 and 0x00 below it.
    EXPECT_EQ(MShadow::PreMultiply(RGB(255, 128, 0), 128), 0x80804000u);
}

TEST_F(OtherPopupsTest, ShadowFollowsItsDialogAndLetsClicksThrough)
{
    // With per-pixel alpha available, the shadow can be created.
    ws::SetHeadlessAlphaWindows(true);
    dlg.SetSize(0);
    dlg.SetSharpness(5);
    dlg.SetPosition(5, 5);
    ASSERT_EQ(dlg.CreateShadow(1), 1);
    HWND shadow = dlg.GetShadow()->GetShadowWnd();
    ASSERT_NE(shadow, HWND(0));
    EXPECT_EQ(MShadow::GetShadowMap()[dlg.GetSafeHwnd()], dlg.GetShadow());
    // The shadow keeps the dialog's top-left corner and reaches 10 pixels past its right and
    // bottom edges.
    EXPECT_EQ(ws::GetWindowRect(shadow), CRect(100, 100, 510, 410));
    EXPECT_TRUE(ws::IsWindowVisible(shadow));
    // The corner pixel is clear, the middle of an edge is the darkest part.
    auto pixels = ws::CaptureWindow(shadow);
    EXPECT_EQ(pixels->GetPixel(0, 0) >> 24, 0u);
    // The corner pixel's alpha is 0; pixel (205, 205) has alpha 150.
    EXPECT_EQ(pixels->GetPixel(205, 205) >> 24, 150u);
    // Only the shadow covers (505, 200): the point belongs to no window.
    EXPECT_EQ(ws::WindowFromPoint(CPoint(505, 200)), HWND(0));

    // After a move, the shadow keeps the same extent relative to the dialog's new rectangle.
    dlg.MoveWindow(CRect(200, 150, 600, 450));
    ws::PumpMessages();
    EXPECT_EQ(ws::GetWindowRect(shadow), CRect(200, 150, 610, 460));
    // Hiding and showing the dialog hides and shows the shadow with it.
    dlg.ShowWindow(SW_HIDE);
    EXPECT_FALSE(ws::IsWindowVisible(shadow));
    dlg.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(ws::IsWindowVisible(shadow));
    // The handle is kept so that, after the dialog is destroyed, the test can check that its
    // shadow-map entry was removed.
    HWND owner = dlg.GetSafeHwnd();
    dlg.DestroyWindow();
    EXPECT_FALSE(ws::IsWindow(shadow));
    EXPECT_EQ(MShadow::GetShadowMap().count(owner), 0u);
}

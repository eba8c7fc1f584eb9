// The balloon: placed by its type beside the anchor, shown and hidden for the control that owns
// it, gone by itself five seconds after a new message (not after a repeated one).
#include "ControlHarness.h"
#include "OwnerWindowTest.h"

#include "platform/Clock.h"
#include "trellis/controls/CHelpButton.h"
#include "trellis/controls/MAirBladder.h"
#include "trellis/core/MDialog.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

class BalloonTest : public OwnerWindowTest<MDialog>
{
protected:
    // The owner window's rectangle starts at (100, 100), which is why screen positions below add
    // 100 to client coordinates.
    BalloonTest() : OwnerWindowTest(CRect(100, 100, 500, 400)) {}
    // The balloon belongs to the paint manager; Shown also covers the case where none exists yet.
    MAirBladder* Balloon() { return dlg.GetPaintManager().GetAirBladder(); }
    bool Shown() { return Balloon() && Balloon()->IsWindowVisible(); }
};

} // namespace

TEST(BalloonPlacement, EachTypeSitsWhereItsAnchorSays)
{
    // Each case gives the balloon's screen rectangle for a 100 × 20 text at anchor (500, 300). For
    // example, BELOW_RIGHT puts the top-left corner at the anchor with a 140 × 40 frame. BESIDE
    // uses mode 1 for the right side and mode 2 for the left. TYPE_NONE gives an empty rectangle.
    const CPoint a(500, 300);
    const int w = 100, h = 20;
    struct Case
    {
        AIRBLADDER_TYPE type;
        int mode;
        CRect want;
    } cases[] = {
        {AIRBLADDER_BELOW_RIGHT, 0, CRect(500, 300, 640, 340)},
        {AIRBLADDER_LEFT_OF, 0, CRect(360, 273, 500, 313)},
        {AIRBLADDER_BELOW, 0, CRect(475, 300, 615, 350)},
        {AIRBLADDER_ABOVE, 0, CRect(435, 260, 565, 300)},
        {AIRBLADDER_BESIDE, 1, CRect(500, 290, 640, 330)},
        {AIRBLADDER_BESIDE, 2, CRect(360, 290, 500, 330)},
        {AIRBLADDER_TYPE_NONE, 0, CRect()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MAirBladder::PlaceFor(a, w, h, c.type, c.mode), c.want) << c.type << "/" << c.mode;
}

TEST_F(BalloonTest, HelpButtonShowsItsTitleWhileHoveredAndOnlyItsOwnerHidesIt)
{
    auto* help =
        static_cast<CHelpButton*>(dlg.CreateControl(L"CHelpButton", 30, CRect(40, 30, 60, 50), L"DPI help"));
    ASSERT_NE(help, nullptr);
    // The client point (50, 40) lies inside the help button's rectangle, (40, 30) to (60, 50).
    ws::InjectMouseMove(dlg.GetSafeHwnd(), CPoint(50, 40));
    ws::PumpMessages();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Balloon()->GetText(), L"DPI help");
    const CRect r = ws::GetWindowRect(Balloon()->GetSafeHwnd());
    // The balloon starts at the button's right edge (x 60) and 10 above its top (y 30), offset by
    // the window origin at 100.
    EXPECT_EQ(r.TopLeft(), CPoint(100 + 60, 100 + 30 - 10));
    EXPECT_GT(r.Width(), 40);
    EXPECT_EQ(dlg.GetPaintManager().GetAirBladderOwner(), 30);

    // Control 31 does not own the balloon, so its request is ignored.
    dlg.GetPaintManager().ShowAirBladder(0, 31); // another control: ignored
    EXPECT_TRUE(Shown());
    // Moving the pointer off the button hides the balloon.
    ws::InjectMouseMove(dlg.GetSafeHwnd(), CPoint(200, 200));
    ws::PumpMessages();
    EXPECT_FALSE(Shown());
}

TEST_F(BalloonTest, HidesFiveSecondsAfterANewMessageButARepeatDoesNotRestartTheTimer)
{
    platform::FakeClock clock;
    // With the fake clock installed, time moves only when the clock is advanced explicitly.
    platform::SetClock(&clock);
    ASSERT_EQ(dlg.SetAirBladderMsg(L"Saved", POINT(300, 300), AIRBLADDER_BELOW_RIGHT), 1);
    ws::PumpMessages();
    ASSERT_TRUE(Shown());
    clock.AdvanceMs(3000);
    // The same text is sent again at 3000 ms and does not restart the timer, so at 5100 ms the
    // balloon is gone.
    dlg.SetAirBladderMsg(L"Saved", POINT(300, 300), AIRBLADDER_BELOW_RIGHT);
    ws::PumpMessages();
    clock.AdvanceMs(2100);
    ws::PumpMessages();
    EXPECT_FALSE(Shown());

    dlg.SetAirBladderMsg(L"Saved again", POINT(300, 300), AIRBLADDER_BELOW_RIGHT);
    ws::PumpMessages();
    clock.AdvanceMs(3000);
    // "Saved" differs from the previous "Saved again", so this counts as a new message and
    // restarts the timer. Six seconds after "Saved again" is therefore only 3 seconds after the
    // restart, and the balloon is still shown.
    dlg.SetAirBladderMsg(L"Saved", POINT(300, 300), AIRBLADDER_BELOW_RIGHT);
    clock.AdvanceMs(3000);
    ws::PumpMessages();
    EXPECT_TRUE(Shown());

    // Type 4 stays until hidden; two lines make it taller than one.
    dlg.SetAirBladderMsg(L"one", POINT(300, 300), AIRBLADDER_ABOVE);
    const int oneLine = ws::GetWindowRect(Balloon()->GetSafeHwnd()).Height();
    dlg.SetAirBladderMsg(L"one\ntwo", POINT(300, 300), AIRBLADDER_ABOVE);
    EXPECT_EQ(Balloon()->GetLineCount(), 2);
    EXPECT_GT(ws::GetWindowRect(Balloon()->GetSafeHwnd()).Height(), oneLine);
    clock.AdvanceMs(10000);
    ws::PumpMessages();
    EXPECT_TRUE(Shown());

    // An anchor with x or y equal to 0 is refused, and the call returns 0.
    EXPECT_EQ(dlg.SetAirBladderMsg(L"x", POINT(0, 300), AIRBLADDER_BELOW_RIGHT), 0);
    EXPECT_EQ(dlg.SetAirBladderMsg(L"x", POINT(300, 0), AIRBLADDER_BELOW_RIGHT), 0);
}

// The profile pop-up of the real korvane, driven with real X input: the pop-up opens above the
// profile button, and choosing a profile makes it the active one in the settings file and
// writes it to the mouse.
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/ProgramDatabase.h"

#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "app/ui/dialogs/ProfileDlg.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using korvane::test::KorvaneApp;
using korvane::test::XTestDriver;
using namespace std::chrono_literals;

namespace {

// One integer from the program's settings file, read beside the running program; -1 when the
// file or the row is not there.
int QueryInt(const std::string& database, const char* sql)
{
    int value = -1;
    korvane::test::QueryRows(database, sql, {},
                             [&](sqlite3_stmt* st) { return value = sqlite3_column_int(st, 0), false; });
    return value;
}

// Waits until the wire log has not grown for a while: the start-up reads are over.
void WaitForQuietWire(KorvaneApp& app)
{
    size_t last = app.WireLog().size();
    for (int quiet = 0, round = 0; quiet < 5 && round < 100; ++round) {
        std::this_thread::sleep_for(100ms);
        const size_t now = app.WireLog().size();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

// Run as it is and on a desktop that asks for twice the scale: the pop-up is a window of its
// own, placed and clicked in logical pixels like the main window.
class DesktopProfilePopup : public testing::TestWithParam<int>
{
};

TEST_P(DesktopProfilePopup, ChoosingAProfileMakesItActiveAndWritesItToTheMouse)
{
    KorvaneApp app;
    app.AskForDisplayScale(GetParam());
    if (!app.DisplayOk()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(app.Start()) << "korvane did not start";
    size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    ASSERT_TRUE(app.WaitForTrace("window: page 2", mark));
    WaitForQuietWire(app);

    const std::string db = app.DatabasePath();
    const char* activeSql = "SELECT profile FROM t_profile_data WHERE status = 1";
    const int before = QueryInt(db, activeSql);
    // The pop-up lists the profiles in the file's order; its second row is the one to choose.
    const int second = QueryInt(db, "SELECT profile FROM t_profile_data LIMIT 1 OFFSET 1");
    ASSERT_GT(before, 0);
    ASSERT_GT(second, 0);
    ASSERT_NE(before, second);

    const platform::ui::Rect window = app.LogicalWindowRect();
    ASSERT_FALSE(window.IsRectEmpty());
    const MainLayout layout = MainLayout::Compute(platform::ui::Rect(0, 0, window.Width(), window.Height()));
    platform::ui::Rect button = layout.rect.at(mainids::ProfileButton);
    button.OffsetRect(window.left, window.top);
    const platform::ui::Rect popup = ProfileDlg::RectAboveButton(button);
    const size_t wireBefore = app.WireLog().size();
    app.ClickControlOfLayout(mainids::ProfileButton);
    // The pop-up is a window of its own: wait until it covers the point, then click its second
    // row (the list starts 10 pixels in, rows of 36).
    const int rowX = app.ToScreen(popup.CenterPoint().x), rowY = app.ToScreen(popup.top + 10 + 36 + 18);
    ASSERT_TRUE(XTestDriver::WaitFor(
        [&] {
            for (XTestDriver::WindowId w : app.X().WindowsOf(app.Pid())) {
                const auto r = w == app.Window() ? std::nullopt : app.X().WindowRect(w);
                if (r && rowX >= r->x && rowX < r->x + r->width && rowY >= r->y && rowY < r->y + r->height)
                    return true;
            }
            return false;
        },
        5000ms))
        << "no pop-up above the profile button";
    app.X().Click(rowX, rowY);
    app.X().Flush();

    EXPECT_TRUE(XTestDriver::WaitFor([&] { return QueryInt(db, activeSql) == second; }, 5000ms));
    // The whole profile goes to the mouse: the wire log grows with reports sent out.
    EXPECT_TRUE(XTestDriver::WaitFor(
        [&] { return app.WireLog().find("out ", wireBefore) != std::string::npos; }, 5000ms));
    EXPECT_TRUE(app.Running());
}

INSTANTIATE_TEST_SUITE_P(Scales, DesktopProfilePopup, testing::Values(0, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param ? "AskedScale" + std::to_string(info.param)
                                               : std::string("NoScale");
                         });

} // namespace

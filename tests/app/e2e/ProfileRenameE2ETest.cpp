// Renaming a profile in the real korvane's profile pop-up with real X input: a right click on
// the row opens a text box over it, the typed name and Enter land in the store.
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/ProgramDatabase.h"
#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "app/ui/dialogs/ProfileDlg.h"
#include "trellis/controls/DListBox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using korvane::test::KorvaneApp;
using korvane::test::XTestDriver;

namespace {

std::string ProfileName(const std::string& path, int profile)
{
    std::string name;
    korvane::test::QueryRows(
        path, "SELECT name FROM t_profile_data WHERE profile = ?",
        [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, profile); },
        [&](sqlite3_stmt* st) { return name = korvane::test::ColumnText(st, 0), false; });
    return name;
}

} // namespace

TEST(ProfileRenameEndToEnd, TypingANameIntoTheRowsBoxStoresIt)
{
    KorvaneApp app;
    if (!app.DisplayOk()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(app.Start());
    size_t mark = app.TraceLines().size();
    app.ChooseDevice();
    ASSERT_TRUE(app.WaitForTrace("window: page 2", mark));
    const auto window = app.X().WindowRect(app.Window());
    ASSERT_TRUE(window.has_value());
    const MainLayout layout = MainLayout::Compute(platform::ui::Rect(0, 0, window->width, window->height));
    const platform::ui::Rect button = layout.rect.at(mainids::ProfileButton);
    app.ClickControlOfLayout(mainids::ProfileButton);
    ASSERT_TRUE(XTestDriver::WaitFor([&] {
        for (XTestDriver::WindowId w : app.X().WindowsOf(app.Pid()))
            if (w != app.Window() && app.X().IsMapped(w)) return true;
        return false;
    })) << "the profile pop-up did not open";

    // The pop-up lies above the button; its list starts 10 pixels in. The second row:
    const int rowX = window->x + button.left + 60;
    const int rowY = window->y + button.top - ProfileDlg::kHeightAboveButton + 10 +
                     DUI::DListBox::kDefaultItemHeight + DUI::DListBox::kDefaultItemHeight / 2;
    app.X().Click(rowX, rowY, XTestDriver::Button::Right);
    app.X().Flush();
    // Characters become text only once the box has asked for text input: typing in the same
    // instant as the click would be taken as bare keys, as it would from a very fast user.
    XTestDriver::WaitFor([] { return false; }, std::chrono::milliseconds(400));
    app.X().Key('a', {XTestDriver::Keys::ControlL});
    app.X().Type("Office");
    app.X().Key(XTestDriver::Keys::Return);
    app.X().Flush();
    const std::string db = app.DatabasePath();
    EXPECT_TRUE(XTestDriver::WaitFor([&] { return ProfileName(db, 2) == "Office"; }))
        << "stored: " << ProfileName(db, 2);
    app.Signal(SIGTERM);
    EXPECT_EQ(app.WaitForExit(), 0);
}

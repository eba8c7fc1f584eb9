// The X server goes away under the real korvane (the session ends, the server crashes or is
// killed): every connection of the program breaks at once, the window's, the tray icon's and
// the others. The program must end by itself, at once and in order: one line on stderr, an
// exit status (no signal, no abort, no sanitizer report) and a settings database left whole.
#include "PrivateXServer.h"
#include "app/e2e/KorvaneApp.h"
#include "app/e2e/ProgramDatabase.h"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using korvane::test::ColumnText;
using korvane::test::KorvaneApp;
using korvane::test::PrivateXServer;
using korvane::test::QueryRows;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char kLostLine[] = "korvane: the connection to the display";

struct LossCase
{
    const char* name;
    bool sigtermAfter; // SIGTERM right after the server went: no window loop takes it any more
};

void PrintTo(const LossCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayLoss : public testing::TestWithParam<LossCase>
{
};

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_P(DisplayLoss, ProgramEndsInOrderAndKeepsItsSettings)
{
    // A server of the test's own, since the test ends it; the size of a common desktop screen.
    PrivateXServer server("1920x1080x24");
    if (!server.Ok()) GTEST_SKIP() << "Xvfb is not available";
    KorvaneApp app;
    app.CaptureStandardError();
    ASSERT_TRUE(app.Start()) << app.StandardError();
    app.CloseDisplayConnection();

    server.Stop(SIGKILL);
    if (GetParam().sigtermAfter) app.Signal(SIGTERM);
    // The program's own stop is bounded by a few seconds; the wait here only tells a program
    // that ends from one that hangs, on a loaded machine too.
    const int status = app.WaitForExit(KorvaneApp::Ms(20000));
    const std::string errors = app.StandardError();
    EXPECT_EQ(status, 1) << errors; // an exit status: 128+n would be a signal (134: abort)
    EXPECT_EQ(Count(errors, kLostLine), 1u) << errors;
    EXPECT_THAT(errors, Not(HasSubstr("Sanitizer"))) << errors;
    EXPECT_THAT(errors, Not(HasSubstr("runtime error"))) << errors;

    std::string check;
    QueryRows(app.DatabasePath(), "PRAGMA integrity_check", {}, [&](sqlite3_stmt* st) {
        check = ColumnText(st, 0);
        return false;
    });
    EXPECT_EQ(check, "ok");
    int profiles = 0;
    QueryRows(app.DatabasePath(), "SELECT COUNT(*) FROM t_profile_data", {}, [&](sqlite3_stmt* st) {
        profiles = sqlite3_column_int(st, 0);
        return false;
    });
    EXPECT_GT(profiles, 0); // what start-up wrote is there
}

INSTANTIATE_TEST_SUITE_P(Korvane, DisplayLoss,
                         testing::Values(LossCase{"ServerKilled", false},
                                         LossCase{"ServerKilledThenSigterm", true}),
                         [](const testing::TestParamInfo<LossCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

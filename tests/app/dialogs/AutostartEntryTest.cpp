// The start-with-the-session entry: its content, its removal, and a failure to write it.
#include "app/ui/AutostartEntry.h"
#include "TempFolder.h"
#include "platform/Paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(AutostartEntry, StartsTheProgramWithAutorunAndHideOnlyWhenAsked)
{
    ScopedXdgHome home;
    const AutostartEntry entry(L"Quillbay Mouse");
    // The entry is a .desktop file named after the display name, under the autostart folder of
    // platform::ConfigHome().
    EXPECT_EQ(entry.Path(), platform::ConfigHome() + "/autostart/Quillbay Mouse.desktop");
    EXPECT_FALSE(entry.Exists());

    // Both forms are written to the same path, and the second write replaces the first. The
    // trailing "\n" in the search makes sure Exec ends right after -autorun, or after -autorun
    // -hide.
    for (const bool hide : {false, true}) {
        ASSERT_TRUE(entry.Write("/opt/korvane/lib/korvane", hide));
        std::ifstream in(entry.Path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("[Desktop Entry]\nType=Application\n"), std::string::npos);
        EXPECT_NE(text.str().find(std::string("\nExec=/opt/korvane/lib/korvane -autorun") +
                                  (hide ? " -hide" : "") + "\n"),
                  std::string::npos);
    }
    ASSERT_TRUE(entry.Remove());
    EXPECT_FALSE(entry.Exists());
    // Remove reports success for an entry that is already gone.
    EXPECT_TRUE(entry.Remove()) << "removing what is not there is fine";
}

TEST(AutostartEntry, ExecQuotingFollowsTheDesktopEntryRules)
{
    // A plain path stays bare, and a space brings double quotes. Inside quotes, $ gets a backslash
    // that is itself doubled: the C literal "\\\\$" is two backslashes before $. A % is doubled
    // and needs no quotes.
    const struct
    {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/korvane", "/usr/bin/korvane"},
        {"/home/a b/korvane", "\"/home/a b/korvane\""},
        {"/opt/$x/korvane", "\"/opt/\\\\$x/korvane\""},
        {"/opt/100%/korvane", "/opt/100%%/korvane"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutostartEntry::QuotedExecArgument(c.program), c.exec) << c.program;
}

TEST(AutostartEntry, AWriteThatFailsSaysSo)
{
    ScopedXdgHome home;
    // A file where the autostart folder should be: nothing can be written below it.
    std::filesystem::create_directories(platform::ConfigHome());
    // A plain file named autostart stops the folder from being made, so Write returns false and no
    // entry exists afterwards.
    std::ofstream(platform::ConfigHome() + "/autostart") << "not a folder";
    EXPECT_FALSE(AutostartEntry(L"Quillbay").Write("/usr/bin/korvane", false));
    EXPECT_FALSE(AutostartEntry(L"Quillbay").Exists());
}

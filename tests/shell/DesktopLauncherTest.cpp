/*
 * Tests DesktopLauncher by pointing PATH at a temporary folder of fake shell programs for
 * xdg-open, gio and the desktops' mouse settings tools. Each script records its arguments and the
 * descriptors it inherited. WaitForLog polls for that record, so a test can check how a program
 * was started: links passed as one untouched argument, no leaked descriptors from the caller, the
 * fallback order between handlers, and the choice made from XDG_CURRENT_DESKTOP.
 */
#include "app/shell/DesktopLauncher.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Replaces PATH (and XDG_CURRENT_DESKTOP) for one test with a folder of fake programs that
// record how they were started.
class FakeDesktop
{
public:
    // Saves PATH and XDG_CURRENT_DESKTOP before replacing them; the desktop variable is unset so
    // each test starts with no desktop named.
    FakeDesktop()
    {
        m_savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
        m_hadDesktop = desktop != nullptr;
        m_savedDesktop = desktop ? desktop : "";
        setenv("PATH", m_bin.Path().c_str(), 1);
        unsetenv("XDG_CURRENT_DESKTOP");
    }
    ~FakeDesktop()
    {
        setenv("PATH", m_savedPath.c_str(), 1);
        if (m_hadDesktop)
            setenv("XDG_CURRENT_DESKTOP", m_savedDesktop.c_str(), 1);
        else
            unsetenv("XDG_CURRENT_DESKTOP");
    }

    // A program that writes its arguments and its open descriptors to <name>.log.
    void AddProgram(const std::string& name)
    {
        const std::string path = m_bin.File(name);
        const std::string log = Log(name);
        // The script sets its own PATH because the test's PATH holds only fake programs, and ls,
        // tr and mv must still be found. It writes a .tmp file and renames it, so WaitForLog never
        // reads a half-written log.
        std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n"
                            << "echo \"$@\" > '" << log << ".tmp'\n"
                            << "ls /proc/self/fd | tr '\\n' ' ' >> '" << log << ".tmp'\n"
                            << "mv '" << log << ".tmp' '" << log << "'\n";
        chmod(path.c_str(), 0755);
    }
    std::string Log(const std::string& name) const { return m_logs.File(name + ".log"); }

    // The log's two lines once the program has written them; empty after a few seconds.
    std::vector<std::string> WaitForLog(const std::string& name) const
    {
        // 500 tries 10 ms apart allow about five seconds before giving up with an empty result.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(Log(name));
            if (in) {
                std::vector<std::string> lines;
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

private:
    TempFolder m_bin;
    TempFolder m_logs;
    std::string m_savedPath;
    std::string m_savedDesktop;
    bool m_hadDesktop = false;
};

} // namespace

TEST(DesktopLauncher, OpensLinksDetachedWithoutOurDescriptors)
{
    FakeDesktop desktop;
    desktop.AddProgram("xdg-open");
    // A descriptor without close-on-exec, as a library might leave one.
    const int leaky = ::open("/dev/null", O_RDONLY);
    // Descriptors 0 to 2 are already the standard streams, so the one opened here is 3 or above.
    ASSERT_GE(leaky, 3);
    // The link holds & and quotes, which a shell would split or strip.
    ASSERT_TRUE(DesktopLauncher::OpenUrl("https://korvane.example/faq?a=1&b='2'"));
    const auto log = desktop.WaitForLog("xdg-open");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "https://korvane.example/faq?a=1&b='2'") << "passed as one argument, untouched";
    // Only stdin, stdout, stderr (and the descriptor ls itself opens to read the folder).
    std::istringstream fds(log[1]);
    int fd = 0;
    int above = 0;
    // Counts listed descriptors above 3; 0 to 2 are the standard streams and 3 is the one ls opens
    // to read the folder.
    while (fds >> fd)
        above += fd > 3;
    EXPECT_EQ(above, 0) << log[1];
    close(leaky);
}

TEST(DesktopLauncher, RefusesLinksThatAreNotWebOrMail)
{
    FakeDesktop desktop;
    desktop.AddProgram("xdg-open");
    // Empty text, an option-like word, file and script schemes, a scheme with no host and an
    // embedded newline must all be rejected.
    for (const char* url :
         {"", "--help", "file:///etc/passwd", "javascript:alert(1)", "https://", "https://a\nb"})
        EXPECT_FALSE(DesktopLauncher::OpenUrl(url)) << url;
}

TEST(DesktopLauncher, FallsBackToGioAndFailsWithoutAnyHandler)
{
    FakeDesktop desktop;
    // With no handler on PATH, OpenUrl reports failure.
    EXPECT_FALSE(DesktopLauncher::OpenUrl("https://korvane.example/"));
    desktop.AddProgram("gio");
    // gio is started with an open subcommand before the link, and mailto links are accepted
    // alongside web links.
    ASSERT_TRUE(DesktopLauncher::OpenUrl("mailto:help@korvane.example"));
    const auto log = desktop.WaitForLog("gio");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "open mailto:help@korvane.example");
}

TEST(DesktopLauncher, MouseSettingsOfTheRunningDesktopFirst)
{
    FakeDesktop desktop;
    // With no known program installed the command is empty, and OpenMouseSettings returns false.
    EXPECT_TRUE(DesktopLauncher::MouseSettingsCommand().empty());
    EXPECT_FALSE(DesktopLauncher::OpenMouseSettings()) << "nothing to start: the caller says so";

    desktop.AddProgram("mate-mouse-properties");
    desktop.AddProgram("xfce4-mouse-settings");
    desktop.AddProgram("systemsettings");
    using Command = std::vector<std::string>;
    // With no desktop named, systemsettings is chosen over the other two installed programs.
    EXPECT_EQ(DesktopLauncher::MouseSettingsCommand(), (Command{"systemsettings", "kcm_mouse"}))
        << "the first known program found";
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    EXPECT_EQ(DesktopLauncher::MouseSettingsCommand(), (Command{"xfce4-mouse-settings"}));
    // The variable may hold a colon-separated list, and GNOME is found within it, but its program
    // is missing, so the general order applies again.
    setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    EXPECT_EQ(DesktopLauncher::MouseSettingsCommand(), (Command{"systemsettings", "kcm_mouse"}))
        << "GNOME's program is not installed";
    desktop.AddProgram("gnome-control-center");
    ASSERT_TRUE(DesktopLauncher::OpenMouseSettings());
    const auto log = desktop.WaitForLog("gnome-control-center");
    ASSERT_FALSE(log.empty());
    // gnome-control-center is started with the mouse panel as its one argument.
    EXPECT_EQ(log[0], "mouse");
}

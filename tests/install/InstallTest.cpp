/*
 * Installs the build tree once into a temporary prefix with cmake --install, then checks the
 * result from outside, as a user's system would see it. The checks cover which files land where,
 * whether the installed command-line program runs on the data under the prefix and links nothing
 * from the build tree, and whether the desktop entry, metadata, udev rule and manual pages pass
 * their validators. SetUpTestSuite keeps the install's Output in a static, and every test asserts
 * on its status first, so a failed install fails each test and prints the install log. The prefix
 * folder lives for the whole suite and is deleted in TearDownTestSuite.
 */
#include "TempFolder.h"
#include "app/documents/AppConfig.h"
#include "cli/CliRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Output
{
    int status = -1;
    std::string text; // stdout and stderr together
};

// Appends 2>&1 so error messages end up in text too, and reads to end of file before pclose
// collects the exit status.
Output RunCommand(const std::string& command)
{
    Output result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.text.append(buffer, n);
    const int raw = pclose(pipe);
    // The status is -1 when popen fails or the command did not exit normally, for instance when it
    // was killed by a signal, so it never equals 0 in those cases.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// One installation of the build tree into a temporary prefix, shared by the tests below.
class Installed : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // KORVANE_BINARY_DIR is pasted between two adjacent string literals, so it must be defined
        // as a string literal. The folder is created with new because it has to outlive each
        // single test, and it is deleted in TearDownTestSuite.
        s_prefix = new TempFolder;
        s_install = RunCommand(std::string(KORVANE_CMAKE_COMMAND) +
                               " --install " KORVANE_BINARY_DIR " --prefix " + s_prefix->Path());
    }
    static void TearDownTestSuite()
    {
        delete s_prefix;
        s_prefix = nullptr;
    }
    // Joins the prefix and a relative path, e.g. "bin/korvane-cli" gives <prefix>/bin/korvane-cli.
    static std::string Path(const std::string& relative) { return s_prefix->Path() + "/" + relative; }

    static TempFolder* s_prefix;
    static Output s_install;
};

TempFolder* Installed::s_prefix = nullptr;
Output Installed::s_install;

const std::string kAppId = KORVANE_APP_ID;
const std::string kPrivateLibDir = KORVANE_PRIVATE_LIBDIR;

} // namespace

TEST_F(Installed, EveryPieceLandsInItsPlace)
{
    // Every test starts with this check, so a failed install is reported with its full log instead
    // of a list of missing files.
    ASSERT_EQ(s_install.status, 0) << s_install.text;
    std::vector<std::string> expected = {
        "bin/korvane-cli",
        kPrivateLibDir + "/libtrellis.so",
        "share/korvane/config.xml",
        "share/korvane/language/1033.lan",
        "share/korvane/language/2052.lan",
        "share/korvane/device/vector.xml",
        "share/korvane/fonts/fonts.conf",
        "share/korvane/skins/theme1/DeviceDriver.ico",
        "share/applications/" + kAppId + ".desktop",
        "share/metainfo/" + kAppId + ".metainfo.xml",
        "share/icons/hicolor/48x48/apps/" + kAppId + ".png",
        "share/icons/hicolor/256x256/apps/" + kAppId + ".png",
        "lib/udev/rules.d/70-korvane.rules",
        "share/man/man1/korvane.1.gz",
        "share/man/man1/korvane-cli.1.gz",
        "share/doc/korvane/copyright",
        "share/doc/korvane/changelog.gz",
    };
#ifdef KORVANE_HAS_DESKTOP_PROGRAM
    // The desktop program is expected only when the build made it.
    expected.push_back("bin/korvane");
#endif
    for (const auto& file : expected)
        EXPECT_TRUE(fs::is_regular_file(Path(file))) << file;
    // The library must appear only in the private folder listed above, never in the public lib
    // folder.
    EXPECT_FALSE(fs::exists(Path("lib/libtrellis.so"))) << "Trellis is no public library";
    EXPECT_FALSE(fs::exists(Path("bin/trellis-gallery"))) << "developer tools stay in the build tree";
}

TEST_F(Installed, TheInstalledProgramFindsItsDataUnderThePrefix)
{
    ASSERT_EQ(s_install.status, 0) << s_install.text;
    CliRunner cli(Path("bin/korvane-cli"));
    // Only a run that found config.xml under the prefix can name the simulated device as model
    // 101.
    const CliResult r = cli.Run("--simulate devices");
    // Without config.xml it would refuse to run; with it, the virtual mouse is a known model.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1209:0001 USB 101"), std::string::npos) << r.out << r.err;

    // ldd prints where each shared library resolves. A path inside the build directory, or a "not
    // found" entry, means the installed programs still depend on the build tree or on a missing
    // library.
    const Output libs = RunCommand("ldd " + Path("bin/korvane-cli") + " " + Path("bin/korvane"));
    EXPECT_EQ(libs.text.find(KORVANE_BINARY_DIR), std::string::npos) << "no library from the build tree:\n"
                                                                     << libs.text;
    EXPECT_EQ(libs.text.find("not found"), std::string::npos) << libs.text;
#ifdef KORVANE_HAS_DESKTOP_PROGRAM
    // The private folder is reached through the program's own location, under any prefix.
    const std::regex trellis("libtrellis\\.so => " + s_prefix->Path() + "/bin/\\.\\./" + kPrivateLibDir +
                             "/libtrellis\\.so ");
    // The prefix is inserted into the pattern as it stands, without escaping.
    EXPECT_TRUE(std::regex_search(libs.text, trellis)) << libs.text;
#endif
#ifdef KORVANE_HAS_DESKTOP_PROGRAM
    // The window needs the skin and the fonts: a picture of it proves they were found.
    const std::string picture = s_prefix->File("home.png");
    // The XDG folders point into the prefix, so the run writes no settings into the real home
    // folder.
    const Output shot = RunCommand("env XDG_CONFIG_HOME=" + s_prefix->File("config") +
                                   " XDG_DATA_HOME=" + s_prefix->File("data") + " " + Path("bin/korvane") +
                                   " --simulate --screenshot=" + picture);
    EXPECT_EQ(shot.status, 0) << shot.text;
    // file_size is called only when the picture exists; otherwise the value is 0 and the check
    // fails.
    EXPECT_GT(fs::exists(picture) ? fs::file_size(picture) : 0, 10000u);
#endif
}

TEST_F(Installed, DesktopEntryAndMetadataValidate)
{
    ASSERT_EQ(s_install.status, 0) << s_install.text;
    const Output desktop =
        RunCommand("desktop-file-validate " + Path("share/applications/" + kAppId + ".desktop"));
    EXPECT_EQ(desktop.status, 0) << desktop.text;
    // desktop-file-validate may print warnings and still exit with 0, so the test also requires
    // empty output.
    EXPECT_EQ(desktop.text, "") << "no warnings either";
    const Output metainfo =
        RunCommand("appstreamcli validate --no-net " + Path("share/metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_EQ(metainfo.status, 0) << metainfo.text;
}

TEST_F(Installed, TheUdevRuleCoversExactlyTheConfiguredModels)
{
    ASSERT_EQ(s_install.status, 0) << s_install.text;
    // What the program itself reads from config.xml...
    ASSERT_TRUE(AppConfig::Instance().ReadModelList());
    std::set<std::pair<int, int>> configured;
    for (const auto& identity : AppConfig::Instance().Identities())
        configured.insert({identity.vendorId, identity.productId});
    ASSERT_FALSE(configured.empty());

    // ...is what the rule gives the seat's user.
    std::ifstream rules(Path("lib/udev/rules.d/70-korvane.rules"));
    // Each line that is not a comment must match this exact form, with four lowercase hex digits
    // for each id; any other line fails the test. For example, idVendor "1209" and idProduct
    // "0001" give the pair (0x1209, 1).
    const std::regex rule(R"re(SUBSYSTEM=="hidraw", ATTRS\{idVendor\}=="([0-9a-f]{4})", )re"
                          R"re(ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re");
    std::set<std::pair<int, int>> covered;
    for (std::string line; std::getline(rules, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, rule)) << line;
        covered.insert({std::stoi(m[1], nullptr, 16), std::stoi(m[2], nullptr, 16)});
    }
    // Equal sets mean the rule misses no configured model and adds none.
    EXPECT_EQ(covered, configured);
}

TEST_F(Installed, ManualPagesRenderWithoutWarnings)
{
    ASSERT_EQ(s_install.status, 0) << s_install.text;
    for (const char* page : {"korvane.1.gz", "korvane-cli.1.gz"}) {
        // What lintian runs on them: any message of groff's is a fault of the page.
        const Output out =
            RunCommand("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " +
                       Path(std::string("share/man/man1/") + page) + " >/dev/null");
        // The page output goes to /dev/null, so anything left in text is a message from man or
        // groff. LC_ALL is fixed so those messages do not depend on the machine's locale.
        EXPECT_EQ(out.status, 0) << page << "\n" << out.text;
        EXPECT_EQ(out.text, "") << page;
    }
}

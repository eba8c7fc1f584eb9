// korvane-cli where the user's input or the surroundings are not as they should be: values
// out of range, names the edit boxes would not take, a damaged database, a slow mouse, and
// options that must be refused or honoured consistently.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class CliEdgesTest : public ::testing::Test
{
protected:
    CliResult Run(const std::string& args) { return m_cli.Run(args); }
    std::string Ok(const std::string& args)
    {
        CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        return r.out;
    }
    // The database file the store commands use.
    std::string Database()
    {
        Ok("profiles");
        for (const auto& entry : std::filesystem::directory_iterator(m_cli.File("data/Korvane Files/db")))
            if (entry.path().extension() == ".db") return entry.path().string();
        return {};
    }

    CliRunner m_cli;
};

struct Case
{
    const char* args;
    int status;
    const char* message; // the start of stderr (after "korvane-cli: "), "" when not checked
};

void Expect(CliEdgesTest& test, const Case& c, const CliResult& r)
{
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    const std::string expected = std::string("korvane-cli: ") + c.message;
    EXPECT_EQ(r.err.substr(0, expected.size()), expected) << c.args;
}

TEST_F(CliEdgesTest, ValuesOutsideTheirRangesAreRefusedWithTheRange)
{
    const Case cases[] = {
        {"set dpi_index -5", 2, "dpi_index -5 is out of range (0 to 5)"},
        {"set report_rate 3", 2, "report_rate 3 is out of range (one of 1, 2, 4, 8, 16, 32, 64)"},
        {"set sleep_light abc", 2, "the value of sleep_light must be an integer"},
        {"set dpi_group0_rgb 16777216", 2, "dpi_group0_rgb 16777216 is out of range"},
        {"assign 2 2 300", 2, "value 300 of function type 2 is out of range (0 to 255)"},
        {"assign 21 1 1", 2, "button 21 is out of range (0 to 20)"},
        {"assign 2 3 9", 2, "value 9 of function type 3 is out of range (0 to 8)"},
    };
    for (const Case& c : cases)
        Expect(*this, c, Run(c.args));
    EXPECT_EQ(Ok("get dpi_index"), "1\n");
    Ok("set dpi_index 5");
    EXPECT_EQ(Ok("get dpi_index"), "5\n");
}

TEST_F(CliEdgesTest, ValueZeroRestoresAButtonOfAnyType)
{
    const std::string macro = Ok("macro add Fire");
    Ok("assign 3 4 " + macro.substr(0, macro.size() - 1));
    EXPECT_NE(Ok("keys"), "");
    Ok("assign 3 4 0"); // as the help says: value 0 restores the button
    EXPECT_EQ(Ok("keys"), "");
}

TEST_F(CliEdgesTest, NamesAreWhatTheEditBoxesTakeAndListsStayOneLinePerRecord)
{
    const Case cases[] = {
        {"macro add ''", 2, "a name has 1 to 30 characters"},
        {"macro add", 2, "a name has 1 to 30 characters"},
        {"macro add 1234567890123456789012345678901", 2, "a name has 1 to 30 characters"},
        {"profile rename 1 12345678901234567890123456789012345678901234567890123456789012345", 2,
         "a name has 1 to 64 characters"},
    };
    for (const Case& c : cases)
        Expect(*this, c, Run(c.args));
    EXPECT_EQ(Ok("macros"), "");
    Ok("macro add 123456789012345678901234567890");
    // The shell of the test runner has no $'...': printf makes the tab and the line feed.
    Ok("macro add \"$(printf 'tab\\there\\nnew line\\\\')\"");
    Ok("profile rename 2 \"$(printf 'a\\tb')\"");
    EXPECT_EQ(Ok("macros"), "1\t123456789012345678901234567890\t0\n2\ttab\\there\\nnew line\\\\\t0\n");
    EXPECT_NE(Ok("profiles").find("\n2\ta\\tb\t0\n"), std::string::npos);
}

TEST_F(CliEdgesTest, ADamagedDatabaseSaysWhereItIsAndIsRecovered)
{
    const std::string database = Database();
    ASSERT_FALSE(database.empty());
    {
        // Garbage over the file's pages after the header: the tables cannot be read.
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        const std::string junk(8000, '\x5A');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    CliResult r = Run("profiles");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: the settings database " + database +
                         " is damaged; \"korvane-cli recover\" keeps it as " + database +
                         ".unreadable and starts a new one\n");

    r = Run("recover");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "kept the damaged settings database as " + database + ".unreadable; started a new one\n");
    EXPECT_TRUE(std::filesystem::exists(database + ".unreadable"));
    EXPECT_EQ(Ok("profiles").size() > 0, true);
    EXPECT_EQ(Ok("recover"), "the settings database " + database + " is fine\n");
}

TEST_F(CliEdgesTest, UsageErrorsExitTwoAndFailuresOne)
{
    const Case cases[] = {
        {"--simulate=model=1 status", 2, "no model with device type 1 in "},
        {"--simulate=usb=2 status", 2, ""},
        {"--model=999 profiles", 2, "no model with device type 999 in "},
        {"--trace= help", 2, "--trace needs a file name"},
        {"--wire-log= --simulate status", 2, "--wire-log needs a file name"},
        {"help extra", 2, "help takes no arguments"},
        {"--simulate=memory=/nonexistent-folder/m.txt status", 1,
         "cannot save the virtual mouse's memory to /nonexistent-folder/m.txt"},
    };
    for (const Case& c : cases)
        Expect(*this, c, Run(c.args));
}

TEST_F(CliEdgesTest, ModelOptionChoosesTheMouseDeviceCommandsTalkTo)
{
    // The virtual mouse is the first model; another configured model is not attached.
    const std::string status = Ok("--simulate status");
    const std::string type = status.substr(8, status.find(' ', 8) - 8);
    EXPECT_EQ(Ok("--simulate --model=" + type + " status"), status);
    const std::string config = std::string(KORVANE_RUNTIME_DIR) + "/config.xml";
    std::ifstream in(config);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Another device type of the configuration.
    std::string other;
    for (size_t at = text.find("device_type=\""); at != std::string::npos && other.empty();
         at = text.find("device_type=\"", at + 1)) {
        const std::string value = text.substr(at + 13, text.find('"', at + 13) - at - 13);
        if (value != type) other = value;
    }
    ASSERT_FALSE(other.empty());
    CliResult r = Run("--simulate --model=" + other + " status");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: no mouse of device type " + other + " (--model) is attached\n");
}

TEST_F(CliEdgesTest, ASlowMouseIsUsedAndSaidToBeSlow)
{
    CliResult r = Run("--simulate=latency=900 status");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("connected: yes"), std::string::npos);
    EXPECT_EQ(r.err,
              "korvane-cli: note: the mouse answers slowly (far from its receiver?); commands take longer\n");
}

TEST_F(CliEdgesTest, ExportToStandardOutput)
{
    Ok("macro add m");
    const std::string file = Ok("export-macro 1 -");
    EXPECT_EQ(file.substr(0, 40), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    EXPECT_NE(file.find("macro_name=\"m\""), std::string::npos);
}

} // namespace

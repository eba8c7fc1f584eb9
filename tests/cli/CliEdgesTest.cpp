// korvane-cli where the user's input or the surroundings are not as they should be: values
// out of range, names the edit boxes would not take, a damaged database, a slow mouse, and
// options that must be refused or honoured consistently.
#include "CliRunner.h"
#include "app/store/SQLiteDB.h"
#include "app/store/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each test gets its own CliRunner. Run gives the exit status and both output streams. Ok also
// expects status 0 and returns stdout even when that check fails, so a test goes on to its later
// checks.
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
    // Runs one statement on the store's database file, as an older version or another program
    // would have written it; the first column of the first row.
    std::string Sql(const std::string& statement)
    {
        SQLiteDB db;
        // Opens without a create flag, so a missing file fails here instead of becoming an empty
        // database.
        EXPECT_TRUE(db.OpenFile(Database(), SQLITE_OPEN_READWRITE));
        SQLiteStatement st;
        EXPECT_EQ(db.Prepare(st, statement.c_str()), SQLITE_OK) << statement;
        // Only one step is taken: the first row of a query is read. INSERT and UPDATE finish with
        // SQLITE_DONE and give "".
        const int rc = st.Step();
        EXPECT_TRUE(rc == SQLITE_ROW || rc == SQLITE_DONE) << statement << ": " << db.ErrorMessage();
        // A NULL column or a statement with no row comes back as the empty string.
        const char* text = rc == SQLITE_ROW ? st.ColumnText(0) : nullptr;
        return text ? text : "";
    }
    // The database file the store commands use.
    std::string Database()
    {
        // Running a store command first makes the store create its database, so the folder below
        // has a file to find.
        Ok("profiles");
        // The first .db file in directory order; empty when the folder holds none.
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
    // With "", Expect checks only that stderr starts with "korvane-cli: ".
    const char* message; // the start of stderr (after "korvane-cli: "), "" when not checked
};

void Expect(CliEdgesTest& test, const Case& c, const CliResult& r)
{
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    // Only the prefix is compared, so "set dpi_index -5" passes when stderr starts with
    // "korvane-cli: dpi_index -5 is out of range (0 to 5)", whatever follows.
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
    // The default is 1 and none of the refused commands changed it. The top of the range, 5, is
    // then accepted.
    EXPECT_EQ(Ok("get dpi_index"), "1\n");
    Ok("set dpi_index 5");
    EXPECT_EQ(Ok("get dpi_index"), "5\n");
}

TEST_F(CliEdgesTest, ValueZeroRestoresAButtonOfAnyType)
{
    const std::string macro = Ok("macro add Fire");
    // macro add prints the new id and a line feed. Dropping the last character turns "1\n" into
    // "1", which is given to button 3 as function type 4.
    Ok("assign 3 4 " + macro.substr(0, macro.size() - 1));
    // keys lists only changed buttons, so empty output after the value-0 assignment means button 3
    // is back to its default.
    EXPECT_NE(Ok("keys"), "");
    Ok("assign 3 4 0"); // as the help says: value 0 restores the button
    EXPECT_EQ(Ok("keys"), "");
}

TEST_F(CliEdgesTest, NamesAreWhatTheEditBoxesTakeAndListsStayOneLinePerRecord)
{
    // One character over each limit: 31 for a macro name, 65 for a profile name.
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
    // Exactly 30 characters are taken; this becomes macro 1 in the listing below.
    Ok("macro add 123456789012345678901234567890");
    // The shell of the test runner has no $'...': printf makes the tab, line feed and escapes.
    const Case controls[] = {
        {"macro add \"$(printf 'tab\\there\\nnew line\\\\')\"", 2, "a name cannot hold control characters"},
        {"profile rename 2 \"$(printf 'a\\tb')\"", 2, "a name cannot hold control characters"},
        {"macro add \"$(printf 'x\\033]0;owned\\007')\"", 2, "a name cannot hold control characters"},
    };
    for (const Case& c : controls)
        Expect(*this, c, Run(c.args));
    // Names an older version stored with them are listed escaped, one line per record.
    Sql("INSERT INTO t_macro_data (name) VALUES ('tab' || char(9) || 'here' || char(10) || 'new line\\')");
    Sql("INSERT INTO t_macro_data (name) VALUES ('x' || char(27) || ']0;owned' || char(7) || char(155))");
    Sql("UPDATE t_profile_data SET name = 'a' || char(9) || 'b' WHERE profile = 2");
    // Each row is id, name and 0, separated by tabs. Tab, line feed and backslash become \t, \n
    // and \\. Other control bytes become \xHH, so ESC (27) is \x1B and byte 155 is \x9B.
    EXPECT_EQ(Ok("macros"), "1\t123456789012345678901234567890\t0\n2\ttab\\there\\nnew line\\\\\t0\n"
                            "3\tx\\x1B]0;owned\\x07\\x9B\t0\n");
    EXPECT_NE(Ok("profiles").find("\n2\ta\\tb\t0\n"), std::string::npos);
}

TEST_F(CliEdgesTest, DamageInsideTheTablesFailsListsAndExports)
{
    const std::string database = Database();
    Ok("import-macros " + std::string(KORVANE_FIXTURES_DIR) + "/documents/macros-all.xml");
    // SQLite numbers pages from 1, so the file offset below is (root - 1) * pageSize. For root 3
    // with 4096-byte pages that is byte 8192.
    const int root = std::stoi(Sql("SELECT rootpage FROM sqlite_master WHERE name = 't_macrorecord'"));
    const int pageSize = std::stoi(Sql("PRAGMA page_size"));
    {
        // Garbage over the event table's first page; the header and the other tables stay whole.
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
        const std::string junk(static_cast<size_t>(pageSize), '\x5A');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const std::string damaged = "korvane-cli: the settings database " + database +
                                " is damaged; \"korvane-cli recover\" keeps it as " + database +
                                ".unreadable and starts a new one\n";
    // Each command must fail with status 1, the same message and nothing on stdout.
    for (const char* command : {"macros", "export-macros", "export-macro 1"}) {
        SCOPED_TRACE(command);
        const std::string backup = m_cli.File("backup.xml");
        // Only the export commands start with 'e'; they get the backup path, which must not exist
        // afterwards.
        const std::string args = std::string(command) + (command[0] == 'e' ? " " + backup : "");
        CliResult r = Run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, damaged);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(backup));
    }
}

// Each refused step names the button and leaves the buttons unchanged. The later steps depend on
// the earlier ones succeeding.
TEST_F(CliEdgesTest, TheLastLeftClickStaysWhateverChangesTheButtons)
{
    const std::string refused = "has the only left click: give another button a left click first";
    const struct
    {
        const char* args;
        int status;
        const char* message;
    } steps[] = {
        {"assign 0 9 1", 1, "button 0 "},
        {"assign 0 1 3", 1, "button 0 "},
        {"assign 3 1 1", 0, ""}, // a second left click
        {"assign 0 9 1", 0, ""}, // now the factory one may go
        {"unassign 3", 1, "button 3 "},
        {"assign 3 2 4", 1, "button 3 "},
        {"assign 0 1 0", 0, ""}, // value 0: the factory left click returns
        {"unassign 3", 0, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.args);
        CliResult r = Run(s.args);
        EXPECT_EQ(r.status, s.status) << r.err;
        // For example, "assign 0 9 1" must print "korvane-cli: button 0 has the only left click:
        // give another button a left click first".
        EXPECT_EQ(r.err, s.status ? "korvane-cli: " + std::string(s.message) + refused + "\n" : "");
    }
    EXPECT_EQ(Ok("keys"), "");
}

// 0 when the whole file was taken, 3 when values were left out or changed (each named), 1 when
// nothing was.
TEST_F(CliEdgesTest, ImportExitStatusSaysWhetherAllWasTaken)
{
    const struct
    {
        const char* file;
        const char* content; // inside <profileinfo>
        int status;
        int notes;
    } cases[] = {
        {"fine.xml", "<Mouse><report_rate value=\"4\"/></Mouse>", 0, 0},
        {"odd.xml",
         "<Mouse_DPI dpi_index=\"77\"/><Mouse><report_rate value=\"abc\"/><turbo value=\"1\"/></Mouse>", 3,
         3},
        {"noleft.xml", "<keyitems><item key_code=\"0\" macro_type=\"9\" macro_value=\"1\"/></keyitems>", 3,
         1},
        {"bare.xml", "", 1, 0},
    };
    // Each file wraps its content in <profile><profileinfo>, and each import runs on the store
    // left by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = m_cli.File(c.file);
        std::ofstream(path) << "<profile><profileinfo>" << c.content << "</profileinfo></profile>";
        CliResult r = Run("import-profile " + path);
        EXPECT_EQ(r.status, c.status) << r.err;
        size_t notes = 0;
        // Searching again from at + 1 counts every note, including ones that follow each other
        // directly.
        for (size_t at = r.err.find("korvane-cli: note: "); at != std::string::npos;
             at = r.err.find("korvane-cli: note: ", at + 1))
            ++notes;
        EXPECT_EQ(notes, static_cast<size_t>(c.notes)) << r.err;
    }
    // The 4 from fine.xml is still set: odd.xml's "abc" was not taken.
    EXPECT_EQ(Ok("get report_rate"), "4\n");
    // Nothing is listed, so noleft.xml's change to button 0 was not taken.
    EXPECT_EQ(Ok("keys"), "");
}

TEST_F(CliEdgesTest, AVirtualMouseThatCannotSaveFailsAndLeavesNoTemporaryFile)
{
    // The memory file's name is taken by a folder: the temporary file cannot replace it.
    const std::string memory = m_cli.File("mouse.txt");
    // A folder holds the memory file's name, so saving cannot put a file there.
    std::filesystem::create_directory(memory);
    CliResult r = Run("--simulate=memory=" + memory + " apply");
    EXPECT_EQ(r.status, 1);
    // The 52 characters are the whole fixed prefix up to the path.
    EXPECT_EQ(r.err.substr(0, 52), "korvane-cli: cannot save the virtual mouse's memory ");
    EXPECT_FALSE(std::filesystem::exists(memory + ".tmp"));
}

TEST_F(CliEdgesTest, ADamagedDatabaseSaysWhereItIsAndIsRecovered)
{
    const std::string database = Database();
    ASSERT_FALSE(database.empty());
    {
        // Garbage over the file's pages after the header: the tables cannot be read.
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        // The first 100 bytes of an SQLite file are its header. Overwriting from there keeps the
        // file recognisable while its tables become unreadable.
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
    // Run on a readable database, recover leaves it alone, says it is fine and exits 0.
    EXPECT_EQ(Ok("recover"), "the settings database " + database + " is fine\n");
}

TEST_F(CliEdgesTest, UsageErrorsExitTwoAndFailuresOne)
{
    // Usage errors exit 2. A failure to save the virtual mouse's memory exits 1.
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
    // The device type is the text from offset 8 of the status output up to the next space.
    const std::string type = status.substr(8, status.find(' ', 8) - 8);
    EXPECT_EQ(Ok("--simulate --model=" + type + " status"), status);
    const std::string config = std::string(KORVANE_RUNTIME_DIR) + "/config.xml";
    std::ifstream in(config);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Another device type of the configuration.
    std::string other;
    // Scans config.xml for device_type attributes until one differs from the attached type.
    for (size_t at = text.find("device_type=\""); at != std::string::npos && other.empty();
         at = text.find("device_type=\"", at + 1)) {
        // Adding 13 skips the characters of device_type=" and reads up to the closing quote.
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
    // A slow mouse is still used: status 0 and connected, with a note about the slowness on
    // stderr.
    CliResult r = Run("--simulate=latency=900 status");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("connected: yes"), std::string::npos);
    EXPECT_EQ(r.err,
              "korvane-cli: note: the mouse answers slowly (far from its receiver?); commands take longer\n");
}

TEST_F(CliEdgesTest, ExportToStandardOutput)
{
    Ok("macro add m");
    // The "-" path writes the exported file to stdout.
    const std::string file = Ok("export-macro 1 -");
    // The XML declaration is 38 characters and is followed by CR LF, 40 in all.
    EXPECT_EQ(file.substr(0, 40), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    EXPECT_NE(file.find("macro_name=\"m\""), std::string::npos);
}

} // namespace

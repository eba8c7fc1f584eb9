// Exchange files at their edges: one message per reason an import fails, documents of the
// wrong kind, control characters in texts, and where and how an export writes its file.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/documents/ExchangeFiles.h"
#include "app/documents/XmlReader.h"
#include "app/documents/XmlWriter.h"
#include "app/store/LeftButtonGuard.h"
#include "documents/DocumentStoreFixture.h"

namespace {

std::string Fixture(const std::string& name)
{
    return std::string(KORVANE_FIXTURES_DIR) + "/documents/" + name;
}

class ExchangeFileEdgesTest : public DocumentStoreFixture
{
protected:
    void SetUp() override
    {
        DocumentStoreFixture::SetUp();
        m_profile = OpenStore(L"lit");
        ASSERT_GT(m_profile, 0);
        m_folder = m_xdg.Folder().Path() + "/exchange";
        std::filesystem::create_directories(m_folder);
    }
    std::string Out(const std::string& name) const { return m_folder + "/" + name; }
    int MacroCount()
    {
        std::vector<MacroRecord> macros;
        return SettingsStore::Instance().LoadMacros(macros);
    }

    int m_profile = 0;
    std::string m_folder;
};

enum class Import
{
    Profile,
    Macro,
    AllMacros
};

bool RunImport(Import kind, const std::string& path, int profile, ExchangeReport& report)
{
    std::vector<int> ids;
    switch (kind) {
    case Import::Profile:
        return ImportProfile(path, profile, true, nullptr, &report);
    case Import::Macro:
        return ImportMacro(path, nullptr, &report) > 0;
    default:
        return ImportAllMacros(path, ids, nullptr, &report);
    }
}

TEST_F(ExchangeFileEdgesTest, EachImportFailureSaysItsOwnCause)
{
    WriteFile(Out("broken.xml"), "<profile><profileinfo>");
    WriteFile(Out("empty.xml"), "");
    WriteFile(Out("other.xml"), "<config/>");
    WriteFile(Out("none.xml"), "<macro>\r\n</macro>\r\n");
    WriteFile(Out("bare.xml"), "<profile><profileinfo/></profile>");
    {
        // Sparse: larger than an import reads without using the disk.
        std::ofstream big(Out("big.xml"));
        big.seekp(static_cast<std::streamoff>(kMaxXmlFileBytes) + 1);
        big << ' ';
    }
    const struct
    {
        Import kind;
        std::string path;
        ExchangeError error;
        std::string message;
    } cases[] = {
        {Import::Profile, Out("missing.xml"), ExchangeError::Missing, Out("missing.xml") + " does not exist"},
        {Import::Profile, m_folder, ExchangeError::NotAFile, m_folder + " is a folder, not a file"},
        {Import::AllMacros, Out("big.xml"), ExchangeError::TooLarge, Out("big.xml") + " is too large"},
        {Import::Profile, Out("broken.xml"), ExchangeError::Malformed,
         Out("broken.xml") + " is not a well-formed XML document"},
        {Import::Macro, Out("empty.xml"), ExchangeError::Malformed, Out("empty.xml") + " is empty"},
        {Import::AllMacros, Fixture("macro-single.xml"), ExchangeError::WrongKind,
         Fixture("macro-single.xml") + " is a single-macro file, not an all-macros file"},
        {Import::Macro, Fixture("macros-all.xml"), ExchangeError::WrongKind,
         Fixture("macros-all.xml") + " is an all-macros file, not a single-macro file"},
        {Import::Macro, Fixture("profile-lit.xml"), ExchangeError::WrongKind,
         Fixture("profile-lit.xml") + " is a profile file, not a single-macro file"},
        {Import::Profile, Fixture("macros-all.xml"), ExchangeError::WrongKind,
         Fixture("macros-all.xml") + " is an all-macros file, not a profile file"},
        {Import::Profile, Out("other.xml"), ExchangeError::WrongKind,
         Out("other.xml") + " is not a profile file (its root element is <config>)"},
        {Import::AllMacros, Out("none.xml"), ExchangeError::Nothing,
         Out("none.xml") + " holds no macros: nothing was imported"},
        {Import::Profile, Out("bare.xml"), ExchangeError::Nothing,
         Out("bare.xml") +
             " holds no settings (its profileinfo has no keyitems, Lightitems, Mouse_DPI or Mouse)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::wstring name;
        SettingsStore::Instance().GetProfileName(m_profile, name);
        ExchangeReport report;
        EXPECT_FALSE(RunImport(c.kind, c.path, m_profile, report));
        EXPECT_EQ(report.error, c.error);
        EXPECT_EQ(report.message.substr(0, c.message.size()), c.message) << report.message;
        EXPECT_EQ(MacroCount(), 0);
        std::wstring after;
        SettingsStore::Instance().GetProfileName(m_profile, after);
        EXPECT_EQ(after, name);
    }
}

TEST_F(ExchangeFileEdgesTest, ControlCharactersKeepTheLayoutAndLeaveNamesOnImport)
{
    SettingsStore& store = SettingsStore::Instance();
    const std::wstring name = L"tab\there\nline\r\x01";
    EXPECT_EQ(store.AddMacro(name), 0); // names never take them now
    // An older database may still hold such a name.
    {
        std::lock_guard lock(store.StoreLock());
        ASSERT_EQ(
            store.Connection().Execute("INSERT INTO t_macro_data (name, play_type, play_times, delay_type, "
                                       "delay_time) VALUES ('tab' || char(9) || 'here' || char(10) || "
                                       "'line' || char(13) || char(1), 0, 1, 1, 0)"),
            SQLITE_OK);
    }
    const int id = static_cast<int>(store.Connection().LastInsertRowId());
    store.SaveMacroEvents({{0, id, 2, 0, L"a\tb\nc", 65, 1}});
    ASSERT_TRUE(ExportAllMacros(Out("all.xml")));
    const std::string text = ReadFile(Out("all.xml"));
    // Every line feed ends a line, after its carriage return.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << at;
    EXPECT_NE(text.find("macro_name=\"tab&#9;here&#10;line&#13;&#1;\""), std::string::npos) << text;

    std::vector<int> ids;
    ExchangeReport report;
    ASSERT_TRUE(ImportAllMacros(Out("all.xml"), ids, nullptr, &report));
    ASSERT_EQ(ids.size(), 1u);
    MacroRecord back;
    ASSERT_TRUE(store.GetMacro(ids[0], back));
    EXPECT_EQ(back.name, L"tabhereline");
    EXPECT_EQ(report.adjustments,
              std::vector<std::string>{"macro 1: control characters removed from its name"});
    std::vector<MacroEventRecord> events;
    ASSERT_EQ(store.LoadMacroEvents(ids[0], events), 1);
    EXPECT_EQ(events[0].desc, L"a\tb\nc"); // a description is no name: kept as it was
}

// A profile import takes what fits and names everything else; the file's other values go in.
TEST_F(ExchangeFileEdgesTest, ProfileImportNamesEveryValueItLeavesOutOrChanges)
{
    // The model: button 0 left click, button 1 right click.
    std::vector<KeyAssignmentRecord> factory(2);
    factory[0] = {0, 0, 0, 0, 0, L"", 1, 1, 0, 0, L""};
    factory[1] = {0, 0, 0, 1, 0, L"", 1, 3, 0, 0, L""};
    const std::string disableLeft = "<item key_code=\"0\" macro_type=\"9\" macro_value=\"1\"/>";
    const std::string leftOnThree = "<item key_code=\"3\" macro_type=\"1\" macro_value=\"1\"/>";
    const struct
    {
        const char* what;
        std::string file;    // in the folder
        std::string content; // inside <profileinfo>
        std::vector<std::string> notes;
        std::wstring name;
    } cases[] = {
        {"values out of range, not numbers, unknown",
         "odd.xml",
         "<Mouse_DPI dpi_index=\"77\"/><Mouse><report_rate value=\"abc\"/><turbo "
         "value=\"1\"/></Mouse><extra/>",
         {"profileinfo: unknown element <extra> left out",
          "dpi_index 77 is out of range (0 to 5); clamped to 5", "Mouse: unknown element <turbo> left out",
          "report_rate \"abc\" is not an integer; left out"},
         L"odd"},
        {"the only left click disabled",
         "noleft.xml",
         "<keyitems>" + disableLeft + "</keyitems>",
         {"key item 1: button 0 would leave the mouse without a left click; left out"},
         L"noleft"},
        {"the left click moved first",
         "moved.xml",
         "<keyitems>" + leftOnThree + disableLeft + "</keyitems>",
         {},
         L"moved"},
        {"a file name with an escape sequence",
         "\x1b]0;owned\x07.xml",
         "<Mouse/>",
         {"control characters removed from the profile name"},
         L"]0;owned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Out(c.file), "<profile><profileinfo>" + c.content + "</profileinfo></profile>");
        ExchangeReport report;
        ASSERT_TRUE(ImportProfile(Out(c.file), m_profile, true, nullptr, &report, factory)) << report.message;
        EXPECT_EQ(report.adjustments, c.notes);
        std::wstring name;
        SettingsStore::Instance().GetProfileName(m_profile, name);
        EXPECT_EQ(name, c.name);
        std::vector<KeyAssignmentRecord> stored;
        SettingsStore::Instance().LoadKeyAssignments(m_profile, stored);
        const LeftButtonGuard guard(factory, stored);
        EXPECT_TRUE(guard.Current(0).IsLeftClick() || guard.Current(3).IsLeftClick());
    }
}

TEST_F(ExchangeFileEdgesTest, ExportWritesThroughLinksPipesAndKeepsPermissions)
{
    const int id = SettingsStore::Instance().AddMacro(L"m");
    ASSERT_GT(id, 0);
    auto mode = [](const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };

    // A private file stays private; a new one gets the umask's permissions.
    WriteFile(Out("private.xml"), "old");
    chmod(Out("private.xml").c_str(), 0600);
    ASSERT_TRUE(ExportMacro(Out("private.xml"), id));
    EXPECT_EQ(mode(Out("private.xml")), 0600u);
    const mode_t old = umask(027);
    EXPECT_TRUE(ExportMacro(Out("new.xml"), id));
    umask(old);
    EXPECT_EQ(mode(Out("new.xml")), 0640u);

    // A link is followed: the link stays, the file it names is written.
    std::filesystem::create_directories(Out("real"));
    WriteFile(Out("real/target.xml"), "old");
    std::filesystem::create_symlink("real/target.xml", Out("link.xml"));
    ASSERT_TRUE(ExportMacro(Out("link.xml"), id));
    EXPECT_TRUE(std::filesystem::is_symlink(Out("link.xml")));
    EXPECT_EQ(ReadFile(Out("real/target.xml")), ReadFile(Out("new.xml")));
    EXPECT_TRUE(std::filesystem::is_empty(Out("real")) == false);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Out("real")), {}), 1); // no temporary left

    // A FIFO is written into, not replaced.
    ASSERT_EQ(mkfifo(Out("pipe").c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(Out("pipe")); });
    EXPECT_TRUE(ExportMacro(Out("pipe"), id));
    reader.join();
    EXPECT_EQ(received, ReadFile(Out("new.xml")));
    EXPECT_TRUE(std::filesystem::is_fifo(Out("pipe")));

    // A folder is refused with its reason, and nothing is left behind.
    ExchangeReport report;
    EXPECT_FALSE(ExportMacro(m_folder, id, &report));
    EXPECT_EQ(report.error, ExchangeError::Write);
    EXPECT_EQ(report.message, m_folder + " is a folder");
}

// Whatever an export writes, the import reads: a document over the readers' limit is not
// written at all.
TEST_F(ExchangeFileEdgesTest, ExportRefusesWhatAnImportCouldNotRead)
{
    XmlWriter xml;
    EXPECT_EQ(xml.SizeLimit(), kMaxXmlFileBytes);
    xml.AddElem("macro");
    xml.AddAttrib("macro_name", std::wstring(100, L'x'));
    xml.SetSizeLimit(xml.Size());
    EXPECT_TRUE(xml.Save(Out("fits.xml")));
    xml.SetSizeLimit(xml.Size() - 1);
    EXPECT_FALSE(xml.Save(Out("huge.xml")));
    EXPECT_NE(xml.SaveError().find("an import reads"), std::string::npos) << xml.SaveError();
    EXPECT_FALSE(std::filesystem::exists(Out("huge.xml")));
}

} // namespace

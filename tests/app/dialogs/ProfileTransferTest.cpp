// Profile import and export from the pop-up: every failure is told, and nothing in the store or
// on disk changes when a file is bad, cannot be written, or the dialog is cancelled.
#include "app/ui/ProfileTransfer.h"
#include "TempFolder.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// Stands in for the window system. Each message text and each file request is kept for the test to
// inspect, and AskFile returns whatever the test put in answer, so an empty answer plays the part
// of a cancelled file dialog.
struct FakeDialogs : Dialogs
{
    // Title and buttons are ignored and every box counts as accepted; only the text is compared.
    bool ShowMessageBox(const std::wstring& text, const std::wstring& title, Buttons) override
    {
        boxes.push_back(text);
        return true;
    }
    std::wstring AskFile(const FileDialogRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::wstring answer;
    std::vector<std::wstring> boxes;
    std::vector<FileDialogRequest> requests;
};

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProfileTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetCurrentLanguage(1033);
        platform::MakeFolders(platform::SettingsFolder() + "db");
        ASSERT_TRUE(store.OpenDeviceDatabase(platform::SettingsFolder(), L"transfer"));
        profile = store.EnsureProfiles();
        // Set before the reference export so the file carries rate 2, which the final import must
        // bring back.
        store.SetSetting(profile, L"report_rate", L"2");
        store.GetProfileName(profile, name);
    }
    void TearDown() override { store.CloseDatabase(); }
    std::string File(const std::string& name) { return files.File(name); }
    void Answer(const std::string& path) { dialogs.answer = platform::FromUtf8(path); }
    // The store as a user would notice a change: the name and a setting.
    std::wstring Snapshot()
    {
        std::wstring n, rate;
        store.GetProfileName(profile, n);
        store.GetSetting(profile, L"report_rate", rate);
        // Joined with a separator so one comparison covers both the name and the setting.
        return n + L"|" + rate;
    }

    ScopedXdgHome home;
    TempFolder files;
    SettingsStore& store = SettingsStore::Instance();
    FakeDialogs dialogs;
    int profile = 0;
    std::wstring name;
};

} // namespace

TEST_F(ProfileTransferTest, ImportTellsEveryFailureAndChangesNothingThen)
{
    // Written first so the last step of the test has a valid file to import; its profile name is
    // "Office".
    ASSERT_TRUE(ExportProfile(File("Office.xml"), profile, profile, L"Office", false));
    // Cut off mid-tag, so it cannot be parsed.
    std::ofstream(File("broken.xml")) << "<profile><profileinfo";
    // Well-formed XML whose root is not a profile.
    std::ofstream(File("macro.xml")) << "<?xml version=\"1.0\"?>\r\n<macro>\r\n</macro>\r\n";
    struct Case
    {
        const char* name;
        std::string file; // empty: cancelled
        ProfileTransfer::Outcome outcome;
        int message; // 0: none
    } cases[] = {
        {"cancelled", "", ProfileTransfer::Cancelled, 0},
        {"missing", "gone.xml", ProfileTransfer::Unreadable, 640},
        {"malformed", "broken.xml", ProfileTransfer::NotAProfile, 641},
        {"another kind", "macro.xml", ProfileTransfer::NotAProfile, 641},
    };
    const std::wstring before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        // An empty answer is the fake dialog's cancel.
        Answer(c.file.empty() ? "" : File(c.file));
        EXPECT_EQ(ProfileTransfer(dialogs).Import(profile, false), c.outcome);
        // ASSERT rather than EXPECT, because the next line indexes boxes[0].
        ASSERT_EQ(dialogs.boxes.size(), c.message ? 1u : 0u);
        // The message ends with the file name as the case gives it, not with the full path the
        // dialog returned.
        if (c.message) EXPECT_EQ(dialogs.boxes[0], LanguageText(c.message) + L"\n" + platform::FromUtf8(c.file));
        EXPECT_EQ(Snapshot(), before);
    }
    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_EQ(dialogs.requests.back().mode, FileDialogRequest::Open);
    EXPECT_EQ(dialogs.requests.back().filterName, L"MouseKey (*.xml)");

    // Changed away from 2 so that reading 2 afterwards proves the value came from the file.
    store.SetSetting(profile, L"report_rate", L"1");
    Answer(File("Office.xml"));
    EXPECT_EQ(ProfileTransfer(dialogs).Import(profile, false), ProfileTransfer::Done);
    std::wstring imported, rate;
    store.GetProfileName(profile, imported);
    store.GetSetting(profile, L"report_rate", rate);
    EXPECT_EQ(imported, L"Office");
    EXPECT_EQ(rate, L"2");
}

TEST_F(ProfileTransferTest, ExportReplacesAChosenFileAndLeavesItAloneOnFailure)
{
    const std::string existing = File("existing.xml");
    std::ofstream(existing) << "old";

    // An empty answer means cancelled, and the existing file keeps its "old" content.
    dialogs.answer.clear();
    EXPECT_EQ(ProfileTransfer(dialogs).Export(profile, profile, L"Profile 1", false),
              ProfileTransfer::Cancelled);
    EXPECT_EQ(Read(existing), "old");
    EXPECT_EQ(dialogs.requests.back().suggestedName, L"Profile 1.xml");
    EXPECT_EQ(dialogs.requests.back().filterName, L"Profile (*.xml)");

    // Read and execute only for the owner, so creating p.xml inside it should fail.
    const std::string locked = files.Path() + "/locked";
    std::filesystem::create_directories(locked);
    chmod(locked.c_str(), 0500);
    Answer(locked + "/p.xml");
    // Skipped when the folder is still writable, as for root, since no failure could be provoked.
    if (::access(locked.c_str(), W_OK) != 0) { // root may write anywhere
        EXPECT_EQ(ProfileTransfer(dialogs).Export(profile, profile, L"Profile 1", false),
                  ProfileTransfer::WriteFailed);
        // The message names only p.xml, not the folder it was meant for.
        EXPECT_EQ(dialogs.boxes, std::vector<std::wstring>{LanguageText(642) + L"\np.xml"});
        EXPECT_FALSE(std::filesystem::exists(locked + "/p.xml"));
    }
    // Made writable again so the temporary folder can be removed.
    chmod(locked.c_str(), 0700);

    Answer(existing); // the dialog already asked before replacing
    EXPECT_EQ(ProfileTransfer(dialogs).Export(profile, profile, L"Profile 1", false), ProfileTransfer::Done);
    // The old bytes were replaced by an export of "Profile 1".
    EXPECT_NE(Read(existing).find("<profileinfo name=\"Profile 1\""), std::string::npos);
}

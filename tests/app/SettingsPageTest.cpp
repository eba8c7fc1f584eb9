// The settings page in the real main window: the language list and the live switch, start with
// the session, the exit mode and restoring factory settings.
#include "app/ui/pages/SettingsPage.h"
#include "MainWindowFixture.h"
#include "TempFolder.h"
#include "app/ui/AutostartEntry.h"
#include "platform/Paths.h"
#include "platform/UserRegistry.h"
#include "trellis/controls/CCheckButton.h"
#include "trellis/controls/MComboBox.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace DUI;
using namespace mainids;

namespace {

class SettingsPageFixture : public MainWindowFixture
{
protected:
    // Without a device the scenario has neither cable nor receiver, and the settings button is
    // clicked straight from the home page.
    void Open(bool withDevice = true)
    {
        Start(withDevice ? "" : "usb=0,receiver=0");
        if (withDevice) ClickSelectedCard();
        ClickControl(SettingsButton);
        ASSERT_TRUE(dlg->SettingsShown());
    }
    int Checked(unsigned id)
    {
        auto* c = dynamic_cast<CCheckButton*>(dlg->Control(id));
        // -1 marks a control that is missing or not a check button.
        return c ? c->GetCheck() : -1;
    }
    std::string Entry()
    {
        // A missing autostart file reads as an empty string.
        std::ifstream in(AutostartEntry(platform::DeviceName()).Path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::wstring Registry(const wchar_t* name)
    {
        // An absent registry value reads as an empty string.
        return platform::UserRegistry::ReadValue(platform::DeviceName(), name).value_or(L"");
    }
};

} // namespace

TEST_F(SettingsPageFixture, EveryLanguageSwitchesEveryTextAndBack)
{
    Open();
    auto* list = dynamic_cast<MComboBox*>(dlg->Control(SettingsPage::LanguageList));
    ASSERT_NE(list, nullptr);
    const std::vector<int> offered = SettingsPage::OfferedLanguages();
    ASSERT_EQ(list->GetItemCount(), int(offered.size()));
    // All seven offered languages appear in the list, one entry each.
    EXPECT_EQ(offered.size(), 7u) << "every shipped language is offered";
    std::vector<int> order = offered;
    // English is appended so the loop ends back on it, which makes eight switches in all.
    order.push_back(1033);
    for (int language : order) {
        SCOPED_TRACE(language);
        list->SelectData(language);
        // SelectData only moves the selection; the click notification is what applies the
        // language.
        dlg->OnMessage(SettingsPage::LanguageList, NOTIFY_CLICK, 0, 0);
        EXPECT_EQ(CurrentLanguage(), language);
        EXPECT_EQ(Registry(L"LCID"), std::to_wstring(language));
        // A text of this page, one of the window itself and one of another page.
        EXPECT_EQ(Title(SettingsPage::StartWithSession), LanguageText(604));
        EXPECT_EQ(Title(SettingsPage::Caption), LanguageText(11));
        EXPECT_EQ(Title(RestoreDefaultsButton), LanguageText(558));
    }
    // Each of the eight switches must also tell the shell, whose tray menu follows every one.
    EXPECT_EQ(shell.languageChanges, int(order.size())) << "the tray menu follows every switch";
}

TEST_F(SettingsPageFixture, ALanguageWithoutItsFileIsNotOffered)
{
    Start();
    // A data folder of the test's own, the shipped one's files linked in but the Thai file:
    // tests beside this one (ctest -j) read the shipped folder meanwhile.
    TempFolder data;
    // Every entry of the shipped data folder is linked in except the language folder, which is
    // rebuilt below without one file.
    const std::filesystem::path shipped = platform::DataFolder();
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() == "language")
            continue;
        else if (entry.is_directory())
            std::filesystem::create_directory_symlink(entry.path(), std::filesystem::path(data.Path()) /
                                                                        entry.path().filename());
        else
            std::filesystem::create_symlink(entry.path(),
                                            std::filesystem::path(data.Path()) / entry.path().filename());
    std::filesystem::create_directory(data.File("language"));
    const std::string thai = std::filesystem::path(LanguageFilePath(1054)).filename();
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "language"))
        if (entry.path().filename() != thai)
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(data.File("language")) /
                                                              entry.path().filename());
    const std::string program = platform::ProgramFolder();
    // The program folder is swapped only around the call and restored at once, so teardown and
    // later code use the shipped folder.
    platform::SetProgramFolder(data.Path());
    const std::vector<int> offered = SettingsPage::OfferedLanguages();
    platform::SetProgramFolder(program);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 1054), 0);
    // Seven shipped languages less the one whose file is missing leaves six.
    EXPECT_EQ(offered.size(), 6u);
}

TEST_F(SettingsPageFixture, StartWithTheSessionWritesAndRemovesTheEntry)
{
    Open();
    // Start in tray stays disabled until start with the session is checked.
    EXPECT_EQ(Checked(SettingsPage::StartWithSession), 0);
    EXPECT_FALSE(dlg->Control(SettingsPage::StartInTray)->IsEnabled());

    ClickControl(SettingsPage::StartWithSession);
    // Checking it writes an autostart entry whose Exec line runs the quoted program with -autorun.
    EXPECT_NE(Entry().find("Exec=" + AutostartEntry::QuotedExecArgument(AutostartEntry::RunningProgram()) +
                           " -autorun\n"),
              std::string::npos);
    EXPECT_TRUE(dlg->Control(SettingsPage::StartInTray)->IsEnabled());

    ClickControl(SettingsPage::StartInTray);
    // Start in tray appends -hide to that line and stores autorun_minimize as 1.
    EXPECT_NE(Entry().find(" -autorun -hide\n"), std::string::npos);
    EXPECT_EQ(Registry(L"autorun_minimize"), L"1");

    ClickControl(SettingsPage::StartWithSession);
    // Unchecking removes the entry, unchecks and disables start in tray, stores 0 and leaves no
    // status text.
    EXPECT_FALSE(AutostartEntry(platform::DeviceName()).Exists());
    EXPECT_EQ(Checked(SettingsPage::StartInTray), 0);
    EXPECT_FALSE(dlg->Control(SettingsPage::StartInTray)->IsEnabled());
    EXPECT_EQ(Registry(L"autorun_minimize"), L"0");
    EXPECT_EQ(Title(SettingsPage::StatusText), L"");

    // The autostart folder cannot be made: the page says so.
    std::filesystem::remove_all(platform::ConfigHome() + "/autostart");
    std::ofstream(platform::ConfigHome() + "/autostart") << "x";
    ClickControl(SettingsPage::StartWithSession);
    EXPECT_EQ(Title(SettingsPage::StatusText), LanguageText(647));
}

TEST_F(SettingsPageFixture, TheExitModeFollowsTheRadioButtons)
{
    Open();
    // These are the exit_mode values the close request reads: 1 hides the window, 0 exits.
    ClickControl(SettingsPage::CloseHides);
    EXPECT_EQ(Registry(L"exit_mode"), L"1");
    ClickControl(SettingsPage::CloseExits);
    EXPECT_EQ(Registry(L"exit_mode"), L"0");
}

TEST_F(SettingsPageFixture, RestoreWithoutADeviceSaysSo)
{
    Open(false);
    EXPECT_TRUE(Visible(SettingsPage::RestoreButton));
    EXPECT_TRUE(dlg->Control(SettingsPage::RestoreButton)->IsEnabled());
    // Both the sent notification and a real click must each produce exactly one no-device box and
    // queue nothing.
    dlg->OnMessage(SettingsPage::RestoreButton, NOTIFY_CLICK, 0, 0);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    dialogs.boxes.clear();
    ClickControl(SettingsPage::RestoreButton);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(576));
    EXPECT_TRUE(dlg->Worker().Queue().empty());
}

TEST_F(SettingsPageFixture, RestoreAsksThenStartsAfreshAndResetsTheMouse)
{
    Open();
    while (!dlg->Worker().Queue().empty())
        Settle();
    SettingsStore& store = SettingsStore::Instance();
    const int profile = dlg->Session().profile;
    store.RenameProfile(profile, L"Office");

    // Answering no leaves everything as it was: nothing is queued and the renamed profile keeps
    // its name.
    dialogs.answer = false;
    ClickControl(SettingsPage::RestoreButton);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(570));
    EXPECT_TRUE(dlg->Worker().Queue().empty()) << "no: nothing happens";
    std::wstring name;
    store.GetProfileName(profile, name);
    EXPECT_EQ(name, L"Office");

    dialogs.answer = true;
    ClickControl(SettingsPage::RestoreButton);
    // Answering yes queues exactly one factory reset and rebuilds the profile database.
    EXPECT_EQ(dlg->Worker().Queue(), std::vector<DeviceTask>{DeviceTask::FactoryReset});
    std::vector<ProfileRecord> profiles;
    store.LoadProfiles(profiles);
    ASSERT_FALSE(profiles.empty());
    EXPECT_NE(profiles[0].name, L"Office") << "the database starts afresh";
    // Running the queued reset leaves an empty queue for teardown.
    Settle();
}

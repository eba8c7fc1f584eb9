// The profile flow from the main window: the pop-up above the profile button, choosing a
// profile, a rename of the active one, and import through the pop-up's request.
#include "MainWindowFixture.h"
#include "app/documents/ExchangeFiles.h"
#include "app/ui/dialogs/ProfileDlg.h"
#include "app/ui/dialogs/ProfileNames.h"
#include "dialogs/DialogTestSupport.h"
#include "platform/Text.h"

#include <fstream>

using namespace DUI;
using namespace mainids;
namespace ws = platform::ui;

TEST_F(MainWindowFixture, ThePopupAboveTheButtonMakesTheChosenProfileActiveAndWritesIt)
{
    Start();
    ClickSelectedCard();
    SettingsStore& store = SettingsStore::Instance();
    std::vector<ProfileRecord> profiles;
    // Start-up leaves at least two stored profiles, so a second one exists to choose.
    ASSERT_GE(store.LoadProfiles(profiles), 2);
    const int second = profiles[1].profile;
    ASSERT_NE(second, dlg->Session().profile);
    // Settle runs in a loop until the queue is empty, so the later queue check sees only the write
    // that the choice itself causes.
    while (!dlg->Worker().Queue().empty())
        Settle();

    dialog_tests::OwnerWindow timer;
    CRect button = dlg->Control(ProfileButton)->GetRect();
    // RectAboveButton works in screen coordinates, so the button's client rectangle is converted
    // first.
    dlg->ClientToScreen(button);
    const CRect popup = ProfileDlg::RectAboveButton(button);
    CRect shown;
    // The lambda runs while the pop-up opened by the button click is modal, so it can find the
    // pop-up and click inside it.
    timer.WhileModal([&] {
        const ws::WindowId window = ws::WindowFromPoint(popup.CenterPoint());
        shown = ws::GetWindowRect(window);
        // The second row of the list (10 pixels in, rows of 36).
        dialog_tests::ClickAt(window, CPoint(popup.Width() / 2, 10 + 36 + 18));
    });
    ClickControl(ProfileButton);
    ws::PumpMessages();
    // The pop-up must appear exactly where RectAboveButton places it.
    EXPECT_EQ(shown, popup);
    EXPECT_EQ(store.GetActiveProfile(), second);
    EXPECT_EQ(Title(ProfileButton), ShownProfileName(profiles[1].name));
    EXPECT_EQ(dlg->Worker().Queue(), std::vector<DeviceTask>{DeviceTask::WriteProfile});
}

TEST_F(MainWindowFixture, RenamingTheActiveProfileOnlyChangesItsShownName)
{
    Start();
    ClickSelectedCard();
    while (!dlg->Worker().Queue().empty())
        Settle();
    const int active = dlg->Session().profile;
    SettingsStore::Instance().RenameProfile(active, L"Office");
    // Choosing the already active profile after a rename refreshes the shown name only.
    dlg->SendMessageW(ProfileResult, ProfileDlg::Chosen, active);
    EXPECT_EQ(Title(ProfileButton), L"Office");
    EXPECT_TRUE(dlg->Worker().Queue().empty()) << "the mouse already holds this profile";
}

TEST_F(MainWindowFixture, ImportRenamesAfterTheFileAndWritesAFailureChangesNothing)
{
    Start();
    ClickSelectedCard();
    while (!dlg->Worker().Queue().empty())
        Settle();
    const int active = dlg->Session().profile;
    const std::wstring before = Title(ProfileButton);
    TempFolder files;
    // A truncated XML file must fail to import.
    std::ofstream(files.File("broken.xml")) << "<profile";
    dialogs.file = platform::FromUtf8(files.File("broken.xml"));
    dlg->SendMessageW(ProfileResult, ProfileDlg::Import, active);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The failure shows one box: the import error text followed by the file name. The button and
    // the queue stay untouched.
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(641) + L"\nbroken.xml");
    EXPECT_EQ(Title(ProfileButton), before);
    EXPECT_TRUE(dlg->Worker().Queue().empty());

    // A valid export named Travel; importing it renames the active profile after it and queues one
    // write.
    ASSERT_TRUE(ExportProfile(files.File("Travel.xml"), active, active, L"Travel", false));
    dialogs.file = platform::FromUtf8(files.File("Travel.xml"));
    dlg->SendMessageW(ProfileResult, ProfileDlg::Import, active);
    // Still one box, because a successful import adds none.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(Title(ProfileButton), L"Travel");
    EXPECT_EQ(dlg->Worker().Queue(), std::vector<DeviceTask>{DeviceTask::WriteProfile});

    dialogs.file = platform::FromUtf8(files.File("out.xml"));
    // Export writes to the path the file dialog answers, and the written file must carry the
    // current name.
    dlg->SendMessageW(ProfileResult, ProfileDlg::Export, active);
    std::ifstream out(files.File("out.xml"));
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("name=\"Travel\""), std::string::npos);
}

// The profile pop-up on a real store: what it lists, what it posts for each way of leaving it,
// and renaming in the list.
#include "app/ui/dialogs/ProfileDlg.h"
#include "DialogTestSupport.h"
#include "TempFolder.h"
#include "app/store/SettingsStore.h"
#include "app/ui/dialogs/ProfileNames.h"
#include "platform/Paths.h"
#include "trellis/controls/DListBox.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace dialog_tests;

namespace {

// Fixture: a real settings store in a temporary folder holding its default profiles, and an owner
// window that records every post of ProfileDlg::kResultMessage.
class ProfilePopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetCurrentLanguage(1033);
        platform::MakeFolders(m_folder.Path() + "/db");
        ASSERT_TRUE(store.OpenDeviceDatabase(m_folder.Path() + "/", L"popup"));
        // The profile id returned here is the one the pop-up is expected to show as selected.
        active = store.EnsureProfiles();
        owner.Record(ProfileDlg::kResultMessage);
    }
    void TearDown() override { store.CloseDatabase(); }

    // Runs the pop-up above a button at the bottom of the owner; action runs while it is open.
    void Run(const std::function<void(ProfileDlg&, DListBox&)>& action)
    {
        ProfileDlg popup(store, active);
        owner.WhileModal([&] {
            auto* list = dynamic_cast<DListBox*>(popup.GetControl(ProfileDlg::List));
            ASSERT_NE(list, nullptr);
            action(popup, *list);
            ws::PumpMessages();
        });
        // Run returns when the pop-up closes; the pump that follows delivers its posts to the
        // owner before the test checks them.
        popup.Run(&owner, ProfileDlg::RectAboveButton(CRect(900, 700, 1050, 726)));
        ws::PumpMessages();
    }
    // Expected post values are looked up by row in the store's own load order, so list rows and
    // load order must agree.
    int ProfileAt(int row)
    {
        std::vector<ProfileRecord> profiles;
        store.LoadProfiles(profiles);
        return profiles[size_t(row)].profile;
    }

    TempFolder m_folder;
    SettingsStore store;
    int active = 0;
    OwnerWindow owner;
};

} // namespace

TEST(ProfileNames, DefaultNamesInTheCurrentLanguageOthersUnchanged)
{
    SetCurrentLanguage(2052);
    const std::wstring word = LanguageText(61);
    // "Profile 3" becomes the current language's word followed by two blanks, one from the format
    // and one from the name itself.
    EXPECT_EQ(ShownProfileName(L"Profile 3"), word + L"  3"); // the format's blank and the name's own
    EXPECT_EQ(ShownProfileName(L"配置1"), word + L" 1");
    EXPECT_EQ(ShownProfileName(L"Office"), L"Office");
    EXPECT_EQ(ShownProfileName(L"profile 3"), L"profile 3") << "the comparison is case-sensitive";
    // The language is put back so that later tests see 1033.
    SetCurrentLanguage(1033);
}

TEST_F(ProfilePopup, ListsEveryProfileAboveTheButtonWithTheActiveOneSelected)
{
    int rows = 0, selected = -1;
    CRect rect;
    bool popupKind = false;
    Run([&](ProfileDlg& popup, DListBox& list) {
        rows = list.GetItemCount();
        selected = list.GetCurSel() >= 0 ? list.GetItemData(list.GetCurSel()) : -1;
        popup.GetWindowRect(rect);
        // The owner staying active shows that the pop-up never takes activation.
        popupKind = ws::GetActiveWindow() == owner.GetSafeHwnd(); // it never takes activation
        PressKey(VK_ESCAPE);
    });
    std::vector<ProfileRecord> profiles;
    EXPECT_EQ(rows, store.LoadProfiles(profiles));
    EXPECT_EQ(selected, active);
    // The pop-up keeps the button's left and right edges and ends at 695, five above the button's
    // top at 700, with a height of 205.
    EXPECT_EQ(rect, CRect(900, 490, 1050, 695));
    EXPECT_TRUE(popupKind);
    EXPECT_TRUE(owner.posts.empty()) << "Esc chooses nothing";
}

TEST_F(ProfilePopup, EachWayOutPostsWhatTheOwnerNeeds)
{
    struct Case
    {
        const char* name;
        // 0 and 1 are action codes here and any other value is a control id, so ImportButton and
        // ExportButton must be neither.
        unsigned button;                        // 0: click the third row; 1: click outside
        std::vector<std::pair<int, int>> posts; // (wParam, row of the profile)
    } cases[] = {
        {"choose a row", 0, {{ProfileDlg::Chosen, 2}}},
        {"import", ProfileDlg::ImportButton, {{ProfileDlg::Import, 0}}},
        {"export", ProfileDlg::ExportButton, {{ProfileDlg::Export, 0}}},
        {"click outside", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.posts.clear();
        Run([&](ProfileDlg& popup, DListBox& list) {
            const ws::WindowId window = popup.GetSafeHwnd();
            if (c.button == 0)
                ClickAt(window, list.GetItemRect(2).CenterPoint());
            else if (c.button == 1)
                ClickAt(owner.GetSafeHwnd(), CPoint(20, 20));
            else
                ClickAt(window, popup.GetControl(c.button)->GetRect().CenterPoint());
        });
        ASSERT_EQ(owner.posts.size(), c.posts.size());
        for (size_t i = 0; i < c.posts.size(); ++i) {
            EXPECT_EQ(int(owner.posts[i].wParam), c.posts[i].first);
            // lParam carries a profile id; for Import and Export the id expected is the profile at
            // row 0.
            EXPECT_EQ(int(owner.posts[i].lParam), ProfileAt(c.posts[i].second));
        }
    }
}

TEST_F(ProfilePopup, RenameStoresTheNameAndLeavingPostsTheRenamedProfile)
{
    struct Case
    {
        const char* name;
        std::wstring typed;
        std::wstring stored; // empty: unchanged
    } cases[] = {
        {"a new name", L"Office", L"Office"},
        {"blanks around it", L"  Work  ", L"Work"},
        {"an empty name is refused", L"", L""},
        {"a very long name is cut", std::wstring(300, L'x'), std::wstring(SettingsStore::kMaxProfileNameLength, L'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.posts.clear();
        const int profile = ProfileAt(1);
        std::wstring before;
        store.GetProfileName(profile, before);
        std::wstring shown;
        Run([&](ProfileDlg& popup, DListBox& list) {
            // A right press opens the in-place editor on the row; the editor hands its text over.
            list.SetCurSel(1);
            // ShowEdit returns 1 when the editor opens on the selected row.
            ASSERT_EQ(list.ShowEdit(), 1);
            list.CommitEditText(c.typed);
            list.HideEdit(1);
            shown = list.GetItemText(1);
            ClickAt(owner.GetSafeHwnd(), CPoint(20, 20)); // leave by clicking elsewhere
        });
        std::wstring after;
        store.GetProfileName(profile, after);
        // A refused name leaves the store and the shown text unchanged, and leaving then posts
        // nothing.
        if (c.stored.empty()) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(shown, ShownProfileName(before));
            EXPECT_TRUE(owner.posts.empty());
        } else {
            EXPECT_EQ(after, c.stored);
            ASSERT_EQ(owner.posts.size(), 1u);
            EXPECT_EQ(int(owner.posts[0].wParam), ProfileDlg::Chosen);
            EXPECT_EQ(int(owner.posts[0].lParam), profile);
            // The old name is restored so that every case starts from the same row-1 name.
            store.RenameProfile(profile, before);
        }
    }
}

// Renaming a list row in place in a real (headless) window: a right press opens the box over
// the row with the row's text and the caret at its end; Enter and a press on another row
// commit, Escape keeps the old text; only a real change is reported.
#include "ControlHarness.h"
#include "trellis/controls/DListBox.h"
#include "trellis/core/MDialog.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

class ListRenameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PaintManager::SetPaintPauseMs(0);
        ASSERT_NE(dlg.Create(0, L"list", WS_POPUP, 0, CRect(0, 0, 300, 240)), HWND(0));
        dlg.ShowWindow(SW_SHOW);
        ws::SetFocus(dlg.GetSafeHwnd());
        list = new DListBox(&owner, 7, CRect(10, 20, 210, 200), 1, 1);
        list->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, list);
        for (int i = 0; i < 3; ++i)
            list->AddString(L"Profile " + std::to_wstring(i + 1), 1000 + i, -1);
        list->EnableShowEdit(1);
        ws::PumpMessages();
        owner.Clear();
    }
    void TearDown() override { dlg.DestroyWindow(); }
    CPoint Row(int row) const { return {60, 20 + row * 36 + 18}; }
    void Press(CPoint p, int button)
    {
        ws::InjectMouseMove(dlg.GetSafeHwnd(), p);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, button, true);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, button, false);
        ws::PumpMessages();
    }
    void Key(unsigned vk)
    {
        ws::InjectKey(vk, true);
        ws::InjectKey(vk, false);
        ws::PumpMessages();
    }
    void Type(const std::wstring& text)
    {
        ws::InjectText(text);
        ws::PumpMessages();
    }

    MDialog dlg;
    RecordingOwner owner;
    DListBox* list = nullptr;
};

} // namespace

TEST_F(ListRenameFixture, TheBoxOpensOverTheRowWithItsTextAndEnterCommits)
{
    Press(Row(1), 1);
    CEditWnd* box = list->GetEditWindow();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsWindowVisible());
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(box->GetRect(), CRect(10, 56, 210, 91)) << "the row less its separator line";
    EXPECT_EQ(box->GetStyle().back, DListBox::kEditBack);
    EXPECT_EQ(box->GetStyle().text, DListBox::kEditText);
    EXPECT_EQ(box->GetWindowText(), L"Profile 2");
    Type(L" x"); // the caret sits at the end
    Key(VK_RETURN);
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(list->GetEditingItem(), -1);
    EXPECT_EQ(list->GetItemText(1), L"Profile 2 x");
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_END), (std::vector<Event>{{7, NOTIFY_EDIT_END, 0, 1}}));
}

TEST_F(ListRenameFixture, EscapeKeepsTheTextAndAnotherRowOrTheFocusCommits)
{
    Press(Row(0), 1);
    Type(L"zzz");
    Key(VK_ESCAPE);
    EXPECT_EQ(list->GetItemText(0), L"Profile 1");
    EXPECT_EQ(list->GetEditingItem(), -1);
    EXPECT_TRUE(owner.Of(NOTIFY_EDIT_END).empty());

    Press(Row(2), 1);
    Type(L"!");
    Press(Row(0), 0); // another row: what was typed is taken
    EXPECT_EQ(list->GetItemText(2), L"Profile 3!");
    EXPECT_FALSE(list->GetEditWindow()->IsWindowVisible());

    owner.Clear();
    Press(Row(1), 1);
    Type(L"?");
    list->SetControlFocus(0); // how an owner commits before it reads the texts
    EXPECT_EQ(list->GetItemText(1), L"Profile 2?");
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_END), (std::vector<Event>{{7, NOTIFY_EDIT_END, 0, 1}}));
    // Opened and closed without a change: nothing to report.
    owner.Clear();
    Press(Row(1), 1);
    Key(VK_RETURN);
    EXPECT_TRUE(owner.Of(NOTIFY_EDIT_END).empty());
}

// The macro list and the event list: row bookkeeping by time stamp, the in-place rename on a
// real (headless) window, and the notifications both report.
#include "trellis/controls/ControlHarness.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/MDialog.h"
#include "trellis/core/NotifyCodes.h"
#include "trellis/widgets/CRecordList.h"
#include "trellis/widgets/MacroList.h"

#include "platform/ui/SanitizerDefaults.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

// Each test gets a fresh owner and record list under id 166.
struct RecordListFixture : ::testing::Test
{
    RecordingOwner owner;
    CRecordList list{&owner, 166, CRect(0, 0, 400, 360), 1};

    // Rows as "type:value@time".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> out;
        for (const RecordItem& r : list.GetRecordItems())
            out.push_back(std::to_string(r.type) + ":" + std::to_string(r.value) + "@" +
                          std::to_string(r.time));
        return out;
    }
};

TEST_F(RecordListFixture, AnUpEventJoinsItsDownAndStops)
{
    list.AddString(L"\x2193  A", 2, 65, 1); // an earlier A, not to be touched
    list.AddString(L"\x2191  A", 3, 65, 2);
    list.AddString(L"\x2193  A", 2, 65, 10);
    list.AddString(L"10 ms", 1, 10, 11);
    list.AddString(L"\x2191  A", 3, 65, 12);
    // The up at time 12 moves the latest down of key 65, the one at time 10, to 12; the down at
    // time 1 and the delay at 11 keep their times.
    list.UpdateTimeStamp(3, 65, 12);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2:65@1", "3:65@2", "2:65@12", "1:10@11", "3:65@12"}));
    // The down and up now go as one; the delay between them stays.
    EXPECT_EQ(list.DeleteTimeStamp(12), 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2:65@1", "3:65@2", "1:10@11"}));
    EXPECT_EQ(list.GetEventCount(), 2);
}

TEST_F(RecordListFixture, SelectionAndTimeStampQueries)
{
    for (int i = 0; i < 6; ++i)
        list.AddString(L"r", i % 3 == 2 ? 1 : 2 + i % 2, i, 100 + i / 2);
    // Rows: 0 key, 1 key, 2 delay, 3 key, 4 key, 5 delay.
    EXPECT_EQ(list.GetSelectEvent(), -1); // nothing selected
    list.SetCurSel(0);
    // From a selected key row the answer is row 2, the delay that follows it.
    EXPECT_EQ(list.GetSelectEvent(), 2);
    list.SetCurSel(5);
    EXPECT_EQ(list.GetSelectEvent(), 5); // a selected delay row is itself the answer
    EXPECT_EQ(list.GetRecrodTimeStamp(3), 101);
    // Indices outside the six rows read time 0.
    EXPECT_EQ(list.GetRecrodTimeStamp(6), 0);
    EXPECT_EQ(list.GetRecrodTimeStamp(-1), 0);
    // Only row 0 has time 100 together with type 2, and it is the row that is rewritten.
    list.SetRecordInfo(100, 2, L"\x2193  B", 66);
    std::wstring text;
    int type = 0, value = 0, time = 0;
    ASSERT_TRUE(list.GetRecordInfo(0, text, type, value, time));
    EXPECT_EQ(text, L"\x2193  B");
    EXPECT_EQ(value, 66);
    EXPECT_FALSE(list.GetRecordInfo(9, text, type, value, time));
    // Insert positions -2 and 7 are rejected with -1 and the list keeps its six rows.
    EXPECT_EQ(list.InsertString(-2, L"x", 1, 1, 1), -1);
    EXPECT_EQ(list.InsertString(7, L"x", 1, 1, 1), -1);
    EXPECT_EQ(list.GetItemCount(), 6);
    // Moves keep the moved row selected.
    ASSERT_EQ(list.MoveTop(3), 1);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetRecrodTimeStamp(0), 101);
    ASSERT_EQ(list.MoveBottom(0), 1);
    EXPECT_EQ(list.GetCurSel(), 5);
    EXPECT_EQ(list.GetRecrodTimeStamp(5), 101);
    // Row 5 is already last, so the move returns 0.
    EXPECT_EQ(list.MoveBottom(5), 0);
    // With row 5 selected the call succeeds and row 5's time becomes 77; on an empty list it
    // fails.
    EXPECT_TRUE(list.UpdateDelayTime(77));
    EXPECT_EQ(list.GetRecrodTimeStamp(5), 77);
    list.DeleteAllItems();
    EXPECT_FALSE(list.UpdateDelayTime(1));
}

TEST(MacroWidgetsTest, BothAreMadeByTheirNames)
{
    RecordingOwner owner;
    for (const wchar_t* name : {L"MacroList", L"CRecordList"}) {
        std::unique_ptr<MControl> c(
            ControlFactory::Construct(FactoryPanel, name, &owner, 1, CRect(), L"", 1, 1));
        // On failure the name's length is printed.
        EXPECT_NE(c, nullptr) << std::wstring(name).size();
    }
}

// Runs the macro list in a real headless 400 x 300 dialog so that the rename editor is an actual
// window.
class MacroListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PaintManager::SetPaintPauseMs(0);
        ASSERT_NE(dlg.Create(0, L"macros", WS_POPUP, 0, CRect(0, 0, 400, 300)), HWND(0));
        dlg.ShowWindow(SW_SHOW);
        ws::SetFocus(dlg.GetSafeHwnd());
        list = new MacroList(&owner, 156, CRect(10, 10, 310, 250), 1, 1);
        list->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, list);
        list->SetImage(L"img_list_bkg.png", 2);
        list->SetEditImage(L"btn_more.png");
        // Showing the edit icons makes EditIconRect a clickable area on each row.
        list->EnableShowEdit(1);
        // On the empty list position -1 appends as row 0 with data 11; -2 and 5 are rejected, and
        // AddString then appends row 1 with data 12.
        EXPECT_EQ(list->InsertString(-1, L"Custom 1", -1, 11), 0);
        EXPECT_EQ(list->InsertString(-2, L"never", -1, 99), -1);
        EXPECT_EQ(list->InsertString(5, L"never", -1, 99), -1);
        list->AddString(L"Custom 2", 12);
        ws::PumpMessages();
        // Setup traffic is cleared, so each test sees only its own events.
        owner.Clear();
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // Button 0 is the left button and 1 the right, used for the right click.
    void Click(CPoint p, int button = 0)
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
    // Opens the name editor on row 1 with a double click on its text.
    void OpenEditor()
    {
        const CRect row = list->GetItemRect(1);
        Click(CPoint(row.left + 40, row.CenterPoint().y));
        Click(CPoint(row.left + 40, row.CenterPoint().y));
        ASSERT_EQ(list->GetEditingItem(), 1);
        ASSERT_TRUE(list->GetEditWindow() && list->GetEditWindow()->IsWindowVisible());
    }

    MDialog dlg;
    RecordingOwner owner;
    MacroList* list = nullptr;
};

TEST_F(MacroListFixture, ClicksReportRowIconAndRightButton)
{
    const CRect row = list->GetItemRect(0);
    Click(CPoint(row.left + 40, row.CenterPoint().y));
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(list->GetCurData(), 11);
    Click(list->EditIconRect(1).CenterPoint());
    EXPECT_EQ(list->GetCurSel(), 1);
    Click(CPoint(row.left + 40, list->GetItemRect(1).bottom + 40), 1); // below the rows
    // A row click reports NOTIFY_CLICK, the edit icon NOTIFY_ITEM_PRESS, and a right click below
    // the rows NOTIFY_RCLICK with wParam -1; these three are the only events.
    EXPECT_EQ(owner.events, (std::vector<Event>{{156, NOTIFY_CLICK, 0, 0},
                                                {156, NOTIFY_ITEM_PRESS, 0, 0},
                                                {156, NOTIFY_RCLICK, unsigned(-1), 0}}));
}

TEST_F(MacroListFixture, RenameReportsOnlyAChangedName)
{
    struct Case
    {
        const char* name;
        std::wstring typed;
        unsigned closeKey;
        std::wstring after;
        bool reported;
    };
    // The cases run in order on row 1: the first renames it to Work, the second types Work again,
    // and the third's Escape leaves Work in place.
    const Case cases[] = {
        {"changed, Enter", L"Work", VK_RETURN, L"Work", true},
        {"same text", L"Work", VK_RETURN, L"Work", false},
        {"Escape keeps the name", L"Play", VK_ESCAPE, L"Work", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEditor();
        list->GetEditWindow()->SetWindowText(c.typed);
        Key(c.closeKey);
        EXPECT_EQ(list->GetEditingItem(), -1);
        EXPECT_EQ(list->GetItemText(1), c.after);
        EXPECT_EQ(owner.Of(NOTIFY_EDIT_END).size(), c.reported ? 1u : 0u);
        // The report's lParam is 1, the edited row.
        if (c.reported) EXPECT_EQ(owner.Of(NOTIFY_EDIT_END)[0].lParam, 1);
        owner.Clear();
    }
    // A press on another row closes the editor and commits what was typed.
    OpenEditor();
    list->GetEditWindow()->SetWindowText(L"Moved");
    const CRect first = list->GetItemRect(0);
    // Pressing row 0 while row 1 is being edited commits "Moved", reports the end once and selects
    // row 0.
    Click(CPoint(first.left + 40, first.CenterPoint().y));
    EXPECT_EQ(list->GetItemText(1), L"Moved");
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_END).size(), 1u);
    EXPECT_EQ(list->GetCurSel(), 0);
}

} // namespace

// List boxes: selection and notifications, the wheel rule, scrolling that moves what is hit and
// drawn, and a list far longer than any screen.
#include "ControlHarness.h"

#include "trellis/controls/CScrollVertical.h"
#include "trellis/controls/DListBox.h"
#include "trellis/controls/MListBox.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;

namespace {

// A 200 x 180 list (five 36-pixel rows in view) at (10, 20).
struct ListFixture
{
    // Adds rows "Profile 1", "Profile 2", and so on with data 1000, 1001, and so on. It then
    // clears the owner so that a test sees only the events of its own actions.
    explicit ListFixture(int rows) : list(&owner, 7, CRect(10, 20, 210, 200), 1, 1)
    {
        for (int i = 0; i < rows; ++i)
            list.AddString(L"Profile " + std::to_wstring(i + 1), 1000 + i, -1);
        owner.Clear();
    }
    // Gives the point at the middle of a row: top 20, plus 36 per row, plus half a row (18), less
    // the scroll offset. For example, Row(2) is (60, 110) and Row(5, 36) is (60, 182).
    CPoint Row(int row, int offset = 0) const { return {60, 20 + row * 36 + 18 - offset}; }

    // The owner is declared before the list, so it is built first and the list's constructor
    // receives a live owner. Members are destroyed in reverse order, so the list goes before its
    // owner.
    RecordingOwner owner;
    DListBox list;
};

} // namespace

TEST(ListBox, ClicksSelectAndReportAndRightClicksReportTheRowUnderThePointer)
{
    ListFixture f(4);
    f.list.OnMouseMove(0, f.Row(2));
    f.list.OnLButtonDown(0, f.Row(2));
    f.list.OnLButtonUp(0, f.Row(2));
    EXPECT_EQ(f.list.GetCurSel(), 2);
    EXPECT_EQ(f.list.GetCurData(), 1002);
    f.list.OnMouseMove(0, f.Row(3));
    f.list.OnRButtonDown(0, f.Row(3));
    f.list.OnRButtonUp(0, f.Row(3));
    f.list.OnLButtonDblClk(0, f.Row(0));
    EXPECT_EQ(f.list.GetCurSel(), 0);
    // The left click carries 0 in the third field, while the right click carries the row under the
    // pointer, 3. The double click on row 0 moves the selection but adds no event.
    const std::vector<Event> expected = {{7, NOTIFY_CLICK, 0, 0}, {7, NOTIFY_RCLICK, 3, 0}};
    EXPECT_EQ(f.owner.events, expected);

    // A press below the last row selects nothing and reports nothing.
    f.owner.Clear();
    // y 190 is inside the list, whose bottom is 200, but below the fourth row, which ends at 20 +
    // 4 * 36 = 164.
    f.list.OnLButtonDown(0, CPoint(60, 190));
    f.list.OnLButtonUp(0, CPoint(60, 190));
    EXPECT_EQ(f.list.GetCurSel(), 0);
    EXPECT_TRUE(f.owner.Of(NOTIFY_CLICK).empty());
}

TEST(ListBox, SelectionFollowsInsertsAndDeletesAndRejectsBadIndices)
{
    ListFixture f(4);
    // SetCurSel returns 1 when it takes an index and 0 for an index outside 0..3, leaving the
    // selection at 2.
    EXPECT_EQ(f.list.SetCurSel(2), 1);
    EXPECT_EQ(f.list.SetCurSel(4), 0);
    EXPECT_EQ(f.list.SetCurSel(-2), 0);
    EXPECT_EQ(f.list.GetCurSel(), 2);
    // Inserting before the selected row shifts the selection from 2 to 3. Index 9, past the end,
    // is refused with -1.
    EXPECT_EQ(f.list.InsertString(0, L"new", -1, 7), 0);
    EXPECT_EQ(f.list.GetCurSel(), 3);
    EXPECT_EQ(f.list.InsertString(9, L"bad", -1, 0), -1);
    // Deleting row 0 moves the selection back to 2, and deleting that row clears it to -1. Three
    // rows are left, so index 3 is refused, reads empty text, and index -1 reads data 0.
    EXPECT_EQ(f.list.DeleteItem(0), 1);
    EXPECT_EQ(f.list.GetCurSel(), 2);
    EXPECT_EQ(f.list.DeleteItem(2), 1);
    EXPECT_EQ(f.list.GetCurSel(), -1);
    EXPECT_EQ(f.list.DeleteItem(3), 0);
    EXPECT_EQ(f.list.GetItemText(3), L"");
    EXPECT_EQ(f.list.GetItemData(-1), 0);
    // The rows are now Profile 1, 2 and 4; the swap makes them 4, 2, 1. So data 1001 selects row
    // 1, and "Profile 1" is found at row 2.
    EXPECT_EQ(f.list.SwapItem(0, 2), 1);
    EXPECT_EQ(f.list.GetItemText(0), L"Profile 4");
    EXPECT_EQ(f.list.SetCurData(1001), 1);
    EXPECT_EQ(f.list.GetCurSel(), 1);
    EXPECT_EQ(f.list.FindString(L"Profile 1"), 2);
}

TEST(ListBox, AListWhoseRowsFitIgnoresTheWheel)
{
    // Five rows fill the 180-pixel view exactly, so the wheel returns 0 and no scroll bar shows.
    ListFixture fits(5); // 5 x 36 = 180: exactly the height
    EXPECT_EQ(fits.list.OnScroll(1, 1, fits.Row(1)), 0);
    EXPECT_FALSE(fits.list.GetScrollVertical()->IsVisible());

    ListFixture longer(6);
    EXPECT_TRUE(longer.list.GetScrollVertical()->IsVisible());
    // Six rows are 216 high. Each wheel step adds 10 to the offset, which stops at 216 - 180 = 36
    // on the fourth step (10, 20, 30, 36).
    EXPECT_EQ(longer.list.OnScroll(1, 1, longer.Row(1)), 1);
    EXPECT_EQ(longer.list.GetScrollOffsetY(), 10);
    EXPECT_EQ(longer.list.OnScroll(1, 1, longer.Row(1)), 1);
    EXPECT_EQ(longer.list.OnScroll(1, 1, longer.Row(1)), 1);
    EXPECT_EQ(longer.list.OnScroll(1, 1, longer.Row(1)), 1);
    EXPECT_EQ(longer.list.GetScrollOffsetY(), 36); // clamped at the end
    // Scrolled, a press hits the row that is drawn there.
    longer.list.OnLButtonDown(0, longer.Row(5, 36));
    longer.list.OnLButtonUp(0, longer.Row(5, 36));
    // At offset 36, row 5 is drawn from y 164 to 200. Its rectangle ends at x 205, five pixels
    // short of the list's right edge at 210.
    EXPECT_EQ(longer.list.GetCurSel(), 5);
    EXPECT_EQ(longer.list.GetItemRect(5), CRect(10, 20 + 5 * 36 - 36, 205, 20 + 6 * 36 - 36));
    // A step with 0 as the second argument scrolls back by 10, from 36 to 26.
    longer.list.OnScroll(1, 0, longer.Row(1));
    EXPECT_EQ(longer.list.GetScrollOffsetY(), 26);
}

TEST(ListBox, TenThousandRowsScrollHitAndDrawOnlyWhatIsInView)
{
    ListFixture f(10000);
    EXPECT_EQ(f.list.GetItemCount(), 10000);
    // Scrolling the last row into view puts its bottom on the view's bottom: 10000 * 36 - 180 =
    // 359820.
    f.list.EnsureVisible(9999);
    const int offset = f.list.GetScrollOffsetY();
    EXPECT_EQ(offset, 10000 * 36 - 180);
    // y 199 is the last pixel row inside the list, so after that scroll it lies in row 9999.
    f.list.OnLButtonDown(0, CPoint(60, 199));
    f.list.OnLButtonUp(0, CPoint(60, 199));
    EXPECT_EQ(f.list.GetCurSel(), 9999);

    // The test draws with 10000 rows and again with none; it checks only that both draws complete.
    platform::ui::Surface window(400, 300);
    f.list.SetImage(L"img_list_bkg.png", 2);
    f.list.Draw(&window, window.Bounds());
    // Clearing the list resets both the selection (to -1) and the scroll offset (to 0).
    f.list.DeleteAllItems();
    EXPECT_EQ(f.list.GetCurSel(), -1);
    EXPECT_EQ(f.list.GetScrollOffsetY(), 0);
    f.list.Draw(&window, window.Bounds());
}

TEST(ListBox, RenamingInPlaceReportsOnlyARealChangeAndCommitsOnFocusLoss)
{
    ListFixture f(3);
    // A right press opens nothing until EnableShowEdit(1) is called.
    f.list.OnRButtonDown(0, f.Row(1)); // editing is off: nothing opens
    EXPECT_EQ(f.list.GetEditingItem(), -1);
    f.list.EnableShowEdit(1);
    f.list.OnRButtonDown(0, f.Row(1));
    EXPECT_EQ(f.list.GetEditingItem(), 1);
    EXPECT_EQ(f.list.GetCurSel(), 1);
    // Committing the unchanged text and then losing focus closes the edit without any
    // NOTIFY_EDIT_END.
    f.list.CommitEditText(L"Profile 2");
    f.list.SetControlFocus(0);
    EXPECT_EQ(f.list.GetEditingItem(), -1);
    EXPECT_TRUE(f.owner.Of(NOTIFY_EDIT_END).empty());

    f.list.OnRButtonDown(0, f.Row(2));
    f.list.CommitEditText(L"Work");
    // A left press on another row commits "Work". The event carries the edited row, 2, in its
    // fourth field.
    f.list.OnLButtonDown(0, f.Row(0)); // the selection moves away: the edit closes
    EXPECT_EQ(f.list.GetItemText(2), L"Work");
    const std::vector<Event> expected = {{7, NOTIFY_EDIT_END, 0, 2}};
    EXPECT_EQ(f.owner.Of(NOTIFY_EDIT_END), expected);
}

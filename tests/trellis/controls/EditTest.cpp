// MEdit and its in-place box in a real (headless) dialog: the box opens on a click or on Tab
// focus, typing goes into it, closing commits, notifications come in pairs, and bad input
// (long pastes, control characters, broken clipboard bytes) is handled plainly.
#include "ControlHarness.h"

#include "trellis/controls/MEdit.h"
#include "trellis/core/MDialog.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

// Builds a shown dialog with two MEdit controls, ids 7 and 8, stacked vertically. Both report to
// the same recording owner, which is cleared at the end of setup so that only events from the test
// body are counted.
class EditFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PaintManager::SetPaintPauseMs(0);
        ASSERT_NE(dlg.Create(0, L"edit", WS_POPUP, 0, CRect(0, 0, 400, 200)), HWND(0));
        dlg.ShowWindow(SW_SHOW);
        // The dialog window is given keyboard focus so that injected keys and text reach it.
        ws::SetFocus(dlg.GetSafeHwnd());
        edit = new MEdit(&owner, 7, CRect(20, 20, 220, 52), L"Name", 1, 1);
        edit->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, edit);
        other = new MEdit(&owner, 8, CRect(20, 80, 220, 112), L"Other", 1, 1);
        other->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, other);
        ws::PumpMessages();
        owner.Clear();
    }
    void TearDown() override { dlg.DestroyWindow(); }

    void Click(CPoint p)
    {
        ws::InjectMouseMove(dlg.GetSafeHwnd(), p);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, 0, true);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, 0, false);
        ws::PumpMessages();
    }
    // When a modifier is given, it is pressed before the key and released after it, as a real
    // Ctrl+key chord would be.
    void Key(unsigned vk, unsigned modifier = 0)
    {
        if (modifier) ws::InjectKey(modifier, true);
        ws::InjectKey(vk, true);
        ws::InjectKey(vk, false);
        if (modifier) ws::InjectKey(modifier, false);
        ws::PumpMessages();
    }
    void Type(const std::wstring& text)
    {
        ws::InjectText(text);
        ws::PumpMessages();
    }
    // Keeps only the begin and end edit notifications, in the order they arrived, so the tests can
    // check that they pair up.
    std::vector<unsigned> Codes() const
    {
        std::vector<unsigned> out;
        for (const Event& e : owner.events)
            if (e.code == NOTIFY_EDIT_BEGIN || e.code == NOTIFY_EDIT_END) out.push_back(e.code);
        return out;
    }

    MDialog dlg;
    RecordingOwner owner;
    MEdit* edit = nullptr;
    MEdit* other = nullptr;
};

TEST_F(EditFixture, ClickOpensTypingIsVisibleAtOnceAndAClickElsewhereCommits)
{
    EXPECT_EQ(edit->GetEditText(), L"");
    EXPECT_EQ(edit->GetTipInfo(), L"Name");
    Click(edit->GetRect().CenterPoint());
    ASSERT_TRUE(edit->IsEditFocused());
    EXPECT_EQ(edit->GetState(), EDIT_STATE_EDITING);
    // Opening the box by a click also sends one NOTIFY_PRESS.
    EXPECT_EQ(owner.Of(NOTIFY_PRESS).size(), 1u);
    EXPECT_EQ(Codes(), std::vector<unsigned>{NOTIFY_EDIT_BEGIN});

    Type(L"Mouse 1");
    EXPECT_EQ(edit->GetEditText(), L"Mouse 1"); // before the box closes
    Key(VK_BACK);
    Type(L"2");
    EXPECT_EQ(edit->GetEditText(), L"Mouse 2");

    // The point (300, 170) lies outside both edits, which span x 20 to 220, so this click counts
    // as a click elsewhere.
    Click(CPoint(300, 170)); // empty part of the window
    EXPECT_FALSE(edit->IsEditFocused());
    EXPECT_EQ(edit->GetEditText(), L"Mouse 2");
    EXPECT_EQ(edit->GetTitle(), L"Mouse 2");
    EXPECT_EQ(Codes(), (std::vector<unsigned>{NOTIFY_EDIT_BEGIN, NOTIFY_EDIT_END}));
}

TEST_F(EditFixture, ClosingUnchangedSendsEditEndWithoutRebuildingTheFaces)
{
    // "x" followed by a backspace leaves the text equal to "same", so closing counts as unchanged.
    edit->SetEditText(L"same");
    edit->ShowEdit();
    Type(L"x");
    Key(VK_BACK);
    owner.Clear();
    edit->HideEdit();
    EXPECT_EQ(Codes(), std::vector<unsigned>{NOTIFY_EDIT_END});
    // The rebuilds counter counts repaint requests made with redraw set, so 0 means closing did
    // not ask for a redraw.
    EXPECT_EQ(owner.rebuilds, 0);
    // A second close of a closed box says nothing more.
    edit->HideEdit();
    EXPECT_EQ(Codes().size(), 1u);
    // A changed text does rebuild.
    edit->ShowEdit();
    Type(L"!");
    owner.Clear();
    edit->HideEdit();
    EXPECT_GT(owner.rebuilds, 0);
    EXPECT_EQ(edit->GetEditText(), L"same!");
}

TEST_F(EditFixture, EnterCommitsEscapeRestoresTabMovesOn)
{
    edit->SetEditText(L"start");
    edit->ShowEdit();
    Type(L"ed");
    // Escape throws away the typed "ed" and brings back "start".
    Key(VK_ESCAPE);
    EXPECT_FALSE(edit->IsEditFocused());
    EXPECT_EQ(edit->GetEditText(), L"start");

    edit->ShowEdit();
    Type(L"ed");
    Key(VK_RETURN);
    EXPECT_FALSE(edit->IsEditFocused());
    EXPECT_EQ(edit->GetEditText(), L"started");

    // Tab focus opens a box; Tab again closes it and opens the next one.
    dlg.GetPaintManager().SetFocusControl(edit);
    EXPECT_TRUE(edit->IsEditFocused());
    owner.Clear();
    MSG tab{};
    tab.window = dlg.GetSafeHwnd();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    // PreTranslateMessage returns 1 for the Tab key, showing that it handled the key itself. Focus
    // moves from edit 7 to edit 8, ending one session and beginning the next.
    EXPECT_EQ(dlg.GetPaintManager().PreTranslateMessage(tab), 1);
    EXPECT_FALSE(edit->IsEditFocused());
    EXPECT_TRUE(other->IsEditFocused());
    ASSERT_EQ(owner.events.size() >= 2, true);
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_END)[0].id, 7u);
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_BEGIN)[0].id, 8u);
}

TEST_F(EditFixture, SpaceWhileEditingSendsPressThenClickAndIsTyped)
{
    edit->ShowEdit();
    owner.Clear();
    // A key down and key up with its text between them, which is the order a real Space press
    // arrives in.
    ws::InjectKey(VK_SPACE, true);
    ws::InjectText(L" ");
    ws::InjectKey(VK_SPACE, false);
    ws::PumpMessages();
    // Exactly two events are sent: press, then click. The space is also typed into the box.
    ASSERT_EQ(owner.events.size(), 2u);
    EXPECT_EQ(owner.events[0].code, unsigned(NOTIFY_PRESS));
    EXPECT_EQ(owner.events[1].code, unsigned(NOTIFY_CLICK));
    EXPECT_EQ(edit->GetEditText(), L" ");
}

TEST_F(EditFixture, BadInputIsTrimmedFilteredOrRefused)
{
    struct Case
    {
        const char* name;
        int numbersOnly;
        std::string clipboard;
        std::wstring expected;
    };
    // The control-character input is split into two literals so that the 'c' is not read as part
    // of the \x01 escape. In the expected text the tab has become a space, and \x01 and ESC are
    // gone.
    const Case cases[] = {
        {"long paste stops at the default limit of 120", 0, std::string(200, 'a'), std::wstring(120, L'a')},
        {"control characters are dropped", 0,
         "a\tb\x01"
         "c\x1b[0m",
         L"a bc[0m"},
        {"a multi-line paste keeps its first line", 0, "first\r\nsecond", L"first"},
        {"broken UTF-8 shows replacement characters", 0, "x\xC3\xFFy", L"x\xFFFD\xFFFDy"},
        {"numbers only keeps the digits", 1, "DPI 1,600", L"1600"},
    };
    for (const Case& c : cases) {
        edit->SetEditText(L"");
        edit->SetNumberOnly(c.numbersOnly);
        edit->ShowEdit();
        ws::InjectClipboardBytes(c.clipboard);
        Key('V', VK_CONTROL);
        // The "x" is typed only in the numbers-only case, to show that a typed letter is dropped
        // there.
        Type(c.numbersOnly ? L"x" : L""); // typed letters never reach a numbers-only box
        // Closing commits the box, so the text read next is the committed one.
        edit->HideEdit();
        EXPECT_EQ(edit->GetEditText(), c.expected) << c.name;
    }
}

TEST_F(EditFixture, IconButtonClosesTheBoxAndReportsItsOwnEvents)
{
    edit->SetIconImage(L"icon/icon_arrow_up.png", 4);
    CRect icon = edit->GetIconRect();
    ASSERT_FALSE(icon.IsRectEmpty());
    // The icon's right edge sits 9 pixels inside the edit's right edge, and the icon is centred
    // vertically on the edit.
    EXPECT_EQ(icon.right, edit->GetRect().right - 9);
    EXPECT_EQ(icon.CenterPoint().y, edit->GetRect().CenterPoint().y);
    edit->ShowEdit();
    owner.Clear();
    Click(icon.CenterPoint());
    std::vector<unsigned> codes;
    for (const Event& e : owner.events)
        codes.push_back(e.code);
    // Clicking the icon first ends the open edit and then reports item press, edit button and
    // click, in that order.
    EXPECT_EQ(codes,
              (std::vector<unsigned>{NOTIFY_EDIT_END, NOTIFY_ITEM_PRESS, NOTIFY_EDIT_BUTTON, NOTIFY_CLICK}));
    EXPECT_FALSE(edit->IsEditFocused());
}

TEST_F(EditFixture, PasswordReadOnlyAndDisabled)
{
    edit->EnablePassWord(1);
    edit->SetEditText(L"abc");
    // By default a password shows one U+25CF character per typed character.
    EXPECT_EQ(edit->GetTitleEx(), std::wstring(3, L'\x25CF'));
    edit->SetPassWordChar(L'*');
    EXPECT_EQ(edit->GetTitleEx(), L"***");
    edit->ShowEdit();
    Key('A', VK_CONTROL);
    ws::SetClipboardText(L"before");
    Key('C', VK_CONTROL);
    // After select-all and copy on a password box, the clipboard still holds the text placed there
    // before.
    EXPECT_EQ(ws::GetClipboardText(), L"before"); // a password is never copied
    edit->HideEdit();

    owner.Clear();
    edit->SetReadOnly(1);
    // A read-only box does not open when ShowEdit is called.
    edit->ShowEdit();
    EXPECT_FALSE(edit->IsEditFocused());
    edit->SetReadOnly(0);
    edit->SetEnabled(0);
    EXPECT_EQ(edit->GetState(), EDIT_STATE_DISABLED);
    // A click on a disabled edit neither opens the box nor sends begin or end notifications.
    Click(edit->GetRect().CenterPoint());
    EXPECT_FALSE(edit->IsEditFocused());
    EXPECT_TRUE(Codes().empty());
}

TEST_F(EditFixture, InputMethodCompositionIsShownThenCommitted)
{
    edit->ShowEdit();
    // While composing, the text is held as preedit in the editor's model and is not yet part of
    // the edit text.
    ws::InjectComposition(L"\x306B\x307B", 2);
    ws::PumpMessages();
    ASSERT_NE(edit->GetEditWindow(), nullptr);
    EXPECT_EQ(edit->GetEditWindow()->Editor().Model().Preedit(), L"\x306B\x307B");
    EXPECT_EQ(edit->GetEditText(), L"");
    // The committed text arrives as ordinary text, and then the composition is cleared with an
    // empty string.
    ws::InjectText(L"\x65E5\x672C");
    ws::InjectComposition(L"", 0);
    ws::PumpMessages();
    EXPECT_EQ(edit->GetEditText(), L"\x65E5\x672C");
    // Losing the window's keyboard closes and commits.
    ws::SetFocus(0);
    ws::PumpMessages();
    EXPECT_FALSE(edit->IsEditFocused());
    EXPECT_EQ(edit->GetTitle(), L"\x65E5\x672C");
}

TEST_F(EditFixture, TypedTextIsPaintedInTheBox)
{
    // A dark background makes the light glyphs stand out when the pixels are counted.
    edit->SetEditBKColor(RGB(0x22, 0x25, 0x27));
    edit->ShowEdit();
    Type(L"WWWW");
    ws::PumpMessages();
    auto frame = ws::CaptureWindow(dlg.GetSafeHwnd());
    ASSERT_TRUE(frame);
    CRect box = edit->EditRect();
    int bright = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.left + 60; ++x)
            if ((frame->GetPixel(x, y) & 0xFF) > 0xC0) ++bright;
    EXPECT_GT(bright, 20); // white glyphs on the dark box
}

} // namespace

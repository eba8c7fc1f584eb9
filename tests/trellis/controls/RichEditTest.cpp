// The rich edit box and its variants: text and line interface, one format, history, RTF in
// and out (including damaged RTF), the spin boxes' value rules, and the value editor of
// ColorButtonEx that now opens for real.
#include "ControlHarness.h"
#include "TempFolder.h"

#include "platform/Text.h"
#include "trellis/controls/CLogonEdit.h"
#include "trellis/controls/CSpinButton.h"
#include "trellis/controls/ColorButtonEx.h"
#include "trellis/controls/MEditEx.h"
#include "trellis/controls/MRichEdit.h"
#include "trellis/controls/MSpinButton.h"
#include "trellis/controls/RtfText.h"
#include "trellis/controls/ValueEditWnd.h"
#include "trellis/core/MDialog.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace DUI;
using namespace testing_controls;
namespace ws = platform::ui;

namespace {

// Controls in these tests sit right on the dialog (their boxes are seen only while their
// parents are); the dialog records what they report.
class RecordingDialog : public MDialog
{
public:
    // Every notification goes to the RecordingOwner, so tests can use its Of and Clear.
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override
    {
        owner.OnBaseMessage(id, code, wParam, lParam);
        return 0;
    }
    RecordingOwner owner;
};

class RichFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PaintManager::SetPaintPauseMs(0);
        ASSERT_NE(dlg.Create(0, L"rich", WS_POPUP, 0, CRect(0, 0, 500, 300)), HWND(0));
        dlg.ShowWindow(SW_SHOW);
        // Injected keys and text go to the focused window, so the dialog takes the focus before
        // any test types.
        ws::SetFocus(dlg.GetSafeHwnd());
    }
    void TearDown() override { dlg.DestroyWindow(); }
    template <class T> T* Add(T* control)
    {
        // The control is given the dialog's paint manager before it is added; the pump then lets
        // the control's window state settle before the test uses it.
        control->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, control);
        ws::PumpMessages();
        return control;
    }
    // Pressing the modifier first and releasing it last makes the key arrive as a chord, such as
    // Ctrl+A.
    void Key(unsigned vk, unsigned modifier = 0)
    {
        if (modifier) ws::InjectKey(modifier, true);
        ws::InjectKey(vk, true);
        ws::InjectKey(vk, false);
        if (modifier) ws::InjectKey(modifier, false);
        ws::PumpMessages();
    }
    void Click(CPoint p)
    {
        // The move comes before the press so the control under the point sees the pointer before
        // the button goes down.
        ws::InjectMouseMove(dlg.GetSafeHwnd(), p);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, 0, true);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, 0, false);
        ws::PumpMessages();
    }

    RecordingDialog dlg;
    RecordingOwner& owner = dlg.owner;
};

TEST_F(RichFixture, TextLinesAndSelection)
{
    auto* rich = Add(new MRichEdit(&dlg, 3, CRect(10, 10, 210, 150), 1, 1));
    rich->SetWindowText(L"first line\nsecond\nthird");
    // The length is 10 + 1 + 6 + 1 + 5 = 23, each newline counting as one character.
    EXPECT_EQ(rich->GetTextLength(), 23);
    EXPECT_EQ(rich->GetLineCount(), 3);
    EXPECT_EQ(rich->GetLine(1), L"second");
    EXPECT_EQ(rich->LineIndex(2), 18);
    EXPECT_EQ(rich->LineIndex(7), -1);
    // Character 12 lies in "second" (11..16), which is 6 long.
    EXPECT_EQ(rich->LineFromChar(12), 1);
    EXPECT_EQ(rich->LineLength(12), 6);
    EXPECT_GT(rich->PosFromChar(12).y, rich->PosFromChar(0).y);

    rich->SetSel(6, 10);
    EXPECT_EQ(rich->GetSelText(), L"line");
    // Replacing "line" with "row" shortens the text by one, so its first 9 characters read "first
    // row".
    rich->ReplaceSel(L"row");
    EXPECT_EQ(rich->GetTextRange(0, 9), L"first row");
    EXPECT_EQ(rich->GetModify(), 1);
    rich->SetSelAll();
    long s, e;
    rich->GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, rich->GetTextLength());
    rich->SetSelNone();
    rich->GetSel(s, e);
    EXPECT_EQ(s, e);
    rich->AppendText(L"!");
    EXPECT_EQ(rich->GetWindowText().back(), L'!');
    EXPECT_TRUE(rich->CanUndo());
    rich->Undo();
    EXPECT_NE(rich->GetWindowText().back(), L'!');
    EXPECT_TRUE(rich->CanRedo());
    EXPECT_EQ(rich->SetZoom(2, 1), 1);
    // A zoom of 2/1 is accepted and 65/1 is refused; only these two ratios are checked.
    EXPECT_EQ(rich->SetZoom(65, 1), 0);
}

TEST_F(RichFixture, TypingGoesInAfterAClickAndEnterMakesANewLine)
{
    auto* rich = Add(new MRichEdit(&dlg, 3, CRect(10, 10, 210, 150), 1, 1));
    // The Notes subclass records every code passed to OnTxNotify; with only ENM_CHANGE in its
    // mask, typing one "x" yields exactly one EN_CHANGE.
    struct Notes : MRichEdit
    {
        using MRichEdit::MRichEdit;
        void OnTxNotify(unsigned code, void*) override { codes.push_back(code); }
        std::vector<unsigned> codes;
    };
    auto* noted = Add(new Notes(&dlg, 4, CRect(220, 10, 400, 150), 1, 1));
    noted->SetEventMask(ENM_CHANGE);
    // (100, 50) lies in the first box (10..210); (300, 50) lies in the second (220..400).
    Click(CPoint(100, 50));
    ws::InjectText(L"ab");
    ws::PumpMessages();
    Key(VK_RETURN);
    ws::InjectText(L"c");
    ws::PumpMessages();
    EXPECT_EQ(rich->GetWindowText(), L"ab\nc");
    Click(CPoint(300, 50));
    ws::InjectText(L"x");
    ws::PumpMessages();
    EXPECT_EQ(noted->GetWindowText(), L"x");
    EXPECT_EQ(noted->codes, std::vector<unsigned>{EN_CHANGE});
    EXPECT_EQ(rich->GetWindowText(), L"ab\nc"); // the first box lost the keyboard
}

TEST(RtfText, WritesAndReadsBackWhatTheBoxCanShow)
{
    RtfDocument doc;
    // The text mixes an accented letter, braces and a backslash (which RTF has to escape), CJK, a
    // character beyond the BMP, a newline and a tab.
    doc.text = L"Caf\x00E9 {x} \\ 灯光 \x1F600\n\tend";
    doc.format.face = L"Open Sans";
    doc.format.sizePx = 20;
    doc.format.style = ws::kFontBold | ws::kFontUnderline;
    doc.format.color = 0xFF20A0FF;
    doc.align = 1;
    RtfDocument back;
    ASSERT_EQ(ReadRtf(WriteRtf(doc), back), RtfReadStatus::Ok);
    EXPECT_EQ(back.text, doc.text);
    EXPECT_EQ(back.format.face, doc.format.face);
    EXPECT_EQ(back.format.sizePx, 20);
    EXPECT_EQ(back.format.style, doc.format.style);
    EXPECT_EQ(back.format.color, doc.format.color);
    EXPECT_EQ(back.align, 1u);
}

TEST(RtfText, ReadsDocumentsOfOtherWritersAndDamagedOnes)
{
    struct Case
    {
        const char* name;
        std::string rtf;
        RtfReadStatus status;
        std::wstring text;
    };
    // The text is "a", then 200 nested groups around "b"; the reader stops at the nesting limit
    // and keeps only "a".
    std::string deep = "{\\rtf1 a";
    for (int i = 0; i < 200; ++i)
        deep += "{";
    deep += "b";
    for (int i = 0; i < 200; ++i)
        deep += "}";
    deep += "}";
    const Case cases[] = {
        {"unknown words and destinations skipped",
         "{\\rtf1\\ansi{\\*\\unknowndest junk}{\\info{\\title T}}\\madeup12 Hello\\par World}",
         RtfReadStatus::Ok, L"Hello\nWorld"},
        {"code page bytes and unicode with fallback", "{\\rtf1 caf\\'e9 \\u28783?\\uc2\\u20809xx!}",
         RtfReadStatus::Ok, L"caf\x00E9 灯光!"},
        {"truncated in a group keeps what came before", "{\\rtf1 kept{\\b bold", RtfReadStatus::Truncated,
         L"keptbold"},
        {"truncated inside an escape", "{\\rtf1 ab\\'4", RtfReadStatus::Truncated, L"ab"},
        {"too deep stops there", deep, RtfReadStatus::TooDeep, L"a"},
        {"not RTF", "plain text", RtfReadStatus::NotRtf, L""},
        {"empty", "", RtfReadStatus::NotRtf, L""},
        {"huge numbers are harmless", "{\\rtf1\\fs99999999999999\\u99999999999?x}", RtfReadStatus::Ok, L"x"},
    };
    for (const Case& c : cases) {
        RtfDocument doc;
        EXPECT_EQ(ReadRtf(c.rtf, doc), c.status) << c.name;
        EXPECT_EQ(doc.text, c.text) << c.name;
    }
}

TEST_F(RichFixture, StreamsLoadsAndSavesRtf)
{
    auto* rich = Add(new MRichEdit(&dlg, 3, CRect(10, 10, 210, 150), 1, 1));
    // The fixture is read whole in binary mode, so its bytes reach StreamIn unchanged.
    std::ifstream in(std::string(KORVANE_FIXTURES_DIR) + "/rtf/formatted.rtf", std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(rich->StreamIn(SF_RTF, data), 0);
    EXPECT_EQ(rich->GetWindowText(), L"Lighting caf\x00E9\n灯光 \tend\n");
    EXPECT_EQ(rich->GetDefaultCharFormat().face, L"Arial");
    EXPECT_TRUE(rich->GetDefaultCharFormat().style & ws::kFontBold);
    EXPECT_EQ(rich->GetDefaultCharFormat().color, 0xFFFF0000u);
    EXPECT_EQ(rich->GetParaFormat().align, 1u);

    TempFolder tmp;
    const std::wstring path = platform::FromUtf8(tmp.File("out.rtf"));
    // SaveRtf and LoadRtf return 1 on success and 0 when the path cannot be opened, as the two
    // paths under /nonexistent show.
    ASSERT_EQ(rich->SaveRtf(path), 1);
    auto* other = Add(new MRichEdit(&dlg, 4, CRect(220, 10, 400, 150), 1, 1));
    ASSERT_EQ(other->LoadRtf(path), 1);
    EXPECT_EQ(other->GetWindowText(), rich->GetWindowText());
    EXPECT_EQ(other->LoadRtf(L"/nonexistent/x.rtf"), 0);
    EXPECT_EQ(rich->SaveRtf(L"/nonexistent/dir/x.rtf"), 0);
    // Plain text streamed as RTF is taken as text.
    other->StreamIn(SF_RTF, "just words");
    EXPECT_EQ(other->GetWindowText(), L"just words");
    EXPECT_EQ(other->StreamOut(SF_TEXT), "just words");
}

TEST_F(RichFixture, SpinBoxStepsClampsAndTakesTypedNumbers)
{
    auto* spin = Add(new CSpinButton(&dlg, 9, CRect(10, 10, 130, 40), 1, 1));
    // The range is 0..10 with a step of 3; the click 10 pixels in from the right edge near the top
    // hits the up button.
    spin->SetRange(0, 10);
    spin->SetStep(3);
    owner.Clear();
    Click(spin->GetRect().TopLeft() + CPoint(spin->GetRect().Width() - 10, 8)); // the up button
    EXPECT_EQ(spin->GetPos(), 3);
    spin->SetControlFocus(1);
    Key(VK_UP);
    Key(VK_UP);
    // The three presses go 3 to 6 to 9, then to 10 rather than 12.
    Key(VK_UP); // clamped at 10
    EXPECT_EQ(spin->GetPos(), 10);
    // Ctrl+A selects the field's text, so the typed "7" replaces it, and Enter commits it.
    Key('A', VK_CONTROL);
    ws::InjectText(L"7");
    ws::PumpMessages();
    Key(VK_RETURN);
    EXPECT_EQ(spin->GetPos(), 7);
    Key('A', VK_CONTROL);
    ws::InjectText(L"x1");
    ws::PumpMessages();
    // The field also goes back to showing "7".
    Key(VK_RETURN); // not a number: the value stays
    EXPECT_EQ(spin->GetPos(), 7);
    EXPECT_EQ(spin->GetWindowText(), L"7");
    std::vector<unsigned> values;
    for (const Event& e : owner.Of(NOTIFY_SPIN_CHANGE))
        values.push_back(e.wParam);
    // Each accepted change notifies once with the new value; the rejected "x1" sends nothing.
    EXPECT_EQ(values, (std::vector<unsigned>{3, 6, 9, 10, 7}));

    auto* panel = Add(new MSpinButton(&dlg, 12, CRect(10, 60, 130, 90), 1, 1));
    panel->SetRange(-5, 5);
    // SetPos returns the clamped value.
    EXPECT_EQ(panel->SetPos(-9), -5);
    EXPECT_EQ(panel->GetPos(), -5);
}

TEST_F(RichFixture, VariantsDrawTheirFrames)
{
    auto* ex = Add(new MEditEx(&dlg, 20, CRect(10, 10, 200, 42), 1, 1));
    ex->SetTipText(L"Search");
    auto* logon = Add(new CLogonEdit(&dlg, 21, CRect(10, 60, 200, 92), 1, 1));
    logon->SetWindowText(L"user");
    ws::PumpMessages();
    // The face is 0 at rest, 2 with focus and 3 when disabled.
    EXPECT_EQ(ex->GetFace(), 0);
    ex->SetControlFocus(1);
    EXPECT_EQ(ex->GetFace(), 2);
    ex->SetEnabled(0);
    EXPECT_EQ(ex->GetFace(), 3);
    dlg.GetPaintManager().Invalidate();
    ws::PumpMessages();
    // The capture follows an invalidate and a pump, so the frame shows the disabled state just
    // set.
    auto frame = ws::CaptureWindow(dlg.GetSafeHwnd());
    ASSERT_TRUE(frame);
    // The underline of the logon field is there.
    EXPECT_NE(frame->GetPixel(100, 91), frame->GetPixel(100, 80));
}

TEST_F(RichFixture, ColorButtonValueEditorOpensOverTheBandAndCommitsNumbersOnly)
{
    auto* stage = Add(new ColorButtonEx(&dlg, 30, CRect(20, 20, 120, 80), L"800", 1, 1));
    stage->CalcTextRect(20);
    ASSERT_EQ(stage->ShowEdit(), 1);
    ASSERT_NE(stage->GetEditWindow(), nullptr);
    EXPECT_EQ(stage->GetEditWindow()->GetWindowText(), L"800");
    // The value becomes 1600 rather than 8001600, so the typed text replaced the "800" shown.
    ws::InjectText(L"1600");
    ws::PumpMessages();
    Key(VK_RETURN);
    EXPECT_FALSE(stage->IsEditing());
    EXPECT_EQ(stage->GetValue(), 1600);
    EXPECT_EQ(owner.Of(NOTIFY_VALUE_EDITED).size(), 1u);

    ASSERT_EQ(stage->ShowEdit(), 1);
    ws::InjectText(L"abc");
    ws::PumpMessages();
    // (400, 250) is far from the button at 20..120 x 20..80.
    Click(CPoint(400, 250)); // elsewhere: committed, but not a number
    EXPECT_FALSE(stage->IsEditing());
    EXPECT_EQ(stage->GetValue(), 1600);
    ASSERT_EQ(stage->ShowEdit(), 1);
    ws::InjectText(L"5");
    ws::PumpMessages();
    // Escape drops the typed "5", and the value stays at 1600.
    Key(VK_ESCAPE);
    EXPECT_EQ(stage->GetValue(), 1600);
    // Each of the three sessions (closed by Enter, by a click and by Escape) sends one begin and
    // one end.
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_BEGIN).size(), 3u);
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_END).size(), 3u);
}

} // namespace

// The text entry engine on its own: filtering, the limit, boundaries, undo, clipboard and the
// caret's moves through shaped (also right-to-left) text.
#include "platform/ui/TextEditor.h"
#include "platform/ui/WindowSystem.h"

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// One filter case: the two options set on a fresh model, the raw input and what Filter must
// return.
struct FilterCase
{
    const char* name;
    bool multiLine;
    bool numbersOnly;
    std::wstring in;
    std::wstring out;
};

TEST(TextEditModel, FilterTakesOnlyWhatTheBoxCanHold)
{
    // wchar_t holds a whole code point here, so a UTF-16 pair in the input is expected back as a
    // single unit, and 0x110000 is past the last code point.
    const FilterCase cases[] = {
        {"plain", false, false, L"abc", L"abc"},
        {"control characters dropped", false, false,
         L"a\x01"
         L"b\x7F"
         L"c\x85"
         L"d\x1B",
         L"abcd"},
        {"single line takes the first line", false, false, L"one\r\ntwo", L"one"},
        {"tab becomes a space on one line", false, false, L"a\tb", L"a b"},
        {"multi-line keeps lines, CRLF folded", true, false, L"one\r\ntwo\rthree\n", L"one\ntwo\nthree\n"},
        {"multi-line keeps tabs", true, false, L"a\tb", L"a\tb"},
        {"numbers only", false, true, L"1a2-3 4.5", L"12345"},
        {"numbers only drops full-width digits", false, true,
         L"\xFF11"
         L"7",
         L"7"},
        {"surrogate pair joined", false, false, std::wstring{L'x', wchar_t(0xD83D), wchar_t(0xDE00)},
         std::wstring{L'x', wchar_t(0x1F600)}},
        {"lone surrogates dropped", false, false, std::wstring{wchar_t(0xD800), L'a', wchar_t(0xDC00)}, L"a"},
        {"out of range dropped", false, false, std::wstring{L'a', wchar_t(0x110000)}, L"a"},
    };
    for (const FilterCase& c : cases) {
        // A new model per case keeps one case's options from reaching the next.
        TextEditModel m;
        m.Options().multiLine = c.multiLine;
        m.Options().numbersOnly = c.numbersOnly;
        EXPECT_EQ(m.Filter(c.in), c.out) << c.name;
    }
}

struct LimitCase
{
    const char* name;
    std::wstring before;
    int limit;
    std::wstring paste;
    std::wstring after;
};

TEST(TextEditModel, LimitCountsUtf16UnitsAndNeverSplitsACharacter)
{
    const std::wstring flag = L"\x1F1E9\x1F1EA"; // a regional-indicator pair: one grapheme, 4 units
    const std::wstring eAcute = L"e\x0301";      // e + combining acute: one grapheme, 2 units
    // In "astral character needs two units", 4 + 2 = 6 exceeds 5 and nothing goes in; for the
    // flag, 1 + 4 = 5 exceeds 4; for é, 3 + 2 = 5 exceeds 4, so the whole cluster is refused, not
    // just the e.
    const LimitCase cases[] = {
        {"fits", L"ab", 5, L"cd", L"abcd"},
        {"cut at the limit", L"ab", 5, L"cdefgh", L"abcde"},
        {"full box takes nothing", L"abcde", 5, L"x", L"abcde"},
        {"astral character needs two units", L"abcd", 5, L"\x1F600", L"abcd"},
        {"astral character fits in two", L"abc", 5, L"\x1F600z", L"abc\x1F600"},
        {"flag is taken whole or not at all", L"a", 4, flag, L"a"},
        {"flag fits", L"", 4, flag + L"x", flag},
        {"combining mark stays with its letter", L"abc", 4, eAcute, L"abc"},
        {"no limit", L"", 0, std::wstring(500, L'x'), std::wstring(500, L'x')},
    };
    for (const LimitCase& c : cases) {
        TextEditModel m;
        m.SetText(c.before);
        m.Options().limit = c.limit;
        m.Insert(c.paste);
        EXPECT_EQ(m.Text(), c.after) << c.name;
        // After every insert, cut short or not, the caret sits between whole graphemes.
        EXPECT_TRUE(m.IsGraphemeBoundary(m.Caret())) << c.name;
    }
}

TEST(TextEditModel, LimitLeavesRoomOfTheReplacedSelection)
{
    TextEditModel m;
    m.Options().limit = 5;
    m.SetText(L"abcde");
    // The 3 selected units count as free room: 5 - 3 = 2 stay, which leaves space for 3 of the 4
    // new letters.
    m.SetSelection(1, 4); // "bcd"
    EXPECT_TRUE(m.Insert(L"XYZW"));
    EXPECT_EQ(m.Text(), L"aXYZe");
}

TEST(TextEditModel, CaretAndDeletionStepOverWholeGraphemes)
{
    TextEditModel m;
    // The indices are a = 0, e = 1, the combining mark = 2, z = 3 and the end = 4.
    m.SetText(L"ae\x0301z"); // a, é (two code points), z
    EXPECT_EQ(m.PrevGrapheme(4), 3u);
    EXPECT_EQ(m.PrevGrapheme(3), 1u);
    EXPECT_EQ(m.NextGrapheme(1), 3u);
    m.SetSelection(2, 2); // inside the é: snapped back to its start
    EXPECT_EQ(m.Caret(), 1u);
    // The caret goes after the é, so one backspace removes both of its units.
    m.MoveCaret(3, false);
    EXPECT_TRUE(m.DeleteBackward(false));
    EXPECT_EQ(m.Text(), L"az");
}

TEST(TextEditModel, WordMovesAndWordDeletion)
{
    TextEditModel m;
    m.SetText(L"alpha beta, gamma");
    // Punctuation and spaces are skipped, so from "beta" the next word start is "gamma" at 12.
    EXPECT_EQ(m.NextWord(0), 6u);  // start of "beta"
    EXPECT_EQ(m.NextWord(6), 12u); // start of "gamma"
    EXPECT_EQ(m.PrevWord(17), 12u);
    EXPECT_EQ(m.PrevWord(12), 6u);
    EXPECT_EQ(m.PrevWord(8), 6u);
    m.MoveCaret(17, false);
    // Passing true deletes a whole word: backward from the end removes "gamma", and forward from 0
    // removes "alpha ".
    m.DeleteBackward(true);
    EXPECT_EQ(m.Text(), L"alpha beta, ");
    m.MoveCaret(0, false);
    m.DeleteForward(true);
    EXPECT_EQ(m.Text(), L"beta, ");
}

TEST(TextEditModel, TypingIsUndoneAWordAtATimeAndRedoneAgain)
{
    TextEditModel m;
    // Inserting with true groups typed characters; each undo step takes back one word and the
    // space after it, with the caret at the end of what remains.
    for (wchar_t c : std::wstring(L"one two"))
        m.Insert(std::wstring(1, c), true);
    EXPECT_EQ(m.Text(), L"one two");
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), L"one ");
    EXPECT_EQ(m.Caret(), 4u);
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), L"");
    EXPECT_FALSE(m.Undo());
    EXPECT_TRUE(m.Redo());
    EXPECT_EQ(m.Text(), L"one ");
    // A new edit drops what could have been redone.
    m.Insert(L"X");
    EXPECT_FALSE(m.CanRedo());
    EXPECT_EQ(m.Text(), L"one X");
}

TEST(TextEditModel, ReadOnlyRefusesEveryEdit)
{
    TextEditModel m;
    m.SetText(L"keep");
    // readOnly is set after SetText, and from then on every edit returns false.
    m.Options().readOnly = true;
    m.SelectAll();
    EXPECT_FALSE(m.Insert(L"x"));
    EXPECT_FALSE(m.DeleteBackward(false));
    EXPECT_FALSE(m.DeleteSelection());
    EXPECT_EQ(m.Text(), L"keep");
}

TEST(TextEditor, ClipboardCutCopyPasteAndPasswordStaysInside)
{
    TextEditor e;
    e.SetViewSize({200, 24});
    e.SetText(L"secret");
    e.Model().SelectAll();
    // Copy puts the selection on the clipboard; with password set, Copy fails and Cut leaves both
    // the clipboard and the text untouched.
    EXPECT_TRUE(e.Copy());
    EXPECT_EQ(GetClipboardText(), L"secret");
    e.Model().Options().password = true;
    SetClipboardText(L"other");
    EXPECT_FALSE(e.Copy());
    e.Cut();
    EXPECT_EQ(GetClipboardText(), L"other");
    EXPECT_EQ(e.Text(), L"secret");
    e.Model().Options().password = false;
    e.Model().MoveCaret(6, false);
    // The last two OnKeyDown arguments are shift and ctrl: Ctrl+X cuts the whole selection, two
    // Ctrl+V paste twice, and Ctrl+Z undoes one paste.
    e.OnKeyDown(VK_HOME, true, false); // shift+Home selects to the start
    e.OnKeyDown('X', false, true);
    EXPECT_EQ(GetClipboardText(), L"secret");
    EXPECT_EQ(e.Text(), L"");
    e.OnKeyDown('V', false, true);
    e.OnKeyDown('V', false, true);
    EXPECT_EQ(e.Text(), L"secretsecret");
    e.OnKeyDown('Z', false, true);
    EXPECT_EQ(e.Text(), L"secret");
}

TEST(TextEditor, InvalidUtf8OnTheClipboardArrivesAsReplacementCharacters)
{
    TextEditor e;
    e.SetViewSize({200, 24});
    // 0xFF never occurs in UTF-8, and 0xC3 is followed by 0x01 instead of a continuation byte;
    // each bad spot becomes U+FFFD, and the control character is dropped.
    InjectClipboardBytes(std::string("ok\xFF\xC3", 4) + "\x01" + "end");
    e.Paste();
    EXPECT_EQ(e.Text(), L"ok\xFFFD\xFFFD"
                        L"end");
}

TEST(TextEditor, CharactersAsUtf16UnitsArePutTogether)
{
    TextEditor e;
    e.SetViewSize({200, 24});
    // A high half followed by a low half is joined into one character; the second low half has
    // nothing to pair with and is dropped.
    e.OnChar(wchar_t(0xD83D));
    e.OnChar(wchar_t(0xDE00));
    e.OnChar(wchar_t(0xDE00)); // a lone low half
    e.OnChar(L'\x08');         // Backspace comes as a key, never as a character
    e.OnChar(L'!');
    EXPECT_EQ(e.Text(), std::wstring(L"\x1F600!"));
}

TEST(TextEditor, PreeditIsShownAtTheCaretAndReplacedByTheCommit)
{
    TextEditor e;
    e.SetViewSize({200, 24});
    e.SetText(L"ab");
    e.Model().MoveCaret(1, false);
    Rect plain = e.CaretRect();
    // The 1 puts the caret after the first composed character; the composition is shown but is not
    // part of the text.
    unsigned r = e.OnComposition(L"\x306B\x307B", 1);
    EXPECT_TRUE(r & kEditCaret);
    EXPECT_EQ(e.Text(), L"ab"); // not part of the text yet
    // The caret is drawn inside the composition (after its first character), the "b" after it.
    EXPECT_GT(e.CaretRect().left, plain.left);
    EXPECT_LT(e.CaretRect().left, e.Layout().CaretRect(1).left);
    EXPECT_EQ(e.OnKeyDown(VK_LEFT, false, false), kEditHandled); // keys belong to the input method
    // The commit arrives as an ordinary character, and the empty composition then clears the
    // preedit.
    e.OnChar(L'\x65E5');
    e.OnComposition(L"", 0);
    EXPECT_EQ(e.Text(), L"a\x65E5"
                        L"b");
    EXPECT_TRUE(e.Model().Preedit().empty());
}

TEST(TextEditor, ArrowsMoveVisuallyThroughRightToLeftText)
{
    TextEditor e;
    e.SetViewSize({300, 24});
    // Hebrew "shalom": an all right-to-left line; its logical start is at the right.
    e.SetText(L"\x05E9\x05DC\x05D5\x05DD");
    // Caret 0 is at the right end of this line.
    e.Model().MoveCaret(0, false);
    Rect start = e.CaretRect();
    e.OnKeyDown(VK_LEFT, false, false);
    EXPECT_EQ(e.Model().Caret(), 1u); // left goes forward in reading order
    EXPECT_LT(e.CaretRect().left, start.left);
    e.OnKeyDown(VK_RIGHT, false, false);
    EXPECT_EQ(e.Model().Caret(), 0u);
    // Mixed text: Home/End are logical, the hit test finds the position under the pointer.
    e.SetText(L"abc \x05D0\x05D1\x05D2");
    e.OnKeyDown(VK_HOME, false, false);
    EXPECT_EQ(e.Model().Caret(), 0u);
    Rect c2 = e.Layout().CaretRect(2);
    // Layout coordinates are offset by TextOrigin to give a point in the view.
    e.OnMouseDown({c2.left + e.TextOrigin().x, 12}, false, 1);
    e.OnMouseUp();
    EXPECT_EQ(e.Model().Caret(), 2u);
}

TEST(TextEditor, LongLineScrollsToKeepTheCaretInView)
{
    TextEditor e;
    // Eighty letters cannot fit in 60 pixels; SetText leaves the caret at the end, so the view is
    // scrolled to show it.
    e.SetViewSize({60, 24});
    e.SetText(std::wstring(80, L'w'));
    Rect c = e.CaretRect();
    EXPECT_GE(c.left, 0);
    EXPECT_LT(c.left, 60);
    EXPECT_GT(e.ScrollOffset().x, 0);
    e.OnKeyDown(VK_HOME, false, false);
    EXPECT_EQ(e.ScrollOffset().x, 0);
}

TEST(TextEditor, MultiLineWrapsAndMovesByLines)
{
    TextEditor e;
    e.Model().Options().multiLine = true;
    // A width of 80 forces the six words onto more than one line.
    e.SetViewSize({80, 200});
    e.SetText(L"one two three four five six");
    EXPECT_GT(e.Layout().LineCount(), 1);
    e.Model().MoveCaret(0, false);
    e.OnKeyDown(VK_DOWN, false, false);
    EXPECT_EQ(e.Layout().LineOfIndex(e.Model().Caret()), 1);
    e.OnKeyDown(VK_RETURN, false, false);
    EXPECT_NE(e.Text().find(L'\n'), std::wstring::npos);
    // Ctrl+End goes to the end of the whole text, not just the current line.
    e.OnKeyDown(VK_END, false, true);
    EXPECT_EQ(e.Model().Caret(), e.Text().size());
}

TEST(TextEditor, DoubleClickSelectsAWordAndShiftArrowsExtend)
{
    TextEditor e;
    e.SetViewSize({300, 24});
    e.SetText(L"alpha beta gamma");
    Rect c = e.Layout().CaretRect(7); // inside "beta"
    // A click count of 2 selects the word under the point, and the word also becomes the primary
    // selection.
    e.OnMouseDown({c.left + e.TextOrigin().x, 12}, false, 2);
    e.OnMouseUp();
    EXPECT_EQ(e.Model().SelectedText(), L"beta");
    EXPECT_EQ(GetPrimarySelectionText(), L"beta");
    // Shift+Ctrl+Right extends the selection to the start of the next word, taking in the space.
    e.OnKeyDown(VK_RIGHT, true, true);
    EXPECT_EQ(e.Model().SelectedText(), L"beta ");
    e.OnKeyDown(VK_RIGHT, false, false); // collapses to the end
    EXPECT_FALSE(e.Model().HasSelection());
}

} // namespace

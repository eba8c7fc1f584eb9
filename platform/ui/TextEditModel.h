#pragma once
// The text of an edit box and everything done to it, without any drawing: caret and
// selection, filtering of typed and pasted text, the length limit, undo and redo, and the
// input-method pre-edit string. Positions are indices into the text (one per code point) and
// always sit on grapheme boundaries, so a caret never stands inside a user-perceived
// character and an edit never splits one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct TextEditOptions
{
    bool multiLine = false;
    bool readOnly = false;
    bool numbersOnly = false; // only the digits 0-9 are taken
    bool password = false;    // the text can be neither copied nor cut
    // Longest text the user can type or paste, in UTF-16 code units (what the stored texts and
    // the device were sized for); 0 = no limit. Text set by the program is not cut.
    int limit = 0;
};

class TextEditModel
{
public:
    TextEditModel();

    TextEditOptions& Options() { return m_options; }
    const TextEditOptions& Options() const { return m_options; }

    const std::wstring& Text() const { return m_text; }
    // Replaces the whole text (made well-formed, nothing else filtered), puts the caret at the
    // end and forgets the undo history.
    void SetText(std::wstring_view text);
    // Grows with every change of the text (not of the caret); views rebuild on a new value.
    uint64_t Version() const { return m_version; }

    size_t Caret() const { return m_caret; }
    size_t Anchor() const { return m_anchor; }
    bool HasSelection() const { return m_caret != m_anchor; }
    size_t SelStart() const { return std::min(m_caret, m_anchor); }
    size_t SelEnd() const { return std::max(m_caret, m_anchor); }
    std::wstring SelectedText() const { return m_text.substr(SelStart(), SelEnd() - SelStart()); }
    // Both ends are clamped to the text and moved back to a grapheme boundary.
    void SetSelection(size_t anchor, size_t caret);
    void MoveCaret(size_t pos, bool extend) { SetSelection(extend ? m_anchor : pos, pos); }
    void SelectAll() { SetSelection(0, m_text.size()); }

    // Typed or pasted text replacing the selection: filtered for the options, cut at the last
    // grapheme that still fits the limit. `typing` lets consecutive keystrokes share one undo
    // step. True when the text changed.
    bool Insert(std::wstring_view text, bool typing = false);
    // Backspace / Delete: the selection, else one grapheme (or up to the word boundary).
    bool DeleteBackward(bool word);
    bool DeleteForward(bool word);
    bool DeleteSelection();
    // Replaces [from, to) with `text` as one undo step, unfiltered (the program's own edits).
    bool Replace(size_t from, size_t to, std::wstring_view text);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_undoPos > 0; }
    bool CanRedo() const { return m_undoPos < m_undo.size(); }
    // Ends the typing run, so the next keystroke starts a new undo step.
    void BreakUndoGroup() { m_typingRun = false; }
    void ClearUndo();

    // Grapheme and word boundaries (Unicode rules through the shaping library).
    size_t NextGrapheme(size_t pos) const;
    size_t PrevGrapheme(size_t pos) const;
    size_t NextWord(size_t pos) const; // start of the next word, or the end
    size_t PrevWord(size_t pos) const; // start of this or the previous word
    bool IsGraphemeBoundary(size_t pos) const;
    // Logical line (between line breaks) around pos.
    size_t LineStart(size_t pos) const;
    size_t LineEnd(size_t pos) const;

    // The input method's uncommitted text, shown at the caret but not part of the text.
    void SetPreedit(std::wstring_view text, int cursor);
    const std::wstring& Preedit() const { return m_preedit; }
    int PreeditCursor() const { return m_preeditCursor; }

    // Text as the options take it: well-formed, control characters removed, digits only when
    // asked (used by Insert; exposed for tests and callers that validate).
    std::wstring Filter(std::wstring_view text) const;
    // Length in UTF-16 code units.
    static size_t Utf16Length(std::wstring_view text);
    // Joins UTF-16 surrogate pairs held in separate units, drops lone surrogates and values
    // that are no code point.
    static std::wstring WellFormed(std::wstring_view text);

private:
    struct Step
    {
        size_t pos;
        std::wstring removed;
        std::wstring inserted;
        size_t anchorBefore, caretBefore;
    };
    void Apply(size_t pos, size_t removeCount, const std::wstring& insert, bool typing);
    void Changed();
    const std::vector<uint8_t>& Attrs() const;

    TextEditOptions m_options;
    std::wstring m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    uint64_t m_version = 1;
    std::vector<Step> m_undo;
    size_t m_undoPos = 0;
    bool m_typingRun = false;
    std::wstring m_preedit;
    int m_preeditCursor = 0;
    // Boundary flags per position (0..size): bit 0 grapheme boundary, bit 1 word start.
    mutable std::vector<uint8_t> m_attrs;
    mutable uint64_t m_attrsVersion = 0;
};

// Boundary flags of any text (bit 0 grapheme boundary, bit 1 word start), one per position
// 0..size.
std::vector<uint8_t> TextBoundaries(std::wstring_view text);

} // namespace platform::ui

/*
 * Holds the edited text with a caret, an anchor, an input-method pre-edit and an undo list, and
 * carries out the edits. Incoming text passes through WellFormed, which joins surrogate pairs and
 * drops invalid units. Typed or pasted text also passes through Filter, which applies the
 * single-line and numbers-only options. Apply then records an undo step, replaces the range, bumps
 * the version and puts the caret after the insertion. The version drives the cached grapheme and
 * word boundaries from TextBoundaries, which the grapheme and word motions use. Positions index
 * the wchar_t string, one code point each, while the length limit counts UTF-16 units.
 */
#include "platform/ui/TextEditModel.h"

#include "platform/Text.h"

#include <cwctype>
#include <pango/pango.h>

namespace platform::ui {

namespace {

// Undo keeps this many steps; older ones are dropped first.
constexpr size_t kMaxUndoSteps = 200;

// Per-position bit flags in TextBoundaries' output: the caret may stop here, or a word starts
// here.
constexpr uint8_t kGrapheme = 1;
constexpr uint8_t kWordStart = 2;

bool IsLineBreak(wchar_t c)
{
    return c == L'\n';
}

} // namespace

// Returns one flag byte per position including the end, built from Pango's log attributes of the
// UTF-8 text, which needs one attribute per character plus one; empty text gets a single entry
// with both flags.
std::vector<uint8_t> TextBoundaries(std::wstring_view text)
{
    std::vector<uint8_t> out(text.size() + 1, 0);
    if (text.empty()) {
        out[0] = kGrapheme | kWordStart;
        return out;
    }
    std::string utf8 = ToUtf8(text);
    std::vector<PangoLogAttr> attrs(text.size() + 1);
    pango_get_log_attrs(utf8.c_str(), int(utf8.size()), -1, pango_language_get_default(), attrs.data(),
                        int(attrs.size()));
    for (size_t i = 0; i <= text.size(); ++i) {
        out[i] = uint8_t((attrs[i].is_cursor_position ? kGrapheme : 0) |
                         (attrs[i].is_word_start ? kWordStart : 0));
        // A line break always separates graphemes, also where the rules would join \r\n.
        if (i > 0 && i < text.size() && (IsLineBreak(text[i]) || IsLineBreak(text[i - 1])))
            out[i] |= kGrapheme;
    }
    // The start and the end are always boundaries, so motion and snapping can stop there whatever
    // Pango reports.
    out[0] |= kGrapheme;
    out[text.size()] |= kGrapheme;
    return out;
}

TextEditModel::TextEditModel() = default;

// Counts as UTF-16 would: code points above U+FFFF take two units, so "a" followed by U+1F600
// counts 3.
size_t TextEditModel::Utf16Length(std::wstring_view text)
{
    size_t n = 0;
    for (wchar_t c : text)
        n += uint32_t(c) > 0xFFFF ? 2 : 1;
    return n;
}

std::wstring TextEditModel::WellFormed(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = uint32_t(text[i]);
        // A high surrogate followed by a low one becomes one code point; e.g. D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF) {
            uint32_t lo = i + 1 < text.size() ? uint32_t(text[i + 1]) : 0;
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                out += wchar_t(0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
            }
            continue; // a lone high surrogate is dropped
        }
        // Lone low surrogates and values above U+10FFFF are dropped.
        if ((c >= 0xDC00 && c <= 0xDFFF) || c > 0x10FFFF) continue;
        out += wchar_t(c);
    }
    return out;
}

std::wstring TextEditModel::Filter(std::wstring_view raw) const
{
    std::wstring text = WellFormed(raw);
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            // A single-line box takes the first line of pasted text, as users know from other
            // single-line fields.
            if (!m_options.multiLine) break;
            // A CR LF pair counts as one break, so "a\r\nb" becomes "a\nb"; in numbers-only mode
            // breaks and tabs are dropped.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            if (!m_options.numbersOnly) out += L'\n';
            continue;
        }
        if (c == L'\t') {
            // Tabs stay in multi-line text and become spaces in single-line text.
            if (!m_options.numbersOnly) out += m_options.multiLine ? L'\t' : L' ';
            continue;
        }
        uint32_t u = uint32_t(c);
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) continue; // control characters
        // Numbers-only keeps ASCII digits only.
        if (m_options.numbersOnly && !(c >= L'0' && c <= L'9')) continue;
        out += c;
    }
    return out;
}

void TextEditModel::Changed()
{
    ++m_version;
}

const std::vector<uint8_t>& TextEditModel::Attrs() const
{
    // The boundaries are recomputed only when the version moved since the last call, so the const
    // motion methods share one cache.
    if (m_attrsVersion != m_version) {
        m_attrs = TextBoundaries(m_text);
        m_attrsVersion = m_version;
    }
    return m_attrs;
}

bool TextEditModel::IsGraphemeBoundary(size_t pos) const
{
    // Positions past the end are never boundaries; the end itself always is.
    if (pos >= m_text.size()) return pos == m_text.size();
    return Attrs()[pos] & kGrapheme;
}

size_t TextEditModel::NextGrapheme(size_t pos) const
{
    const auto& a = Attrs();
    if (pos >= m_text.size()) return m_text.size();
    for (++pos; pos < m_text.size(); ++pos)
        if (a[pos] & kGrapheme) break;
    return pos;
}

size_t TextEditModel::PrevGrapheme(size_t pos) const
{
    const auto& a = Attrs();
    pos = std::min(pos, m_text.size());
    if (pos == 0) return 0;
    for (--pos; pos > 0; --pos)
        if (a[pos] & kGrapheme) break;
    return pos;
}

size_t TextEditModel::NextWord(size_t pos) const
{
    const auto& a = Attrs();
    if (pos >= m_text.size()) return m_text.size();
    // A word motion also stops at a line break going forward, and just after one going back, so
    // one step never crosses a line.
    for (++pos; pos < m_text.size(); ++pos)
        if ((a[pos] & kWordStart) || IsLineBreak(m_text[pos])) break;
    return pos;
}

size_t TextEditModel::PrevWord(size_t pos) const
{
    const auto& a = Attrs();
    pos = std::min(pos, m_text.size());
    if (pos == 0) return 0;
    for (--pos; pos > 0; --pos)
        if ((a[pos] & kWordStart) || IsLineBreak(m_text[pos - 1])) break;
    return pos;
}

// Logical lines split at LF only, unlike the wrapped visual lines of the layout.
size_t TextEditModel::LineStart(size_t pos) const
{
    pos = std::min(pos, m_text.size());
    while (pos > 0 && !IsLineBreak(m_text[pos - 1]))
        --pos;
    return pos;
}

size_t TextEditModel::LineEnd(size_t pos) const
{
    pos = std::min(pos, m_text.size());
    while (pos < m_text.size() && !IsLineBreak(m_text[pos]))
        ++pos;
    return pos;
}

void TextEditModel::SetText(std::wstring_view text)
{
    m_text = WellFormed(text);
    Changed();
    // New text puts the caret and the anchor at its end, drops any pre-edit and empties the undo
    // list, so it cannot be undone.
    m_caret = m_anchor = m_text.size();
    m_preedit.clear();
    m_preeditCursor = 0;
    ClearUndo();
}

void TextEditModel::ClearUndo()
{
    m_undo.clear();
    m_undoPos = 0;
    m_typingRun = false;
}

void TextEditModel::SetSelection(size_t anchor, size_t caret)
{
    // Each end is clamped to the text and moved back to a grapheme start, so a selection never
    // splits a cluster; moving either end ends the typing run, so the next keystroke starts a new
    // undo step.
    auto snap = [this](size_t p) {
        p = std::min(p, m_text.size());
        while (p > 0 && !IsGraphemeBoundary(p))
            --p;
        return p;
    };
    size_t a = snap(anchor), c = snap(caret);
    if (a != m_anchor || c != m_caret) m_typingRun = false;
    m_anchor = a;
    m_caret = c;
}

void TextEditModel::Apply(size_t pos, size_t removeCount, const std::wstring& insert, bool typing)
{
    // The step keeps the removed text and the selection before the edit, which Undo restores.
    Step step{pos, m_text.substr(pos, removeCount), insert, m_anchor, m_caret};
    // A new edit discards any redo steps after the current position.
    m_undo.resize(m_undoPos);
    // Consecutive keystrokes form one step; the first letter after a space starts a new one,
    // so undo takes back a word (with its space) at a time.
    bool afterSpace = !m_undo.empty() && !m_undo.back().inserted.empty() &&
                      iswspace(m_undo.back().inserted.back()) && !insert.empty() && !iswspace(insert[0]);
    // Merging needs a typing run of pure insertions (nothing removed) where the new text starts
    // exactly where the previous insertion ended; typing "h", "i", " " makes one step "hi ", and
    // the next "t" starts a new one.
    bool merge = typing && m_typingRun && !m_undo.empty() && step.removed.empty() &&
                 m_undo.back().removed.empty() && m_undo.back().pos + m_undo.back().inserted.size() == pos &&
                 !afterSpace;
    if (merge) {
        m_undo.back().inserted += insert;
    } else {
        m_undo.push_back(std::move(step));
        // Beyond kMaxUndoSteps the oldest step is removed.
        if (m_undo.size() > kMaxUndoSteps) m_undo.erase(m_undo.begin());
    }
    m_undoPos = m_undo.size();
    m_text.replace(pos, removeCount, insert);
    Changed();
    m_caret = m_anchor = pos + insert.size();
    m_typingRun = typing;
}

bool TextEditModel::Insert(std::wstring_view raw, bool typing)
{
    if (m_options.readOnly) return false;
    std::wstring text = Filter(raw);
    size_t from = SelStart(), to = SelEnd();
    if (m_options.limit > 0) {
        // The limit counts the UTF-16 units of the text that stays, that is, without the selection
        // being replaced; room is what is left, floored at zero.
        size_t kept = Utf16Length(m_text) - Utf16Length(std::wstring_view(m_text).substr(from, to - from));
        size_t room = kept >= size_t(m_options.limit) ? 0 : size_t(m_options.limit) - kept;
        if (Utf16Length(text) > room) {
            // Keep whole graphemes only: a flag or an accented letter is taken entirely or not at all.
            std::vector<uint8_t> b = TextBoundaries(text);
            // cut is the end of the last grapheme that fits whole; with room 1 and "e" plus a
            // combining accent, position 1 is no boundary and the accent exceeds the room, so cut
            // stays 0.
            size_t cut = 0, units = 0;
            for (size_t i = 0; i < text.size(); ++i) {
                units += uint32_t(text[i]) > 0xFFFF ? 2 : 1;
                if (units > room) break;
                if (b[i + 1] & kGrapheme) cut = i + 1;
            }
            text.resize(cut);
        }
    }
    // Pasting empty text over a selection still deletes it, but text that was entirely filtered or
    // cut away leaves the selection alone.
    if (text.empty() && from == to) return false;
    if (text.empty() && !raw.empty()) return false; // nothing of it was acceptable: keep the selection
    Apply(from, to - from, text, typing);
    return true;
}

bool TextEditModel::DeleteSelection()
{
    if (m_options.readOnly || !HasSelection()) return false;
    Apply(SelStart(), SelEnd() - SelStart(), std::wstring(), false);
    return true;
}

bool TextEditModel::DeleteBackward(bool word)
{
    if (m_options.readOnly) return false;
    if (HasSelection()) return DeleteSelection();
    if (m_caret == 0) return false;
    // Without a selection this deletes back to the previous grapheme or word start.
    size_t from = word ? PrevWord(m_caret) : PrevGrapheme(m_caret);
    Apply(from, m_caret - from, std::wstring(), false);
    return true;
}

bool TextEditModel::DeleteForward(bool word)
{
    if (m_options.readOnly) return false;
    if (HasSelection()) return DeleteSelection();
    if (m_caret >= m_text.size()) return false;
    size_t to = word ? NextWord(m_caret) : NextGrapheme(m_caret);
    Apply(m_caret, to - m_caret, std::wstring(), false);
    return true;
}

bool TextEditModel::Replace(size_t from, size_t to, std::wstring_view text)
{
    // Both ends are clamped to the text; the text is only made well-formed, without Filter or the
    // length limit.
    from = std::min(from, m_text.size());
    to = std::clamp(to, from, m_text.size());
    std::wstring clean = WellFormed(text);
    if (from == to && clean.empty()) return false;
    Apply(from, to - from, clean, false);
    return true;
}

bool TextEditModel::Undo()
{
    if (!CanUndo() || m_options.readOnly) return false;
    // Puts the removed text back in place of the inserted text and restores the earlier selection,
    // clamped to the text.
    const Step& s = m_undo[--m_undoPos];
    m_text.replace(s.pos, s.inserted.size(), s.removed);
    Changed();
    m_anchor = std::min(s.anchorBefore, m_text.size());
    m_caret = std::min(s.caretBefore, m_text.size());
    m_typingRun = false;
    return true;
}

bool TextEditModel::Redo()
{
    if (!CanRedo() || m_options.readOnly) return false;
    const Step& s = m_undo[m_undoPos++];
    // Reapplies the step and puts the caret after its insertion.
    m_text.replace(s.pos, s.removed.size(), s.inserted);
    Changed();
    m_caret = m_anchor = s.pos + s.inserted.size();
    m_typingRun = false;
    return true;
}

void TextEditModel::SetPreedit(std::wstring_view text, int cursor)
{
    std::wstring clean = WellFormed(text);
    // Composing replaces the selection, as typing would.
    if (!clean.empty() && m_preedit.empty() && HasSelection()) DeleteSelection();
    m_preedit = std::move(clean);
    // The cursor is kept between 0 and the pre-edit's length.
    m_preeditCursor = std::clamp(cursor, 0, int(m_preedit.size()));
}

} // namespace platform::ui

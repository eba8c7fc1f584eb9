/*
 * Drives a TextEditModel from key, character, composition and mouse input, keeps a TextEditLayout
 * in step with it, and keeps a scroll offset so the caret stays in the view. Each handler changes
 * the model, then goes through Move or AfterEdit, which call KeepCaretVisible and build the kEdit*
 * bits the host uses to decide on a repaint. Every geometry query calls m_layout.Sync first, so
 * positions and rectangles describe the current text. Keyboard-extended, multi-click, dragged and
 * select-all selections are offered as the primary selection, while Copy, Cut and Paste use the
 * clipboard.
 */
#include "platform/ui/TextEditor.h"

#include "platform/ui/WindowSystem.h"

namespace platform::ui {

namespace {

// Pixels kept between the caret and the edge of the view when the text scrolls sideways, so
// the characters next to the caret stay readable.
constexpr int kScrollMargin = 2;

} // namespace

TextEditor::TextEditor() = default;

void TextEditor::SetText(std::wstring_view text)
{
    m_model.SetText(text);
    // A high surrogate still waiting from earlier typing must not pair with a character typed into
    // the new text.
    m_pendingHigh = 0;
    m_scroll = {};
    KeepCaretVisible();
}

void TextEditor::SetViewSize(Size view)
{
    m_view = view;
    // The wrap width is 0 unless the box is multi-line with word wrap on; otherwise it is the view
    // width, at least 1, so a zero or negative width still gives a positive value.
    m_layout.SetWrapWidth(m_model.Options().multiLine && m_wordWrap ? std::max(1, view.cx) : 0);
    KeepCaretVisible();
}

void TextEditor::SetWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    // Reapplying the view size recomputes the layout's wrap width and the scroll position for the
    // new setting.
    SetViewSize(m_view);
}

void TextEditor::SetFont(const FontSpec& font)
{
    m_layout.SetFont(font);
}

void TextEditor::SetAlignment(unsigned align)
{
    m_layout.SetAlignment(align);
}

void TextEditor::SetMask(wchar_t mask)
{
    m_layout.SetMask(mask);
}

Point TextEditor::TextOrigin()
{
    // Sync before Extents, so the extents belong to the current text.
    m_layout.Sync(m_model);
    Point o(-m_scroll.x, -m_scroll.y);
    if (!m_model.Options().multiLine) {
        Size ext = m_layout.Extents();
        // One line is centred vertically; while it fits, it follows the box's alignment.
        o.y = (m_view.cy - m_layout.LineHeight()) / 2;
        if (ext.cx < m_view.cx) {
            unsigned a = m_layout.Alignment();
            // Example: view 100 wide, text 60 wide gives x 20 when centred and 100 - 60 - 1 = 39
            // when right-aligned. Text wider than the view keeps x at -m_scroll.x.
            o.x = a == kTextCenter ? (m_view.cx - ext.cx) / 2 : a == kTextRight ? m_view.cx - ext.cx - 1 : 0;
        }
    }
    return o;
}

void TextEditor::ScrollTo(Point offset)
{
    m_layout.Sync(m_model);
    Size ext = m_layout.Extents();
    // The horizontal limit leaves one pixel past the text: extents 300 wide in a 100-wide view
    // allow x from 0 to 201.
    m_scroll.x = std::clamp(offset.x, 0, std::max(0, ext.cx - m_view.cx + 1));
    m_scroll.y = std::clamp(offset.y, 0, std::max(0, ext.cy - m_view.cy));
}

void TextEditor::KeepCaretVisible()
{
    m_layout.Sync(m_model);
    Size ext = m_layout.Extents();
    // While composing, the input method's caret is kept in view instead of the model's caret.
    Rect c = m_model.Preedit().empty() ? m_layout.CaretRect(m_model.Caret()) : m_layout.PreeditCaretRect();
    Point s = m_scroll;
    if (m_model.Options().multiLine && m_wordWrap) {
        s.x = 0;
    } else {
        // Example: view 100, margin 2, caret left at 150, s.x 0: 150 > 98, so s.x becomes 150 -
        // 100 + 2 = 52 and the caret lands 98 pixels in.
        if (c.left - s.x > m_view.cx - kScrollMargin) s.x = c.left - m_view.cx + kScrollMargin;
        if (c.left - s.x < kScrollMargin) s.x = c.left - kScrollMargin;
        s.x = std::clamp(s.x, 0, std::max(0, ext.cx - m_view.cx + kScrollMargin));
    }
    // The bottom is brought into view first and the top second, so a caret taller than the view
    // shows its top.
    if (m_model.Options().multiLine) {
        if (c.bottom - s.y > m_view.cy) s.y = c.bottom - m_view.cy;
        if (c.top - s.y < 0) s.y = c.top;
        s.y = std::clamp(s.y, 0, std::max(0, ext.cy - m_view.cy));
    } else {
        s.y = 0;
    }
    m_scroll = s;
}

Rect TextEditor::CaretRect()
{
    Point o = TextOrigin();
    // Inside a composition the caret is where the input method puts it.
    Rect c = m_model.Preedit().empty() ? m_layout.CaretRect(m_model.Caret()) : m_layout.PreeditCaretRect();
    c.OffsetRect(o);
    return c;
}

unsigned TextEditor::Move(size_t pos, bool extend)
{
    // The old caret and anchor are kept so kEditCaret is reported only when either one moved.
    size_t oldCaret = m_model.Caret(), oldAnchor = m_model.Anchor();
    m_model.MoveCaret(pos, extend);
    KeepCaretVisible();
    if (extend && m_model.HasSelection()) OfferPrimarySelection();
    bool moved = m_model.Caret() != oldCaret || m_model.Anchor() != oldAnchor;
    return kEditHandled | (moved ? kEditCaret : 0);
}

unsigned TextEditor::AfterEdit(bool changed)
{
    // The column for up/down is dropped even when nothing changed, so the next vertical move
    // starts from the current caret.
    m_preferredX = -1;
    if (!changed) return kEditHandled;
    KeepCaretVisible();
    return kEditHandled | kEditCaret | kEditText;
}

void TextEditor::OfferPrimarySelection() const
{
    if (m_model.Options().password || !m_model.HasSelection()) return;
    SetPrimarySelectionText(m_model.SelectedText());
}

unsigned TextEditor::OnKeyDown(unsigned vk, bool shift, bool ctrl)
{
    TextEditModel& m = m_model;
    const bool multi = m.Options().multiLine;
    if (!m.Preedit().empty()) return kEditHandled; // the input method owns the keys while composing
    // The preferred column survives only a run of vertical moves.
    if (vk != VK_UP && vk != VK_DOWN && vk != VK_PRIOR && vk != VK_NEXT) m_preferredX = -1;
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
        int dir = vk == VK_LEFT ? -1 : 1;
        // Moving the caret ends the typing run, so text typed after it is a separate undo step.
        m.BreakUndoGroup();
        // Without shift, a selection collapses to its start or end instead of moving one step.
        if (m.HasSelection() && !shift) return Move(dir < 0 ? m.SelStart() : m.SelEnd(), false);
        size_t pos;
        if (ctrl) {
            // Word moves follow the reading order of the text under the caret.
            m_layout.Sync(m);
            // One visual step gives the direction: in right-to-left text Right can lead to a
            // smaller index, and then the word move goes backward.
            size_t visual = m_layout.MoveVisually(m.Caret(), dir);
            bool forward = visual >= m.Caret();
            pos = forward ? m.NextWord(m.Caret()) : m.PrevWord(m.Caret());
        } else {
            m_layout.Sync(m);
            pos = m_layout.MoveVisually(m.Caret(), dir);
        }
        return Move(pos, shift);
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!multi) return kEditIgnored;
        m_layout.Sync(m);
        if (m_preferredX < 0) m_preferredX = m_layout.CaretRect(m.Caret()).left;
        int dir = vk == VK_UP || vk == VK_PRIOR ? -1 : 1;
        // Page moves step a view height of lines, at least one: a 200-pixel view with 18-pixel
        // lines moves 11 lines.
        int lines =
            vk == VK_PRIOR || vk == VK_NEXT ? std::max(1, m_view.cy / std::max(1, m_layout.LineHeight())) : 1;
        size_t pos = m.Caret();
        // Every step aims at the same preferred column, so after passing a short line the caret
        // returns to that column on longer ones.
        for (int i = 0; i < lines; ++i)
            pos = m_layout.LineUpDown(pos, dir, m_preferredX);
        int keep = m_preferredX;
        unsigned r = Move(pos, shift);
        m_preferredX = keep;
        return r;
    }
    case VK_HOME:
    case VK_END: {
        m_layout.Sync(m);
        size_t pos;
        // Ctrl, or a single-line box, goes to the ends of the whole text; otherwise to the ends of
        // the visual (wrapped) line.
        if (ctrl || !multi)
            pos = vk == VK_HOME ? 0 : m.Text().size();
        else
            pos = vk == VK_HOME ? m_layout.VisualLineHome(m.Caret()) : m_layout.VisualLineEnd(m.Caret());
        return Move(pos, shift);
    }
    case VK_BACK:
        return AfterEdit(m.DeleteBackward(ctrl));
    case VK_DELETE:
        // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
        if (shift && !ctrl) return Cut();
        return AfterEdit(m.DeleteForward(ctrl));
    case VK_INSERT:
        if (ctrl && !shift) {
            Copy();
            return kEditHandled;
        }
        if (shift && !ctrl) return Paste();
        return kEditIgnored;
    case VK_RETURN:
        if (!multi) return kEditIgnored;
        return AfterEdit(m.Insert(L"\n", true));
    case VK_TAB:
        // Tab returns kEditIgnored so the caller can handle it when the box does not take tabs.
        if (!multi || !m_wantTab || ctrl) return kEditIgnored;
        return AfterEdit(m.Insert(L"\t", true));
    default:
        break;
    }
    // The letter shortcuts below apply only with Ctrl.
    if (!ctrl) return kEditIgnored;
    switch (vk) {
    case 'A':
        m.SelectAll();
        KeepCaretVisible();
        OfferPrimarySelection();
        return kEditHandled | kEditCaret;
    case 'C':
        Copy();
        return kEditHandled;
    case 'X':
        return Cut();
    case 'V':
        return Paste();
    case 'Z':
        // Both Ctrl+Shift+Z and Ctrl+Y redo.
        return shift ? Redo() : Undo();
    case 'Y':
        return Redo();
    default:
        return kEditIgnored;
    }
}

unsigned TextEditor::OnChar(wchar_t ch)
{
    // Committed input-method text replaces the composition shown so far.
    if (!m_model.Preedit().empty()) m_model.SetPreedit({}, 0);
    // Example: U+1F600 arrives as 0xD83D, which is stored, then 0xDE00, which inserts both units
    // as one string. A second high half replaces the stored one.
    uint32_t c = uint32_t(ch);
    // Characters may come as UTF-16 units; a pair is put together before it is inserted.
    if (c >= 0xD800 && c <= 0xDBFF) {
        m_pendingHigh = ch;
        return kEditHandled;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
        if (!m_pendingHigh) return kEditHandled; // a lone low half is dropped
        wchar_t pair[2] = {m_pendingHigh, ch};
        m_pendingHigh = 0;
        return AfterEdit(m_model.Insert(std::wstring_view(pair, 2), true));
    }
    // Any other character discards a waiting high half.
    m_pendingHigh = 0;
    // Control characters come with their keys (Backspace, Enter, Tab) and are handled there.
    if (c < 0x20 || c == 0x7F) return kEditIgnored;
    wchar_t one = ch;
    return AfterEdit(m_model.Insert(std::wstring_view(&one, 1), true));
}

unsigned TextEditor::OnComposition(std::wstring_view text, int cursor)
{
    if (m_model.Options().readOnly) return kEditIgnored;
    bool had = !m_model.Preedit().empty();
    bool textChanged = false;
    if (!text.empty() && !had && m_model.HasSelection()) textChanged = true; // SetPreedit removes it
    m_model.SetPreedit(text, cursor);
    // A repaint is asked for when a composition existed or is starting; an empty update with no
    // composition only reports kEditHandled.
    if (had || !text.empty()) KeepCaretVisible();
    return kEditHandled | ((had || !text.empty()) ? kEditCaret : 0) | (textChanged ? kEditText : 0);
}

size_t TextEditor::HitTest(Point view)
{
    Point o = TextOrigin();
    // View coordinates become layout coordinates by subtracting the text origin, which includes
    // scroll and alignment.
    return m_layout.HitTest(view.x - o.x, view.y - o.y);
}

unsigned TextEditor::OnMouseDown(Point view, bool shift, int clicks)
{
    if (!m_model.Preedit().empty()) return kEditHandled;
    m_model.BreakUndoGroup();
    size_t pos = HitTest(view);
    m_dragging = true;
    // Four or more clicks act as a triple click.
    m_dragUnit = std::clamp(clicks, 1, 3);
    if (m_dragUnit == 1) {
        // Shift-click keeps the existing anchor as the drag origin, so dragging extends the old
        // selection.
        if (!shift)
            m_dragOrigin = pos;
        else
            m_dragOrigin = m_model.Anchor();
        return Move(pos, shift);
    }
    // Double click selects a word, triple click the line.
    size_t from = m_dragUnit == 2 ? m_model.PrevWord(m_model.NextGrapheme(pos)) : m_model.LineStart(pos);
    size_t to = m_dragUnit == 2 ? m_model.NextWord(from) : m_model.LineEnd(pos);
    // The word ends before the spaces that follow it.
    while (m_dragUnit == 2 && to > from && to <= m_model.Text().size() && iswspace(m_model.Text()[to - 1]))
        --to;
    // The drag origin is the unit's start, so later drags extend by whole words or lines.
    m_dragOrigin = from;
    m_model.SetSelection(from, to);
    KeepCaretVisible();
    OfferPrimarySelection();
    return kEditHandled | kEditCaret;
}

unsigned TextEditor::OnMouseDrag(Point view)
{
    if (!m_dragging) return kEditIgnored;
    size_t pos = HitTest(view);
    if (m_dragUnit == 1) return Move(pos, true);
    size_t anchor = m_dragOrigin;
    size_t caret;
    // Dragging past the origin extends to the next word or line end, dragging before it to the
    // previous word or line start, while the anchor stays at the origin.
    if (pos >= anchor)
        caret = m_dragUnit == 2 ? m_model.NextWord(pos) : m_model.LineEnd(pos);
    else
        caret = m_dragUnit == 2 ? m_model.PrevWord(pos) : m_model.LineStart(pos);
    size_t oc = m_model.Caret(), oa = m_model.Anchor();
    m_model.SetSelection(anchor, caret);
    KeepCaretVisible();
    return kEditHandled | (oc != m_model.Caret() || oa != m_model.Anchor() ? kEditCaret : 0);
}

unsigned TextEditor::OnMouseUp()
{
    if (!m_dragging) return kEditIgnored;
    m_dragging = false;
    OfferPrimarySelection();
    return kEditHandled;
}

unsigned TextEditor::OnMiddleClick(Point view)
{
    std::wstring text = GetPrimarySelectionText();
    if (text.empty() || m_model.Options().readOnly) return kEditHandled;
    // The caret moves to the clicked point, dropping any selection, before the primary selection
    // is inserted there.
    m_model.MoveCaret(HitTest(view), false);
    return AfterEdit(m_model.Insert(text)) | kEditCaret;
}

bool TextEditor::Copy() const
{
    // A password never leaves the box.
    if (m_model.Options().password || !m_model.HasSelection()) return false;
    return SetClipboardText(m_model.SelectedText());
}

unsigned TextEditor::Cut()
{
    // Text is deleted only when the copy succeeded, so a password box, a read-only box or an empty
    // selection loses nothing.
    if (m_model.Options().readOnly || !Copy()) return kEditHandled;
    m_model.BreakUndoGroup();
    return AfterEdit(m_model.DeleteSelection());
}

unsigned TextEditor::Paste()
{
    std::wstring text = GetClipboardText();
    if (text.empty()) return kEditHandled;
    // The pasted text is its own undo step: the run is broken before and after, so typing on
    // either side does not merge with it.
    m_model.BreakUndoGroup();
    unsigned r = AfterEdit(m_model.Insert(text));
    m_model.BreakUndoGroup();
    return r;
}

unsigned TextEditor::Undo()
{
    return AfterEdit(m_model.Undo());
}

unsigned TextEditor::Redo()
{
    return AfterEdit(m_model.Redo());
}

void TextEditor::Draw(Surface& dst, Point at, const Rect& clip, const TextEditColors& colors, bool focused,
                      bool caretOn)
{
    Point o = TextOrigin();
    Rect view(at, m_view);
    Rect c;
    // c is the view clipped to `clip`; when they do not meet nothing is drawn.
    if (!c.IntersectRect(view, clip)) return;
    m_layout.Draw(dst, Point(at.x + o.x, at.y + o.y), c, colors, focused);
    if (caretOn && focused) {
        // CaretRect is in view coordinates, so it is offset by `at` before clipping.
        Rect caret = CaretRect();
        caret.OffsetRect(at.x, at.y);
        Rect shown;
        if (shown.IntersectRect(caret, c)) dst.Clear(shown, colors.caret);
    }
}

} // namespace platform::ui

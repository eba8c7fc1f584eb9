#pragma once
// The text entry of every edit box we draw ourselves (there is no native one to lean on):
// a model and its shaped layout, driven by keys, characters, input-method composition and the
// mouse; it keeps the caret in view and talks to the clipboard and the primary selection.
// Hosts feed it input in view coordinates, repaint when a call reports a change, and draw it
// with Draw.
#include "platform/ui/TextEditLayout.h"
#include "platform/ui/TextEditModel.h"

namespace platform::ui {

// What an input call did (bits).
constexpr unsigned kEditIgnored = 0;
constexpr unsigned kEditHandled = 1; // the input was taken (nothing visible may have changed)
constexpr unsigned kEditCaret = 2;   // caret, selection, pre-edit or scroll position changed: repaint
constexpr unsigned kEditText = 4;    // the text changed

class TextEditor
{
public:
    TextEditor();

    TextEditModel& Model() { return m_model; }
    const TextEditModel& Model() const { return m_model; }
    TextEditLayout& Layout() { return m_layout; }
    const std::wstring& Text() const { return m_model.Text(); }
    void SetText(std::wstring_view text);

    // The visible box. Multi-line text wraps at its width when word wrap is on.
    void SetViewSize(Size view);
    Size ViewSize() const { return m_view; }
    void SetWordWrap(bool wrap);
    bool WordWrap() const { return m_wordWrap; }
    void SetFont(const FontSpec& font);
    void SetAlignment(unsigned align);
    void SetMask(wchar_t mask);
    // Accept Tab as a character (multi-line only).
    void SetWantTab(bool want) { m_wantTab = want; }
    // Where the layout's origin is in the view (negative when scrolled).
    Point TextOrigin();
    void ScrollTo(Point offset);
    Point ScrollOffset() const { return m_scroll; }

    // Input. Modifiers: shift, ctrl.
    unsigned OnKeyDown(unsigned vk, bool shift, bool ctrl);
    unsigned OnChar(wchar_t ch);
    // The input method's uncommitted text (empty ends the composition without committing).
    unsigned OnComposition(std::wstring_view text, int cursor);
    unsigned OnMouseDown(Point view, bool shift, int clicks);
    unsigned OnMouseDrag(Point view);
    unsigned OnMouseUp();
    // Middle button: the primary selection is pasted at the point.
    unsigned OnMiddleClick(Point view);
    bool IsDragging() const { return m_dragging; }

    bool Copy() const;
    unsigned Cut();
    unsigned Paste();
    unsigned Undo();
    unsigned Redo();

    // Caret rectangle in view coordinates.
    Rect CaretRect();
    // Draws the box's text into `dst` with the view's top-left at `at`, clipped to the view and
    // `clip`; the caret when caretOn, the selection when focused.
    void Draw(Surface& dst, Point at, const Rect& clip, const TextEditColors& colors, bool focused,
              bool caretOn);

private:
    unsigned Move(size_t pos, bool extend);
    unsigned AfterEdit(bool changed);
    void KeepCaretVisible();
    void OfferPrimarySelection() const;
    size_t HitTest(Point view);

    TextEditModel m_model;
    TextEditLayout m_layout;
    Size m_view;
    bool m_wordWrap = true;
    bool m_wantTab = false;
    Point m_scroll;
    int m_preferredX = -1; // kept across up/down moves
    bool m_dragging = false;
    size_t m_dragOrigin = 0;
    int m_dragUnit = 1; // 1 grapheme, 2 word, 3 line
    wchar_t m_pendingHigh = 0;
};

} // namespace platform::ui

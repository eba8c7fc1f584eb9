#pragma once
// The shaped picture of a TextEditModel: where each position is on screen, which position a
// point hits, how the caret moves visually (right-to-left runs included), and the drawing of
// text, selection, pre-edit underline and caret. Coordinates are pixels relative to the
// layout's top-left corner.
#include "platform/ui/Surface.h"
#include "platform/ui/TextEditModel.h"
#include "platform/ui/TextRender.h"

#include <vector>

typedef struct _PangoLayout PangoLayout;

namespace platform::ui {

struct TextEditColors
{
    Argb text = 0xFF050505;
    Argb selectionBack = 0xFF3D6FB0;
    Argb selectionText = 0xFFFFFFFF;
    Argb caret = 0xFF050505;
};

class TextEditLayout
{
public:
    TextEditLayout();
    ~TextEditLayout();
    TextEditLayout(const TextEditLayout&) = delete;
    TextEditLayout& operator=(const TextEditLayout&) = delete;

    void SetFont(const FontSpec& font);
    const FontSpec& Font() const { return m_font; }
    // Wrap width in pixels for multi-line text; <= 0 = no wrapping.
    void SetWrapWidth(int width);
    // kTextLeft / kTextCenter / kTextRight: wrapped text aligns inside the wrap width; the
    // host aligns unwrapped text inside its view (Alignment()).
    void SetAlignment(unsigned align);
    unsigned Alignment() const { return m_align; }
    // 0 = show the text; otherwise every character is drawn as this one.
    void SetMask(wchar_t mask);

    // Brings the shaping up to date with the model (cheap when nothing changed).
    void Sync(const TextEditModel& model);

    Size Extents() const;
    int LineHeight() const;
    int LineCount() const;
    // The line that holds a position, and a line's first position.
    int LineOfIndex(size_t index) const;
    size_t LineStartIndex(int line) const;
    size_t LineEndIndex(int line) const; // before the line's break, if any
    // Caret rectangle at a model position (1 pixel wide, line high).
    Rect CaretRect(size_t index) const;
    // The input method's cursor inside the pre-edit text.
    Rect PreeditCaretRect() const;
    // Position nearest to a point.
    size_t HitTest(int x, int y) const;
    // One grapheme to the visual left (direction < 0) or right, following right-to-left runs.
    size_t MoveVisually(size_t index, int direction) const;
    // Start or end of the visual line that holds the position.
    size_t VisualLineHome(size_t index) const;
    size_t VisualLineEnd(size_t index) const;
    // The position on the line above or below nearest to x; index unchanged at the first/last line.
    size_t LineUpDown(size_t index, int direction, int x) const;

    // Draws the text at `origin` clipped to `clip`; the selection when showSelection.
    void Draw(Surface& dst, Point origin, const Rect& clip, const TextEditColors& colors,
              bool showSelection) const;

private:
    int ToByte(size_t modelIndex) const;
    size_t FromByte(int byte, int trailing) const;
    size_t DisplayToModel(size_t display) const;
    size_t ModelToDisplay(size_t model) const;

    PangoLayout* m_layout = nullptr;
    FontSpec m_font;
    int m_wrapWidth = 0;
    unsigned m_align = kTextLeft;
    wchar_t m_mask = 0;
    bool m_dirty = true;
    uint64_t m_version = 0;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    std::wstring m_preedit;
    size_t m_preeditAt = 0;
    int m_preeditCursor = 0;
    std::vector<int> m_byteOf; // display position -> byte offset in the shaped text (size + 1 entries)
};

} // namespace platform::ui

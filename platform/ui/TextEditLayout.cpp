/*
 * Turns a TextEditModel's text, with any input-method pre-edit spliced in at the caret, into a
 * Pango layout and answers geometry questions about it in model positions. The setters only record
 * values and set m_dirty; a changed font also drops the layout. Sync then rebuilds the UTF-8 text
 * and the m_byteOf table when something changed. Each query converts a model index to a display
 * index that counts the pre-edit, turns that into a byte offset through m_byteOf, asks Pango, and
 * maps the answer back the same way. Queries reflect the last Sync; without a layout they fall
 * back to the index unchanged, zero or one-line defaults.
 */
#include "platform/ui/TextEditLayout.h"

#include "platform/Text.h"

#include <algorithm>
#include <cairo.h>
#include <climits>
#include <cmath>
#include <pango/pangocairo.h>

namespace platform::ui {

namespace {

// Encodes one code point as one to four UTF-8 bytes, chosen by its range; e.g. U+00E9 gives 0xC3
// (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Restricts an attribute to the byte range from start up to end; Pango attribute indices are byte
// offsets, so callers pass m_byteOf values.
PangoAttribute* Ranged(PangoAttribute* a, int start, int end)
{
    a->start_index = guint(start);
    a->end_index = guint(end);
    return a;
}

} // namespace

TextEditLayout::TextEditLayout() = default;

TextEditLayout::~TextEditLayout()
{
    // The layout is owned by this object and is created lazily in Sync.
    if (m_layout) g_object_unref(m_layout);
}

void TextEditLayout::SetFont(const FontSpec& font)
{
    // An equal font keeps the existing shaping; a changed one frees the layout so the next Sync
    // builds a fresh one with CreateTextLayout.
    if (font.family == m_font.family && font.sizePx == m_font.sizePx && font.style == m_font.style &&
        m_layout)
        return;
    m_font = font;
    if (m_layout) g_object_unref(m_layout);
    m_layout = nullptr;
    // Marks the shaping stale; nothing is reshaped until the next Sync.
    m_dirty = true;
}

void TextEditLayout::SetWrapWidth(int width)
{
    if (width == m_wrapWidth) return;
    m_wrapWidth = width;
    m_dirty = true;
}

void TextEditLayout::SetAlignment(unsigned align)
{
    // Only the low two bits are stored, so the comparison is made after the same masking.
    if ((align & 3) == m_align) return;
    m_align = align & 3;
    m_dirty = true;
}

void TextEditLayout::SetMask(wchar_t mask)
{
    if (mask == m_mask) return;
    m_mask = mask;
    m_dirty = true;
}

void TextEditLayout::Sync(const TextEditModel& model)
{
    // Reshaping is needed when a setter marked the state dirty, the model's version changed, the
    // pre-edit text or its cursor changed, or the caret moved while a pre-edit shows, because the
    // pre-edit is spliced in at the caret; a caret move without a pre-edit only changes the
    // selection.
    bool textChanged = m_dirty || model.Version() != m_version || model.Preedit() != m_preedit ||
                       (!m_preedit.empty() && model.Caret() != m_preeditAt) ||
                       model.PreeditCursor() != m_preeditCursor;
    bool selChanged = model.Caret() != m_caret || model.Anchor() != m_anchor;
    // A missing layout forces a full rebuild even if nothing else changed.
    if (!textChanged && !selChanged && m_layout) return;
    if (!m_layout) {
        m_layout = CreateTextLayout(m_font);
        textChanged = true;
    }
    m_caret = model.Caret();
    m_anchor = model.Anchor();
    if (textChanged) {
        m_version = model.Version();
        m_preedit = model.Preedit();
        // The pre-edit sits at the caret as it is now; ModelToDisplay and DisplayToModel use this
        // point until the next rebuild.
        m_preeditAt = model.Caret();
        m_preeditCursor = model.PreeditCursor();
        const std::wstring& text = model.Text();
        size_t n = text.size() + m_preedit.size();
        std::string utf8;
        utf8.reserve(n);
        // One entry per display position (model characters plus pre-edit characters) holding the
        // byte where its UTF-8 starts, plus one entry for the end.
        m_byteOf.assign(n + 1, 0);
        size_t d = 0;
        auto put = [&](wchar_t c) {
            m_byteOf[d++] = int(utf8.size());
            uint32_t u = uint32_t(c);
            // Line breaks of a single-line text never reach it; a mask hides every character.
            AppendUtf8(utf8, m_mask ? uint32_t(m_mask) : u);
        };
        // Runs one past the end so a pre-edit at the end is still emitted; e.g. text "ab" with
        // pre-edit "x" at 1 gives the order a, x, b and m_byteOf {0, 1, 2, 3}.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == m_preeditAt)
                for (wchar_t c : m_preedit)
                    put(c);
            if (i < text.size()) put(text[i]);
        }
        m_byteOf[n] = int(utf8.size());
        pango_layout_set_text(m_layout, utf8.c_str(), int(utf8.size()));
        // With a wrap width, Pango breaks at words, or inside words that do not fit, and aligns
        // the lines; width -1 turns wrapping off and forces left alignment.
        if (m_wrapWidth > 0) {
            pango_layout_set_width(m_layout, m_wrapWidth * PANGO_SCALE);
            pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(m_layout, m_align == kTextCenter  ? PANGO_ALIGN_CENTER
                                                 : m_align == kTextRight ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
        } else {
            pango_layout_set_width(m_layout, -1);
            pango_layout_set_alignment(m_layout, PANGO_ALIGN_LEFT);
        }
        m_dirty = false;
    }
    // Attributes: the pre-edit underlined, the selection in its own text colour (set in Draw).
    PangoAttrList* attrs = pango_attr_list_new();
    // Attributes are rebuilt on every Sync and replace the previous list; an attribute made
    // without a range covers the whole text.
    if (m_font.style & kFontUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (!m_preedit.empty()) {
        // The pre-edit spans display positions m_preeditAt up to m_preeditAt plus its length; in
        // the "ab"/"x" example that is bytes 1 to 2.
        int s = m_byteOf[m_preeditAt], e = m_byteOf[m_preeditAt + m_preedit.size()];
        pango_attr_list_insert(attrs, Ranged(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), s, e));
    }
    // The layout keeps its own reference to the list, so the local one is released.
    pango_layout_set_attributes(m_layout, attrs);
    pango_attr_list_unref(attrs);
}

size_t TextEditLayout::ModelToDisplay(size_t model) const
{
    // Model positions at or after the pre-edit point shift right by its length, so a caret there
    // is drawn after the pre-edit; e.g. a 2-character pre-edit at 3 sends model 3 to display 5.
    if (!m_preedit.empty() && model >= m_preeditAt) return model + m_preedit.size();
    return model;
}

size_t TextEditLayout::DisplayToModel(size_t display) const
{
    // Positions inside the pre-edit collapse onto its insertion point; with a pre-edit of length 2
    // at 3, display 3, 4 and 5 give 3 and display 6 gives 4.
    if (m_preedit.empty() || display <= m_preeditAt) return display;
    if (display < m_preeditAt + m_preedit.size()) return m_preeditAt;
    return display - m_preedit.size();
}

int TextEditLayout::ToByte(size_t modelIndex) const
{
    // Indices past the end clamp to the end byte; with no table yet the result is byte 0.
    size_t d = std::min(ModelToDisplay(modelIndex), m_byteOf.empty() ? 0 : m_byteOf.size() - 1);
    return m_byteOf.empty() ? 0 : m_byteOf[d];
}

size_t TextEditLayout::FromByte(int byte, int trailing) const
{
    if (m_byteOf.empty()) return 0;
    // Takes the first display position whose byte is not before the given one, then adds Pango's
    // trailing count, clamped to the end; e.g. bytes {0, 1, 3, 4} for "aéb" with byte 1 and
    // trailing 1 give display 2.
    auto it = std::lower_bound(m_byteOf.begin(), m_byteOf.end(), byte);
    size_t d = size_t(it - m_byteOf.begin());
    d = std::min(d + size_t(std::max(0, trailing)), m_byteOf.size() - 1);
    return DisplayToModel(d);
}

Size TextEditLayout::Extents() const
{
    if (!m_layout) return {0, LineHeight()};
    PangoRectangle logical;
    pango_layout_get_pixel_extents(m_layout, nullptr, &logical);
    // The width runs from the origin to the logical box's right edge, so a box that starts at a
    // positive x keeps its offset; the height is at least one line, so empty text still has a
    // caret height.
    return {logical.x + logical.width, std::max(logical.height, LineHeight())};
}

int TextEditLayout::LineHeight() const
{
    if (!m_layout) return int(FontLineHeight(m_font) + 0.5);
    // Takes the first line's y range in Pango units, rounded to the nearest pixel and at least 1;
    // e.g. 18022 units (about 17.6 px) give 18.
    PangoLayoutIter* it = pango_layout_get_iter(m_layout);
    int y0, y1;
    pango_layout_iter_get_line_yrange(it, &y0, &y1);
    pango_layout_iter_free(it);
    return std::max(1, (y1 - y0 + PANGO_SCALE / 2) / PANGO_SCALE);
}

int TextEditLayout::LineCount() const
{
    return m_layout ? pango_layout_get_line_count(m_layout) : 1;
}

int TextEditLayout::LineOfIndex(size_t index) const
{
    if (!m_layout) return 0;
    int line = 0, x = 0;
    // Pango wants a byte index; the x it returns is not used.
    pango_layout_index_to_line_x(m_layout, ToByte(index), FALSE, &line, &x);
    return line;
}

size_t TextEditLayout::LineStartIndex(int line) const
{
    if (!m_layout) return 0;
    // The line number is clamped, so -1 gives the first line and a too-large number gives the
    // last.
    PangoLayoutLine* l = pango_layout_get_line_readonly(m_layout, std::clamp(line, 0, LineCount() - 1));
    return l ? FromByte(l->start_index, 0) : 0;
}

size_t TextEditLayout::LineEndIndex(int line) const
{
    if (!m_layout) return 0;
    PangoLayoutLine* l = pango_layout_get_line_readonly(m_layout, std::clamp(line, 0, LineCount() - 1));
    return l ? FromByte(l->start_index + l->length, 0) : 0;
}

Rect TextEditLayout::CaretRect(size_t index) const
{
    if (!m_layout) return Rect(0, 0, 1, LineHeight());
    PangoRectangle strong;
    // Only the strong cursor is used; the rectangle is one pixel wide and at least one pixel high.
    pango_layout_get_cursor_pos(m_layout, ToByte(index), &strong, nullptr);
    int x = PANGO_PIXELS(strong.x), y = PANGO_PIXELS(strong.y);
    return Rect(x, y, x + 1, y + std::max(1, PANGO_PIXELS(strong.height)));
}

Rect TextEditLayout::PreeditCaretRect() const
{
    if (!m_layout || m_byteOf.empty()) return CaretRect(m_preeditAt);
    // The input method's cursor counts characters inside the pre-edit, so it is added to the
    // pre-edit's display start directly; going through ModelToDisplay would collapse it. E.g. a
    // pre-edit at 3 with cursor 1 gives display 4.
    size_t d = std::min(m_preeditAt + size_t(m_preeditCursor), m_byteOf.size() - 1);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(m_layout, m_byteOf[d], &strong, nullptr);
    int x = PANGO_PIXELS(strong.x), y = PANGO_PIXELS(strong.y);
    return Rect(x, y, x + 1, y + std::max(1, PANGO_PIXELS(strong.height)));
}

size_t TextEditLayout::HitTest(int x, int y) const
{
    if (!m_layout) return 0;
    int index = 0, trailing = 0;
    // Pixels are scaled to Pango units; a point inside the pre-edit maps back to the pre-edit's
    // model position.
    pango_layout_xy_to_index(m_layout, x * PANGO_SCALE, y * PANGO_SCALE, &index, &trailing);
    return FromByte(index, trailing);
}

size_t TextEditLayout::MoveVisually(size_t index, int direction) const
{
    if (!m_layout) return index;
    int newIndex = 0, trailing = 0;
    // Pango reports moving off the start as a negative index and off the end as G_MAXINT; these
    // map to the first and the last model position.
    pango_layout_move_cursor_visually(m_layout, TRUE, ToByte(index), 0, direction < 0 ? -1 : 1, &newIndex,
                                      &trailing);
    if (newIndex < 0) return 0;
    if (newIndex == G_MAXINT) return DisplayToModel(m_byteOf.empty() ? 0 : m_byteOf.size() - 1);
    return FromByte(newIndex, trailing);
}

size_t TextEditLayout::VisualLineHome(size_t index) const
{
    return LineStartIndex(LineOfIndex(index));
}

size_t TextEditLayout::VisualLineEnd(size_t index) const
{
    return LineEndIndex(LineOfIndex(index));
}

size_t TextEditLayout::LineUpDown(size_t index, int direction, int x) const
{
    // x is the pixel column the caller wants to keep; on the first or last line the index is
    // returned unchanged.
    int line = LineOfIndex(index) + (direction < 0 ? -1 : 1);
    if (line < 0 || line >= LineCount()) return index;
    PangoLayoutLine* l = pango_layout_get_line_readonly(m_layout, line);
    int byte = 0, trailing = 0;
    pango_layout_line_x_to_index(l, x * PANGO_SCALE, &byte, &trailing);
    // The end of a line that ends in a break is before the break.
    size_t pos = FromByte(byte, trailing);
    size_t end = LineEndIndex(line);
    // The result is capped at the line's end, never taken below its start, so the caret stays on
    // the target line.
    return std::min(pos, std::max(end, LineStartIndex(line)));
}

void TextEditLayout::Draw(Surface& dst, Point origin, const Rect& clip, const TextEditColors& colors,
                          bool showSelection) const
{
    if (!m_layout) return;
    cairo_t* cr = dst.Cr();
    auto source = [cr](Argb c) {
        cairo_set_source_rgba(cr, ArgbRed(c) / 255.0, ArgbGreen(c) / 255.0, ArgbBlue(c) / 255.0,
                              ArgbAlpha(c) / 255.0);
    };
    // The selection comes from the caret and anchor stored by the last Sync, not from the model's
    // current ones.
    const size_t s = std::min(m_caret, m_anchor), e = std::max(m_caret, m_anchor);
    const int sb = ToByte(s), eb = ToByte(e);
    // The boxes the selected characters cover, line by line (several per line in mixed
    // left-to-right and right-to-left text).
    auto selectionPath = [&] {
        PangoLayoutIter* it = pango_layout_get_iter(m_layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            int y0, y1;
            pango_layout_iter_get_line_yrange(it, &y0, &y1);
            int* ranges = nullptr;
            int count = 0;
            // Pango returns start/end x pairs in Pango units for the part of the selected bytes on
            // this line; the array is freed for each line.
            pango_layout_line_get_x_ranges(line, sb, eb, &ranges, &count);
            for (int i = 0; i < count; ++i) {
                // The edges widen outward to whole pixels, so the background leaves no
                // half-covered columns.
                double x0 = std::floor(origin.x + double(ranges[2 * i]) / PANGO_SCALE);
                double x1 = std::ceil(origin.x + double(ranges[2 * i + 1]) / PANGO_SCALE);
                cairo_rectangle(cr, x0, origin.y + double(y0) / PANGO_SCALE, x1 - x0,
                                double(y1 - y0) / PANGO_SCALE);
            }
            g_free(ranges);
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
    };
    // Save and restore confine the clip and the source colour to this call.
    cairo_save(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr);
    const bool selection = showSelection && s != e;
    if (selection) {
        source(colors.selectionBack);
        selectionPath();
        cairo_fill(cr);
    }
    // The whole text is drawn once in the normal colour, over the selection background.
    source(colors.text);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, m_layout);
    if (selection) {
        // The selected characters again in the selection's text colour, clipped to its boxes.
        selectionPath();
        // The new clip intersects the outer one, so only the selected glyphs are redrawn in
        // selectionText, and a glyph crossing the selection edge changes colour exactly at the
        // box.
        cairo_clip(cr);
        source(colors.selectionText);
        cairo_move_to(cr, origin.x, origin.y);
        pango_cairo_show_layout(cr, m_layout);
    }
    cairo_restore(cr);
}

} // namespace platform::ui

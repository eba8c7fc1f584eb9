// Draws the whole "theme1" skin at build time: every image the programs load from
// skins/theme1/, as PNG strips (and one GIF animation), so no picture that code can draw
// is kept as a binary in the repository.
//
// Usage: skingen <output folder> [--list]
//
// One dark theme on the accent red 0xFFFA373E. Every strip is drawn at 1:1 on whole pixels
// so that nine-grid corners stay crisp; frames are side by side (frame i at x = i * frame width),
// except the horizontal scroll bar whose thumb rows are stacked vertically.

#include <cairo.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Palette

struct Rgba
{
    // Channels run from 0 to 1, the range the cairo source calls take.
    double r, g, b, a;
};

// Splits 0xRRGGBB into thirds of 255. For example, 0xFA373E gives r = 250/255 ≈ 0.980, g = 55/255
// ≈ 0.216 and b = 62/255 ≈ 0.243, with full alpha unless a is given. Being constexpr, it can fill
// the constant palette below.
constexpr Rgba Hex(unsigned rgb, double a = 1.0)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// The named colours every drawer shares. The hover, pressed and disabled frames pick among them:
// the accent for borders on hover and glyphs on press, the hot variants for brighter edges, and
// the deep variant for pressed fills.
const Rgba kAccent = Hex(0xFA373E);
const Rgba kAccentHot = Hex(0xFF5C62);
const Rgba kAccentDeep = Hex(0xC42129);
const Rgba kWindow = Hex(0x131418);
const Rgba kPanel = Hex(0x1B1D22);
const Rgba kPanelHi = Hex(0x22252B);
const Rgba kControl = Hex(0x2A2D34);
const Rgba kControlHot = Hex(0x353942);
const Rgba kBorder = Hex(0x3C414B);
const Rgba kBorderSoft = Hex(0x2C3038);
const Rgba kGlyph = Hex(0xB9BDC6);
const Rgba kGlyphHot = Hex(0xFFFFFF);
const Rgba kDisabledFill = Hex(0x1F2125);
const Rgba kDisabledLine = Hex(0x2E3137);
const Rgba kDisabledGlyph = Hex(0x4C5058);

void Set(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Takes the colour by value, so the palette constant passed in keeps its own alpha.
Rgba WithAlpha(Rgba c, double a)
{
    c.a = a;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Geometry helpers

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Clamps the radius to half the shorter side, so the four arcs never overlap. A radius of 52
    // on a 240 by 20 box becomes 10, which makes a pill.
    r = std::min(r, std::min(w, h) / 2);
    // Starting a new sub-path keeps the first arc from being joined by a line to whatever point
    // the path ended on before.
    cairo_new_sub_path(cr);
    // The arcs run clockwise in cairo's y-down space: top right, bottom right, bottom left, top
    // left; the straight sides come from the lines cairo adds between arcs.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A filled rounded box with a 1-pixel border placed on the pixel grid.
void Box(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& fill, const Rgba& line)
{
    // The path is inset by half a pixel and shrunk by one. A 1-pixel stroke centred on it then
    // covers exactly the outermost pixel ring; at w = 32 the path runs from 0.5 to 31.5, so the
    // stroke lights pixels 0 and 31.
    RoundRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    Set(cr, fill);
    // Preserving the path lets the border follow the same outline, drawn on top of the fill's
    // edge.
    cairo_fill_preserve(cr);
    Set(cr, line);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void VerticalGradientBox(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& top,
                         const Rgba& bottom, const Rgba& line)
{
    // The pattern runs along y only, over the box's own top and bottom, so the colour changes from
    // top to bottom and not across.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    RoundRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The pattern can be released after the fill; the stroke below sets a plain colour as the new
    // source.
    cairo_pattern_destroy(p);
    Set(cr, line);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Strokes one segment in the given width and colour. The cap and join come from whatever the
// caller set on the context.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2, double width, const Rgba& c)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_set_line_width(cr, width);
    Set(cr, c);
    cairo_stroke(cr);
}

// States of the four-frame strips.
enum State
{
    // These values double as frame indices: DrawStrip passes the frame number of a four-frame
    // strip as the state.
    Normal = 0,
    Hover = 1,
    Pressed = 2,
    Disabled = 3
};

// Normal and any value outside the four states fall back to the plain glyph colour.
Rgba GlyphColour(int state)
{
    switch (state) {
    case Hover:
        return kGlyphHot;
    case Pressed:
        return kAccent;
    case Disabled:
        return kDisabledGlyph;
    default:
        return kGlyph;
    }
}

// ---------------------------------------------------------------------------------------------
// Glyphs (drawn inside a square of side s at x, y, in colour c)

enum class Glyph
{
    // The glyph values are stored in SkinImage::param as ints through the G macro and cast back
    // when drawn.
    Close,
    Maximize,
    Restore,
    Minimize,
    Setting,
    Reset,
    Return,
    Previous,
    Next,
    Plus,
    Minus,
    Up,
    Down,
    Help,
    More,
    Home,
    MouseKey,
    Dpi,
    Macro,
    Light,
    MouseSet,
    Record,
    StopRecord,
    Windows,
    MouseSettings,
};

// At angle 0 the chevron points right, with its tip at (size / 2, 0) and its arms reaching size
// above and below. Rotating by π points it left, and by -π/2 points it up, because y grows
// downward. The path is built under the translate and rotate, then the matrix is restored before
// the stroke, so the line width is not changed by the transform.
void Chevron(cairo_t* cr, double cx, double cy, double size, double angle, double width, const Rgba& c)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -size / 2, -size);
    cairo_line_to(cr, size / 2, 0);
    cairo_line_to(cr, -size / 2, size);
    cairo_restore(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, c);
    cairo_stroke(cr);
}

// Sixteen arcs, each π/8 wide, alternate between the outer radius and 0.78 of it. The lines cairo
// inserts between them form the flanks of 8 teeth. The hole is painted over the gear in `hole`,
// not cut out, so callers pass the colour behind the gear.
void Gear(cairo_t* cr, double cx, double cy, double r, const Rgba& c, const Rgba& hole)
{
    const int teeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        double a0 = i * M_PI / teeth;
        double a1 = (i + 1) * M_PI / teeth;
        double rr = (i % 2 == 0) ? r : r * 0.78;
        cairo_arc(cr, cx, cy, rr, a0, a1);
    }
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.36, 0, 2 * M_PI);
    Set(cr, hole);
    cairo_fill(cr);
}

void MouseOutline(cairo_t* cr, double cx, double cy, double w, double h)
{
    double x = cx - w / 2, y = cy - h / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, y);
    cairo_curve_to(cr, x + w, y, x + w, y + h * 0.25, x + w, y + h * 0.45);
    cairo_line_to(cr, x + w, y + h * 0.7);
    cairo_curve_to(cr, x + w, y + h, x, y + h, x, y + h * 0.7);
    cairo_line_to(cr, x, y + h * 0.45);
    cairo_curve_to(cr, x, y + h * 0.25, x, y, cx, y);
    cairo_close_path(cr);
}

void DrawGlyph(cairo_t* cr, Glyph g, double x, double y, double s, const Rgba& c, const Rgba& back)
{
    // The line width grows with the square but never drops below 1.5: s = 40 gives 3.33, while s =
    // 12 gives 1.5.
    const double cx = x + s / 2, cy = y + s / 2;
    const double lw = std::max(1.5, s / 12);
    // Saving here keeps the round caps and joins, and every colour change below, inside this
    // glyph.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (g) {
    case Glyph::Close: {
        double d = s * 0.2;
        Line(cr, cx - d, cy - d, cx + d, cy + d, lw, c);
        Line(cr, cx + d, cy - d, cx - d, cy + d, lw, c);
        break;
    }
    case Glyph::Maximize: {
        // Rounding the half-side and the corner puts the square on whole pixels: s = 32 gives d =
        // 6, a 1.5-wide outline about 11 pixels across.
        double d = std::round(s * 0.2);
        cairo_rectangle(cr, std::round(cx - d) + 0.5, std::round(cy - d) + 0.5, 2 * d - 1, 2 * d - 1);
        Set(cr, c);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    }
    case Glyph::Restore: {
        // A front square shifted down and left, and the top and right edges of a back square
        // shifted up and right.
        double d = std::round(s * 0.16);
        cairo_rectangle(cr, std::round(cx - d) - 1.5, std::round(cy - d) + 1.5, 2 * d - 1, 2 * d - 1);
        Set(cr, c);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, std::round(cx - d) + 1.5, std::round(cy - d) - 1.5);
        cairo_line_to(cr, std::round(cx + d) + 1.5, std::round(cy - d) - 1.5);
        cairo_line_to(cr, std::round(cx + d) + 1.5, std::round(cy + d) - 1.5);
        cairo_stroke(cr);
        break;
    }
    case Glyph::Minimize:
        // A rounded y plus 0.5 centres the line on one pixel row.
        Line(cr, cx - s * 0.2, std::round(cy) + 0.5, cx + s * 0.2, std::round(cy) + 0.5, 1.5, c);
        break;
    case Glyph::Setting:
        Gear(cr, cx, cy, s * 0.3, c, back);
        break;
    case Glyph::Reset: {
        double r = s * 0.26;
        // The ring runs from -0.35π around to 1.45π, leaving a 0.2π gap at the upper right. The
        // arrowhead is placed at the ring's start point (ax, ay).
        cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.45);
        Set(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        double ax = cx + r * std::cos(-M_PI * 0.35), ay = cy + r * std::sin(-M_PI * 0.35);
        cairo_move_to(cr, ax + s * 0.12, ay - s * 0.02);
        cairo_line_to(cr, ax - s * 0.02, ay + s * 0.02);
        cairo_line_to(cr, ax + s * 0.06, ay + s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    case Glyph::Return:
        Chevron(cr, cx - s * 0.06, cy, s * 0.2, M_PI, lw, c);
        Line(cr, cx - s * 0.14, cy, cx + s * 0.24, cy, lw, c);
        break;
    case Glyph::Previous:
        Chevron(cr, cx, cy, s * 0.18, M_PI, lw, c);
        break;
    case Glyph::Next:
        Chevron(cr, cx, cy, s * 0.18, 0, lw, c);
        break;
    case Glyph::Plus:
        Line(cr, cx - s * 0.25, cy, cx + s * 0.25, cy, lw, c);
        Line(cr, cx, cy - s * 0.25, cx, cy + s * 0.25, lw, c);
        break;
    case Glyph::Minus:
        Line(cr, cx - s * 0.25, cy, cx + s * 0.25, cy, lw, c);
        break;
    case Glyph::Up:
        Chevron(cr, cx, cy + s * 0.05, s * 0.22, -M_PI / 2, lw, c);
        break;
    case Glyph::Down:
        Chevron(cr, cx, cy - s * 0.05, s * 0.22, M_PI / 2, lw, c);
        break;
    case Glyph::Help: {
        // A thin circle, a question-mark hook whose arc ends in a line down to the stem, and a dot
        // below it.
        cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
        Set(cr, c);
        cairo_set_line_width(cr, 1.25);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy - s * 0.09, s * 0.13, M_PI, M_PI * 2.25);
        cairo_line_to(cr, cx, cy + s * 0.1);
        cairo_set_line_width(cr, std::max(1.5, s / 10));
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy + s * 0.25, std::max(1.0, s / 16), 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    case Glyph::More:
        // Three dots spaced a quarter of the square apart, each at least 1.2 in radius.
        for (int i = -1; i <= 1; ++i) {
            cairo_arc(cr, cx + i * s * 0.25, cy, std::max(1.2, s / 12), 0, 2 * M_PI);
            Set(cr, c);
            cairo_fill(cr);
        }
        break;
    case Glyph::Home: {
        double w = s * 0.5, h = s * 0.42;
        cairo_move_to(cr, cx - w * 0.6, cy - h * 0.05);
        cairo_line_to(cr, cx, cy - h * 0.75);
        cairo_line_to(cr, cx + w * 0.6, cy - h * 0.05);
        Set(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - w * 0.42, cy - h * 0.2);
        cairo_line_to(cr, cx - w * 0.42, cy + h * 0.7);
        cairo_line_to(cr, cx + w * 0.42, cy + h * 0.7);
        cairo_line_to(cr, cx + w * 0.42, cy - h * 0.2);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - w * 0.1, cy + h * 0.25, w * 0.2, h * 0.45);
        cairo_fill(cr);
        break;
    }
    case Glyph::MouseKey:
        MouseOutline(cr, cx, cy, s * 0.42, s * 0.62);
        Set(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        Line(cr, cx, cy - s * 0.31, cx, cy - s * 0.06, lw, c);
        Line(cr, cx - s * 0.21, cy - s * 0.06, cx + s * 0.21, cy - s * 0.06, lw * 0.8, c);
        // The left key is highlighted: the page is about button functions.
        cairo_move_to(cr, cx - lw / 2, cy - s * 0.29);
        cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.29, cx - s * 0.2, cy - s * 0.2, cx - s * 0.2,
                       cy - s * 0.07);
        cairo_line_to(cr, cx - lw / 2, cy - s * 0.07);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Dpi: {
        double r = s * 0.3;
        // The gauge sweeps from 0.8π to 2.2π, that is 1.4π through the top, so it is open at the
        // bottom. Five ticks split the sweep into four equal steps, and a needle points to the
        // upper right from a hub at the arc's centre.
        cairo_arc(cr, cx, cy + s * 0.08, r, M_PI * 0.8, M_PI * 2.2);
        Set(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        for (int i = 0; i <= 4; ++i) {
            double a = M_PI * (0.8 + 1.4 * i / 4.0);
            double x1 = cx + std::cos(a) * r * 0.72, y1 = cy + s * 0.08 + std::sin(a) * r * 0.72;
            double x2 = cx + std::cos(a) * r * 0.88, y2 = cy + s * 0.08 + std::sin(a) * r * 0.88;
            Line(cr, x1, y1, x2, y2, lw * 0.7, c);
        }
        Line(cr, cx, cy + s * 0.08, cx + s * 0.16, cy - s * 0.1, lw, c);
        cairo_arc(cr, cx, cy + s * 0.08, lw * 1.1, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    case Glyph::Macro: {
        // A framed list: three bullet dots, each with a line to its right, spaced 0.22 of the
        // frame height apart.
        double w = s * 0.46, h = s * 0.5;
        cairo_rectangle(cr, cx - w / 2, cy - h / 2, w, h);
        Set(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) {
            double yy = cy - h * 0.22 + i * h * 0.22;
            cairo_arc(cr, cx - w * 0.25, yy, lw * 0.7, 0, 2 * M_PI);
            cairo_fill(cr);
            Line(cr, cx - w * 0.08, yy, cx + w * 0.32, yy, lw * 0.8, c);
        }
        break;
    }
    case Glyph::Light: {
        cairo_arc(cr, cx, cy, s * 0.12, 0, 2 * M_PI);
        Set(cr, c);
        cairo_fill(cr);
        // Eight rays, one every 45 degrees, between 0.2 and 0.3 of the square from the centre.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            Line(cr, cx + std::cos(a) * s * 0.2, cy + std::sin(a) * s * 0.2, cx + std::cos(a) * s * 0.3,
                 cy + std::sin(a) * s * 0.3, lw, c);
        }
        break;
    }
    case Glyph::MouseSet:
        // A large gear at the upper left and a small one at the lower right, both with holes in
        // the plate colour.
        Gear(cr, cx - s * 0.06, cy - s * 0.04, s * 0.24, c, back);
        Gear(cr, cx + s * 0.2, cy + s * 0.2, s * 0.12, c, back);
        break;
    case Glyph::Record:
        cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * M_PI);
        Set(cr, c);
        cairo_fill(cr);
        break;
    case Glyph::StopRecord:
        RoundRect(cr, cx - s * 0.26, cy - s * 0.26, s * 0.52, s * 0.52, s * 0.08);
        Set(cr, c);
        cairo_fill(cr);
        break;
    case Glyph::Windows: {
        // A generic four-pane window mark for "operating system mouse settings".
        double d = s * 0.32, gap = std::max(1.0, s * 0.04);
        Set(cr, c);
        for (int i = 0; i < 4; ++i) {
            // Even i picks the left column and i < 2 picks the top row. The panes keep a gap of at
            // least one pixel, and all four are filled at once.
            double ox = (i % 2 == 0) ? cx - d - gap / 2 : cx + gap / 2;
            double oy = (i < 2) ? cy - d - gap / 2 : cy + gap / 2;
            cairo_rectangle(cr, ox, oy, d, d);
        }
        cairo_fill(cr);
        break;
    }
    case Glyph::MouseSettings:
        // The desktop's own mouse settings, whatever the desktop: a mouse and a small gear.
        MouseOutline(cr, cx - s * 0.1, cy - s * 0.02, s * 0.4, s * 0.62);
        Set(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        Line(cr, cx - s * 0.1, cy - s * 0.33, cx - s * 0.1, cy - s * 0.1, lw, c);
        Gear(cr, cx + s * 0.22, cy + s * 0.22, s * 0.14, c, back);
        break;
    }
    // Restoring undoes the cap, join and colour set for this glyph.
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// The list of every skin image

enum class Kind
{
    Button,       // 4 frames: push button face, nine-grid friendly
    Button2,      // 4 frames: function button, frame 2 is the checked face (dark title on it)
    GlyphButton,  // 4 frames: transparent, glyph only, round hover plate
    CloseButton,  // 4 frames: as GlyphButton, red plate on hover/press
    SquareButton, // 4 frames: small filled square with a glyph (spin, +/-, record item)
    CheckBox,     // 8 frames
    RadioBox,     // 8 frames
    Edit,         // 4 frames, nine-grid corner 10
    Combo,        // 4 frames, drop arrow inside the right 39 pixels
    ListRow,      // 2 frames: normal, hovered/selected
    KeyLabel,     // 2 frames, nine-grid corner 6
    Surface,      // 1 frame nine-grid surface; param selects the variant
    StateArea,    // 4 frames, stretched label background
    TabItem,      // 3 frames: normal, hover, selected
    TabIcon,      // 4 frames of a vertical tab: normal, hover, selected, disabled
    IconStrip,    // 4 frames of a bare glyph (icon of an icon button)
    ScrollV,      // 4 columns
    ScrollH,      // 4 rows: 0 track, 1 normal, 2 hover, 3 dragging
    SliderThumb,  // 4 frames round thumb
    SliderTrack,  // 2 frames: track, filled part
    DpiThumb,     // 1 frame
    PaletteThumb, // 4 frames
    Tip,          // balloon background
    TipArrow,     // param: 0 left, 1 right, 2 top
    BatteryBkg,
    BatteryValue,
    Charge,
    DeviceMode, // 3 frames: cable, receiver, offline
    EventIcons, // 8 frames, one per macro event kind
    Logo,
    DevicePicture, // param: 0 vector, 1 talon
    Switch,        // 4 frames of an on (param 1) or off (param 0) switch
    ProgressStrip, // 2 frames: track, filled bar
    PhotoFrame,    // 4 frames of a border with a transparent middle
    SelectMark,    // 4 frames: normal, hover, selected, disabled
    LoadingGif,    // animation, 18 frames
};

// One output image. Its width is frameWidth * frames, except the horizontal scroll bar, whose
// single frame holds its states as rows.
struct SkinImage
{
    const char* name; // relative to skins/theme1, '/' separated
    int frameWidth;
    int height;
    // The number of frames drawn side by side; for the loading GIF, the number of animation
    // frames.
    int frames;
    Kind kind;
    int param; // glyph or variant
};

// Turns a glyph name into the int kept in param; it is undefined again right after the table.
#define G(x) static_cast<int>(Glyph::x)

// Images are written, and listed with --list, in this order. Entries of the same kind differ only
// in size and param, such as the three close buttons at 32 and 24 pixels.
const SkinImage kSkin[] = {
    // Window backgrounds and surfaces (nine-grid sources)
    {"main_bkg.png", 64, 64, 1, Kind::Surface, 0},
    {"img_area_caption.png", 48, 40, 1, Kind::Surface, 1},
    {"img_area_bkg.png", 320, 80, 1, Kind::Surface, 2},
    {"img_area_content.png", 48, 48, 1, Kind::Surface, 3},
    {"img_area2.png", 48, 48, 1, Kind::Surface, 4},
    {"img_area3.png", 48, 48, 1, Kind::Surface, 5},
    {"img_tab_bkg.png", 48, 48, 1, Kind::Surface, 6},
    {"bk_prompt.png", 96, 96, 1, Kind::Surface, 7},
    {"img_upgrade_bkg.png", 391, 130, 1, Kind::Surface, 8},
    {"img_combobox_bkg.png", 40, 40, 1, Kind::Surface, 9},
    {"img_eventcaption.png", 320, 30, 1, Kind::Surface, 10},
    {"area_device.png", 64, 64, 1, Kind::Surface, 11},
    {"img_area.png", 60, 24, 4, Kind::StateArea, 0},
    // Buttons
    {"img_button.png", 64, 32, 4, Kind::Button, 0},
    {"img_button2.png", 48, 32, 4, Kind::Button2, 0},
    {"img_recorditem_up.png", 24, 24, 4, Kind::SquareButton, G(Up)},
    {"img_recorditem_down.png", 24, 24, 4, Kind::SquareButton, G(Down)},
    {"img_btn_addvalue.png", 15, 15, 4, Kind::SquareButton, G(Plus)},
    {"img_btn_subtract.png", 15, 15, 4, Kind::SquareButton, G(Minus)},
    {"img_spin_up.png", 16, 10, 4, Kind::SquareButton, G(Up)},
    {"img_spin_down.png", 16, 10, 4, Kind::SquareButton, G(Down)},
    {"sysbtn_close.png", 32, 32, 4, Kind::CloseButton, G(Close)},
    {"sysbtn_maximize.png", 32, 32, 4, Kind::GlyphButton, G(Maximize)},
    {"sysbtn_restore.png", 32, 32, 4, Kind::GlyphButton, G(Restore)},
    {"sysbtn_min.png", 32, 32, 4, Kind::GlyphButton, G(Minimize)},
    {"sysbtn_setting.png", 32, 32, 4, Kind::GlyphButton, G(Setting)},
    {"img_sys_close.png", 24, 24, 4, Kind::CloseButton, G(Close)},
    {"btn_close.png", 24, 24, 4, Kind::CloseButton, G(Close)},
    {"btn_reset.png", 24, 24, 4, Kind::GlyphButton, G(Reset)},
    {"img_return.png", 32, 32, 4, Kind::GlyphButton, G(Return)},
    {"img_btn_pre.png", 32, 48, 4, Kind::GlyphButton, G(Previous)},
    {"img_btn_next.png", 32, 48, 4, Kind::GlyphButton, G(Next)},
    {"img_help.png", 20, 20, 4, Kind::GlyphButton, G(Help)},
    {"btn_more.png", 20, 20, 4, Kind::GlyphButton, G(More)},
    {"btn_checkbox.png", 18, 18, 8, Kind::CheckBox, 0},
    {"btn_radiobox.png", 18, 18, 8, Kind::RadioBox, 0},
    {"btn_select.png", 26, 26, 4, Kind::SelectMark, 0},
    // Text input and lists
    {"img_edit.png", 40, 30, 4, Kind::Edit, 0},
    {"img_combobox.png", 80, 32, 4, Kind::Combo, 0},
    {"img_list_bkg.png", 40, 30, 2, Kind::ListRow, 0},
    {"img_key_bkg.png", 32, 24, 2, Kind::KeyLabel, 0},
    // Tabs
    {"img_tabitem_bkg.png", 70, 70, 3, Kind::TabItem, 0},
    {"icon/tab_home.png", 70, 70, 4, Kind::TabIcon, G(Home)},
    {"icon/tab_mousekey.png", 70, 70, 4, Kind::TabIcon, G(MouseKey)},
    {"icon/tab_mousedpi.png", 70, 70, 4, Kind::TabIcon, G(Dpi)},
    {"icon/tab_macro.png", 70, 70, 4, Kind::TabIcon, G(Macro)},
    {"icon/tab_light.png", 70, 70, 4, Kind::TabIcon, G(Light)},
    {"icon/tab_mouseset.png", 70, 70, 4, Kind::TabIcon, G(MouseSet)},
    // Icons of icon buttons and pictures
    {"icon/icon_arrow_up.png", 12, 12, 4, Kind::IconStrip, G(Up)},
    {"icon/icon_rec.png", 14, 14, 4, Kind::IconStrip, G(Record)},
    {"icon/icon_stop_rec.png", 14, 14, 4, Kind::IconStrip, G(StopRecord)},
    {"icon/icon_windows.png", 32, 32, 1, Kind::IconStrip, G(Windows)},
    {"icon/icon_mouse_settings.png", 32, 32, 1, Kind::IconStrip, G(MouseSettings)},
    {"icon/icon_list.png", 16, 16, 8, Kind::EventIcons, 0},
    {"icon/icon_battery_bkg.png", 38, 18, 1, Kind::BatteryBkg, 0},
    {"icon/icon_batteryvalue.png", 30, 10, 1, Kind::BatteryValue, 0},
    {"icon/icon_charge.png", 10, 16, 1, Kind::Charge, 0},
    {"device_mode.png", 20, 20, 3, Kind::DeviceMode, 0},
    // Range controls
    {"img_scroll_v.png", 5, 40, 4, Kind::ScrollV, 0},
    {"img_scroll_h.png", 40, 20, 1, Kind::ScrollH, 0},
    {"img_slider_bar.png", 20, 20, 4, Kind::SliderThumb, 0},
    {"img_slider_track.png", 40, 6, 2, Kind::SliderTrack, 0},
    {"img_dpi_bar.png", 16, 22, 1, Kind::DpiThumb, 0},
    {"img_palette_thumb.png", 12, 12, 4, Kind::PaletteThumb, 0},
    {"img_progress.png", 40, 14, 2, Kind::ProgressStrip, 0},
    {"img_progress_bkg.png", 40, 14, 1, Kind::ProgressStrip, 0},
    {"img_progress_fore.png", 40, 14, 1, Kind::ProgressStrip, 1},
    {"btn_switch_on.png", 44, 24, 4, Kind::Switch, 1},
    {"btn_switch_off.png", 44, 24, 4, Kind::Switch, 0},
    {"img_photo_frame.png", 48, 48, 4, Kind::PhotoFrame, 0},
    // Balloon
    {"img_tip_bk.png", 24, 24, 1, Kind::Tip, 0},
    {"img_tip_arrow_left.png", 8, 14, 1, Kind::TipArrow, 0},
    {"img_tip_arrow_right.png", 8, 14, 1, Kind::TipArrow, 1},
    {"img_tip_arrow_top.png", 14, 8, 1, Kind::TipArrow, 2},
    // Branding, loading and the mouse pictures of the device list
    {"logo.png", 200, 40, 1, Kind::Logo, 0},
    {"logo/logo_loading.png", 160, 32, 1, Kind::Logo, 1},
    {"logo/app_icon.png", 64, 64, 1, Kind::Logo, 2},
    {"loading/loading.gif", 48, 48, 18, Kind::LoadingGif, 0},
    // The device descriptions place their button call-outs on these pictures (wheel centre
    // 150/144,93; DPI button 141; side keys 206 and 244): keep the buttons where they are.
    {"device/vector.png", 300, 420, 1, Kind::DevicePicture, 0},
    {"device/talon.png", 300, 420, 1, Kind::DevicePicture, 1},
};

#undef G

// ---------------------------------------------------------------------------------------------
// Per-kind drawing of one frame at (x, 0) of size w x h

void DrawButton(cairo_t* cr, double x, double w, double h, int state, bool checkedFace)
{
    // The state is the frame index. Only Button2 asks for the checked face, which on press is lit
    // from the hot accent down instead of from the deep accent up.
    switch (state) {
    case Hover:
        VerticalGradientBox(cr, x, 0, w, h, 5, kControlHot, kControl, kAccent);
        break;
    case Pressed:
        if (checkedFace)
            VerticalGradientBox(cr, x, 0, w, h, 5, kAccentHot, kAccent, kAccentHot);
        else
            VerticalGradientBox(cr, x, 0, w, h, 5, kAccentDeep, kAccent, kAccentHot);
        break;
    case Disabled:
        Box(cr, x, 0, w, h, 5, kDisabledFill, kDisabledLine);
        break;
    default:
        VerticalGradientBox(cr, x, 0, w, h, 5, kControl, Hex(0x25282E), kBorder);
        break;
    }
}

void DrawGlyphButton(cairo_t* cr, double x, double w, double h, int state, Glyph g, bool danger)
{
    // The glyph gets the largest centred square: img_btn_pre at 32 by 48 gets s = 32 with an
    // 8-pixel margin above and below.
    double s = std::min(w, h);
    double ox = x + (w - s) / 2, oy = (h - s) / 2;
    Rgba back = kPanel;
    if (state == Hover || state == Pressed) {
        // Close buttons get a solid red plate, deep when pressed. The others get a faint accent
        // plate when pressed, or a 90% grey plate on hover.
        Rgba plate = danger ? (state == Pressed ? kAccentDeep : kAccent)
                            : (state == Pressed ? WithAlpha(kAccent, 0.22) : WithAlpha(kControlHot, 0.9));
        RoundRect(cr, ox + 1, oy + 1, s - 2, s - 2, s * 0.22);
        Set(cr, plate);
        cairo_fill(cr);
        // The plate becomes the background colour that gear glyphs paint their hole in.
        back = plate;
    }
    Rgba c = GlyphColour(state);
    // On a red plate the glyph turns white in both the hover and the pressed frame.
    if (danger && (state == Hover || state == Pressed)) c = kGlyphHot;
    DrawGlyph(cr, g, ox, oy, s, c, back);
}

void DrawSquareButton(cairo_t* cr, double x, double w, double h, int state, Glyph g)
{
    // Fill and border follow the state: hot grey with an accent border on hover, solid accent on
    // press, and dim on disabled.
    Rgba fill = state == Hover      ? kControlHot
                : state == Pressed  ? kAccent
                : state == Disabled ? kDisabledFill
                                    : kControl;
    Rgba line = state == Hover      ? kAccent
                : state == Pressed  ? kAccentHot
                : state == Disabled ? kDisabledLine
                                    : kBorder;
    // The corner radius is a fifth of the shorter side: 3 for the 15-pixel plus and minus buttons.
    Box(cr, x, 0, w, h, std::min(w, h) * 0.2, fill, line);
    // When pressed, the glyph is white; GlyphColour's accent would vanish on the accent fill.
    Rgba c = state == Pressed ? kGlyphHot : GlyphColour(state);
    double s = std::min(w, h);
    DrawGlyph(cr, g, x + (w - s) / 2, (h - s) / 2, s, c, fill);
}

void DrawCheck(cairo_t* cr, double x, double w, double h, int frame, bool radio)
{
    // Frames 0 to 3 are the unchecked states and 4 to 7 the checked ones, so frame 6 is checked
    // and pressed.
    const bool checked = frame >= 4;
    const int state = frame % 4;
    const double s = std::min(w, h);
    // Checked boxes fill with the accent, pressed ones deepen it, and a checked disabled box gets
    // a dull red instead of the plain disabled fill.
    Rgba fill = state == Disabled ? kDisabledFill : (checked ? kAccent : kControl);
    Rgba line = state == Disabled ? kDisabledLine : state == Hover ? kAccentHot : checked ? kAccent : kBorder;
    if (checked && state == Pressed) fill = kAccentDeep;
    if (!checked && state == Pressed) fill = kControlHot;
    if (checked && state == Disabled) fill = Hex(0x5A2528);
    if (radio) {
        cairo_arc(cr, x + w / 2, h / 2, s / 2 - 1, 0, 2 * M_PI);
        // A checked radio keeps the control grey inside the ring and puts the state's fill in the
        // inner dot.
        Set(cr, checked ? kControl : fill);
        cairo_fill_preserve(cr);
        Set(cr, line);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (checked) {
            cairo_arc(cr, x + w / 2, h / 2, s * 0.24, 0, 2 * M_PI);
            Set(cr, fill);
            cairo_fill(cr);
        }
        return;
    }
    // The square box is inset one pixel from its 18-pixel cell.
    Box(cr, x + 1, 1, s - 2, s - 2, 3, fill, line);
    if (checked) {
        // The tick runs down to 0.68 of the height and then up to the right.
        cairo_move_to(cr, x + s * 0.26, h * 0.52);
        cairo_line_to(cr, x + s * 0.43, h * 0.68);
        cairo_line_to(cr, x + s * 0.75, h * 0.33);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Set(cr, state == Disabled ? kDisabledGlyph : kGlyphHot);
        cairo_stroke(cr);
    }
}

void DrawEdit(cairo_t* cr, double x, double w, double h, int state)
{
    switch (state) {
    case Hover:
        Box(cr, x, 0, w, h, 4, Hex(0x1E2026), kBorder);
        // On hover, a 60% accent underline sits 1.5 pixels above the bottom.
        Line(cr, x + 4, h - 1.5, x + w - 4, h - 1.5, 1, WithAlpha(kAccent, 0.6));
        break;
    case Pressed: // editing
        Box(cr, x, 0, w, h, 4, Hex(0x17191D), kAccent);
        break;
    case Disabled:
        Box(cr, x, 0, w, h, 4, kDisabledFill, kDisabledLine);
        break;
    default:
        Box(cr, x, 0, w, h, 4, Hex(0x1A1C21), kBorderSoft);
        break;
    }
}

void DrawCombo(cairo_t* cr, double x, double w, double h, int state)
{
    // Pressed reuses the hover face as a base, then covers it with a lighter box bordered in the
    // accent.
    DrawButton(cr, x, w, h, state == Pressed ? Hover : state, false);
    if (state == Pressed) Box(cr, x, 0, w, h, 5, Hex(0x30343C), kAccent);
    // Separator and drop arrow live inside the right 39 pixels, which are never stretched.
    Rgba line = state == Disabled ? kDisabledLine : kBorder;
    // The separator sits 33.5 and the arrow 17 pixels from the right edge. For the 80-pixel frame
    // both lie beyond x = 41, in the part the comment above keeps unstretched.
    Line(cr, x + w - 33.5, 7, x + w - 33.5, h - 7, 1, line);
    double cx = x + w - 17, cy = h / 2;
    Rgba c = state == Disabled ? kDisabledGlyph : state == Normal ? kGlyph : kGlyphHot;
    // A pressed combo shows an accent arrow pointing up, 2 pixels lower; the other states show a
    // downward arrow, 2 pixels higher.
    if (state == Pressed)
        Chevron(cr, cx, cy + 2, 5, -M_PI / 2, 1.8, kAccent);
    else
        Chevron(cr, cx, cy - 2, 5, M_PI / 2, 1.8, c);
}

void DrawSurface(cairo_t* cr, double w, double h, int variant)
{
    // The variant is the table's param and covers the whole single-frame image. A variant outside
    // 0 to 11 leaves the image transparent.
    switch (variant) {
    case 0: // main window background: border and a faint top light
        VerticalGradientBox(cr, 0, 0, w, h, 6, Hex(0x1A1C21), kWindow, Hex(0x2B2F37));
        break;
    case 1: // caption and footer bars
        VerticalGradientBox(cr, 0, 0, w, h, 8, Hex(0x24272E), Hex(0x1C1E23), kBorderSoft);
        Line(cr, 10, h - 0.5, w - 10, h - 0.5, 1, WithAlpha(kAccent, 0.35));
        break;
    case 2: { // page background with a caption band of 50 pixels
        Box(cr, 0, 0, w, h, 8, kPanel, kBorderSoft);
        RoundRect(cr, 1, 1, w - 2, 49, 7);
        Set(cr, kPanelHi);
        cairo_fill(cr);
        Line(cr, 1, 50.5, w - 1, 50.5, 1, kBorderSoft);
        break;
    }
    case 3: // content frame
        Box(cr, 0, 0, w, h, 6, Hex(0x202228), kBorderSoft);
        break;
    case 4: // list frame
        Box(cr, 0, 0, w, h, 6, Hex(0x18191D), kBorderSoft);
        break;
    case 5: // notice frame, tinted with the accent
        Box(cr, 0, 0, w, h, 6, Hex(0x231A1C), WithAlpha(kAccent, 0.55));
        break;
    case 6: // tab strip background
        VerticalGradientBox(cr, 0, 0, w, h, 8, Hex(0x17181C), Hex(0x141519), kBorderSoft);
        break;
    case 7: // message box
        VerticalGradientBox(cr, 0, 0, w, h, 10, Hex(0x24272E), kPanel, kBorder);
        Line(cr, 12, 1.5, w - 12, 1.5, 2, kAccent);
        break;
    case 8: // update tip
        VerticalGradientBox(cr, 0, 0, w, h, 10, Hex(0x24272E), kPanel, kBorder);
        RoundRect(cr, 1, 1, 4, h - 2, 2);
        Set(cr, kAccent);
        cairo_fill(cr);
        break;
    case 9: // drop-down background
        Box(cr, 0, 0, w, h, 6, Hex(0x1D1F24), kBorder);
        break;
    case 10: // macro event list header
        VerticalGradientBox(cr, 0, 0, w, h, 4, Hex(0x2A2D34), Hex(0x23262C), kBorderSoft);
        break;
    case 11: // device card
        VerticalGradientBox(cr, 0, 0, w, h, 8, Hex(0x22252B), Hex(0x191A1F), kBorderSoft);
        break;
    }
}

void DrawTabItem(cairo_t* cr, double x, double w, double h, int frame)
{
    // Frame 0 draws nothing, leaving the tab transparent. Frame 1 is a translucent grey, and frame
    // 2 is an opaque fill with a 3-pixel accent bar on the left.
    if (frame == 1) {
        cairo_rectangle(cr, x, 0, w, h);
        Set(cr, WithAlpha(kControlHot, 0.55));
        cairo_fill(cr);
    } else if (frame == 2) {
        cairo_rectangle(cr, x, 0, w, h);
        Set(cr, Hex(0x26292F));
        cairo_fill(cr);
        cairo_rectangle(cr, x, 0, 3, h);
        Set(cr, kAccent);
        cairo_fill(cr);
    }
}

void DrawTabIcon(cairo_t* cr, double x, double w, double h, int frame, Glyph g)
{
    // The disabled frame borrows frame 0's empty background; only the glyph colour marks it.
    DrawTabItem(cr, x, w, h, frame == 3 ? 0 : frame);
    Rgba c = frame == 0 ? kGlyph : frame == 1 ? kGlyphHot : frame == 2 ? kAccent : kDisabledGlyph;
    // The glyph is a fixed 40 pixels, centred in the 70-pixel cell with 15 pixels on each side.
    double s = 40;
    DrawGlyph(cr, g, x + (w - s) / 2, (h - s) / 2, s, c, frame == 2 ? Hex(0x26292F) : kPanel);
}

void DrawEventIcon(cairo_t* cr, double x, double s, int frame)
{
    // Pairs of frames, the event list's normal and selected icon of each kind of row:
    // 0-1 other events, 2-3 keys, 4-5 mouse buttons, 6-7 delays.
    const int kind = frame / 2;
    // Odd frames are the selected icons and use the accent.
    const Rgba c = frame % 2 == 1 ? kAccent : kGlyph;
    double cx = x + s / 2, cy = s / 2;
    if (kind == 0) {
        cairo_arc(cr, cx, cy, s / 2 - 3, 0, 2 * M_PI);
        Set(cr, c);
        cairo_fill(cr);
    } else if (kind == 1) {
        Box(cr, x + 1, 2, s - 2, s - 4, 2, Hex(0x2A2D34), c);
        Line(cr, x + 4, cy + 2, x + s - 4, cy + 2, 1.4, c);
    } else if (kind == 2) {
        MouseOutline(cr, cx, cy, s * 0.6, s * 0.86);
        Set(cr, c);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - 1, cy - s * 0.43 + 2, 2, s * 0.3);
        Set(cr, c);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, cx, cy, s / 2 - 1.5, 0, 2 * M_PI);
        Set(cr, c);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        Line(cr, cx, cy, cx, cy - s * 0.28, 1.4, c);
        Line(cr, cx, cy, cx + s * 0.2, cy, 1.4, c);
    }
}

void DrawLogo(cairo_t* cr, double w, double h, int variant)
{
    // Variant 2 is the program icon; any other variant draws the mark and the wordmark.
    if (variant == 2) {
        // The program's icon: the mark alone on a dark tile.
        RoundRect(cr, 2, 2, w - 4, h - 4, w * 0.18);
        Set(cr, kPanel);
        cairo_fill(cr);
        // Three bars and two gaps are centred: at w = 64 the bars are 10.24 wide, the gaps 4.48,
        // and the first bar starts at 12.16.
        const double bar = w * 0.16, gap = w * 0.07, left = (w - 3 * bar - 2 * gap) / 2;
        for (int i = 0; i < 3; ++i) {
            // The bars are 0.28, 0.48 and 0.68 of the height tall, all standing on a base line at
            // 0.8 of the height.
            const double bh = h * (0.28 + 0.2 * i);
            RoundRect(cr, left + i * (bar + gap), h * 0.8 - bh, bar, bh, 2);
            // The first two bars take 45% and 70% accent alpha; the last bar is solid.
            Set(cr, i == 2 ? kAccent : WithAlpha(kAccent, 0.45 + 0.25 * i));
            cairo_fill(cr);
        }
        return;
    }
    // A mark (three rising bars in the accent colour) and the wordmark.
    double bar = h * 0.18;
    for (int i = 0; i < 3; ++i) {
        double bh = h * (0.35 + 0.2 * i);
        RoundRect(cr, 4 + i * (bar + 3), h * 0.85 - bh, bar, bh, 1.5);
        Set(cr, i == 2 ? kAccent : WithAlpha(kAccent, 0.45 + 0.25 * i));
        cairo_fill(cr);
    }
    // The text uses cairo's toy text API, so the glyphs depend on the fonts found on the build
    // machine.
    cairo_select_font_face(cr, "Open Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.55);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    // The word starts 10 pixels past the bars' total width.
    cairo_move_to(cr, 10 + 3 * (bar + 3), h * 0.74);
    Set(cr, variant == 0 ? kGlyphHot : kGlyph);
    cairo_show_text(cr, "KORVANE");
}

void MouseBody(cairo_t* cr, double w, double h, int variant)
{
    // Only builds the shell path. DrawDevicePicture calls it twice: once to fill and outline the
    // body, and once to clip the details inside it.
    const double cx = w / 2;
    cairo_new_path(cr);
    if (variant == 0) {
        // Symmetrical shell.
        double l = 40, r = w - 40, t = 20, b = h - 20;
        cairo_move_to(cr, cx, t);
        cairo_curve_to(cr, r - 10, t, r, t + 60, r, t + 150);
        cairo_curve_to(cr, r, b - 110, r - 5, b, cx, b);
        cairo_curve_to(cr, l + 5, b, l, b - 110, l, t + 150);
        cairo_curve_to(cr, l, t + 60, l + 10, t, cx, t);
    } else {
        // Right-handed shell with a thumb flare on the left.
        double l = 36, r = w - 50, t = 24, b = h - 18;
        // The right-handed shell spans x 36..250 and y 24..402, with its top point 10 pixels left
        // of centre.
        cairo_move_to(cr, cx - 10, t);
        cairo_curve_to(cr, r - 20, t - 4, r, t + 50, r, t + 160);
        cairo_curve_to(cr, r + 4, b - 90, r - 20, b, cx, b);
        cairo_curve_to(cr, l + 10, b, l - 14, b - 60, l - 12, b - 130);
        cairo_curve_to(cr, l - 10, b - 180, l + 22, t + 190, l + 20, t + 140);
        cairo_curve_to(cr, l + 18, t + 60, l + 30, t + 2, cx - 10, t);
    }
    cairo_close_path(cr);
}

void DrawDevicePicture(cairo_t* cr, double w, double h, int variant)
{
    // Soft floor shadow.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 14);
    cairo_scale(cr, w * 0.38, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Set(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);

    MouseBody(cr, w, h, variant);
    // The gradient runs diagonally from the top-left to the bottom-right corner of the whole
    // picture.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.20, 0.21, 0.24);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.11, 0.12, 0.14);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.06, 0.07);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, Hex(0x4A4F59));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // The talon's centre line sits 6 pixels left, at 144 instead of 150. The wheel (y 70..116,
    // centre 93) and the DPI button (y 130..152, centre 141) hang on this line, and the device
    // descriptions rely on these positions.
    const double cx = variant == 0 ? w / 2 : w / 2 - 6;
    // Split between the two main keys and the key edge.
    MouseBody(cr, w, h, variant);
    cairo_save(cr);
    cairo_clip(cr);
    Line(cr, cx, 20, cx, 170, 2, Hex(0x08090A));
    // The key edge dips from y 175 at the sides towards 160 in the middle.
    cairo_move_to(cr, 0, 175);
    cairo_curve_to(cr, w * 0.3, 160, w * 0.7, 160, w, 175);
    cairo_set_line_width(cr, 2);
    Set(cr, Hex(0x08090A));
    cairo_stroke(cr);
    // Accent light strip along the back.
    cairo_move_to(cr, cx - 50, h - 70);
    // The light strip curves along the back of the shell, near the bottom of the picture.
    cairo_curve_to(cr, cx - 20, h - 50, cx + 20, h - 50, cx + 50, h - 70);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Set(cr, kAccent);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Wheel and DPI button.
    RoundRect(cr, cx - 9, 70, 18, 46, 8);
    Set(cr, Hex(0x2E3138));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x5A606B));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i)
        Line(cr, cx - 6, 76 + i * 7, cx + 6, 76 + i * 7, 1, Hex(0x464A53));
    RoundRect(cr, cx - 6, 130, 12, 22, 4);
    Set(cr, Hex(0x2A2D33));
    cairo_fill_preserve(cr);
    Set(cr, kAccent);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // The talon's second top key, behind the DPI button.
    if (variant == 1) {
        // The talon's extra key spans y 166..184, below the DPI button.
        RoundRect(cr, cx - 5, 166, 10, 18, 4);
        Set(cr, Hex(0x2A2D33));
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x5A606B));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }

    // Side buttons on the thumb side.
    double sx = variant == 0 ? 42 : 26;
    for (int i = 0; i < 2; ++i) {
        RoundRect(cr, sx, 190 + i * 38, 10, 32, 4);
        Set(cr, Hex(0x30333A));
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x5A606B));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------------------------------------
// Whole images

void DrawStrip(cairo_t* cr, const SkinImage& img)
{
    // Frame f occupies x = f * w. Every kind in the table that draws at x = 0 (surfaces, logos,
    // device pictures, tips, battery, charge and the horizontal scroll bar) has exactly one frame.
    const double w = img.frameWidth, h = img.height;
    for (int f = 0; f < img.frames; ++f) {
        const double x = f * w;
        // Clipping each frame to its cell keeps a stroke or a glow from spilling into the
        // neighbouring frame; the save and restore drop the clip again.
        cairo_save(cr);
        cairo_rectangle(cr, x, 0, w, h);
        cairo_clip(cr);
        switch (img.kind) {
        case Kind::Button:
            // The frame number doubles as the State.
            DrawButton(cr, x, w, h, f, false);
            break;
        case Kind::Button2:
            DrawButton(cr, x, w, h, f, true);
            break;
        case Kind::GlyphButton:
            DrawGlyphButton(cr, x, w, h, f, static_cast<Glyph>(img.param), false);
            break;
        case Kind::CloseButton:
            DrawGlyphButton(cr, x, w, h, f, static_cast<Glyph>(img.param), true);
            break;
        case Kind::SquareButton:
            DrawSquareButton(cr, x, w, h, f, static_cast<Glyph>(img.param));
            break;
        case Kind::CheckBox:
            DrawCheck(cr, x, w, h, f, false);
            break;
        case Kind::RadioBox:
            DrawCheck(cr, x, w, h, f, true);
            break;
        case Kind::Edit:
            DrawEdit(cr, x, w, h, f);
            break;
        case Kind::Combo:
            DrawCombo(cr, x, w, h, f);
            break;
        case Kind::ListRow:
            // Frame 0 is a plain row with a soft bottom line. Frame 1 is tinted red, with an
            // accent bottom line and a 2-pixel accent bar on the left.
            cairo_rectangle(cr, x, 0, w, h);
            Set(cr, f == 0 ? Hex(0x1E2025) : Hex(0x3A2226));
            cairo_fill(cr);
            Line(cr, x, h - 0.5, x + w, h - 0.5, 1, f == 0 ? kBorderSoft : WithAlpha(kAccent, 0.7));
            if (f == 1) {
                cairo_rectangle(cr, x, 0, 2, h);
                Set(cr, kAccent);
                cairo_fill(cr);
            }
            break;
        case Kind::KeyLabel:
            // The lit label carries dark text, like a checked button's face.
            if (f == 0)
                Box(cr, x, 0, w, h, 5, Hex(0x24272D), kBorder);
            else
                VerticalGradientBox(cr, x, 0, w, h, 5, kAccentHot, kAccent, kAccentHot);
            break;
        case Kind::Surface:
            DrawSurface(cr, w, h, img.param);
            break;
        case Kind::StateArea:
            // Frame 0 is control grey with a soft border, frame 1 hot grey, frame 2 hot grey with
            // an accent border, and frame 3 the disabled colours.
            Box(cr, x, 0, w, h, 4,
                f == 3   ? kDisabledFill
                : f == 0 ? kControl
                         : kControlHot,
                f == 2   ? kAccent
                : f == 3 ? kDisabledLine
                         : kBorderSoft);
            break;
        case Kind::TabItem:
            DrawTabItem(cr, x, w, h, f);
            break;
        case Kind::TabIcon:
            DrawTabIcon(cr, x, w, h, f, static_cast<Glyph>(img.param));
            break;
        case Kind::IconStrip: {
            double s = std::min(w, h);
            // Single-frame icons use the plain glyph colour. In four-frame strips frame 0 is white
            // and the others follow GlyphColour.
            Rgba c = img.frames == 1 ? kGlyph : f == 0 ? kGlyphHot : GlyphColour(f);
            // The record dot stays red in every frame but the disabled one, deep red when pressed.
            if (img.param == static_cast<int>(Glyph::Record) && f != Disabled)
                c = f == Pressed ? kAccentDeep : kAccent;
            DrawGlyph(cr, static_cast<Glyph>(img.param), x + (w - s) / 2, (h - s) / 2, s, c, kPanel);
            break;
        }
        case Kind::ScrollV: {
            // A 5-pixel column with a 2.5 radius is a pill. Column 0 is the track and the rest are
            // thumb states.
            Rgba c = f == 0 ? Hex(0x141414) : f == 1 ? Hex(0x55595F) : f == 2 ? kAccentHot : kAccent;
            RoundRect(cr, x, 0, w, h, 2.5);
            Set(cr, c);
            cairo_fill(cr);
            break;
        }
        case Kind::ScrollH: {
            // Rows of a quarter of the height: track, normal, hover, dragging. 6-pixel end caps.
            double rh = h / 4;
            // The single 40 by 20 frame holds four 5-pixel rows, each a pill of radius 2.5,
            // stacked vertically.
            for (int row = 0; row < 4; ++row) {
                Rgba c = row == 0   ? Hex(0x141414)
                         : row == 1 ? Hex(0x55595F)
                         : row == 2 ? kAccentHot
                                    : kAccent;
                RoundRect(cr, 0, row * rh, w, rh, rh / 2);
                Set(cr, c);
                cairo_fill(cr);
            }
            break;
        }
        case Kind::SliderThumb: {
            double s = std::min(w, h);
            Rgba ring = f == Hover      ? kAccentHot
                        : f == Pressed  ? kGlyphHot
                        : f == Disabled ? kDisabledLine
                                        : kAccent;
            // The radius leaves room for the 3-pixel ring: in a 20-pixel cell the circle has
            // radius 8.5, and the ring reaches 10.
            cairo_arc(cr, x + w / 2, h / 2, s / 2 - 1.5, 0, 2 * M_PI);
            Set(cr, f == Disabled ? kDisabledFill : Hex(0xF2F2F2));
            cairo_fill_preserve(cr);
            Set(cr, ring);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
        case Kind::SliderTrack:
            RoundRect(cr, x, 0, w, h, h / 2);
            Set(cr, f == 0 ? Hex(0x30333A) : kAccent);
            cairo_fill(cr);
            break;
        case Kind::DpiThumb:
            // A downward-pointing pentagon: straight sides to h - 7 (15 in the 16 by 22 image),
            // then a point at the bottom centre.
            cairo_move_to(cr, x + 1, 1);
            cairo_line_to(cr, x + w - 1, 1);
            cairo_line_to(cr, x + w - 1, h - 7);
            cairo_line_to(cr, x + w / 2, h - 1);
            cairo_line_to(cr, x + 1, h - 7);
            cairo_close_path(cr);
            Set(cr, kAccent);
            cairo_fill_preserve(cr);
            Set(cr, Hex(0xFFFFFF, 0.85));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        case Kind::PaletteThumb: {
            Rgba c = f == Hover      ? kGlyphHot
                     : f == Pressed  ? kAccent
                     : f == Disabled ? kDisabledGlyph
                                     : kGlyph;
            // A triangle pointing left, with its tip at the middle of the left edge.
            cairo_move_to(cr, x + 1, h / 2);
            cairo_line_to(cr, x + w - 1, 1);
            cairo_line_to(cr, x + w - 1, h - 1);
            cairo_close_path(cr);
            Set(cr, c);
            cairo_fill(cr);
            break;
        }
        case Kind::Tip:
            // The balloon is 97% opaque with an accent border.
            Box(cr, 0, 0, w, h, 5, Hex(0x2B2E35, 0.97), kAccent);
            break;
        case Kind::TipArrow:
            // Each arrow's tip points towards the side its param names: left, right or up.
            if (img.param == 0) {
                cairo_move_to(cr, w, 0);
                cairo_line_to(cr, 0, h / 2);
                cairo_line_to(cr, w, h);
            } else if (img.param == 1) {
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, w, h / 2);
                cairo_line_to(cr, 0, h);
            } else {
                cairo_move_to(cr, 0, h);
                cairo_line_to(cr, w / 2, 0);
                cairo_line_to(cr, w, h);
            }
            cairo_close_path(cr);
            Set(cr, Hex(0x2B2E35));
            cairo_fill(cr);
            break;
        case Kind::BatteryBkg:
            // The body leaves 3 pixels on the right for the terminal, a 2 by 6 nub centred on the
            // height.
            Box(cr, 1, 1, w - 4, h - 2, 3, Hex(0x16171B), kGlyph);
            cairo_rectangle(cr, w - 3, h / 2 - 3, 2, 6);
            Set(cr, kGlyph);
            cairo_fill(cr);
            break;
        case Kind::BatteryValue:
            cairo_rectangle(cr, 0, 0, w, h);
            Set(cr, Hex(0x3DDC84));
            cairo_fill(cr);
            break;
        case Kind::Charge:
            // A six-point lightning bolt in yellow.
            cairo_move_to(cr, w * 0.65, 0);
            cairo_line_to(cr, 0, h * 0.58);
            cairo_line_to(cr, w * 0.45, h * 0.58);
            cairo_line_to(cr, w * 0.3, h);
            cairo_line_to(cr, w, h * 0.4);
            cairo_line_to(cr, w * 0.55, h * 0.4);
            cairo_close_path(cr);
            Set(cr, Hex(0xFFC93D));
            cairo_fill(cr);
            break;
        case Kind::DeviceMode: {
            double cx = x + w / 2, cy = h / 2;
            // Frames 1 and 2 both draw the waves; frame 2 draws them in the disabled colour for
            // the offline state.
            Rgba c = f == 2 ? kDisabledGlyph : kGlyphHot;
            if (f == 0) { // cable plug
                cairo_rectangle(cr, cx - 4, cy - 7, 8, 8);
                Set(cr, c);
                cairo_fill(cr);
                Line(cr, cx, cy + 1, cx, cy + 8, 2, c);
                Line(cr, cx - 2, cy - 9, cx - 2, cy - 7, 1.5, c);
                Line(cr, cx + 2, cy - 9, cx + 2, cy - 7, 1.5, c);
            } else { // radio waves
                cairo_arc(cr, cx, cy + 5, 1.8, 0, 2 * M_PI);
                Set(cr, c);
                cairo_fill(cr);
                for (int i = 1; i <= 3; ++i) {
                    // Three arcs of radius 4, 8 and 12 fan upward between -0.78π and -0.22π around
                    // a dot below the centre.
                    cairo_arc(cr, cx, cy + 5, i * 4.0, -M_PI * 0.78, -M_PI * 0.22);
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke(cr);
                }
            }
            break;
        }
        case Kind::EventIcons:
            DrawEventIcon(cr, x, w, f);
            break;
        case Kind::Logo:
            DrawLogo(cr, w, h, img.param);
            break;
        case Kind::DevicePicture:
            DrawDevicePicture(cr, w, h, img.param);
            break;
        case Kind::Switch: {
            // The param picks the on or off strip, and the frame picks the state within it.
            const bool on = img.param == 1;
            Rgba track = f == Disabled ? kDisabledFill
                         : on          ? (f == Pressed ? kAccentDeep
                                          : f == Hover ? kAccentHot
                                                       : kAccent)
                                       : (f == Hover ? kControlHot : kControl);
            RoundRect(cr, x + 1, 2, w - 2, h - 4, (h - 4) / 2);
            Set(cr, track);
            cairo_fill_preserve(cr);
            Set(cr, f == Disabled ? kDisabledLine : on ? kAccentHot : kBorder);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // With h = 24 the knob has radius 8. Its centre is 12 pixels from the right end of the
            // cell when on, and from the left end when off.
            const double r = (h - 8) / 2.0;
            const double cx = on ? x + w - 4 - r : x + 4 + r;
            cairo_arc(cr, cx, h / 2, r, 0, 2 * M_PI);
            Set(cr, f == Disabled ? kDisabledGlyph : Hex(0xF4F4F4));
            cairo_fill(cr);
            break;
        }
        case Kind::ProgressStrip: {
            // Two-frame strips hold track and bar; single pictures pick theirs by param.
            const bool bar = img.frames == 1 ? img.param == 1 : f == 1;
            RoundRect(cr, x, 0, w, h, 3);
            Set(cr, bar ? kAccent : Hex(0x25282E));
            cairo_fill(cr);
            if (bar) {
                // A 18% white sheen over the upper half of the bar.
                RoundRect(cr, x + 1, 1, w - 2, h / 2 - 1, 2);
                Set(cr, Hex(0xFFFFFF, 0.18));
                cairo_fill(cr);
            }
            break;
        }
        case Kind::PhotoFrame: {
            Rgba line = f == Hover      ? kAccentHot
                        : f == Pressed  ? kAccent
                        : f == Disabled ? kDisabledLine
                                        : kBorder;
            // Only the border is stroked, so the middle stays transparent. Hover and press thicken
            // it to 3 pixels.
            RoundRect(cr, x + 1.5, 1.5, w - 3, h - 3, 6);
            Set(cr, line);
            cairo_set_line_width(cr, f == Hover || f == Pressed ? 3 : 2);
            cairo_stroke(cr);
            break;
        }
        case Kind::SelectMark: {
            const double s = std::min(w, h);
            Rgba ring = f == Hover      ? kAccentHot
                        : f == Pressed  ? kAccent
                        : f == Disabled ? kDisabledLine
                                        : kBorder;
            // Only the pressed frame carries the filled accent square inside the ring.
            Box(cr, x + 1, 1, s - 2, s - 2, 6, f == Disabled ? kDisabledFill : kControl, ring);
            if (f == Pressed) {
                RoundRect(cr, x + 6, 6, s - 12, s - 12, 3);
                Set(cr, kAccent);
                cairo_fill(cr);
            }
            break;
        }
        case Kind::LoadingGif:
            // The GIF is drawn by WriteGif; WriteImage never sends this kind here.
            break;
        }
        cairo_restore(cr);
    }
}

// One frame of the loading spinner: 12 dots, the lead dot bright, a fading tail behind it.
void DrawSpinnerFrame(cairo_t* cr, double s, int frame, int frames)
{
    // The lead dot advances 12 / frames dots per frame: with 18 frames, 2/3 of a dot, so frame 9
    // puts it at dot 6.
    const int dots = 12;
    const double lead = frame * dots / static_cast<double>(frames);
    for (int i = 0; i < dots; ++i) {
        // Age is how many dots this one trails the lead, modulo 12. Adding 12 keeps the argument
        // positive, since lead is at least 0 and i at most 11.
        double age = std::fmod(lead - i + dots, dots);
        // The alpha fades by an eighth per dot of age, with a floor of 0.15: age 0 gives 1.0, age
        // 4 gives 0.5, and age 7 or more gives 0.15.
        double a = std::max(0.15, 1.0 - age / 8.0);
        // Dot 0 sits at the top, and the others follow clockwise, since y grows downward.
        double angle = i * 2 * M_PI / dots - M_PI / 2;
        // The dots sit on a circle of 0.36 of the side, each 0.065 of the side in radius: 17.3 and
        // 3.1 pixels at 48.
        cairo_arc(cr, s / 2 + std::cos(angle) * s * 0.36, s / 2 + std::sin(angle) * s * 0.36, s * 0.065, 0,
                  2 * M_PI);
        Set(cr, WithAlpha(kAccent, a));
        cairo_fill(cr);
    }
}

bool WriteGif(const std::string& path, const SkinImage& img)
{
    const int w = img.frameWidth, h = img.height;
    // Palette: 0 transparent; 1..255 the accent blended over the panel colour at rising strength.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    // Nothing is opened yet, so a failed palette needs no cleanup.
    if (!map) return false;
    for (int i = 0; i < 256; ++i) {
        // Index 0 and index 1 both get the plain panel colour (t = 0); index 255 gets the full
        // accent (t = 1).
        double t = i == 0 ? 0 : (i - 1) / 254.0;
        map->Colors[i].Red =
            static_cast<GifByteType>(std::lround((kPanel.r + (kAccent.r - kPanel.r) * t) * 255));
        map->Colors[i].Green =
            static_cast<GifByteType>(std::lround((kPanel.g + (kAccent.g - kPanel.g) * t) * 255));
        map->Colors[i].Blue =
            static_cast<GifByteType>(std::lround((kPanel.b + (kAccent.b - kPanel.b) * t) * 255));
    }
    int error = 0;
    // The file is opened at the temporary path WriteImage passes. On failure the palette must be
    // freed here, since nothing else will free it.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    // Sets the canvas to one frame's size with 8 bits of colour resolution, background index 0 and
    // the global palette.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    EGifSetGifVersion(gif, true);
    // Loop forever.
    unsigned char loop[] = {1, 0, 0};
    // The application extension goes once before the first frame. The && chain stops at the first
    // failing call.
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    // One row buffer is reused for every line of every frame.
    std::vector<GifByteType> row(w);
    for (int f = 0; ok && f < img.frames; ++f) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        DrawSpinnerFrame(cr, w, f, img.frames);
        cairo_destroy(cr);
        cairo_surface_flush(surface);

        // Each frame gets its own control block. Disposing to the background clears the previous
        // frame's dots, and index 0 is the transparent colour.
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        // 4 hundredths per frame over 18 frames gives one turn every 0.72 seconds.
        gcb.DelayTime = 4; // hundredths of a second
        gcb.TransparentColor = 0;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        // The control extension has to come right before the image it applies to. Each frame is
        // placed at (0, 0), covers the full canvas and uses the global palette.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; ok && y < h; ++y) {
            const uint32_t* px = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                unsigned alpha = px[x] >> 24;
                // Colour is carried by alpha alone, since every dot is the accent. Alpha below 48
                // becomes transparent index 0; otherwise alpha 255 maps to index 255 and alpha 128
                // to 1 + 127 = 128, a blend that strong from panel to accent.
                row[x] = alpha < 48 ? 0 : static_cast<GifByteType>(1 + alpha * 254 / 255);
            }
            // A failed line stops both this loop and the frame loop through ok.
            ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
        }
        cairo_surface_destroy(surface);
    }
    GifFreeMapObject(map);
    // Closing is tried even after a failure, and a failed close also makes the result false.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok;
}

bool WriteImage(const std::filesystem::path& folder, const SkinImage& img)
{
    // Names may contain '/', so subfolders such as icon/ or device/ appear under the output
    // folder.
    const std::filesystem::path path = folder / img.name;
    std::error_code ec;
    // A failure here is not checked on its own; it shows up when the temporary file cannot be
    // written.
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string tmp = path.string() + ".tmp";
    bool ok;
    if (img.kind == Kind::LoadingGif) {
        ok = WriteGif(tmp, img);
    } else {
        // The strip is all frames side by side: img_button is 64 * 4 = 256 by 32.
        const int width = img.frameWidth * img.frames;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, img.height);
        cairo_t* cr = cairo_create(surface);
        DrawStrip(cr, img);
        cairo_destroy(cr);
        ok = cairo_surface_write_to_png(surface, tmp.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
    }
    // Written aside and renamed, so a program that starts during a rebuild never reads half a file.
    if (ok) std::filesystem::rename(tmp, path, ec);
    // The same error code reports a failed rename. On any failure the temporary file is removed,
    // and its own error is ignored.
    if (!ok || ec) {
        std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The output folder is required even with --list.
    if (argc < 2) {
        std::fprintf(stderr, "usage: skingen <output folder> [--list]\n");
        return 2;
    }
    // --list is only recognised as the second argument. It prints every entry's size and frame
    // count and writes nothing.
    if (argc > 2 && std::strcmp(argv[2], "--list") == 0) {
        for (const SkinImage& img : kSkin)
            std::printf("%s\t%d x %d\t%d frame(s)\n", img.name, img.frameWidth, img.height, img.frames);
        return 0;
    }
    const std::filesystem::path folder = argv[1];
    int failures = 0;
    // Every image is tried even after one fails; the exit code is 1 if any failed.
    for (const SkinImage& img : kSkin)
        failures += WriteImage(folder, img) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}

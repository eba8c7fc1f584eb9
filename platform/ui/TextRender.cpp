/*
 * Builds Pango layouts on Cairo to draw and measure text, with fontconfig set up lazily on first
 * use. MakeLayout alone configures a layout: font options, the shared language, the font, newline
 * handling, decorations, alignment, wrapping and ellipsizing from the format bits. DrawText,
 * MeasureText, FontLineHeight and CreateTextLayout all build their layouts through it. Measuring
 * uses a per-thread 1x1 image surface, and loading fonts or config files later tells Pango's font
 * map to pick up the new faces.
 */
#include "platform/ui/TextRender.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <cairo.h>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace platform::ui {

namespace {

std::once_flag g_fontsOnce;
// Guards g_language, read by every MakeLayout and written by SetTextLanguage.
std::mutex g_fontMutex;
std::string g_language = "en";

void EnsureFontConfig()
{
    // call_once runs fontconfig's setup and the alias file load exactly once, even when first
    // reached from several threads.
    std::call_once(g_fontsOnce, [] {
        FcInit();
        std::string path = DataFolder() + "/fonts/fonts.conf";
        // The file is opened first because it is parsed with complaining on; a missing file is
        // skipped quietly.
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            std::fclose(f);
            FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()),
                                 FcTrue);
        }
    });
}

void ConfigChanged()
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    // Only a fontconfig-backed font map is told to reload; any other map is left alone.
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
}

PangoFontDescription* Describe(const FontSpec& font)
{
    PangoFontDescription* d = pango_font_description_new();
    std::string family = ToUtf8(font.family.empty() ? L"Segoe UI" : font.family);
    pango_font_description_set_family(d, family.c_str());
    // Size is absolute pixels, at least 1, in Pango units: 14 px becomes 14 * PANGO_SCALE.
    pango_font_description_set_absolute_size(d, std::max(1, font.sizePx) * PANGO_SCALE);
    if (font.style & kFontBold) pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
    if (font.style & kFontItalic) pango_font_description_set_style(d, PANGO_STYLE_ITALIC);
    return d;
}

PangoLayout* MakeLayout(cairo_t* cr, std::wstring_view text, const FontSpec& font, unsigned format, int width,
                        int height)
{
    EnsureFontConfig();
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* ctx = pango_layout_get_context(layout);
    {
        // Created once per thread and never freed; every layout on that thread reuses it.
        static thread_local cairo_font_options_t* options = [] {
            cairo_font_options_t* o = cairo_font_options_create();
            cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
            cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
            return o;
        }();
        pango_cairo_context_set_font_options(ctx, options);
        // The lock covers only the read of g_language.
        std::lock_guard<std::mutex> lock(g_fontMutex);
        pango_context_set_language(ctx, pango_language_from_string(g_language.c_str()));
    }
    // Tells the layout that the options and language were set on its context after it was created.
    pango_layout_context_changed(layout);
    PangoFontDescription* d = Describe(font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);

    std::string utf8 = ToUtf8(text);
    if (format & kTextSingleLine) {
        // CR and LF bytes occur in UTF-8 only as those characters, so replacing bytes leaves
        // multi-byte characters intact; "\r\n" becomes two spaces.
        for (char& c : utf8)
            if (c == '\n' || c == '\r') c = ' ';
    }
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    if (font.style & (kFontUnderline | kFontStrikeout)) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (font.style & kFontUnderline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.style & kFontStrikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    // The low two format bits hold the horizontal alignment.
    unsigned h = format & 0x3;
    pango_layout_set_alignment(layout, h == kTextCenter  ? PANGO_ALIGN_CENTER
                                       : h == kTextRight ? PANGO_ALIGN_RIGHT
                                                         : PANGO_ALIGN_LEFT);
    // With a width, word break wraps, else end ellipsis cuts the line, else the width is reset to
    // -1 and DrawText aligns the block itself.
    if (width > 0) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        if ((format & kTextWordBreak) && !(format & kTextSingleLine))
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        else if (format & kTextEndEllipsis)
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        else
            pango_layout_set_width(layout, -1);
        // With both ellipsis and word break and a height, the lines are limited to that height and
        // the last one is ellipsized.
        if ((format & kTextEndEllipsis) && (format & kTextWordBreak) && height > 0) {
            pango_layout_set_height(layout, height * PANGO_SCALE);
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        }
    }
    return layout;
}

cairo_t* MeasureContext()
{
    // Each thread gets its own 1x1 surface and context, never destroyed, used only for measuring.
    static thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    static thread_local cairo_t* cr = cairo_create(surface);
    return cr;
}

} // namespace

int DrawText(Surface& dst, const Rect& rc, std::wstring_view text, const FontSpec& font, Argb color,
             unsigned format)
{
    // Empty text or a fully transparent colour draws nothing and returns 0.
    if (text.empty() || ArgbAlpha(color) == 0) return 0;
    cairo_t* cr = dst.Cr();
    // Saved and restored so the clip and source colour do not reach the caller's later drawing.
    cairo_save(cr);
    PangoLayout* layout = MakeLayout(cr, text, font, format, rc.Width(), rc.Height());
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    int textW = logical.width, textH = logical.height;
    double x = rc.left, y = rc.top;
    // A width below zero means unwrapped, with no box for Pango to align in. Example: a 200-wide
    // rect with 80-wide text gives x = left + 60 when centred.
    if (pango_layout_get_width(layout) < 0) {
        // Unwrapped layout: align the single block ourselves.
        unsigned h = format & 0x3;
        if (h == kTextCenter)
            x = rc.left + (rc.Width() - textW) / 2.0;
        else if (h == kTextRight)
            x = rc.right - textW;
    }
    // Bits 2 and 3 hold the vertical alignment.
    unsigned v = format & 0xC;
    if (v == kTextVCenter)
        y = rc.top + (rc.Height() - textH) / 2.0;
    else if (v == kTextBottom)
        y = rc.bottom - textH;
    if (!(format & kTextNoClip)) {
        cairo_rectangle(cr, rc.left, rc.top, rc.Width(), rc.Height());
        cairo_clip(cr);
    }
    cairo_set_source_rgba(cr, ArgbRed(color) / 255.0, ArgbGreen(color) / 255.0, ArgbBlue(color) / 255.0,
                          ArgbAlpha(color) / 255.0);
    // Rounded so the text starts on whole pixels.
    cairo_move_to(cr, std::round(x), std::round(y));
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
    return textH;
}

Size MeasureText(std::wstring_view text, const FontSpec& font, unsigned format, int maxWidth)
{
    if (text.empty()) return {0, 0};
    PangoLayout* layout = MakeLayout(MeasureContext(), text, font, format, maxWidth, -1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return {logical.width, logical.height};
}

double FontLineHeight(const FontSpec& font)
{
    // The height of the first line's y-range in Pango units, divided down, so the result can be
    // fractional.
    PangoLayout* layout = MakeLayout(MeasureContext(), L"Ag", font, kTextSingleLine, -1, -1);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    int y0, y1;
    pango_layout_iter_get_line_yrange(it, &y0, &y1);
    pango_layout_iter_free(it);
    g_object_unref(layout);
    return double(y1 - y0) / PANGO_SCALE;
}

PangoLayout* CreateTextLayout(const FontSpec& font)
{
    // Empty text, left-aligned and unwrapped; the caller sets its own text.
    return MakeLayout(MeasureContext(), std::wstring_view(), font, 0, -1, -1);
}

void WarmUpFonts()
{
    EnsureFontConfig();
    FontSpec regular;
    FontSpec bold;
    bold.style = kFontBold;
    // The sizes are thrown away; measuring regular and bold makes font matching and face loading
    // happen here rather than at the first draw.
    MeasureText(L"Korvane 0123", regular);
    MeasureText(L"Korvane 0123", bold);
}

bool LoadFontConfigFile(const std::string& path)
{
    EnsureFontConfig();
    bool ok =
        FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue);
    // The font map is told only when loading succeeded.
    if (ok) ConfigChanged();
    return ok;
}

bool AddPrivateFontFile(const std::string& path)
{
    EnsureFontConfig();
    bool ok = FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()));
    if (ok) ConfigChanged();
    return ok;
}

namespace {

// The family fontconfig picks for a name after aliases and fallbacks.
std::string MatchedFamily(const std::string& name)
{
    // The name is expanded by fontconfig's substitution rules and defaults, then matched to the
    // best installed font.
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string out;
    FcChar8* got = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch)
        out = reinterpret_cast<char*>(got);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return out;
}

} // namespace

bool FontFamilyExists(const std::wstring& family)
{
    if (family.empty()) return false;
    EnsureFontConfig();
    std::string name = ToUtf8(family);
    // Installed under that name?
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Lists fonts whose family equals the name, without aliases.
    FcFontSet* set = FcFontList(nullptr, pat, os);
    bool found = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    if (found) return true;
    // Otherwise an alias must lead somewhere other than where an unknown name falls back to.
    static const std::string fallback = MatchedFamily("korvane-no-such-family");
    std::string matched = MatchedFamily(name);
    // An empty match, or a match equal to the fallback, counts as not found.
    return !matched.empty() && matched != fallback;
}

void SetTextLanguage(int id)
{
    // Ids not listed below keep "en".
    const char* lang = "en";
    switch (id) {
    case 2052:
        lang = "zh-cn";
        break;
    case 1028:
        lang = "zh-tw";
        break;
    case 1041:
        lang = "ja";
        break;
    case 1042:
        lang = "ko";
        break;
    case 1058:
        lang = "uk";
        break;
    case 1054:
        lang = "th";
        break;
    case 1049:
        lang = "ru";
        break;
    default:
        break;
    }
    std::lock_guard<std::mutex> lock(g_fontMutex);
    g_language = lang;
}

} // namespace platform::ui

/*
 * Provides drawing and loading helpers over platform::ui surfaces, in which an HDC is a pointer to
 * a surface that each method dereferences after a null check. Images loaded from files come from a
 * process-wide cache keyed by path, shared through weak pointers and decoded again when the file's
 * size or time changes. Other helpers measure and draw text with DT_ format flags, fill colours,
 * gradients and rounded rectangles, blend fade transitions one row or column at a time, and write
 * a surface out as a 24-bit BMP.
 */
#include "trellis/core/MRender.h"

#include "platform/Text.h"
#include "platform/ui/Draw.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace DUI {

namespace ui = platform::ui;

namespace {

std::string FilePath(const std::wstring& path)
{
    // Backslash separators become forward slashes before the path is converted to UTF-8.
    std::wstring p = path;
    for (auto& c : p)
        if (c == L'\\') c = L'/';
    return platform::ToUtf8(p);
}

// Blends one pixel of src over dst with an extra constant alpha (premultiplied data).
inline void BlendPixel(uint8_t* d, const uint8_t* s, int alpha)
{
    // The source's own alpha is scaled by the extra alpha first. For example, s[3]=200 with alpha
    // 128 gives sa=100, so each destination channel keeps 155/255 of itself and adds the source
    // channel times 128/255.
    uint32_t sa = s[3] * alpha / 255;
    for (int k = 0; k < 3; ++k)
        d[k] = uint8_t(std::min<uint32_t>(255, s[k] * alpha / 255 + d[k] * (255 - sa) / 255));
    d[3] = uint8_t(std::min<uint32_t>(255, sa + d[3] * (255 - sa) / 255));
}

// Decoded images are immutable: the controls that draw the same file share one copy for as
// long as any of them holds it, instead of one decoded copy each. A file rewritten since (its
// size or modification time changed) is decoded again.
ImagePtr SharedImage(const std::string& file)
{
    struct Entry
    {
        // Held weakly, so the cache never keeps an image alive; an expired entry stays in the map
        // until the file is decoded again and overwrites it.
        std::weak_ptr<ui::Image> image;
        off_t size;
        timespec modified;
    };
    static std::mutex mutex;
    static std::unordered_map<std::string, Entry> decoded;
    struct stat info
    {
    };
    // A file that cannot be stat'ed is not loaded at all.
    if (::stat(file.c_str(), &info) != 0) return nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = decoded.find(file);
        if (it != decoded.end() && it->second.size == info.st_size &&
            it->second.modified.tv_sec == info.st_mtim.tv_sec &&
            it->second.modified.tv_nsec == info.st_mtim.tv_nsec)
            if (ImagePtr image = it->second.image.lock()) return image;
    }
    // Decoded outside the lock: two threads may decode the same file once each, never wait.
    ImagePtr image = ui::Image::LoadPng(file);
    if (image) {
        std::lock_guard<std::mutex> lock(mutex);
        // Overwrites any older entry for this path with the new size and time.
        decoded[file] = Entry{image, info.st_size, info.st_mtim};
    }
    return image;
}

} // namespace

void MRender::DrawImageFrame(HDC dc, const Image* image, CRect dest, int sx, int sy, int sw, int sh, int c)
{
    // One inset value is used for all four edges of the nine-grid.
    DrawImageFrameMID(dc, image, dest, sx, sy, sw, sh, c, c, c, c);
}

void MRender::DrawImageFrameMID(HDC dc, const Image* image, CRect dest, int sx, int sy, int sw, int sh, int l,
                                int t, int r, int b)
{
    if (!dc || !image) return;
    // The source cell is given as origin plus size and turned into a rect; l, t, r, b are the
    // fixed borders of the nine-grid.
    ui::DrawNineGrid(*dc, *image, dest, CRect(sx, sy, sx + sw, sy + sh), l, t, r, b);
}

void MRender::DrawImage(HDC dc, const Image* image, CRect dest, int sx, int sy, int sw, int sh, int alpha)
{
    if (!dc || !image) return;
    ui::DrawImage(*dc, *image, dest, CRect(sx, sy, sx + sw, sy + sh), ui::Filter::Good, alpha);
}

ImagePtr MRender::LoadImageFromFile(const std::wstring& path)
{
    if (path.empty()) return nullptr;
    return SharedImage(FilePath(path));
}

ImagePtr MRender::LoadImageFromFileEx(const std::wstring& path, int cx, int cy)
{
    ImagePtr img = LoadImageFromFile(path);
    // With both sizes zero, the shared cached image itself is returned; otherwise the caller gets
    // the result of Image::Scaled rather than the shared copy.
    if (!img || (cx == 0 && cy == 0)) return img;
    return ui::Image::Scaled(*img, cx, cy);
}

ImagePtr MRender::LoadImageFromIDResource(UINT, const std::wstring&, uintptr_t)
{
    // Loading from resources is not supported here: it always yields null.
    return nullptr;
}

HICON MRender::LoadIconFromFile(const std::wstring& path)
{
    const std::string file = FilePath(path);
    // The suffix test is exact and lowercase, so a name ending in ".ICO" is loaded through the
    // image path instead.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".ico") == 0) return ui::Image::LoadIcon(file);
    return LoadImageFromFile(path);
}

std::unique_ptr<ui::Surface> MRender::CreateARGB32Bitmap(HDC, int cx, int cy)
{
    // The HDC argument is ignored, and both creators make the same kind of surface.
    return std::make_unique<ui::Surface>(cx, cy);
}

std::unique_ptr<ui::Surface> MRender::CreateCompatibleBitmap(HDC, int cx, int cy)
{
    return std::make_unique<ui::Surface>(cx, cy);
}

void MRender::BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy)
{
    // An empty or negative size copies nothing.
    if (!dst || !src || cx <= 0 || cy <= 0) return;
    ui::Blit(*dst, x, y, *src, CRect(sx, sy, sx + cx, sy + cy), false);
}

void MRender::FillSolidRect(HDC dc, CRect rect, COLORREF color)
{
    if (dc) dc->Clear(rect, ui::ArgbFromColorRef(color));
}

void MRender::FillSolidRect(HDC dc, int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(dc, CRect(x, y, x + cx, y + cy), color);
}

int MRender::DrawTextW(HDC dc, CRect& rect, const std::wstring& text, COLORREF color, HFONT font, UINT format)
{
    if (text.empty()) return 0;
    // A null font falls back to a default-constructed FontSpec.
    FontSpec spec = font ? *font : FontSpec();
    if (format & DT_CALCRECT) {
        // The width limits measuring only when word breaking is asked for; -1 means unlimited.
        int maxW = (format & DT_WORDBREAK) ? rect.Width() : -1;
        CSize s = ui::MeasureText(text, spec, format & ~DT_CALCRECT, maxW);
        // Keeps left and top and moves right and bottom to fit the text. Returns the height, and
        // no surface is needed.
        rect.right = rect.left + s.cx;
        rect.bottom = rect.top + s.cy;
        return s.cy;
    }
    if (!dc) return 0;
    return ui::DrawText(*dc, rect, text, spec, ui::ArgbFromColorRef(color), format);
}

void MRender::DrawString(HDC dc, const std::wstring& text, CRect rect, const FontSpec& font, ARGB color,
                         UINT hAlign, UINT vAlign, int multiline)
{
    if (!dc || text.empty()) return;
    // Only the alignment bits pass: the low two hold horizontal alignment (the DT_CENTER /
    // DT_RIGHT values) and 0xC holds vertical alignment (DT_VCENTER / DT_BOTTOM).
    UINT format = (hAlign & 3) | (vAlign & 0xC);
    format |= multiline ? (DT_WORDBREAK | DT_NOCLIP) : DT_SINGLELINE;
    ui::DrawText(*dc, rect, text, font, color, format);
}

void MRender::DrawColor(HDC dc, RECT rect, DWORD argb)
{
    // A fully transparent colour draws nothing.
    if (!dc || (argb >> 24) == 0) return;
    ui::FillRect(*dc, rect, argb);
}

void MRender::DrawGradient(HDC dc, RECT rect, DWORD argb1, DWORD argb2, bool vertical, int steps)
{
    if (!dc) return;
    // Both ends get the average of the two alphas, so 0xFF and 0x00 give 127 across the whole
    // gradient. The steps argument is ignored.
    uint32_t alpha = ((argb1 >> 24) + (argb2 >> 24)) / 2;
    if (alpha == 0) return;
    ui::FillGradient(*dc, rect, (argb1 & 0xFFFFFF) | (alpha << 24), (argb2 & 0xFFFFFF) | (alpha << 24),
                     vertical);
}

void MRender::DrawRoundRectange(HDC dc, float x, float y, float w, float h, float radius, Color fill)
{
    if (dc) ui::DrawRoundRect(*dc, x, y, w, h, radius, radius, fill.GetValue());
}

void MRender::DrawRoundRectange(HDC dc, float x, float y, float w, float h, float radius, Color pen,
                                float penWidth, Color fill)
{
    if (dc) ui::DrawRoundRect(*dc, x, y, w, h, radius, radius, fill.GetValue(), pen.GetValue(), penWidth);
}

void MRender::DrawRoundRectange(HDC dc, float x, float y, float w, float h, int divisor, Color pen,
                                float penWidth, bool fill, Color fillColor)
{
    if (!dc || divisor <= 0) return;
    // Each radius is the side divided by divisor, then halved. If the radii differ by more than
    // 10, both take the smaller one: w=200, h=40, divisor 2 gives 50 and 10, so both become 10.
    float rx = w / divisor / 2, ry = h / divisor / 2;
    if (std::fabs(rx - ry) > 10) rx = ry = std::min(rx, ry);
    ui::DrawRoundRect(*dc, x, y, w, h, rx, ry, fill ? fillColor.GetValue() : 0, pen.GetValue(), penWidth);
}

namespace {

int AddForFraction(double v, int whole, int frac)
{
    // Adds frac when v has a fractional part, otherwise whole, then truncates: 14.5 with (1,2)
    // gives 16, and 14 gives 15.
    return int(v + ((v != std::floor(v)) ? frac : whole));
}

} // namespace

CSize MRender::GetTextBounds(const FontSpec& font, const std::wstring& text)
{
    return GetTextBounds(font, DT_LEFT | DT_SINGLELINE, text);
}

CSize MRender::GetTextBounds(const FontSpec& font, UINT format, const std::wstring& text)
{
    CSize s = ui::MeasureText(text, font, format | DT_SINGLELINE);
    double fh = ui::FontLineHeight(font);
    // Width comes from the measured text, height from the font's line height plus 4 if it is
    // fractional or plus 1 if whole: 15.3 gives 19 and 15 gives 16.
    return CSize(s.cx, int(fh + ((fh != std::floor(fh)) ? 4 : 1)));
}

CSize MRender::GetTextBounds(const FontSpec& font, UINT format, int, const std::wstring& text)
{
    CSize s = ui::MeasureText(text, font, format | DT_SINGLELINE);
    double fh = ui::FontLineHeight(font);
    int h1 = AddForFraction(fh, 1, 2);
    int h2 = AddForFraction(double(s.cy), 1, 2);
    // The larger of line height and measured height wins, but with different padding. For example,
    // line height 15 gives h1=16 and measured 18 gives h2=19; since 16<19 the result height is 24.
    // The int argument is unused.
    return CSize(s.cx, h1 < h2 ? h2 + 5 : h1 + 1);
}

CPoint MRender::GetOriginPoint(int w, int h, int cw, int ch, UINT hAlign, UINT vAlign)
{
    // hAlign 1 centres and 2 right-aligns; vAlign 4 centres and 8 bottom-aligns; any other value
    // means left or top.
    int x = hAlign == 1 ? (w - cw) / 2 : hAlign == 2 ? w - cw : 0;
    int y = vAlign == 4 ? (h - ch) / 2 : vAlign == 8 ? h - ch : 0;
    return CPoint(x, y);
}

CPoint MRender::GetOriginPoint(CRect rect, int cw, int ch, UINT hAlign, UINT vAlign)
{
    CPoint p = GetOriginPoint(rect.Width(), rect.Height(), cw, ch, hAlign, vAlign);
    // Adds 2 pixels downward on top of the alignment: rect (0,0,100,30) with a 40x10 box, centred
    // both ways, gives (30,12).
    return CPoint(rect.left + p.x, rect.top + p.y + 2);
}

void MRender::CheckAlphaColor(DWORD& color)
{
    // A colour whose RGB part is zero gets blue 1; the alpha byte is left unchanged.
    if ((color & 0x00FFFFFF) == 0) color += 1;
}

namespace {

// from and to are percentages: the smaller gives a start alpha of 255*(1-lo/100) and the larger an
// end alpha of 255*(1-hi/100), swapped when from > to. Alpha moves linearly from i=0 to i=n-1. For
// example, from 0 to 100 over n=5 gives 255, 191, 127, 63, 0, and a single line (n=1) gets the end
// alpha.
int TransitionAlpha(int i, int n, int from, int to)
{
    int lo = std::min(from, to), hi = std::max(from, to);
    double a0 = 255.0 - lo * 255.0 / 100.0;
    double a1 = (100.0 - hi) * 255.0 / 100.0;
    if (from > to) std::swap(a0, a1);
    double t = n > 1 ? double(i) / (n - 1) : 1.0;
    return std::clamp(int(a0 + (a1 - a0) * t), 0, 255);
}

int Transition(HDC dst, HDC src, CRect d, CRect s, int from, int to, bool vertical)
{
    if (!dst || !src) return 0;
    // Only the overlap of the two rect sizes is blended.
    int w = std::min(d.Width(), s.Width()), h = std::min(d.Height(), s.Height());
    if (w <= 0 || h <= 0) return 0;
    int n = vertical ? h : w, alpha = 0;
    // Each row (vertical) or column (horizontal) is blitted with its own alpha, so the fade runs
    // along that axis.
    for (int i = 0; i < n; ++i) {
        alpha = TransitionAlpha(i, n, from, to);
        if (vertical)
            ui::Blit(*dst, d.left, d.top + i, *src, CRect(s.left, s.top + i, s.left + w, s.top + i + 1), true,
                     alpha);
        else
            ui::Blit(*dst, d.left + i, d.top, *src, CRect(s.left + i, s.top, s.left + i + 1, s.top + h), true,
                     alpha);
    }
    // The alpha of the last line, which is the end alpha; 0 when nothing was drawn.
    return alpha;
}

} // namespace

int MRender::DrawVerticalTransition(HDC dst, HDC src, CRect dstRect, CRect srcRect, int from, int to)
{
    return Transition(dst, src, dstRect, srcRect, from, to, true);
}

int MRender::DrawHorizontalTransition(HDC dst, HDC src, CRect dstRect, CRect srcRect, int from, int to)
{
    return Transition(dst, src, dstRect, srcRect, from, to, false);
}

void MRender::DrawRightBottomTransition(HDC dst, HDC src, CRect rect, int size)
{
    if (!dst || !src || size <= 0) return;
    // The square of side size in rect's bottom-right corner, clipped below to what both surfaces
    // contain; pixels outside it are left alone.
    CRect sq(rect.right - size, rect.bottom - size, rect.right, rect.bottom);
    CRect clip;
    if (!clip.IntersectRect(sq, dst->Bounds()) || !clip.IntersectRect(clip, src->Bounds())) return;
    uint8_t* d = dst->Data();
    uint8_t* s = src->Data();
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            double dist = std::hypot(x - sq.left, y - sq.top);
            // Alpha falls with distance from the square's top-left corner: 255 at the corner and 0
            // at distance size or more. With size 10, a pixel 5 to the right of that corner gets
            // 127.
            int alpha = std::clamp(int(255 - 255 * dist / size), 0, 255);
            BlendPixel(d + y * dst->Stride() + x * 4, s + y * src->Stride() + x * 4, alpha);
        }
    // Pixels were written straight into the buffer, so the surface is told it changed.
    dst->MarkDirty();
}

int MRender::SaveBitmapToFile(const HBITMAP& bitmap, const std::wstring& path)
{
    if (!bitmap) return 0;
    int w = bitmap->Width(), h = bitmap->Height();
    // Each row holds 3 bytes per pixel padded to a multiple of 4: w=10 gives 30 bytes padded to
    // 32.
    int rowBytes = (w * 3 + 3) & ~3;
    uint32_t dataSize = uint32_t(rowBytes) * h, fileSize = 54 + dataSize;
    FILE* f = std::fopen(FilePath(path).c_str(), "wb");
    if (!f) return 0;
    // The 54-byte header is a 14-byte file header followed by a 40-byte info header; the bytes not
    // set stay zero, which means no compression.
    uint8_t hdr[54] = {'B', 'M'};
    auto put32 = [&](int at, uint32_t v) { std::memcpy(hdr + at, &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(hdr + at, &v, 2); };
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    // A positive height marks a bottom-up BMP, which is why the loop below writes the last row
    // first.
    put32(22, uint32_t(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    bool ok = std::fwrite(hdr, 1, 54, f) == 54;
    std::vector<uint8_t> row(rowBytes, 0);
    for (int y = h - 1; y >= 0 && ok; --y) {
        for (int x = 0; x < w; ++x) {
            ARGB p = bitmap->GetPixel(x, y);
            // Bytes go out as blue, green, red from the low end of the pixel; alpha is dropped.
            row[x * 3] = p & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = (p >> 16) & 0xFF;
        }
        ok = std::fwrite(row.data(), 1, rowBytes, f) == size_t(rowBytes);
    }
    // The file is closed even after a failed write; the result is 1 only if every write and the
    // close succeeded.
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

} // namespace DUI

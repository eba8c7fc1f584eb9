/*
 * Implements the drawing helpers shared by the controls. Skin names become paths under the
 * Manager's skin folder, and single-line text is fitted by shrinking the font a little or else
 * eliding its end. Frames are cut from a control's horizontal skin strip through Frame, which
 * checks the image and works out the source rectangle for the nine-grid, natural and stretched
 * drawing calls. The last helpers turn window client coordinates into screen coordinates.
 */
#include "trellis/controls/ControlDraw.h"

#include "trellis/core/Manager.h"
#include "trellis/core/PaintManager.h"

#include "platform/Text.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>

namespace DUI {

std::string SkinFilePath(const std::wstring& name)
{
    std::wstring relative = name;
    // "btn\ok.png" becomes "btn/ok.png"; a slash is added after the folder only when it is not
    // empty and does not end in one.
    std::replace(relative.begin(), relative.end(), L'\\', L'/');
    std::string folder = Manager::GetSkinFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + platform::ToUtf8(relative);
}

ImagePtr LoadSkinImage(const std::wstring& name)
{
    // An empty name returns null without touching the file system.
    if (name.empty()) return nullptr;
    return platform::ui::Image::LoadPng(SkinFilePath(name));
}

ImagePtr LoadResourceImage(unsigned, const std::wstring&)
{
    return nullptr;
}

Argb SelectColor()
{
    return Manager::GetSelectColor().GetValue();
}

FontSpec ControlFont(const MControlFont& control)
{
    return control.GetFontSpec();
}

unsigned AlignmentFormat(const MControlFont& control)
{
    unsigned h = 0, v = 0;
    control.GetAlignment(h, v);
    // The horizontal and vertical flags are ORed into one format word.
    return h | v;
}

TextFit FitSingleLine(const std::wstring& text, const FontSpec& font, int width)
{
    TextFit fit{font, false};
    // Empty text or a width of zero or less returns the font unchanged and not elided.
    if (text.empty() || width <= 0) return fit;
    // Tries the size, then 1 and 2 pixels smaller: at size 14 in 100 pixels, if the text measures
    // 110 then 102 then 95, size 12 is taken. If none fits, the original font comes back with
    // elided set.
    for (int step = 0; step <= TextFit::kMaxShrinkSteps; ++step) {
        fit.font.sizePx = font.sizePx - step;
        if (fit.font.sizePx > 0 && platform::ui::MeasureText(text, fit.font).cx <= width) return fit;
    }
    return TextFit{font, true};
}

void DrawControlText(Surface& target, const MControlFont& control, CRect rect, const std::wstring& text,
                     Color color, unsigned format)
{
    if (text.empty() || rect.IsRectEmpty()) return;
    // Multi-line text, or text drawn without clipping, gets the control's font with no fitting.
    if (!(format & kTextSingleLine) || (format & platform::ui::kTextNoClip)) {
        DrawText(target, rect, text, control.GetFontSpec(), color.GetValue(), format);
        return;
    }
    const TextFit fit = FitSingleLine(text, control.GetFontSpec(), rect.Width());
    // Centre and right alignment are dropped for elided text so it starts at the left and the
    // ellipsis falls at the end.
    if (fit.elided) format = (format & ~(kTextCenter | kTextRight)) | platform::ui::kTextEndEllipsis;
    DrawText(target, rect, text, fit.font, color.GetValue(), format);
}

namespace {

bool Frame(const MControlFont& control, int frame, CRect& source)
{
    const ImagePtr image = control.GetSkinImage();
    const CSize size = control.GetImageSize();
    // A missing image or a frame size of zero or less gives false, and the callers then draw
    // nothing.
    if (!image || size.cx <= 0 || size.cy <= 0) return false;
    const int count = std::max(1, control.GetImageCount());
    // An out-of-range frame is clamped to the first or last one; frames run left to right, so
    // frame 2 of a 20-pixel strip is x 40..60.
    frame = std::clamp(frame, 0, count - 1);
    source = CRect(frame * size.cx, 0, frame * size.cx + size.cx, size.cy);
    return true;
}

} // namespace

void DrawSkinFrameNineGrid(Surface& target, const MControlFont& control, CRect area, int frame, int corner)
{
    CRect source;
    if (area.IsRectEmpty() || !Frame(control, frame, source)) return;
    // The same corner margin is used on all four sides.
    DrawNineGrid(target, *control.GetSkinImage(), area, source, corner, corner, corner, corner);
}

void DrawSkinFrameNatural(Surface& target, const MControlFont& control, int x, int y, int frame)
{
    CRect source;
    if (!Frame(control, frame, source)) return;
    DrawImage(target, *control.GetSkinImage(), CRect(x, y, x + source.Width(), y + source.Height()), source);
}

void DrawSkinFrameStretched(Surface& target, const MControlFont& control, CRect area, int frame)
{
    CRect source;
    if (area.IsRectEmpty() || !Frame(control, frame, source)) return;
    DrawImage(target, *control.GetSkinImage(), area, source);
}

void DrawCheckSlice(Surface& target, MControlFont& control, CRect area, int slice, Color textColor,
                    const std::wstring& title, CSize extent)
{
    const CSize frame = control.GetImageSize();
    // The picture sits at the area's left edge, centred vertically.
    DrawSkinFrameNatural(target, control, area.left, area.top + (area.Height() - frame.cy) / 2, slice);
    if (title.empty()) return;
    const FontSpec font = control.GetFontSpec();
    unsigned h = 0, v = 0;
    control.GetAlignment(h, v);
    const int room = area.Width() - frame.cx - 8;
    // Horizontal value 1 centres the title in the room after the picture and its 8-pixel gap, 2
    // puts it at the right; a negative offset is raised to 0 so a long title starts right after
    // the picture.
    const int dx = h == 1 ? (room - extent.cx) / 2 : h == 2 ? room - extent.cx : 0;
    // Vertical value 4 centres and 8 aligns to the bottom; the text also sits 2 pixels lower and
    // stops 3 pixels short of the right edge.
    const int dy = v == 4 ? (area.Height() - extent.cy) / 2 : v == 8 ? area.Height() - extent.cy : 0;
    const CRect text(area.left + frame.cx + 8 + std::max(0, dx), area.top + dy + 2,
                     area.left + area.Width() - 3, area.top + dy + 2 + extent.cy);
    DrawText(target, text, title, font, textColor.GetValue(), kTextLeft | kTextSingleLine);
}

std::unique_ptr<Surface> BeginWholePaint(HWND hwnd, Argb behind)
{
    CRect update;
    // Returns null when the paint cannot begin or the window is minimised.
    if (!platform::ui::BeginPaint(hwnd, update) || platform::ui::IsIconic(hwnd)) return nullptr;
    const CRect client = platform::ui::GetClientRect(hwnd);
    auto face = std::make_unique<Surface>(client.Width(), client.Height());
    face->Clear(client, platform::ui::HasAlphaWindows() ? 0 : behind);
    return face;
}

CPoint ClientToScreenPoint(const MControl& control, CPoint point)
{
    PaintManager* manager = control.GetManager();
    // With no manager or paint window the point comes back unchanged.
    if (!manager || !manager->GetPaintWnd()) return point;
    return platform::ui::ClientToScreen(manager->GetPaintWnd(), point);
}

CRect ClientToScreenRect(const MControl& control, CRect rect)
{
    // The rectangle is moved by the screen position of the window's client origin.
    const CPoint origin = ClientToScreenPoint(control, CPoint(0, 0));
    rect.OffsetRect(origin.x, origin.y);
    return rect;
}

} // namespace DUI

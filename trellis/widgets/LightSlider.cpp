/*
 * Implements the stepped slider. The range and position live in m_range, with the position kept
 * relative to the minimum, and every setter repaints. GetTrackRect and GetThumbRect derive the
 * geometry from the control rectangle: PositionAt turns a pointer offset into a bin, and
 * ThumbOffset turns a position back into pixels. A press calls MoveThumbPos and starts a drag, and
 * mouse moves and the shared timer keep calling it while the button is held. Each position change
 * made there sends NOTIFY_SCROLL, and the release ends the drag and sends NOTIFY_CLICK.
 */
#include "trellis/widgets/LightSlider.h"

#include "platform/Clock.h"
#include "platform/ui/WindowSystem.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/PaintManager.h"

#include <algorithm>
#include <cwchar>

namespace DUI {

namespace {

// Near-black would vanish on the dark skin's panels: a grey that reads on them.
constexpr Argb kTrackColour = 0xFF454A53;
constexpr Argb kTickColour = 0xFF454A53;
constexpr Argb kDisabledColour = 0xFF4C5058;
// Ticks hang from the track's middle line; never further than this.
constexpr int kTickLength = 25;
constexpr int kTrackLineWidth = 2;
constexpr int kMinTickGap = 4;

} // namespace

LightSlider::LightSlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1)
{
    SetTextColor(0xFF050505);
    SetFontStyle(FontStyleBold);
}

// Example: a track 200 wide with range 4 (five values) has bins 40 pixels wide. Offset 85 gives 85
// * 5 / 200 = 2, and offset 200 gives 5, which is clamped to 4.
int LightSlider::PositionAt(int offset, int width, int range)
{
    if (range <= 0 || width <= 0) return 0;
    // Bins, not ticks: each value owns an equal share of the track, so the ends are as easy
    // to hit as the middle values.
    const long long bin = static_cast<long long>(offset) * (range + 1) / width;
    // A negative offset (pointer left of the track) maps to -1 before clamping, so it lands on 0
    // rather than on whatever integer division toward zero would give.
    return static_cast<int>(std::clamp<long long>(offset < 0 ? -1 : bin, 0, range));
}

int LightSlider::ThumbOffset(int position, int width, int range)
{
    if (range <= 0 || width <= 0) return 0;
    // Ticks are spaced width / range apart, so the first sits at the track's left end and the last
    // at its right end. Example: position 2 of range 4 on a 200-wide track sits at offset 100.
    const int offset = static_cast<int>(static_cast<long long>(position) * width / range);
    return std::clamp(offset, 0, width);
}

LightSlider::Range LightSlider::Snapshot() const
{
    return m_range;
}

int LightSlider::SetImage(const std::wstring& fileName, int frameCount)
{
    const int result = MControlFont::SetImage(fileName, frameCount);
    // The timer lets OnControlTimer keep following the pointer during a drag.
    SetRunTimer(1);
    UpdateControl(1, 0);
    return result;
}

int LightSlider::SetThumbImage(const std::wstring& fileName)
{
    ImagePtr image = LoadSkinImage(fileName);
    if (!image) return 0;
    m_thumbImage = image;
    // A strip four times as wide as high holds the normal, hover, dragging and disabled faces.
    m_thumbFrames = image->Width() >= 4 * image->Height() ? 4 : 1;
    // Example: an 80x20 strip gives four 20x20 faces, while a 20x20 picture is a single face used
    // for every state.
    m_thumbSize = CSize(image->Width() / m_thumbFrames, image->Height());
    SetRunTimer(1);
    UpdateControl(1, 0);
    return 1;
}

int LightSlider::SetProgress(int value)
{
    bool changed = false;
    // The value is stored relative to the minimum. With range 0..10, SetProgress(11) changes
    // nothing and returns the current value, and setting the value already shown does not repaint.
    if (value >= m_range.minimum && value <= m_range.maximum &&
        value - m_range.minimum != m_range.position) {
        m_range.position = value - m_range.minimum;
        changed = true;
    }
    if (changed) UpdateControl(1, 0);
    return GetProgress();
}

int LightSlider::GetProgress() const
{
    const Range r = Snapshot();
    return r.minimum + r.position;
}

void LightSlider::SetMinProgress(int minimum)
{
    {
        // The minimum never passes the maximum, and the stored offset is clamped to the new span.
        // Example: min 0, max 10, value 8; setting min 5 leaves a span of 5, the offset 8 becomes
        // 5, and the value shown becomes 10.
        m_range.minimum = std::min(minimum, m_range.maximum);
        m_range.position = std::clamp(m_range.position, 0, m_range.maximum - m_range.minimum);
    }
    UpdateControl(1, 0);
}

int LightSlider::GetMinProgress() const
{
    return Snapshot().minimum;
}

void LightSlider::SetMaxProgress(int maximum)
{
    {
        // The maximum never drops below the minimum; the offset is clamped the same way as in
        // SetMinProgress.
        m_range.maximum = std::max(maximum, m_range.minimum);
        m_range.position = std::clamp(m_range.position, 0, m_range.maximum - m_range.minimum);
    }
    UpdateControl(1, 0);
}

int LightSlider::GetMaxProgress() const
{
    return Snapshot().maximum;
}

void LightSlider::SetShowText(int show)
{
    // Compares the flags as booleans, so any non-zero value counts as on and switching between two
    // non-zero values does not repaint.
    if ((show != 0) == (m_showText != 0)) return;
    m_showText = show;
    UpdateControl(1, 0);
}

void LightSlider::SetScale(int scale)
{
    // A zero or negative scale falls back to 1, because ValueText divides by it.
    m_scale = scale > 0 ? scale : 1;
    UpdateControl(1, 0);
}

CRect LightSlider::GetTrackRect() const
{
    // With the text shown, the track gives up kTextBand at the bottom, but never rises above the
    // control's top. Its right edge never goes left of its left edge, so the width is never
    // negative.
    const int bottom = m_showText ? std::max(m_rect.top, m_rect.bottom - kTextBand) : m_rect.bottom;
    return CRect(m_rect.left + kTrackInset, m_rect.top,
                 std::max(m_rect.left + kTrackInset, m_rect.right - kTrackInset), bottom);
}

CRect LightSlider::GetThumbRect() const
{
    const Range r = Snapshot();
    const CRect track = GetTrackRect();
    const int x = track.left + ThumbOffset(r.position, track.Width(), r.maximum - r.minimum);
    const int middle = track.top + track.Height() / 2;
    // The thumb rectangle is centred horizontally on the position's tick and vertically on the
    // track's middle line.
    return CRect(x - m_thumbSize.cx / 2, middle - m_thumbSize.cy / 2, x - m_thumbSize.cx / 2 + m_thumbSize.cx,
                 middle - m_thumbSize.cy / 2 + m_thumbSize.cy);
}

std::wstring LightSlider::ValueText() const
{
    if (!m_showText) return {};
    const Range r = Snapshot();
    wchar_t text[64];
    // Example: title L"Speed ", minimum 0, offset 50, scale 10 and maximum 100 give L"Speed 5%".
    // The division is integer division, and the percent sign appears only when the maximum is
    // exactly 100.
    std::swprintf(text, 64, L"%d%ls", (r.minimum + r.position) / m_scale, r.maximum == 100 ? L"%" : L"");
    return m_strTitle + text;
}

void LightSlider::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
}

void LightSlider::ShowState(int state)
{
    if (state == m_state) return;
    m_state = state;
    UpdateControl(1, 0);
}

void LightSlider::MoveThumbPos(CPoint point)
{
    const CRect track = GetTrackRect();
    int value = 0;
    // The point is made relative to the track's left edge, so a press in the inset beside the
    // track still clamps to the first or last value.
    const int position =
        PositionAt(point.x - track.left, track.Width(), m_range.maximum - m_range.minimum);
    // Returns early when the bin is unchanged, so a drag within one bin sends no NOTIFY_SCROLL and
    // causes no repaint.
    if (position == m_range.position) return;
    m_range.position = position;
    value = m_range.minimum + position;
    UpdateControl(1, 0);
    // wParam carries the absolute value (minimum plus offset), not the offset.
    SendMessageW(NOTIFY_SCROLL, static_cast<unsigned>(value), 0);
}

// A thumb is grabbed over the control's whole height: a press just above or below its face
// must not jump it.
static bool OnThumb(const CRect& thumb, const CRect& control, CPoint point)
{
    return point.x >= thumb.left && point.x < thumb.right && point.y >= control.top &&
           point.y < control.bottom;
}

int LightSlider::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    if (m_dragging) {
        MoveThumbPos(point);
        return 1;
    }
    const int before = m_state;
    // Hover only applies when not dragging: state 1 over the thumb's column, 0 elsewhere.
    ShowState(OnThumb(GetThumbRect(), m_rect, point) ? 1 : 0);
    // Returns 1 only when the hover state changed.
    return before != m_state ? 1 : 0;
}

int LightSlider::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // Any press starts a drag: pressing beside the thumb and sliding is what users do.
    MoveThumbPos(point);
    // The thumb is moved before the drag flag is set, so a press reports its value at once.
    m_dragging = true;
    // Starting the clock here makes the timer wait a full kDragFollowMs before it first follows
    // the pointer on its own.
    m_lastFollow = static_cast<uint64_t>(platform::GetClock().NowMs());
    ShowState(2);
    return 1;
}

int LightSlider::OnControlLButtonUp(unsigned, CPoint point)
{
    // Releases with no drag started here, such as a press outside the control, are ignored and
    // send no NOTIFY_CLICK.
    if (!m_dragging) return 0;
    m_dragging = false;
    // After the release, the state falls back to hover or normal depending on where the pointer
    // is.
    ShowState(OnThumb(GetThumbRect(), m_rect, point) ? 1 : 0);
    SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

int LightSlider::OnControlTimer()
{
    // The pointer is captured while a button is down, so moves outside the control still come;
    // this only catches up when moves were coalesced away.
    if (!m_dragging || !m_pManager) return 0;
    const uint64_t now = static_cast<uint64_t>(platform::GetClock().NowMs());
    // Polls the cursor at most once every kDragFollowMs; ticks in between return 0.
    if (now - m_lastFollow <= kDragFollowMs) return 0;
    m_lastFollow = now;
    namespace ws = platform::ui;
    // The cursor is read in screen coordinates and converted to the paint window's client
    // coordinates, which are the coordinates m_rect uses.
    const ws::Point cursor = ws::ScreenToClient(m_pManager->GetPaintWnd(), ws::GetCursorPos());
    MoveThumbPos(CPoint(cursor.x, cursor.y));
    return 1;
}

void LightSlider::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        const Range r = Snapshot();
        const int range = r.maximum - r.minimum;
        // The geometry helpers work in control coordinates; dx and dy move their rectangles into
        // the strip cell that PaintStateStrip hands the lambda.
        const int dx = area.left - m_rect.left, dy = area.top - m_rect.top;
        CRect track = GetTrackRect();
        track.OffsetRect(dx, dy);
        CRect thumb = GetThumbRect();
        thumb.OffsetRect(dx, dy);
        const int middle = track.top + track.Height() / 2;
        const int cx = thumb.left + m_thumbSize.cx / 2;
        const Argb accent = IsEnabled() ? SelectColor() : kDisabledColour;

        DrawLine(s, track.left, middle, track.right, middle, kTrackColour, kTrackLineWidth);
        // The tick length is capped so that a tick never reaches below the track's bottom edge.
        const int tick = std::min(kTickLength, track.bottom - middle - 1);
        // A tick per value, unless they would run together into a comb (a 0..100 range).
        if (range > 0 && tick > 0 && track.Width() >= kMinTickGap * range)
            for (int k = 0; k <= range; ++k) {
                // Adding half a pixel centres the 1-pixel line on a pixel rather than on the
                // boundary between two pixels.
                const double x = track.left + ThumbOffset(k, track.Width(), range) + 0.5;
                DrawLine(s, x, middle, x, middle + tick, kTickColour, 1);
            }
        // The accent line covers the part of the track that is filled, from its left end to the
        // thumb's centre.
        if (cx > track.left) DrawLine(s, track.left, middle, cx, middle, accent, kTrackLineWidth);
        if (m_thumbImage) {
            // A disabled slider uses face 3 when the picture has four faces; otherwise the state
            // (0..2) picks the face. Both are capped at the last face, so a one-face picture
            // always uses face 0.
            const int frame =
                !IsEnabled() ? std::min(3, m_thumbFrames - 1) : std::min(m_state, m_thumbFrames - 1);
            DrawImage(s, *m_thumbImage, thumb,
                      CRect(frame * m_thumbSize.cx, 0, (frame + 1) * m_thumbSize.cx, m_thumbSize.cy));
        } else {
            DrawEllipse(s, thumb.left, thumb.top, thumb.Width(), thumb.Height(), accent);
        }
        if (m_showText)
            DrawControlText(s, *this, CRect(area.left, area.bottom - kTextBand, area.right, area.bottom),
                            ValueText(), GetTextColor(), kTextCenter | kTextVCenter | kTextSingleLine);
    });
}

TRELLIS_CONTROL_VE(LightSlider, FactoryBoth);

} // namespace DUI

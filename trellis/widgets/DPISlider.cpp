/*
 * Maps a thumb position 0..max−min to an x on a scaled track, and an x back to a position. A
 * cached face surface holds the background, ticks and end texts; it is rebuilt only after
 * m_faceValid is cleared or the size changes. Each paint blits that face and draws the thumb
 * around ThumbCentre. The mouse handlers run a three-state machine: a press starts a drag (and
 * first jumps the thumb to the pointer if the press is off it), moves during the drag send the
 * value, and the release sends a click.
 */
#include "trellis/widgets/DPISlider.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/MRender.h"

#include "platform/Text.h"

#include <algorithm>
#include <memory>

namespace DUI {

namespace {

// The layout at scale 1: the track runs from x 80 to 836 of the control; the ticks, one every
// 18 pixels, stand over it from y 30 to 45, and the thumb hangs below them from y 50.
constexpr int kTrackLeft = 80;
constexpr int kTrackRight = 836;
constexpr int kTrackTop = 30;
constexpr int kTickBottom = 45;
constexpr int kTickSpacing = 18;
constexpr int kTickCount = 43;
constexpr int kThumbTop = 50;
constexpr int kBackgroundCorner = 10;
// The end texts: the minimum left of the track, the maximum right of it, both level with the
// ticks.
constexpr int kMinTextLeft = 10;
constexpr int kMaxTextGap = 14;
constexpr int kMinTextGap = 8;
constexpr int kMaxTextWidth = 70;
constexpr int kEndTextTop = 22;
constexpr int kEndTextBottom = 52;
constexpr Argb kTickColour = 0xFFFFFFFF;
constexpr Argb kEndText = 0xFFFFFFFF;
constexpr Argb kDefaultText = 0xFF050505;

} // namespace

DPISlider::DPISlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1)
{
    SetTextColor(kDefaultText);
    SetFontStyle(FontStyleBold);
    SetFontWidth(14);
}

int DPISlider::SetImage(const std::wstring& fileName, int)
{
    // The thumb's size comes from the picture. The face is not invalidated because the thumb is
    // drawn over it on every paint.
    ImagePtr image = LoadSkinImage(fileName);
    if (!image) return 0;
    m_thumb = image;
    m_thumbWidth = image->Width();
    m_thumbHeight = image->Height();
    UpdateControl(1, 0);
    return 1;
}

int DPISlider::SetBkgImage(const std::wstring& fileName)
{
    // A file name without a folder is a skin picture.
    ImagePtr image = fileName.find(L'/') == std::wstring::npos ? LoadSkinImage(fileName)
                                                               : MRender::LoadImageFromFile(fileName);
    // A failed load is stored as well, which drops any earlier background; the return value tells
    // the caller whether the load worked.
    m_background = image;
    m_faceValid = false;
    UpdateControl(1, 0);
    return image ? 1 : 0;
}

CRect DPISlider::GetTrackRect() const
{
    // Both ends scale from the control's left edge, and the right end is at least left + 1 so the
    // width is never zero. At scale 1.5 the track runs from x 120 to 1254.
    const int left = m_rect.left + int(kTrackLeft * m_scale);
    const int right = m_rect.left + int(kTrackRight * m_scale);
    return CRect(left, m_rect.top + int(kTrackTop * m_scale), std::max(left + 1, right),
                 m_rect.top + int((kThumbTop * m_scale)) + m_thumbHeight);
}

int DPISlider::ThumbCentre() const
{
    const CRect track = GetTrackRect();
    const int range = m_max - m_min;
    // The 64-bit product cannot overflow. For example, with range 519, a track width of 756 and
    // position 259, t = 195804 / 519 = 377.
    const int t = range > 0 ? int(int64_t(track.Width()) * m_position / range) : 0;
    return track.left + std::clamp(t, 0, track.Width());
}

CRect DPISlider::GetThumbRect() const
{
    const int x = ThumbCentre();
    const int top = m_rect.top + int(kThumbTop * m_scale);
    // The right edge is written as left plus width, so an odd-width thumb keeps its full width.
    return CRect(x - m_thumbWidth / 2, top, x - m_thumbWidth / 2 + m_thumbWidth, top + m_thumbHeight);
}

int DPISlider::SetProgress(int value)
{
    // The position is measured from the minimum and capped at the range. With minimum 1 and
    // maximum 520, value 600 gives 519, while value 0 gives -1 and is ignored.
    const int position = std::min(value - m_min, m_max - m_min);
    if (position < 0 || position == m_position) return m_position;
    m_position = position;
    UpdateControl(1, 0);
    return m_position;
}

void DPISlider::SetMinProgress(int minimum)
{
    // The minimum never passes the maximum, and the position is clamped into the new range;
    // SetMaxProgress does the same the other way.
    m_min = std::min(minimum, m_max);
    m_position = std::clamp(m_position, 0, m_max - m_min);
    UpdateControl(1, 0);
}

void DPISlider::SetMaxProgress(int maximum)
{
    m_max = std::max(maximum, m_min);
    m_position = std::clamp(m_position, 0, m_max - m_min);
    UpdateControl(1, 0);
}

void DPISlider::SetDPIDesc(const std::wstring& minimumText, const std::wstring& maximumText)
{
    if (minimumText == m_minText && maximumText == m_maxText) return;
    m_minText = minimumText;
    m_maxText = maximumText;
    m_faceValid = false;
    UpdateControl(1, 0);
}

void DPISlider::SetScaleValue(float scale)
{
    // A scale of zero or below falls back to 1; the face is redrawn at the new scale.
    m_scale = scale > 0 ? scale : 1.0f;
    m_faceValid = false;
    UpdateControl(1, 0);
}

int DPISlider::MoveThumbPos(CPoint point)
{
    const CRect track = GetTrackRect();
    const int range = m_max - m_min;
    // This is the inverse of ThumbCentre. For example, x = track.left + 378 on a 756-wide track
    // with range 519 gives 519 x 378 / 756 = 259. Points past either end clamp to 0 or the range.
    const int position =
        std::clamp(int(int64_t(range) * (point.x - track.left) / std::max(1, track.Width())), 0, range);
    if (position == m_position) return m_position;
    m_position = position;
    UpdateControl(1, 0);
    SendMessageW(NOTIFY_SCROLL, unsigned(m_position + m_min), 0);
    return m_position;
}

void DPISlider::ShowState(int state)
{
    // Only stores the state; nothing is repainted, and the drawing does not read m_state.
    if (state == m_state) return;
    m_state = state;
}

int DPISlider::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    // The window holds the pointer while the button is down, so a drag goes on outside the
    // control.
    if (m_state == StateDragging) {
        MoveThumbPos(point);
        return 1;
    }
    // Hover means the pointer is over the thumb; the return value says whether the pointer is over
    // the control.
    ShowState(GetThumbRect().PtInRect(point) ? StateHover : StateNormal);
    return m_rect.PtInRect(point) ? 1 : 0;
}

int DPISlider::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // A press off the thumb jumps the thumb to the pointer first, which sends its value. A press
    // on the thumb keeps the position until the pointer moves.
    if (!GetThumbRect().PtInRect(point)) MoveThumbPos(point);
    ShowState(StateDragging);
    return 1;
}

int DPISlider::OnControlLButtonUp(unsigned, CPoint point)
{
    // Only a press on the slider ends in a release it reports.
    if (m_state != StateDragging) return 0;
    // The state after the release depends on whether the pointer still rests on the thumb.
    ShowState(GetThumbRect().PtInRect(point) ? StateHover : StateNormal);
    SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

void DPISlider::DrawFace(Surface& s)
{
    const int w = m_rect.Width(), h = m_rect.Height();
    if (m_background)
        DrawNineGrid(s, *m_background, CRect(0, 0, w, h),
                     CRect(0, 0, m_background->Width(), m_background->Height()), kBackgroundCorner,
                     kBackgroundCorner, kBackgroundCorner, kBackgroundCorner);
    const float k = m_scale;
    // The tick count scales with the scale, and the loop stops once a tick would pass the right
    // end. At scale 1 the 43rd tick lands at x 836, exactly on the end.
    const int ticks = int(kTickCount * k);
    for (int i = 0; i < ticks; ++i) {
        // The 0.5 puts each one-pixel line on a pixel centre.
        const double x = kTrackLeft * k + i * kTickSpacing * k + 0.5;
        if (x > kTrackRight * k + 1) break;
        DrawLine(s, x, kTrackTop * k, x, kTickBottom * k, kTickColour, 1.0);
    }
    const FontSpec font = ControlFont(*this);
    const unsigned format = kTextVCenter | kTextSingleLine;
    const int textTop = int(kEndTextTop * k), textBottom = int(kEndTextBottom * k);
    // The minimum text is right-aligned and ends 8 pixels before the track; the maximum text is
    // left-aligned, starts 14 pixels after it, and the text areas are 70 pixels wide at scale 1.
    // The gaps are not scaled.
    DrawText(s, CRect(kMinTextLeft, textTop, int(kTrackLeft * k) - kMinTextGap, textBottom), m_minText, font,
             kEndText, format | kTextRight);
    const int maxLeft = int(kTrackRight * k) + kMaxTextGap;
    DrawText(s, CRect(maxLeft, textTop, maxLeft + int(kMaxTextWidth * k), textBottom), m_maxText, font,
             kEndText, format | kTextLeft);
}

void DPISlider::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        // Background, scale and end texts change rarely; a drag only moves the thumb over them.
        const int w = area.Width(), h = area.Height();
        // The face is rebuilt when it is invalid, missing, or not the size of the strip area.
        if (!m_faceValid || !m_face || m_face->Width() != w || m_face->Height() != h) {
            m_face = std::make_unique<Surface>(w, h);
            DrawFace(*m_face);
            m_faceValid = true;
        }
        Blit(s, area.left, area.top, *m_face, CRect(0, 0, w, h), true);
        CRect thumb = GetThumbRect();
        // GetThumbRect is in window coordinates, so it is moved into the strip area's coordinates.
        thumb.OffsetRect(area.left - m_rect.left, area.top - m_rect.top);
        if (m_thumb)
            DrawImage(s, *m_thumb, thumb, CRect(0, 0, m_thumbWidth, m_thumbHeight));
        else
            DrawRoundRect(s, thumb.left, thumb.top, thumb.Width(), thumb.Height(), 3, 3, SelectColor());
    });
}

TRELLIS_CONTROL_VE(DPISlider, FactoryPanel);

} // namespace DUI

/*
 * Runs a horizontal slider whose value is kept as an offset from the minimum, between 0 and
 * maximum minus minimum. Layout derives the track, the drawn thumb and the thumb's hit area from
 * the control rectangle, the thumb size, the text band and that offset. Every setter that changes
 * one of these calls Layout and then UpdateControl. A press off the thumb jumps the value to the
 * pointer, and dragging follows it. Each change sends NOTIFY_SCROLL with the absolute value, and a
 * release ends with NOTIFY_CLICK. Drawing uses the skin strip or a drawn bar, a framed thumb
 * picture or a drawn circle, and the value text above the thumb.
 */
#include "trellis/controls/MSlider.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

#include "platform/ui/TextRender.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace DUI {

MSlider::MSlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1)
{
    SetTextColor(0xFF050505);
    SetRunTimer(1);
    // Two frames: frame 0 is the whole bar and frame 1 the filled part up to the thumb, as
    // DrawControl paints them.
    SetImageCount(2);
    Layout();
}

void MSlider::Layout()
{
    // The thumb's centre travels over the track, so the thumb never leaves the control. The
    // value text takes a band at the top; track and thumb are centred in what lies below it.
    const int half = m_thumbWidth / 2;
    // Example: a control 200 wide with a 20-wide thumb gives a track from 10 to 190. At value 50
    // of a range of 100, the thumb centre lands at 10 + 50 * 180 / 100 = 100.
    const int band = TextBandHeight();
    m_track = CRect(m_rect.left + half, m_rect.top + band, m_rect.right - half, m_rect.bottom);
    const int range = m_max - m_min;
    const int x = m_track.left + (range > 0 ? m_value * m_track.Width() / range : 0);
    const int top = m_track.top + (m_track.Height() - m_thumbHeight) / 2;
    m_thumbFace = CRect(x - half, top, x - half + m_thumbWidth, top + m_thumbHeight);
    // The whole height grabs the thumb: a press just above or below its picture must not jump it.
    m_thumb = CRect(m_thumbFace.left, m_rect.top, m_thumbFace.right, m_rect.bottom);
}

int MSlider::TextBandHeight() const
{
    if (!m_showText) return 0;
    // Example: a 15.2-pixel line rounds up to 16. In a control 30 high with a 20-high thumb, the
    // clamp cuts it to 10.
    const int text = static_cast<int>(std::ceil(platform::ui::FontLineHeight(GetFontSpec())));
    // A control too low for both keeps the thumb whole and gives the text what is left.
    return std::clamp(text, 0, std::max(0, m_rect.Height() - m_thumbHeight));
}

void MSlider::SetShowText(int show)
{
    // Compared as true or false, so turning 1 into 2 neither relayouts nor repaints.
    if ((show != 0) == (m_showText != 0)) return;
    m_showText = show;
    Layout();
    UpdateControl(1, 0);
}

void MSlider::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    Layout();
}

int MSlider::SetImage(const std::wstring& fileName, int frameCount)
{
    const int result = MControlFont::SetImage(fileName, frameCount);
    UpdateControl(1, 0);
    return result;
}

int MSlider::SetThumbImage(const std::wstring& fileName)
{
    ImagePtr image = LoadSkinImage(fileName);
    if (!image) return 0;
    m_thumbImage = image;
    // A strip four times as wide as high holds the normal, hover, dragging and disabled faces.
    m_thumbFrames = image->Width() >= 4 * image->Height() ? 4 : 1;
    m_thumbWidth = image->Width() / m_thumbFrames;
    m_thumbHeight = image->Height();
    Layout();
    UpdateControl(1, 0);
    return 1;
}

int MSlider::SetProgress(int value)
{
    // A value outside the range changes nothing and returns the current progress.
    if (value < m_min || value > m_max) return GetProgress();
    if (value - m_min != m_value) {
        m_value = value - m_min;
        Layout();
        UpdateControl(1, 0);
    }
    return GetProgress();
}

void MSlider::SetMinProgress(int minimum)
{
    // The minimum is capped at the maximum so the range never goes negative. The stored offset is
    // kept, clamped into the new range.
    m_min = std::min(minimum, m_max);
    m_value = std::clamp(m_value, 0, m_max - m_min);
    Layout();
    UpdateControl(1, 0);
}

void MSlider::SetMaxProgress(int maximum)
{
    m_max = std::max(maximum, m_min);
    m_value = std::clamp(m_value, 0, m_max - m_min);
    Layout();
    UpdateControl(1, 0);
}

void MSlider::ShowState(int state)
{
    if (state == m_state) return;
    m_state = state;
    UpdateControl(1, 0);
}

void MSlider::MoveThumbPos(CPoint point)
{
    const int range = m_max - m_min;
    // At least 1 so an empty track never divides by zero. This is Layout's mapping reversed: track
    // left 10, width 180, range 100 and x 100 give 90 * 100 / 180 = 50. Points outside the track
    // clamp to 0 or the range.
    const int width = std::max(1, m_track.Width());
    const int value = std::clamp((point.x - m_track.left) * range / width, 0, range);
    if (value == m_value) return;
    m_value = value;
    Layout();
    UpdateControl(1, 0);
    SendMessageW(NOTIFY_SCROLL, static_cast<unsigned>(m_min + m_value), 0);
}

int MSlider::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    // While dragging, the thumb follows the pointer. Otherwise it reports 1 only when the hover
    // state (0 normal, 1 hover) changed.
    if (m_dragging) {
        MoveThumbPos(point);
        return 1;
    }
    const int before = m_state;
    ShowState(m_thumb.PtInRect(point) ? 1 : 0);
    return before != m_state ? 1 : 0;
}

int MSlider::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // The thumb first jumps to the pointer, then dragging starts either way with state 2.
    if (!m_thumb.PtInRect(point)) MoveThumbPos(point);
    m_dragging = true;
    ShowState(2);
    return 1;
}

int MSlider::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_dragging) return 0;
    m_dragging = false;
    // The hover state is judged against the thumb's final place. NOTIFY_CLICK follows every
    // release that ended a drag.
    ShowState(m_thumb.PtInRect(point) ? 1 : 0);
    SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

void MSlider::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        // The strip may paint at another place than m_rect, so the track and thumb are shifted by
        // the same amount.
        const int dx = area.left - m_rect.left, dy = area.top - m_rect.top;
        CRect track = m_track;
        track.OffsetRect(dx, dy);
        CRect thumb = m_thumbFace;
        thumb.OffsetRect(dx, dy);
        const int cx = thumb.left + thumb.Width() / 2;
        const ImagePtr skin = GetSkinImage();
        if (skin) {
            const int h = GetImageSize().cy;
            const CRect bar(track.left, track.top + (track.Height() - h) / 2, track.right,
                            track.top + (track.Height() - h) / 2 + h);
            DrawSkinFrameNineGrid(s, *this, bar, 0, h / 2);
            // The filled frame runs from the bar's left edge to the thumb centre.
            if (GetImageCount() > 1 && cx > bar.left)
                DrawSkinFrameNineGrid(s, *this, CRect(bar.left, bar.top, cx, bar.bottom), 1, h / 2);
        } else {
            const int y = track.top + track.Height() / 2 - 2;
            DrawRoundRect(s, track.left, y, track.Width(), 4, 2, 2, 0xFF30333A);
            if (cx > track.left)
                DrawRoundRect(s, track.left, y, cx - track.left, 4, 2, 2,
                              IsEnabled() ? SelectColor() : 0xFF4C5058);
        }
        if (m_thumbImage) {
            // A disabled slider uses frame 3, or the last frame when the strip has fewer.
            // Otherwise the state picks the frame, capped the same way.
            const int frame =
                !IsEnabled() ? std::min(3, m_thumbFrames - 1) : std::min(m_state, m_thumbFrames - 1);
            DrawImage(s, *m_thumbImage, thumb,
                      CRect(frame * m_thumbWidth, 0, frame * m_thumbWidth + m_thumbWidth, m_thumbHeight));
        } else {
            DrawEllipse(s, thumb.left + 1, thumb.top + 1, thumb.Width() - 2, thumb.Height() - 2, 0xFFF2F2F2,
                        m_state ? 0xFFFF5C62 : SelectColor(), 3);
        }
        if (m_showText) {
            wchar_t text[32];
            // Integer division: progress 157 at scale 10 shows 15, in a 60-wide box centred on the
            // thumb within the text band.
            std::swprintf(text, 32, L"%d", GetProgress() / m_scale);
            DrawControlText(s, *this, CRect(cx - 30, area.top, cx + 30, track.top), text, GetTextColor(),
                            kTextCenter | kTextVCenter | kTextSingleLine);
        }
    });
}

TRELLIS_CONTROL_VE(MSlider, FactoryBoth);

} // namespace DUI

#pragma once
// A small stepped slider for levels such as brightness and speed: the track is cut into one bin
// per value, the thumb snaps to the value's tick. While pressed or dragged it reports each new
// value (NOTIFY_SCROLL, wParam = the value); the release reports NOTIFY_CLICK.
#include "trellis/core/MControlFont.h"


namespace DUI {

class LightSlider : public MControlFont
{
public:
    // The track keeps this far from both ends of the control, so the thumb is never cut.
    static constexpr int kTrackInset = 20;
    static constexpr int kDefaultThumb = 20;
    // The value text's band at the bottom of the control.
    static constexpr int kTextBand = 20;
    // While dragging, the pointer is followed at most this often even when it left the control.
    static constexpr unsigned kDragFollowMs = 60;

    LightSlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    // The position (0 .. range) a point at `offset` pixels into a track `width` wide falls on:
    // the track is cut into range + 1 equal bins.
    static int PositionAt(int offset, int width, int range);
    // Where the thumb's centre sits on the track for a position.
    static int ThumbOffset(int position, int width, int range);

    // The bar picture (4 frames); also puts the control on the shared timer for drags.
    int SetImage(const std::wstring& fileName, int frameCount) override;
    using MControlFont::SetImage;
    // The thumb picture (4 frames: normal, hover, dragging, disabled).
    int SetThumbImage(const std::wstring& fileName);
    // Values outside the range are ignored; returns the value now shown.
    int SetProgress(int value);
    int GetProgress() const;
    void SetMinProgress(int minimum);
    int GetMinProgress() const;
    void SetMaxProgress(int maximum);
    int GetMaxProgress() const;
    // Moves the thumb to the bin under the point (control coordinates); reports a change.
    void MoveThumbPos(CPoint point);
    // Draws "<title><value / scale>[%]" under the slider.
    void SetShowText(int show);
    void SetScale(int scale);
    // 0 normal, 1 pointer over the thumb, 2 dragging.
    int GetState() const { return m_state; }
    CRect GetTrackRect() const;
    CRect GetThumbRect() const;
    // The text the control shows under the slider (empty when the text is off).
    std::wstring ValueText() const;

    const wchar_t* GetClassNameW() override { return L"LightSlider"; }
    void SetControlRect(CRect rect) override;
    void DrawControl(HDC dc, CRect clip) override;
    int OnControlTimer() override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    struct Range
    {
        int minimum = 0;
        int maximum = 10;
        int position = 0;
    };
    Range Snapshot() const;
    void ShowState(int state);

    // The range and position (window thread only).
    Range m_range;
    ImagePtr m_thumbImage;
    int m_thumbFrames = 1;
    CSize m_thumbSize{kDefaultThumb, kDefaultThumb};
    int m_showText = 0;
    int m_scale = 1;
    int m_state = 0;
    bool m_dragging = false;
    uint64_t m_lastFollow = 0;
};

} // namespace DUI

#pragma once
// The wide slider that sets the DPI of the selected stage: a tick scale over a track, the
// sensor's smallest and largest DPI at its ends and a thumb under the ticks. It reports every
// position the thumb takes while pressed or dragged (code 8, the value) and the release
// (code 2). Values are positions plus the minimum; the owner turns them into DPI.
#include "trellis/core/MControlFont.h"

#include "platform/ui/Surface.h"

#include <memory>

namespace DUI {

class DPISlider : public MControlFont
{
public:
    enum State
    {
        StateNormal = 0,
        StateHover = 1,
        StateDragging = 2
    };

    DPISlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    const wchar_t* GetClassNameW() override { return L"DPISlider"; }

    // The thumb picture (one frame); its size becomes the thumb's size.
    int SetImage(const std::wstring& fileName, int frameCount) override;
    using MControlFont::SetImage;
    // The background picture, stretched over the control as a nine-grid.
    int SetBkgImage(const std::wstring& fileName);
    // Places the thumb at `value` (clamped to the maximum; a value below the minimum is
    // ignored). Sends nothing. Returns the position.
    int SetProgress(int value);
    int GetProgress() const { return m_min + m_position; }
    int GetPosition() const { return m_position; }
    void SetMinProgress(int minimum);
    int GetMinProgress() const { return m_min; }
    void SetMaxProgress(int maximum);
    int GetMaxProgress() const { return m_max; }
    void SetDPIDesc(const std::wstring& minimumText, const std::wstring& maximumText);
    const std::wstring& GetMinText() const { return m_minText; }
    const std::wstring& GetMaxText() const { return m_maxText; }
    // Moves the thumb under the point's x; a new position is repainted and sent (code 8).
    int MoveThumbPos(CPoint point);
    void SetScale(int scale) { SetScaleValue(float(scale)); }
    void SetScaleValue(float scale);
    int GetState() const { return m_state; }
    // Where the thumb moves, and where it is now (window coordinates).
    CRect GetTrackRect() const;
    CRect GetThumbRect() const;

    void DrawControl(HDC dc, CRect clip) override;
    void SetControlRect(CRect rect) override { MControlFont::SetControlRect(rect); }
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlScroll(int bar, unsigned direction, CPoint point) override { return 1; }

private:
    int ThumbCentre() const;
    // Draws what does not move (background, ticks, end texts) at the control's size.
    void DrawFace(platform::ui::Surface& surface);
    void ShowState(int state);

    int m_min = 1;
    int m_max = 520;
    int m_position = 0;
    float m_scale = 1.0f;
    ImagePtr m_thumb;
    int m_thumbWidth = 16;
    int m_thumbHeight = 13;
    ImagePtr m_background;
    std::wstring m_minText = L"100";
    std::wstring m_maxText = L"26000";
    int m_state = StateNormal;
    std::unique_ptr<platform::ui::Surface> m_face;
    bool m_faceValid = false;
};

} // namespace DUI

#pragma once
// The loading window: the logo above an animated spinner on a framed background, with a close
// button in its top-right corner. The animation advances one frame every second tick of an
// 18 ms timer (18 frames, wrapping).
#include "trellis/controls/GifFrames.h"
#include "trellis/core/MWindow.h"

#include <memory>

namespace DUI {

class LoadingWnd : public MWindow
{
public:
    static constexpr UINT kTimer = 100;
    static constexpr UINT kTickMs = 18;
    static constexpr int kTicksPerFrame = 2;
    static constexpr int kFrameCount = 18;
    static constexpr int kCloseSize = 24;

    // Loads the spinner and the logo and shows the window at `rect` (screen).
    HWND CreateDlg(HWND owner, CRect rect);
    int LoadBKImage(const std::wstring& fileName);
    void SetBackMode(int mode, int corner = 10);
    // index 0..18: a numbered animation picture used instead of the GIF's frames.
    int LoadAnimateImage(const std::wstring& fileName, int index);
    int LoadGifImage(const std::wstring& fileName);
    void CloseWindow();
    int GetFrame() const { return m_frame; }
    // The close button's rectangle in client coordinates.
    CRect CloseRect() const;

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Tooltip; }

private:
    void Paint();
    int FrameCount() const;

    ImagePtr m_back;
    int m_backMode = 1;
    int m_backCorner = 10;
    GifFrames m_gif;
    std::vector<std::unique_ptr<platform::ui::Surface>> m_gifFrames;
    ImagePtr m_images[19];
    ImagePtr m_logo;
    ImagePtr m_close;
    int m_closeState = 0; // 0 normal, 1 hover, 2 pressed
    int m_tick = 0;
    int m_frame = 0;
};

} // namespace DUI

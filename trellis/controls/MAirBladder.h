#pragma once
// The balloon tip: a small window beside a point of the screen showing a text (one or more
// lines) on the tip skin. It belongs to a window's PaintManager (SetAirBladderMsg and
// ShowAirBladder there) and hides by itself five seconds after a new message.
#include "trellis/core/MWindow.h"

namespace DUI {

// Where the balloon goes relative to its anchor point.
enum AIRBLADDER_TYPE
{
    AIRBLADDER_TYPE_NONE = 0,
    AIRBLADDER_BELOW_RIGHT = 1, // below and to the right of the point
    AIRBLADDER_LEFT_OF = 2,     // to the left, the point near its top
    AIRBLADDER_BELOW = 3,       // below, the point 25 pixels in from its left end
    AIRBLADDER_ABOVE = 4,       // centred above the point; stays until hidden
    AIRBLADDER_BESIDE = 5       // beside the point (to the right; to the left in mode 2)
};

class MAirBladder : public MWindow
{
public:
    static constexpr UINT kHideTimer = 10;
    static constexpr UINT kHideAfterMs = 5000;
    static constexpr int kFontSize = 14;

    MAirBladder();

    // Creates the window (hidden) owned by `owner`; loads the tip skins.
    HWND Create(HWND owner);
    // Nothing when text, anchor, type and mode are all unchanged; else fits and places the
    // window for the text and (except for type 4) starts the hide timer.
    void SetAirBladderMsg(const std::wstring& text, POINT anchor, AIRBLADDER_TYPE type, int mode);
    int LoadBKImage(const std::wstring& fileName);
    int LoadArrowLImage(const std::wstring& fileName);
    int LoadArrowRImage(const std::wstring& fileName);
    int LoadArrowTImage(const std::wstring& fileName);
    void SetBackMode(int mode) { m_backMode = mode; }
    // Shows (restarting the hide timer when it was hidden) or hides the balloon.
    void Show(bool show);
    void CloseWindow();
    const std::wstring& GetText() const { return m_text; }
    int GetLineCount() const { return m_lines; }
    // The window rectangle for a text of size (w, h) at `anchor` by `type` and `mode`.
    static CRect PlaceFor(CPoint anchor, int w, int h, AIRBLADDER_TYPE type, int mode);

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Tooltip; }

private:
    FontSpec Font() const;
    void Paint();

    std::wstring m_text;
    CPoint m_anchor;
    AIRBLADDER_TYPE m_type = AIRBLADDER_TYPE_NONE;
    int m_mode = 0;
    bool m_hasMessage = false;
    ImagePtr m_back;
    ImagePtr m_arrowLeft;
    ImagePtr m_arrowRight;
    ImagePtr m_arrowTop;
    int m_backMode = 1;
    std::wstring m_fontFamily;
    int m_lines = 1;
    int m_storedFontSize = 18;
    bool m_centred = true;
};

} // namespace DUI

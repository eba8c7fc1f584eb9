#pragma once
// The keyboard-tip balloon: up to three lines (a title and two details) centred on the tip
// skin, fitted to its texts and shown at an anchor point (kept on the anchor's screen).
#include "trellis/core/MWindow.h"

namespace DUI {

class CKeyboardTips : public MWindow
{
public:
    static constexpr int kTitleSize = 18;
    static constexpr int kDetailSize = 14;

    HWND Create(HWND owner);
    // Nothing when the three texts and the anchor are unchanged; else fits, places and shows.
    void SetAirBladderMsg(const std::wstring& text1, const std::wstring& text2, const std::wstring& text3,
                          POINT anchor);
    int LoadBKImage(const std::wstring& fileName);
    void SetBackMode(int mode) { m_backMode = mode; }
    void CloseWindow();
    // The window size for the current texts.
    CSize AutoFit() const;

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Tooltip; }

private:
    FontSpec LineFont(int line) const;
    void Paint();

    std::wstring m_texts[3];
    CPoint m_anchor;
    bool m_hasMessage = false;
    ImagePtr m_back;
    int m_backMode = 1;
};

} // namespace DUI

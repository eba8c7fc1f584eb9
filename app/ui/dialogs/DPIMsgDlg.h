#pragma once
// The DPI tip: a small window in the bottom-right corner of the work area that shows a newly
// chosen DPI for two seconds. It is topmost and never takes the focus, so a DPI change made
// with the mouse's own button while another program is in front does not disturb it.
#include "trellis/core/MDialog.h"

class DPIMsgDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        CloseButton = 30,
        ValueText = 31,
        UnitText = 32,
        Bar = 33
    };
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 130;
    static constexpr DUI::UINT kHideTimer = 100;
    static constexpr DUI::UINT kShownMs = 2000;
    // The bar's full length; DPIs above it show a full bar.
    static constexpr int kBarMaximum = 16000;

    // Creates the window (hidden); owner = the main window, whose screen the tip appears on.
    bool CreateTip(DUI::MWindow* owner);
    // Shows value in the corner and restarts the two seconds.
    void ShowDpiTip(int value);
    int ShownValue() const { return m_value; }
    void Shutdown();

    void InitUI(DUI::CRect client) override;
    void OnTimer(DUI::UINT id) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Tooltip; }

private:
    void Hide();

    DUI::MWindow* m_owner = nullptr;
    int m_value = 0;
};

#pragma once
// The saving tip: the logo, "saving" and a bar that fills while the settings go to the mouse.
// It never takes the focus from the window the user works in, and every new save restarts it,
// so quick successive changes keep it up until two seconds after the last one.
#include "trellis/core/MDialog.h"

class SaveWaitDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        Logo = 31,
        SavingText = 32,
        Bar = 33
    };
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 200;
    static constexpr DUI::UINT kHideTimer = 200;
    // How long the tip stays after the last save.
    static constexpr DUI::UINT kShownMs = 2000;

    // Creates the window (hidden) centred over the owner; false when it could not.
    bool CreateTip(DUI::MWindow* owner);
    // Shows the tip with the bar at 0 and restarts the two seconds.
    void Restart();
    // Main window shutting down: the bar is forgotten and the window goes.
    void Shutdown();

    void InitUI(DUI::CRect client) override;
    void OnTimer(DUI::UINT id) override;

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Tooltip; }
};

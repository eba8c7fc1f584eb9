#pragma once
// The update tip: shown while the mouse's firmware update runs; the device link closes it.
#include "trellis/core/MDialog.h"

class UpdateTipDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        TitleText = 31,
        Bar = 32,
        RunningText = 33
    };
    static constexpr int kWidth = 391;
    static constexpr int kHeight = 130;

    // Runs the tip over owner until Close() (or Esc).
    void Run(DUI::MWindow* owner);
    void Close();

    void InitUI(DUI::CRect client) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
};

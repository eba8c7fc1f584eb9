#pragma once
// The download progress of a firmware update: a line "Downloading file: n%" and a bar. It
// closes itself at 100 % and on Esc, so it can never hold the window hostage.
#include "trellis/core/MDialog.h"

class UpdateProcessDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        ProgressText = 31,
        Bar = 32
    };
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 100;

    void Run(DUI::MWindow* owner);
    // A progress report (message 0x69E): percent 0..100.
    void SetProgress(int percent);
    int Progress() const { return m_percent; }

    void InitUI(DUI::CRect client) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

private:
    int m_percent = 0;
};

#pragma once
// The About window of the tray menu: the logo, the firmware version of the mouse on the cable
// and the website line.
#include "trellis/core/MDialog.h"

class AboutDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        CloseButton = 30,
        Logo = 32,
        VersionLine2 = 33,
        VersionLine = 34,
        WebsiteText = 35
    };
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 300;

    // releaseNumber: of the first mouse on the cable, 0 when there is none.
    explicit AboutDlg(int releaseNumber) : m_releaseNumber(releaseNumber) {}
    void Run(DUI::MWindow* owner);

    // "<label>: v1.05" for release 0x105.
    static std::wstring VersionLineText(const std::wstring& label, int releaseNumber);

    void InitUI(DUI::CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

private:
    int m_releaseNumber;
};

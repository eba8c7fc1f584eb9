#pragma once
// The application's message box: a title, a message and one button (a notice) or two (a
// question). Enter answers OK, Esc answers cancel; the box is modal over its owner, which stays
// disabled until the box is gone.
#include "trellis/core/MDialog.h"

class CUIMessageBox : public DUI::MDialog
{
public:
    // The kinds callers use; any other type shows no button (Enter and Esc still close it).
    enum Type : int
    {
        Notice = 0,
        Confirmation = 4
    };
    // The modal result: OK, or cancelled (Esc, the cancel button, or the window closed otherwise).
    enum Result : int
    {
        ResultOk = 1,
        ResultCancel = 2
    };
    enum ControlId : unsigned
    {
        TitleText = 31,
        MessageText = 32,
        OkButton = 33,
        CancelButton = 34
    };
    static constexpr int kWidth = 430;
    static constexpr int kHeight = 230;

    CUIMessageBox(std::wstring title, std::wstring message, int type);

    // Creates the window over the owner (topmost, no taskbar entry), centres it and runs it;
    // the window is gone when this returns.
    int Run(DUI::MWindow* owner);

    void InitUI(DUI::CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

private:
    std::wstring m_title;
    std::wstring m_message;
    int m_type;
};

// Shows a message box over owner (may be null) and returns CUIMessageBox::ResultOk or ResultCancel.
int ShowMessageBox(const std::wstring& message, DUI::MWindow* owner, const std::wstring& title, int type);

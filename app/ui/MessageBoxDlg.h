#pragma once
// A plain modal message box in the window's skin: title, text, OK (and Cancel).
#include "app/ui/Dialogs.h"
#include "trellis/core/MDialog.h"

class MessageBoxDlg : public DUI::MDialog
{
public:
    MessageBoxDlg(std::wstring text, std::wstring title, Dialogs::Buttons buttons);
    // Runs the box centred over owner; true when OK was chosen.
    bool Run(DUI::MWindow* owner);

    void InitUI(DUI::CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

private:
    std::wstring m_text;
    std::wstring m_title;
    Dialogs::Buttons m_buttons;
    bool m_confirmed = false;
};

// The message boxes of the main window.
class WindowDialogs : public Dialogs
{
public:
    explicit WindowDialogs(DUI::MWindow* owner = nullptr) : m_owner(owner) {}
    void SetOwner(DUI::MWindow* owner) { m_owner = owner; }
    bool ShowMessageBox(const std::wstring& text, const std::wstring& title, Buttons buttons) override;

private:
    DUI::MWindow* m_owner;
};

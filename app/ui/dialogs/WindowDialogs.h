#pragma once
// The real dialogs of the desktop program, owned by its main window.
#include "app/ui/Dialogs.h"

#include <memory>

struct DeviceSession;
class DPIMsgDlg;
class SaveWaitDlg;

class WindowDialogs : public Dialogs
{
public:
    WindowDialogs();
    ~WindowDialogs() override;

    // owner: the main window every dialog stays above; session: tells whether the shown model
    // wants the saving and DPI tips. Either may be null (no owner: dialogs stand alone).
    void SetOwner(DUI::MWindow* owner, const DeviceSession* session = nullptr);
    // Closes the tips before the main window goes.
    void Shutdown();
    // A picture of the window is being taken (--screenshot): it shows the page as it stands, so
    // nothing opens over it or waits for an answer. Questions are answered no, tips not shown.
    void ShowNoPrompts() { m_noPrompts = true; }

    bool ShowMessageBox(const std::wstring& text, const std::wstring& title, Buttons buttons) override;
    void ShowSavingTip() override;
    void ShowDpiTip(int dpi) override;
    platform::ui::ColorRef ChooseColor(platform::ui::ColorRef current) override;
    std::wstring AskFile(const FileDialogRequest& request) override;
    void ShowAbout() override;
    void CloseTransientPopups() override;
    bool AskMacroKey(int& code, std::wstring& name) override;

    DPIMsgDlg* DpiTip() { return m_dpiTip.get(); }
    SaveWaitDlg* SavingTip() { return m_savingTip.get(); }

private:
    DUI::MWindow* m_owner = nullptr;
    bool m_noPrompts = false;
    const DeviceSession* m_session = nullptr;
    std::unique_ptr<DPIMsgDlg> m_dpiTip;
    std::unique_ptr<SaveWaitDlg> m_savingTip;
};

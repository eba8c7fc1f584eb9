#pragma once
// The firmware update offer of the main window: the question when a newer version is known
// (message 0x69C, wParam 2: the update tip, which the device link closes; wParam 1: the download
// progress window, fed by message 0x69E).
#include <memory>
#include <string>

namespace DUI {
class MWindow;
}
class Dialogs;
class DeviceTaskWorker;
class UpdateTipDlg;
class UpdateProcessDlg;

class UpdatePrompt
{
public:
    enum Kind : int
    {
        Download = 1, // the progress window
        Update = 2    // the update tip
    };
    UpdatePrompt(Dialogs& dialogs, DeviceTaskWorker& worker) : m_dialogs(dialogs), m_worker(worker) {}
    ~UpdatePrompt();

    // Asks the user and, on a yes, runs the window of that kind over owner (modal).
    void Offer(int kind, const std::wstring& latestVersion, DUI::MWindow* owner);
    void OnProgress(int percent);
    void CloseTip();

    // The question's text for a latest version ("New version:V1.04, Update now?").
    static std::wstring QuestionText(int kind, const std::wstring& latestVersion);

private:
    Dialogs& m_dialogs;
    DeviceTaskWorker& m_worker;
    UpdateTipDlg* m_tip = nullptr;
    UpdateProcessDlg* m_progress = nullptr;
};

#pragma once
// The desktop seam of the main window over the program's Shell (tray icon, links, mouse
// settings, the low-battery notification).
#include "app/shell/DesktopLauncher.h"
#include "app/shell/Shell.h"
#include "app/ui/DesktopShell.h"

#include <thread>

class ShellDesktop : public DesktopShell
{
public:
    // waitForTray: ShowTray returns only when it is known whether a tray shows the icon (a start
    // with "-hide" must know it before it hides the window); otherwise the icon comes up beside
    // the window's first frame.
    ShellDesktop(Shell& shell, bool waitForTray) : m_shell(shell), m_waitForTray(waitForTray) {}
    ~ShellDesktop() override;

    bool TrayAvailable() override { return m_shell.TrayAvailable(); }
    void ShowTray(std::function<void()> activate, std::function<void()> exitProgram,
                  std::function<void(bool shown)> trayChanged) override;
    void HideTray() override;
    void OnLanguageChanged() override;
    void OpenUrl(const std::wstring& url) override { Shell::OpenUrl(url); }
    bool OpenMouseSettings() override { return Shell::OpenMouseSettings(); }
    bool HasMouseSettings() override { return !DesktopLauncher::MouseSettingsCommand().empty(); }
    void OnBattery(int level, bool charging, bool wireless) override
    {
        m_shell.UpdateBattery(level, charging, wireless);
    }

private:
    Shell& m_shell;
    bool m_waitForTray;
    std::thread m_starter;
};

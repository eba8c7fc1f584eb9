#pragma once
// What the main window asks of the desktop: the notification-area icon, links, the desktop's
// mouse settings, the battery notice. The window uses only this seam; ShellDesktop puts the
// desktop integration behind it and tests put recorders.
#include <functional>
#include <string>

class DesktopShell
{
public:
    virtual ~DesktopShell() = default;
    // Whether an icon in the notification area can bring the window back; without one the
    // window is never hidden out of reach (it is minimised instead).
    virtual bool TrayAvailable() { return false; }
    // Shows the notification-area icon. The callbacks may come from any thread: activate (a
    // click on the icon), exitProgram (its menu's exit item), trayChanged (the icon appeared or
    // went away).
    virtual void ShowTray(std::function<void()> activate, std::function<void()> exitProgram,
                          std::function<void(bool shown)> trayChanged)
    {
    }
    virtual void HideTray() {}
    // The language changed: the icon's menu follows it.
    virtual void OnLanguageChanged() {}
    // Opens a link with the desktop's default handler.
    virtual void OpenUrl(const std::wstring& url) {}
    // Starts the desktop's mouse settings; false when none is known.
    virtual bool OpenMouseSettings() { return false; }
    // Whether the desktop has mouse settings OpenMouseSettings can start.
    virtual bool HasMouseSettings() { return false; }
    // The battery of the selected mouse changed.
    virtual void OnBattery(int level, bool charging, bool wireless) {}
};

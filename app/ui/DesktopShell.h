#pragma once
// What the window asks of the desktop: the notification-area icon, links, the desktop's mouse
// settings, the battery notice. The main window and the start-up code use only this seam; the
// desktop integration plugs in behind it.
#include <functional>
#include <string>

class DesktopShell
{
public:
    virtual ~DesktopShell() = default;
    // Whether an icon in the notification area can bring the window back; without one the
    // window is never hidden out of reach (it is minimised instead).
    virtual bool TrayAvailable() { return false; }
    // Shows the notification-area icon; the callbacks may come from any thread.
    virtual void ShowTray(std::function<void()> activate, std::function<void()> exit) {}
    virtual void HideTray() {}
    // Opens a link with the desktop's default handler.
    virtual void OpenUrl(const std::wstring& url);
    // Starts the desktop's mouse settings; false when none is known.
    virtual bool OpenMouseSettings() { return false; }
    // The battery of the selected wireless mouse changed.
    virtual void OnBattery(int level, bool charging) {}
};

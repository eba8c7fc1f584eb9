#pragma once
// The program's presence on the desktop: the single-instance rule, the tray icon with its menu
// (a StatusNotifierItem over D-Bus, else an XEmbed icon), the low-battery notification, and
// opening links and the desktop's mouse settings.
//
// Threads: D-Bus and X traffic run on a thread of the Shell's own (a GLib main loop). The
// callbacks come from that thread (OnTrayActivate, OnTrayMenu, OnTrayChanged) or from the
// single-instance listener thread (OnActivate): post them to the window thread, and never call
// Stop() from inside one. Every other member may be called from any thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TrayMenuItem
{
    int id = 0;
    std::wstring text;
};

class Shell
{
public:
    // The desktop id of the program: names the .desktop file, the icon and the metadata.
    static const char* AppId();
    // Identifier of the tray menu's exit item.
    static constexpr int kMenuExit = 100;
    // Language text for the message shown when OpenMouseSettings finds no settings program.
    static constexpr int kTextNoMouseSettings = 902;

    enum class InstanceRole
    {
        First,     // no other instance runs: go on starting; OnActivate is called on requests
        Second,    // another instance runs and has been asked to show its window: exit 0
        Unguarded, // no runtime folder or lock to be had: go on without the rule
    };

    Shell();
    ~Shell(); // Stop()
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Set before ClaimInstance / Start.
    void OnActivate(std::function<void()> callback);              // a second start wants the window
    void OnTrayActivate(std::function<void()> callback);          // left click on, or activation of, the icon
    void OnTrayMenu(std::function<void(int id)> callback);        // a tray menu item was chosen
    void OnTrayChanged(std::function<void(bool shown)> callback); // the icon appeared or went away

    // The single-instance rule, named after the device name. runtimeFolder: where the lock and
    // the socket go (tests); empty = $XDG_RUNTIME_DIR.
    InstanceRole ClaimInstance(const std::wstring& deviceName, const std::string& runtimeFolder = {});

    // Shows the tray icon: icon from an .ico (or .png) file, tooltip, menu items in order.
    // Waits a moment (at most about a second) until it is known whether a tray shows the
    // icon, so TrayAvailable() is meaningful when it returns. False when no tray is there.
    // OnTrayChanged reports the changes after that (a panel that starts or quits later).
    bool Start(const std::wstring& deviceName, const std::wstring& iconPath, const std::wstring& tooltip,
               const std::vector<TrayMenuItem>& menu);
    // True while a tray shows the icon. When false the window must stay reachable: minimise
    // instead of hiding.
    bool TrayAvailable() const;
    // New menu texts (language change) and tooltip.
    void SetMenuTexts(const std::vector<TrayMenuItem>& menu);
    void SetTooltip(const std::wstring& tooltip);

    // The mouse's battery as the device reports it. Sends one desktop notification when a
    // wireless mouse's battery falls to the low level while discharging.
    void UpdateBattery(int level, bool charging, bool wireless);

    // Removes the tray icon, stops the Shell's thread and releases the single-instance lock.
    void Stop();

    // Opens a link with the desktop's default handler, detached. False when no handler could be
    // started.
    static bool OpenUrl(const std::wstring& url);
    // Starts the desktop's mouse settings (the first known settings program on PATH),
    // detached. False when none is installed: tell the user.
    static bool OpenMouseSettings();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

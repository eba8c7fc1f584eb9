#pragma once
// The tray icon of desktops that have only the older system tray (XEmbed: a tray window owns
// the _NET_SYSTEM_TRAY_S<screen> selection and embeds icon windows sent to it). Draws its own
// icon window and, on a right click, its own small menu. Lives on the Shell's GLib thread with
// a display connection of its own, watched by that thread's main loop.
#include "app/shell/TrayIconData.h"

#include <functional>

typedef struct _XDisplay Display;
typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;
typedef unsigned long XWindow;

class XEmbedTrayIcon
{
public:
    struct Callbacks
    {
        std::function<void()> activate;
        std::function<void(int id)> menu;
        // Docked in a tray or not; the first call also means "settled".
        std::function<void(bool shown)> shown;
    };

    // The title names the icon and menu windows (trays that list icons show it).
    static constexpr const char* kMenuTitleSuffix = " menu";

    XEmbedTrayIcon(TrayIconData data, Callbacks callbacks);
    ~XEmbedTrayIcon();
    XEmbedTrayIcon(const XEmbedTrayIcon&) = delete;
    XEmbedTrayIcon& operator=(const XEmbedTrayIcon&) = delete;

    // Connects to $DISPLAY and asks the tray, if there is one, to dock the icon; a tray that
    // starts later is joined when it announces itself. False without a display.
    bool Open(GMainContext* context);
    void SetMenu(std::vector<TrayMenuEntry> menu);
    void SetTooltip(const std::string& tooltip);

    // X event dispatch (the main loop's watch calls it).
    void Dispatch();
    // Gives the dock request again while the icon is not embedded; false when it is done.
    bool RetryDock();

private:
    void FindTray();
    void SendDockRequest();
    void StopDockRetry();
    void CreateIcon();
    void PaintIcon();
    void ShowMenu();
    void PaintMenu();
    void CloseMenu();
    int MenuItemAt(int x, int y) const;
    void SetShown(bool shown);

    TrayIconData m_data;
    Callbacks m_callbacks;
    Display* m_display = nullptr;
    GSource* m_source = nullptr;
    GSource* m_retry = nullptr; // the dock request's repeat while the tray has not embedded us
    int m_retriesLeft = 0;
    GMainContext* m_context = nullptr;
    int m_screen = 0;
    XWindow m_root = 0;
    XWindow m_tray = 0;
    XWindow m_icon = 0;
    XWindow m_menu = 0;
    unsigned long m_selection = 0; // atoms
    unsigned long m_opcode = 0;
    unsigned long m_managerAtom = 0;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    int m_menuWidth = 0;
    int m_itemHeight = 0;
    int m_hover = -1;
    int m_shown = -1;
};

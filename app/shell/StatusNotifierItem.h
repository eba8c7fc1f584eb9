#pragma once
// The tray icon of desktops that follow the StatusNotifierItem protocol (KDE Plasma, GNOME
// with the AppIndicator extension, Xfce, Cinnamon, MATE, LXQt, wlroots bars): an item object
// and its menu (com.canonical.dbusmenu) on the session bus, registered with the desktop's
// org.kde.StatusNotifierWatcher. Lives on the Shell's GLib thread: create, use and destroy
// it there; its callbacks come from there.
#include "app/shell/TrayIconData.h"

#include <functional>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GCancellable GCancellable;
typedef struct _GVariant GVariant;
typedef struct _GError GError;
typedef struct _GDBusMethodInvocation GDBusMethodInvocation;

class StatusNotifierItem
{
public:
    struct Callbacks
    {
        std::function<void()> activate;
        std::function<void(int id)> menu;
        // Whether a tray shows the item now; the first call also means "settled".
        std::function<void(bool shown)> shown;
    };

    StatusNotifierItem(GDBusConnection* connection, TrayIconData data, Callbacks callbacks);
    ~StatusNotifierItem();
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // Exports the objects, takes the item's bus name and follows the watcher. False when the
    // objects cannot be exported (the shown callback then never comes).
    bool Register();
    void SetMenu(std::vector<TrayMenuEntry> menu);
    void SetTooltip(const std::string& tooltip);

    const std::string& BusName() const { return m_busName; }

    // GDBus entry points (C callbacks forward here).
    void OnItemCall(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation);
    GVariant* ItemProperty(const char* name);
    void OnMenuCall(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation);
    GVariant* MenuProperty(const char* name);
    void OnWatcherAppeared();
    void OnWatcherVanished();
    void OnRegistered(GVariant* reply, GError* error);
    void OnHostState(GVariant* reply, GError* error);
    void QueryHost();

private:
    GVariant* Pixmaps() const;
    GVariant* MenuItem(const TrayMenuEntry& entry) const;
    GVariant* Layout(int parentId, bool& found) const;
    void EmitItemSignal(const char* name, GVariant* parameters);
    void SetShown(bool shown);

    GDBusConnection* m_connection;
    GCancellable* m_cancel;
    TrayIconData m_data;
    Callbacks m_callbacks;
    std::string m_busName;
    unsigned m_itemObject = 0;
    unsigned m_menuObject = 0;
    unsigned m_nameOwner = 0;
    unsigned m_watcherWatch = 0;
    unsigned m_hostSignals = 0;
    unsigned m_revision = 1;
    int m_shown = -1; // -1 until known
};

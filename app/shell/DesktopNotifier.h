#pragma once
// Desktop notifications (org.freedesktop.Notifications) on the session bus. Lives on the
// Shell's GLib thread.
#include "app/shell/TrayIconData.h"

#include <string>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GCancellable GCancellable;

class DesktopNotifier
{
public:
    DesktopNotifier(GDBusConnection* connection, std::string appName, std::string desktopEntry);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Sends one notification; the reply is not waited for. A newer notification replaces the
    // previous one of ours rather than piling up.
    void Notify(const std::string& summary, const std::string& body, const IconPixmap* image);

    void SetReplacesId(unsigned id) { m_lastId = id; }

private:
    GDBusConnection* m_connection;
    GCancellable* m_cancel;
    std::string m_appName;
    std::string m_desktopEntry;
    unsigned m_lastId = 0;
};

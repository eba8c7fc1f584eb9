#pragma once
// A private session bus for one test (a dbus-daemon of its own), and a fake desktop on it:
// the tray's org.kde.StatusNotifierWatcher and the org.freedesktop.Notifications server,
// recording what the program asks of them.
#include "app/shell/GlibLoop.h"

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Starts dbus-daemon and points DBUS_SESSION_BUS_ADDRESS at it until destroyed; DISPLAY is
// unset meanwhile.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    const std::string& Address() const { return m_address; }

private:
    int m_pid = -1;
    std::string m_address;
    std::string m_savedAddress;
    bool m_hadAddress = false;
    std::string m_savedDisplay;
    bool m_hadDisplay = false;
};

// For a fake service of a test: a connection of its own to the session bus the test runs on
// (null when there is none), and a well-known name owned at once (not queued behind another).
GDBusConnection* ConnectToSessionBus();
void OwnBusName(GDBusConnection* connection, const char* name);

struct Notification
{
    std::string appName;
    std::string summary;
    std::string body;
    std::string desktopEntry;
    int imageWidth = 0;
};

class FakeDesktop
{
public:
    enum Service
    {
        Watcher = 1,
        Notifications = 2
    };
    explicit FakeDesktop(int services = Watcher | Notifications);
    ~FakeDesktop();

    // Wait (up to a few seconds) until at least count items / notifications were recorded.
    bool WaitForItems(size_t count);
    bool WaitForNotices(size_t count);
    std::vector<std::string> Items();
    std::vector<Notification> Notices();

    // A method call from the desktop's side; null on error (the message in *error).
    GVariant* Call(const std::string& name, const char* path, const char* interface, const char* method,
                   GVariant* parameters, std::string* error = nullptr);

private:
    void OnMethod(const char* interface, const char* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation);
    friend struct FakeDesktopThunks;

    GlibLoop m_loop;
    GDBusConnection* m_connection = nullptr;
    GDBusNodeInfo* m_info = nullptr;
    std::vector<unsigned> m_objects;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_items;
    std::vector<Notification> m_notices;
};

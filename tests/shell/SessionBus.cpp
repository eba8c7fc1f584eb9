/*
 * Support code for tests that need a private D-Bus session. PrivateSessionBus starts its own
 * dbus-daemon from a fixture configuration and reads the address it prints. It points
 * DBUS_SESSION_BUS_ADDRESS at that address and hides DISPLAY, and on destruction it undoes both
 * and stops the daemon. FakeDesktop connects to the bus through its own event loop and serves a
 * fake StatusNotifierWatcher and notification server. It records registered items and Notify calls
 * under m_lock and wakes waiters through m_changed. Because ConnectToSessionBus reads the
 * environment, a PrivateSessionBus has to be constructed before any FakeDesktop that should use
 * it.
 */
#include "SessionBus.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

PrivateSessionBus::PrivateSessionBus()
{
    int out[2];
    // Close-on-exec keeps both pipe ends out of the daemon; dup2 onto descriptor 1 gives it a copy
    // without that flag, so it keeps only stdout. If the pipe fails, no daemon is started and the
    // address stays empty.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Its complaints about resource limits in containers are not the test's business.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Not --session: the machine's session configuration activates every service installed
    // (a real desktop portal would answer the file chooser's calls).
    std::string config = "--config-file=" KORVANE_FIXTURES_DIR "/dbus/private-session.conf";
    char* argv[] = {const_cast<char*>("dbus-daemon"), config.data(), const_cast<char*>("--nofork"),
                    const_cast<char*>("--print-address"), nullptr};
    pid_t pid = -1;
    // m_pid is set only when the spawn succeeded, so otherwise the destructor signals nothing.
    if (posix_spawnp(&pid, "dbus-daemon", &actions, nullptr, argv, environ) == 0) m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so the read below sees end-of-file if the daemon exits
    // without printing, instead of blocking.
    close(out[1]);
    // The daemon prints its address once it listens.
    std::string line;
    char c = 0;
    // Reads one byte at a time up to the first newline, taking the address line and nothing after
    // it; if nothing arrives the address is empty.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    m_address = line;
    // The tests on this bus are about the StatusNotifierItem: no older tray on the display may
    // stand in for it.
    const char* display = std::getenv("DISPLAY");
    m_hadDisplay = display != nullptr;
    m_savedDisplay = display ? display : "";
    unsetenv("DISPLAY");
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    m_hadAddress = saved != nullptr;
    m_savedAddress = saved ? saved : "";
    // Clients that connect from now on through the environment reach the private daemon.
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus()
{
    if (m_hadDisplay) setenv("DISPLAY", m_savedDisplay.c_str(), 1);
    if (m_hadAddress)
        setenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // SIGTERM followed by waitpid, so the daemon is reaped before the destructor returns.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

namespace {

// Introspection data for the two services FakeDesktop can own; its interfaces decide which method
// calls and property reads the object registrations accept.
const char* const kFakeIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg name="app_name" type="s" direction="in"/>
      <arg name="replaces_id" type="u" direction="in"/>
      <arg name="app_icon" type="s" direction="in"/>
      <arg name="summary" type="s" direction="in"/>
      <arg name="body" type="s" direction="in"/>
      <arg name="actions" type="as" direction="in"/>
      <arg name="hints" type="a{sv}" direction="in"/>
      <arg name="expire_timeout" type="i" direction="in"/>
      <arg name="id" type="u" direction="out"/>
    </method>
  </interface>
</node>)xml";

} // namespace

// Static functions matching the GDBus C callback signatures; the user data is the FakeDesktop that
// registered the object.
struct FakeDesktopThunks
{
    static void Method(GDBusConnection*, const char*, const char*, const char* interface, const char* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
    {
        static_cast<FakeDesktop*>(data)->OnMethod(interface, method, parameters, invocation);
    }
    // The host is always reported as registered, and version 0 is returned without the lock; any
    // other property name falls through to the list of registered items, built under m_lock.
    static GVariant* Get(GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
                         gpointer data)
    {
        auto* self = static_cast<FakeDesktop*>(data);
        const std::string n = name;
        if (n == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(TRUE);
        if (n == "ProtocolVersion") return g_variant_new_int32(0);
        std::lock_guard<std::mutex> guard(self->m_lock);
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
        for (const auto& item : self->m_items)
            g_variant_builder_add(&items, "s", item.c_str());
        return g_variant_builder_end(&items);
    }
};

// Opens a new, unshared connection to the address in the environment, authenticating as a client
// and registering with the bus; errors are dropped and the result is null on failure.
GDBusConnection* ConnectToSessionBus()
{
    return g_dbus_connection_new_for_address_sync(
        std::getenv("DBUS_SESSION_BUS_ADDRESS"),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
}

// The RequestName reply is released without being inspected.
void OwnBusName(GDBusConnection* connection, const char* name)
{
    // 4 = DBUS_NAME_FLAG_DO_NOT_QUEUE: the name is ours when the call returns, or not at all.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name, 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
}

// services is a bit mask of Watcher and Notifications that selects which objects and names are set
// up; the loop is started first and all connection work runs inside m_loop.Run.
FakeDesktop::FakeDesktop(int services)
{
    m_loop.Start();
    m_loop.Run([&] {
        m_connection = ConnectToSessionBus();
        if (!m_connection) return;
        m_info = g_dbus_node_info_new_for_xml(kFakeIntrospection, nullptr);
        // Static so it outlives every registration; with no set-property handler, properties can
        // only be read.
        static const GDBusInterfaceVTable vtable = {
            FakeDesktopThunks::Method, FakeDesktopThunks::Get, nullptr, {}};
        struct Owned
        {
            Service service;
            const char* name;
            const char* path;
        };
        for (const Owned& o :
             {Owned{Watcher, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher"},
              Owned{Notifications, "org.freedesktop.Notifications", "/org/freedesktop/Notifications"}}) {
            if (!(services & o.service)) continue;
            // The registration id is kept for the destructor to unregister. this is passed as user
            // data, so the FakeDesktop has to outlive the registration.
            m_objects.push_back(g_dbus_connection_register_object(
                m_connection, o.path, g_dbus_node_info_lookup_interface(m_info, o.name), &vtable, this,
                nullptr, nullptr));
            OwnBusName(m_connection, o.name); // owned before the constructor returns
        }
    });
}

// Tears down on the loop in order: objects are unregistered, then the connection is closed and
// released, and the node info is freed after the registrations that used its interface data. The
// loop is stopped only afterwards.
FakeDesktop::~FakeDesktop()
{
    m_loop.Run([&] {
        if (!m_connection) return;
        for (const unsigned id : m_objects)
            g_dbus_connection_unregister_object(m_connection, id);
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
        if (m_info) g_dbus_node_info_unref(m_info);
    });
    m_loop.Stop();
}

void FakeDesktop::OnMethod(const char*, const char* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation)
{
    // Runs for every call on the fake objects; the lock covers both lists, and the notify_all at
    // the end wakes waiters whatever the method was.
    const std::string m = method;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m == "RegisterStatusNotifierItem") {
        const char* service = nullptr;
        // &s borrows the string from parameters; pushing it into m_items copies it.
        g_variant_get(parameters, "(&s)", &service);
        m_items.push_back(service);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (m == "Notify") {
        Notification n;
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        gint32 timeout = 0;
        GVariant* hints = nullptr;
        // The format follows the Notify signature: nullptr skips the actions array, and @a{sv}
        // hands back a reference to the hints that is released below.
        g_variant_get(parameters, "(&su&s&s&s^a&s@a{sv}i)", &app, &replaces, &icon, &summary, &body, nullptr,
                      &hints, &timeout);
        n.appName = app;
        n.summary = summary;
        n.body = body;
        const char* entry = nullptr;
        // Both hints are optional; a missing desktop-entry or image-data leaves its field at its
        // default, and only child 0 of image-data, the width, is kept.
        if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) n.desktopEntry = entry;
        if (GVariant* image = g_variant_lookup_value(hints, "image-data", G_VARIANT_TYPE("(iiibiiay)"))) {
            g_variant_get_child(image, 0, "i", &n.imageWidth);
            g_variant_unref(image);
        }
        g_variant_unref(hints);
        m_notices.push_back(n);
        // The returned id is the notice count, so the first Notify gets 1 and the second 2.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", guint32(m_notices.size())));
    } else {
        // Any other method gets an empty reply.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    m_changed.notify_all();
}

// Waits up to 10 seconds for at least count items; false means the time ran out first.
bool FakeDesktop::WaitForItems(size_t count)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_items.size() >= count; });
}

bool FakeDesktop::WaitForNotices(size_t count)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_notices.size() >= count; });
}

// Returns a copy taken under the lock, so the caller can read it while the bus side keeps adding.
std::vector<std::string> FakeDesktop::Items()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_items;
}

std::vector<Notification> FakeDesktop::Notices()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_notices;
}

// Synchronous call on the fake's own connection with a 5 second timeout. The caller owns the
// returned reply, which is null on failure, and gets the error text only if error is non-null.
GVariant* FakeDesktop::Call(const std::string& name, const char* path, const char* interface,
                            const char* method, GVariant* parameters, std::string* error)
{
    GError* e = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(m_connection, name.c_str(), path, interface, method, parameters, nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &e);
    if (e && error) *error = e->message;
    g_clear_error(&e);
    return reply;
}

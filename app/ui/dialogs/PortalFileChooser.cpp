/*
 * Asks the desktop's file chooser portal over D-Bus for one file to open or save, and reports
 * whether a file was chosen, the user cancelled, or the portal could not be used. Ask opens its
 * own session-bus connection inside a main context of its own and subscribes to the Response
 * signal on the expected request path. It then calls OpenFile or SaveFile and polls that context
 * and the window messages until the answer arrives or the connection closes. OnResponse fills an
 * Answer on Ask's stack, which the loop watches, and the owner window stays disabled the whole
 * time.
 */
#include "app/ui/dialogs/PortalFileChooser.h"

#include "platform/Text.h"
#include "platform/Trace.h"
#include "trellis/core/MWindow.h"

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace ws = platform::ui;

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
// While the user chooses, the window thread looks at both queues this often.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

struct Answer
{
    bool arrived = false;
    // The response starts at the portal's code 2 (ended otherwise); only 0 counts as a chosen
    // file.
    guint32 response = 2;
    std::string uri;
};

void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                GVariant* parameters, gpointer data)
{
    auto* answer = static_cast<Answer*>(data);
    GVariant* results = nullptr;
    // The signal carries the response code and a results dictionary; the "@" form hands over a
    // reference that is dropped below.
    g_variant_get(parameters, "(u@a{sv})", &answer->response, &results);
    if (results) {
        const gchar** uris = nullptr;
        // "^a&s" gives an array of pointers into results, so only the array is freed, and the
        // first URI is copied before results goes. Any further URIs are ignored.
        if (g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) answer->uri = uris[0];
        g_free(uris);
        g_variant_unref(results);
    }
    // The flag is set last, so the loop only sees a complete answer.
    answer->arrived = true;
}

// The request object path the portal will use: the caller's unique name without ':' and with
// '.' as '_', and the token the caller chose.
std::string RequestPath(GDBusConnection* connection, const std::string& token)
{
    std::string sender =
        g_dbus_connection_get_unique_name(connection) ? g_dbus_connection_get_unique_name(connection) : "";
    // For example, ":1.42" with token "korvane3" gives
    // "/org/freedesktop/portal/desktop/request/1_42/korvane3".
    if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

GVariant* Options(const FileDialogRequest& request, const std::string& token)
{
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    // Marks the chooser as modal for the portal.
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    if (!request.filterPattern.empty()) {
        const std::string name =
            platform::ToUtf8(request.filterName.empty() ? request.filterPattern : request.filterName);
        const std::string pattern = platform::ToUtf8(request.filterPattern);
        // One filter with one glob rule (type 0), for example ("XML", [(0, "*.xml")]); the
        // filter's name falls back to the pattern.
        GVariant* filter = g_variant_new_parsed("(%s, [(uint32 0, %s)])", name.c_str(), pattern.c_str());
        // Sinking the floating value gives this code a reference it owns, so the filter can go
        // into both the list and current_filter; the unref below drops only this code's reference.
        g_variant_ref_sink(filter);
        GVariantBuilder filters;
        g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
        g_variant_builder_add_value(&filters, filter);
        g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
        g_variant_builder_add(&options, "{sv}", "current_filter", filter);
        g_variant_unref(filter);
    }
    // current_name is sent only for a save.
    if (request.mode == FileDialogRequest::Save && !request.suggestedName.empty())
        g_variant_builder_add(&options, "{sv}", "current_name",
                              g_variant_new_string(platform::ToUtf8(request.suggestedName).c_str()));
    if (!request.folder.empty())
        g_variant_builder_add(&options, "{sv}", "current_folder",
                              g_variant_new_bytestring(platform::ToUtf8(request.folder).c_str()));
    // The floating dictionary is taken over by the "@a{sv}" argument of g_variant_new in Ask.
    return g_variant_builder_end(&options);
}

struct ContextScope
{
    // The context is made by the member initialiser before the constructor pushes it as this
    // thread's default.
    GMainContext* context = g_main_context_new();
    ContextScope() { g_main_context_push_thread_default(context); }
    ~ContextScope()
    {
        // Pops before dropping the reference, in reverse order of the constructor.
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }
};

} // namespace

PortalFileChooser::Status PortalFileChooser::Ask(const FileDialogRequest& request, DUI::MWindow* owner,
                                                 std::wstring& path)
{
    // Signals of this connection are delivered in a context of our own, which only this call
    // iterates: nothing else of the program runs inside it.
    ContextScope scope;
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    // Made while the new context is the thread default; the flags make the connection authenticate
    // and register on the bus like an ordinary client.
    GDBusConnection* connection =
        address ? g_dbus_connection_new_for_address_sync(
                      address,
                      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                           G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                      nullptr, nullptr, &error)
                : nullptr;
    g_free(address);
    // Without a connection the answer is Unavailable, so AskFile falls back to the program's own
    // dialog.
    if (!connection) {
        platform::Trace(platform::TraceInfo, "file chooser portal: no session bus (%s)",
                        error ? error->message : "");
        g_clear_error(&error);
        return Status::Unavailable;
    }
    // The static counter gives each call a fresh token, and so a fresh request path.
    static std::atomic<unsigned> serial{0};
    const std::string token = "korvane" + std::to_string(++serial);
    Answer answer;
    std::string handle = RequestPath(connection, token);
    // Subscribed before the call: the bus takes the match rule before the call that could answer.
    guint subscription = g_dbus_connection_signal_subscribe(
        connection, kPortalName, kRequestInterface, "Response", handle.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, OnResponse, &answer, nullptr);

    const std::string title = platform::ToUtf8(request.title);
    // The owner is disabled only when it was enabled, and only then is it re-enabled at the end.
    const bool wasEnabled = owner && owner->IsWindowEnabled();
    if (wasEnabled) owner->EnableWindow(0);
    // The empty first argument is the parent-window identifier; the reply must be a single object
    // path.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, kPortalName, kPortalPath, kChooserInterface,
        request.mode == FileDialogRequest::Open ? "OpenFile" : "SaveFile",
        g_variant_new("(ss@a{sv})", "", title.c_str(), Options(request, token)), G_VARIANT_TYPE("(o)"),
        G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    Status status = Status::Unavailable;
    // No reply (no portal service, an error or the timeout) gives Unavailable, so the program's
    // own dialog is used instead.
    if (!reply) {
        platform::Trace(platform::TraceInfo, "file chooser portal: %s", error ? error->message : "no answer");
        g_clear_error(&error);
    } else {
        const gchar* returned = nullptr;
        g_variant_get(reply, "(&o)", &returned);
        // A returned path that differs from the predicted one is followed by moving the
        // subscription to it.
        if (returned && handle != returned) {
            // Portals before version 0.9 chose the path themselves.
            g_dbus_connection_signal_unsubscribe(connection, subscription);
            handle = returned;
            subscription = g_dbus_connection_signal_subscribe(
                connection, kPortalName, kRequestInterface, "Response", handle.c_str(), nullptr,
                G_DBUS_SIGNAL_FLAGS_NONE, OnResponse, &answer, nullptr);
        }
        g_variant_unref(reply);
        // Each round drains every pending event of the private context without blocking, then
        // pumps window messages and sleeps 10 ms; a closed connection ends the wait.
        while (!answer.arrived && !g_dbus_connection_is_closed(connection)) {
            while (g_main_context_iteration(scope.context, FALSE)) {
            }
            if (answer.arrived) break;
            ws::PumpMessages();
            std::this_thread::sleep_for(kPollInterval);
        }
        // An answer with a non-zero code, or a closed connection before any answer, counts as
        // cancelled.
        status = Status::Cancelled;
        if (answer.arrived && answer.response == 0 && !answer.uri.empty()) {
            // A URI that cannot be converted to a local file name gives null, which leaves the
            // status at Cancelled.
            gchar* file = g_filename_from_uri(answer.uri.c_str(), nullptr, nullptr);
            if (file) {
                path = platform::FromUtf8(file);
                status = Status::Chosen;
            }
            g_free(file);
        }
    }
    // The owner is re-enabled before the connection goes, on every path that reached the call.
    if (wasEnabled) owner->EnableWindow(1);
    g_dbus_connection_signal_unsubscribe(connection, subscription);
    // Closed, then released; the drain below runs whatever callbacks this queued.
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    // Let the connection's last callbacks run in our context before it goes.
    while (g_main_context_iteration(scope.context, FALSE)) {
    }
    return status;
}

// The desktop's file chooser through a fake portal on a private session bus: what the program
// asks for, and what it makes of the answers.
#include "app/ui/dialogs/PortalFileChooser.h"
#include "app/shell/GlibLoop.h"
#include "app/ui/dialogs/FileDialogs.h"
#include "platform/Text.h"
#include "shell/SessionBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

namespace {

// Declares OpenFile and SaveFile, each taking a parent, a title and an options dictionary and
// returning a request object path, as the portal's FileChooser interface does.
constexpr const char* kIntrospection = R"(<node><interface name="org.freedesktop.portal.FileChooser">
<method name="OpenFile"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
<method name="SaveFile"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
</interface></node>)";

// Owns org.freedesktop.portal.Desktop and answers every file chooser call at once.
class FakePortal
{
public:
    // options is the g_variant_print text of the options, so tests check it by substring.
    struct Call
    {
        std::string method;
        std::string title;
        std::string options; // printed
    };

    // Registration runs on the loop's own thread. Without a session bus, m_connection stays null,
    // nothing is registered, and the destructor skips its cleanup.
    FakePortal()
    {
        m_loop.Start();
        m_loop.Run([&] {
            m_connection = ConnectToSessionBus();
            if (!m_connection) return;
            m_info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
            static const GDBusInterfaceVTable vtable = {OnMethod, nullptr, nullptr, {}};
            m_object =
                g_dbus_connection_register_object(m_connection, "/org/freedesktop/portal/desktop",
                                                  m_info->interfaces[0], &vtable, this, nullptr, nullptr);
            OwnBusName(m_connection, "org.freedesktop.portal.Desktop");
        });
    }
    // The cleanup runs on the loop thread before the loop stops, mirroring how the registration
    // was made.
    ~FakePortal()
    {
        m_loop.Run([&] {
            if (!m_connection) return;
            g_dbus_connection_unregister_object(m_connection, m_object);
            g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
            g_object_unref(m_connection);
            g_dbus_node_info_unref(m_info);
        });
        m_loop.Stop();
    }

    // The next answer: a chosen file, or the user's cancel (uri empty).
    void Answer(const std::string& uri)
    {
        // Guarded because OnMethod reads m_uri and appends to m_calls on the loop thread while the
        // test calls Answer and Calls from its own thread.
        std::lock_guard lock(m_lock);
        m_uri = uri;
    }
    std::vector<Call> Calls()
    {
        std::lock_guard lock(m_lock);
        return m_calls;
    }

private:
    static void OnMethod(GDBusConnection* connection, const gchar* sender, const gchar*, const gchar*,
                         const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                         gpointer data)
    {
        auto* self = static_cast<FakePortal*>(data);
        const gchar *parent = nullptr, *title = nullptr;
        GVariant* options = nullptr;
        // The &s strings borrow from parameters, while @a{sv} hands over a new reference that is
        // released at the unref below.
        g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
        gchar* printed = g_variant_print(options, FALSE);
        // "t" stands in as the token when the caller's options carry no handle_token.
        const gchar* token = "t";
        g_variant_lookup(options, "handle_token", "&s", &token);
        // Request path rule: the sender's unique name without its leading ':' and with dots turned
        // to underscores, so ":1.42" becomes "1_42", followed by the token.
        std::string name = sender + 1;
        for (char& c : name)
            if (c == '.') c = '_';
        const std::string handle = "/org/freedesktop/portal/desktop/request/" + name + "/" + token;
        std::string uri;
        {
            std::lock_guard lock(self->m_lock);
            self->m_calls.push_back({method, title, printed});
            uri = self->m_uri;
        }
        g_free(printed);
        g_variant_unref(options);
        // The handle is returned first and the Response is emitted on it afterwards, addressed
        // only to the caller.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        // An empty uri answers with response code 1 and no uris; otherwise the code is 0 with a
        // single-entry uris list.
        if (!uri.empty()) {
            const gchar* uris[] = {uri.c_str(), nullptr};
            g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
        }
        g_dbus_connection_emit_signal(connection, sender, handle.c_str(), "org.freedesktop.portal.Request",
                                      "Response", g_variant_new("(ua{sv})", uri.empty() ? 1u : 0u, &results),
                                      nullptr);
    }

    GlibLoop m_loop;
    GDBusConnection* m_connection = nullptr;
    GDBusNodeInfo* m_info = nullptr;
    unsigned m_object = 0;
    std::mutex m_lock;
    std::string m_uri;
    std::vector<Call> m_calls;
};

FileDialogRequest ProfileRequest(FileDialogRequest::Mode mode)
{
    FileDialogRequest r;
    r.mode = mode;
    r.title = L"Export";
    r.filterName = L"Profile (*.xml)";
    r.filterPattern = L"*.xml";
    r.suggestedName = L"Profile 1.xml";
    return r;
}

} // namespace

TEST(PortalFileChooser, AsksWithTheFilterAndNameAndTakesTheAnswer)
{
    // The fake portal connects to this private bus, so nothing reaches a real desktop portal.
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.Address().empty());
    FakePortal portal;
    struct Case
    {
        const char* name;
        FileDialogRequest::Mode mode;
        std::string uri;
        PortalFileChooser::Status status;
        std::wstring path;
    } cases[] = {
        {"open", FileDialogRequest::Open, "file:///tmp/My%20Files/a.xml", PortalFileChooser::Status::Chosen,
         L"/tmp/My Files/a.xml"},
        {"save", FileDialogRequest::Save, "file:///tmp/export", PortalFileChooser::Status::Chosen,
         L"/tmp/export"},
        {"cancel", FileDialogRequest::Save, "", PortalFileChooser::Status::Cancelled, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.Answer(c.uri);
        std::wstring path;
        // A file URI comes back as a plain path, with %20 decoded to a space; a cancel leaves path
        // empty.
        EXPECT_EQ(PortalFileChooser().Ask(ProfileRequest(c.mode), nullptr, path), c.status);
        EXPECT_EQ(path, c.path);
    }
    const auto calls = portal.Calls();
    // One call per case, in case order.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "OpenFile");
    EXPECT_EQ(calls[1].method, "SaveFile");
    EXPECT_EQ(calls[1].title, "Export");
    // In a portal filter, uint32 0 marks a glob pattern. The suggested name is sent only for Save.
    EXPECT_NE(calls[1].options.find("('Profile (*.xml)', [(uint32 0, '*.xml')])"), std::string::npos)
        << calls[1].options;
    EXPECT_NE(calls[1].options.find("'current_name': <'Profile 1.xml'>"), std::string::npos);
    EXPECT_EQ(calls[0].options.find("current_name"), std::string::npos);

    // A name saved without extension gets the filter's.
    portal.Answer("file:///tmp/korvane-portal-export");
    // AskFile appends the filter's .xml when the saved name has no extension.
    EXPECT_EQ(AskFile(ProfileRequest(FileDialogRequest::Save), nullptr), L"/tmp/korvane-portal-export.xml");
}

TEST(PortalFileChooser, WithoutAPortalTheProgramUsesItsOwnDialog)
{
    PrivateSessionBus bus;
    std::wstring path;
    // A bus with no portal on it gives Unavailable, and so does a bus address that cannot be
    // reached.
    EXPECT_EQ(PortalFileChooser().Ask(ProfileRequest(FileDialogRequest::Open), nullptr, path),
              PortalFileChooser::Status::Unavailable);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-no-bus", 1);
    EXPECT_EQ(PortalFileChooser().Ask(ProfileRequest(FileDialogRequest::Open), nullptr, path),
              PortalFileChooser::Status::Unavailable);
}

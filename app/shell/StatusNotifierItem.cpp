/*
 * Exports a tray item and its dbusmenu menu on a D-Bus connection and tracks whether a tray host
 * displays it. The constructor picks a unique bus name. Register exports both objects, owns that
 * name and follows the watcher: when the watcher appears the item registers, then asks whether a
 * host exists, and SetShown reports the result through the shown callback. Incoming calls and
 * property reads reach the member functions through file-local C functions that get `this` as user
 * data. SetMenu and SetTooltip change the stored data and emit the signals that make hosts read it
 * again.
 */
#include "app/shell/StatusNotifierItem.h"

#include "platform/Trace.h"

#include <atomic>
#include <gio/gio.h>
#include <unistd.h>

namespace {

// The item and menu paths are fixed, so the bus name, not the path, is what tells items apart on
// the bus.
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kMenuInterface = "com.canonical.dbusmenu";
// The watcher's well-known name also serves as its interface name in the calls and in the signal
// match below.
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
// The root of the menu layout; item ids are the program's own command ids, never 0.
constexpr int kMenuRoot = 0;

// Introspection data for both interfaces. GDBus checks incoming calls and property reads against
// it, so only the methods and properties declared here reach the handlers. Every property is
// read-only.
const char* const kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg name="updatedProps" type="a(ia{sv})"/>
      <arg name="removedProps" type="a(ias)"/>
    </signal>
    <signal name="LayoutUpdated"><arg name="revision" type="u"/><arg name="parent" type="i"/></signal>
    <signal name="ItemActivationRequested"><arg name="id" type="i"/><arg name="timestamp" type="u"/></signal>
  </interface>
</node>)xml";

// Parsed once, on first use, and kept for the life of the process; a parse failure leaves nullptr,
// which Register reports as false.
GDBusNodeInfo* NodeInfo()
{
    static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    return info;
}

// Recovers the item from the user data that Register passes as `this` to every GDBus registration.
StatusNotifierItem* Self(gpointer data)
{
    return static_cast<StatusNotifierItem*>(data);
}

// Each vtable serves one interface at one path, so sender, path and interface are ignored and the
// call only forwards to the member.
void ItemCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
              GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    Self(data)->OnItemCall(method, parameters, invocation);
}

// A null result from ItemProperty means the name is not one it serves; GDBus requires the error to
// be set in that case, and replies with UnknownProperty.
GVariant* ItemGet(GDBusConnection*, const char*, const char*, const char*, const char* name, GError** error,
                  gpointer data)
{
    GVariant* value = Self(data)->ItemProperty(name);
    if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", name);
    return value;
}

void MenuCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
              GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    Self(data)->OnMenuCall(method, parameters, invocation);
}

GVariant* MenuGet(GDBusConnection*, const char*, const char*, const char*, const char* name, GError** error,
                  gpointer data)
{
    GVariant* value = Self(data)->MenuProperty(name);
    if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", name);
    return value;
}

// Only the method and get-property slots are filled; the set-property slot is null because every
// declared property is read-only.
const GDBusInterfaceVTable kItemVTable = {ItemCall, ItemGet, nullptr, {}};
const GDBusInterfaceVTable kMenuVTable = {MenuCall, MenuGet, nullptr, {}};

// Async replies may arrive after the item is gone: its cancellable is cancelled then, and the
// reply must not touch it.
bool Cancelled(GError* error)
{
    // Any other error still reaches the handler, because it carries a real answer, such as a
    // refusal or a missing property.
    return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// dbusmenu labels mark a mnemonic with '_': a literal one is written twice.
std::string MenuLabel(const std::string& text)
{
    // For example "Exit_now" becomes "Exit__now", which a host shows with one literal underscore
    // instead of marking n as a mnemonic.
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '_') out += '_';
    }
    return out;
}

} // namespace

// Takes its own reference on the connection, which the destructor releases. m_cancel is shared by
// every async call this item makes.
StatusNotifierItem::StatusNotifierItem(GDBusConnection* connection, TrayIconData data, Callbacks callbacks)
    : m_connection(G_DBUS_CONNECTION(g_object_ref(connection))), m_cancel(g_cancellable_new()),
      m_data(std::move(data)), m_callbacks(std::move(callbacks))
{
    // One name per item: the protocol's "org.kde.StatusNotifierItem-<pid>-<n>".
    static std::atomic<int> counter{0};
    // With pid 1234 the first item is named "org.kde.StatusNotifierItem-1234-1" and the next
    // "…-1234-2". The atomic counter keeps names distinct when items are created again in one
    // process.
    m_busName = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

StatusNotifierItem::~StatusNotifierItem()
{
    // Cancel first: pending calls then finish with G_IO_ERROR_CANCELLED and their callbacks skip
    // the item. The steps after it undo Register; a zero id means that step never ran.
    g_cancellable_cancel(m_cancel);
    if (m_watcherWatch) g_bus_unwatch_name(m_watcherWatch);
    if (m_hostSignals) g_dbus_connection_signal_unsubscribe(m_connection, m_hostSignals);
    if (m_nameOwner) g_bus_unown_name(m_nameOwner);
    if (m_itemObject) g_dbus_connection_unregister_object(m_connection, m_itemObject);
    if (m_menuObject) g_dbus_connection_unregister_object(m_connection, m_menuObject);
    g_object_unref(m_cancel);
    g_object_unref(m_connection);
}

// The item object is exported first, and the menu only when that succeeded; both ids must be
// non-zero to go on. If only the menu fails, the item object stays registered until the destructor
// removes it.
bool StatusNotifierItem::Register()
{
    GDBusNodeInfo* info = NodeInfo();
    if (!info) return false;
    GError* error = nullptr;
    m_itemObject = g_dbus_connection_register_object(m_connection, kItemPath,
                                                     g_dbus_node_info_lookup_interface(info, kItemInterface),
                                                     &kItemVTable, this, nullptr, &error);
    if (m_itemObject)
        m_menuObject = g_dbus_connection_register_object(
            m_connection, kMenuPath, g_dbus_node_info_lookup_interface(info, kMenuInterface), &kMenuVTable,
            this, nullptr, &error);
    if (!m_itemObject || !m_menuObject) {
        platform::Trace(platform::TraceWarning, "tray: cannot export the item: %s",
                        error ? error->message : "?");
        g_clear_error(&error);
        return false;
    }
    // Name ownership has no callbacks, so whether the name was obtained is not seen here.
    m_nameOwner = g_bus_own_name_on_connection(m_connection, m_busName.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                                               nullptr, nullptr, nullptr, nullptr);
    // The desktop's tray may start after us or restart: follow its watcher.
    m_watcherWatch = g_bus_watch_name_on_connection(
        m_connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, gpointer data) { Self(data)->OnWatcherAppeared(); },
        [](GDBusConnection*, const char*, gpointer data) { Self(data)->OnWatcherVanished(); }, this, nullptr);
    // Receives every signal the watcher sends on its path. Those starting with
    // "StatusNotifierHost" (a host registered or unregistered) start a new host query, so a panel
    // that starts or quits later changes the shown state.
    m_hostSignals = g_dbus_connection_signal_subscribe(
        m_connection, kWatcherName, kWatcherName, nullptr, kWatcherPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const char*, const char*, const char*, const char* signal, GVariant*,
           gpointer data) {
            // The signal arguments are ignored; the current state is always read again from the
            // watcher's property.
            if (g_str_has_prefix(signal, "StatusNotifierHost")) Self(data)->QueryHost();
        },
        this, nullptr);
    // m_shown stays -1 until the watcher answers. If no watcher owns its name, GDBus reports it as
    // vanished, and that first SetShown(false) marks the state as settled.
    return true;
}

// Runs every time the watcher appears, so a restarted watcher receives the item again.
void StatusNotifierItem::OnWatcherAppeared()
{
    // The reply type is not checked (nullptr); only success or failure matters. A timeout of -1
    // means the bus default.
    g_dbus_connection_call(
        m_connection, kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
        g_variant_new("(s)", m_busName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, m_cancel,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            if (!Cancelled(error)) Self(data)->OnRegistered(reply, error);
            if (reply) g_variant_unref(reply);
            g_clear_error(&error);
        },
        this);
}

// A refusal counts as not shown. Success only means the item is registered, so whether a host
// displays it is asked separately.
void StatusNotifierItem::OnRegistered(GVariant*, GError* error)
{
    if (error) {
        platform::Trace(platform::TraceWarning, "tray: the watcher refused the item: %s", error->message);
        SetShown(false);
        return;
    }
    // The host question is asked only after registration succeeds, so the answer applies to this
    // item.
    QueryHost();
}

void StatusNotifierItem::QueryHost()
{
    g_dbus_connection_call(
        m_connection, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kWatcherName, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, -1, m_cancel,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            if (!Cancelled(error)) Self(data)->OnHostState(reply, error);
            if (reply) g_variant_unref(reply);
            g_clear_error(&error);
        },
        this);
}

// Examples: a reply holding <false> gives SetShown(false); a non-boolean value or an error with no
// reply keeps host true. g_variant_get on "(v)" returns a new reference, hence the unref.
void StatusNotifierItem::OnHostState(GVariant* reply, GError* error)
{
    // A watcher without the property still took the item: trust it to show it.
    bool host = true;
    if (reply) {
        GVariant* value = nullptr;
        g_variant_get(reply, "(v)", &value);
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) host = g_variant_get_boolean(value);
        g_variant_unref(value);
    }
    SetShown(host);
}

void StatusNotifierItem::OnWatcherVanished()
{
    SetShown(false);
}

// m_shown is an int so that -1 can mean unknown. The first call always fires the callback; later
// calls fire only on a change: -1→false fires, false→false is dropped, false→true fires.
void StatusNotifierItem::SetShown(bool shown)
{
    if (m_shown == int(shown)) return;
    m_shown = shown;
    if (m_callbacks.shown) m_callbacks.shown(shown);
}

// Builds one (width, height, bytes) entry per stored icon size, leaving the choice of size to the
// host; with no icons the array is empty.
GVariant* StatusNotifierItem::Pixmaps() const
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
    for (const auto& icon : m_data.icons) {
        // ARGB32 in network byte order.
        std::vector<uint8_t> bytes;
        bytes.reserve(icon.argb.size() * 4);
        // Each pixel is written most significant byte first, whatever the machine's byte order:
        // 0x80FF0000 becomes 80 FF 00 00.
        for (const uint32_t p : icon.argb)
            for (const int shift : {24, 16, 8, 0})
                bytes.push_back(uint8_t(p >> shift));
        // g_variant_new_fixed_array copies the bytes, so the local vector may go out of scope
        // afterwards.
        GVariant* data = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
        g_variant_builder_add(&builder, "(ii@ay)", icon.width, icon.height, data);
    }
    return g_variant_builder_end(&builder);
}

// Returns a new floating value for GDBus to consume, or nullptr for names it does not serve. Every
// icon name is empty, so IconPixmap is the only image given. WindowId 0 names no window.
GVariant* StatusNotifierItem::ItemProperty(const char* name)
{
    const std::string n = name;
    if (n == "Category") return g_variant_new_string("Hardware");
    if (n == "Id") return g_variant_new_string(m_data.id.c_str());
    if (n == "Title") return g_variant_new_string(m_data.title.c_str());
    if (n == "Status") return g_variant_new_string("Active");
    if (n == "WindowId") return g_variant_new_int32(0);
    if (n == "IconPixmap") return Pixmaps();
    if (n == "OverlayIconPixmap" || n == "AttentionIconPixmap")
        return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
    if (n == "IconThemePath" || n == "IconName" || n == "OverlayIconName" || n == "AttentionIconName" ||
        n == "AttentionMovieName")
        return g_variant_new_string("");
    // The tuple is icon name, icon pixmaps, title and description; only the title carries text.
    if (n == "ToolTip")
        return g_variant_new("(s@a(iiay)ss)", "", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0),
                             m_data.tooltip.c_str(), "");
    if (n == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    // Points hosts at the dbusmenu object exported at kMenuPath by Register.
    if (n == "Menu") return g_variant_new_object_path(kMenuPath);
    return nullptr;
}

// Every method gets an empty reply, including ContextMenu and Scroll. Both activation kinds run
// the same callback, synchronously, before the reply is sent.
void StatusNotifierItem::OnItemCall(const char* method, GVariant*, GDBusMethodInvocation* invocation)
{
    const std::string m = method;
    // A left click (Activate) shows the window; the menu comes from the dbusmenu object, so
    // ContextMenu has nothing more to do, and scrolling means nothing here.
    if (m == "Activate" || m == "SecondaryActivate") {
        if (m_callbacks.activate) m_callbacks.activate();
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// One dbusmenu node: id, properties and an empty child list. Every entry is enabled and visible,
// and the label passes through MenuLabel.
GVariant* StatusNotifierItem::MenuItem(const TrayMenuEntry& entry) const
{
    GVariantBuilder props;
    g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(MenuLabel(entry.label).c_str()));
    g_variant_builder_add(&props, "{sv}", "enabled", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
    return g_variant_new("(i@a{sv}@av)", entry.id, g_variant_builder_end(&props),
                         g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
}

// Root id 0 returns the whole flat menu with children-display "submenu". Any other id returns that
// entry alone. An unknown id clears found and returns nullptr. Item ids are never 0, so the root
// check cannot capture an entry.
GVariant* StatusNotifierItem::Layout(int parentId, bool& found) const
{
    found = true;
    if (parentId == kMenuRoot) {
        GVariantBuilder props;
        g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&props, "{sv}", "children-display", g_variant_new_string("submenu"));
        GVariantBuilder children;
        g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
        for (const auto& entry : m_data.menu)
            g_variant_builder_add(&children, "v", MenuItem(entry));
        return g_variant_new("(i@a{sv}@av)", kMenuRoot, g_variant_builder_end(&props),
                             g_variant_builder_end(&children));
    }
    for (const auto& entry : m_data.menu)
        if (entry.id == parentId) return MenuItem(entry);
    found = false;
    return nullptr;
}

void StatusNotifierItem::OnMenuCall(const char* method, GVariant* parameters,
                                    GDBusMethodInvocation* invocation)
{
    const std::string m = method;
    if (m == "GetLayout") {
        gint32 parent = 0;
        gint32 depth = 0;
        // The property-name list is skipped by passing nullptr; every layout carries all three
        // properties.
        g_variant_get(parameters, "(ii^a&s)", &parent, &depth, nullptr);
        bool found = false;
        GVariant* layout = Layout(parent, found);
        if (!found) {
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                                  "no item %d", parent);
            return;
        }
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(u@(ia{sv}av))", m_revision, layout));
    } else if (m == "GetGroupProperties") {
        GVariant* ids = g_variant_get_child_value(parameters, 0);
        gsize count = 0;
        const gint32* wanted =
            static_cast<const gint32*>(g_variant_get_fixed_array(ids, &count, sizeof(gint32)));
        GVariantBuilder out;
        g_variant_builder_init(&out, G_VARIANT_TYPE("a(ia{sv})"));
        for (const auto& entry : m_data.menu) {
            bool listed = count == 0;
            for (gsize i = 0; i < count && !listed; ++i)
                listed = wanted[i] == entry.id;
            if (!listed) continue;
            GVariant* item = MenuItem(entry);
            // MenuItem returns a floating value. Sinking it gives a real reference, so both unrefs
            // are balanced after the builder has taken its own reference to the child.
            g_variant_ref_sink(item);
            GVariant* props = g_variant_get_child_value(item, 1);
            g_variant_builder_add(&out, "(i@a{sv})", entry.id, props);
            g_variant_unref(props);
            g_variant_unref(item);
        }
        g_variant_unref(ids);
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&out)));
    } else if (m == "GetProperty") {
        gint32 id = 0;
        const char* name = nullptr;
        g_variant_get(parameters, "(i&s)", &id, &name);
        for (const auto& entry : m_data.menu) {
            if (entry.id != id) continue;
            GVariant* item = MenuItem(entry);
            g_variant_ref_sink(item);
            GVariant* props = g_variant_get_child_value(item, 1);
            GVariant* value = g_variant_lookup_value(props, name, nullptr);
            g_variant_unref(props);
            g_variant_unref(item);
            if (value) {
                g_dbus_method_invocation_return_value(invocation,
                                                      g_variant_new("(@v)", g_variant_new_variant(value)));
                g_variant_unref(value);
                return;
            }
        }
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                              "no such property");
    } else if (m == "Event") {
        gint32 id = 0;
        const char* event = nullptr;
        g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
        const std::string which = event;
        // The reply goes out before dispatch, so the host does not wait on the menu callback. Only
        // "clicked" on an id in the menu reaches it; other events are acknowledged and dropped.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (which == "clicked" && m_callbacks.menu)
            for (const auto& entry : m_data.menu)
                if (entry.id == id) m_callbacks.menu(id);
    } else if (m == "EventGroup") {
        GVariantIter* events = nullptr;
        g_variant_get(parameters, "(a(isvu))", &events);
        std::vector<int> clicked;
        gint32 id = 0;
        const char* event = nullptr;
        while (g_variant_iter_loop(events, "(i&svu)", &id, &event, nullptr, nullptr))
            if (std::string(event) == "clicked") clicked.push_back(id);
        g_variant_iter_free(events);
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
        for (const int c : clicked)
            for (const auto& entry : m_data.menu)
                if (entry.id == c && m_callbacks.menu) m_callbacks.menu(c);
    } else if (m == "AboutToShow") {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
    } else if (m == "AboutToShowGroup") {
        GVariant* empty1 = g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0);
        GVariant* empty2 = g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ai@ai)", empty1, empty2));
    } else {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "%s",
                                              method);
    }
}

// Reports dbusmenu version 3, left-to-right text, normal status and an empty IconThemePath list.
// Other names give nullptr, which MenuGet turns into UnknownProperty.
GVariant* StatusNotifierItem::MenuProperty(const char* name)
{
    const std::string n = name;
    if (n == "Version") return g_variant_new_uint32(3);
    if (n == "TextDirection") return g_variant_new_string("ltr");
    if (n == "Status") return g_variant_new_string("normal");
    if (n == "IconThemePath") return g_variant_new_strv(nullptr, 0);
    return nullptr;
}

// A null destination broadcasts the signal. Parameters may be nullptr for signals that carry no
// arguments.
void StatusNotifierItem::EmitItemSignal(const char* name, GVariant* parameters)
{
    g_dbus_connection_emit_signal(m_connection, nullptr, kItemPath, kItemInterface, name, parameters,
                                  nullptr);
}

// Raising the revision before LayoutUpdated makes hosts fetch GetLayout again from the root. The
// first change sends (2, 0), since m_revision starts at 1.
void StatusNotifierItem::SetMenu(std::vector<TrayMenuEntry> menu)
{
    m_data.menu = std::move(menu);
    ++m_revision;
    g_dbus_connection_emit_signal(m_connection, nullptr, kMenuPath, kMenuInterface, "LayoutUpdated",
                                  g_variant_new("(ui)", m_revision, kMenuRoot), nullptr);
}

// NewToolTip carries no data: hosts read the ToolTip property again, and ItemProperty builds it
// from m_data.tooltip.
void StatusNotifierItem::SetTooltip(const std::string& tooltip)
{
    m_data.tooltip = tooltip;
    EmitItemSignal("NewToolTip", nullptr);
}

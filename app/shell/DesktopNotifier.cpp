/*
 * Sends desktop notifications as asynchronous D-Bus calls on a connection it holds a reference to.
 * Notify builds the hints (urgency, desktop entry, optional image) and never waits for the reply.
 * The reply's callback stores the returned id, and the next Notify passes it back so the server
 * replaces the previous notification instead of adding one. The destructor cancels calls still
 * pending through the shared cancellable before it drops its references.
 */
#include "app/shell/DesktopNotifier.h"

#include "platform/Trace.h"

#include <gio/gio.h>

namespace {

// Normal urgency: a low battery is worth a look, not an alarm that stays on screen.
constexpr guchar kUrgencyNormal = 1;
// -1: the notification server's own time-out.
constexpr gint32 kServerTimeout = -1;

// The "image-data" hint: (iiibiiay) width, height, row stride, alpha, bits per sample,
// channels, RGBA bytes.
GVariant* ImageData(const IconPixmap& icon)
{
    // Each ARGB pixel is split into R, G, B, A bytes by shifting 16, 8, 0 and 24, e.g. 0x80FF0000
    // gives FF 00 00 80.
    std::vector<uint8_t> rgba;
    rgba.reserve(icon.argb.size() * 4);
    for (const uint32_t p : icon.argb)
        for (const int shift : {16, 8, 0, 24})
            rgba.push_back(uint8_t(p >> shift));
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, rgba.data(), rgba.size(), 1);
    // The row stride is width * 4 because the byte array holds rows of 4-byte pixels with no
    // padding.
    return g_variant_new("(iiibii@ay)", icon.width, icon.height, icon.width * 4, TRUE, 8, 4, bytes);
}

} // namespace

DesktopNotifier::DesktopNotifier(GDBusConnection* connection, std::string appName, std::string desktopEntry)
    : m_connection(G_DBUS_CONNECTION(g_object_ref(connection))), m_cancel(g_cancellable_new()),
      m_appName(std::move(appName)), m_desktopEntry(std::move(desktopEntry))
{
}

DesktopNotifier::~DesktopNotifier()
{
    // Cancelling first makes pending calls end with G_IO_ERROR_CANCELLED, which the reply callback
    // skips without a trace line.
    g_cancellable_cancel(m_cancel);
    g_object_unref(m_cancel);
    g_object_unref(m_connection);
}

// m_lastId is 0 until a reply arrives, which the notification spec treats as a new notification
// rather than a replacement.
void DesktopNotifier::Notify(const std::string& summary, const std::string& body, const IconPixmap* image)
{
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(kUrgencyNormal));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(m_desktopEntry.c_str()));
    // An image of width 0 or less is left out, and so is a null image.
    if (image && image->width > 0) g_variant_builder_add(&hints, "{sv}", "image-data", ImageData(*image));
    g_dbus_connection_call(
        m_connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susss@as@a{sv}i)", m_appName.c_str(), m_lastId, "", summary.c_str(), body.c_str(),
                      g_variant_new_strv(nullptr, 0), g_variant_builder_end(&hints), kServerTimeout),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, m_cancel,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            if (reply) {
                guint32 id = 0;
                g_variant_get(reply, "(u)", &id);
                // Keeping the server's id makes the next Notify replace this notification.
                static_cast<DesktopNotifier*>(data)->SetReplacesId(id);
                g_variant_unref(reply);
            } else if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
                // Only real failures are traced; cancellation happens on destruction and is
                // expected.
                platform::Trace(platform::TraceWarning, "notification not shown: %s", error->message);
            }
            g_clear_error(&error);
        },
        this);
}

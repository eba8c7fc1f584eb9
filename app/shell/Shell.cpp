/*
 * Ties together the single-instance guard, the tray icon, low-battery notifications and desktop
 * launching. Bus and tray objects live on a GlibLoop thread: Start and Stop use Run to wait for
 * their work there, and later updates use Post to queue it. Impl keeps the state shared with
 * callers' threads under one mutex. Each tray reports through SetState, and Start waits up to
 * kTraySettleTime for the trays to settle. After Start, only changes in whether any tray shows the
 * icon reach onTrayChanged. Stop disconnects on the loop thread before stopping it and then
 * releases the instance guard.
 */
#include "app/shell/Shell.h"

#include "app/documents/LanguageText.h"
#include "app/shell/BatteryAlert.h"
#include "app/shell/DesktopLauncher.h"
#include "app/shell/DesktopNotifier.h"
#include "app/shell/GlibLoop.h"
#include "app/shell/IconPixmaps.h"
#include "app/shell/StatusNotifierItem.h"
#include "app/shell/XEmbedTrayIcon.h"
#include "platform/SingleInstance.h"
#include "platform/Text.h"
#include "platform/Trace.h"

#include <chrono>
#include <condition_variable>
#include <gio/gio.h>
#include <mutex>
#include <sys/stat.h>

namespace {

// How long Start waits to learn whether a tray shows the icon: a watcher answers within a
// few round trips on a live session; a hung bus must not hold the program's start.
constexpr auto kTraySettleTime = std::chrono::milliseconds(1000);
// Texts of the low-battery notification (title, body with "%d" for the level).
constexpr int kTextBatteryLow = 900;
constexpr int kTextBatteryLowBody = 901;
// The notification's image size: what notification servers show beside the text.
constexpr int kNotificationImageSide = 48;

// The session bus, or empty when there is none. Never autolaunches a bus: without a
// session the program simply has no tray and no notifications.
std::string SessionBusAddress()
{
    // An address set in the environment wins. Otherwise the per-user socket is used only if it
    // exists as a socket, e.g. XDG_RUNTIME_DIR=/run/user/1000 gives
    // "unix:path=/run/user/1000/bus".
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat st
    {
    };
    if (stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
    return "unix:path=" + socket;
}

std::vector<TrayMenuEntry> MenuEntries(const std::vector<TrayMenuItem>& items)
{
    std::vector<TrayMenuEntry> entries;
    for (const auto& item : items)
        entries.push_back({item.id, platform::ToUtf8(item.text)});
    return entries;
}

// The level put into a language text's "%d" ("%%" is a literal percent sign). The text is
// data, so it is never used as a printf format.
std::wstring FormatLevel(const std::wstring& text, int level)
{
    // Example: "At %d%%" with level 12 gives "At 12%". Only the first "%d" is filled; a later one
    // stays as written, and any other '%' is copied unchanged.
    std::wstring out;
    bool placed = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 1 < text.size() && text[i + 1] == L'%') {
            out += L'%';
            ++i;
        } else if (text[i] == L'%' && i + 1 < text.size() && text[i + 1] == L'd' && !placed) {
            out += std::to_wstring(level);
            placed = true;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

struct Shell::Impl
{
    // Guards the callbacks' shared state below; never held while a callback runs.
    std::mutex lock;
    std::condition_variable settledChanged;
    std::function<void()> onActivate;
    std::function<void()> onTrayActivate;
    std::function<void(int)> onTrayMenu;
    std::function<void(bool)> onTrayChanged;
    std::unique_ptr<platform::SingleInstance> instance;
    BatteryAlert battery;
    std::wstring deviceName;
    // For each tray, shown says it displays the icon, and settled says it has given its first
    // answer.
    bool sniShown = false;
    bool sniSettled = false;
    bool xembedShown = false;
    bool xembedSettled = false;
    bool started = false; // Start has returned: changes are reported from now on
    // The last state returned by Start or given to onTrayChanged, so that only changes are
    // reported.
    bool reportedShown = false;

    GlibLoop loop;
    // Loop thread only.
    GDBusConnection* connection = nullptr;
    std::unique_ptr<StatusNotifierItem> item;
    std::unique_ptr<DesktopNotifier> notifier;
    std::unique_ptr<XEmbedTrayIcon> xembed;
    TrayIconData data;

    // Under the lock.
    bool Shown() const { return sniShown || xembedShown; }
    // StatusNotifierItem must have answered. If it shows the icon, no XEmbed answer is needed;
    // otherwise XEmbed must answer too.
    bool Settled() const { return sniSettled && (sniShown || xembedSettled); }

    // Updates one tray's state and reports a change of the whole (after Start).
    void SetState(bool& shown, bool& settled, bool value)
    {
        // The callback is copied under the lock but called after it is released, so it can call
        // TrayAvailable, which takes the same non-recursive mutex.
        std::function<void(bool)> report;
        bool now = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            shown = value;
            settled = true;
            settledChanged.notify_all();
            now = Shown();
            if (started && now != reportedShown) {
                reportedShown = now;
                report = onTrayChanged;
            }
        }
        if (report) report(now);
    }

    void OnSniShown(bool shown)
    {
        SetState(sniShown, sniSettled, shown);
        // The older tray only stands in where no StatusNotifierItem host shows the icon: one
        // icon, never two.
        if (shown) {
            // Dropping the XEmbed icon keeps one icon on screen; it is marked settled and not
            // shown.
            xembed.reset();
            SetState(xembedShown, xembedSettled, false);
        } else if (!xembed) {
            XEmbedTrayIcon::Callbacks callbacks;
            callbacks.activate = [this] {
                if (onTrayActivate) onTrayActivate();
            };
            callbacks.menu = [this](int id) {
                if (onTrayMenu) onTrayMenu(id);
            };
            callbacks.shown = [this](bool docked) { SetState(xembedShown, xembedSettled, docked); };
            xembed = std::make_unique<XEmbedTrayIcon>(data, std::move(callbacks));
            // When Open fails, XEmbed is settled as not shown at once, so Start need not wait out
            // the full settle time.
            if (!xembed->Open(loop.Context())) {
                xembed.reset();
                SetState(xembedShown, xembedSettled, false);
            }
        }
    }

    void Connect()
    {
        // Runs on the loop thread through Run. The connection authenticates as a client and
        // registers on the message bus.
        const std::string address = SessionBusAddress();
        GError* error = nullptr;
        if (!address.empty())
            connection = g_dbus_connection_new_for_address_sync(
                address.c_str(),
                GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                     G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, &error);
        if (!connection) {
            platform::Trace(platform::TraceInfo, "shell: no session bus%s%s", error ? ": " : "",
                            error ? error->message : "");
            g_clear_error(&error);
            // Without a bus, StatusNotifierItem counts as not shown, which starts the XEmbed
            // fallback.
            OnSniShown(false);
            return;
        }
        // Notifications use the tray title as the application name.
        notifier = std::make_unique<DesktopNotifier>(connection, data.title, Shell::AppId());
        StatusNotifierItem::Callbacks callbacks;
        callbacks.activate = [this] {
            if (onTrayActivate) onTrayActivate();
        };
        callbacks.menu = [this](int id) {
            if (onTrayMenu) onTrayMenu(id);
        };
        callbacks.shown = [this](bool shown) { OnSniShown(shown); };
        item = std::make_unique<StatusNotifierItem>(connection, data, std::move(callbacks));
        // A failed registration falls back to XEmbed just as a missing bus does.
        if (!item->Register()) {
            item.reset();
            OnSniShown(false);
        }
    }

    void Disconnect()
    {
        // The icons and the notifier go before the connection they use is closed.
        xembed.reset();
        item.reset();
        notifier.reset();
        if (connection) {
            // Flushes the item's farewell (its name released) before the connection goes.
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
            connection = nullptr;
        }
    }
};

const char* Shell::AppId()
{
    // The id comes from a compile-time definition.
    return KORVANE_APP_ID;
}

Shell::Shell() : m_impl(std::make_unique<Impl>()) {}

Shell::~Shell()
{
    Stop();
}

void Shell::OnActivate(std::function<void()> callback)
{
    m_impl->onActivate = std::move(callback);
}

void Shell::OnTrayActivate(std::function<void()> callback)
{
    m_impl->onTrayActivate = std::move(callback);
}

void Shell::OnTrayMenu(std::function<void(int id)> callback)
{
    m_impl->onTrayMenu = std::move(callback);
}

void Shell::OnTrayChanged(std::function<void(bool shown)> callback)
{
    m_impl->onTrayChanged = std::move(callback);
}

Shell::InstanceRole Shell::ClaimInstance(const std::wstring& deviceName, const std::string& runtimeFolder)
{
    using Role = platform::SingleInstance::Role;
    auto instance = std::make_unique<platform::SingleInstance>(deviceName, runtimeFolder);
    switch (instance->Claim()) {
    // A second instance returns Second even when the first one did not answer.
    case Role::Second:
        // Even when the first instance cannot be reached, a second window is not the answer.
        if (!instance->NotifyFirst())
            platform::Trace(platform::TraceWarning, "shell: the running instance did not answer");
        return InstanceRole::Second;
    case Role::Unguarded:
        platform::Trace(platform::TraceWarning,
                        "shell: no single-instance lock; a second start opens another window");
        return InstanceRole::Unguarded;
    case Role::First:
        break;
    }
    Impl* impl = m_impl.get();
    // The listener holds a raw Impl pointer; Stop resets the instance before Impl is destroyed.
    if (!instance->Listen([impl] {
            if (impl->onActivate) impl->onActivate();
        }))
        platform::Trace(platform::TraceWarning, "shell: later starts cannot reach this instance");
    m_impl->instance = std::move(instance);
    return InstanceRole::First;
}

bool Shell::Start(const std::wstring& deviceName, const std::wstring& iconPath, const std::wstring& tooltip,
                  const std::vector<TrayMenuItem>& menu)
{
    Impl& impl = *m_impl;
    // A repeated Start reloads nothing and only reports the current availability.
    if (impl.loop.Running()) return TrayAvailable();
    TrayIconData& data = impl.data;
    data.id = platform::ToUtf8(deviceName);
    data.title = data.id;
    data.tooltip = platform::ToUtf8(tooltip);
    data.icons = LoadIconPixmaps(platform::ToUtf8(iconPath));
    data.menu = MenuEntries(menu);
    if (data.icons.empty())
        platform::Trace(platform::TraceWarning, "shell: no tray icon in %ls", iconPath.c_str());
    {
        std::lock_guard<std::mutex> guard(impl.lock);
        impl.deviceName = deviceName;
    }
    impl.loop.Start();
    // Run waits for Connect, so the trays have been asked before the wait below begins.
    impl.loop.Run([&] { impl.Connect(); });

    std::unique_lock<std::mutex> guard(impl.lock);
    // Returns once both trays have settled or after one second, whichever comes first; started is
    // set either way.
    impl.settledChanged.wait_for(guard, kTraySettleTime, [&] { return impl.Settled(); });
    impl.started = true;
    // The current state counts as already reported, so onTrayChanged fires only on a later change.
    impl.reportedShown = impl.Shown();
    // Said once: a window kept out of a missing tray is minimised instead, and the icon docks
    // if a tray comes later.
    if (!impl.reportedShown)
        platform::Trace(platform::TraceInfo,
                        "shell: no tray found (no StatusNotifier watcher, no XEmbed tray)");
    return impl.reportedShown;
}

bool Shell::TrayAvailable() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->Shown();
}

void Shell::SetMenuTexts(const std::vector<TrayMenuItem>& menu)
{
    Impl* impl = m_impl.get();
    if (!impl->loop.Running()) return;
    // The entries are converted on the caller's thread. data.menu is updated too, so an XEmbed
    // icon created later is built from the current texts.
    impl->loop.Post([impl, entries = MenuEntries(menu)] {
        impl->data.menu = entries;
        if (impl->item) impl->item->SetMenu(entries);
        if (impl->xembed) impl->xembed->SetMenu(entries);
    });
}

void Shell::SetTooltip(const std::wstring& tooltip)
{
    Impl* impl = m_impl.get();
    if (!impl->loop.Running()) return;
    impl->loop.Post([impl, text = platform::ToUtf8(tooltip)] {
        impl->data.tooltip = text;
        if (impl->item) impl->item->SetTooltip(text);
        if (impl->xembed) impl->xembed->SetTooltip(text);
    });
}

void Shell::UpdateBattery(int level, bool charging, bool wireless)
{
    Impl* impl = m_impl.get();
    std::wstring deviceName;
    {
        std::lock_guard<std::mutex> guard(impl->lock);
        // The alert state is shared across threads, so it is checked under the lock; only a true
        // answer goes on to a notification.
        if (!impl->battery.Update(level, charging, wireless)) return;
        deviceName = impl->deviceName;
    }
    if (!impl->loop.Running()) return;
    std::wstring title = LanguageText(kTextBatteryLow);
    // Built-in texts stand in when the language has none.
    if (title.empty()) title = L"Battery low";
    std::wstring body = LanguageText(kTextBatteryLowBody);
    if (body.empty()) body = L"The mouse's battery is at %d%%. Connect its cable to charge it.";
    // Example: device "M1" gives the title "M1: Battery low".
    if (!deviceName.empty()) title = deviceName + L": " + title;
    impl->loop.Post([impl, summary = platform::ToUtf8(title),
                     text = platform::ToUtf8(FormatLevel(body, level))] {
        // notifier is null when there is no session bus, and then nothing is shown.
        if (impl->notifier)
            impl->notifier->Notify(summary, text, PickIconPixmap(impl->data.icons, kNotificationImageSide));
    });
}

void Shell::Stop()
{
    Impl& impl = *m_impl;
    if (impl.loop.Running()) {
        // The bus objects belong to the loop thread, so they are torn down there before the thread
        // is joined.
        impl.loop.Run([&] { impl.Disconnect(); });
        impl.loop.Stop();
    }
    // The instance guard goes last, after the tray is gone.
    if (impl.instance) {
        impl.instance->Stop();
        impl.instance.reset();
    }
}

bool Shell::OpenUrl(const std::wstring& url)
{
    return DesktopLauncher::OpenUrl(platform::ToUtf8(url));
}

bool Shell::OpenMouseSettings()
{
    return DesktopLauncher::OpenMouseSettings();
}

/*
 * Drives a Shell against a private session bus and a FakeDesktop standing in for the tray watcher
 * and notification server, then checks from the desktop's side what the Shell put on the bus.
 * Calls turns the Shell's tray callbacks into strings a test can wait for, while MenuLabels and
 * ItemProperty make the dbusmenu and StatusNotifierItem calls a tray host would make. Tests that
 * use a bus build it before anything else, so the desktop and the Shell both find it through
 * DBUS_SESSION_BUS_ADDRESS. Further tests cover a tray that appears late, a session with no bus at
 * all, low-battery notices and single-instance activation.
 */
#include "app/shell/Shell.h"
#include "SessionBus.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Absolute icon path built at compile time from the runtime-folder macro; every Start call in this
// file is given it.
const std::wstring kIcon = std::wstring(KORVANE_RUNTIME_DIR_W) + L"/skins/theme1/DeviceDriver.ico";

// What the Shell reported through its callbacks, waited for by the test.
class Calls
{
public:
    // Maps each tray callback to a fixed string: activate, "menu <id>", shown or hidden.
    void Wire(Shell& shell)
    {
        shell.OnTrayActivate([this] { Add("activate"); });
        shell.OnTrayMenu([this](int id) { Add("menu " + std::to_string(id)); });
        shell.OnTrayChanged([this](bool shown) { Add(shown ? "shown" : "hidden"); });
    }
    // Waits up to 10 seconds for the string to appear anywhere in the list; entries are never
    // removed, so the wait also succeeds for a call that was recorded before it began.
    bool WaitFor(const std::string& call)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] {
            return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end();
        });
    }

private:
    // The callbacks may fire on another thread, so the list is only changed under the lock, and
    // every waiter is woken after each append.
    void Add(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back(call);
        m_changed.notify_all();
    }
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_calls;
};

const char* kItemPath = "/StatusNotifierItem";
const char* kMenuPath = "/MenuBar";

// The labels of the menu's top level, from GetLayout as a tray host asks for it.
std::vector<std::pair<int, std::string>> MenuLabels(FakeDesktop& desktop, const std::string& item,
                                                    unsigned* revision)
{
    std::vector<std::pair<int, std::string>> labels;
    // A parent id of 0, a recursion depth of -1 and an empty property list ask for the whole tree
    // from the root with all properties, following the dbusmenu GetLayout signature.
    GVariant* reply = desktop.Call(item, kMenuPath, "com.canonical.dbusmenu", "GetLayout",
                                   g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
    // A failed call yields an empty list and leaves *revision untouched.
    if (!reply) return labels;
    GVariant* layout = nullptr;
    g_variant_get(reply, "(u@(ia{sv}av))", revision, &layout);
    // The root is (id, properties, children); child 2 is the av of children, each one a variant
    // boxing another (ia{sv}av).
    GVariant* children = g_variant_get_child_value(layout, 2);
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
        GVariant* boxed = g_variant_get_child_value(children, i);
        GVariant* child = g_variant_get_variant(boxed);
        gint32 id = 0;
        GVariant* props = nullptr;
        g_variant_get(child, "(i@a{sv}@av)", &id, &props, nullptr);
        // An entry without a label property reads as an empty string, because g_variant_lookup
        // leaves label unchanged when the key is missing.
        const char* label = "";
        g_variant_lookup(props, "label", "&s", &label);
        labels.emplace_back(id, label);
        g_variant_unref(props);
        g_variant_unref(child);
        g_variant_unref(boxed);
    }
    g_variant_unref(children);
    g_variant_unref(layout);
    g_variant_unref(reply);
    return labels;
}

// Reads one StatusNotifierItem property through org.freedesktop.DBus.Properties.Get and returns
// the unboxed value, or null when the call fails; the caller must unref it.
GVariant* ItemProperty(FakeDesktop& desktop, const std::string& item, const char* name)
{
    GVariant* reply = desktop.Call(item, kItemPath, "org.freedesktop.DBus.Properties", "Get",
                                   g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
    if (!reply) return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

} // namespace

TEST(ShellTray, RegistersItsItemWithMenuAndCallsBack)
{
    PrivateSessionBus bus;
    FakeDesktop desktop;
    Calls calls;
    Shell shell;
    calls.Wire(shell);
    ASSERT_TRUE(shell.Start(L"Korvane", kIcon, L"Korvane tip", {{Shell::kMenuExit, L"Exit_now"}}));
    EXPECT_TRUE(shell.TrayAvailable());
    ASSERT_TRUE(desktop.WaitForItems(1));
    const std::string item = desktop.Items()[0];

    unsigned revision = 0;
    using Labels = std::vector<std::pair<int, std::string>>;
    // The Exit entry is expected at id 100, and its text Exit_now must come back with the
    // underscore doubled, as Exit__now.
    EXPECT_EQ(MenuLabels(desktop, item, &revision), (Labels{{100, "Exit__now"}})) << "'_' is not a mnemonic";

    GVariant* tip = ItemProperty(desktop, item, "ToolTip");
    ASSERT_TRUE(tip);
    const char* tipTitle = nullptr;
    // The ToolTip is (icon name, icon pixmaps, title, description); only the title, the third
    // field, is read here.
    g_variant_get(tip, "(&s@a(iiay)&s&s)", nullptr, nullptr, &tipTitle, nullptr);
    EXPECT_STREQ(tipTitle, "Korvane tip");
    g_variant_unref(tip);

    // Icons come in several sizes, each with width x height x 4 bytes.
    GVariant* pixmaps = ItemProperty(desktop, item, "IconPixmap");
    ASSERT_TRUE(pixmaps);
    // At least three sizes are expected, each as (width, height, bytes), so a 16 by 16 entry must
    // carry 1024 bytes.
    ASSERT_GE(g_variant_n_children(pixmaps), 3u);
    GVariant* first = g_variant_get_child_value(pixmaps, 0);
    gint32 w = 0, h = 0;
    GVariant* bytes = nullptr;
    g_variant_get(first, "(ii@ay)", &w, &h, &bytes);
    EXPECT_EQ(g_variant_get_size(bytes), size_t(w) * size_t(h) * 4);
    g_variant_unref(bytes);
    g_variant_unref(first);
    g_variant_unref(pixmaps);

    // Activate takes the click's x and y. The reply only confirms delivery; the callback arrives
    // asynchronously and is waited for afterwards.
    GVariant* r =
        desktop.Call(item, kItemPath, "org.kde.StatusNotifierItem", "Activate", g_variant_new("(ii)", 5, 5));
    ASSERT_TRUE(r);
    g_variant_unref(r);
    EXPECT_TRUE(calls.WaitFor("activate"));
    // Event carries the entry id, the event name, a data variant and a timestamp; a clicked event
    // on id 100 must reach OnTrayMenu as "menu 100".
    r = desktop.Call(item, kMenuPath, "com.canonical.dbusmenu", "Event",
                     g_variant_new("(isvu)", 100, "clicked", g_variant_new_int32(0), 0u));
    ASSERT_TRUE(r);
    g_variant_unref(r);
    EXPECT_TRUE(calls.WaitFor("menu 100"));

    // A language change renames the item; hosts see a newer revision.
    shell.SetMenuTexts({{Shell::kMenuExit, L"Вийти"}});
    unsigned newer = 0;
    // The relabel reaches the bus asynchronously, so the layout is polled every 10 ms for up to
    // 500 tries, about five seconds, before the checks run.
    for (int i = 0; i < 500 && MenuLabels(desktop, item, &newer) != Labels{{100, "Вийти"}}; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(MenuLabels(desktop, item, &newer), (Labels{{100, "Вийти"}}));
    EXPECT_GT(newer, revision);

    std::string error;
    // Parent id 7 names no menu entry, so the call must fail and fill in the error message.
    EXPECT_FALSE(desktop.Call(item, kMenuPath, "com.canonical.dbusmenu", "GetLayout",
                              g_variant_new("(ii@as)", 7, -1, g_variant_new_strv(nullptr, 0)), &error));
    EXPECT_FALSE(error.empty()) << "an unknown menu item is an error, not a crash";

    shell.Stop();
    EXPECT_FALSE(desktop.Call(item, kItemPath, "org.freedesktop.DBus.Properties", "Get",
                              g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Id")))
        << "the item leaves the bus with Stop";
}

TEST(ShellTray, FollowsATrayThatComesAndGoes)
{
    PrivateSessionBus bus;
    Calls calls;
    Shell shell;
    calls.Wire(shell);
    EXPECT_FALSE(shell.Start(L"Korvane", kIcon, L"Korvane", {{Shell::kMenuExit, L"Exit"}}))
        << "a session without a tray";
    EXPECT_FALSE(shell.TrayAvailable());
    {
        // Only the watcher is registered. Its arrival alone, with no second Start, must make the
        // Shell report shown and register its item.
        FakeDesktop desktop(FakeDesktop::Watcher);
        EXPECT_TRUE(calls.WaitFor("shown"));
        EXPECT_TRUE(shell.TrayAvailable());
        EXPECT_TRUE(desktop.WaitForItems(1));
    }
    // Leaving the scope destroys the desktop and its bus connection, so the watcher name vanishes
    // and the Shell must report hidden.
    EXPECT_TRUE(calls.WaitFor("hidden"));
    EXPECT_FALSE(shell.TrayAvailable());
}

TEST(ShellTray, NoSessionBusMeansNoTrayAtOnce)
{
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string savedValue = saved ? saved : "";
    // With a bus address that cannot be reached, Start must fail in under 900 ms instead of
    // waiting for a tray.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus", 1);
    Shell shell;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(shell.Start(L"Korvane", kIcon, L"Korvane", {{Shell::kMenuExit, L"Exit"}}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900))
        << "no wait for a tray";
    shell.UpdateBattery(5, false, true); // nowhere to send it: no crash, no hang
    shell.Stop();
    if (saved) setenv("DBUS_SESSION_BUS_ADDRESS", savedValue.c_str(), 1);
}

TEST(ShellNotifications, LowBatteryIsAnnouncedOncePerDischarge)
{
    PrivateSessionBus bus;
    FakeDesktop desktop;
    Shell shell;
    ASSERT_TRUE(shell.Start(L"Korvane", kIcon, L"Korvane", {{Shell::kMenuExit, L"Exit"}}));
    // While discharging, 40 and 20 stay silent and 15 gives the first notice; 14, 16 and 12 give
    // none within the same discharge.
    for (const int level : {40, 20, 15, 14, 16, 12})
        shell.UpdateBattery(level, false, true);
    shell.UpdateBattery(8, false, false); // on its cable
    shell.UpdateBattery(30, true, true);  // charging re-arms
    shell.UpdateBattery(11, false, true);
    // Only 15 and 11 are announced. The update at 8 comes while on the cable, and the charging
    // update at 30 re-arms the notice so that 11 is announced.
    ASSERT_TRUE(desktop.WaitForNotices(2));
    const auto notices = desktop.Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].body.find("15"), std::string::npos) << notices[0].body;
    EXPECT_NE(notices[1].body.find("11"), std::string::npos) << notices[1].body;
    EXPECT_NE(notices[0].summary.find("Korvane"), std::string::npos) << notices[0].summary;
    // The notice names the app's desktop entry and carries an image 48 pixels wide.
    EXPECT_EQ(notices[0].desktopEntry, Shell::AppId());
    EXPECT_EQ(notices[0].imageWidth, 48);
}

TEST(ShellInstance, ASecondShellActivatesTheFirst)
{
    TempFolder runtime;
    std::mutex lock;
    std::condition_variable changed;
    int activations = 0;
    Shell first;
    first.OnActivate([&] {
        std::lock_guard<std::mutex> guard(lock);
        ++activations;
        changed.notify_all();
    });
    // Both shells claim the same name in one runtime folder. The second must be told it is second,
    // and the first's OnActivate must fire exactly once.
    ASSERT_EQ(first.ClaimInstance(L"Korvane", runtime.Path()), Shell::InstanceRole::First);
    Shell second;
    EXPECT_EQ(second.ClaimInstance(L"Korvane", runtime.Path()), Shell::InstanceRole::Second);
    std::unique_lock<std::mutex> guard(lock);
    EXPECT_TRUE(changed.wait_for(guard, std::chrono::seconds(10), [&] { return activations == 1; }));
}

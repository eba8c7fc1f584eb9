/*
 * Watches hot-plug announcements for the hidraw subsystem on a worker thread, from the udev daemon
 * or from the kernel, and turns each add or remove into a DeviceChange handed to Post. Start
 * builds the udev context, the monitor, an eventfd used for waking, and the thread. From then on
 * Run owns the context and the monitor and releases both when its loop ends. Stop sets the flag,
 * signals the eventfd, joins the thread, then closes the eventfd. ChangeFromDevPath takes vendor,
 * product and interface from the sysfs path, and TopLevelUsage reads the first usage page and
 * usage from the device's report descriptor.
 */
#include "platform/UdevDeviceNotifier.h"

#include "platform/Trace.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

UdevDeviceNotifier::~UdevDeviceNotifier()
{
    Stop();
}

bool UdevDeviceNotifier::Start(Callback callback)
{
    // Stopping first lets Start be called again without leaving a running thread or an open
    // eventfd behind.
    Stop();
    udev* u = udev_new();
    if (!u) return false;
    // The hidraw filter is added before enable_receiving, so events of other subsystems never
    // reach the thread.
    udev_monitor* monitor = udev_monitor_new_from_netlink(u, MonitorSource());
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        if (monitor) udev_monitor_unref(monitor);
        udev_unref(u);
        Trace(TraceWarning, "udev monitor unavailable");
        return false;
    }
    // Nonblocking, so Stop's write never waits; the counter is only polled for readiness and never
    // read.
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    DeviceNotifier::Start(std::move(callback));
    // Cleared before the thread starts, so a flag left by an earlier Stop does not end the new
    // loop at once.
    m_stop = false;
    // The monitor and context pass to the thread here; Run unrefs both, so Start must not touch
    // them after this.
    m_thread = std::thread([this, monitor, u] { Run(monitor, u); });
    return true;
}

const char* UdevDeviceNotifier::MonitorSource(const std::string& controlSocket)
{
    struct stat info;
    // Only the socket's existence is checked. Events from "udev" come after the rules have run,
    // while "kernel" ones come as soon as the node appears.
    return ::stat(controlSocket.c_str(), &info) == 0 ? "udev" : "kernel";
}

void UdevDeviceNotifier::Stop()
{
    if (m_thread.joinable()) {
        // Set before the wake, so the loop sees it whether it is woken or between polls.
        m_stop = true;
        uint64_t one = 1;
        if (write(m_wakeFd, &one, sizeof one) < 0) {
        }
        // Joined before the eventfd is closed, so Run never polls a closed descriptor.
        m_thread.join();
    }
    if (m_wakeFd >= 0) {
        close(m_wakeFd);
        m_wakeFd = -1;
    }
    DeviceNotifier::Stop();
}

void UdevDeviceNotifier::Run(udev_monitor* monitor, udev* u)
{
    pollfd fds[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    while (!m_stop) {
        // A failed poll, such as one cut short by a signal, is retried; the loop condition still
        // ends the loop on m_stop.
        if (poll(fds, 2, -1) < 0) continue;
        // Any event on the wake descriptor ends the loop, even when a device event is also
        // pending.
        if (fds[1].revents) break;
        if (!(fds[0].revents & POLLIN)) continue;
        udev_device* dev = udev_monitor_receive_device(monitor);
        if (!dev) continue;
        const char* action = udev_device_get_action(dev);
        const char* devpath = udev_device_get_devpath(dev);
        const char* node = udev_device_get_devnode(dev);
        DeviceChange change;
        if (action && devpath && ChangeFromDevPath(devpath, node ? node : "", change)) {
            if (std::strcmp(action, "add") == 0) {
                change.kind = DeviceChange::Arrival;
                // The report descriptor sits in the HID device folder, two levels above hidraw/N.
                if (const char* sys = udev_device_get_syspath(dev)) {
                    // A missing or unreadable descriptor gives an empty byte vector, and
                    // TopLevelUsage then reports the usage as unknown.
                    std::ifstream in(std::string(sys) + "/../../report_descriptor", std::ios::binary);
                    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
                    change.usageKnown = TopLevelUsage(bytes, change.usagePage, change.usage);
                }
                Post(change);
            } else if (std::strcmp(action, "remove") == 0) {
                change.kind = DeviceChange::Removal;
                Post(change);
            }
        }
        udev_device_unref(dev);
    }
    udev_monitor_unref(monitor);
    udev_unref(u);
}

bool UdevDeviceNotifier::ChangeFromDevPath(const std::string& devPath, const std::string& node,
                                           DeviceChange& change)
{
    // Components: ".../<busport>:<config>.<interface>/<bus>:<VID>:<PID>.<n>/hidraw/hidrawN".
    unsigned bus = 0, vid = 0, pid = 0, instance = 0;
    int interfaceNumber = -1;
    size_t start = 0;
    std::string previous;
    bool found = false;
    // The condition includes size, so the last component after the final slash is also examined.
    // For ".../1-1:1.2/0003:1209:0001.0005/hidraw/hidraw3", the HID folder gives vendor 0x1209 and
    // product 0x0001. The component before it, "1-1:1.2", gives interface 2 from the digits after
    // its last dot.
    while (start <= devPath.size()) {
        size_t end = devPath.find('/', start);
        if (end == std::string::npos) end = devPath.size();
        std::string part = devPath.substr(start, end - start);
        // A HID device folder is exactly "BBBB:VVVV:PPPP.NNNN" (PCI addresses look alike but differ).
        bool hidFolder = part.size() == 19 && part[4] == ':' && part[9] == ':' && part[14] == '.';
        for (size_t k = 0; hidFolder && k < part.size(); ++k)
            if (k != 4 && k != 9 && k != 14 && !std::isxdigit(static_cast<unsigned char>(part[k])))
                hidFolder = false;
        // Only the first HID folder in the path counts, and the length and hex-digit checks above
        // keep each field to four hex digits.
        if (!found && hidFolder &&
            std::sscanf(part.c_str(), "%4x:%4x:%4x.%4x", &bus, &vid, &pid, &instance) == 4) {
            found = true;
            size_t colon = previous.rfind(':');
            size_t dot = previous.rfind('.');
            // The dot must come after the last colon; a folder without ".<interface>" leaves the
            // number at -1, which becomes 0 below.
            if (colon != std::string::npos && dot != std::string::npos && dot > colon)
                interfaceNumber = std::atoi(previous.c_str() + dot + 1);
        }
        previous = part;
        start = end + 1;
    }
    if (!found) return false;
    change.path = DeviceChangePath(static_cast<uint16_t>(vid), static_cast<uint16_t>(pid),
                                   interfaceNumber < 0 ? 0 : interfaceNumber, node);
    return true;
}

bool UdevDeviceNotifier::TopLevelUsage(const std::vector<uint8_t>& d, uint16_t& usagePage, uint16_t& usage)
{
    bool havePage = false;
    size_t i = 0;
    while (i < d.size()) {
        const uint8_t prefix = d[i];
        // A long item is a prefix byte, a data-size byte, a tag byte, then the data, so the skip
        // is three plus the size.
        if (prefix == 0xFE) { // long item: size in the next byte
            if (i + 1 >= d.size()) return false;
            i += 3 + d[i + 1];
            continue;
        }
        // The low two bits code sizes 0, 1, 2 and 4 bytes, and the data is little-endian. For 05
        // 01 09 06, 05 is Usage Page 1 with one byte and 09 is Usage 6, so the result is page 1,
        // usage 6.
        size_t size = prefix & 3;
        if (size == 3) size = 4;
        if (i + 1 + size > d.size()) return false;
        uint32_t value = 0;
        for (size_t k = 0; k < size; ++k)
            value |= static_cast<uint32_t>(d[i + 1 + k]) << (8 * k);
        const uint8_t item = prefix & 0xFC;
        if (item == 0x04) { // Usage Page (global)
            usagePage = static_cast<uint16_t>(value);
            havePage = true;
        } else if (item == 0x08) { // Usage (local)
            // A four-byte usage carries its own page in its upper half, which overrides any Usage
            // Page seen before.
            if (size == 4) {
                usagePage = static_cast<uint16_t>(value >> 16);
                havePage = true;
            }
            usage = static_cast<uint16_t>(value);
            // The first usage ends the scan, and it counts only if a page was known by then.
            return havePage;
        } else if (item == 0xA0) { // Collection without a usage before it
            return false;
        }
        i += 1 + size;
    }
    return false;
}

} // namespace platform

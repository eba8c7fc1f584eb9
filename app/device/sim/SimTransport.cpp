/*
 * Stands in for the HID layer with a virtual mouse reachable over a cable link and a receiver
 * link, each exposing three interfaces, plus any foreign interfaces. All state sits in one State
 * under a single mutex, shared by the transport and every open SimDevice. A write goes to
 * SimMouse::HandleReport; Deliver shapes the reply by the fault counters and queues it on the
 * handle's Port with a due time. ReadTimeout waits on the condition variable until the front
 * report is due, while a timerfd makes the same readiness visible to poll. Unplugging bumps a
 * link's generation, which kills earlier handles.
 */
#include "app/device/sim/SimTransport.h"
#include <cerrno>
#include <cstring>

#include "platform/Clock.h"
#include "platform/DeviceNotifier.h"
#include "platform/Trace.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr size_t QueueLimit = 64; // reports an open interface buffers, like hidraw
constexpr int InterfacesPerLink = 3;

struct Usage
{
    uint16_t page;
    uint16_t usage;
};
// One entry per interface number: 0 is the HID generic-desktop mouse collection, which
// OpenPathChecked refuses, and 2 lies in the vendor-defined usage range.
constexpr Usage LinkUsages[InterfacesPerLink] = {{0x0001, 0x0002}, {0x0001, 0x0000}, {0xFF01, 0x0010}};

struct Pending
{
    platform::Clock::TimePoint due;
    std::vector<uint8_t> data;
};

struct Port
{
    // If timerfd_create fails, ready is negative; Signal then leaves it alone and
    // ReadableDescriptor returns the negative value.
    Port() : ready(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}
    ~Port()
    {
        if (ready >= 0) ::close(ready);
    }
    // Copying is deleted because the port owns its descriptor and would close it twice.
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    int link = -1; // Cable, Receiver, or -1 for a foreign interface
    // The link's generation at open; a later unplug makes it stale.
    int generation = 0;
    bool closed = false;
    std::deque<Pending> queue;
    // The interface's readable descriptor: a timer that fires when the first queued report is
    // due (a late reply later, an unsolicited report at once) or the interface has died, and is
    // disarmed while nothing waits, as a hidraw node polls.
    int ready;
};

// Lowercase hex, two digits per byte, as the wire log prints it.
std::string Hex(const uint8_t* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

} // namespace

struct SimTransport::State
{
    mutable std::mutex mutex;
    std::condition_variable cv;
    SimMouse mouse;
    struct LinkState
    {
        uint16_t vendorId = 0;
        uint16_t productId = 0;
        uint16_t release = 0x0100;
        bool plugged = false;
        int generation = 0; // bumps on every unplug: handles of an earlier plug-in are dead
    } links[2];
    bool online = true;
    int latencyMs = 0;
    SimFaults faults;
    // Opens still to refuse: a positive count counts down, a negative one refuses every open, zero
    // refuses none.
    int refusedOpens = 0;
    platform::OpenFailure refusal = platform::OpenFailure::None;
    // Seed of the xorshift generator that fills garbage replies; it carries over, so successive
    // garbage replies differ.
    uint32_t garbageSeed = 0x2545F491u;
    std::vector<platform::HidInterfaceInfo> foreign;
    // Weak pointers, so a closed handle frees its port; expired entries are pruned on the next
    // open.
    std::vector<std::weak_ptr<Port>> ports;
    std::string memoryPath;
    std::string memoryError; // the first failed save
    FILE* wireLog = nullptr;
    platform::DeviceNotifier* notifier = nullptr;
    // Counts writes to link interfaces only; writes to foreign interfaces and rejected writes are
    // not counted.
    int commands = 0;
    // Every accepted write, foreign ones included, in order.
    std::vector<std::vector<uint8_t>> written;

    ~State()
    {
        if (wireLog) std::fclose(wireLog);
    }

    std::string PathOf(int link, int mi) const
    {
        const LinkState& l = links[link];
        return platform::DeviceChangePath(l.vendorId, l.productId, mi,
                                          link == Cable ? "sim/cable" : "sim/receiver");
    }

    // The cable answers whenever it is plugged; the receiver also needs the mouse online.
    bool Reachable(int link) const { return links[link].plugged && (link == Cable || online); }

    bool Alive(const Port& port) const
    {
        if (port.closed) return false;
        // Foreign ports live until closed; link ports die with an unplug and stay dead after a
        // replug, since their generation no longer matches.
        if (port.link < 0) return true;
        return links[port.link].plugged && links[port.link].generation == port.generation;
    }

    // Sets the port's descriptor after its queue or its link changed.
    void Signal(Port& port) const
    {
        if (port.ready < 0) return;
        itimerspec when{}; // all zero: disarmed, and no longer readable
        if (!Alive(port)) {
            // A dead port fires after 1 ns, so a poller wakes and the following read returns -1.
            when.it_value.tv_nsec = 1;
        } else if (!port.queue.empty()) {
            // At least 1 ns, because an all-zero value would disarm the timer. Example: a front
            // report due in 1.5 s gives tv_sec 1, tv_nsec 500000000.
            const auto left = std::max<std::chrono::nanoseconds>(
                std::chrono::nanoseconds(1), port.queue.front().due - platform::GetClock().Now());
            when.it_value.tv_sec = static_cast<time_t>(left.count() / 1000000000);
            when.it_value.tv_nsec = static_cast<long>(left.count() % 1000000000);
        }
        timerfd_settime(port.ready, 0, &when, nullptr);
    }

    void SignalAll() const
    {
        for (auto& weak : ports)
            if (auto port = weak.lock()) Signal(*port);
    }

    void Log(const char* direction, const uint8_t* data, size_t size)
    {
        if (!wireLog) return;
        std::fprintf(wireLog, "%s %s\n", direction, Hex(data, size).c_str());
        std::fflush(wireLog);
    }

    void Queue(Port& port, std::vector<uint8_t> data, int delayMs, bool log = true)
    {
        // A full queue drops its oldest report.
        if (port.queue.size() >= QueueLimit) port.queue.pop_front();
        if (log) Log("in", data.data(), data.size());
        port.queue.push_back(
            {platform::GetClock().Now() + std::chrono::milliseconds(delayMs), std::move(data)});
        Signal(port);
        // Wakes every waiting ReadTimeout; each one re-checks its own port.
        cv.notify_all();
    }

    // Unsolicited report on every open interface of the link; the link sends it once, so the
    // wire log shows it once.
    void Broadcast(int link, const std::vector<uint8_t>& data)
    {
        Log("in", data.data(), data.size());
        for (auto& weak : ports)
            if (auto port = weak.lock())
                if (port->link == link && !port->closed && port->generation == links[link].generation)
                    Queue(*port, data, 0, false);
    }

    // The notifications of a link's interfaces; posted by the caller once the lock is released,
    // so that a receiver may call back into the transport.
    std::vector<platform::DeviceChange> Changes(int link, bool arrival) const
    {
        std::vector<platform::DeviceChange> changes;
        // Without a notifier the list is empty, so callers can loop over it without checking the
        // pointer.
        if (!notifier) return changes;
        for (int mi = 0; mi < InterfacesPerLink; ++mi) {
            platform::DeviceChange change;
            // usageKnown is set only for arrivals.
            change.kind = arrival ? platform::DeviceChange::Arrival : platform::DeviceChange::Removal;
            change.path = PathOf(link, mi);
            change.usageKnown = arrival;
            change.usagePage = LinkUsages[mi].page;
            change.usage = LinkUsages[mi].usage;
            changes.push_back(change);
        }
        return changes;
    }

    void SaveMemory()
    {
        // Saves only when a memory file is in use; Save keeps errno as the cause, for the message
        // below.
        if (!memoryPath.empty() && !mouse.memory.Save(memoryPath)) {
            platform::Trace(2, "virtual mouse: cannot save memory to %s", memoryPath.c_str());
            // Kept: the command that changed the memory must not report success.
            if (memoryError.empty())
                memoryError =
                    "cannot save the virtual mouse's memory to " + memoryPath + ": " + std::strerror(errno);
        }
    }
};

namespace {

// One open handle: the shared State plus its own Port. It holds the State by shared pointer, so it
// may outlive the SimTransport.
class SimDevice : public platform::HidDevice
{
public:
    SimDevice(std::shared_ptr<SimTransport::State> state, std::shared_ptr<Port> port)
        : m_state(std::move(state)), m_port(std::move(port))
    {
    }
    ~SimDevice() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // Closing stops broadcasts to this port and makes Alive false; the Port itself goes when
        // its last shared pointer drops.
        m_port->closed = true;
        m_state->cv.notify_all();
    }

    bool Alive() const { return m_state->Alive(*m_port); }

    int Write(const uint8_t* data, size_t length) override
    {
        std::vector<uint8_t> notify;
        int unplugLink = -1;
        int result = 0;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            // Dead handles, null data and zero length fail with -1 before anything is logged.
            if (!Alive() || !data || length == 0) return -1;
            SimTransport::State& s = *m_state;
            s.Log("out", data, length);
            // Writes are logged and recorded before the link check, so writes to foreign
            // interfaces show up too.
            s.written.emplace_back(data, data + length);
            result = static_cast<int>(length);
            if (m_port->link < 0) return result; // foreign devices ignore us
            // Counted even when the command then unplugs the cable or goes unanswered.
            ++s.commands;
            SimFaults& f = s.faults;
            // A one-shot fault: the command is swallowed and its link is unplugged below.
            if (f.unplugOnNextCommand) {
                f.unplugOnNextCommand = false;
                unplugLink = m_port->link;
            } else if (s.Reachable(m_port->link)) {
                // The memory is compared before and after, so the file is written only when the
                // command changed it.
                const SimMemory before = s.mouse.memory;
                SimReply reply;
                s.mouse.HandleReport(data, length, true, reply);
                if (!(s.mouse.memory == before)) s.SaveMemory();
                // Deliver runs under the lock because it touches the fault counters and the queue.
                Deliver(reply);
            }
            // A receiver whose mouse is off stays silent.
        }
        // The unplug takes the lock again so that the notifications can be posted once it is
        // released; the steps are those of Plug(link, false), without Plug's vendor-id check.
        if (unplugLink >= 0) {
            // The cable is pulled while the command is on its way: no answer, the handle dies.
            SimTransport::State& s = *m_state;
            std::vector<platform::DeviceChange> changes;
            platform::DeviceNotifier* notifier = nullptr;
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                s.links[unplugLink].plugged = false;
                ++s.links[unplugLink].generation;
                s.SignalAll();
                s.cv.notify_all();
                changes = s.Changes(unplugLink, false);
                notifier = s.notifier;
            }
            for (const auto& change : changes)
                notifier->Post(change);
        }
        // The write itself still reports the full length.
        return result;
    }

    void Deliver(SimReply& reply)
    {
        SimTransport::State& s = *m_state;
        SimFaults& f = s.faults;
        // An empty reply uses up no fault counter.
        if (reply.data.empty()) return;
        // Each counter below is used up by one reply, in this order.
        if (f.noReply > 0) {
            --f.noReply;
            return;
        }
        int delay = s.latencyMs;
        if (f.lateReplies > 0) {
            --f.lateReplies;
            delay += f.lateMs;
        }
        // An extra copy with byte 1 set to 1 is queued ahead of the real reply with the same due
        // time, so the reader sees the error first.
        if (f.errorFirst > 0) {
            --f.errorFirst;
            std::vector<uint8_t> error = reply.data;
            error[1] = 1;
            s.Queue(*m_port, std::move(error), delay);
        }
        if (f.rejected > 0) {
            --f.rejected;
            // Unlike errorFirst, this marks the real reply itself.
            reply.data[1] = 1;
        }
        if (f.garbageReplies > 0) {
            --f.garbageReplies;
            // The xorshift steps (13, 17, 5) replace every byte, byte 1 included, so a rejected
            // mark does not survive.
            for (uint8_t& b : reply.data) {
                s.garbageSeed ^= s.garbageSeed << 13;
                s.garbageSeed ^= s.garbageSeed >> 17;
                s.garbageSeed ^= s.garbageSeed << 5;
                b = static_cast<uint8_t>(s.garbageSeed);
            }
        }
        if (f.shortReplies > 0) {
            --f.shortReplies;
            // A short length of 0 drops the reply entirely, though the counter is still used up.
            reply.data.resize(std::min(reply.data.size(), f.shortLength));
            if (reply.data.empty()) return;
        }
        s.Queue(*m_port, std::move(reply.data), delay);
    }

    // The port's timerfd: readable when the front report is due or the port has died.
    int ReadableDescriptor() const override { return m_port->ready; }

    int ReadTimeout(uint8_t* data, size_t length, int timeoutMs) override
    {
        SimTransport::State& s = *m_state;
        std::unique_lock<std::mutex> lock(s.mutex);
        if (!Alive()) return -1;
        auto ready = [&] {
            return !Alive() ||
                   (!m_port->queue.empty() && m_port->queue.front().due <= platform::GetClock().Now());
        };
        // A negative timeout is treated as 0, so the call does not block; the platform clock does
        // the waiting against the predicate.
        if (!ready()) platform::GetClock().WaitFor(lock, s.cv, timeoutMs < 0 ? 0 : timeoutMs, ready);
        // A death during the wait wins over any queued report.
        if (!Alive()) return -1;
        // Nothing due within the timeout gives 0.
        if (m_port->queue.empty() || m_port->queue.front().due > platform::GetClock().Now()) return 0;
        Pending report = std::move(m_port->queue.front());
        m_port->queue.pop_front();
        // Re-arms the descriptor for the next report, or disarms it when the queue is empty.
        s.Signal(*m_port);
        // A report longer than the buffer is cut to fit, and the rest is lost.
        const size_t n = std::min(length, report.data.size());
        std::copy(report.data.begin(), report.data.begin() + static_cast<std::ptrdiff_t>(n), data);
        return static_cast<int>(n);
    }

private:
    std::shared_ptr<SimTransport::State> m_state;
    std::shared_ptr<Port> m_port;
};

} // namespace

SimTransport::SimTransport() : m_state(std::make_shared<State>()) {}

SimTransport::~SimTransport()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Devices can outlive the transport through the shared State; clearing the notifier stops
    // their later unplugs from posting to it.
    m_state->notifier = nullptr;
}

bool SimTransport::Configure(const SimScenario& scenario, const std::vector<DeviceDefinition>& definitions,
                             std::string& error)
{
    // Model 0 picks the first definition's device type; with no definitions the search below finds
    // nothing.
    const int model =
        scenario.model ? scenario.model : (definitions.empty() ? 0 : definitions.front().deviceType);
    const DeviceDefinition* cable = nullptr;
    const DeviceDefinition* receiver = nullptr;
    for (const DeviceDefinition& d : definitions) {
        if (d.deviceType != model) continue;
        // The first definition of each connection mode wins: 0 is the cable, 1 the receiver.
        if (d.connectionMode == 0 && !cable) cable = &d;
        if (d.connectionMode == 1 && !receiver) receiver = &d;
    }
    if (!cable && !receiver) {
        error = "no such model in the configuration: " + std::to_string(model);
        return false;
    }
    const DeviceDefinition* any = cable ? cable : receiver;
    // Starts from a default identity, so fields the scenario leaves at -1 get the identity's
    // defaults, not the previous identity's values.
    SimMouse::Identity identity;
    if (!scenario.devid.empty()) {
        identity.deviceId = scenario.devid;
    } else {
        identity.deviceId.clear();
        // The wide device id is narrowed one character at a time.
        for (wchar_t c : any->deviceId)
            identity.deviceId.push_back(static_cast<char>(c));
    }
    if (scenario.sensor >= 0) identity.sensorCode = static_cast<uint8_t>(scenario.sensor);
    if (scenario.rate >= 0) identity.rateCapability = static_cast<uint8_t>(scenario.rate);
    if (scenario.battery >= 0) identity.battery = scenario.battery;
    if (scenario.charging >= 0) identity.charging = scenario.charging != 0;
    // Without a release in the scenario, 0x0103 is used for both links.
    const uint16_t release = scenario.release >= 0 ? static_cast<uint16_t>(scenario.release) : 0x0103;
    SetIdentity(identity);
    SetLinkIds(Cable, cable ? static_cast<uint16_t>(cable->vendorId) : 0,
               cable ? static_cast<uint16_t>(cable->productId) : 0, release);
    SetLinkIds(Receiver, receiver ? static_cast<uint16_t>(receiver->vendorId) : 0,
               receiver ? static_cast<uint16_t>(receiver->productId) : 0, release);
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // Overrides the plugged state that SetLinkIds just set from the vendor id; a link missing
        // from the configuration stays unplugged whatever the scenario says.
        m_state->links[Cable].plugged = cable && scenario.usb;
        m_state->links[Receiver].plugged = receiver && scenario.receiver;
        m_state->online = scenario.online;
        m_state->latencyMs = scenario.latency;
        // A desktop without the udev rule: the nodes are there, the user may not open them.
        m_state->refusedOpens = scenario.access ? 0 : -1;
        // The refusal kind is set even when opens are allowed; it matters only while refusedOpens
        // is nonzero.
        m_state->refusal = platform::OpenFailure::AccessDenied;
    }
    // An unusable memory file is only traced; the scenario still counts as configured.
    if (!scenario.memory.empty() && !UseMemoryFile(scenario.memory))
        platform::Trace(2, "virtual mouse: memory file %s unusable, factory memory used",
                        scenario.memory.c_str());
    return true;
}

void SimTransport::SetLinkIds(Link link, uint16_t vendorId, uint16_t productId, uint16_t releaseNumber)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto& l = m_state->links[link];
    l.vendorId = vendorId;
    l.productId = productId;
    l.release = releaseNumber;
    // A vendor id of 0 marks the link absent: the link is unplugged and Plug ignores it.
    l.plugged = vendorId != 0;
}

void SimTransport::AddForeignInterface(uint16_t vendorId, uint16_t productId, uint16_t usagePage,
                                       uint16_t usage)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    platform::HidInterfaceInfo info;
    info.vendorId = vendorId;
    info.productId = productId;
    info.usagePage = usagePage;
    info.usage = usage;
    info.interfaceNumber = 0;
    info.releaseNumber = 0x0100;
    info.path = platform::DeviceChangePath(vendorId, productId, 0,
                                           "sim/foreign" + std::to_string(m_state->foreign.size()));
    m_state->foreign.push_back(info);
}

bool SimTransport::Init()
{
    return true;
}

std::vector<platform::HidInterfaceInfo> SimTransport::Enumerate()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::vector<platform::HidInterfaceInfo> list;
    // Cable interfaces come first, then the receiver's, then the foreign ones, which are listed
    // whatever state the links are in.
    for (int link : {Cable, Receiver}) {
        const auto& l = m_state->links[link];
        if (!l.plugged) continue;
        for (int mi = 0; mi < InterfacesPerLink; ++mi) {
            platform::HidInterfaceInfo info;
            info.path = m_state->PathOf(link, mi);
            info.vendorId = l.vendorId;
            info.productId = l.productId;
            info.releaseNumber = l.release;
            info.usagePage = LinkUsages[mi].page;
            info.usage = LinkUsages[mi].usage;
            info.interfaceNumber = mi;
            list.push_back(info);
        }
    }
    list.insert(list.end(), m_state->foreign.begin(), m_state->foreign.end());
    return list;
}

std::unique_ptr<platform::HidDevice> SimTransport::OpenPath(const std::string& path)
{
    platform::OpenFailure failure = platform::OpenFailure::None;
    // Drops the failure reason; callers that need it use OpenPathChecked.
    return OpenPathChecked(path, failure);
}

std::unique_ptr<platform::HidDevice> SimTransport::OpenPathChecked(const std::string& path,
                                                                   platform::OpenFailure& failure)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Preset for paths that return early, such as interface 0.
    failure = platform::OpenFailure::Other;
    // The port and its timerfd are made before the search and freed again on every failing return.
    auto port = std::make_shared<Port>();
    bool found = false;
    for (int link : {Cable, Receiver}) {
        // Paths of an unplugged link are not found.
        if (!m_state->links[link].plugged) continue;
        for (int mi = 0; mi < InterfacesPerLink && !found; ++mi) {
            if (m_state->PathOf(link, mi) != path) continue;
            // The plain mouse collection belongs to the system, as on the desktop.
            if (mi == 0) return nullptr;
            // Refusals apply only to a link's interfaces 1 and 2, never to foreign ones.
            if (m_state->refusedOpens != 0) {
                if (m_state->refusedOpens > 0) --m_state->refusedOpens;
                failure = m_state->refusal;
                return nullptr;
            }
            port->link = link;
            // Ties the handle to the current plug-in; a later unplug kills it.
            port->generation = m_state->links[link].generation;
            found = true;
        }
    }
    for (const auto& f : m_state->foreign)
        if (!found && f.path == path) found = true;
    if (!found) {
        failure = platform::OpenFailure::NotFound;
        return nullptr;
    }
    failure = platform::OpenFailure::None;
    auto& ports = m_state->ports;
    // Expired entries are dropped before adding, so the list does not keep growing with closed
    // handles.
    ports.erase(
        std::remove_if(ports.begin(), ports.end(), [](const std::weak_ptr<Port>& p) { return p.expired(); }),
        ports.end());
    ports.push_back(port);
    return std::make_unique<SimDevice>(m_state, port);
}

void SimTransport::RefuseOpens(int count, platform::OpenFailure failure)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // A count of -1 refuses until reset; 0 refuses nothing.
    m_state->refusedOpens = count;
    m_state->refusal = failure;
}

void SimTransport::Plug(Link link, bool plugged)
{
    std::vector<platform::DeviceChange> changes;
    platform::DeviceNotifier* notifier = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        auto& l = m_state->links[link];
        // Does nothing for an absent link or an unchanged state, so no duplicate notifications go
        // out.
        if (l.vendorId == 0 || l.plugged == plugged) return;
        l.plugged = plugged;
        // The generation bump kills every handle of this plug-in, even after a replug.
        if (!plugged) ++l.generation;
        // Descriptors of dead ports fire, and waiting reads wake to return -1.
        m_state->SignalAll();
        m_state->cv.notify_all();
        changes = m_state->Changes(link, plugged);
        notifier = m_state->notifier;
    }
    // Posted outside the lock so that a receiver may call back into the transport; changes is
    // empty when there is no notifier.
    for (const auto& change : changes)
        notifier->Post(change);
}

bool SimTransport::IsPlugged(Link link) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->links[link].plugged;
}

void SimTransport::SetOnline(bool online)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->online == online) return;
    m_state->online = online;
    // The receiver reports the new online state only while it is plugged; the cable sends nothing.
    if (m_state->links[Receiver].plugged) m_state->Broadcast(Receiver, m_state->mouse.StatusReport(online));
}

void SimTransport::SetBattery(int level, bool charging)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->mouse.identity.battery = level;
    m_state->mouse.identity.charging = charging;
    // The level is stored even when no report goes out.
    if (m_state->Reachable(Receiver)) m_state->Broadcast(Receiver, m_state->mouse.StatusReport(true));
}

void SimTransport::PressDpiButton()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const std::vector<uint8_t> report = m_state->mouse.PressDpiButton();
    // Saved without a before-and-after comparison, unlike in Write.
    m_state->SaveMemory();
    for (int link : {Cable, Receiver})
        if (m_state->Reachable(link)) m_state->Broadcast(link, report);
}

void SimTransport::SendReport(Link link, const std::vector<uint8_t>& report)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Needs only the link plugged, not the mouse online.
    if (m_state->links[link].plugged) m_state->Broadcast(link, report);
}

void SimTransport::SetLatency(int ms)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->latencyMs = ms;
}

void SimTransport::SetFaults(const SimFaults& faults)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Replaces all counters at once, including any left over from earlier faults.
    m_state->faults = faults;
}

void SimTransport::SetIdentity(const SimMouse::Identity& identity)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->mouse.identity = identity;
}

SimMouse::Identity SimTransport::Identity() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->mouse.identity;
}

SimMemory SimTransport::Memory() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->mouse.memory;
}

void SimTransport::SetMemory(const SimMemory& memory)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Also written to the memory file, if one is in use.
    m_state->mouse.memory = memory;
    m_state->SaveMemory();
}

bool SimTransport::UseMemoryFile(const std::string& path)
{
    SimMemory memory;
    const bool loaded = SimMemory::Load(path, memory);
    // Existence is probed separately to tell a missing file from one that could not be loaded.
    std::FILE* probe = std::fopen(path.c_str(), "r");
    const bool existed = probe != nullptr;
    if (probe) std::fclose(probe);
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->mouse.memory = memory;
    m_state->memoryPath = path;
    if (!loaded) m_state->SaveMemory(); // start the file afresh from the factory memory
    // False only when a file existed but could not be loaded; if the save succeeded, that file now
    // holds the factory memory.
    return loaded || !existed;
}

std::string SimTransport::MemoryError() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->memoryError;
}

bool SimTransport::OpenWireLog(const std::string& path)
{
    // Opened with "w" before locking, so an earlier log at that path is emptied; any previous log
    // is closed and replaced.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->wireLog) std::fclose(m_state->wireLog);
    m_state->wireLog = f;
    return true;
}

void SimTransport::SetNotifier(platform::DeviceNotifier* notifier)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Null turns notifications off.
    m_state->notifier = notifier;
}

int SimTransport::CommandCount() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->commands;
}

std::vector<std::vector<uint8_t>> SimTransport::Written() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->written;
}

void SimTransport::ClearWritten()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // commands is not reset.
    m_state->written.clear();
}

std::string SimTransport::PathOf(Link link, int interfaceNumber) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->PathOf(link, interfaceNumber);
}

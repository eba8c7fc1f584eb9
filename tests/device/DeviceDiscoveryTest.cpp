/*
 * Checks how HidDeviceManager turns the simulated cable and receiver into device records. It
 * covers enumeration across Configure scenarios and its trace, skipped interfaces and paths, how
 * definitions set type and mode, and the current-handle cache. It also covers notifications,
 * hot-plug path matching, the observer calls of RefreshAndSelect and retries of refused opens
 * after an arrival. Most tests use the SimDeviceFixture's manager, sim and fake clock, and call
 * RefreshDevices or RefreshAndUse before querying. The last tests need no manager: they cover the
 * udev notifier's sysfs and descriptor parsing, hidapi's output padding, the access text and the
 * device id decoder.
 */
#include "SimDeviceFixture.h"

#include "app/device/DeviceAccess.h"
#include "app/device/DeviceObserver.h"
#include "platform/DeviceNotifier.h"
#include "platform/HidapiTransport.h"
#include "platform/Paths.h"
#include "platform/UdevDeviceNotifier.h"
#include "platform/UserRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

namespace {

using Discovery = SimDeviceFixture;

// Keeps only the fields the cases check, with a defaulted == so whole record lists compare in one
// expectation.
struct RecordView
{
    uint16_t pid;
    int mode;
    int type;
    int online;
    std::wstring id;
    bool operator==(const RecordView&) const = default;
};

// Keeps the manager's record order, so the cases also pin the order.
std::vector<RecordView> View(const std::vector<HidDeviceRecord>& records)
{
    std::vector<RecordView> out;
    for (const auto& r : records)
        out.push_back({r.productId, r.connectionMode, r.deviceType, r.onlineState, r.deviceId});
    return out;
}

TEST_F(Discovery, EnumerationAgainstScenarios)
{
    struct Case
    {
        const char* scenario;
        std::vector<RecordView> expected;
        bool hasUsb;
    };
    // Every attached link yields two records. PID 1 with mode 0 is the cable and PID 2 with mode 1
    // is the receiver. Only one link per case is identified with type 101 or 201, or with the id
    // the scenario gives.
    const Case cases[] = {
        // Cable and receiver: only the cable's collections are identified.
        {"", {{1, 0, 101, 1, L"KV01"}, {1, 0, 101, 1, L"KV01"}, {2, 1, 0, 1, L""}, {2, 1, 0, 1, L""}}, true},
        {"usb=0", {{2, 1, 101, 1, L"KV01"}, {2, 1, 101, 1, L"KV01"}}, false},
        // Mouse off: the receiver does not answer and stays unidentified.
        {"usb=0,online=0", {{2, 1, 0, 1, L""}, {2, 1, 0, 1, L""}}, false},
        {"receiver=0,devid=ZZ99", {{1, 0, 0, 1, L"ZZ99"}, {1, 0, 0, 1, L"ZZ99"}}, true},
        {"model=201", {{3, 0, 201, 1, L"KT02"}, {3, 0, 201, 1, L"KT02"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Configure(c.scenario);
        manager().RefreshDevices();
        EXPECT_EQ(View(manager().Records()), c.expected);
        // Total counts records, not links: two links give 4.
        EXPECT_TRUE(Traced(std::string("========== EnumerateDevice Complete! Total=") +
                           std::to_string(c.expected.size()) + ", HasUSB=" + (c.hasUsb ? "YES" : "NO") +
                           " =========="));
    }
}

TEST_F(Discovery, TraceLinesOfAReceiverOnlyEnumeration)
{
    Configure("usb=0");
    manager().RefreshDevices();
    // Step 1 prints the mode as 2.4G, while the final line gives the stored connection mode 1.
    const std::vector<std::string> expected = {
        "========== EnumerateDevice Start ==========",
        "Step 1: Quick scan - collecting basic device info",
        "  Found [0]: VID=0x1209, PID=0x0002, Mode=2.4G",
        "  Found [1]: VID=0x1209, PID=0x0002, Mode=2.4G",
        "Step 2: No USB device, will read 2.4G device details",
        "  [0] 2.4G state: Online",
        "  [0] 2.4G device - reading details...",
        "  [0] DeviceId: KV01, DeviceType: 101",
        "  [0] Final: VID=0x1209, PID=0x0002, Type=101, Mode=1",
        "  [1] 2.4G state: Online",
        "  [1] 2.4G device - reading details...",
        "  [1] DeviceId: KV01, DeviceType: 101",
        "  [1] Final: VID=0x1209, PID=0x0002, Type=101, Mode=1",
        "========== EnumerateDevice Complete! Total=2, HasUSB=NO ==========",
    };
    EXPECT_EQ(Traces(), expected);
}

TEST_F(Discovery, ForeignAndDecoyInterfacesAreSkipped)
{
    // The three foreign interfaces are another vendor's ids, the cable's ids with another usage,
    // and the vendor usage with an unknown product. The count stays at the 4 records of the two
    // links.
    sim.AddForeignInterface(0x046D, 0xC077, 0x0001, 0x0002);
    sim.AddForeignInterface(0x1209, 0x0001, 0x000C, 0x0001); // our ids, another usage
    sim.AddForeignInterface(0x1209, 0x7777, 0xFF01, 0x0010); // vendor usage, unknown product
    manager().RefreshDevices();
    EXPECT_EQ(manager().Records().size(), 4u);
}

// The virtual mouse plus one interface of the cable's ids whose path is too long to keep.
class LongPathTransport : public SimTransport
{
public:
    // Copies the third interface, gives it a 1100-character path and puts it first, so the
    // too-long path is met before the usable ones.
    std::vector<platform::HidInterfaceInfo> Enumerate() override
    {
        auto list = SimTransport::Enumerate();
        platform::HidInterfaceInfo info = list.at(2);
        info.path = std::string(1100, 'x');
        list.insert(list.begin(), info);
        return list;
    }
};

TEST_F(Discovery, PathsLongerThanARecordHoldsAreSkipped)
{
    LongPathTransport transport;
    std::string error;
    // The transport needs the scenario and the manager's definitions before it replaces the
    // fixture's transport.
    ASSERT_TRUE(transport.Configure(SimScenario{}, manager().Definitions(), error));
    platform::ScopedHidTransport scoped(transport);
    manager().RefreshDevices();
    EXPECT_EQ(manager().Records().size(), 4u);
    EXPECT_TRUE(Traced("  Skipped: path longer than 1023 characters"));
    // Handles opened through this transport are closed while it is still installed.
    manager().CloseAll();
}

TEST_F(Discovery, DefinitionsDecideTypeAndMode)
{
    manager().ClearDefinitions();
    // Two definitions with the cable's ids: the first one gives the mode; a short dev_id means
    // "any device with these ids" and yields 101.
    manager().AddDefinition(Definition(0x1209, 0x0001, 301, 1, L"X"));
    manager().AddDefinition(Definition(0x1209, 0x0001, 101, 0, L"KV01"));
    manager().AddDefinition(Definition(0x1209, 0x0002, 101, 1, L"KV01"));
    manager().RefreshDevices();
    const auto records = manager().Records();
    ASSERT_EQ(records.size(), 4u);
    // Two definitions share the cable's ids. The first one's mode 1 is used, while the type comes
    // out as 101, not the first definition's 301.
    EXPECT_EQ(records[0].connectionMode, 1);
    EXPECT_EQ(records[0].deviceType, 101);

    struct Case
    {
        int vid, pid;
        std::wstring id;
        int expected;
    };
    manager().ClearDefinitions();
    manager().AddDefinition(Definition(0x1209, 0x0010, 401, 0, L"AB12"));
    manager().AddDefinition(Definition(0x1209, 0x0010, 402, 0, L"CD34"));
    manager().AddDefinition(Definition(0x1209, 0x0011, 403, 0, L"ab"));
    // Matching of dev_id is case-sensitive, so ab12 misses AB12. The short id ab accepts ZZZZ as
    // type 101. A PID no definition lists gives 0.
    const Case cases[] = {
        {0x1209, 0x0010, L"AB12", 401}, {0x1209, 0x0010, L"CD34", 402}, {0x1209, 0x0010, L"ab12", 0},
        {0x1209, 0x0011, L"ZZZZ", 101}, {0x1209, 0x0012, L"AB12", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager().LookupDeviceType(c.vid, c.pid, c.id), c.expected);
}

TEST_F(Discovery, CurrentHandlePrefersCableAndFollowsTheCache)
{
    // With both links present the cable is chosen, so the mode is 0.
    RefreshAndUse(101);
    HidHandle cable = manager().CurrentHandle();
    ASSERT_NE(cable, nullptr);
    HidDeviceRecord record;
    ASSERT_TRUE(manager().CurrentRecord(record));
    EXPECT_EQ(record.connectionMode, 0);
    EXPECT_EQ(manager().ConnectionModeOfCurrent(), 0);

    // Receiver only: usable while online; offline (0 or 2) yields no handle.
    Configure("usb=0");
    RefreshAndUse(101);
    ASSERT_NE(manager().CurrentHandle(), nullptr);
    EXPECT_EQ(manager().ConnectionModeOfCurrent(), 1);
    for (int state : {0, 2}) {
        manager().SetOnlineState(101, 1, state);
        // The handle is cached, so the cache is cleared for the new state to count.
        manager().ClearCurrentCache();
        EXPECT_EQ(manager().CurrentHandle(), nullptr) << state;
    }
    // The cache is cleared by a change of the current type.
    manager().SetOnlineState(101, 1, 1);
    // Online again, and with the cache already cleared, the receiver's handle is found once more.
    EXPECT_NE(manager().CurrentHandle(), nullptr);
    // Type 201 has no record, so after the cache is dropped there is no handle and the mode is -1.
    manager().SetCurrentDeviceType(201);
    EXPECT_EQ(manager().CurrentHandle(), nullptr);
    EXPECT_EQ(manager().ConnectionModeOfCurrent(), -1);
}

TEST_F(Discovery, QueriesOfTheRecordList)
{
    manager().RefreshDevices();
    manager().SetCurrentDeviceType(0);
    // The cable's two records carry 101 and the receiver's two carry 0, so type 101 selects 2.
    EXPECT_EQ(manager().DevicesOfType(false).size(), 4u); // type 0: every record
    manager().SetCurrentDeviceType(101);
    EXPECT_EQ(manager().DevicesOfType(false).size(), 2u);
    EXPECT_TRUE(manager().HasUsableDevice(101));
    EXPECT_FALSE(manager().HasUsableDevice(201));
    int release = 0;
    EXPECT_TRUE(manager().ReleaseNumberOfMode(1, release));
    EXPECT_EQ(release, 0x0103);
    manager().SetOnlineState(101, 0, 0);
    // With true, the 101 records set to state 0 no longer count.
    EXPECT_TRUE(manager().DevicesOfType(true).empty());
    manager().CloseAll();
    // After CloseAll no record of mode 0 remains to answer.
    EXPECT_FALSE(manager().ReleaseNumberOfMode(0, release));
}

TEST_F(Discovery, UpdateUSBDeviceMatchesPaths)
{
    const std::string vendor = "hid#vid_1209&pid_0002&mi_02#sim";
    const std::string other = "HID#VID_1209&PID_0002&MI_01#sim";
    const std::string foreign = "HID#VID_046D&PID_C077&MI_02#x";
    struct Case
    {
        bool arrival;
        std::string path;
        uint16_t page, usage;
        bool present;
        DeviceTask task;
    };
    // Arrival of the vendor interface (0xFF01/0x0010) asks for a read. Another interface or a
    // foreign vendor asks for nothing. Removal of the vendor path asks for a read only while
    // present is true.
    const Case cases[] = {
        {true, vendor, 0xFF01, 0x0010, false, DeviceTask::ReadArrived},
        {true, other, 0x0001, 0x0000, false, DeviceTask::None},
        {true, foreign, 0xFF01, 0x0010, false, DeviceTask::None},
        {false, vendor, 0, 0, true, DeviceTask::ReadAfterRemoval},
        {false, vendor, 0, 0, false, DeviceTask::None},
        {false, other, 0, 0, true, DeviceTask::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager().UpdateUSBDevice(c.arrival, c.path, true, c.page, c.usage, c.present), c.task)
            << c.path;
    // The lower-case vendor path is matched and traced upper-cased.
    EXPECT_TRUE(Traced("UpdateUSBDevice path: HID#VID_1209&PID_0002&MI_02#SIM"));
}

TEST_F(Discovery, PollNotificationWithACurrentHandle)
{
    RefreshAndUse(101);
    uint8_t buffer[65] = {};
    int type = -1;
    // Nothing is pending until the simulated DPI button is pressed.
    EXPECT_FALSE(manager().PollNotification(buffer, type));
    sim.PressDpiButton();
    ASSERT_TRUE(manager().PollNotification(buffer, type));
    EXPECT_EQ(type, 101);
    EXPECT_EQ(buffer[0], 0xD2);
    EXPECT_EQ(buffer[1], 0x25); // stage 2 of 5
}

TEST_F(Discovery, PollNotificationThroughAnOfflineReceiver)
{
    Configure("usb=0,online=0");
    RefreshAndUse(101);
    // The receiver answered nothing during enumeration, so its record has type 0 and gives no
    // handle.
    ASSERT_EQ(manager().CurrentHandle(), nullptr);
    EXPECT_EQ(manager().Records()[0].deviceType, 0);

    sim.SetOnline(true); // the receiver reports the mouse connected: it is identified now
    uint8_t buffer[65] = {};
    int type = -1;
    ASSERT_TRUE(manager().PollNotification(buffer, type));
    // Report 0xD1 with 1 tells the mouse came online; the manager identifies it, so the record
    // gains KV01 and a handle.
    EXPECT_EQ(buffer[0], 0xD1);
    EXPECT_EQ(buffer[1], 1);
    EXPECT_EQ(type, 101);
    EXPECT_EQ(manager().Records()[0].deviceId, L"KV01");
    EXPECT_NE(manager().CurrentHandle(), nullptr);

    // Gone again: a status refresh marks it with state 2.
    sim.SetOnline(false);
    manager().RefreshReceiverStates();
    EXPECT_EQ(manager().Records()[0].onlineState, 2);
}

// Each callback is logged as a line so the order can be compared. SelectDevice returns choice when
// it is nonzero, else the suggestion.
class RecordingObserver : public DeviceObserver
{
public:
    std::vector<std::string> calls;
    int choice = 0;
    void OnAllDevicesState(OnlineState s) override { calls.push_back("all " + std::to_string(int(s))); }
    void OnDeviceState(int t, ConnectionMode m, OnlineState o) override
    {
        calls.push_back("state " + std::to_string(t) + " " + std::to_string(int(m)) + " " +
                        std::to_string(int(o)));
    }
    int SelectDevice(int saved, int suggested) override
    {
        calls.push_back("select " + std::to_string(saved) + " " + std::to_string(suggested));
        return choice ? choice : suggested;
    }
    void OnDeviceSelected(int t) override { calls.push_back("selected " + std::to_string(t)); }
    void OnShowView(ConnectionMode m) override { calls.push_back("view " + std::to_string(int(m))); }
    void OnDevicePresent(bool p) override { calls.push_back(p ? "present" : "absent"); }
};

TEST_F(Discovery, RefreshAndSelectPersistsTheChoice)
{
    ScopedXdgHome home;
    const std::wstring key = platform::DeviceName();
    platform::UserRegistry::CreateKey(key);
    // A saved type no attached device has makes SelectDevice get 201 saved and 101 suggested.
    platform::UserRegistry::WriteInt(key, L"DeviceType", 201); // saved type not attached
    RecordingObserver observer;
    EXPECT_TRUE(manager().RefreshAndSelect(observer));
    const std::vector<std::string> expected = {
        "all 0", "state 101 0 1", "state 101 0 1", "select 201 101", "selected 101", "present", "view 0"};
    EXPECT_EQ(observer.calls, expected);
    EXPECT_EQ(manager().CurrentDeviceType(), 101);
    EXPECT_EQ(platform::UserRegistry::ReadInt(key, L"DeviceType"), 101);

    sim.Plug(SimTransport::Cable, false);
    sim.Plug(SimTransport::Receiver, false);
    RecordingObserver empty;
    // With both links unplugged the call returns false, and the observer hears only all 0, absent
    // and view -1.
    EXPECT_FALSE(manager().RefreshAndSelect(empty));
    EXPECT_EQ(empty.calls, (std::vector<std::string>{"all 0", "absent", "view -1"}));
}

TEST_F(Discovery, QueriesDuringRebuildsSeeWholeLists)
{
    manager().RefreshDevices();
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            const auto records = manager().Records();
            // A reader must see either no records or all 4, never a list half rebuilt.
            EXPECT_TRUE(records.empty() || records.size() == 4u);
            manager().ConnectionModeOfCurrent();
            manager().HasUsableDevice(101);
        }
    });
    for (int i = 0; i < 20; ++i)
        manager().RefreshDevices();
    stop = true;
    reader.join();
}

TEST_F(Discovery, AfterAnArrivalRefusedOpensAreRetriedWhileUdevFinishes)
{
    using platform::OpenFailure;
    struct Case
    {
        const char* what;
        bool arrival;
        int refusals; // -1: every open
        OpenFailure failure;
        size_t records;
        size_t inaccessible;
        int retries; // pauses of 200 ms
    };
    const Case cases[] = {
        {"access granted late", true, 2, OpenFailure::AccessDenied, 4, 0, 2},
        {"node made late", true, 3, OpenFailure::NotFound, 4, 0, 3},
        // One window of about a second for the whole enumeration, then the user is told.
        {"no access at all", true, -1, OpenFailure::AccessDenied, 0, 4, 5},
        {"other failures", true, -1, OpenFailure::Other, 0, 0, 0},
        // Without an arrival nothing is racing udev: no waiting.
        {"no arrival", false, 2, OpenFailure::AccessDenied, 2, 2, 0},
    };
    platform::DeviceNotifier notifier;
    // Plug events from the sim reach the manager through the notifier as arrivals or removals,
    // with present set to true.
    notifier.Start([&](const platform::DeviceChange& c) {
        manager().UpdateUSBDevice(c.kind == platform::DeviceChange::Arrival, c.path, c.usageKnown,
                                  c.usagePage, c.usage, true);
    });
    sim.SetNotifier(&notifier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.RefuseOpens(0, OpenFailure::None);
        // Opens are allowed during this refresh, so each case starts without a leftover arrival.
        manager().RefreshDevices(); // whatever an earlier arrival left pending is used up here
        if (c.arrival) {
            sim.Plug(SimTransport::Cable, false);
            sim.Plug(SimTransport::Cable, true);
        }
        sim.RefuseOpens(c.refusals, c.failure);
        const size_t before = clock.Sleeps().size();
        manager().RefreshDevices();
        const std::vector<int> sleeps = clock.Sleeps();
        // Only pauses taken during this case's refresh are counted.
        EXPECT_EQ(std::count(sleeps.begin() + static_cast<long>(before), sleeps.end(), 200), c.retries);
        EXPECT_EQ(manager().Records().size(), c.records);
        EXPECT_EQ(manager().InaccessibleInterfaces().size(), c.inaccessible);
    }
    // The sim must stop using the notifier before the local notifier is destroyed.
    sim.SetNotifier(nullptr);
}

TEST(UdevNotifier, DaemonSourceWhereTheDaemonRuns)
{
    TempFolder folder;
    const std::string socket = folder.File("control");
    // The result depends only on whether a file exists at the given socket path.
    EXPECT_STREQ(platform::UdevDeviceNotifier::MonitorSource(socket), "kernel");
    std::ofstream(socket) << "";
    EXPECT_STREQ(platform::UdevDeviceNotifier::MonitorSource(socket), "udev");
}

TEST(DeviceAccess, TheTextNamesTheRuleOfThisInstallation)
{
    platform::SetProgramFolder("/opt/korvane/bin");
    const std::wstring text = InaccessibleDeviceText();
    // The program folder is reset, so later tests do not build paths from it.
    platform::SetProgramFolder("");
    EXPECT_EQ(text, L"attached but not accessible: install the udev rule with \"sudo cp "
                    L"/opt/korvane/lib/udev/rules.d/70-korvane.rules /etc/udev/rules.d/ && sudo udevadm "
                    L"control --reload && sudo udevadm trigger\"");
}

TEST(UdevNotifier, PathsAndUsagesFromSysfs)
{
    platform::DeviceChange change;
    // VID and PID come from 0003:1209:0002, MI_02 from interface 2 in 1-2:1.2, and the tail from
    // the device node.
    ASSERT_TRUE(platform::UdevDeviceNotifier::ChangeFromDevPath(
        "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:1209:0002.0007/hidraw/hidraw5",
        "/dev/hidraw5", change));
    EXPECT_EQ(change.path, "HID#VID_1209&PID_0002&MI_02#/dev/hidraw5");
    // A virtual device outside USB yields no change.
    EXPECT_FALSE(platform::UdevDeviceNotifier::ChangeFromDevPath("/devices/virtual/misc/uhid", "", change));

    uint16_t page = 0, usage = 0;
    // Usage Page item 0x06 carries two bytes, giving 0xFF01, and Usage item 0x09 gives 0x10 before
    // the application collection.
    const std::vector<uint8_t> vendor = {0x06, 0x01, 0xFF, 0x09, 0x10, 0xA1, 0x01, 0xC0};
    ASSERT_TRUE(platform::UdevDeviceNotifier::TopLevelUsage(vendor, page, usage));
    EXPECT_EQ(page, 0xFF01);
    EXPECT_EQ(usage, 0x0010);
    const std::vector<uint8_t> mouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01};
    ASSERT_TRUE(platform::UdevDeviceNotifier::TopLevelUsage(mouse, page, usage));
    EXPECT_EQ(usage, 0x0002);
    // Item 0x06 needs two data bytes but has only one.
    EXPECT_FALSE(platform::UdevDeviceNotifier::TopLevelUsage({0x06, 0x01}, page, usage)); // cut short
    EXPECT_FALSE(platform::UdevDeviceNotifier::TopLevelUsage({}, page, usage));
}

// hidraw sends a short buffer as it is; the mouse expects its whole 64-byte output report.
TEST(HidapiTransport, WritesArePaddedToTheOutputReport)
{
    using platform::HidapiTransport;
    // Vendor collection: 64-byte input and output reports, no report IDs.
    const std::vector<uint8_t> vendor = {0x06, 0x01, 0xFF, 0x09, 0x10, 0xA1, 0x01, 0x75, 0x08, 0x95,
                                         0x40, 0x09, 0x01, 0x81, 0x02, 0x09, 0x01, 0x91, 0x02, 0xC0};
    // Report size 8 bits times count 64, in one output item and without report IDs, gives 64 bytes
    // under ID 0.
    const auto lengths = HidapiTransport::OutputReportLengths(vendor);
    EXPECT_EQ(lengths, (std::map<uint8_t, size_t>{{0, 64}}));
    // The padded length of a 33-byte write is 65: the 64-byte report plus its leading report-ID
    // byte. A write already that long is left as it is.
    EXPECT_EQ(HidapiTransport::PaddedWriteLength(lengths, 0, 33), 65u);
    EXPECT_EQ(HidapiTransport::PaddedWriteLength(lengths, 0, 65), 65u);
    // Report IDs count per report; an input-only descriptor or a cut one pads nothing.
    const std::vector<uint8_t> ids = {0x85, 0x02, 0x75, 0x08, 0x95, 0x07, 0x91, 0x02,
                                      0x85, 0x05, 0x95, 0x02, 0x91, 0x02, 0x91, 0x02};
    // ID 2 has 7 bytes in one output item; ID 5 has 2 bytes in each of two output items, giving 4.
    EXPECT_EQ(HidapiTransport::OutputReportLengths(ids), (std::map<uint8_t, size_t>{{2, 7}, {5, 4}}));
    // Report ID 9 is not in the map, so the 3-byte write keeps its length.
    EXPECT_EQ(HidapiTransport::PaddedWriteLength(HidapiTransport::OutputReportLengths(ids), 9, 3), 3u);
    EXPECT_TRUE(HidapiTransport::OutputReportLengths({0x75, 0x08, 0x95, 0x40, 0x81, 0x02}).empty());
    // Item 0x96 announces two data bytes and only one follows, so the descriptor is cut.
    EXPECT_TRUE(HidapiTransport::OutputReportLengths({0x75, 0x08, 0x96, 0x40}).empty());
}

TEST(DeviceId, SignedBytesAndEarlyEnd)
{
    uint8_t info[65] = {};
    std::memcpy(info + 4, "AB\0D", 4);
    // The id starts at byte 4 and ends at the first zero byte, so the D after it is dropped.
    EXPECT_EQ(DeviceIdFromInfo(info), L"AB");
    info[4] = 0xC8;
    // 0xC8 is 200, read as the signed byte 200 - 256 = -56.
    EXPECT_EQ(DeviceIdFromInfo(info), std::wstring(1, static_cast<wchar_t>(-56)) + L"B");
}

} // namespace

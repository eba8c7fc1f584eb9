/*
 * Runs DeviceTaskWorker against the simulated mouse, a settings database in a temporary home and a
 * Recorder that logs every observer call as a string. Most tests enqueue DeviceTask codes and run
 * passes by hand with RunPass or Drain. They then compare the command codes the simulator saw
 * written, the sleeps on the fixture's clock and the ordered observer calls. A ReadArrived task
 * usually comes first: it identifies mouse type 101, picks the profile that Setting reads, and
 * fills the store that the write tasks then send from. Two tests start the worker's own thread
 * with the real clock to check Start and Stop, and that Stop does not wait out a silent version
 * check.
 */
#include "LocalHttpServer.h"
#include "SimDeviceFixture.h"

#include "app/device/CommandFrames.h"
#include "app/device/DeviceObserver.h"
#include "app/device/DeviceTaskWorker.h"
#include "app/device/SensorTable.h"
#include "app/device/VersionCheck.h"
#include "app/store/SettingsStore.h"
#include "platform/DeviceNotifier.h"
#include "platform/Paths.h"
#include "platform/UserRegistry.h"

#include <chrono>
#include <thread>

namespace {

// Logs each observer callback as short text under a mutex, because the threaded tests write from
// the worker thread while the test thread reads. Calls hands back a copy, so a comparison never
// sees a list that is still growing.
class Recorder : public DeviceObserver
{
public:
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }
    // Searches a copy taken by Calls, so the lock is held only while copying.
    bool Has(const std::string& call)
    {
        for (const auto& c : Calls())
            if (c == call) return true;
        return false;
    }

    void OnDeviceSelected(int t) override { Add("selected " + std::to_string(t)); }
    void OnShowView(ConnectionMode m) override { Add("view " + std::to_string(int(m))); }
    void OnRefreshButtonPage() override { Add("buttons"); }
    void OnRefreshMacroPage() override { Add("macros"); }
    void OnRefreshPerformancePage() override { Add("performance"); }
    void OnRefreshLightingPage() override { Add("lighting"); }
    void OnDeviceInformation(int t, int r) override
    {
        Add("info " + std::to_string(t) + " " + std::to_string(r));
    }
    void OnBatteryInfo(int l, int c) override
    {
        Add("battery " + std::to_string(l) + " " + std::to_string(c));
    }
    // The two name strings are dropped; only sensor code, range and slider value are recorded, for
    // example "sensor 17 50 24000 232".
    void OnSensorRange(int s, int lo, int hi, const std::wstring&, const std::wstring&, int slider) override
    {
        Add("sensor " + std::to_string(s) + " " + std::to_string(lo) + " " + std::to_string(hi) + " " +
            std::to_string(slider));
    }
    void OnDpiCount(int c) override { Add("dpi count " + std::to_string(c)); }
    void OnDpiIndex(int i) override { Add("dpi index " + std::to_string(i)); }
    void OnDpiSlider(int v) override { Add("slider " + std::to_string(v)); }
    void OnDpiPopup(int d) override { Add("popup " + std::to_string(d)); }
    void OnDeviceState(int t, ConnectionMode m, OnlineState o) override
    {
        Add("state " + std::to_string(t) + " " + std::to_string(int(m)) + " " + std::to_string(int(o)));
    }
    void OnShowEmptyState(bool e) override { Add(e ? "empty" : "list"); }
    // The keepGoing flag is ignored here; only the device type is logged.
    void OnVersionCheck(int t, const std::atomic<bool>*) override { Add("version " + std::to_string(t)); }
    void OnSelectFirstButton() override { Add("first button"); }
    void OnCloseUpdateTip() override { Add("close tip"); }
    void OnApplyPointerSetting() override { Add("pointer"); }
    void OnDpiStage(int stage, int dpi, platform::ui::ColorRef) override
    {
        Add("stage " + std::to_string(stage) + " " + std::to_string(dpi));
    }

private:
    void Add(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Adds three things to the simulated mouse: a registry key for the device, a settings folder with
// its db subfolder, and an opened device database. A worker is bound to the manager singleton, the
// store and the Recorder.
class TaskWorker : public SimDeviceFixture
{
protected:
    void SetUp() override
    {
        SimDeviceFixture::SetUp();
        platform::UserRegistry::CreateKey(platform::DeviceName());
        settings = home.Folder().Path() + "/settings/";
        platform::MakeFolders(settings + "db");
        ASSERT_TRUE(store.OpenDeviceDatabase(settings, L"vector"));
    }
    // The worker is stopped before the store closes, so no pass of a running worker thread reaches
    // a closed database.
    void TearDown() override
    {
        worker.Stop();
        store.CloseDatabase();
        SimDeviceFixture::TearDown();
    }
    // Runs passes until the queue is empty.
    void Drain()
    {
        // Capped at 20 passes so a task that keeps requeueing cannot hang a test; tests that need
        // an empty queue check QueueSize themselves.
        for (int i = 0; i < 20 && worker.QueueSize() > 0; ++i)
            worker.RunPass();
    }
    // Byte 1 of each written frame is its command code; a frame shorter than two bytes counts as
    // 0.
    std::vector<uint8_t> CommandCodes()
    {
        std::vector<uint8_t> codes;
        for (const auto& w : sim.Written())
            codes.push_back(w.size() > 1 ? w[1] : 0);
        return codes;
    }
    // Reads from the profile the worker currently holds, so it is meaningful only after a read
    // task has chosen one.
    int Setting(const wchar_t* key) { return store.GetSettingInt(worker.State().profile, key); }

    ScopedXdgHome home;
    std::string settings;
    SettingsStore store;
    Recorder observer;
    // Declared after store and observer, so both are constructed before the worker that refers to
    // them.
    DeviceTaskWorker worker{HidDeviceManager::Instance(), store, observer};
};

// Codes outside the enum, and FirmwareUpdate, leave the queue without writing a frame or calling
// the observer.
TEST_F(TaskWorker, UnknownCodesLeaveTheQueueWithoutEffect)
{
    // Values outside the list reach the queue only through a cast, as from an old trace.
    for (int code : {15, 19, 0, -4, 99})
        worker.Enqueue(static_cast<DeviceTask>(code));
    worker.Enqueue(DeviceTask::FirmwareUpdate);
    Drain();
    EXPECT_EQ(worker.QueueSize(), 0u);
    EXPECT_TRUE(sim.Written().empty());
    EXPECT_TRUE(observer.Calls().empty());
}

// ReadArrived copies the mouse's settings into the profile. dpiIndexCount 0x24 splits into index 2
// (high nibble) and count 4 (low nibble). Levels come home at 50 DPI per raw step (40 gives 2000,
// 60 gives 3000). A level that would read below 50 is not stored.
TEST_F(TaskWorker, ReadTaskBringsTheMouseSettingsHomeOnce)
{
    SimMemory m = sim.Memory();
    m.reportRate = 4;
    m.dpiIndexCount = 0x24;         // stage 2 of 4
    m.dpiLevels[0] = {0, 0, 40, 0}; // level 0 is read from its Y pair: 2000 DPI
    m.dpiLevels[1] = {60, 0, 0, 0}; // 3000 DPI
    m.dpiLevels[2] = {0, 0, 0, 0};  // would read below 50: the stored value stays
    m.liftoffHeight = 0xFF;         // stored as 1
    sim.SetMemory(m);

    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    EXPECT_EQ(Setting(L"report_rate"), 4);
    EXPECT_EQ(Setting(L"report_rate_wireless"), 4);
    EXPECT_EQ(Setting(L"dpi_index"), 2);
    EXPECT_EQ(Setting(L"dpi_count"), 4);
    EXPECT_EQ(Setting(L"dpi_group0_value"), 2000);
    EXPECT_EQ(Setting(L"dpi_group1_value"), 3000);
    EXPECT_GE(Setting(L"dpi_group2_value"), 50);
    EXPECT_EQ(Setting(L"liftoff_height"), 1);
    // WasRead(101) marks the type as read, which later ReadArrived tasks check before sending read
    // requests.
    EXPECT_TRUE(worker.WasRead(101));
    const DeviceState state = worker.State();
    EXPECT_TRUE(state.devicePresent);
    EXPECT_EQ(state.sensorCode, 17);
    // Battery 80 and sensor code 17 come from the simulated device information, the same 17 found
    // in byte 10 of its reply.
    EXPECT_EQ(state.battery, 80);
    EXPECT_EQ(state.reportRateCount, 7);

    // The last seven calls close the read: battery, the four page refreshes, device information
    // for type 101, and the version check.
    const auto calls = observer.Calls();
    const std::vector<std::string> tail(calls.end() - 7, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"battery 80 0", "buttons", "macros", "performance", "lighting",
                                              "info 101 259", "version 101"}));
    EXPECT_TRUE(observer.Has("sensor 17 50 24000 232"));

    // The same device type again: no read requests go out.
    sim.ClearWritten();
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    // On the repeated read only 0x30 frames, the device-info request, go out.
    for (uint8_t code : CommandCodes())
        EXPECT_TRUE(code == 0x30) << int(code);
}

TEST_F(TaskWorker, ReadTaskStopsWhenTheMouseIsNotIdentified)
{
    // The receiver is found but its mouse is off, so it stays unidentified: whether a model was
    // remembered or not, nothing is selected, no profile is touched and nothing is read.
    Configure("usb=0,online=0");
    // A stored DeviceType of 0 and one of 101 must give the same outcome.
    for (int saved : {0, 101}) {
        platform::UserRegistry::WriteInt(platform::DeviceName(), L"DeviceType", saved);
        observer.Clear();
        worker.Enqueue(DeviceTask::ReadArrived);
        Drain();
        EXPECT_TRUE(worker.State().devicePresent) << saved;
        EXPECT_FALSE(observer.Has("buttons")) << saved;
        EXPECT_FALSE(worker.WasRead(101)) << saved;
        EXPECT_FALSE(Traced("获取鼠标数据异常, 当前模式: 1")) << saved;
    }
}

// WriteProfile sends in this order: buttons 0x09, DPI stages 0x03, DPI colours 0x04, report rate
// 0x02, lift-off 0x06, power 0x07, lighting 0x05. Each command is followed by a 66 ms pause, with
// a 100 ms pause between commands: 7 × 66 plus 6 × 100.
TEST_F(TaskWorker, WholeProfileGoesOutInOrderWithItsPauses)
{
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    const int profile = worker.State().profile;
    ASSERT_GT(profile, 0);
    LightEffectFlags all;
    all.fill(true);
    store.CreateDefaultLightRecords(profile, all); // the lighting page does this on its first load
    store.SetSettingInt(profile, L"report_rate", 2);
    store.SetSettingInt(profile, L"dpi_group0_value", 20000); // clamped to 12000 for sensor 17... its max
    store.SetSettingInt(profile, L"dpi_index", 1);
    store.SetSettingInt(profile, L"dpi_count", 3);
    store.SetSettingInt(profile, L"liftoff_height", 2);
    store.SetSettingInt(profile, L"button_respondtime", 8);
    sim.ClearWritten();
    const auto sleepsBefore = clock.Sleeps().size();

    worker.Enqueue(DeviceTask::WriteProfile);
    Drain();
    const std::vector<uint8_t> expected = {0x09, 0x03, 0x04, 0x02, 0x06, 0x07, 0x05};
    EXPECT_EQ(CommandCodes(), expected);
    const auto sleeps = clock.Sleeps();
    const std::vector<int> pauses(sleeps.begin() + static_cast<long>(sleepsBefore), sleeps.end());
    EXPECT_EQ(pauses, (std::vector<int>{66, 100, 66, 100, 66, 100, 66, 100, 66, 100, 66, 100, 66}));

    const SimMemory m = sim.Memory();
    EXPECT_EQ(m.reportRate, 2);
    // dpi_index 1 and dpi_count 3 pack as 0x13, index in the high nibble.
    EXPECT_EQ(m.dpiIndexCount, 0x13);
    // The clamped DPI is converted to the sensor's raw form; only its low byte is checked, in the
    // first entry of level 0.
    const int raw = DpiToRaw(17, ClampDpi(17, 20000));
    EXPECT_EQ(m.dpiLevels[0][0], raw & 0xFF);
    EXPECT_EQ(m.liftoffHeight, 2);
    EXPECT_EQ(m.buttonRespondTime, 8);

    // Read back into a fresh run: the values come home.
    store.SetSettingInt(profile, L"report_rate", 0);
    store.SetSettingInt(profile, L"dpi_index", 0);
    // ClearReadTypes forgets that type 101 was read, so the next ReadArrived sends its read
    // requests again instead of only the info request.
    worker.ClearReadTypes();
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    EXPECT_EQ(Setting(L"report_rate"), 2);
    EXPECT_EQ(Setting(L"dpi_index"), 1);
    EXPECT_EQ(Setting(L"dpi_group0_value"), RawToDpi(17, raw));
}

// Each task code against an identified mouse: the commands it sends, the pauses it takes and
// what the pages are told, in order.
TEST_F(TaskWorker, EachTaskCodeRunsItsSteps)
{
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    const int profile = worker.State().profile;
    LightEffectFlags all;
    all.fill(true);
    store.CreateDefaultLightRecords(profile, all);
    store.SetSettingInt(profile, L"dpi_count", 3);
    store.SetSettingInt(profile, L"dpi_index", 2);
    // Seven stage values 100 to 700. Stage 2, the chosen index, is therefore 300 DPI, which the
    // ResetDpi slider call is built from.
    for (int stage = 0; stage < 7; ++stage)
        store.SetSettingInt(profile, DpiValueKey(stage), 100 * (stage + 1));
    // A macro of A down then A up, assigned to key code 4 as macro type 4. MarkPendingMacro(4)
    // below makes the first WriteButtons send the macro (0x08) before the buttons.
    const int macro = store.AddMacro(L"tap");
    store.SaveMacroEvents(
        {{0, macro, MacroEventKeyDown, 0, L"", 'A', 0}, {0, macro, MacroEventKeyUp, 1, L"", 'A', 0}});
    KeyAssignmentRecord key;
    key.profile = profile;
    key.key_code = 4;
    key.macro_type = 4;
    key.macro_value = macro;
    store.SaveKeyAssignment(key);

    using Calls = std::vector<std::string>;
    const Calls pages = {"buttons", "macros", "performance", "lighting"};
    // task4 is what ReadChosenDevice reports for a type already read. It covers the pages, battery
    // and sensor, battery again, the pages once more, and device information.
    Calls task4 = pages;
    task4.insert(task4.end(), {"battery 80 100", "sensor 17 50 24000 232", "battery 80 0"});
    task4.insert(task4.end(), pages.begin(), pages.end());
    task4.push_back("info 101 259");
    Calls task18;
    for (int stage = 0; stage < 7; ++stage)
        task18.push_back("stage " + std::to_string(stage) + " " + std::to_string(100 * (stage + 1)));
    task18.insert(task18.end(),
                  {"dpi count 3", "dpi index 2", "slider " + std::to_string(DpiToSliderValue(17, 300))});
    struct Case
    {
        DeviceTask task;
        std::vector<uint8_t> commands;
        std::vector<int> pauses;
        Calls calls;
    } cases[] = {
        {DeviceTask::WriteLighting, {0x05}, {66}, {}},
        {DeviceTask::WriteDpi, {0x03}, {66}, {}},
        {DeviceTask::WriteDpiColours, {0x04}, {66}, {}},
        {DeviceTask::WriteReportRate, {0x02}, {66}, {}},
        {DeviceTask::WriteLiftOffSensor, {0x06}, {66}, {}},
        {DeviceTask::WritePower, {0x07}, {66}, {}},
        {DeviceTask::WriteButtons, {0x08, 0x09}, {66, 66}, {}}, // the marked button's new macro goes first
        {DeviceTask::WriteButtons, {0x09}, {66}, {}},           // and only once
        {DeviceTask::ResetDpi, {0x03, 0x04}, {66, 10, 66}, task18},
        {DeviceTask::CloseUpdateTip, {}, {100, 100}, {"close tip"}},
        {DeviceTask::ApplyPointerSetting, {}, {}, {"pointer"}},
        {DeviceTask::ReadChosenDevice, {}, {}, task4}, // the type was read already: no read requests
    };
    // The cases run in order against one worker, each with exactly one pass. The second
    // WriteButtons depends on the first having consumed the mark.
    worker.MarkPendingMacro(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(DeviceTaskName(c.task));
        sim.ClearWritten();
        observer.Clear();
        const size_t sleepsBefore = clock.Sleeps().size();
        worker.Enqueue(c.task);
        worker.RunPass();
        EXPECT_EQ(CommandCodes(), c.commands);
        const auto sleeps = clock.Sleeps();
        EXPECT_EQ(std::vector<int>(sleeps.begin() + static_cast<long>(sleepsBefore), sleeps.end()), c.pauses);
        EXPECT_EQ(observer.Calls(), c.calls);
    }
}

// The unplug hits the first command of WriteProfile (0x09). That task ends with its trace and no
// reply waits, and the queued WriteDpi also drains without waiting.
TEST_F(TaskWorker, UnplugDuringTheWholeProfileWriteEndsTheTaskQuietly)
{
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    SimFaults unplug;
    unplug.unplugOnNextCommand = true;
    sim.SetFaults(unplug);
    const auto waitsBefore = clock.Waits().size();
    worker.Enqueue(DeviceTask::WriteProfile);
    worker.Enqueue(DeviceTask::WriteDpi);
    Drain();
    EXPECT_EQ(worker.QueueSize(), 0u);
    EXPECT_EQ(clock.Waits().size(), waitsBefore); // no reply waits on a vanished device
    EXPECT_TRUE(Traced("0x09: 设置按键功能失败"));
}

TEST_F(TaskWorker, BadAnswersEndTasksWithTheirTracesAndTheWorkerGoesOn)
{
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    const int profile = worker.State().profile;

    // Never a zero status: every command of the whole-profile write fails after its 50 reads.
    SimFaults rejectAll;
    rejectAll.rejected = 1000;
    sim.SetFaults(rejectAll);
    const int64_t before = clock.ElapsedMs();
    worker.Enqueue(DeviceTask::WriteProfile);
    worker.RunPass();
    // The bound allows each of the seven commands its 66 ms pause plus a full 50 × 30 ms reply
    // window, and six 100 ms pauses between them.
    EXPECT_LE(clock.ElapsedMs() - before, 7 * (66 + 50 * 30) + 6 * 100);
    for (const char* line :
         {"0x09: 设置按键功能失败", "0x04: 设置鼠标DPI颜色数据失败", "0x02: 设置回报率失败",
          "0x02: 设置高级参数失败", "0x07: 设置睡眠时间、移动关闭灯效使能"})
        EXPECT_TRUE(Traced(line)) << line;

    // Garbage and cut answers to a read-back: nothing crashes, the store stays usable.
    SimFaults garbage;
    garbage.garbageReplies = 4;
    garbage.shortReplies = 4;
    garbage.shortLength = 3;
    sim.SetFaults(garbage);
    // ClearReadTypes makes the read task send its requests again, so the garbage and three-byte
    // answers reach the parsing of read results.
    worker.ClearReadTypes();
    worker.Enqueue(DeviceTask::ReadArrived);
    worker.Enqueue(DeviceTask::WriteDpi);
    Drain();
    EXPECT_EQ(worker.QueueSize(), 0u);
    // The profile still resolves and a setting can still be read, so the failed reads left the
    // database usable.
    EXPECT_EQ(store.EnsureProfiles(), profile);
    std::wstring value;
    EXPECT_TRUE(store.GetSetting(profile, L"dpi_count", value));
}

// With neither cable nor receiver configured, the first full read finds no device.
TEST_F(TaskWorker, HotPlugReadsTheArrivingMouseAndNoticesItsRemoval)
{
    Configure("usb=0,receiver=0");
    worker.Enqueue(DeviceTask::ReadAllDevices);
    Drain();
    EXPECT_FALSE(worker.State().devicePresent);

    platform::DeviceNotifier notifier;
    // Each notifier change goes through UpdateUSBDevice, and only a task other than None is
    // queued, as the window would do.
    notifier.Start([&](const platform::DeviceChange& c) {
        const DeviceTask task =
            manager().UpdateUSBDevice(c.kind == platform::DeviceChange::Arrival, c.path, c.usageKnown,
                                      c.usagePage, c.usage, worker.State().devicePresent);
        if (task != DeviceTask::None) worker.Enqueue(task);
    });
    sim.SetNotifier(&notifier);
    sim.Plug(SimTransport::Receiver, true);
    EXPECT_EQ(worker.Queue(),
              std::vector<DeviceTask>{DeviceTask::ReadArrived}); // only the vendor collection counts
    Drain();
    EXPECT_TRUE(worker.State().devicePresent);
    EXPECT_TRUE(worker.WasRead(101));
    // The receiver link gives connection mode 1, the same mode the status test reports.
    EXPECT_EQ(manager().ConnectionModeOfCurrent(), 1);

    sim.Plug(SimTransport::Receiver, false);
    EXPECT_EQ(worker.Queue(), std::vector<DeviceTask>{DeviceTask::ReadAfterRemoval});
    Drain();
    EXPECT_FALSE(worker.State().devicePresent);
    // Removal ends with "view -1", the call the status test also sees when the mouse goes offline.
    EXPECT_EQ(observer.Calls().back(), "view -1");
    sim.SetNotifier(nullptr);
}

// A DPI press arrives as a D2 report that RunPass handles: 0x25 stores index 2 and count 5. The
// pages are told count, index, slider and popup, in that order, using the stage's stored DPI.
TEST_F(TaskWorker, DpiButtonReportsUpdateStoreAndPages)
{
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    observer.Clear();
    sim.PressDpiButton(); // factory memory stage 1 of 5 -> stage 2
    worker.RunPass();
    EXPECT_EQ(Setting(L"dpi_index"), 2);
    EXPECT_EQ(Setting(L"dpi_count"), 5);
    const int dpi = Setting(L"dpi_group2_value");
    EXPECT_EQ(observer.Calls(),
              (std::vector<std::string>{"dpi count 5", "dpi index 2",
                                        "slider " + std::to_string(DpiToSliderValue(17, dpi)),
                                        "popup " + std::to_string(dpi)}));
    EXPECT_TRUE(Traced("mouse notify data: D2 25 00 00 00 00"));

    // The same stage again, and stages the mouse cannot have, change nothing.
    observer.Clear();
    // Memory at 0x15 becomes 0x25 on the press, which is the stage already stored, so nothing is
    // told.
    SimMemory m = sim.Memory();
    m.dpiIndexCount = 0x15;
    sim.SetMemory(m);
    sim.PressDpiButton(); // 0x25 again
    worker.RunPass();
    // No stages, an index beyond the count, and a seventh stage (a mouse has six).
    for (uint8_t odd : {0x70, 0x00, 0x33, 0x98, 0x07, 0x67}) {
        std::vector<uint8_t> report(64, 0);
        report[0] = 0xD2;
        report[1] = odd;
        sim.SendReport(SimTransport::Cable, report);
        worker.RunPass();
    }
    EXPECT_TRUE(observer.Calls().empty());
    EXPECT_EQ(Setting(L"dpi_index"), 2);
}

// With only the receiver, an offline report produces these calls in order: view -1, state for type
// 101 in mode 1 with online state 0, the empty view, and the stored battery with charging 0.
TEST_F(TaskWorker, ReceiverStatusReports)
{
    Configure("usb=0");
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    observer.Clear();

    sim.SetOnline(false);
    worker.RunPass();
    EXPECT_EQ(observer.Calls(),
              (std::vector<std::string>{"view -1", "state 101 1 0", "empty", "battery 80 0"}));
    EXPECT_TRUE(Traced("上报dongle和设备的连接状态: 0"));

    // Connected: task 2 once, however often the receiver says so.
    sim.SetOnline(true);
    worker.RunPass();
    // The online report queues ReadArrived once; after that task runs, a latch keeps further
    // reports from queuing it again.
    EXPECT_EQ(worker.Queue(), std::vector<DeviceTask>{DeviceTask::ReadArrived});
    worker.RunPass(); // runs task 2
    observer.Clear();
    sim.SetBattery(0, false); // a report without a battery level
    worker.RunPass();
    EXPECT_EQ(worker.QueueSize(), 0u); // the latch is set
    EXPECT_FALSE(observer.Has("battery 0 0"));

    // The receiver's battery report is shown; the level and charging flag that the next read
    // task shows first stay those of the device information.
    sim.SetBattery(35, true);
    worker.RunPass();
    EXPECT_TRUE(observer.Has("battery 35 1"));
    // Level 35 and the charging flag are shown but not stored: state keeps battery 80 and charging
    // 0 from the device information.
    EXPECT_EQ(worker.State().battery, 80);
    EXPECT_EQ(worker.State().charging, 0);
}

// FactoryReset sends 0x0F, then the stages, colours and lift-off. The pauses are 66 ms after each
// frame, 10 ms between stages and colours, and 500 ms at the end. The reset clears the profile's
// key assignments and refreshes the pages before selecting the first button.
TEST_F(TaskWorker, FactoryResetRestoresMouseAndStore)
{
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    const int profile = worker.State().profile;
    store.SetSettingInt(profile, L"report_rate", 4);
    KeyAssignmentRecord key;
    key.profile = profile;
    key.key_code = 1;
    key.macro_type = 9;
    key.macro_value = 1;
    store.SaveKeyAssignment(key);
    SimMemory m = sim.Memory();
    m.reportRate = 4;
    sim.SetMemory(m);

    sim.ClearWritten();
    observer.Clear();
    const size_t sleepsBefore = clock.Sleeps().size();
    worker.Enqueue(DeviceTask::FactoryReset);
    Drain();
    EXPECT_EQ(sim.Memory().factoryResets, 1);
    std::vector<KeyAssignmentRecord> keys;
    EXPECT_EQ(store.LoadKeyAssignments(profile, keys), 0);
    // Reset, the DPI stages and colours from the fresh store, lift-off and sensor; the lighting
    // records are gone until the lighting page makes new ones, so no lighting goes out.
    EXPECT_EQ(CommandCodes(), (std::vector<uint8_t>{0x0F, 0x03, 0x04, 0x06}));
    const auto sleeps = clock.Sleeps();
    EXPECT_EQ(std::vector<int>(sleeps.begin() + static_cast<long>(sleepsBefore), sleeps.end()),
              (std::vector<int>{66, 66, 10, 66, 66, 500}));
    const auto calls = observer.Calls();
    const std::vector<std::string> tail(calls.end() - 5, calls.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"buttons", "macros", "performance", "lighting", "first button"}));
}

// The window builds a profile's lighting records later, on its own thread; the worker must not
// wait for that: a first read takes the mouse's lighting and a factory reset sends the
// restored default effect.
TEST_F(TaskWorker, LightingIsReadIntoAndResetFromRecordsTheWorkerMakesItself)
{
    // Only modes 1 and 3 are offered (indexes 0 and 2), so the worker makes records for those two.
    LightEffectFlags offered{};
    offered[0] = offered[2] = true; // modes 1 and 3
    worker.SetLightEffects(offered);
    SimMemory m = sim.Memory();
    m.lightMode = 3;
    m.lightBrightSpeed = 0x21; // brightness 2, speed 1
    sim.SetMemory(m);

    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    const int profile = worker.State().profile;
    LightRecord steady;
    ASSERT_TRUE(store.GetLightRecord(profile, 3, steady));
    EXPECT_EQ(steady.brightness, 2);
    EXPECT_EQ(steady.speed, 1);
    EXPECT_EQ(store.GetActiveLightMode(profile), 3);

    sim.ClearWritten();
    worker.Enqueue(DeviceTask::FactoryReset);
    Drain();
    ASSERT_FALSE(CommandCodes().empty());
    // The lighting frame goes last, after the records the reset restored.
    EXPECT_EQ(CommandCodes().back(), 0x05);
    EXPECT_EQ(sim.Memory().lightMode, 1) << "the restored records make the first effect active";
    EXPECT_EQ(sim.Memory().lightBrightSpeed, 0x42) << "with its default brightness 4 and speed 2";
}

// The callback stands in for the model's defaults and logs each call. ResetDpi applies DPI-only
// defaults to the current profile and keeps report rate 4. FactoryReset applies all defaults to
// profiles 1 to 5, so the rate becomes 1. Both show and send stage 0 at 400 DPI.
TEST_F(TaskWorker, ResetsLayTheModelsDefaultsOverTheProfileBeforeSending)
{
    worker.Enqueue(DeviceTask::ReadArrived);
    Drain();
    const int profile = worker.State().profile;
    std::vector<std::string> applied;
    // Stands in for the device description: stage 1 at 400 DPI, report rate code 1.
    worker.SetProfileDefaults([&](int p, bool dpiOnly) {
        applied.push_back(std::to_string(p) + (dpiOnly ? " dpi" : " all"));
        store.SetSettingInt(p, L"dpi_group0_value", 400);
        if (!dpiOnly) store.SetSettingInt(p, L"report_rate", 1);
    });
    struct Case
    {
        DeviceTask task;
        std::vector<std::string> applied;
        int reportRate;
    } cases[] = {
        {DeviceTask::ResetDpi, {std::to_string(profile) + " dpi"}, 4},
        {DeviceTask::FactoryReset, {"1 all", "2 all", "3 all", "4 all", "5 all"}, 1},
    };
    for (const Case& c : cases) {
        store.SetSettingInt(profile, L"dpi_group0_value", 5000);
        store.SetSettingInt(profile, L"report_rate", 4);
        applied.clear();
        sim.ClearWritten();
        observer.Clear();
        worker.Enqueue(c.task);
        Drain();
        EXPECT_EQ(applied, c.applied) << DeviceTaskName(c.task);
        EXPECT_EQ(Setting(L"report_rate"), c.reportRate) << DeviceTaskName(c.task);
        EXPECT_TRUE(observer.Has("stage 0 400")) << DeviceTaskName(c.task);
        bool sent = false;
        // A DPI frame (0x03) carries stage 0's raw value little-endian in bytes 7 and 8.
        for (const auto& w : sim.Written())
            if (w.size() > 10 && w[1] == 0x03) {
                sent = true;
                EXPECT_EQ(w[7] | (w[8] << 8), DpiToRaw(17, 400)) << DeviceTaskName(c.task);
            }
        EXPECT_TRUE(sent) << DeviceTaskName(c.task);
    }
}

// Start runs passes on the worker's own thread. Tasks are enqueued from another thread, and the
// test polls for up to 4 s (400 × 10 ms) until the queue is empty and type 101 is read.
TEST_F(TaskWorker, RunsOnItsThreadAndStops)
{
    platform::SetClock(nullptr); // real time: the thread sleeps 2 ms between passes
    ASSERT_TRUE(worker.Start());
    std::thread ui([&] {
        worker.Enqueue(DeviceTask::FirmwareUpdate);
        worker.Enqueue(DeviceTask::ReadAllDevices);
    });
    ui.join();
    for (int i = 0; i < 400 && !(worker.QueueSize() == 0 && worker.WasRead(101)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(worker.WasRead(101));
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.IsDone());
}

// The version check runs on the worker; a server that accepts and never answers must not hold
// the window's close for the request's 15 s time-out.
TEST_F(TaskWorker, StoppingAbandonsTheVersionCheckOfASilentServer)
{
    LocalHttpServer server;
    server.StaySilent();
    // Runs the real version check with the worker's keepGoing flag, so Stop can end the fetch.
    // asking is set just before the request blocks on the silent server.
    struct Checker : DeviceObserver
    {
        std::wstring url;
        std::atomic<bool> asking{false};
        void OnVersionCheck(int, const std::atomic<bool>* keepGoing) override
        {
            FetchOptions options; // the real time-outs
            options.keepGoing = keepGoing;
            asking = true;
            FirmwareUpdateState state;
            CheckFirmwareVersion(url, L"103", state, options);
        }
    } checker;
    checker.url = server.Url();
    platform::SetClock(nullptr);
    DeviceTaskWorker threaded{HidDeviceManager::Instance(), store, checker};
    ASSERT_TRUE(threaded.Start());
    threaded.Enqueue(DeviceTask::ReadArrived);
    // Waits up to 5 s for the read task to reach the version check.
    for (int i = 0; i < 500 && !checker.asking; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(checker.asking);
    const auto start = std::chrono::steady_clock::now();
    threaded.Stop();
    // Stop has to return within 2.5 s, far below the request's 15 s time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

} // namespace

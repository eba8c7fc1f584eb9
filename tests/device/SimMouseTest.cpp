/*
 * Tests the simulator itself: SimMemory's text-file persistence, the SimTransport links and plug
 * events as SimDeviceFixture drives them, and SimScenario's key=value parsing. A memory file must
 * round-trip exactly, a bad file must leave the target at factory values, and a failed save must
 * leave no temporary file beside the target. The SimWorld test ties these together. It reopens a
 * memory file with a second transport and feeds the simulator's plug events through a real
 * DeviceNotifier into UpdateUSBDevice.
 */
#include "SimDeviceFixture.h"

#include "platform/DeviceNotifier.h"

#include <filesystem>
#include <fstream>

namespace {

// Each corrupt text fails to load. The target, preset to reportRate 77, comes back equal to
// Factory(), so these failed loads keep neither partial nor earlier values.
TEST(SimMemory, FileRoundTripAndCorruptFiles)
{
    TempFolder folder;
    SimMemory m = SimMemory::Factory();
    m.reportRate = 4;
    m.dpiLevels[3] = {1, 2, 3, 4};
    m.macroPackets[2] = {{2, 0x30, 0x32, 0, 4}, {9, 9}};
    ASSERT_TRUE(m.Save(folder.File("m.txt")));
    SimMemory loaded;
    ASSERT_TRUE(SimMemory::Load(folder.File("m.txt"), loaded));
    EXPECT_TRUE(loaded == m);

    const char* corrupt[] = {"", "something else\n", "korvane-sim-memory 1\nreport_rate=zz\n",
                             "korvane-sim-memory 1\ndpi_levels=0102\n",
                             "korvane-sim-memory 1\nmacro.99=01\n"};
    for (const char* text : corrupt) {
        std::ofstream(folder.File("bad.txt")) << text;
        SimMemory out;
        out.reportRate = 77;
        EXPECT_FALSE(SimMemory::Load(folder.File("bad.txt"), out)) << text;
        EXPECT_TRUE(out == SimMemory::Factory()) << text;
    }
}

TEST(SimMemory, AFailedSaveLeavesNoTemporaryFile)
{
    TempFolder folder;
    // The temporary file is written, but cannot replace a folder of the memory file's name.
    const std::string path = folder.File("mouse.txt");
    std::filesystem::create_directory(path);
    EXPECT_FALSE(SimMemory::Factory().Save(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

using SimWorld = SimDeviceFixture;

// The memory file is written as the fixture changes memory. Pressing the DPI button moves the
// factory stage from 1 of 5 to 2 of 5 (0x25: index in the high nibble, count in the low).
TEST_F(SimWorld, MemoryFileSurvivesRestartAndPlugEventsAreNotified)
{
    TempFolder folder;
    Configure("memory=" + folder.File("mouse.txt"));
    SimMemory m = sim.Memory();
    m.liftoffHeight = 2;
    sim.SetMemory(m);
    RefreshAndUse(101);
    sim.PressDpiButton();

    // A second transport configured from the same file sees what the first saved: lift-off height
    // 2 and dpiIndexCount 0x25.
    SimTransport again;
    SimScenario scenario;
    std::string error;
    ASSERT_TRUE(SimScenario::Parse("memory=" + folder.File("mouse.txt"), scenario, error));
    ASSERT_TRUE(again.Configure(scenario, manager().Definitions(), error));
    EXPECT_EQ(again.Memory().liftoffHeight, 2);
    EXPECT_EQ(again.Memory().dpiIndexCount, 0x25);

    // Every interface of a link hears an unsolicited report, yet the link sent it once.
    ASSERT_TRUE(sim.OpenWireLog(folder.File("wire.txt")));
    sim.PressDpiButton();
    std::ifstream wire(folder.File("wire.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(wire, line);)
        lines.push_back(line.substr(0, 7));
    EXPECT_EQ(lines, (std::vector<std::string>{"in d235", "in d235"})); // cable and receiver

    // With the notifier attached, one unplug and one replug produce six changes. The third, a
    // removal, maps to ReadAfterRemoval, and the sixth maps to ReadArrived.
    platform::DeviceNotifier notifier;
    std::vector<platform::DeviceChange> changes;
    notifier.Start([&](const platform::DeviceChange& c) { changes.push_back(c); });
    sim.SetNotifier(&notifier);
    sim.Plug(SimTransport::Receiver, false);
    sim.Plug(SimTransport::Receiver, true);
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(changes[2].kind, platform::DeviceChange::Removal);
    EXPECT_EQ(manager().UpdateUSBDevice(false, changes[2].path, false, 0, 0, true),
              DeviceTask::ReadAfterRemoval);
    EXPECT_EQ(manager().UpdateUSBDevice(true, changes[5].path, changes[5].usageKnown, changes[5].usagePage,
                                        changes[5].usage, true),
              DeviceTask::ReadArrived);
    sim.SetNotifier(nullptr);
}

// sensor accepts a 0x prefix (0x26 gives 38), and release is read as hex digits (0105 gives
// 0x105). Each bad text fails: a value out of range, an unknown key, a key without a value, an
// over-long devid or a non-numeric sensor.
TEST(SimScenarioParse, KeysAndErrors)
{
    SimScenario s;
    std::string error;
    ASSERT_TRUE(
        SimScenario::Parse("model=201,usb=0,sensor=0x26,release=0105,devid=AB12,battery=55", s, error));
    EXPECT_EQ(s.model, 201);
    EXPECT_FALSE(s.usb);
    EXPECT_EQ(s.sensor, 38);
    EXPECT_EQ(s.release, 0x105);
    for (const char* bad : {"usb=2", "battery=101", "nokey=1", "usb", "devid=TOOLONG", "sensor=x"})
        EXPECT_FALSE(SimScenario::Parse(bad, s, error)) << bad;
}

} // namespace

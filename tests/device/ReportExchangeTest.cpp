/*
 * Drives HidDeviceManager's command exchange against the simulated mouse of SimDeviceFixture,
 * whose clock records every sleep and every timed read wait instead of passing real time. Each
 * test builds a 65-byte frame with Frame, sends it with SendCommand or RequestDeviceInfo, and then
 * checks three things: what the simulator saw written, the pauses and waits on the clock, and what
 * the frame holds afterwards. SimFaults set through sim.SetFaults shape the replies: error
 * statuses, silence, late, short or garbage replies, or an unplug. Most tests call
 * RefreshAndUse(101) first, because a manager that was never opened sends nothing.
 */
#include "SimDeviceFixture.h"

#include <array>
#include <cstring>
#include <numeric>

namespace {

// Builds a zeroed 65-byte frame with the command code in byte 1. After a successful exchange the
// reply overwrites the frame from byte 0, which then repeats the command code, as the tests below
// check.
std::array<uint8_t, 65> Frame(uint8_t command)
{
    std::array<uint8_t, 65> f{};
    f[1] = command;
    return f;
}

// Checksum adds bytes 5 through 31 modulo 256. In the second case 0xFF + 0x02 = 0x101, which keeps
// only 0x01. Bytes 1 to 4 and everything from byte 32 on never enter the sum.
TEST(Checksum, SumsDataBytesFiveToThirtyOne)
{
    struct Case
    {
        std::vector<std::pair<int, uint8_t>> bytes;
        uint8_t expected;
    };
    const Case cases[] = {
        {{}, 0x00},
        {{{5, 0xFF}, {6, 0x02}}, 0x01},
        {{{1, 0x09}, {3, 0x01}, {4, 0x15}}, 0x00},    // header bytes are not summed
        {{{31, 0x10}, {32, 0x77}, {33, 0x55}}, 0x10}, // nor anything from byte 32 on
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 65> f{};
        for (auto [i, v] : c.bytes)
            f[static_cast<size_t>(i)] = v;
        EXPECT_EQ(HidDeviceManager::Checksum(f.data()), c.expected);
    }
}

using ReportExchange = SimDeviceFixture;

// f[4]=1 is outside the sum and f[5]=3 gives a sum of 3 over bytes 5–31. That sum lands in byte
// 32, the last of the 33 bytes written. One 66 ms sleep follows the write, and the reply carries
// status 0 in byte 1.
TEST_F(ReportExchange, ValidReplyAfterPauseAndChecksumWritten)
{
    RefreshAndUse(101);
    sim.ClearWritten();
    const auto sleepsBefore = clock.Sleeps().size();
    auto f = Frame(0x02);
    f[4] = 1;
    f[5] = 3;
    EXPECT_TRUE(manager().SendCommand(f.data(), 33, true));
    const auto written = sim.Written();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].size(), 33u);
    EXPECT_EQ(written[0][32], 3);
    EXPECT_EQ(f[0], 0x02); // the frame now holds the reply
    EXPECT_EQ(f[1], 0x00);
    const auto sleeps = clock.Sleeps();
    ASSERT_EQ(sleeps.size(), sleepsBefore + 1);
    EXPECT_EQ(sleeps.back(), 66);
}

// Reply reads wait 30 ms each, at most 50 times, which makes the 1.5 s window. An error status
// followed by status 0 costs no waits. A reply 100 ms late arrives after four 30 ms waits (120
// ms). A one-byte reply is read but holds no status, so the other 49 reads time out.
TEST_F(ReportExchange, ReplyWaitSequences)
{
    RefreshAndUse(101);
    struct Case
    {
        const char* name;
        SimFaults faults;
        bool ok;
        size_t timedOutReads;
    };
    SimFaults errorFirst;
    errorFirst.errorFirst = 1;
    SimFaults none;
    none.noReply = 1;
    SimFaults late;
    late.lateReplies = 1;
    late.lateMs = 100;
    SimFaults tooShort;
    tooShort.shortReplies = 1;
    tooShort.shortLength = 1;
    const Case cases[] = {
        {"status 1 then status 0", errorFirst, true, 0},
        {"no reply: 50 reads of 30 ms", none, false, 50},
        {"reply within the window", late, true, 4},
        {"one-byte reply is no status", tooShort, false, 49},
    };
    // The cases share one opened manager, so each counts only the waits added since its own start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.SetFaults(c.faults);
        const size_t waitsBefore = clock.Waits().size();
        auto f = Frame(0x12);
        EXPECT_EQ(manager().SendCommand(f.data(), 33, true), c.ok);
        const auto waits = clock.Waits();
        EXPECT_EQ(waits.size() - waitsBefore, c.timedOutReads);
        for (size_t i = waitsBefore; i < waits.size(); ++i)
            EXPECT_EQ(waits[i], 30);
    }
}

// The 2000 ms reply misses the first command's window, so that command fails without touching the
// frame. The stale reply is then read during the second command, which skips it because its byte 0
// is 0x12, not 0x13.
TEST_F(ReportExchange, LateReplyOfAnEarlierCommandIsNotTakenForTheNext)
{
    RefreshAndUse(101);
    SimFaults late;
    late.lateReplies = 1;
    late.lateMs = 2000; // beyond the 1.5 s window
    sim.SetFaults(late);
    auto first = Frame(0x12);
    EXPECT_FALSE(manager().SendCommand(first.data(), 33, true));
    EXPECT_EQ(first[1], 0x12); // nothing read: the caller's frame is unchanged
    auto second = Frame(0x13);
    EXPECT_TRUE(manager().SendCommand(second.data(), 33, true));
    EXPECT_EQ(second[0], 0x13); // its own answer, after the stale one of the first command
}

// Reports the receiver or mouse send on their own while a command waits: none is the answer,
// and the status and DPI reports reach the notification handling afterwards, in order.
TEST_F(ReportExchange, OnlyTheAnswerToTheCommandEndsTheWait)
{
    using Report = std::vector<uint8_t>;
    struct Case
    {
        const char* name;
        std::vector<Report> before; // arrive ahead of the answer
        bool answered;              // the mouse answers at all
        bool ok;
        std::vector<Report> notified;
    };
    const Report asleep = {0xD1, 0x00, 0x50, 0x00}; // status 0 in byte 1, like an answer
    const Report battery = {0xD1, 0x01, 0x20, 0x01};
    const Report dpi = {0xD2, 0x23};
    const Report stale = {0x13, 0x00, 0x00, 0x00, 0x7F}; // answer of an earlier read
    const Case cases[] = {
        {"mouse asleep report", {asleep}, true, true, {asleep}},
        {"battery then DPI", {battery, dpi}, true, true, {battery, dpi}},
        {"late answer of another command", {stale}, true, true, {}},
        {"status report and no answer", {asleep}, false, false, {asleep}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unsolicited reports are queued on the cable link before the command goes out, so
        // they are already waiting when the reply read starts.
        RefreshAndUse(101);
        for (const Report& r : c.before)
            sim.SendReport(SimTransport::Cable, r);
        SimFaults faults;
        faults.noReply = c.answered ? 0 : 1;
        sim.SetFaults(faults);
        auto f = Frame(0x12);
        EXPECT_EQ(manager().SendCommand(f.data(), 33, true), c.ok);
        if (c.ok) EXPECT_EQ(f[0], 0x12);
        // Status (0xD1) and DPI (0xD2) reports come out of PollNotification in arrival order. The
        // stale 0x13 answer is not queued at all, as the final empty poll shows.
        for (const Report& expected : c.notified) {
            uint8_t buffer[65] = {};
            int type = 0;
            ASSERT_TRUE(manager().PollNotification(buffer, type));
            EXPECT_EQ(Report(buffer, buffer + expected.size()), expected);
        }
        uint8_t rest[65] = {};
        int type = 0;
        EXPECT_FALSE(manager().PollNotification(rest, type)) << int(rest[0]);
    }
}

// A 65-byte send is written in full; byte 40 lies past the checksum range, so it travels unchanged
// without entering the sum.
TEST_F(ReportExchange, LongFramesAreWrittenAndReadWhole)
{
    RefreshAndUse(101);
    sim.ClearWritten();
    auto f = Frame(0x05);
    f[4] = 24;
    f[40] = 0xAB; // beyond the checksum: travels, is not summed
    EXPECT_TRUE(manager().SendCommand(f.data(), 65, true));
    ASSERT_EQ(sim.Written().back().size(), 65u);
    EXPECT_EQ(sim.Written().back()[40], 0xAB);
}

// SendCommand fails without writing anything in two cases: before the manager is opened, and when
// the only receiver is offline and so gives no handle.
TEST_F(ReportExchange, NothingIsSentWithoutAnOpenedManagerOrHandle)
{
    auto f = Frame(0x02);
    EXPECT_FALSE(manager().SendCommand(f.data(), 33, true)); // not opened
    Configure("usb=0,online=0");
    RefreshAndUse(101); // only an offline receiver: no handle
    sim.ClearWritten();
    EXPECT_FALSE(manager().SendCommand(f.data(), 33, true));
    EXPECT_TRUE(sim.Written().empty());
}

// The unplug fault drops the device on the write, so SendCommand returns at once with no 30 ms
// reply waits, and the next write already fails.
TEST_F(ReportExchange, UnplugInTheMiddleOfACommandFailsAtOnce)
{
    RefreshAndUse(101);
    SimFaults unplug;
    unplug.unplugOnNextCommand = true;
    sim.SetFaults(unplug);
    const size_t waitsBefore = clock.Waits().size();
    auto f = Frame(0x12);
    EXPECT_FALSE(manager().SendCommand(f.data(), 33, true));
    EXPECT_EQ(clock.Waits().size(), waitsBefore); // no 1.5 s wait for a vanished device
    auto g = Frame(0x12);
    EXPECT_FALSE(manager().SendCommand(g.data(), 33, true)); // the write fails now
}

// Twenty commands use up the twenty garbage replies, and their results are ignored. Afterwards
// RequestDeviceInfo with no handle still returns the stored copy.
TEST_F(ReportExchange, GarbageRepliesNeverCrash)
{
    RefreshAndUse(101);
    SimFaults garbage;
    garbage.garbageReplies = 20;
    sim.SetFaults(garbage);
    for (int i = 0; i < 20; ++i) {
        auto f = Frame(0x13);
        manager().SendCommand(f.data(), 65, true);
    }
    uint8_t info[65];
    ASSERT_TRUE(manager().RequestDeviceInfo(info, nullptr));
}

// A device-info request sleeps 20 ms twice. Its reply carries KV01 in bytes 4–7, 17 in byte 10 and
// 1 in byte 14.
TEST_F(ReportExchange, RequestDeviceInfoTimingAndStoredCopy)
{
    RefreshAndUse(101);
    HidHandle handle = manager().CurrentHandle();
    ASSERT_NE(handle, nullptr);
    const size_t sleepsBefore = clock.Sleeps().size();
    uint8_t info[65];
    ASSERT_TRUE(manager().RequestDeviceInfo(info, handle));
    const auto sleeps = clock.Sleeps();
    EXPECT_EQ(std::vector<int>(sleeps.begin() + static_cast<long>(sleepsBefore), sleeps.end()),
              (std::vector<int>{20, 20}));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info + 4), 4), "KV01");
    EXPECT_EQ(info[10], 17);
    EXPECT_EQ(info[14], 1);

    // A receiver status report waiting on the handle is not taken for the answer.
    sim.SendReport(SimTransport::Cable, {0xD1, 0x00, 0x50, 0x00});
    // The status report queued just before is skipped, and byte 0 of the accepted reply is the
    // info command code 0x30.
    ASSERT_TRUE(manager().RequestDeviceInfo(info, handle));
    EXPECT_EQ(info[0], 0x30);
    EXPECT_EQ(info[10], 17);

    // Without a handle: the stored reply of the current record.
    uint8_t stored[65] = {};
    // A null handle sends nothing and copies the reply stored for the current record, so its first
    // 15 bytes match the live answer.
    ASSERT_TRUE(manager().RequestDeviceInfo(stored, nullptr));
    EXPECT_EQ(std::memcmp(stored, info, 15), 0);

    SimFaults none;
    none.noReply = 1;
    sim.SetFaults(none);
    EXPECT_FALSE(manager().RequestDeviceInfo(info, handle));
    // Type 999 has no stored record, so the handle-less request fails as the live one did without
    // a reply.
    manager().SetCurrentDeviceType(999);
    EXPECT_FALSE(manager().RequestDeviceInfo(stored, nullptr));
}

} // namespace

/*
 * Runs the CLI's devices command against hardware simulated through --simulate options. It checks
 * exact stdout listings, exit statuses and one-line stderr messages that start with the program
 * name, plus the wire log and trace files a run writes. Each test builds one CliRunner and runs
 * all its cases through it in turn.
 */
#include "CliRunner.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(DevicesCommand, ListsTheInterfacesOfEachScenario)
{
    CliRunner cli;
    struct Case
    {
        const char* args;
        const char* out;
    };
    // Plain --simulate lists four interfaces. With usb=0 only the two 2.4G lines remain, and they
    // carry the model, id and release that the default 2.4G lines leave as 0 and -. model and
    // devid replace the 101 and KV01 columns and the 1209 product number.
    const Case cases[] = {
        {"--simulate devices", "0 1209:0001 USB 101 1 KV01 0103\n"
                               "1 1209:0001 USB 101 1 KV01 0103\n"
                               "2 1209:0002 2.4G 0 1 - 0103\n"
                               "3 1209:0002 2.4G 0 1 - 0103\n"},
        {"--simulate=usb=0,release=0207 devices", "0 1209:0002 2.4G 101 1 KV01 0207\n"
                                                  "1 1209:0002 2.4G 101 1 KV01 0207\n"},
        {"--simulate=model=201,devid=KT02 devices", "0 1209:0003 USB 201 1 KT02 0103\n"
                                                    "1 1209:0003 USB 201 1 KT02 0103\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = cli.Run(c.args);
        // The failure message carries stderr so that a failed case shows why.
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(DevicesCommand, ExitStatusAndOneLineMessages)
{
    CliRunner cli;
    struct Case
    {
        const char* args;
        int status;
    };
    // Status 2 covers malformed command lines: none at all, an unknown command or option, a bad
    // --simulate value and an extra argument. The scenario with both usb and receiver at 0 fails
    // with status 1.
    const Case cases[] = {
        {"", 2},
        {"--simulate nosuchcommand", 2},
        {"--bogus devices", 2},
        {"--simulate=usb=3 devices", 2},
        {"--wire-log=x.txt devices", 2},
        {"--simulate devices extra", 2},
        {"--simulate=usb=0,receiver=0 devices", 1},
        {"--simulate=model=999 devices", 2}, // a bad option value like any other
    };
    for (const Case& c : cases) {
        const CliResult r = cli.Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
        // rfind starting at position 0 can only match at the start, so this checks a prefix. It
        // yields 0 on a match and npos otherwise.
        EXPECT_EQ(r.err.rfind("korvane-cli: ", 0), 0u) << r.err;
    }
}

TEST(DevicesCommand, WhyNoMouseCanBeUsed)
{
    CliRunner cli;
    const std::string trace = cli.File("trace.txt");
    const std::string access =
        "korvane-cli: attached but not accessible: install the udev rule with \"sudo cp ";
    const std::string off = "korvane-cli: no identified mouse (is it switched on?)\n";
    struct Case
    {
        const char* args;
        std::string err; // its beginning
    };
    // A receiver whose mouse is off selects no model, so no command works on a database; a mouse
    // the user may not open is named as such, with the way to allow it.
    const Case cases[] = {
        {"--simulate=usb=0,online=0 status", off}, {"--simulate=usb=0,online=0 read", off},
        {"--simulate=usb=0,online=0 apply", off},  {"--simulate=access=0 devices", access},
        {"--simulate=access=0 status", access},    {"--simulate=access=0,usb=0 read", access},
        {"--simulate=access=0 watch 0", access},
    };
    for (const Case& c : cases) {
        // The trace is removed first so the later check sees only this run. Reading a file that
        // was not written yields an empty string.
        std::remove(trace.c_str());
        const CliResult r = cli.Run(std::string("--trace=") + trace + " " + c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        // substr clips to the length of r.err, so a shorter message fails the comparison instead
        // of throwing.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
        EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
        // None of these failures may reach the settings store, shown by its absence from the
        // trace.
        EXPECT_EQ(CliRunner::Read(trace).find("settings store:"), std::string::npos) << c.args;
    }
    // The access message ends with the full command that installs the rule and reloads udev. That
    // ending is checked once, here.
    EXPECT_NE(
        cli.Run("--simulate=access=0 status")
            .err.find(
                "/lib/udev/rules.d/70-korvane.rules /etc/udev/rules.d/ && sudo udevadm control --reload && "
                "sudo udevadm trigger\"\n"),
        std::string::npos);
}

TEST(DevicesCommand, WireLogAndTraceFile)
{
    CliRunner cli;
    const std::string wire = cli.File("wire.txt");
    const std::string trace = cli.File("trace.txt");
    const CliResult r = cli.Run("--simulate=receiver=0,sensor=5,battery=42 --wire-log=" + wire +
                                " --trace=" + trace + " devices");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = CliRunner::Read(wire);
    // The 0x30 request as written (33 bytes) and the 64-byte answer: id "KV01", bytes 8-9,
    // sensor 5, rate capability 0x40, not charging, battery 42, connected.
    const std::string request = "out 0030" + std::string(31 * 2, '0') + "\n";
    // 13 bytes, then 2 more, then 49 zero bytes make the 64 of the answer.
    const std::string reply = "in 300000004b5630310001054000"
                              "2a01" +
                              std::string(49 * 2, '0') + "\n";
    // The request and answer pair appears twice, matching the two devices the trace reports.
    EXPECT_EQ(log, request + reply + request + reply);
    const std::string lines = CliRunner::Read(trace);
    EXPECT_NE(lines.find("========== EnumerateDevice Complete! Total=2, HasUSB=YES ==========\n"),
              std::string::npos);
}

} // namespace

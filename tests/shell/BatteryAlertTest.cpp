/*
 * Feeds BatteryAlert::Update a run of reports and checks that it warns once per discharge. A
 * wireless mouse that is not charging warns when it falls to 15 percent or below, then stays quiet
 * until charging or a high reading re-arms it. Cable readings, 0 and values outside 0 to 100 never
 * warn.
 */
#include "app/shell/BatteryAlert.h"

#include <gtest/gtest.h>

#include <vector>

TEST(BatteryAlert, WarnsOncePerDischargeOfAWirelessMouse)
{
    struct Report
    {
        int level;
        bool charging;
        bool wireless;
        bool warns;
        const char* why;
    };
    const std::vector<Report> reports = {
        {40, false, true, false, "plenty left"},
        {16, false, true, false, "just above the low level"},
        {15, false, true, true, "falls to the low level"},
        {14, false, true, false, "already warned in this discharge"},
        {16, false, true, false, "wavering up again does not re-arm"},
        {15, false, true, false, "...so falling again stays quiet"},
        {0, false, true, false, "an offline mouse reports 0"},
        {12, true, true, false, "charging: never warns, re-arms"},
        {12, false, true, true, "unplugged again while still low"},
        {10, false, false, false, "on its cable"},
        {60, false, true, false, "charged while we did not look: re-arms"},
        {9, false, true, true, "low again"},
        {9, false, false, false, "cable mouse"},
        {101, false, true, false, "not a level"},
        {-1, false, true, false, "not a level"},
    };
    BatteryAlert alert;
    for (const auto& r : reports)
        EXPECT_EQ(alert.Update(r.level, r.charging, r.wireless), r.warns) << r.level << "%: " << r.why;

    // A reading on the cable neither warns nor uses up the warning, so the same low level reported
    // over the receiver still warns.
    BatteryAlert cable;
    EXPECT_FALSE(cable.Update(5, false, false));
    EXPECT_TRUE(cable.Update(5, false, true)) << "the same mouse on its receiver";
}

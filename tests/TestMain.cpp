#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // What the machine's own desktop offers never reaches a test: no session bus unless a test
    // starts its own (PrivateSessionBus), no display scale unless a test asks for one.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-no-session-bus", 1);
    unsetenv("GDK_SCALE");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Reads process figures from the system: monotonic nanoseconds from clock_gettime and resident
 * size from /proc/self/status.
 */
#include "platform/ProcessStats.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace platform {

int64_t MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

long ResidentKb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

} // namespace platform

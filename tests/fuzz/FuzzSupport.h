#pragma once
// What the fuzz targets share: a clock on which every sleep is instant and nothing is
// recorded (a run makes millions of calls), and a private settings home.
#include <cstdlib>
#include <string>

#include "platform/Clock.h"

class InstantClock : public platform::Clock
{
public:
    TimePoint Now() override { return m_now; }
    void SleepMs(int ms) override { m_now += std::chrono::milliseconds(ms > 0 ? ms : 0); }
    bool WaitFor(std::unique_lock<std::mutex>&, std::condition_variable&, int ms,
                 const std::function<bool()>& ready) override
    {
        if (ready()) return true;
        SleepMs(ms);
        return ready();
    }

private:
    TimePoint m_now{};
};

// Points the per-user folders into one temporary folder for the whole run.
inline const std::string& FuzzHome()
{
    static const std::string home = [] {
        char pattern[] = "/tmp/korvane-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string path = made ? made : "/tmp";
        setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        return path;
    }();
    return home;
}

#pragma once
// How often the threads of this process with a given name have been woken: the voluntary
// context switches the kernel counts for each (a thread blocks, something wakes it). A thread
// that sleeps until it has work adds none while nothing happens.
#include <filesystem>
#include <fstream>
#include <string>

inline long ThreadWakeUps(const std::string& threadName)
{
    long total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != threadName) continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

#pragma once
// An X server (Xvfb) of one test's own: a tray that docks only that test's icons, or a server
// the test may end under the program it runs. DISPLAY points at it until the object goes.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace korvane::test {

class PrivateXServer
{
public:
    // screen: Xvfb's "WIDTHxHEIGHTxDEPTH" of screen 0.
    explicit PrivateXServer(const char* screen = "800x600x24")
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
        // Neither output stays open to the test's own: a server left behind by a test that died
        // would otherwise hold the runner's pipe open and the runner would wait for it forever.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // -displayfd: the server takes the first free display number and writes it on fd 3.
        char* argv[] = {
            const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>("3"),
            const_cast<char*>("-screen"),   const_cast<char*>("0"),          const_cast<char*>(screen),
            const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (number.empty()) return;
        const char* saved = std::getenv("DISPLAY");
        m_hadDisplay = saved != nullptr;
        m_savedDisplay = saved ? saved : "";
        setenv("DISPLAY", (":" + number).c_str(), 1);
        m_ok = true;
    }
    ~PrivateXServer()
    {
        if (m_hadDisplay)
            setenv("DISPLAY", m_savedDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
        Stop(SIGTERM);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool Ok() const { return m_ok; }
    // Ends the server with the signal and waits for it: SIGKILL takes it away at once, as a
    // crash or a killed session does, its clients' connections broken under them.
    void Stop(int signal)
    {
        if (m_pid <= 0) return;
        kill(m_pid, signal);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_ok = false;
    bool m_hadDisplay = false;
    std::string m_savedDisplay;
};

} // namespace korvane::test

#pragma once
// End-to-end harness: the real korvane in its own process on the display the tests run on
// (xvfb-run), with the virtual mouse, a private home (HOME, XDG config, data and runtime
// folders), a wire log and a trace file. Tests click and type with real X input (XTestDriver)
// and read back what the program did: its trace lines, the wire log, the per-user settings and
// the settings database.
//
// Adding a scenario for a page: start a KorvaneApp, ChooseDevice(), ClickTab(n), then click the
// page's controls at their client positions (Click) and wait for their effect (WaitForTrace,
// WaitFor on the wire log or the store). Only one program runs on the display at a time: a
// KorvaneApp holds the display's real-input lock for its life so that parallel tests never
// click each other's window.
#include "XTestDriver.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace korvane::test {

class KorvaneApp
{
public:
    using Ms = std::chrono::milliseconds;

    // scenario: the --simulate text (empty for the defaults).
    explicit KorvaneApp(std::string scenario = "");
    ~KorvaneApp(); // kills a program still running, removes the home
    KorvaneApp(const KorvaneApp&) = delete;
    KorvaneApp& operator=(const KorvaneApp&) = delete;

    // False without a display (tests skip then).
    bool DisplayOk() const { return m_x && m_x->Ok(); }
    // Starts the program and waits until its window is mapped and start-up has settled (the
    // mouse was read, or no mouse was found). extraArgs go after the harness's own options.
    bool Start(const std::vector<std::string>& extraArgs = {}, Ms timeout = Ms(20000));
    // Runs another korvane with the same home to its end; its exit status (-1 on time-out).
    int RunAnother(const std::vector<std::string>& args, Ms timeout = Ms(20000));

    XTestDriver& X() { return *m_x; }
    // Closes the test's own connection to the display (no X() after it): a test that ends the
    // X server under the program closes it first, or Xlib would end the test with the server.
    void CloseDisplayConnection() { m_x.reset(); }
    // The program's stderr goes to a file from the next Start on (else to the test's own).
    void CaptureStandardError() { m_captureErrors = true; }
    std::string StandardError() const;
    pid_t Pid() const { return m_pid; }
    XTestDriver::WindowId Window() const { return m_window; }
    // A click at a point of the main window's client area (the design layout's coordinates).
    void Click(int clientX, int clientY);
    void ClickControlOfLayout(unsigned id); // a main-window control by the layout table
    void ClickTab(int tabIndex);
    void ChooseDevice(); // clicks the selected card of the home page until the window takes it

    // Trace lines written so far; WaitForTrace waits for a line containing text, counting only
    // lines after the first `skip` ones.
    std::vector<std::string> TraceLines() const;
    bool WaitForTrace(const std::string& text, size_t skip = 0, Ms timeout = Ms(10000)) const;
    std::string WireLog() const;
    // The per-user settings value (registry stand-in), 0 when missing.
    int Setting(const std::wstring& name) const;
    void SetSetting(const std::wstring& name, const std::wstring& value) const;
    std::string DatabasePath(const std::wstring& model = L"vector") const;

    bool Running();
    // Waits for the program to end; its exit status (-1 on time-out, 128+n for a signal).
    int WaitForExit(Ms timeout = Ms(10000));
    void Signal(int signal);

    const std::string& Home() const { return m_home; }

private:
    std::vector<std::string> Environment() const;
    pid_t Spawn(const std::vector<std::string>& args) const;

    // One program on the display at a time, and no other real-input test beside it (see above).
    DisplayLock m_displayLock;
    std::unique_ptr<XTestDriver> m_x = std::make_unique<XTestDriver>();
    bool m_captureErrors = false;
    std::string m_scenario;
    std::string m_home;
    pid_t m_pid = -1;
    std::optional<int> m_status;
    XTestDriver::WindowId m_window = 0;
};

} // namespace korvane::test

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
#include "platform/ui/Geometry.h"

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
    // The scale a high-resolution desktop asks for (GDK_SCALE), for the next Start; 0 (the
    // default) starts the program with none, whatever the test's own environment says.
    void AskForDisplayScale(int gdkScale) { m_gdkScale = gdkScale; }
    // Screen pixels per logical pixel of the running program, as it reported at start-up.
    double DisplayScale() const { return m_scale; }
    // Starts the program and waits until its window is mapped and start-up has settled (the
    // mouse was read, or no mouse was found). extraArgs go after the harness's own options.
    bool Start(const std::vector<std::string>& extraArgs = {}, Ms timeout = Ms(20000));
    // The same for a start that shows no window (-hide): waits only for start-up to settle.
    bool StartUnseen(const std::vector<std::string>& extraArgs, Ms timeout = Ms(20000));
    // The main window once it is mapped (after StartUnseen), waiting for it.
    bool WaitForWindow(Ms timeout = Ms(10000));
    // The session bus the program gets; by default an address where no bus answers, so that
    // what the test machine's own desktop offers (a tray, a portal) never reaches a test.
    void UseSessionBus(const std::string& address) { m_sessionBus = address; }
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
    // A click at a point of the main window's client area (the design layout's coordinates,
    // in logical pixels: the click lands on the screen pixels that show that point).
    void Click(int clientX, int clientY);
    void ClickControlOfLayout(unsigned id); // a main-window control by the layout table
    // The main window on the screen in logical pixels, as the program itself sees it.
    platform::ui::Rect LogicalWindowRect() const;
    // The screen pixel that shows a logical screen coordinate (the middle one of a block).
    int ToScreen(int logical) const { return int((logical + 0.5) * m_scale); }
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
    // The main window's client area in logical pixels.
    platform::ui::Rect LogicalClient() const;
    pid_t Spawn(const std::vector<std::string>& args) const;
    std::vector<std::string> HarnessArguments(const std::vector<std::string>& extraArgs) const;
    bool WaitForSettled(Ms timeout) const;

    // One program on the display at a time, and no other real-input test beside it (see above).
    DisplayLock m_displayLock;
    std::unique_ptr<XTestDriver> m_x = std::make_unique<XTestDriver>();
    bool m_captureErrors = false;
    std::string m_scenario;
    std::string m_home;
    pid_t m_pid = -1;
    std::optional<int> m_status;
    XTestDriver::WindowId m_window = 0;
    int m_gdkScale = 0;
    std::string m_sessionBus;
    double m_scale = 1;
};

} // namespace korvane::test

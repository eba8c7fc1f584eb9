/*
 * Runs the real program as a child process with a private temporary home and reads back what it
 * leaves there. The constructor makes the home. Start and StartUnseen build the options with
 * HarnessArguments and spawn with the environment from Environment, then poll the trace file until
 * the window shows and start-up settles. Clicks go from logical client coordinates to screen
 * pixels using the scale read from the trace. Running caches the exit status in m_status once
 * waitpid reaps the child; WaitForExit, Signal and the destructor all go through it, and each
 * start resets it.
 */
#include "app/e2e/KorvaneApp.h"

#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "trellis/widgets/CDeviceList.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace korvane::test {

namespace {

// The product name of config.xml: the window's title and the settings folders' name.
const char* kProductName = "Korvane";

// A file not yet written gives an empty string, so readers see no lines rather than an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ToUtf8(const std::wstring& w)
{
    std::string out;
    // Keeps each character's low byte, which matches UTF-8 only for ASCII names and values.
    for (wchar_t c : w)
        out += char(c); // setting names and values are ASCII
    return out;
}

} // namespace

KorvaneApp::KorvaneApp(std::string scenario) : m_scenario(std::move(scenario))
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-e2e-XXXXXX").string();
    // mkdtemp fills in the X's in place; when it fails m_home stays empty, and Start and
    // StartUnseen then return false.
    if (mkdtemp(pattern.data())) m_home = pattern;
    for (const char* sub : {"/config", "/data", "/runtime"})
        std::filesystem::create_directories(m_home + sub);
    // Owner-only access, as the XDG base directory spec asks of XDG_RUNTIME_DIR.
    chmod((m_home + "/runtime").c_str(), 0700);
}

KorvaneApp::~KorvaneApp()
{
    if (m_pid > 0 && Running()) {
        // The child is killed and reaped before its home is removed below.
        kill(m_pid, SIGKILL);
        WaitForExit(Ms(5000));
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!m_home.empty()) std::filesystem::remove_all(m_home, ec);
}

std::vector<std::string> KorvaneApp::Environment() const
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // The test's own home, XDG folders, scale and session bus are dropped so that only the
        // values pushed below reach the program.
        if (name == "HOME" || name.rfind("XDG_", 0) == 0 || name == "GDK_SCALE" ||
            name == "DBUS_SESSION_BUS_ADDRESS")
            continue;
        env.push_back(entry);
    }
    // Set only when asked: AskForDisplayScale(2) adds GDK_SCALE=2, and 0 leaves the variable out
    // altogether.
    if (m_gdkScale > 0) env.push_back("GDK_SCALE=" + std::to_string(m_gdkScale));
    env.push_back("HOME=" + m_home);
    env.push_back("XDG_CONFIG_HOME=" + m_home + "/config");
    env.push_back("XDG_DATA_HOME=" + m_home + "/data");
    env.push_back("XDG_RUNTIME_DIR=" + m_home + "/runtime");
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" +
                  (m_sessionBus.empty() ? "unix:path=" + m_home + "/no-session-bus" : m_sessionBus));
    return env;
}

pid_t KorvaneApp::Spawn(const std::vector<std::string>& args) const
{
    const std::string program = std::string(KORVANE_RUNTIME_DIR) + "/korvane";
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv and envp point into the strings of all and env, which must outlive the posix_spawn
    // call.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = Environment();
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stderr goes to fd 2 in append mode, so a second Start or a RunAnother adds to the same file.
    if (m_captureErrors)
        posix_spawn_file_actions_addopen(&actions, 2, (m_home + "/stderr.log").c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    // A failed spawn gives -1; every caller treats pid <= 0 as no program.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::vector<std::string> KorvaneApp::HarnessArguments(const std::vector<std::string>& extraArgs) const
{
    // The wire log and trace paths here are the files WireLog and TraceLines read back.
    std::vector<std::string> args = {m_scenario.empty() ? "--simulate" : "--simulate=" + m_scenario,
                                     "--wire-log=" + m_home + "/wire.log",
                                     "--trace=" + m_home + "/trace.log"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return args;
}

bool KorvaneApp::Start(const std::vector<std::string>& extraArgs, Ms timeout)
{
    if (!DisplayOk() || m_home.empty()) return false;
    // Forgets the previous run's status so that Running polls the new child.
    m_status.reset();
    m_pid = Spawn(HarnessArguments(extraArgs));
    if (m_pid <= 0) return false;
    // Each wait gets the full timeout, so a start can take up to twice it.
    return WaitForWindow(timeout) && WaitForSettled(timeout);
}

bool KorvaneApp::StartUnseen(const std::vector<std::string>& extraArgs, Ms timeout)
{
    if (!DisplayOk() || m_home.empty()) return false;
    m_status.reset();
    m_pid = Spawn(HarnessArguments(extraArgs));
    return m_pid > 0 && WaitForSettled(timeout);
}

bool KorvaneApp::WaitForWindow(Ms timeout)
{
    const auto window = m_x->FindWindow(kProductName, m_pid, timeout);
    if (!window) return false;
    m_window = *window;
    // The last display-scale line wins; 22 is the length of the prefix, so "window: display scale
    // 1.5" gives 1.5, and no such line leaves 1.
    m_scale = 1;
    for (const std::string& line : TraceLines())
        if (const size_t at = line.find("window: display scale "); at != std::string::npos)
            m_scale = std::stod(line.substr(at + 22));
    return true;
}

bool KorvaneApp::WaitForSettled(Ms timeout) const
{
    // Start-up has settled once the mouse is ready or the window knows there is none.
    return XTestDriver::WaitFor(
        [this] {
            // Rereads the whole trace on each poll. Settled means a line holding both "window:
            // device" and "ready", or a "window: view -1" line.
            for (const std::string& line : TraceLines())
                if (line.find("window: device") != std::string::npos &&
                    line.find("ready") != std::string::npos)
                    return true;
                else if (line.find("window: view -1") != std::string::npos)
                    return true;
            return false;
        },
        timeout);
}

// Leaves m_pid and m_status alone. Polls every 10 ms and returns 128+n for signal n; on time-out
// it kills and reaps the child before returning -1.
int KorvaneApp::RunAnother(const std::vector<std::string>& args, Ms timeout)
{
    const pid_t pid = Spawn(args);
    if (pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(Ms(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

void KorvaneApp::Click(int clientX, int clientY)
{
    const auto rect = m_x->WindowRect(m_window);
    if (!rect) return;
    // ToScreen scales the client point: at scale 2, client x 100 lands 201 pixels right of the
    // window's left edge. A window that is not found gets no click.
    m_x->Click(rect->x + ToScreen(clientX), rect->y + ToScreen(clientY));
    m_x->Flush();
}

platform::ui::Rect KorvaneApp::LogicalWindowRect() const
{
    const auto rect = m_x->WindowRect(m_window);
    if (!rect) return {};
    // Divides by the scale and rounds. A window that is not found gives an empty rectangle, so the
    // layout is then computed for a 0×0 client.
    const auto logical = [this](int screen) { return int(std::lround(screen / m_scale)); };
    return platform::ui::Rect(platform::ui::Point(logical(rect->x), logical(rect->y)),
                              platform::ui::Size(logical(rect->width), logical(rect->height)));
}

platform::ui::Rect KorvaneApp::LogicalClient() const
{
    return platform::ui::Rect(platform::ui::Point(0, 0), LogicalWindowRect().GetSize());
}

void KorvaneApp::ClickControlOfLayout(unsigned id)
{
    const MainLayout layout = MainLayout::Compute(LogicalClient());
    // at throws std::out_of_range for an id the layout table lacks.
    const platform::ui::Rect r = layout.rect.at(id);
    Click(r.CenterPoint().x, r.CenterPoint().y);
}

void KorvaneApp::ClickTab(int tabIndex)
{
    // The strip's 70-pixel tabs follow one another a pixel apart (a hidden tab leaves no gap).
    const MainLayout layout = MainLayout::Compute(platform::ui::Rect(0, 0, 1300, 788));
    const platform::ui::Rect strip = layout.rect.at(mainids::TabStrip);
    Click(strip.left + 35, strip.top + tabIndex * 71 + 35);
}

void KorvaneApp::ChooseDevice()
{
    // One online mouse: its card is centred in the list.
    const MainLayout layout = MainLayout::Compute(LogicalClient());
    const platform::ui::Rect list = layout.rect.at(mainids::DeviceList);
    // Lays out one card, matching the single online mouse.
    const auto cards = DUI::CDeviceList::LayoutCards(list.Width(), list.Height(), 1);
    // The list fills in just after start-up settles: a click that came before the card was
    // there is given again (a busy, sanitised program may take a while to show it).
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The mark is taken before each click so that an earlier " chosen" line never counts.
        // After three failed attempts of 3 s each it returns without a sign, and the caller's own
        // wait tells.
        const size_t mark = TraceLines().size();
        Click(list.left + cards[0].CenterPoint().x, list.top + cards[0].CenterPoint().y);
        if (WaitForTrace(" chosen", mark, Ms(3000))) return;
    }
}

std::vector<std::string> KorvaneApp::TraceLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(m_home + "/trace.log"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool KorvaneApp::WaitForTrace(const std::string& text, size_t skip, Ms timeout) const
{
    return XTestDriver::WaitFor(
        [&] {
            const std::vector<std::string> lines = TraceLines();
            // Lines before index skip are never searched, even when the trace has fewer lines than
            // that.
            for (size_t i = skip; i < lines.size(); ++i)
                if (lines[i].find(text) != std::string::npos) return true;
            return false;
        },
        timeout);
}

std::string KorvaneApp::StandardError() const
{
    return ReadFile(m_home + "/stderr.log");
}

std::string KorvaneApp::WireLog() const
{
    return ReadFile(m_home + "/wire.log");
}

int KorvaneApp::Setting(const std::wstring& name) const
{
    std::istringstream in(ReadFile(m_home + "/config/" + kProductName + "/registry.conf"));
    const std::string key = ToUtf8(name) + "=";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atoi(line.c_str() + key.size());
    return 0;
}

void KorvaneApp::SetSetting(const std::wstring& name, const std::wstring& value) const
{
    const std::string folder = m_home + "/config/" + kProductName;
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/registry.conf", std::ios::app) << ToUtf8(name) << "=" << ToUtf8(value) << "\n";
}

std::string KorvaneApp::DatabasePath(const std::wstring& model) const
{
    // With the default model this is <home>/data/Korvane Files/db/vector_data.db.
    return m_home + "/data/" + kProductName + " Files/db/" + ToUtf8(model) + "_data.db";
}

bool KorvaneApp::Running()
{
    // Once the status is cached, waitpid is not called again on the reaped pid.
    if (m_pid <= 0 || m_status) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        // A signal shows as 128+n: SIGKILL gives 137.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int KorvaneApp::WaitForExit(Ms timeout)
{
    XTestDriver::WaitFor([this] { return !Running(); }, timeout);
    // -1 when the program is still running after the wait.
    return m_status ? *m_status : -1;
}

void KorvaneApp::Signal(int signal)
{
    // Only a running, unreaped child is signalled, so a pid that could be reused never is.
    if (m_pid > 0 && Running()) kill(m_pid, signal);
}

} // namespace korvane::test

#pragma once
// A desktop of one test suite's own: a private X server (PrivateXServer) with the openbox
// window manager on it, and a system tray (trayer, an XEmbed tray) when asked for. DISPLAY
// points at it until the object goes. Windows there are managed as on a user's desktop:
// reparented, minimised, activated and moved by the window manager.
#include "PrivateXServer.h"

#include <sys/types.h>

namespace korvane::test {

class PrivateDesktop
{
public:
    enum class Tray
    {
        None,
        XEmbed
    };
    explicit PrivateDesktop(Tray tray = Tray::None, const char* screen = "1920x1080x24");
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // The server runs and the window manager (and the tray, when asked for) has taken over.
    bool Ok() const { return m_ok; }
    // Ends the tray (its icons lose their dock) or starts one on a desktop that had none.
    void StopTray();
    bool StartTray();

private:
    PrivateXServer m_server;
    pid_t m_windowManager = -1;
    pid_t m_tray = -1;
    bool m_ok = false;
};

} // namespace korvane::test

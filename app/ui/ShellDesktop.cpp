#include "app/ui/ShellDesktop.h"

#include "app/documents/LanguageText.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "trellis/core/Manager.h"

namespace {

constexpr int kExitText = 12;

std::vector<TrayMenuItem> TrayMenu()
{
    return {{Shell::kMenuExit, LanguageText(kExitText)}};
}

} // namespace

ShellDesktop::~ShellDesktop()
{
    HideTray();
}

void ShellDesktop::ShowTray(std::function<void()> activate, std::function<void()> exitProgram,
                            std::function<void(bool)> trayChanged)
{
    m_shell.OnTrayActivate(std::move(activate));
    m_shell.OnTrayMenu([exitProgram = std::move(exitProgram)](int id) {
        if (id == Shell::kMenuExit) exitProgram();
    });
    m_shell.OnTrayChanged(std::move(trayChanged));
    const std::wstring name = platform::DeviceName();
    const std::wstring icon = platform::FromUtf8(DUI::Manager::GetSkinFolder()) + L"logo/app_icon.png";
    const std::vector<TrayMenuItem> menu = TrayMenu();
    if (m_waitForTray) {
        m_shell.Start(name, icon, name, menu);
        return;
    }
    // Finding out whether a tray is there may take a moment: the window does not wait for it.
    m_starter = std::thread([this, name, icon, menu] { m_shell.Start(name, icon, name, menu); });
}

void ShellDesktop::HideTray()
{
    if (m_starter.joinable()) m_starter.join();
    m_shell.Stop();
}

void ShellDesktop::OnLanguageChanged()
{
    // Before the icon is up (the first moment after start) the menu it starts with is kept.
    m_shell.SetMenuTexts(TrayMenu());
}

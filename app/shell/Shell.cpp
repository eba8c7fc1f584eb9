#include "app/shell/Shell.h"

#include "app/shell/BatteryAlert.h"
#include "app/shell/DesktopLauncher.h"
#include "platform/SingleInstance.h"
#include "platform/Text.h"

#include <mutex>

struct Shell::Impl
{
    std::mutex lock;
    std::function<void()> onActivate;
    std::function<void()> onTrayActivate;
    std::function<void(int)> onTrayMenu;
    std::function<void(bool)> onTrayChanged;
    std::unique_ptr<platform::SingleInstance> instance;
    BatteryAlert battery;
    bool trayShown = false;
};

Shell::Shell() : m_impl(std::make_unique<Impl>()) {}

Shell::~Shell()
{
    Stop();
}

void Shell::OnActivate(std::function<void()> callback)
{
    m_impl->onActivate = std::move(callback);
}

void Shell::OnTrayActivate(std::function<void()> callback)
{
    m_impl->onTrayActivate = std::move(callback);
}

void Shell::OnTrayMenu(std::function<void(int id)> callback)
{
    m_impl->onTrayMenu = std::move(callback);
}

void Shell::OnTrayChanged(std::function<void(bool shown)> callback)
{
    m_impl->onTrayChanged = std::move(callback);
}

Shell::InstanceRole Shell::ClaimInstance(const std::wstring& deviceName, const std::string& runtimeFolder)
{
    using Role = platform::SingleInstance::Role;
    auto instance = std::make_unique<platform::SingleInstance>(deviceName, runtimeFolder);
    switch (instance->Claim()) {
    case Role::Second:
        // Even when the first instance cannot be reached, a second window is not the answer.
        instance->NotifyFirst();
        return InstanceRole::Second;
    case Role::Unguarded:
        return InstanceRole::Unguarded;
    case Role::First:
        break;
    }
    Impl* impl = m_impl.get();
    instance->Listen([impl] {
        if (impl->onActivate) impl->onActivate();
    });
    m_impl->instance = std::move(instance);
    return InstanceRole::First;
}

bool Shell::Start(const std::wstring& deviceName, const std::wstring& iconPath, const std::wstring& tooltip,
                  const std::vector<TrayMenuItem>& menu)
{
    return TrayAvailable();
}

bool Shell::TrayAvailable() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->trayShown;
}

void Shell::SetMenuTexts(const std::vector<TrayMenuItem>& menu) {}

void Shell::SetTooltip(const std::wstring& tooltip) {}

void Shell::UpdateBattery(int level, bool charging, bool wireless)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->battery.Update(level, charging, wireless);
}

void Shell::Stop()
{
    if (m_impl->instance) {
        m_impl->instance->Stop();
        m_impl->instance.reset();
    }
}

bool Shell::OpenUrl(const std::wstring& url)
{
    return DesktopLauncher::OpenUrl(platform::ToUtf8(url));
}

bool Shell::OpenMouseSettings()
{
    return DesktopLauncher::OpenMouseSettings();
}

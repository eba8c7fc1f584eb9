#include "app/DeviceLinkSetup.h"

#include "app/device/HidDeviceManager.h"
#include "app/documents/AppConfig.h"
#include "platform/HidTransport.h"
#include "platform/Paths.h"
#include "platform/UserRegistry.h"

DeviceLinkSetup::~DeviceLinkSetup()
{
    if (m_installed) platform::SetHidTransport(nullptr);
}

bool DeviceLinkSetup::Open(const GlobalOptions& options)
{
    AppConfig& config = AppConfig::Instance();
    if (!config.ReadStartupConfig() || !config.ReadModelList()) {
        m_error = "cannot read " + AppConfig::FilePath();
        return false;
    }
    if (HidDeviceManager::Instance().Definitions().empty()) {
        m_error = "no mouse models in " + AppConfig::FilePath();
        return false;
    }
    // The per-user key is created at start-up so that the selected device type can be saved.
    platform::UserRegistry::CreateKey(platform::DeviceName());
    // The first selection asks for the default model, so that a receiver whose mouse is off
    // (its interfaces not identified) selects nothing; later starts keep the user's choice.
    if (RememberedDeviceType() <= 0) SetRememberedDeviceType(DefaultDeviceType);
    if (!options.simulate) return true;
    if (!SimScenario::Parse(options.scenario, m_scenario, m_error)) return false;
    m_sim = std::make_unique<SimTransport>();
    if (!m_sim->Configure(m_scenario, HidDeviceManager::Instance().Definitions(), m_error)) return false;
    // A memory file in a missing or read-only folder: the mouse could not keep what it is told.
    m_error = m_sim->MemoryError();
    if (!m_error.empty()) return false;
    if (!options.wireLogPath.empty() && !m_sim->OpenWireLog(options.wireLogPath)) {
        m_error = "cannot open wire log " + options.wireLogPath;
        return false;
    }
    platform::SetHidTransport(m_sim.get());
    m_installed = true;
    return true;
}

#pragma once
// What every program over the device link sets up first: the application configuration as
// start-up reads it (product name, models, the device manager's definitions), the per-user key,
// and the transport: hidapi, or the virtual mouse of --simulate with its wire log. The virtual
// mouse is removed again when the set-up object goes.
#include "app/GlobalOptions.h"
#include "app/device/sim/SimTransport.h"

#include <memory>
#include <string>

class DeviceLinkSetup
{
public:
    DeviceLinkSetup() = default;
    ~DeviceLinkSetup();
    DeviceLinkSetup(const DeviceLinkSetup&) = delete;
    DeviceLinkSetup& operator=(const DeviceLinkSetup&) = delete;

    // False with a one-line message in Error().
    bool Open(const GlobalOptions& options);
    const std::string& Error() const { return m_error; }
    // The virtual mouse, or nullptr for real devices.
    SimTransport* Sim() { return m_sim.get(); }
    const SimScenario& Scenario() const { return m_scenario; }

private:
    std::unique_ptr<SimTransport> m_sim;
    SimScenario m_scenario;
    std::string m_error;
    bool m_installed = false;
};

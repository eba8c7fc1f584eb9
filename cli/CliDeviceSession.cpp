/*
 * Sets up the device side of one korvane-cli command: Open prepares the link from the command's
 * context, SelectModel switches to a model's database name and description, and RefreshAndSelect
 * runs the device manager's refresh through a wrapper that lets --model steer the choice. The
 * device manager, settings store and app configuration are process-wide instances, so the
 * destructor closes their devices and database rather than anything the session owns.
 */
#include "cli/CliDeviceSession.h"

#include "app/device/HidDeviceManager.h"
#include "app/documents/AppConfig.h"
#include "app/store/SettingsStore.h"
#include "platform/Paths.h"
#include "platform/Text.h"

CliDeviceSession::CliDeviceSession(CliContext& context) : m_context(context) {}

CliDeviceSession::~CliDeviceSession()
{
    // Closes through the shared instances: every HID device the manager holds and the open
    // settings database are closed when any session ends.
    HidDeviceManager::Instance().CloseAll();
    SettingsStore::Instance().CloseDatabase();
}

bool CliDeviceSession::Open()
{
    if (m_link.Open(m_context)) return true;
    // The link's message is copied so that Error() stays readable after a failed Open.
    m_error = m_link.Error();
    return false;
}

namespace {

// Lets --model win over the saved device type when that model is present.
class ModelChoice : public DeviceObserver
{
public:
    ModelChoice(DeviceObserver& inner, int model) : m_inner(inner), m_model(model) {}
    void OnAllDevicesState(OnlineState state) override { m_inner.OnAllDevicesState(state); }
    void OnDeviceState(int type, ConnectionMode mode, OnlineState online) override
    {
        // Presence is recorded as the refresh reports each device, so SelectDevice honours --model
        // only if a state report for that type came before it.
        if (type == m_model) m_present = true;
        m_inner.OnDeviceState(type, mode, online);
    }
    void OnDeviceVersion(int type, int release) override { m_inner.OnDeviceVersion(type, release); }
    int SelectDevice(int saved, int suggested) override
    {
        // With no --model (0) or the model not seen, the suggestion passes through unchanged; with
        // --model 5 and type 5 reported, 5 is passed as the suggestion.
        return m_inner.SelectDevice(saved, m_model && m_present ? m_model : suggested);
    }
    void OnDeviceSelected(int type) override { m_inner.OnDeviceSelected(type); }
    void OnShowView(ConnectionMode mode) override { m_inner.OnShowView(mode); }
    void OnDevicePresent(bool present) override { m_inner.OnDevicePresent(present); }
    void OnCloseTransientPopups() override { m_inner.OnCloseTransientPopups(); }

private:
    DeviceObserver& m_inner;
    int m_model;
    bool m_present = false;
};

} // namespace

bool CliDeviceSession::RefreshAndSelect(DeviceObserver& observer)
{
    // The wrapper is local, so it exists only for the duration of this refresh call.
    ModelChoice choice(observer, m_context.model);
    return HidDeviceManager::Instance().RefreshAndSelect(choice);
}

bool CliDeviceSession::SelectModel(int deviceType)
{
    platform::MakeFolders(platform::SettingsFolder() + "db");
    const std::optional<ModelEntry> model = AppConfig::Instance().FindModel(deviceType);
    // A type the configuration does not know leaves the database name empty, but its description
    // is still loaded.
    m_databaseName = model ? model->databaseName : std::wstring();
    return LoadDeviceDescription(m_description, deviceType);
}

std::wstring CliDeviceSession::ModelName(int deviceType) const
{
    const std::optional<ModelEntry> model = AppConfig::Instance().FindModel(deviceType);
    return model ? model->name : std::wstring();
}

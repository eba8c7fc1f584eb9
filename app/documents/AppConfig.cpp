/*
 * Loads config.xml from the data folder into one process-wide instance, and keeps the language
 * choice and the remembered device type as per-user registry values under the device name's key.
 * ReadStartupConfig fills the language set and sets the device name, so it has to run before
 * ChooseStartupLanguage, which reads that set and uses the name as its key. ReadModelList rebuilds
 * the per-mouse entries, the per-mode identities and the HidDeviceManager definitions together.
 * Parsed data is gathered in locals and moved in under m_lock, and the accessors return copies
 * taken under the same lock.
 */
#include "app/documents/AppConfig.h"

#include <cstdio>

#include "app/device/DeviceDefinition.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/DocumentObserver.h"
#include "app/documents/LanguageText.h"
#include "app/documents/XmlReader.h"
#include "platform/Paths.h"
#include "platform/Trace.h"
#include "platform/UserRegistry.h"

namespace {

// Stored and used whenever the chosen language is not in the available set.
constexpr int kFallbackLanguage = 1054;
// Taken as the stored language when the key is missing and cannot be created; it then goes through
// the same availability check as a value read from the registry.
constexpr int kUnreadableRegistryLanguage = 2052;

void StoreLanguage(int languageId)
{
    // The key is opened, not created, for writing: when it is gone nothing is stored.
    platform::UserRegistry::WriteValue(platform::DeviceName(), L"LCID", std::to_wstring(languageId));
}

} // namespace

AppConfig& AppConfig::Instance()
{
    // Built on first use; a function-local static is initialised once, thread-safely, since C++11.
    static AppConfig config;
    return config;
}

std::string AppConfig::FilePath()
{
    return platform::DataFolder() + "/config.xml";
}

bool AppConfig::ReadStartupConfig()
{
    {
        // Cleared before loading, so an unreadable file leaves an empty set and
        // ChooseStartupLanguage then falls back to kFallbackLanguage.
        std::lock_guard lock(m_lock);
        m_languages.clear();
    }
    XmlReader xml;
    if (!xml.Load(FilePath()) || !xml.FindElem("config")) {
        platform::Trace(platform::TraceWarning, "config: no readable configuration at %s",
                        FilePath().c_str());
        return false;
    }
    xml.IntoElem();
    if (xml.FindElem("language.info")) {
        // Becomes current at once; ChooseStartupLanguage, when called, replaces it with its own
        // choice.
        SetCurrentLanguage(xml.GetAttribInt("default_lan"));
        xml.IntoElem();
        // Filled locally and moved in under the lock, so readers never see a half-filled set;
        // duplicate values collapse.
        std::set<int> languages;
        while (xml.FindElem("lan"))
            languages.insert(xml.GetAttribInt("value"));
        xml.OutOfElem();
        std::lock_guard lock(m_lock);
        m_languages = std::move(languages);
    }
    // The caption becomes the device name, which is the registry key for "LCID" and "DeviceType".
    if (xml.FindElem("software")) platform::SetDeviceName(xml.GetAttrib("caption"));
    return true;
}

// stored stays 0 when the key was just created, the value is absent or its decimal prefix is 0.
// Example with available {1, 2}: no stored value and user language 7 stores kFallbackLanguage,
// then the second check stores it again and returns it; a stored 2 is kept and nothing is written.
int AppConfig::ChooseStartupLanguage()
{
    using platform::UserRegistry;
    const std::wstring key = platform::DeviceName();
    int stored = 0;
    if (!UserRegistry::KeyExists(key)) {
        if (!UserRegistry::CreateKey(key)) stored = kUnreadableRegistryLanguage;
    } else if (const auto value = UserRegistry::ReadValue(key, L"LCID")) {
        stored = DecimalPrefix(*value);
    }

    const std::set<int> available = AvailableLanguages();
    int current = stored;
    if (current == 0) {
        current = platform::UserUiLanguage();
        // Only the stored value changes here; current keeps the user language until the next check
        // swaps it for the fallback.
        StoreLanguage(available.count(current) ? current : kFallbackLanguage);
    }
    if (!available.count(current)) {
        StoreLanguage(kFallbackLanguage);
        current = kFallbackLanguage;
    }
    SetCurrentLanguage(current);
    return current;
}

bool AppConfig::ReadModelList(DocumentObserver* observer)
{
    {
        // Models, identities and the manager's definitions are cleared before the file is read, so
        // a failed read leaves none of them and the observer has already been told the list is
        // empty.
        std::lock_guard lock(m_lock);
        m_models.clear();
        m_identities.clear();
    }
    if (observer) observer->OnModelListCleared();
    HidDeviceManager::Instance().ClearDefinitions();

    XmlReader xml;
    if (!xml.Load(FilePath()) || !xml.FindElem("config")) {
        platform::Trace(platform::TraceWarning, "config: no model list in %s", FilePath().c_str());
        return false;
    }
    xml.IntoElem();
    std::vector<ModelEntry> models;
    std::vector<ModelEntry> identities;
    if (xml.FindElem("device")) {
        xml.IntoElem();
        while (xml.FindElem("mouse")) {
            ModelEntry model;
            model.name = xml.GetAttrib("name");
            model.deviceType = xml.GetAttribInt("device_type");
            model.databaseName = xml.GetAttrib("device_attr");
            model.picture = L"device\\" + xml.GetAttrib("image");
            models.push_back(model);
            if (observer) observer->OnModelAdded(model.name, model.deviceType, model.picture);
            xml.IntoElem();
            while (xml.FindElem("mode")) {
                // Each mode copies its mouse's fields, and goes to the identities and to the
                // manager's definitions in the same order.
                ModelEntry identity = model;
                identity.connectionMode = xml.GetAttribInt("value");
                identity.desc = xml.GetAttrib("desc");
                identity.vendorId = HexValue(xml.GetAttrib("vid"));
                identity.productId = HexValue(xml.GetAttrib("pid"));
                identity.deviceId = xml.GetAttrib("dev_id");
                identity.hidInterface = xml.GetAttrib("hid_interface");
                identities.push_back(identity);

                DeviceDefinition definition;
                definition.vendorId = identity.vendorId;
                definition.productId = identity.productId;
                definition.deviceType = identity.deviceType;
                definition.connectionMode = identity.connectionMode;
                definition.deviceId = identity.deviceId;
                HidDeviceManager::Instance().AddDefinition(definition);
            }
            // Back to mouse level, so the next FindElem looks for the following mouse.
            xml.OutOfElem();
        }
        xml.OutOfElem();
    }

    SoftwareInfo software;
    if (xml.FindElem("software")) {
        software.version = xml.GetAttrib("version");
        // The footer is sent as soon as the version is read, before the links and before
        // OnModelListRead.
        if (observer) observer->OnFooterText(LanguageText(17) + L": v" + software.version);
        xml.IntoElem();
        // A missing element leaves its field empty.
        const auto link = [&](const char* element, const char* attribute, std::wstring& into) {
            if (xml.FindElem(element)) into = xml.GetAttrib(attribute);
        };
        link("website", "url", software.website);
        link("feedback", "url", software.feedback);
        link("qa", "url", software.qa);
        link("store", "url", software.store);
        link("upgrade", "url", software.upgrade);
        link("copyright", "info", software.copyright);
    }
    {
        // All three are swapped in under one lock, so a reader never pairs new models with old
        // identities.
        std::lock_guard lock(m_lock);
        m_models = std::move(models);
        m_identities = std::move(identities);
        m_software = std::move(software);
    }
    if (observer) observer->OnModelListRead();
    return true;
}

std::set<int> AppConfig::AvailableLanguages() const
{
    std::lock_guard lock(m_lock);
    return m_languages;
}

std::vector<ModelEntry> AppConfig::Models() const
{
    std::lock_guard lock(m_lock);
    return m_models;
}

std::vector<ModelEntry> AppConfig::Identities() const
{
    std::lock_guard lock(m_lock);
    return m_identities;
}

std::optional<ModelEntry> AppConfig::FindModel(int deviceType) const
{
    std::lock_guard lock(m_lock);
    // Only the first match is returned; later entries with the same device type are never reached.
    for (const ModelEntry& model : m_models)
        if (model.deviceType == deviceType) return model;
    return std::nullopt;
}

SoftwareInfo AppConfig::Software() const
{
    std::lock_guard lock(m_lock);
    return m_software;
}

void ChangeLanguage(int languageId)
{
    SetCurrentLanguage(languageId);
    StoreLanguage(languageId);
}

int RememberedDeviceType()
{
    return platform::UserRegistry::ReadInt(platform::DeviceName(), L"DeviceType");
}

void SetRememberedDeviceType(int deviceType)
{
    platform::UserRegistry::WriteInt(platform::DeviceName(), L"DeviceType", deviceType);
}

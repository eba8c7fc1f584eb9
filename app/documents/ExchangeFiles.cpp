#include "app/documents/ExchangeFiles.h"

#include <algorithm>
#include <climits>

#include "app/documents/DocumentObserver.h"
#include "app/documents/XmlReader.h"
#include "app/documents/XmlWriter.h"
#include "app/store/LeftButtonGuard.h"
#include "app/store/SettingLimits.h"
#include "app/store/SettingsStore.h"
#include "platform/Text.h"
#include "platform/Trace.h"

namespace {

// The performance settings of the profile file, in the order they are written and looked for.
constexpr const char* kMouseSettings[] = {"button_respondtime", "report_rate", "sensor_flag",
                                          "liftoff_height",     "scroll_flag", "e-sports_flag",
                                          "sleep_light",        "move_wakeup", "move_closelight"};

constexpr const char* kColourAttributes[7] = {"color_value1", "color_value2", "color_value3", "color_value4",
                                              "color_value5", "color_value6", "color_value7"};

std::wstring Setting(int profile, const std::wstring& key)
{
    std::wstring value;
    SettingsStore::Instance().GetSetting(profile, key, value);
    return value;
}

std::wstring DpiKey(int level, const wchar_t* suffix)
{
    return L"dpi_group" + std::to_wstring(level) + suffix;
}

std::string DpiElement(int level)
{
    return "DPI" + std::to_string(level + 1);
}

enum class DocumentKind
{
    Other,
    Profile,
    SingleMacro,
    AllMacros,
};

const char* KindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Profile:
        return "a profile file";
    case DocumentKind::SingleMacro:
        return "a single-macro file";
    case DocumentKind::AllMacros:
        return "an all-macros file";
    default:
        return "an exchange file";
    }
}

// The kind by the root and, for the two macro files that share their root, by what it holds:
// a single-macro file always has its `macroinfo`; an all-macros file has `macro_item`s or, with
// no macros at all, nothing.
// Leaves the root element current.
DocumentKind KindOf(XmlReader& xml)
{
    const std::string root = xml.RootName();
    if (!xml.FindElem(root.c_str())) return DocumentKind::Other;
    if (root == "profile") return DocumentKind::Profile;
    if (root != "macro") return DocumentKind::Other;
    xml.IntoElem();
    const bool single = xml.FindElem("macroinfo");
    xml.OutOfElem();
    return single ? DocumentKind::SingleMacro : DocumentKind::AllMacros;
}

bool Fail(ExchangeReport* report, ExchangeError error, std::string message)
{
    platform::Trace(platform::TraceWarning, "exchange file: %s", message.c_str());
    if (report) {
        report->error = error;
        report->message = std::move(message);
    }
    return false;
}

void Adjusted(ExchangeReport* report, std::string text)
{
    platform::Trace(platform::TraceInfo, "exchange file: %s", text.c_str());
    if (report) report->adjustments.push_back(std::move(text));
}

ExchangeError ErrorOf(XmlLoadError error)
{
    switch (error) {
    case XmlLoadError::Missing:
        return ExchangeError::Missing;
    case XmlLoadError::NotAFile:
        return ExchangeError::NotAFile;
    case XmlLoadError::TooLarge:
        return ExchangeError::TooLarge;
    case XmlLoadError::Malformed:
        return ExchangeError::Malformed;
    default:
        return ExchangeError::Unreadable;
    }
}

// Loads the file, checks that it is the document kind asked for and enters its root.
bool OpenDocument(XmlReader& xml, const std::string& path, DocumentKind wanted, ExchangeReport* report)
{
    if (!xml.Load(path)) return Fail(report, ErrorOf(xml.LoadError()), xml.LoadMessage());
    const DocumentKind kind = KindOf(xml);
    if (kind != wanted) {
        if (kind == DocumentKind::Other)
            return Fail(report, ExchangeError::WrongKind,
                        path + " is not " + KindName(wanted) + " (its root element is <" + xml.RootName() +
                            ">)");
        return Fail(report, ExchangeError::WrongKind,
                    path + " is " + KindName(kind) + ", not " + KindName(wanted));
    }
    return xml.IntoElem();
}

bool StoreFailed(ExchangeReport* report, const std::string& path, const StoreResult& result)
{
    return Fail(report, ExchangeError::Store, "cannot import " + path + ": " + result.message);
}

// Writes an export, once the store has shown that what it gave was all it holds: a damaged
// file can hand out part of a table without a word, and a backup made of that part would
// look as good as a whole one.
bool SaveExport(XmlWriter& xml, const std::string& path, ExchangeReport* report)
{
    if (const StoreResult state = SettingsStore::Instance().CheckWholeDatabase(); !state)
        return Fail(report, ExchangeError::Store, "cannot export to " + path + ": " + state.message);
    if (xml.Save(path)) return true;
    return Fail(report, ExchangeError::Write, xml.SaveError());
}

// A name the store takes: cut to the edit limit; `fallback` when there is none.
std::wstring FittingName(std::wstring name, const std::wstring& fallback, const std::string& what,
                         ExchangeReport* report)
{
    if (SettingsStore::HasControlCharacter(name)) {
        name = SettingsStore::WithoutControlCharacters(std::move(name));
        Adjusted(report, what + ": control characters removed from its name");
    }
    if (name.empty()) {
        Adjusted(report, what + " has no name; named \"" + platform::ToUtf8(fallback) + "\"");
        return fallback;
    }
    if (name.size() > SettingsStore::kMaxMacroNameLength) {
        name.resize(SettingsStore::kMaxMacroNameLength);
        Adjusted(report, what + ": name cut to " + std::to_string(SettingsStore::kMaxMacroNameLength) +
                             " characters");
    }
    return name;
}

// An attribute value read as an integer clamped into [low, high]; a change is reported.
int Clamped(const XmlReader& xml, const char* attribute, int low, int high, const std::string& what,
            ExchangeReport* report)
{
    const int value = xml.GetAttribInt(attribute);
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        Adjusted(report, what + ": " + attribute + " " + std::to_string(value) + " clamped to " +
                             std::to_string(clamped));
    return clamped;
}

// Writes one setting from a file: a missing value is skipped, one that is no integer left
// out, one outside the key's range clamped; both are reported.
void ImportSetting(int profile, const std::wstring& key, const std::wstring& value, ExchangeReport* report)
{
    if (value.empty()) return;
    int number = 0;
    if (key != L"version" && !limits::ParseWholeInt(value, number)) {
        Adjusted(report,
                 platform::ToUtf8(key) + " \"" + platform::ToUtf8(value) + "\" is not an integer; left out");
        return;
    }
    std::wstring stored = value;
    if (std::string why; !limits::CheckSetting(key, value, &why)) {
        const int clamped = limits::ClampSetting(key, number);
        stored = std::to_wstring(clamped);
        Adjusted(report, why + "; clamped to " + std::to_string(clamped));
    }
    SettingsStore::Instance().SetSetting(profile, key, stored);
}

void WriteMacroHeader(XmlWriter& xml, const MacroRecord& macro)
{
    xml.AddAttrib("macro_name", macro.name);
    xml.AddAttrib("macro_type", macro.play_type);
    xml.AddAttrib("play_times", macro.play_times);
    xml.AddAttrib("delay_type", macro.delay_type);
    xml.AddAttrib("delay_time", macro.delay_time);
}

void WriteMacroEvents(XmlWriter& xml, const std::vector<MacroEventRecord>& events)
{
    for (const MacroEventRecord& event : events) {
        xml.AddElem("item");
        xml.AddAttrib("desc", event.desc);
        xml.AddAttrib("index", event.record_index);
        xml.AddAttrib("type", event.type);
        xml.AddAttrib("value", event.value);
        xml.AddAttrib("timestamp", event.delay_time);
    }
}

// The header of the current macro element; `number` counts the macros of the file from 1.
MacroRecord ReadMacroHeader(const XmlReader& xml, int number, ExchangeReport* report)
{
    const std::string what = "macro " + std::to_string(number);
    MacroRecord macro;
    macro.name = FittingName(xml.GetAttrib("macro_name"), L"Macro " + std::to_wstring(number), what, report);
    // How the mouse repeats the macro: play type 0 to 3 and a count that fits its byte.
    macro.play_type = Clamped(xml, "macro_type", 0, 3, what, report);
    macro.play_times = Clamped(xml, "play_times", 0, 255, what, report);
    macro.delay_type = Clamped(xml, "delay_type", 0, 2, what, report);
    macro.delay_time = Clamped(xml, "delay_time", 0, INT_MAX, what, report);
    return macro;
}

// Reads the `item`s of the entered element as events of `macroId` and stores them with one
// statement each inside the caller's transaction. Events of an unknown type are left out.
void ImportMacroEvents(XmlReader& xml, int macroId, const std::string& what, ExchangeReport* report)
{
    std::vector<MacroEventRecord> events;
    int dropped = 0;
    while (xml.FindElem("item")) {
        MacroEventRecord event;
        event.macro_id = macroId;
        event.record_index = xml.GetAttribInt("index");
        event.type = xml.GetAttribInt("type");
        event.value = xml.GetAttribInt("value");
        event.delay_time = xml.GetAttribInt("timestamp");
        event.desc = xml.GetAttrib("desc");
        // 1 delay (milliseconds, not negative), 2 and 3 key down and up, 4 and 5 a mouse
        // button (a byte).
        const bool valid = (event.type == 1 && event.value >= 0) || event.type == 2 || event.type == 3 ||
                           ((event.type == 4 || event.type == 5) && event.value >= 0 && event.value <= 0xFF);
        if (!valid) {
            ++dropped;
            continue;
        }
        events.push_back(std::move(event));
    }
    if (dropped > 0)
        Adjusted(report,
                 what + ": " + std::to_string(dropped) + " events of an unknown type or value left out");
    if (!events.empty()) SettingsStore::Instance().SaveMacroEvents(events);
}

} // namespace

std::wstring ProfileNameFromFile(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::wstring name = platform::FromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    return name;
}

bool ExportProfile(const std::string& path, int profile, int currentProfile, const std::wstring& profileName,
                   bool hasLighting, ExchangeReport* report)
{
    SettingsStore& store = SettingsStore::Instance();
    XmlWriter xml;
    xml.AddElem("profile");
    xml.IntoElem();
    xml.AddElem("profileinfo");
    xml.AddAttrib("name", profileName);
    xml.IntoElem();

    xml.AddElem("keyitems");
    xml.IntoElem();
    std::vector<KeyAssignmentRecord> assignments;
    store.LoadKeyAssignments(profile, assignments);
    for (const KeyAssignmentRecord& key : assignments) {
        xml.AddElem("item");
        xml.AddAttrib("key_code", key.key_code);
        xml.AddAttrib("macro_type", key.macro_type);
        xml.AddAttrib("macro_value", key.macro_value);
        xml.AddAttrib("macro_value2", key.macro_value2);
        xml.AddAttrib("macro_value3", key.macro_value3);
        xml.AddAttrib("macro_desc", key.macro_desc);
    }
    xml.OutOfElem();

    if (hasLighting) {
        xml.AddElem("Lightitems");
        xml.AddAttrib("lightmode", store.GetActiveLightMode(currentProfile));
        xml.IntoElem();
        std::vector<LightRecord> lights;
        store.LoadLightRecords(currentProfile, lights);
        for (const LightRecord& light : lights) {
            xml.AddElem("item");
            xml.AddAttrib("light_mode", light.mode);
            xml.AddAttrib("brightness", light.brightness);
            xml.AddAttrib("speed", light.speed);
            xml.AddAttrib("direction", light.direction);
            xml.AddAttrib("colorful", light.colorful);
            xml.AddAttrib("colorindex", light.colorindex);
            for (int i = 0; i < 7; ++i)
                xml.AddAttrib(kColourAttributes[i], light.color_value[i]);
        }
        xml.OutOfElem();
    }

    xml.AddElem("Mouse_DPI");
    for (const char* key : {"dpi_flag", "dpi_index", "dpi_count"})
        xml.AddAttrib(key, Setting(currentProfile, platform::FromUtf8(key)));
    xml.IntoElem();
    for (int level = 0; level < 6; ++level) {
        xml.AddElem(DpiElement(level).c_str());
        xml.AddAttrib("value", Setting(currentProfile, DpiKey(level, L"_value")));
        xml.AddAttrib("color", Setting(currentProfile, DpiKey(level, L"_rgb")));
    }
    xml.OutOfElem();

    xml.AddElem("Mouse");
    xml.IntoElem();
    for (const char* key : kMouseSettings) {
        xml.AddElem(key);
        xml.AddAttrib("value", Setting(currentProfile, platform::FromUtf8(key)));
    }
    return SaveExport(xml, path, report);
}

namespace {

// The parts of a profile file's `profileinfo` element, in the order they are read.
constexpr const char* kProfileParts[] = {"keyitems", "Lightitems", "Mouse_DPI", "Mouse"};

bool IsOneOf(const std::string& name, const auto& names)
{
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// Elements of the entered element that the import does not know: named, as they are left out.
void ReportUnknownElements(const XmlReader& xml, const auto& known, const std::string& where,
                           ExchangeReport* report)
{
    for (const std::string& name : xml.ChildNames())
        if (!IsOneOf(name, known)) Adjusted(report, where + ": unknown element <" + name + "> left out");
}

// The key items leave no button with a left click: the rows that took it are removed again, so
// the factory left click stays, and named.
void KeepALeftClick(int profile, const std::vector<KeyAssignmentRecord>& factoryButtons,
                    const std::vector<std::pair<int, int>>& itemOfButton, ExchangeReport* report)
{
    SettingsStore& store = SettingsStore::Instance();
    std::vector<KeyAssignmentRecord> stored;
    store.LoadKeyAssignments(profile, stored);
    for (int button : LeftButtonGuard(factoryButtons, stored).ButtonsTakingTheLastLeftClick()) {
        KeyAssignmentRecord factory;
        factory.profile = profile;
        factory.key_code = button;
        factory.macro_type = 1;
        store.SaveKeyAssignment(factory); // no values: the row goes, the factory function returns
        int item = 0;
        for (const auto& [key, n] : itemOfButton)
            if (key == button) item = n;
        Adjusted(report, "key item " + std::to_string(item) + ": button " + std::to_string(button) +
                             " would leave the mouse without a left click; left out");
    }
}

} // namespace

// Writes what the entered `profileinfo` element holds into the profile (inside the caller's
// transaction).
static void StoreProfileDocument(XmlReader& xml, int currentProfile, bool hasLighting,
                                 const std::vector<KeyAssignmentRecord>& factoryButtons,
                                 ExchangeReport* report)
{
    SettingsStore& store = SettingsStore::Instance();

    ReportUnknownElements(xml, kProfileParts, "profileinfo", report);
    store.DeleteKeyAssignments(currentProfile);
    std::vector<std::pair<int, int>> itemOfButton; // button, key item number
    if (xml.FindElem("keyitems")) {
        xml.IntoElem();
        for (int n = 1; xml.FindElem("item"); ++n) {
            KeyAssignmentRecord key;
            key.profile = currentProfile;
            key.fn_layer = 0;
            key.key_code = xml.GetAttribInt("key_code");
            key.macro_type = xml.GetAttribInt("macro_type");
            key.macro_value = xml.GetAttribInt("macro_value");
            key.macro_value2 = xml.GetAttribInt("macro_value2");
            key.macro_value3 = xml.GetAttribInt("macro_value3");
            key.macro_desc = xml.GetAttrib("macro_desc");
            if (std::string why; !limits::CheckKeyAssignment(key, &why)) {
                Adjusted(report, "key item " + std::to_string(n) + ": " + why + "; left out");
                continue;
            }
            store.SaveKeyAssignment(key);
            itemOfButton.emplace_back(key.key_code, n);
        }
        xml.OutOfElem();
        KeepALeftClick(currentProfile, factoryButtons, itemOfButton, report);
    }

    if (!hasLighting && xml.FindElem("Lightitems"))
        Adjusted(report, "lighting left out: this mouse has no lighting");
    if (hasLighting && xml.FindElem("Lightitems")) {
        store.SetActiveLightMode(currentProfile, xml.GetAttribInt("lightmode"));
        xml.IntoElem();
        while (xml.FindElem("item")) {
            const int mode = xml.GetAttribInt("light_mode");
            LightRecord light;
            if (!store.GetLightRecord(currentProfile, mode, light)) {
                Adjusted(report,
                         "lighting mode " + std::to_string(mode) + ": not an effect of this mouse; left out");
                continue;
            }
            light.brightness = xml.GetAttribInt("brightness");
            light.speed = xml.GetAttribInt("speed");
            light.direction = xml.GetAttribInt("direction");
            light.colorful = xml.GetAttribInt("colorful");
            light.colorindex = xml.GetAttribInt("colorindex");
            for (int i = 0; i < 7; ++i)
                light.color_value[i] = xml.GetAttribInt(kColourAttributes[i]);
            if (std::string changed; limits::ClampLight(light, &changed), !changed.empty())
                Adjusted(report, "lighting mode " + std::to_string(mode) + ": " + changed + " clamped");
            store.UpdateLightRecord(mode, light);
        }
        xml.OutOfElem();
    }

    if (xml.FindElem("Mouse_DPI")) {
        for (const char* key : {"dpi_flag", "dpi_index", "dpi_count"})
            ImportSetting(currentProfile, platform::FromUtf8(key), xml.GetAttrib(key), report);
        xml.IntoElem();
        for (int level = 0; level < 6; ++level) {
            if (!xml.FindElem(DpiElement(level).c_str())) continue;
            ImportSetting(currentProfile, DpiKey(level, L"_value"), xml.GetAttrib("value"), report);
            ImportSetting(currentProfile, DpiKey(level, L"_rgb"), xml.GetAttrib("color"), report);
        }
        xml.OutOfElem();
    }

    if (xml.FindElem("Mouse")) {
        xml.IntoElem();
        ReportUnknownElements(xml, kMouseSettings, "Mouse", report);
        for (const char* key : kMouseSettings) {
            if (xml.FindElem(key))
                ImportSetting(currentProfile, platform::FromUtf8(key), xml.GetAttrib("value"), report);
        }
    }
}

bool ImportProfile(const std::string& path, int currentProfile, bool hasLighting, DocumentObserver* observer,
                   ExchangeReport* report, const std::vector<KeyAssignmentRecord>& factoryButtons)
{
    XmlReader xml;
    if (!OpenDocument(xml, path, DocumentKind::Profile, report)) return false;
    if (!xml.FindElem("profileinfo") || !xml.IntoElem())
        return Fail(report, ExchangeError::Nothing, path + " holds no profile (no profileinfo element)");
    // A file without any of the parts would only rename the profile: nothing a user exports.
    const std::vector<std::string> parts = xml.ChildNames();
    if (std::none_of(parts.begin(), parts.end(),
                     [](const std::string& p) { return IsOneOf(p, kProfileParts); }))
        return Fail(
            report, ExchangeError::Nothing,
            path + " holds no settings (its profileinfo has no keyitems, Lightitems, Mouse_DPI or Mouse)");
    SettingsStore& store = SettingsStore::Instance();
    std::wstring name = ProfileNameFromFile(path);
    if (SettingsStore::HasControlCharacter(name)) {
        name = SettingsStore::WithoutControlCharacters(std::move(name));
        Adjusted(report, "control characters removed from the profile name");
    }
    if (name.empty()) {
        Adjusted(report, "the file name gives no profile name; the profile keeps its name");
    } else if (name.size() > SettingsStore::kMaxProfileNameLength) {
        name.resize(SettingsStore::kMaxProfileNameLength);
        Adjusted(report, "profile name cut to " + std::to_string(SettingsStore::kMaxProfileNameLength) +
                             " characters");
    }
    // The file was parsed whole before; now all of it goes in, or (the database busy or
    // damaged) none of it: a half-imported profile is worse than none.
    const StoreResult stored = store.RunAtomically("ImportProfile", [&] {
        if (!name.empty()) store.RenameProfile(currentProfile, name);
        StoreProfileDocument(xml, currentProfile, hasLighting, factoryButtons, report);
        return true;
    });
    if (!stored) return StoreFailed(report, path, stored);
    // The window hears of it once the store is free again.
    if (observer && !name.empty()) observer->OnProfileRenamed(name);
    if (observer) observer->OnEnqueueTask(DeviceTask::WriteProfile);
    return true;
}

bool ExportMacro(const std::string& path, int macroId, ExchangeReport* report)
{
    SettingsStore& store = SettingsStore::Instance();
    MacroRecord macro;
    if (!store.GetMacro(macroId, macro))
        return Fail(report, ExchangeError::Nothing, "no macro " + std::to_string(macroId) + " to export");
    std::vector<MacroEventRecord> events;
    store.LoadMacroEvents(macroId, events);

    XmlWriter xml;
    xml.AddElem("macro");
    xml.IntoElem();
    xml.AddElem("macroinfo");
    WriteMacroHeader(xml, macro);
    xml.AddElem("macroitems");
    xml.IntoElem();
    WriteMacroEvents(xml, events);
    return SaveExport(xml, path, report);
}

bool ExportAllMacros(const std::string& path, ExchangeReport* report)
{
    SettingsStore& store = SettingsStore::Instance();
    std::vector<MacroRecord> macros;
    std::vector<MacroEventRecord> events;
    {
        // Headers and events from one moment of the database.
        std::lock_guard lock(store.StoreLock());
        store.LoadMacros(macros);
        store.LoadAllMacroEvents(events);
    }
    XmlWriter xml;
    xml.AddElem("macro");
    xml.IntoElem();
    auto next = events.begin();
    for (const MacroRecord& macro : macros) {
        xml.AddElem("macro_item");
        WriteMacroHeader(xml, macro);
        // Both lists are in macro_id order: the macro's events are the run at `next`.
        while (next != events.end() && next->macro_id < macro.macro_id)
            ++next;
        auto end = next;
        while (end != events.end() && end->macro_id == macro.macro_id)
            ++end;
        if (end == next) continue;
        xml.IntoElem();
        xml.AddElem("record_item");
        xml.IntoElem();
        WriteMacroEvents(xml, std::vector<MacroEventRecord>(next, end));
        xml.OutOfElem();
        xml.OutOfElem();
        next = end;
    }
    events = {}; // the document holds them now
    return SaveExport(xml, path, report);
}

int ImportMacro(const std::string& path, DocumentObserver* observer, ExchangeReport* report)
{
    XmlReader xml;
    if (!OpenDocument(xml, path, DocumentKind::SingleMacro, report)) return 0;
    xml.FindElem("macroinfo");
    const MacroRecord macro = ReadMacroHeader(xml, 1, report);
    SettingsStore& store = SettingsStore::Instance();
    int id = 0;
    // The macro and its events together, or nothing.
    const StoreResult stored = store.RunAtomically("ImportMacro", [&] {
        id = store.AddMacro(macro);
        if (id < 1) return false;
        if (xml.FindElem("macroitems") && xml.IntoElem()) ImportMacroEvents(xml, id, "macro 1", report);
        return true;
    });
    if (!stored) {
        StoreFailed(report, path,
                    stored.error == StoreError::Rejected
                        ? StoreResult{StoreError::Failed, "the macro could not be added"}
                        : stored);
        return 0;
    }
    if (observer) observer->OnMacroImported(macro.name, id);
    return id;
}

bool ImportAllMacros(const std::string& path, std::vector<int>& newIds, DocumentObserver* observer,
                     ExchangeReport* report)
{
    XmlReader xml;
    if (!OpenDocument(xml, path, DocumentKind::AllMacros, report)) return false;
    SettingsStore& store = SettingsStore::Instance();
    std::vector<std::pair<std::wstring, int>> added;
    // Every macro of the file, or none: a restore that stops half-way is hard to repeat
    // without doubling the macros that did arrive.
    const StoreResult stored = store.RunAtomically("ImportAllMacros", [&] {
        for (int n = 1; xml.FindElem("macro_item"); ++n) {
            const MacroRecord macro = ReadMacroHeader(xml, n, report);
            const int id = store.AddMacro(macro);
            if (id < 1) return false;
            xml.IntoElem();
            if (xml.FindElem("record_item") && xml.IntoElem()) {
                ImportMacroEvents(xml, id, "macro " + std::to_string(n), report);
                xml.OutOfElem();
            }
            xml.OutOfElem();
            added.emplace_back(macro.name, id);
        }
        return true;
    });
    if (!stored)
        return StoreFailed(report, path,
                           stored.error == StoreError::Rejected
                               ? StoreResult{StoreError::Failed, "a macro could not be added"}
                               : stored);
    if (added.empty())
        return Fail(report, ExchangeError::Nothing, path + " holds no macros: nothing was imported");
    for (const auto& [name, id] : added) {
        newIds.push_back(id);
        if (observer) observer->OnMacroImported(name, id);
    }
    return true;
}

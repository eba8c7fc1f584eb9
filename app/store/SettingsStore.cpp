#include "app/store/SettingsStore.h"

#include "app/documents/LanguageText.h"
#include "app/store/SettingLimits.h"
#include "app/store/StoreQuery.h"
#include "platform/Text.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// A macro's events are looked up by macro: without this index every lookup reads the whole
// event table, and listing or exporting n macros takes time in n squared.
constexpr const char* kMacroEventIndex =
    "CREATE INDEX IF NOT EXISTS macrorecordmacroindex ON t_macrorecord (macro_id, record_index)";

// The tables and indexes of a new file, in the order they are created.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS t_configdata (config_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, "
    "key TEXT, value TEXT)",
    "CREATE TABLE IF NOT EXISTS t_profile_data (profile INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
    "status INTEGER, app TEXT, type INTEGER)",
    "CREATE INDEX IF NOT EXISTS profileindex ON t_profile_data (profile)",
    "CREATE TABLE IF NOT EXISTS t_key_macro_data (key_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, "
    "fn_layer INTEGER, key_code INTEGER, layout_value INTEGER, layout_desc TEXT, macro_type INTEGER, "
    "macro_value INTEGER, macro_value2 INTEGER, macro_value3 INTEGER, macro_desc TEXT)",
    "CREATE INDEX IF NOT EXISTS keyindex ON t_key_macro_data (key_id)",
    "CREATE TABLE IF NOT EXISTS t_key_otherdata (macro_value INTEGER PRIMARY KEY AUTOINCREMENT, "
    "macro_desc TEXT, param TEXT, type INTEGER)",
    "CREATE INDEX IF NOT EXISTS otheridindex ON t_key_otherdata (macro_value)",
    "CREATE TABLE IF NOT EXISTS t_macro_data (macro_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
    "play_type INTEGER, play_times INTEGER, delay_type INTEGER, delay_time INTEGER)",
    "CREATE INDEX IF NOT EXISTS macroidindex ON t_macro_data (macro_id)",
    "CREATE TABLE IF NOT EXISTS t_macrorecord (record_id INTEGER PRIMARY KEY AUTOINCREMENT, macro_id "
    "INTEGER, "
    "type INTEGER, record_index INTEGER, desc TEXT, value INTEGER, delay_time INTEGER)",
    "CREATE INDEX IF NOT EXISTS macrorecordindex ON t_macrorecord (record_id)",
    kMacroEventIndex,
    "CREATE TABLE IF NOT EXISTS t_light_data (light_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, "
    "name TEXT, mode INTEGER, brightness INTEGER, speed INTEGER, direction INTEGER, colorful INTEGER, "
    "colorindex INTEGER, color_value1 INTEGER, color_value2 INTEGER, color_value3 INTEGER, "
    "color_value4 INTEGER, color_value5 INTEGER, color_value6 INTEGER, color_value7 INTEGER, "
    "config_func INTEGER, reserved INTEGER, status INTEGER)",
    "CREATE INDEX IF NOT EXISTS lightindex ON t_light_data (light_id)",
    "CREATE TABLE IF NOT EXISTS t_key_light_data (keylight_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, light_id INTEGER, key_code INTEGER, key_rgb INTEGER)",
    "CREATE INDEX IF NOT EXISTS keylightindex ON t_key_light_data (keylight_id)",
};

constexpr int kSchemaTables = 8;

// Reads the number of the store's tables present in the file. Fails on a file that is not a
// database (or one SQLite cannot read), which must then be left alone.
int CountSchemaTables(SQLiteDB& db, bool& readable)
{
    StoreQuery query(db, "open",
                     "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('t_configdata', "
                     "'t_profile_data', 't_key_macro_data', 't_key_otherdata', 't_macro_data', "
                     "'t_macrorecord', 't_light_data', 't_key_light_data')");
    readable = query.NextRow();
    return readable ? query.ColumnInt(0) : 0;
}

enum class PageCheck
{
    Sound,
    Damaged,
    Unchecked, // the check itself could not run (busy, out of memory)
};

// SQLite reads every page of the file and checks its structure (quick_check reads the whole
// file, so this is for the reset, the recovery and exports, not for every open).
PageCheck CheckPages(SQLiteDB& db)
{
    StoreQuery check(db, "check", "PRAGMA quick_check(1)");
    if (!check.NextRow()) return db.FoundDamage() ? PageCheck::Damaged : PageCheck::Unchecked;
    if (check.ColumnText(0) == L"ok") return PageCheck::Sound;
    platform::Trace(platform::TraceError, "settings store: quick_check: %s",
                    platform::ToUtf8(check.ColumnText(0)).c_str());
    return PageCheck::Damaged;
}

// Whether the file is a database SQLite can read through: its table list and every page.
bool IsReadableDatabase(const std::string& path)
{
    SQLiteDB db;
    if (!db.OpenFile(path, SQLITE_OPEN_READONLY)) return false;
    bool readable = false;
    CountSchemaTables(db, readable);
    return readable && CheckPages(db) == PageCheck::Sound;
}

// Moves the file to "<path>.unreadable" (".unreadable.N" when taken); the name it got, or
// empty when it could not be moved.
std::string MoveAside(const std::string& path)
{
    std::error_code ec;
    std::string aside = path + ".unreadable";
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = path + ".unreadable." + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        platform::Trace(platform::TraceError, "settings store: cannot move %s aside: %s", path.c_str(),
                        ec.message().c_str());
        return {};
    }
    platform::Trace(platform::TraceWarning, "settings store: kept unreadable %s as %s", path.c_str(),
                    aside.c_str());
    return aside;
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore()
{
    Lock lock(m_lock);
    m_db.Close();
    m_openFlag = false;
}

SettingsStore& SettingsStore::Instance()
{
    static SettingsStore store;
    return store;
}

std::string SettingsStore::DatabasePath(const std::string& settingsFolder, const std::wstring& databaseName)
{
    return settingsFolder + "db/" + platform::ToUtf8(databaseName) + "_data.db";
}

std::string SettingsStore::DatabaseFile() const
{
    Lock lock(m_lock);
    return m_path;
}

bool SettingsStore::CreateSchema()
{
    bool ok = true;
    // All tables or none, under the write lock: two programs starting at once on a new file
    // take turns. One commit is also much quicker than fifteen.
    RunAtomically("schema", [&] {
        for (const char* statement : kSchema) {
            int rc = m_db.Execute(statement);
            if (rc != SQLITE_OK) {
                platform::Trace(platform::TraceError, "settings store: schema statement failed (%d): %s", rc,
                                m_db.ErrorMessage().c_str());
                ok = false; // go on: the other tables may still be usable
            }
        }
        return true;
    });
    return ok;
}

void SettingsStore::AddMissingIndexes()
{
    // Files written by earlier versions lack the event index. Looked up first, so that opening
    // a file that has it (or a read-only one) takes no write lock.
    StoreQuery query(
        m_db, "open",
        "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'macrorecordmacroindex'");
    if (!query.NextRow() || query.ColumnInt(0) > 0) return;
    const StoreResult added = RunAtomically("index", [&] {
        const int rc = m_db.Execute(kMacroEventIndex);
        if (rc != SQLITE_OK) m_db.NoteFailure(rc); // building it reads the whole event table
        return rc == SQLITE_OK;
    });
    // Without it the store still works, only slower with many macros.
    if (!added)
        platform::Trace(platform::TraceWarning, "settings store: cannot add the macro event index to %s: %s",
                        m_path.c_str(), m_db.ErrorMessage().c_str());
}

StoreResult SettingsStore::ResultOf(const char* operation, int resultCode) const
{
    StoreResult result;
    const int primary = resultCode & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        result.error = StoreError::Busy;
        result.message = "the settings database " + m_path + " is busy: another program kept it locked for " +
                         std::to_string((m_db.BusyTimeout() + 999) / 1000) + " s";
    } else if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        result.error = StoreError::Damaged;
        result.message = "the settings database " + m_path + " is damaged";
    } else if (!m_db.IsOpen()) {
        result.error = StoreError::NotOpen;
        result.message =
            "the settings database " + (m_path.empty() ? std::string("(none)") : m_path) + " is not open";
    } else {
        result.error = StoreError::Failed;
        result.message = "cannot write the settings database " + m_path + ": " + m_db.ErrorMessage();
    }
    platform::Trace(platform::TraceError, "settings store: %s: %s", operation, result.message.c_str());
    return result;
}

StoreResult SettingsStore::RunAtomically(const char* operation, const std::function<bool()>& work)
{
    Lock lock(m_lock);
    if (!m_db.IsOpen()) return ResultOf(operation, SQLITE_MISUSE);
    const long failuresBefore = m_db.FailureCount();
    auto failedStatement = [&] { return m_db.FailureCount() != failuresBefore; };
    if (sqlite3_get_autocommit(m_db.Handle()) == 0) {
        // Part of a larger transaction, which commits or rolls back all of it.
        const bool done = work();
        if (failedStatement()) return ResultOf(operation, m_db.LastFailure());
        return done ? StoreResult{} : StoreResult{StoreError::Rejected, {}};
    }
    // IMMEDIATE takes the write lock now (waiting for another program's write to end), so
    // nothing can change between what the work reads and what it writes.
    int rc = m_db.Execute("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return ResultOf(operation, rc);
    const bool done = work();
    if (done && !failedStatement()) {
        rc = m_db.Execute("COMMIT");
        if (rc == SQLITE_OK) return {};
    } else {
        rc = failedStatement() ? m_db.LastFailure() : SQLITE_OK;
    }
    m_db.Execute("ROLLBACK");
    if (rc == SQLITE_OK) return {StoreError::Rejected, {}};
    return ResultOf(operation, rc);
}

bool SettingsStore::IsDatabaseDamaged() const
{
    Lock lock(m_lock);
    return m_openFoundDamage || m_db.FoundDamage();
}

StoreResult SettingsStore::DatabaseState() const
{
    Lock lock(m_lock);
    if (IsDatabaseDamaged()) return ResultOf("open", SQLITE_CORRUPT);
    if (!m_db.IsOpen()) return ResultOf("open", m_openFailure);
    return {};
}

StoreResult SettingsStore::CheckWholeDatabase()
{
    Lock lock(m_lock);
    if (IsDatabaseDamaged() || !m_db.IsOpen()) return DatabaseState();
    switch (CheckPages(m_db)) {
    case PageCheck::Sound:
        break;
    case PageCheck::Damaged:
        if (!m_db.FoundDamage()) m_db.NoteFailure(SQLITE_CORRUPT);
        break;
    case PageCheck::Unchecked:
        return ResultOf("check", m_db.LastFailure());
    }
    return DatabaseState();
}

void SettingsStore::SetBusyTimeout(int milliseconds)
{
    Lock lock(m_lock);
    m_db.SetBusyTimeout(milliseconds);
}

StoreResult SettingsStore::RecoverDamagedDatabase(const std::string& settingsFolder,
                                                  const std::wstring& databaseName, std::string* keptAs)
{
    Lock lock(m_lock);
    if (keptAs) keptAs->clear();
    CloseDatabase();
    const std::string path = DatabasePath(settingsFolder, databaseName);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !IsReadableDatabase(path)) {
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            m_path = path;
            StoreResult result{StoreError::Failed, "cannot move the damaged settings database " + path +
                                                       " aside: " + std::strerror(errno)};
            return result;
        }
        if (keptAs) *keptAs = aside;
    }
    if (!OpenDeviceDatabase(settingsFolder, databaseName)) return DatabaseState();
    return {};
}

bool SettingsStore::OpenDeviceDatabase(const std::string& settingsFolder, const std::wstring& databaseName)
{
    // The lock keeps the connection from changing under a statement of another thread.
    Lock lock(m_lock);
    bool result = false;
    std::error_code ec;
    if (m_db.IsOpen()) {
        // The connection stays on its file, and so does the path: a later delete of the file
        // in use must still be recognised as such.
        m_openFlag = true;
        return true;
    }
    m_path = DatabasePath(settingsFolder, databaseName);
    m_openFoundDamage = false;
    m_openFailure = SQLITE_MISUSE;
    if (std::filesystem::exists(m_path, ec)) {
        result = m_db.OpenFile(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX);
        if (!result) {
            platform::Trace(platform::TraceError, "settings store: cannot open %s", m_path.c_str());
        } else {
            bool readable = false;
            int tables = CountSchemaTables(m_db, readable);
            if (!readable) {
                // Not a database (or damaged beyond SQLite's reading): keep the file as it is.
                platform::Trace(platform::TraceError, "settings store: %s is not a readable database",
                                m_path.c_str());
                m_openFailure = m_db.LastFailure();
                m_openFoundDamage =
                    (m_openFailure & 0xFF) == SQLITE_CORRUPT || (m_openFailure & 0xFF) == SQLITE_NOTADB;
                m_db.Close();
                result = false;
            } else if (tables < kSchemaTables) {
                // A file whose creation was cut short (or an empty file): complete the schema so
                // the store does not stay unusable; the statements leave existing tables alone.
                platform::Trace(platform::TraceWarning, "settings store: completing the schema of %s",
                                m_path.c_str());
                result = CreateSchema();
            } else {
                AddMissingIndexes();
            }
        }
    } else {
        result = m_db.OpenFile(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
        if (!result)
            platform::Trace(platform::TraceError, "settings store: cannot create %s", m_path.c_str());
        else
            result = CreateSchema();
    }
    m_openFlag = result;
    return result;
}

void SettingsStore::CloseDatabase()
{
    Lock lock(m_lock);
    if (!m_db.Close())
        platform::Trace(platform::TraceError, "settings store: cannot close %s: %s", m_path.c_str(),
                        m_db.ErrorMessage().c_str());
    m_openFlag = false;
}

bool SettingsStore::CloseDatabaseWithin(int waitMs)
{
    // Tried at this pace rather than waited for with a timed lock: ThreadSanitizer (GCC 12)
    // misses a lock taken by pthread_mutex_clocklock and then reports its unlock.
    constexpr auto kRetry = std::chrono::milliseconds(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    std::unique_lock<std::recursive_mutex> lock(m_lock, std::try_to_lock);
    while (!lock.owns_lock()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kRetry);
        lock.try_lock();
    }
    CloseDatabase();
    return true;
}

void SettingsStore::DeleteDeviceDatabase(const std::string& settingsFolder, const std::wstring& databaseName)
{
    Lock lock(m_lock);
    std::string path = DatabasePath(settingsFolder, databaseName);
    if (m_db.IsOpen() && path == m_path) {
        // Removing the file under an open connection would leave the store writing to a
        // deleted file; the factory reset always closes first.
        platform::Trace(platform::TraceError, "settings store: %s is open, not deleted", path.c_str());
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    if (!IsReadableDatabase(path)) {
        // Not a database the program can read: it may be something the user needs. Move it
        // out of the way so that a fresh database can take its place, but keep it.
        MoveAside(path);
        return;
    }
    if (!std::filesystem::remove(path, ec) && ec)
        platform::Trace(platform::TraceError, "settings store: cannot delete %s: %s", path.c_str(),
                        ec.message().c_str());
}

// ---- Settings keys ------------------------------------------------------------------------

const std::vector<DefaultSetting>& SettingsStore::DefaultSettings()
{
    static const std::vector<DefaultSetting> table = {
        {L"version", L"1.0.1", nullptr},
        {L"lightmode", L"1", L"1"},
        {L"sleep_light", L"5", L"5"},
        {L"move_wakeup", L"1", L"1"},
        {L"move_closelight", L"1", L"1"},
        {L"report_rate", L"2", L"2"},
        {L"report_rate_wireless", L"1", nullptr},
        {L"report_count", L"4", L"4"},
        {L"report_flag", L"127", L"127"},
        {L"button_respondtime", L"8", L"8"},
        {L"sensor_flag", L"53", L"0"},
        {L"liftoff_height", L"1", L"2"},
        {L"scroll_flag", L"1", L"1"},
        {L"e-sports_flag", L"0", L"0"},
        {L"leftbtn_lock", L"1", L"1"},
        {L"dpi_flag", L"6", L"6"},
        {L"dpi_index", L"1", L"1"},
        {L"dpi_count", L"6", L"6"},
        {L"dpi_group0_value", L"800", L"800"},
        {L"dpi_group1_value", L"1600", L"1600"},
        {L"dpi_group2_value", L"2400", L"2400"},
        {L"dpi_group3_value", L"3200", L"3200"},
        {L"dpi_group4_value", L"6400", L"6400"},
        {L"dpi_group5_value", L"22000", L"22000"},
        {L"dpi_group6_value", L"26000", L"26000"},
        {L"dpi_group7_value", L"0", L"0"},
        {L"dpi_group8_value", nullptr, L"0"},
        {L"dpi_group9_value", nullptr, L"0"},
        {L"dpi_group0_rgb", L"255", L"255"},
        {L"dpi_group1_rgb", L"65280", L"65280"},
        {L"dpi_group2_rgb", L"16711680", L"16711680"},
        {L"dpi_group3_rgb", L"16711935", L"16711935"},
        {L"dpi_group4_rgb", L"65535", L"65535"},
        {L"dpi_group5_rgb", L"16776960", L"16776960"},
        {L"dpi_group6_rgb", L"16712191", nullptr},
        {L"dpi_group7_rgb", L"16777215", nullptr},
        {L"dpi_group8_rgb", L"2139135", nullptr},
        {L"mouse_speed", L"10", L"10"},
        {L"mouse_sensitivity", L"1", L"1"},
        {L"wheel_scrollflag", L"0", L"0"},
        {L"wheel_scrolllines", L"3", L"3"},
        {L"doubleclick_time", L"550", L"550"},
    };
    return table;
}

bool SettingsStore::GetSetting(int profile, const std::wstring& key, std::wstring& value)
{
    Lock lock(m_lock);
    value.clear();
    StoreQuery query(m_db, "GetSetting", "SELECT value FROM t_configdata WHERE profile = ? and key = ?");
    query.Int(profile).Text(key);
    if (!query.NextRow()) return false;
    value = query.ColumnText(0);
    return true;
}

bool SettingsStore::SetSetting(int profile, const std::wstring& key, const std::wstring& value)
{
    // What a page, an import or the mouse hands over must fit the key: the command builders
    // and the pages read every value as an integer of the key's range.
    std::string why;
    if (!limits::CheckSetting(key, value, &why)) {
        platform::Trace(platform::TraceWarning, "settings store: SetSetting refused: %s", why.c_str());
        return false;
    }
    Lock lock(m_lock);
    StoreQuery query(m_db, "SetSetting", "UPDATE t_configdata SET value = ? WHERE profile = ? and key = ?");
    query.Text(value).Int(profile).Text(key);
    return query.Write();
}

int SettingsStore::SettingValueToInt(const std::wstring& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == L'-' || value[i] == L'+')) negative = value[i++] == L'-';
    long long n = 0;
    for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i) {
        n = n * 10 + (value[i] - L'0');
        if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    return static_cast<int>(n);
}

int SettingsStore::GetSettingInt(int profile, const std::wstring& key)
{
    std::wstring value;
    GetSetting(profile, key, value);
    return SettingValueToInt(value);
}

bool SettingsStore::SetSettingInt(int profile, const std::wstring& key, int value)
{
    return SetSetting(profile, key, std::to_wstring(value));
}

// ---- Profiles -----------------------------------------------------------------------------

int SettingsStore::AddProfile(const ProfileRecord& record)
{
    Lock lock(m_lock);
    int id = 0;
    {
        StoreQuery query(m_db, "AddProfile",
                         "INSERT INTO t_profile_data(name, status, app, type) VALUES (?, ?, ?, ?);");
        query.Text(record.name).Int(0).Text(record.app).Int(0);
        id = query.InsertedId(query.Write());
    }
    if (id > 0) WriteDefaultSettings(id);
    return id;
}

bool SettingsStore::RenameProfile(int profile, const std::wstring& name)
{
    if (!IsValidName(name, kMaxProfileNameLength)) {
        platform::Trace(platform::TraceWarning, "settings store: profile name refused (%zu characters)",
                        name.size());
        return false;
    }
    Lock lock(m_lock);
    StoreQuery query(m_db, "RenameProfile", "UPDATE t_profile_data SET name = ? WHERE profile = ?");
    query.Text(name).Int(profile);
    return query.Write();
}

bool SettingsStore::GetProfileName(int profile, std::wstring& name)
{
    Lock lock(m_lock);
    name.clear();
    StoreQuery query(m_db, "GetProfileName", "SELECT name FROM t_profile_data WHERE profile = ?");
    query.Int(profile);
    if (!query.NextRow()) return false;
    name = query.ColumnText(0);
    return true;
}

int SettingsStore::LoadProfiles(std::vector<ProfileRecord>& list)
{
    Lock lock(m_lock);
    list.clear();
    StoreQuery query(m_db, "LoadProfiles", "SELECT * FROM t_profile_data");
    while (query.NextRow()) {
        ProfileRecord& record = list.emplace_back();
        record.profile = query.ColumnInt(0);
        record.name = query.ColumnText(1);
        record.status = query.ColumnInt(2);
        record.app = query.ColumnText(3);
        record.type = query.ColumnInt(4);
    }
    return static_cast<int>(list.size());
}

bool SettingsStore::SetActiveProfile(int profile)
{
    Lock lock(m_lock);
    StoreQuery query(m_db, "SetActiveProfile", "UPDATE t_profile_data SET status = ?");
    query.Int(0).Write();
    query.Prepare("UPDATE t_profile_data SET status = ? WHERE profile = ?");
    query.Int(1).Int(profile);
    return query.Write();
}

int SettingsStore::GetActiveProfile()
{
    Lock lock(m_lock);
    StoreQuery query(m_db, "GetActiveProfile", "SELECT profile FROM t_profile_data WHERE status = ?");
    query.Int(1);
    return query.NextRow() ? query.ColumnInt(0) : 0;
}

void SettingsStore::WriteDefaultSettings(int profile)
{
    Lock lock(m_lock);
    for (const DefaultSetting& setting : DefaultSettings()) {
        if (!setting.newValue) continue;
        StoreQuery query(m_db, "WriteDefaultSettings",
                         "INSERT INTO t_configdata(profile, key, value) VALUES (?, ?, ?);");
        query.Int(profile).Text(setting.key).Text(setting.newValue);
        query.Write();
    }
}

void SettingsStore::ResetSettingsToDefaults(int profile)
{
    Lock lock(m_lock);
    for (const DefaultSetting& setting : DefaultSettings())
        if (setting.resetValue) SetSetting(profile, setting.key, setting.resetValue);
}

int SettingsStore::EnsureProfiles(const std::function<void(int profile)>& applyDeviceDefaults)
{
    std::vector<int> created;
    std::vector<ProfileRecord> profiles;
    // Reading first keeps the usual start, with the profiles in place, free of any write lock.
    if (LoadProfiles(profiles) < 1) {
        // Another program (the desktop program beside a script) may be creating them right now:
        // look again under the write lock, in the transaction that creates them, so that only
        // one of the two does. One transaction also means a start cut short never leaves a
        // profile without some of its keys (nothing creates them later).
        const StoreResult result = RunAtomically("EnsureProfiles", [&] {
            if (LoadProfiles(profiles) > 0) return true;
            const std::wstring word = LanguageText(61);
            for (int n = 1; n <= 4; ++n) {
                ProfileRecord record;
                record.name = word + L" " + std::to_wstring(n);
                const int id = AddProfile(record);
                if (id < 1) return false;
                created.push_back(id);
            }
            return SetActiveProfile(1);
        });
        if (!result) created.clear();
    }
    // The model's defaults are laid over each new profile outside the lock: they read the
    // device description and may reach other threads.
    if (applyDeviceDefaults)
        for (int id : created)
            applyDeviceDefaults(id);

    int active = GetActiveProfile();
    if (active < 1) {
        RunAtomically("EnsureProfiles", [&] {
            if (GetActiveProfile() > 0) return true;
            // No profile 1 in this file: make the first profile there is active instead of none.
            if (!SetActiveProfile(1) || GetActiveProfile() < 1)
                if (LoadProfiles(profiles) > 0) SetActiveProfile(profiles.front().profile);
            return true;
        });
        active = GetActiveProfile();
    }
    if (active < 1) platform::Trace(platform::TraceError, "settings store: no active profile");
    return active;
}

StoreResult SettingsStore::RestoreFactorySettings(bool withLighting,
                                                  const std::function<void(int profile)>& afterReset)
{
    return RunAtomically("RestoreFactorySettings", [&] {
        for (int p = 1; p <= 5; ++p)
            DeleteKeyAssignments(p);
        for (int p = 1; p <= 5; ++p) {
            ResetSettingsToDefaults(p);
            if (afterReset) afterReset(p);
        }
        if (withLighting)
            for (int p = 0; p <= 5; ++p)
                DeleteLightRecords(p);
        return true;
    });
}

bool SettingsStore::IsValidName(const std::wstring& name, size_t maxLength)
{
    return !name.empty() && name.size() <= maxLength && !HasControlCharacter(name);
}

bool SettingsStore::IsControlCharacter(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool SettingsStore::HasControlCharacter(const std::wstring& name)
{
    return std::any_of(name.begin(), name.end(), IsControlCharacter);
}

std::wstring SettingsStore::WithoutControlCharacters(std::wstring name)
{
    name.erase(std::remove_if(name.begin(), name.end(), IsControlCharacter), name.end());
    return name;
}

// Lighting records of the settings store.
#include "app/store/SettingLimits.h"
#include "app/store/SettingsStore.h"
#include "app/store/StoreQuery.h"

#include <algorithm>
#include <iterator>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The per-effect values copied into each default lighting record: mode goes to the mode column,
// configFunc to config_func and textId to the reserved column.
struct LightEffect
{
    int mode;
    const wchar_t* name;
    int configFunc;
    int textId;
};

// One row per device flag light_1 .. light_8.
const LightEffect kLightEffects[LightEffectCount] = {
    {1, L"流光", 3, 280}, {2, L"呼吸", 2067, 281},  {3, L"常亮", 17, 282},    {4, L"霓虹", 2, 283},
    {5, L"跑马", 3, 284}, {6, L"混彩常亮", 1, 285}, {9, L"七彩波浪", 3, 286}, {0, L"关闭", 0, 287},
};

// Reads a row of "SELECT *" by position, so it depends on the column order of t_light_data:
// light_id at 0, status at 18, the seven colours at 9 to 15. A column added or moved in the table
// shifts every later field.
void ReadLight(StoreQuery& query, LightRecord& record)
{
    record.light_id = query.ColumnInt(0);
    record.profile = query.ColumnInt(1);
    record.name = query.ColumnText(2);
    record.mode = query.ColumnInt(3);
    record.brightness = query.ColumnInt(4);
    record.speed = query.ColumnInt(5);
    record.direction = query.ColumnInt(6);
    record.colorful = query.ColumnInt(7);
    record.colorindex = query.ColumnInt(8);
    for (int i = 0; i < 7; ++i)
        record.color_value[i] = query.ColumnInt(9 + i);
    record.config_func = query.ColumnInt(16);
    record.reserved = query.ColumnInt(17);
    record.status = query.ColumnInt(18);
}

// The columns from brightness to reserved, in table order: what an update may change.
void BindLightParameters(StoreQuery& query, const LightRecord& record)
{
    // Binds 14 values (5 fields, 7 colours, 2 fields) in placeholder order. AddLightRecord binds
    // profile, name and mode before them and status after. UpdateLightRecord binds profile and
    // mode after them for its WHERE clause.
    query.Int(record.brightness)
        .Int(record.speed)
        .Int(record.direction)
        .Int(record.colorful)
        .Int(record.colorindex);
    // Every element of color_value is bound, filling color_value1 to color_value7 in order.
    for (int color : record.color_value)
        query.Int(color);
    query.Int(record.config_func).Int(record.reserved);
}

} // namespace

int SettingsStore::CountLightRecords(int profile)
{
    Lock lock(m_lock);
    StoreQuery query(m_db, "CountLightRecords", "select count(*) FROM t_light_data WHERE profile = ?");
    query.Int(profile);
    // count(*) always yields one row, so the 0 here only comes from a failed statement;
    // CreateDefaultLightRecords then treats the profile as having no records.
    return query.NextRow() ? query.ColumnInt(0) : 0;
}

void SettingsStore::DeleteLightRecords(int profile)
{
    Lock lock(m_lock);
    StoreQuery query(m_db, "DeleteLightRecords", "DELETE FROM t_light_data WHERE profile = ?");
    query.Int(profile).Write();
}

int SettingsStore::AddLightRecord(const LightRecord& given)
{
    // The clamping works on a copy, so the caller's record keeps its values; it is done before the
    // lock is taken.
    LightRecord record = given;
    limits::ClampLight(record);
    Lock lock(m_lock);
    StoreQuery query(m_db, "AddLightRecord",
                     "INSERT INTO t_light_data(profile, name, mode, brightness, speed, direction, colorful, "
                     "colorindex, color_value1, color_value2, color_value3, color_value4, color_value5, "
                     "color_value6, color_value7, config_func, reserved, status) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    query.Int(record.profile).Text(record.name).Int(record.mode);
    BindLightParameters(query, record);
    query.Int(record.status);
    // The new light_id, or 0 when the write failed.
    return query.InsertedId(query.Write());
}

bool SettingsStore::UpdateLightRecord(int mode, const LightRecord& given)
{
    // The lighting command sends these as bytes and nibbles: keep them in their ranges.
    LightRecord record = given;
    limits::ClampLight(record);
    Lock lock(m_lock);
    StoreQuery query(
        m_db, "UpdateLightRecord",
        "UPDATE t_light_data SET brightness = ?, speed = ?, direction = ?, colorful = ?, "
        "colorindex = ?, color_value1 = ?, color_value2 = ?, color_value3 = ?, color_value4 = ?, "
        "color_value5 = ?, color_value6 = ?, color_value7 = ?, config_func = ?, reserved = ? "
        "WHERE profile = ? and mode = ?");
    BindLightParameters(query, record);
    // The mode argument, not record.mode, picks the row together with record.profile; when no row
    // matches, nothing changes.
    query.Int(record.profile).Int(mode);
    return query.Write();
}

// Two statements under one lock: first every record of the profile gets status 0, then the record
// of that mode gets 1. If the profile has no record of that mode, none stays active and
// GetActiveLightMode then returns 0. Only the second write's result is returned.
bool SettingsStore::SetActiveLightMode(int profile, int mode)
{
    Lock lock(m_lock);
    StoreQuery query(m_db, "SetActiveLightMode", "UPDATE t_light_data SET status = ? WHERE profile = ?");
    query.Int(0).Int(profile).Write();
    query.Prepare("UPDATE t_light_data SET status = ? WHERE profile = ? and mode = ?");
    query.Int(1).Int(profile).Int(mode);
    return query.Write();
}

int SettingsStore::GetActiveLightMode(int profile)
{
    Lock lock(m_lock);
    StoreQuery query(m_db, "GetActiveLightMode",
                     "SELECT mode FROM t_light_data WHERE profile = ? and status = ?");
    query.Int(profile).Int(1);
    // When several rows are marked active, the mode of the first row the query returns is used.
    return query.NextRow() ? query.ColumnInt(0) : 0;
}

bool SettingsStore::GetLightRecord(int profile, int mode, LightRecord& record)
{
    Lock lock(m_lock);
    StoreQuery query(m_db, "GetLightRecord", "SELECT * FROM t_light_data WHERE profile = ? AND mode = ?");
    query.Int(profile).Int(mode);
    // On a miss the caller's record is left as it was.
    if (!query.NextRow()) return false;
    ReadLight(query, record);
    return true;
}

int SettingsStore::LoadLightRecords(int profile, std::vector<LightRecord>& list)
{
    Lock lock(m_lock);
    list.clear();
    StoreQuery query(m_db, "LoadLightRecords", "SELECT * FROM t_light_data WHERE profile = ?");
    query.Int(profile);
    // No ORDER BY, so the list follows the order SQLite returns the rows in.
    while (query.NextRow())
        ReadLight(query, list.emplace_back());
    return static_cast<int>(list.size());
}

void SettingsStore::CreateDefaultLightRecords(int profile, const LightEffectFlags& offered)
{
    // The check and the inserts in one transaction under the write lock: the lighting page,
    // the device worker and another program (korvane-cli beside the window) may all get here
    // for the same profile, and only one of them may create the records.
    RunAtomically("CreateDefaultLightRecords", [&] {
        // The lambda returns true even when records already exist, so the transaction commits in
        // both cases. The store lock is recursive, so the calls inside take it again while
        // RunAtomically holds it.
        if (CountLightRecords(profile) > 0) return true;
        AddDefaultLightRecords(profile, offered);
        return true;
    });
}

// Example: offered has only light_1 and light_3 set, so two records are added (modes 1 and 3), and
// mode 1 is made active. Without light_1, no record has mode 1 and the profile ends with no active
// record.
void SettingsStore::AddDefaultLightRecords(int profile, const LightEffectFlags& offered)
{
    LightRecord record;
    record.profile = profile;
    record.brightness = 4;
    record.speed = 2;
    record.direction = 0;
    record.colorful = 1;
    record.colorindex = 0;
    const int colors[7] = {255, 65280, 16711680, 16776960, 65535, 16711935, 16777215};
    std::copy(std::begin(colors), std::end(colors), record.color_value);
    record.status = 0;
    // The index i runs over the flags and kLightEffects together. For example, i = 6 adds mode 9
    // and i = 7 adds mode 0.
    for (int i = 0; i < LightEffectCount; ++i) {
        if (!offered[i]) continue;
        const LightEffect& effect = kLightEffects[i];
        record.name = effect.name;
        record.mode = effect.mode;
        record.config_func = effect.configFunc;
        record.reserved = effect.textId;
        // The working record is not reset between effects, so the pink of the one-colour
        // effects carries over to every effect added after them.
        if (effect.mode == 3 || effect.mode == 4) record.color_value[0] = 16711920;
        AddLightRecord(record);
    }
    // This runs inside the caller's transaction as well, so the records and their active mark are
    // written together.
    SetActiveLightMode(profile, 1);
}

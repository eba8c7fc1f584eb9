// Opening, creating, switching and deleting a model's database file.
#include "StoreFixture.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// A field stays at -1 when the file cannot be opened or its count query returns no row.
struct SchemaCount
{
    int tables = -1;
    int indexes = -1;
};

SchemaCount ReadSchema(const std::string& file)
{
    SQLiteDB db;
    SchemaCount count;
    if (!db.OpenFile(file, SQLITE_OPEN_READONLY)) return count;
    SQLiteStatement st;
    db.Prepare(st,
               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 't\\_%' ESCAPE '\\'");
    if (st.Step() == SQLITE_ROW) count.tables = st.ColumnInt(0);
    db.Prepare(st, "SELECT count(*) FROM sqlite_master WHERE type = 'index'");
    if (st.Step() == SQLITE_ROW) count.indexes = st.ColumnInt(0);
    return count;
}

// The file's tables and indexes in the order they were created, each as
// "name(column TYPE, ...)" for a table (the key column marked "KEY") and "name ON table(column)"
// for an index.
std::vector<std::string> DescribeSchema(const std::string& file)
{
    SQLiteDB db;
    std::vector<std::string> described;
    if (!db.OpenFile(file, SQLITE_OPEN_READONLY)) return described;
    SQLiteStatement st;
    // This skips SQLite's own objects, such as the sequence table that AUTOINCREMENT creates.
    // Ordering by rowid gives the order in which the objects were created.
    db.Prepare(st, "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%' "
                   "ORDER BY rowid");
    std::vector<std::array<std::string, 4>> rows;
    while (st.Step() == SQLITE_ROW)
        rows.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2), st.ColumnText(3)});
    for (const auto& [type, name, table, sql] : rows) {
        std::string text = type == "index" ? name + " ON " + table + "(" : name + "(";
        SQLiteStatement columns;
        const std::string pragma =
            (type == "index" ? "PRAGMA index_info(" : "PRAGMA table_info(") + name + ")";
        db.Prepare(columns, pragma.c_str());
        for (int i = 0; columns.Step() == SQLITE_ROW; ++i) {
            text += (i ? ", " : "") + std::string(columns.ColumnText(type == "index" ? 2 : 1));
            if (type == "table") text += std::string(" ") + columns.ColumnText(2);
            if (type == "table" && columns.ColumnInt(5)) text += " KEY";
        }
        text += ")";
        // None of the expected entries carries this mark, so every table must be declared with
        // AUTOINCREMENT.
        if (type == "table" && sql.find("AUTOINCREMENT") == std::string::npos)
            text += " without AUTOINCREMENT";
        described.push_back(text);
    }
    return described;
}

std::string ReadBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    // The whole file is read as raw bytes; the result is empty if the file cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(StoreTest, NewFileReceivesTheSchemaAndReopensWithoutIt)
{
    // The file is named after the model: the settings folder, then "db/", then the model name with
    // "_data.db" appended.
    EXPECT_EQ(DbFile(), m_settings + "db/m1_data.db");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(m_store.IsDatabaseOpen());
    EXPECT_EQ(m_store.DatabaseFile(), DbFile());
    SchemaCount schema = ReadSchema(DbFile());
    // The eight tables and eight indexes listed below.
    EXPECT_EQ(schema.tables, 8);
    EXPECT_EQ(schema.indexes, 8);
    const std::vector<std::string> expected = {
        "t_configdata(config_id INTEGER KEY, profile INTEGER, key TEXT, value TEXT)",
        "t_profile_data(profile INTEGER KEY, name TEXT, status INTEGER, app TEXT, type INTEGER)",
        "profileindex ON t_profile_data(profile)",
        "t_key_macro_data(key_id INTEGER KEY, profile INTEGER, fn_layer INTEGER, key_code INTEGER, "
        "layout_value INTEGER, layout_desc TEXT, macro_type INTEGER, macro_value INTEGER, "
        "macro_value2 INTEGER, macro_value3 INTEGER, macro_desc TEXT)",
        "keyindex ON t_key_macro_data(key_id)",
        "t_key_otherdata(macro_value INTEGER KEY, macro_desc TEXT, param TEXT, type INTEGER)",
        "otheridindex ON t_key_otherdata(macro_value)",
        "t_macro_data(macro_id INTEGER KEY, name TEXT, play_type INTEGER, play_times INTEGER, "
        "delay_type INTEGER, delay_time INTEGER)",
        "macroidindex ON t_macro_data(macro_id)",
        "t_macrorecord(record_id INTEGER KEY, macro_id INTEGER, type INTEGER, record_index INTEGER, "
        "desc TEXT, value INTEGER, delay_time INTEGER)",
        "macrorecordindex ON t_macrorecord(record_id)",
        "macrorecordmacroindex ON t_macrorecord(macro_id, record_index)",
        "t_light_data(light_id INTEGER KEY, profile INTEGER, name TEXT, mode INTEGER, brightness INTEGER, "
        "speed INTEGER, direction INTEGER, colorful INTEGER, colorindex INTEGER, color_value1 INTEGER, "
        "color_value2 INTEGER, color_value3 INTEGER, color_value4 INTEGER, color_value5 INTEGER, "
        "color_value6 INTEGER, color_value7 INTEGER, config_func INTEGER, reserved INTEGER, status INTEGER)",
        "lightindex ON t_light_data(light_id)",
        "t_key_light_data(keylight_id INTEGER KEY, profile INTEGER, light_id INTEGER, key_code INTEGER, "
        "key_rgb INTEGER)",
        "keylightindex ON t_key_light_data(keylight_id)",
    };
    EXPECT_EQ(DescribeSchema(DbFile()), expected);
    {
        // Writes do not wait for the disk.
        SQLiteStatement st;
        m_store.Connection().Prepare(st, "PRAGMA synchronous");
        ASSERT_EQ(st.Step(), SQLITE_ROW);
        // A synchronous value of 0 means OFF, so SQLite does not wait for writes to reach the
        // disk.
        EXPECT_EQ(st.ColumnInt(0), 0);
    }

    // On a new file, the first macro gets id 1.
    EXPECT_EQ(m_store.AddMacro(L"kept"), 1);
    m_store.CloseDatabase();
    EXPECT_FALSE(m_store.IsDatabaseOpen());
    ASSERT_TRUE(Open());
    MacroRecord macro;
    EXPECT_TRUE(m_store.GetMacro(1, macro));
    EXPECT_EQ(macro.name, L"kept");
    // Neither creating the file nor reopening it wrote a trace line.
    EXPECT_TRUE(Trace().empty());
}

TEST_F(StoreTest, OpeningWhileOpenKeepsTheCurrentFile)
{
    ASSERT_TRUE(Open(L"m1"));
    // A second open reports success, but it neither switches files nor creates the file for m2.
    EXPECT_TRUE(Open(L"m2"));
    EXPECT_FALSE(std::filesystem::exists(DbFile(L"m2")));
    EXPECT_EQ(m_store.DatabaseFile(), DbFile(L"m1"));
    EXPECT_GT(m_store.AddMacro(L"in m1"), 0);
    // The file in use is still known as such and not deleted under the connection.
    m_store.DeleteDeviceDatabase(m_settings, L"m1");
    // A delete request for the file currently in use is ignored.
    EXPECT_TRUE(std::filesystem::exists(DbFile(L"m1")));

    // Switching models closes first.
    m_store.CloseDatabase();
    ASSERT_TRUE(Open(L"m2"));
    std::vector<MacroRecord> macros;
    // The m2 file is new, so it holds none of m1's macros.
    EXPECT_EQ(m_store.LoadMacros(macros), 0);
}

TEST_F(StoreTest, DeletingTheClosedFileGivesAFreshDatabase)
{
    ASSERT_TRUE(Open());
    m_store.AddMacro(L"old");
    // An open file is not removed under the connection.
    m_store.DeleteDeviceDatabase(m_settings, L"m1");
    EXPECT_TRUE(std::filesystem::exists(DbFile()));

    m_store.CloseDatabase();
    // Once the connection is closed, the same request removes the file.
    m_store.DeleteDeviceDatabase(m_settings, L"m1");
    EXPECT_FALSE(std::filesystem::exists(DbFile()));
    ASSERT_TRUE(Open());
    std::vector<MacroRecord> macros;
    EXPECT_EQ(m_store.LoadMacros(macros), 0);
    // The file created after the delete again receives all eight tables.
    EXPECT_EQ(ReadSchema(DbFile()).tables, 8);
}

TEST_F(StoreTest, FileThatIsNotADatabaseIsKeptAndTheOpenFails)
{
    const std::string junk = "this is a text file, not a database\n" + std::string(5000, 'x');
    {
        std::ofstream out(DbFile(), std::ios::binary);
        out << junk;
    }
    // The open fails and leaves the store closed, so the calls that follow return 0.
    EXPECT_FALSE(Open());
    EXPECT_FALSE(m_store.IsDatabaseOpen());
    EXPECT_EQ(m_store.AddMacro(L"x"), 0);
    EXPECT_EQ(m_store.EnsureProfiles(), 0);
    // The failed open left the file's bytes untouched.
    EXPECT_EQ(ReadBytes(DbFile()), junk);
    bool traced = false;
    for (const std::string& line : Trace())
        traced |= line.find("not a readable database") != std::string::npos;
    EXPECT_TRUE(traced);

    // A factory reset moves the file aside instead of deleting it, and starts a fresh database.
    m_store.DeleteDeviceDatabase(m_settings, L"m1");
    // The reset renames the file by appending ".unreadable", and its contents are kept.
    EXPECT_EQ(ReadBytes(DbFile() + ".unreadable"), junk);
    ASSERT_TRUE(Open());
    // A fresh database is created in its place, and the start-up routine again returns profile 1
    // as active.
    EXPECT_EQ(m_store.EnsureProfiles(), 1);
}

TEST_F(StoreTest, AFileWithoutTheEventIndexGetsItOnOpen)
{
    ASSERT_TRUE(Open());
    const int macro = m_store.AddMacro(L"m");
    m_store.SaveMacroEvents({{0, macro, 2, 0, L"a", 65, 1}});
    {
        // The index is dropped on the store's own connection while the store's lock is held.
        std::lock_guard lock(m_store.StoreLock());
        ASSERT_EQ(m_store.Connection().Execute("DROP INDEX macrorecordmacroindex"), SQLITE_OK);
    }
    m_store.CloseDatabase();
    // Seven indexes remain once macrorecordmacroindex is gone.
    ASSERT_EQ(ReadSchema(DbFile()).indexes, 7);
    ASSERT_TRUE(Open());
    // Opening the file recreates the missing index, bringing the count back to eight.
    EXPECT_EQ(ReadSchema(DbFile()).indexes, 8);
    // A macro's events are found through it, not by reading every event.
    SQLiteStatement plan;
    m_store.Connection().Prepare(
        plan, "EXPLAIN QUERY PLAN SELECT * FROM t_macrorecord WHERE macro_id = 1 ORDER BY record_index");
    ASSERT_EQ(plan.Step(), SQLITE_ROW);
    // Column 3 of EXPLAIN QUERY PLAN holds the detail text, which must name the index.
    EXPECT_NE(std::string(plan.ColumnText(3)).find("macrorecordmacroindex"), std::string::npos)
        << plan.ColumnText(3);
}

// Damage inside a table's pages, past the header: reads meet it, or the whole-file check does.
TEST_F(StoreTest, DamageInsideTheTablesIsFoundByReadsAndByTheWholeCheck)
{
    enum class Reader
    {
        LoadEvents,
        WholeCheck
    };
    for (Reader reader : {Reader::LoadEvents, Reader::WholeCheck}) {
        SCOPED_TRACE(static_cast<int>(reader));
        // Each pass starts from a new file, so damage from the previous pass cannot carry over.
        std::filesystem::remove(DbFile());
        ASSERT_TRUE(Open());
        ASSERT_GT(m_store.EnsureProfiles(), 0);
        const int macro = m_store.AddMacro(L"m");
        m_store.SaveMacroEvents({{0, macro, 2, 0, L"a", 65, 1}});
        int root = 0, pageSize = 0;
        {
            SQLiteStatement st;
            m_store.Connection().Prepare(st,
                                         "SELECT rootpage FROM sqlite_master WHERE name = 't_macrorecord'");
            ASSERT_EQ(st.Step(), SQLITE_ROW);
            root = st.ColumnInt(0);
            m_store.Connection().Prepare(st, "PRAGMA page_size");
            ASSERT_EQ(st.Step(), SQLITE_ROW);
            pageSize = st.ColumnInt(0);
        }
        m_store.CloseDatabase();
        {
            std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
            // Pages are numbered from 1, so page n starts at (n - 1) × page size; for example,
            // root page 5 with 4096-byte pages starts at byte 16384.
            file.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
            // The whole root page of t_macrorecord is overwritten with a single filler byte.
            const std::string junk(static_cast<size_t>(pageSize), '\x5A');
            file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        }
        ASSERT_TRUE(Open());
        EXPECT_FALSE(m_store.IsDatabaseDamaged()); // the open reads no event
        if (reader == Reader::LoadEvents) {
            std::vector<MacroEventRecord> events;
            m_store.LoadMacroEvents(macro, events);
            // Reading the damaged table sets the store's damaged flag.
            EXPECT_TRUE(m_store.IsDatabaseDamaged());
        }
        // The whole-file check reports the damage whether or not any event was read first.
        const StoreResult state = m_store.CheckWholeDatabase();
        EXPECT_EQ(state.error, StoreError::Damaged);
        EXPECT_EQ(state.message, "the settings database " + DbFile() + " is damaged");
        m_store.CloseDatabase();
    }
}

TEST_F(StoreTest, EmptyOrHalfCreatedFileGetsTheMissingTables)
{
    {
        // The stream is closed at once, which leaves a zero-byte file.
        std::ofstream out(DbFile(), std::ios::binary);
    }
    ASSERT_TRUE(Open());
    // The empty file is treated as an empty database and receives all eight tables.
    EXPECT_EQ(ReadSchema(DbFile()).tables, 8);
    EXPECT_GT(m_store.AddMacro(L"x"), 0);
}

TEST_F(StoreTest, MissingOrReadOnlyFolderFailsWithATraceLine)
{
    // The missing folder is not created; the open fails and writes exactly one trace line.
    EXPECT_FALSE(m_store.OpenDeviceDatabase(m_temp.Path() + "/nowhere/", L"m1"));
    EXPECT_FALSE(m_store.IsDatabaseOpen());
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() + "/nowhere"));
    ASSERT_EQ(Trace().size(), 1u);
    EXPECT_NE(Trace()[0].find("cannot create"), std::string::npos);

    if (geteuid() != 0) { // root writes into read-only folders anyway
        // With only read and execute permission on the db folder, no new file can be created
        // there.
        std::filesystem::permissions(m_settings + "db",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(Open());
        // Full permissions are restored so the folder can be written to and removed again.
        std::filesystem::permissions(m_settings + "db", std::filesystem::perms::owner_all);
    }
}

TEST_F(StoreTest, EveryOperationOnAClosedStoreFailsQuietly)
{
    // The text and the vectors start non-empty, so the checks show that failed reads clear their
    // outputs.
    std::wstring text = L"left";
    std::vector<ProfileRecord> profiles(1);
    std::vector<KeyAssignmentRecord> keys(1);
    std::vector<MacroRecord> macros(1);
    std::vector<MacroEventRecord> events(1);
    std::vector<LightRecord> lights(1);
    KeyAssignmentRecord key;
    key.macro_value = 1;
    MacroRecord macro;
    LightRecord light;

    EXPECT_FALSE(m_store.GetSetting(1, L"report_rate", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(m_store.SetSetting(1, L"report_rate", L"1"));
    EXPECT_EQ(m_store.AddProfile(ProfileRecord{}), 0);
    EXPECT_FALSE(m_store.RenameProfile(1, L"x"));
    EXPECT_FALSE(m_store.GetProfileName(1, text));
    EXPECT_EQ(m_store.LoadProfiles(profiles), 0);
    EXPECT_TRUE(profiles.empty());
    EXPECT_FALSE(m_store.SetActiveProfile(1));
    EXPECT_EQ(m_store.GetActiveProfile(), 0);
    EXPECT_EQ(m_store.EnsureProfiles(), 0);
    EXPECT_EQ(m_store.SaveKeyAssignment(key), 0);
    EXPECT_FALSE(m_store.GetKeyAssignment(1, 0, key));
    EXPECT_EQ(m_store.LoadKeyAssignments(1, keys), 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(m_store.SetKeyMacroDesc(1, 0, L"x"));
    EXPECT_FALSE(m_store.DeleteKeyAssignments(1));
    EXPECT_EQ(m_store.AddMacro(L"x"), 0);
    EXPECT_FALSE(m_store.RenameMacro(1, L"x"));
    EXPECT_FALSE(m_store.UpdateMacro(1, macro));
    EXPECT_FALSE(m_store.GetMacro(1, macro));
    EXPECT_EQ(m_store.LoadMacros(macros), 0);
    EXPECT_FALSE(m_store.DeleteMacro(1));
    EXPECT_EQ(m_store.AddMacroEvent(events[0]), 0);
    // The calls that return nothing are only required to return without acting.
    m_store.SaveMacroEvents(events);
    EXPECT_EQ(m_store.LoadMacroEvents(1, events), 0);
    EXPECT_FALSE(m_store.DeleteMacroEvents(1));
    EXPECT_EQ(m_store.CountLightRecords(1), 0);
    m_store.DeleteLightRecords(1);
    EXPECT_EQ(m_store.AddLightRecord(light), 0);
    EXPECT_FALSE(m_store.UpdateLightRecord(1, light));
    EXPECT_FALSE(m_store.SetActiveLightMode(1, 1));
    EXPECT_EQ(m_store.GetActiveLightMode(1), 0);
    EXPECT_FALSE(m_store.GetLightRecord(1, 1, light));
    EXPECT_EQ(m_store.LoadLightRecords(1, lights), 0);
    m_store.CreateDefaultLightRecords(1, LightEffectFlags{true, true});
    // Each failed operation leaves a line that says which one.
    bool named = false;
    // The failed LoadMacroEvents call must have named itself in a trace line.
    for (const std::string& line : Trace())
        named |= line.find("LoadMacroEvents") != std::string::npos;
    EXPECT_TRUE(named);
}

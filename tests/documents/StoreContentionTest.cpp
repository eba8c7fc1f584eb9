// Multi-step store operations under another program's write lock and across processes: each
// is written whole or not at all, waits a bounded time and says why it failed.
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/documents/ExchangeFiles.h"
#include "app/store/SQLiteDB.h"
#include "documents/DocumentStoreFixture.h"
#include "platform/Text.h"

namespace {

// Joins the build-supplied fixtures folder, documents/ and the name; for example,
// "macro-single.xml" becomes <fixtures>/documents/macro-single.xml.
std::string Fixture(const std::string& name)
{
    return std::string(KORVANE_FIXTURES_DIR) + "/documents/" + name;
}

// Another program's connection holding the write lock (a started, uncommitted write).
class WriteLockHolder
{
public:
    // BEGIN IMMEDIATE takes the write lock at once, and the no-op UPDATE makes it a pending write.
    // Until Release, the store's own writers must wait on their busy timeout or fail.
    explicit WriteLockHolder(const std::string& path)
    {
        EXPECT_TRUE(m_db.OpenFile(path, SQLITE_OPEN_READWRITE));
        EXPECT_EQ(m_db.Execute("BEGIN IMMEDIATE"), SQLITE_OK);
        EXPECT_EQ(m_db.Execute("UPDATE t_profile_data SET app = app"), SQLITE_OK);
    }
    ~WriteLockHolder() { Release(); }
    // Rolls back only on the first call. After that m_held is false, so the destructor does
    // nothing once the helper thread below has already released the lock.
    void Release()
    {
        if (m_held) m_db.Execute("ROLLBACK");
        m_held = false;
    }

private:
    SQLiteDB m_db;
    // Starts true because the constructor has already begun the write.
    bool m_held = true;
};

class StoreContentionTest : public DocumentStoreFixture
{
protected:
    // The base SetUp must run first. The lit profile gets its default lighting records so that
    // Snapshot has lighting to count, and the exchange folder sits inside the fixture's temporary
    // XDG folder.
    void SetUp() override
    {
        DocumentStoreFixture::SetUp();
        m_profile = OpenStore(L"lit");
        ASSERT_GT(m_profile, 0);
        SettingsStore::Instance().CreateDefaultLightRecords(m_profile, LightEffectFlags{true, true});
        m_folder = m_xdg.Folder().Path() + "/exchange";
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The test lowers the timeout to 150 ms on the singleton store, so it is set back to 5000
        // ms for later tests.
        SettingsStore::Instance().SetBusyTimeout(5000);
        DocumentStoreFixture::TearDown();
    }
    // Everything the operations below may change, as one text.
    std::string Snapshot()
    {
        // Profile names, the value each Load call returns and every default setting of m_profile,
        // joined with ; and , separators. An operation that adds or removes rows, or changes a
        // name or a setting, gives a different text.
        SettingsStore& store = SettingsStore::Instance();
        std::string out;
        std::vector<ProfileRecord> profiles;
        store.LoadProfiles(profiles);
        for (const ProfileRecord& p : profiles)
            out += platform::ToUtf8(p.name) + ";";
        std::vector<KeyAssignmentRecord> keys;
        out += std::to_string(store.LoadKeyAssignments(m_profile, keys)) + ";";
        std::vector<MacroRecord> macros;
        out += std::to_string(store.LoadMacros(macros)) + ";";
        std::vector<MacroEventRecord> events;
        out += std::to_string(store.LoadAllMacroEvents(events)) + ";";
        std::vector<LightRecord> lights;
        out += std::to_string(store.LoadLightRecords(m_profile, lights)) + ";";
        for (const DefaultSetting& s : SettingsStore::DefaultSettings())
            out += platform::ToUtf8(Setting(m_profile, s.key)) + ",";
        return out;
    }
    std::string AllMacrosFile()
    {
        // Two macros with events, as an export writes them.
        SettingsStore& store = SettingsStore::Instance();
        // Adds two macros of 50 events each, exports them, then deletes every macro in the store.
        // The later import of all.xml therefore adds rows, and Snapshot must change.
        for (int m = 0; m < 2; ++m) {
            const int id = store.AddMacro(L"m" + std::to_wstring(m));
            std::vector<MacroEventRecord> events(50);
            for (int i = 0; i < 50; ++i)
                events[i] = {0, id, 1, i, L"10 ms", 10, i};
            store.SaveMacroEvents(events);
        }
        const std::string path = m_folder + "/all.xml";
        EXPECT_TRUE(ExportAllMacros(path));
        std::vector<MacroRecord> macros;
        store.LoadMacros(macros);
        for (const MacroRecord& m : macros)
            store.DeleteMacro(m.macro_id);
        return path;
    }

    int m_profile = 0;
    std::string m_folder;
};

TEST_F(StoreContentionTest, MultiStepOperationsAreAllOrNothingAndNameTheBusyDatabase)
{
    const std::string profileFile = m_folder + "/Office.xml";
    std::filesystem::copy_file(Fixture("profile-lit.xml"), profileFile);
    const std::string allMacros = AllMacrosFile();
    const std::string oneMacro = Fixture("macro-single.xml");
    SettingsStore& store = SettingsStore::Instance();
    // The restore returns a StoreResult rather than filling a report, so its lambda fills error
    // and message itself. That lets all four operations be checked the same way.
    const struct
    {
        const char* name;
        std::function<bool(ExchangeReport&)> run;
    } operations[] = {
        {"import profile",
         [&](ExchangeReport& r) { return ImportProfile(profileFile, m_profile, true, nullptr, &r); }},
        {"import macro", [&](ExchangeReport& r) { return ImportMacro(oneMacro, nullptr, &r) > 0; }},
        {"import all macros",
         [&](ExchangeReport& r) {
             std::vector<int> ids;
             return ImportAllMacros(allMacros, ids, nullptr, &r);
         }},
        {"restore factory settings",
         [&](ExchangeReport& r) {
             const StoreResult result = store.RestoreFactorySettings(true);
             r.error = result ? ExchangeError::None : ExchangeError::Store;
             r.message = result.message;
             return bool(result);
         }},
    };
    // The busy message must contain this exact path followed by " is busy".
    const std::string database = store.DatabaseFile();
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        // Held past the wait: nothing changes and the reason names the file.
        store.SetBusyTimeout(150);
        // Taken before the other connection starts its write.
        const std::string before = Snapshot();
        {
            WriteLockHolder other(database);
            ExchangeReport report;
            // With 150 ms to wait and a lock that is released only when the scope ends, the
            // operation has to give up.
            EXPECT_FALSE(op.run(report));
            EXPECT_EQ(report.error, ExchangeError::Store);
            EXPECT_NE(report.message.find(database + " is busy"), std::string::npos) << report.message;
        }
        // The holder has rolled back by now, so this compares committed state only.
        EXPECT_EQ(Snapshot(), before);

        // Released within the wait: the operation waits for it and is done whole.
        store.SetBusyTimeout(5000);
        {
            WriteLockHolder other(database);
            // The release comes after 200 ms, later than the 150 ms wait above. Success therefore
            // shows that the operation waited instead of finding the file free, and 5000 ms leaves
            // plenty of room.
            std::thread release([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                other.Release();
            });
            ExchangeReport report;
            EXPECT_TRUE(op.run(report)) << report.message;
            // Joined before other is destroyed, because the thread refers to it.
            release.join();
        }
        EXPECT_NE(Snapshot(), before);
    }
}

// Several programs starting at once on a new file (the desktop program from autostart and a
// script): one set of default profiles and lighting records, whoever comes first.
TEST_F(StoreContentionTest, FirstStartOfSeveralProcessesCreatesTheDefaultsOnce)
{
    // Closes the singleton's connection before forking, since an open SQLite connection must not
    // be carried into a child process.
    SettingsStore::Instance().CloseDatabase();
    const std::string folder = platform::SettingsFolder();
    constexpr int kProcesses = 6;
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // Each child opens its own store on the "fresh" database, makes sure profiles exist and
        // adds lighting for profiles 1 to 4. It leaves through _exit, which skips static
        // destructors and atexit handlers belonging to the parent's test run.
        if (pid == 0) {
            SettingsStore store;
            bool ok = store.OpenDeviceDatabase(folder, L"fresh");
            const int profile = store.EnsureProfiles();
            ok = ok && profile > 0;
            // Three flags are set, so three records per profile are the count checked below.
            for (int p = 1; p <= 4; ++p)
                store.CreateDefaultLightRecords(p, LightEffectFlags{true, true, true});
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Opened only after all children have ended. Four profiles, three lighting records each and
    // active profile 1 show that the racing children created each default once, whatever their
    // order.
    SettingsStore store;
    ASSERT_TRUE(store.OpenDeviceDatabase(folder, L"fresh"));
    std::vector<ProfileRecord> profiles;
    EXPECT_EQ(store.LoadProfiles(profiles), 4);
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(store.CountLightRecords(p), 3) << p;
    EXPECT_EQ(store.GetActiveProfile(), 1);
}

} // namespace

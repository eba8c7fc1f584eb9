// A program killed in the middle of a write (power button, OOM killer, kill -9) leaves the
// settings database intact and every operation either done or not begun: a writing process
// is killed at random points, many times, and the file checked after each kill.
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/documents/ExchangeFiles.h"
#include "app/store/StoreQuery.h"
#include "documents/DocumentStoreFixture.h"
#include "platform/Text.h"

namespace {

// Each test starts from the store "lit" with one profile and its default light records, plus an
// exchange folder for the XML files to import. The random generator gets a fresh seed, which goes
// into the trace of every failure so a failing run's kill delays can be told apart.
class CrashConsistencyTest : public DocumentStoreFixture
{
protected:
    void SetUp() override
    {
        DocumentStoreFixture::SetUp();
        m_profile = OpenStore(L"lit");
        // OpenStore yields a positive profile id on success; the tests write to that profile and
        // read it back.
        ASSERT_GT(m_profile, 0);
        SettingsStore::Instance().CreateDefaultLightRecords(m_profile, LightEffectFlags{true, true});
        m_folder = m_xdg.Folder().Path() + "/exchange";
        std::filesystem::create_directories(m_folder);
        std::random_device device;
        // A new seed on each run means the kill points differ from run to run; SCOPED_TRACE in
        // KillRepeatedly prints it.
        m_seed = device();
        m_random.seed(m_seed);
    }
    std::string Out(const std::string& name) const { return m_folder + "/" + name; }

    // Runs `work` over and over in a child process and kills it after a random time, `kills`
    // times; after each kill `check` looks at the database the child left.
    void KillRepeatedly(int kills, int maxDelayMs, const std::function<void(int round)>& work,
                        const std::function<void()>& check)
    {
        SCOPED_TRACE(testing::Message() << "seed " << m_seed);
        SettingsStore& store = SettingsStore::Instance();
        const std::string folder = platform::SettingsFolder();
        // Each round closes the parent's connection, forks a writer, sleeps, kills the writer,
        // reaps it, then reopens the file and checks it.
        for (int kill = 0; kill < kills; ++kill) {
            store.CloseDatabase(); // a connection must not cross a fork
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child opens its own connection and loops forever, so only the SIGKILL below ends
            // it. If the open fails, exit code 2 makes the WIFSIGNALED assertion fail instead of
            // the test hanging.
            if (child == 0) {
                if (!store.OpenDeviceDatabase(folder, L"lit")) _exit(2);
                for (int round = 0;; ++round)
                    work(round);
            }
            // The delay is a whole number of milliseconds from 1 to maxDelayMs, turned into
            // microseconds for usleep: with maxDelayMs 30, a draw of 7 sleeps 7000 µs.
            std::uniform_int_distribution<int> delay(1, maxDelayMs);
            usleep(static_cast<useconds_t>(delay(m_random)) * 1000);
            ::kill(child, SIGKILL);
            int status = 0;
            // Reaping the child gives its exit status and makes sure it is gone before the parent
            // reopens the file.
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
            ASSERT_TRUE(store.OpenDeviceDatabase(folder, L"lit"));
            // SQLite's integrity check answers with the single row "ok" when the file is
            // undamaged.
            EXPECT_EQ(IntegrityCheck(), "ok");
            check();
            // The loop stops after the first failing round, so one damaged file does not show up
            // as many failures.
            if (HasFailure()) return;
        }
    }
    // Holds the store's lock while using the shared connection; "no answer" stands for a query
    // that gave no row.
    std::string IntegrityCheck()
    {
        SettingsStore& store = SettingsStore::Instance();
        std::lock_guard lock(store.StoreLock());
        StoreQuery query(store.Connection(), "test", "PRAGMA integrity_check");
        return query.NextRow() ? platform::ToUtf8(query.ColumnText(0)) : "no answer";
    }

    int m_profile = 0;
    std::string m_folder;
    unsigned m_seed = 0;
    std::mt19937 m_random;
};

// Alpha has one key, light mode 1, brightness 1, DPI index 2 at 400, rate 8 and sleep light 1.
// Bravo has 21 keys, mode 2, brightness 4, index 5 at 12000, rate 1 and sleep 30. The expected
// states show the profile taking the imported file's name.
TEST_F(CrashConsistencyTest, ProfileImportIsWhollyOneFileOrTheOther)
{
    // Two files that differ in every part an import writes.
    const char* kFile = R"(<profile><profileinfo>
<keyitems>%s</keyitems>
<Lightitems lightmode="%d"><item light_mode="1" brightness="%d" speed="2"/></Lightitems>
<Mouse_DPI dpi_flag="6" dpi_index="%d" dpi_count="6"><DPI1 value="%d" color="255"/></Mouse_DPI>
<Mouse><report_rate value="%d"/><sleep_light value="%d"/></Mouse>
</profileinfo></profile>)";
    char text[2048];
    std::snprintf(text, sizeof text, kFile, R"(<item key_code="1" macro_type="2" macro_value="65"/>)", 1, 1,
                  2, 400, 8, 1);
    WriteFile(Out("Alpha.xml"), text);
    // Keys 0 to 20 make 21 items, so Bravo's key count differs from Alpha's single key.
    std::string many;
    for (int key = 0; key <= 20; ++key)
        many += "<item key_code=\"" + std::to_string(key) + "\" macro_type=\"1\" macro_value=\"2\"/>";
    std::snprintf(text, sizeof text, kFile, many.c_str(), 2, 4, 5, 12000, 1, 30);
    WriteFile(Out("Bravo.xml"), text);
    // Importing Alpha before any kill means the check never meets the profile's earlier state. The
    // child then alternates, Bravo on even rounds and Alpha on odd ones, so every import changes
    // every checked value.
    ASSERT_TRUE(ImportProfile(Out("Alpha.xml"), m_profile, true));

    const int profile = m_profile;
    KillRepeatedly(
        20, 30, [&](int round) { ImportProfile(Out(round % 2 ? "Alpha.xml" : "Bravo.xml"), profile, true); },
        [&] {
            SettingsStore& store = SettingsStore::Instance();
            std::wstring name;
            store.GetProfileName(profile, name);
            std::vector<KeyAssignmentRecord> keys;
            store.LoadKeyAssignments(profile, keys);
            LightRecord light;
            store.GetLightRecord(profile, 1, light);
            const std::string state = platform::ToUtf8(name) + " keys=" + std::to_string(keys.size()) +
                                      " light=" + std::to_string(store.GetActiveLightMode(profile)) + "/" +
                                      std::to_string(light.brightness) +
                                      " dpi=" + platform::ToUtf8(Setting(profile, L"dpi_index")) + "/" +
                                      platform::ToUtf8(Setting(profile, L"dpi_group0_value")) +
                                      " rate=" + platform::ToUtf8(Setting(profile, L"report_rate")) + "/" +
                                      platform::ToUtf8(Setting(profile, L"sleep_light"));
            // Any mixture, such as Bravo's name with Alpha's single key, means an import was cut
            // off half way.
            EXPECT_TRUE(state == "Alpha keys=1 light=1/1 dpi=2/400 rate=8/1" ||
                        state == "Bravo keys=21 light=2/4 dpi=5/12000 rate=1/30")
                << state;
        });
}

// The check accepts any number of macros, including none when no import finished. Each macro must
// hold all 10000 events, and the total from LoadAllMacroEvents must equal kEvents per macro, so no
// event rows may exist without a whole macro.
TEST_F(CrashConsistencyTest, MacroImportOfTenThousandEventsIsWholeOrAbsent)
{
    constexpr int kEvents = 10000;
    std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<macro>\r\n<macroinfo macro_name=\"long\" "
        "macro_type=\"0\" play_times=\"1\" delay_type=\"1\" delay_time=\"0\"/>\r\n<macroitems>\r\n";
    for (int i = 0; i < kEvents; ++i)
        file += "<item desc=\"10 ms\" index=\"" + std::to_string(i) +
                "\" type=\"1\" value=\"10\" timestamp=\"" + std::to_string(i) + "\"/>\r\n";
    file += "</macroitems>\r\n</macro>\r\n";
    WriteFile(Out("long.xml"), file);

    KillRepeatedly(
        8, 300, [&](int) { ImportMacro(Out("long.xml")); },
        [&] {
            SettingsStore& store = SettingsStore::Instance();
            std::vector<MacroRecord> macros;
            store.LoadMacros(macros);
            std::vector<MacroEventRecord> events;
            for (const MacroRecord& macro : macros)
                EXPECT_EQ(store.LoadMacroEvents(macro.macro_id, events), kEvents) << macro.macro_id;
            EXPECT_EQ(store.LoadAllMacroEvents(events), kEvents * static_cast<int>(macros.size()));
        });
}

TEST_F(CrashConsistencyTest, RestoringDefaultsResetsEveryProfileOrNone)
{
    SettingsStore& store = SettingsStore::Instance();
    // Profile 5 exists too, so that the reset's five profiles all have keys to reset.
    ProfileRecord fifth;
    fifth.name = L"Five";
    // The profiles that already exist leave id 5 for this one, which the assertion requires.
    ASSERT_EQ(store.AddProfile(fifth), 5);
    // mark sets sensor_flag to 12 and assigns key 2 on all five profiles within one RunAtomically
    // call, and the body returns true.
    auto mark = [&] {
        // The state the reset undoes, itself written whole.
        return store.RunAtomically("mark", [&] {
            for (int p = 1; p <= 5; ++p) {
                store.SetSetting(p, L"sensor_flag", L"12");
                KeyAssignmentRecord key;
                key.profile = p, key.key_code = 2, key.macro_type = 1, key.macro_value = 3;
                store.SaveKeyAssignment(key);
            }
            return true;
        });
    };
    ASSERT_TRUE(mark());
    KillRepeatedly(
        20, 20,
        [&](int round) {
            // Odd rounds mark and even rounds reset, so a kill can land inside either kind of
            // write.
            if (round % 2)
                mark();
            else
                store.RestoreFactorySettings(true);
        },
        [&] {
            // Builds one text for all five profiles: each profile's sensor_flag value, then +key
            // or -key for key 2. A reset leaves sensor_flag at 0 and no key 2, so only the
            // all-marked and all-reset states pass.
            std::string state;
            for (int p = 1; p <= 5; ++p) {
                KeyAssignmentRecord key;
                state += platform::ToUtf8(Setting(p, L"sensor_flag")) +
                         (store.GetKeyAssignment(p, 2, key) ? "+key " : "-key ");
            }
            EXPECT_TRUE(state == "12+key 12+key 12+key 12+key 12+key " ||
                        state == "0-key 0-key 0-key 0-key 0-key ")
                << state;
        });
}

} // namespace

/*
 * Tests how a device's XML description is read: the colour and rectangle text parsers,
 * LoadDeviceDescription filling a DeviceDescription and reporting window steps to a
 * DocumentObserver, ApplyDeviceDefaults writing DPI and rate defaults into a profile,
 * ResetReportRateToDeviceDefault, and the descriptions shipped in the runtime folder. kLit is the
 * description most tests write with WriteDescription before loading, and type 101 reads it.
 * StepRecorder turns each observer callback into one text line, so the whole order of calls can be
 * compared at once. Tests that write settings first get a profile from the store, then read values
 * back through Setting.
 */
#include <gtest/gtest.h>

#include "app/documents/DeviceDescription.h"
#include "app/documents/DocumentObserver.h"
#include "documents/DocumentStoreFixture.h"
#include "platform/Text.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

// kLit covers edge cases: a second key with a one-part rect and a key_value, a third key with a
// two-part rect and no key_value or func fields, show_sensor given as "yes", light_info children
// out of order with light_3 disabled, and DPI colours with four hex digits and with one.
const char* const kLit = R"(<?xml version="1.0" encoding="UTF-8"?>
<mouse>
  <image_file mouse_img="lit_top.png"/>
  <menu light="1"/>
  <custom show_dpitips="1" show_savetips="0" show_lod="1" show_sensor="yes"/>
  <firmware url="https://fw.example/lit"/>
  <mouse_key>
    <key name="190" key_value="0" direction="0" rect="120#300#85" func_desc="106" func_type="1" func_value="1"/>
    <key name="191" key_value="5" direction="1" rect="77" func_desc="141" func_type="5" func_value="3"/>
    <key name="192" direction="1" rect="10#20" func_desc="108"/>
  </mouse_key>
  <mouse_info>
    <light_info><light_2 enable="1"/><light_1 enable="1"/><light_3 enable="0"/><light_8 enable="1"/></light_info>
    <dpi_info default_dpi="2" dpi_count="4">
      <dpi_1 value="500" color="#FF8000"/><dpi_2 value="1000" color="#00FF"/>
      <dpi_3 value="2000" color="#1"/><dpi_4 value="4000" color="#0000FF"/>
    </dpi_info>
    <report_rate default_value="16"/>
    <sleep_light value="10"/>
    <move_wakeup value="0"/>
    <move_closelight value="0"/>
  </mouse_info>
</mouse>)";

// Records each observer callback as a wide-string line. OnCustomOptions prints its four flags as
// digits: true, false, true, false gives "custom 1010".
struct StepRecorder : DocumentObserver
{
    void OnMousePicture(const std::wstring& picture) override { steps.push_back(L"picture " + picture); }
    void OnLightingMenu(bool lit) override { steps.push_back(lit ? L"lit" : L"unlit"); }
    void OnCustomOptions(bool a, bool b, bool c, bool d) override
    {
        steps.push_back(L"custom " + std::to_wstring(a) + std::to_wstring(b) + std::to_wstring(c) +
                        std::to_wstring(d));
    }
    void OnButtonsCleared() override { steps.push_back(L"clear"); }
    void OnButtonAdded(const ButtonLayout& b, const std::wstring& name, const std::wstring& function) override
    {
        steps.push_back(L"button " + std::to_wstring(b.keyCode) + L" " + name + L"/" + function);
    }
    void OnButtonsDone(int count) override { steps.push_back(L"done " + std::to_wstring(count)); }
    void OnReportRateDefault(int code) override { steps.push_back(L"rate " + std::to_wstring(code)); }
    void OnEnqueueTask(DeviceTask task) override { steps.push_back(L"task " + std::to_wstring(int(task))); }
    std::vector<std::wstring> steps;
};

// By these cases, ColorTextToColorref skips the first character whatever it is and reads hex pairs
// as red, green and blue, packed from the low byte up: "#FF8000" gives 0x0080FF = 33023. A pair
// that is not hex counts as 0 ("#zz00FF" gives 0xFF0000), and a last single digit is read alone
// ("#FFF" gives 0x0FFF). One digit, more than six, or an empty text give 0.
TEST(DeviceDescriptionText, ColourTexts)
{
    const struct
    {
        const wchar_t* text;
        int colorref;
    } cases[] = {
        {L"#FF8000", 33023}, {L"#00FF", 65280}, {L"#FFF", 255 + 256 * 15}, {L"#12", 0x12},         {L"#1", 0},
        {L"#1234567", 0},    {L"", 0},          {L"#zz00FF", 0xFF0000},    {L"xFFFFFF", 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorTextToColorref(c.text), c.colorref) << platform::ToUtf8(c.text);
}

// By these cases, SplitButtonRect splits on '#'. One part fills x1, x2 and y; with two parts, y
// copies x2; parts after the third are ignored. An empty or non-number part reads as 0, and a
// number too large for int clamps to INT_MAX.
TEST(DeviceDescriptionText, RectSplitting)
{
    const struct
    {
        const wchar_t* text;
        int x1, x2, y;
    } cases[] = {
        {L"120#300#85", 120, 300, 85},
        {L"77", 77, 77, 77},
        {L"10#20", 10, 20, 20},
        {L"", 0, 0, 0},
        {L"#5#", 0, 5, 0},
        {L"1#2#3#4", 1, 2, 3},
        {L"99999999999#-4#x", INT_MAX, -4, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 proves each case writes all three outputs.
        int x1 = -1, x2 = -1, y = -1;
        SplitButtonRect(c.text, x1, x2, y);
        EXPECT_EQ(std::make_tuple(x1, x2, y), std::make_tuple(c.x1, c.x2, c.y)) << platform::ToUtf8(c.text);
    }
}

using DeviceDescriptionTest = DocumentStoreFixture;

TEST_F(DeviceDescriptionTest, LoadReadsEveryElementAndReportsTheWindowSteps)
{
    WriteDescription("lit", kLit);
    DeviceDescription description;
    StepRecorder observer;
    // Type 101 resolves to model Lit with database lit. The loader reads the description written
    // above and switches the store to lit's database file.
    ASSERT_TRUE(LoadDeviceDescription(description, 101, &observer));

    EXPECT_EQ(description.modelName, L"Lit");
    EXPECT_EQ(description.databaseName, L"lit");
    EXPECT_EQ(SettingsStore::Instance().DatabaseFile(),
              SettingsStore::DatabasePath(platform::SettingsFolder(), L"lit"));
    // The picture is the description's image file name placed under "device\\".
    EXPECT_EQ(description.picture, L"device\\lit_top.png");
    EXPECT_TRUE(description.hasLighting);
    EXPECT_TRUE(description.showDpiTips);
    EXPECT_FALSE(description.showSaveTips);
    EXPECT_TRUE(description.showLiftOff);
    EXPECT_FALSE(description.showSensor); // only "1" counts
    EXPECT_EQ(description.firmwareUrl, L"https://fw.example/lit");
    // Steps follow the file's order: picture, menu, custom flags, then clear, one line per key
    // with its key code, and done with the count. The second and third keys print empty name and
    // function texts, and the third key's missing key_value shows as key code 0.
    EXPECT_EQ(observer.steps,
              (std::vector<std::wstring>{L"picture device\\lit_top.png", L"lit", L"custom 1010", L"clear",
                                         L"button 0 Left button/Left click", L"button 5 /", L"button 0 /",
                                         L"done 3"}));

    ASSERT_EQ(description.buttons.size(), 3u);
    const ButtonLayout& first = description.buttons[0];
    EXPECT_EQ(std::make_tuple(first.nameId, first.keyCode, first.side, first.x1, first.x2, first.y,
                              first.functionId),
              std::make_tuple(190, 0, 0, 120, 300, 85, 106));
    EXPECT_EQ(std::make_tuple(description.buttons[1].x1, description.buttons[1].x2, description.buttons[1].y),
              std::make_tuple(77, 77, 77));

    // There is one default assignment per key, in key order, and none is tied to a profile, so
    // profile stays 0.
    ASSERT_EQ(description.defaultAssignments.size(), 3u);
    const KeyAssignmentRecord& dpi = description.defaultAssignments[1];
    EXPECT_EQ(dpi.key_code, 5);
    // layout_value repeats the key code and layout_desc holds the key's name id as text; the macro
    // fields come from func_type, func_value and func_desc.
    EXPECT_EQ(dpi.layout_value, 5);
    EXPECT_EQ(dpi.layout_desc, L"191");
    EXPECT_EQ(dpi.macro_type, 5);
    EXPECT_EQ(dpi.macro_value, 3);
    EXPECT_EQ(dpi.macro_desc, L"141");
    EXPECT_EQ(dpi.profile, 0);
    EXPECT_EQ(description.defaultAssignments[2].key_code, 0); // no key_value reads as 0

    // light_info may stand anywhere in mouse_info; light_1 after light_2 is still found, and
    // light_2 is then behind the search.
    EXPECT_EQ(description.lightEffects,
              (LightEffectFlags{true, false, false, false, false, false, false, true}));
}

// The loader searches forward from each element it finds. Here menu stands before image_file and
// is missed, while firmware after it is read. Fields whose elements are missing keep their earlier
// values. The only step reported is the picture: no menu, custom or button steps, not even clear.
TEST_F(DeviceDescriptionTest, ElementsBeforeTheirPlaceAreNotSeen)
{
    DeviceDescription description;
    description.hasLighting = true;
    description.firmwareUrl = L"earlier";
    // Set beforehand to show that a description without mouse_info leaves the light flags alone.
    description.lightEffects[3] = true;
    WriteDescription(
        "lit", R"(<mouse><menu light="0"/><image_file mouse_img="m.png"/><firmware url="new"/></mouse>)");
    StepRecorder observer;
    ASSERT_TRUE(LoadDeviceDescription(description, 101, &observer));
    EXPECT_EQ(description.picture, L"device\\m.png");
    EXPECT_TRUE(description.hasLighting); // menu stands before image_file: not found, kept
    EXPECT_EQ(description.firmwareUrl, L"new");
    EXPECT_TRUE(description.lightEffects[3]);
    EXPECT_EQ(observer.steps, std::vector<std::wstring>{L"picture device\\m.png"});
}

// The three texts are empty, cut off inside an element, and well formed but with a root that is
// not mouse. Each load fails without touching the description or the file, and writes at least one
// trace line.
TEST_F(DeviceDescriptionTest, UnreadableDescriptionKeepsTheEarlierFields)
{
    DeviceDescription description;
    description.picture = L"device\\before.png";
    description.buttons.resize(2);
    for (const char* text : {"", "<mouse><menu light=\"1\"", "<config/>"}) {
        WriteDescription("lit", text);
        // Created inside the loop, so each round checks the trace of its own load.
        TraceRecorder trace;
        EXPECT_FALSE(LoadDeviceDescription(description, 101, nullptr)) << text;
        EXPECT_EQ(description.picture, L"device\\before.png");
        EXPECT_EQ(description.buttons.size(), 2u);
        EXPECT_FALSE(trace.Lines().empty());
        EXPECT_EQ(ReadFile(m_xdg.Folder().File("device/lit.xml")), text); // never rewritten
    }
    // No model of this type: empty names, and the store switched to "_data.db".
    EXPECT_FALSE(LoadDeviceDescription(description, 999, nullptr));
    EXPECT_EQ(description.modelName, L"");
    EXPECT_EQ(description.databaseName, L"");
    EXPECT_EQ(SettingsStore::Instance().DatabaseFile(),
              SettingsStore::DatabasePath(platform::SettingsFolder(), L""));
}

TEST_F(DeviceDescriptionTest, DefaultsOverAProfile)
{
    WriteDescription("lit", kLit);
    const int profile = OpenStore(L"lit");
    ASSERT_GT(profile, 0);
    SettingsStore& store = SettingsStore::Instance();
    // These values are planted where the description has nothing (levels 5 and 6) or where a
    // DPI-only pass must not write, so the test can see what is kept.
    store.SetSetting(profile, L"dpi_group4_value", L"7777");
    store.SetSetting(profile, L"dpi_group5_rgb", L"42");
    store.SetSetting(profile, L"report_rate", L"8");
    store.SetSetting(profile, L"sleep_light", L"3");

    DeviceDescription description;
    // With dpiOnly true, only DPI settings change. default_dpi 2 becomes dpi_index, and dpi_flag
    // and dpi_count both read 4. dpi_N becomes group N-1, with its colour passed through
    // ColorTextToColorref, so "#1" stores 0.
    ASSERT_TRUE(ApplyDeviceDefaults(description, 101, profile, true));
    EXPECT_EQ(Setting(profile, L"dpi_index"), L"2");
    EXPECT_EQ(Setting(profile, L"dpi_flag"), L"4");
    EXPECT_EQ(Setting(profile, L"dpi_count"), L"4");
    EXPECT_EQ(Setting(profile, L"dpi_group0_value"), L"500");
    EXPECT_EQ(Setting(profile, L"dpi_group0_rgb"), L"33023");
    EXPECT_EQ(Setting(profile, L"dpi_group1_rgb"), L"65280");
    EXPECT_EQ(Setting(profile, L"dpi_group2_rgb"), L"0");
    EXPECT_EQ(Setting(profile, L"dpi_group3_value"), L"4000");
    EXPECT_EQ(Setting(profile, L"dpi_group4_value"), L"7777"); // levels 5 and 6 absent: kept
    EXPECT_EQ(Setting(profile, L"dpi_group5_rgb"), L"42");
    EXPECT_EQ(Setting(profile, L"report_rate"), L"8"); // dpiOnly leaves the rest alone
    EXPECT_EQ(Setting(profile, L"sleep_light"), L"3");
    // rateCapability stays 0 because the DPI-only pass does not take the report rate.
    EXPECT_EQ(description.rateCapability, 0);

    // The full pass writes report_rate from default_value 16 and records that value as
    // rateCapability. It also copies sleep_light, move_wakeup and move_closelight.
    ASSERT_TRUE(ApplyDeviceDefaults(description, 101, profile, false));
    EXPECT_EQ(Setting(profile, L"report_rate"), L"16");
    EXPECT_EQ(description.rateCapability, 16);
    EXPECT_EQ(Setting(profile, L"sleep_light"), L"10");
    EXPECT_EQ(Setting(profile, L"move_wakeup"), L"0");
    EXPECT_EQ(Setting(profile, L"move_closelight"), L"0");
    EXPECT_EQ(Setting(profile, L"no_such_key"), L""); // SetSetting never creates keys

    EXPECT_FALSE(ApplyDeviceDefaults(description, 301, profile, false)); // no description file
}

// ResetReportRateToDeviceDefault writes the description's default rate to both the wired and the
// wireless key, reports the rate to the observer, then queues task 11. Without a description it
// still queues the task, so the device write is asked for either way.
TEST_F(DeviceDescriptionTest, RateResetSetsBothRatesAndAlwaysAsksForTheWrite)
{
    WriteDescription("lit", kLit);
    const int profile = OpenStore(L"lit");
    DeviceDescription description;
    StepRecorder observer;
    EXPECT_TRUE(ResetReportRateToDeviceDefault(description, 101, profile, &observer));
    EXPECT_EQ(Setting(profile, L"report_rate"), L"16");
    EXPECT_EQ(Setting(profile, L"report_rate_wireless"), L"16");
    EXPECT_EQ(observer.steps, (std::vector<std::wstring>{L"rate 16", L"task 11"}));

    observer.steps.clear();
    EXPECT_FALSE(ResetReportRateToDeviceDefault(description, 301, profile, &observer));
    EXPECT_EQ(observer.steps, std::vector<std::wstring>{L"task 11"});
}

// Checks the shipped descriptions for types 101 and 201. Each must load and have a picture, a
// firmware URL and at least five buttons. Lighting, and more than one light effect, must be
// present only for 101.
TEST_F(DeviceDescriptionTest, ShippedDescriptionsAreCompleteInEveryLanguage)
{
    platform::SetProgramFolder(KORVANE_RUNTIME_DIR);
    ASSERT_TRUE(AppConfig::Instance().ReadModelList());
    for (int type : {101, 201}) {
        SCOPED_TRACE(type);
        DeviceDescription description;
        ASSERT_TRUE(LoadDeviceDescription(description, type, nullptr));
        EXPECT_FALSE(description.picture.empty());
        EXPECT_FALSE(description.firmwareUrl.empty());
        EXPECT_EQ(description.hasLighting, type == 101);
        EXPECT_EQ(std::count(description.lightEffects.begin(), description.lightEffects.end(), true) > 1,
                  type == 101);
        EXPECT_GE(description.buttons.size(), 5u);
        // Every button's name and function id must give a non-empty text in each listed language,
        // set one at a time through SetCurrentLanguage.
        for (int language : {2052, 1033, 1028, 1041, 1042, 1058, 1054}) {
            SetCurrentLanguage(language);
            for (const ButtonLayout& button : description.buttons) {
                EXPECT_FALSE(LanguageText(button.nameId).empty()) << language << " " << button.nameId;
                EXPECT_FALSE(LanguageText(button.functionId).empty()) << language << " " << button.functionId;
            }
        }
        // EnsureProfiles supplies a profile for the defaults. A positive rateCapability and a
        // non-zero first DPI colour show that the shipped file carries these values.
        const int profile = SettingsStore::Instance().EnsureProfiles();
        ASSERT_TRUE(ApplyDeviceDefaults(description, type, profile, false));
        EXPECT_GT(description.rateCapability, 0);
        EXPECT_NE(Setting(profile, L"dpi_group0_rgb"), L"0");
    }
}

} // namespace

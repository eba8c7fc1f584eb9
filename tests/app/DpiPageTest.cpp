// The DPI and performance page in the real main window, through the page contract: each edit
// lands in the active profile and in the worker's queue, the worker's write reaches the virtual
// mouse, and a read-back gives the same values; the worker's steps refill the page.
#include "app/ui/pages/DpiPage.h"
#include "MainWindowFixture.h"
#include "app/device/CommandFrames.h"
#include "app/device/SensorTable.h"
#include "app/device/sim/SimTransport.h"
#include "app/ui/pages/LightingPage.h"
#include "platform/Text.h"
#include "trellis/controls/CCheckButton.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/widgets/DPIControl.h"
#include "trellis/widgets/DPISlider.h"
#include "trellis/widgets/NumberEdit.h"
#include "trellis/widgets/ReporteCtrl.h"

using namespace DUI;
namespace ws = platform::ui;

namespace {

constexpr int kDpiTabIndex = 2;

class DpiPageFixture : public MainWindowFixture
{
protected:
    void Open(const std::string& scenario = "", int model = 0)
    {
        Start(scenario, model);
        ClickSelectedCard();
        dlg->SelectTab(kDpiTabIndex);
        ws::PumpMessages();
        ASSERT_GT(Profile(), 0);
        ASSERT_NE(Stages(), nullptr);
        link->Sim()->ClearWritten();
        dialogs.savingTips = 0;
    }
    int Profile() { return dlg->Session().profile; }
    int Stored(const std::wstring& key) { return SettingsStore::Instance().GetSettingInt(Profile(), key); }
    void Store(const std::wstring& key, int value)
    {
        SettingsStore::Instance().SetSettingInt(Profile(), key, value);
    }
    template <class T> T* Get(unsigned id) { return dynamic_cast<T*>(dlg->GetControl(id)); }
    DPIControl* Stages() { return Get<DPIControl>(DpiPage::Stages); }
    DPISlider* Slider() { return Get<DPISlider>(DpiPage::Slider); }
    ReporteCtrl* Rates() { return Get<ReporteCtrl>(DpiPage::Rates); }
    void Notify(unsigned id, unsigned code, unsigned wParam = 0) { dlg->OnMessage(id, code, wParam, 0); }
    std::vector<DeviceTask> Queue() { return dlg->Worker().Queue(); }
    // Commands written to the mouse since the last clear, by command byte.
    std::vector<std::vector<uint8_t>> Written(uint8_t command)
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& report : link->Sim()->Written())
            if (report.size() > 1 && report[1] == command) out.push_back(report);
        return out;
    }
    // Reads the mouse back into the active profile, as a read task does.
    void ReadBack()
    {
        dlg->Worker().ClearReadTypes(); // read again, not once per run
        ASSERT_TRUE(dlg->Worker().ReadDeviceConfig());
        Settle();
    }
    // In an open editor (its text all selected): the text replaced by `text`, then Enter.
    void ReplaceTypedText(const std::wstring& text)
    {
        for (bool down : {true, false})
            ws::InjectKey(VK_DELETE, down);
        ws::InjectText(text);
        for (bool down : {true, false})
            ws::InjectKey(VK_RETURN, down);
        ws::PumpMessages();
    }
    int RawLevel(int level)
    {
        const auto bytes = link->Sim()->Memory().dpiLevels[size_t(level)];
        return bytes[0] | (bytes[1] << 8);
    }
};

TEST_F(DpiPageFixture, ReducingTheStageCountMovesTheSelectedStageAndWritesTheStages)
{
    Open();
    Store(L"dpi_count", 6);
    Store(L"dpi_index", 5);
    dlg->PageAt(1)->Load();
    ASSERT_EQ(Stages()->GetItemCount(), 6);
    EXPECT_EQ(Stages()->GetSelectItem(), 5);

    auto* count = Get<MComboBox>(DpiPage::CountList);
    ASSERT_NE(count, nullptr);
    count->SelectData(3);
    Notify(DpiPage::CountList, NOTIFY_CLICK);
    EXPECT_EQ(Stored(L"dpi_count"), 3);
    EXPECT_EQ(Stored(L"dpi_index"), 2);
    EXPECT_EQ(Stages()->GetItemCount(), 3);
    EXPECT_EQ(Stages()->GetSelectItem(), 2);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteDpi});
    EXPECT_EQ(dialogs.savingTips, 1);

    Settle();
    ASSERT_EQ(Written(0x03).size(), 1u);
    EXPECT_EQ(Written(0x03)[0][6], 0x23); // stage 2 of 3
    EXPECT_EQ(link->Sim()->Memory().dpiIndexCount, 0x23);
    // A stored index past the stages loads as the first stage.
    Store(L"dpi_index", 4);
    dlg->PageAt(1)->Load();
    EXPECT_EQ(Stages()->GetSelectItem(), 0);
}

// Typing a value into a stage card: normalised for the sensor, stored, written, read back the same.
TEST_F(DpiPageFixture, TypedStageValuesAgreeOnScreenInTheStoreAndInTheMouse)
{
    struct Case
    {
        const char* scenario;
        const wchar_t* typed;
        int stored;
    };
    const Case cases[] = {
        {"sensor=17", L"12345", 12000}, {"sensor=17", L"30", 50},     {"sensor=17", L"99999", 22000},
        {"sensor=37", L"7890", 7000},   {"sensor=37", L"4321", 4300}, {"sensor=4", L"20000", 8000},
        {"sensor=0", L"1234", 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario + std::string(" ") + platform::ToUtf8(c.typed));
        Open(c.scenario);
        const int sensor = dlg->Session().sensorCode;
        // A real click on stage 2's value opens the editor; typing and Enter close it.
        Click(Stages()->GetValueRect(1).CenterPoint());
        ASSERT_TRUE(Stages()->IsEditing());
        ReplaceTypedText(c.typed);
        EXPECT_FALSE(Stages()->IsEditing());
        EXPECT_EQ(Stages()->GetDPIValue(1), c.stored);
        EXPECT_EQ(Stored(DpiValueKey(1)), c.stored);
        EXPECT_EQ(Slider()->GetProgress(), DpiToSliderValue(sensor, c.stored));
        const std::vector<DeviceTask> queue = Queue();
        EXPECT_NE(std::find(queue.begin(), queue.end(), DeviceTask::WriteDpi), queue.end());

        Settle();
        EXPECT_EQ(RawLevel(1), DpiToRaw(sensor, c.stored));
        Store(DpiValueKey(1), 1);
        ReadBack();
        EXPECT_EQ(Stored(DpiValueKey(1)), c.stored);
        EXPECT_EQ(Stages()->GetDPIValue(1), c.stored);
        TearDown();
    }
}

TEST_F(DpiPageFixture, SliderMovesSetTheStageAndTheReleaseWritesIt)
{
    Open("sensor=25");
    EXPECT_EQ(Slider()->GetMaxProgress(), 174);
    EXPECT_EQ(Slider()->GetMaxText(), L"30000");
    Notify(DpiPage::Stages, NOTIFY_CLICK); // stage 1 chosen (already the selected one)
    const int stage = Stages()->GetSelectItem();
    Notify(DpiPage::Slider, NOTIFY_SCROLL, 164);
    EXPECT_EQ(Stages()->GetDPIValue(stage), 21000);
    EXPECT_EQ(Stored(DpiValueKey(stage)), 21000);
    EXPECT_TRUE(Queue().empty()) << "moving writes nothing to the mouse yet";
    Slider()->SetProgress(15);
    Notify(DpiPage::Slider, NOTIFY_CLICK);
    EXPECT_EQ(Stored(DpiValueKey(stage)), 1600);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteDpi});
    Settle();
    Store(DpiValueKey(stage), 1);
    ReadBack();
    EXPECT_EQ(Stored(DpiValueKey(stage)), 1600);
}

TEST_F(DpiPageFixture, ChoosingAnotherStageAndItsColourGoToTheMouse)
{
    Open();
    Store(L"dpi_index", 0);
    dlg->PageAt(1)->Load();
    dialogs.dpiTips.clear();
    // The body of stage 3: selected, stored, both stage writes, the DPI tip with its value.
    const CRect card = Stages()->GetCardRect(2);
    Click(CPoint(card.CenterPoint().x, card.bottom - 6));
    EXPECT_EQ(Stored(L"dpi_index"), 2);
    EXPECT_EQ(Queue(), (std::vector<DeviceTask>{DeviceTask::WriteDpi, DeviceTask::WriteDpiColours}));
    EXPECT_EQ(dialogs.dpiTips, std::vector<int>{Stages()->GetDPIValue(2)});
    // The same stage again sends nothing.
    Notify(DpiPage::Stages, NOTIFY_CLICK);
    EXPECT_EQ(Queue().size(), 2u);
    Settle();

    // Its band: the colour chooser starts from the stage's colour; a choice is stored and sent.
    dialogs.colour = platform::ui::ColorRef(0x3366CC);
    const int before = Stages()->GetDPIColorValue(2);
    Click(CPoint(card.CenterPoint().x, card.top + 10));
    ASSERT_EQ(dialogs.colourAsked.size(), 1u);
    EXPECT_EQ(int(dialogs.colourAsked[0].value), before);
    EXPECT_EQ(Stored(DpiColourKey(2)), 0x3366CC);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteDpiColours});
    Settle();
    const auto colour = link->Sim()->Memory().dpiColours[2];
    EXPECT_EQ(colour[0] | (colour[1] << 8) | (colour[2] << 16), 0x3366CC);
    // Closed without a choice: nothing changes.
    dialogs.colour = platform::ui::ColorRef();
    Click(CPoint(card.CenterPoint().x, card.top + 10));
    EXPECT_EQ(Stored(DpiColourKey(2)), 0x3366CC);
    EXPECT_TRUE(Queue().empty());

    // Another stage's band: its colour and the stage it selects both reach the mouse; closed
    // without a colour, the selection still does.
    for (int stage : {0, 1}) {
        dialogs.colour = stage == 0 ? platform::ui::ColorRef(0x00AA55) : platform::ui::ColorRef();
        const CRect other = Stages()->GetCardRect(stage);
        Click(CPoint(other.CenterPoint().x, other.top + 10));
        EXPECT_EQ(Stages()->GetSelectItem(), stage);
        EXPECT_EQ(Stored(L"dpi_index"), stage);
        Settle();
        EXPECT_EQ(link->Sim()->Memory().dpiIndexCount >> 4, stage);
    }
    const auto first = link->Sim()->Memory().dpiColours[0];
    EXPECT_EQ(first[0] | (first[1] << 8) | (first[2] << 16), 0x00AA55);
}

TEST_F(DpiPageFixture, ReportRatesFollowTheMouseAndTheChoiceIsWritten)
{
    struct Case
    {
        const char* scenario;
        int offered;
    };
    for (const Case& c : {Case{"rate=0", 4}, Case{"rate=32", 6}, Case{"rate=64", 7}}) {
        SCOPED_TRACE(c.scenario);
        Open(c.scenario);
        ASSERT_EQ(Rates()->GetItemCount(), c.offered);
        const int last = c.offered - 1;
        EXPECT_EQ(Rates()->GetItemKeyName(last) == L"8000Hz", c.offered == 7);
        Click(Rates()->GetCardRect(last).CenterPoint());
        const int code = Rates()->GetItemKeyValue(last);
        EXPECT_EQ(Stored(L"report_rate"), code);
        EXPECT_EQ(Stored(L"report_rate_wireless"), code);
        EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteReportRate});
        Settle();
        EXPECT_EQ(link->Sim()->Memory().reportRate, code);
        Store(L"report_rate", 0);
        ReadBack();
        EXPECT_EQ(Stored(L"report_rate"), code);
        EXPECT_EQ(Rates()->GetSelectItem(), last);
        TearDown();
    }
}

// The performance options: each control's setting and the task of its group.
TEST_F(DpiPageFixture, PerformanceOptionsAreStoredAndSentByGroup)
{
    Open();
    struct Case
    {
        unsigned id;
        const wchar_t* key;
        int value;
        DeviceTask task;
    };
    const Case cases[] = {
        {DpiPage::LiftOff2mm, L"liftoff_height", 2, DeviceTask::WriteLiftOffSensor},
        {DpiPage::LiftOff1mm, L"liftoff_height", 1, DeviceTask::WriteLiftOffSensor},
        {DpiPage::SensorOption2, L"sensor_flag", 8 + 16, DeviceTask::WriteLiftOffSensor},
        // The third option has no place on the mouse: shown as stored, not changeable.
        {DpiPage::SensorOption3, L"sensor_flag", 8 + 16, DeviceTask::None},
        {DpiPage::SensorOption1, L"sensor_flag", 4 + 8 + 16, DeviceTask::WriteLiftOffSensor},
        {DpiPage::WakeOnMove, L"move_wakeup", 0, DeviceTask::WritePower},
        {DpiPage::LightsOffOnMove, L"move_closelight", 1, DeviceTask::WritePower},
    };
    Store(L"sensor_flag", 16);
    Store(L"move_wakeup", 1);
    Store(L"move_closelight", 0);
    dlg->PageAt(1)->Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ClickControl(c.id);
        EXPECT_EQ(Stored(c.key), c.value);
        EXPECT_EQ(Queue(), c.task != DeviceTask::None ? std::vector<DeviceTask>{c.task} : std::vector<DeviceTask>{});
        Settle();
    }
    EXPECT_EQ(dlg->GetControl(DpiPage::SensorOption3)->GetTooltip(), LanguageText(904));
    // A read-back takes the two options the mouse keeps and leaves the third as the user set it.
    ReadBack();
    EXPECT_EQ(Stored(L"sensor_flag"), 4 + 8 + 16);
    EXPECT_TRUE(Get<CCheckButton>(DpiPage::SensorOption3)->GetCheck());
    auto* sleep = Get<MComboBox>(DpiPage::SleepList);
    ASSERT_NE(sleep, nullptr);
    sleep->SelectData(20);
    Notify(DpiPage::SleepList, NOTIFY_CLICK);
    EXPECT_EQ(Stored(L"sleep_light"), 20);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WritePower});
    Settle();
    const SimMemory memory = link->Sim()->Memory();
    EXPECT_EQ(memory.liftoffHeight, 1);
    EXPECT_EQ(memory.sensorSwitchA, 1); // option 2 (8)
    EXPECT_EQ(memory.sensorSwitchB, 1); // option 1 (4)
    EXPECT_EQ(memory.sleepLight, 20);
    EXPECT_EQ(memory.moveWakeup, 0);
    EXPECT_EQ(memory.moveCloseLight, 1);
    // What the mouse gives back loads into the boxes.
    ReadBack();
    EXPECT_TRUE(Get<CCheckButton>(DpiPage::SensorOption1)->GetCheck());
    EXPECT_TRUE(Get<CCheckButton>(DpiPage::SensorOption2)->GetCheck());
    EXPECT_EQ(sleep->GetCurData(), 20);
}

TEST_F(DpiPageFixture, ResponseTimeIsClampedStoredAndSent)
{
    Open();
    auto* box = Get<NumberEdit>(DpiPage::ResponseTime);
    ASSERT_NE(box, nullptr);
    struct Case
    {
        const wchar_t* typed;
        int stored;
        const wchar_t* shown;
    };
    Store(L"button_respondtime", 4);
    for (const Case& c : {Case{L"45", 20, L"20"}, Case{L"7", 7, L"7"}, Case{L"", 7, L"7"}}) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        Click(box->GetRect().CenterPoint());
        ASSERT_TRUE(box->IsEditing());
        ReplaceTypedText(c.typed);
        EXPECT_EQ(Stored(L"button_respondtime"), c.stored);
        EXPECT_EQ(box->GetEditText(), c.shown);
        Settle();
        EXPECT_EQ(link->Sim()->Memory().buttonRespondTime, c.stored);
    }
    // The plus button steps and sends.
    Click(box->GetControl(NumberEdit::PlusButton)->GetRect().CenterPoint());
    EXPECT_EQ(Stored(L"button_respondtime"), 8);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WritePower});
}

TEST_F(DpiPageFixture, ResetsAskFirstAndTakeTheModelsDefaults)
{
    Open("rate=64");
    dialogs.answer = false;
    ClickControl(DpiPage::DpiReset);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(Queue().empty()) << "a cancelled reset changes nothing";
    dialogs.answer = true;
    ClickControl(DpiPage::DpiReset);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::ResetDpi});
    Settle();
    EXPECT_EQ(Stages()->GetItemCount(), Stored(L"dpi_count"));
    EXPECT_EQ(Stages()->GetDPIValue(0), Stored(DpiValueKey(0)));

    Store(L"report_rate", 64);
    ClickControl(DpiPage::RateReset);
    EXPECT_EQ(Stored(L"report_rate"), 1); // the model's default, 1000 Hz
    EXPECT_EQ(Rates()->GetItemCount(), 7) << "the mouse still offers its rates";
    EXPECT_EQ(Rates()->GetItemKeyValue(Rates()->GetSelectItem()), 1);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteReportRate});
}

// Before a mouse is chosen the placeholder rates show the second selected; the labels of the
// DPI and lighting pages are white.
TEST_F(DpiPageFixture, PlaceholderRateAndLabelColours)
{
    Open();
    const int profile = dlg->Session().profile;
    dlg->Session().profile = 0;
    dlg->PageAt(1)->Load();
    EXPECT_EQ(Rates()->GetSelectItem(), 1);
    dlg->Session().profile = profile;
    const unsigned labels[] = {DpiPage::DpiLabel,
                               DpiPage::CountLabel,
                               DpiPage::RateLabel,
                               DpiPage::LiftOffLabel,
                               DpiPage::SensorLabel,
                               DpiPage::ResponseLabel,
                               DpiPage::PowerLabel,
                               DpiPage::SystemLabel,
                               unsigned(LightingPage::EffectLabel),
                               unsigned(LightingPage::BrightnessLabel),
                               unsigned(LightingPage::SpeedLabel)};
    for (unsigned id : labels) {
        auto* label = dynamic_cast<MControlFont*>(dlg->Control(id));
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->GetTextColor().GetValue(), 0xFFFFFFFFu) << id;
    }
}

// The box that opens the desktop's mouse settings shows where the desktop has them, and its
// button starts them; elsewhere the box is not there at all.
TEST_F(DpiPageFixture, MouseSettingsShowOnlyWhereTheDesktopHasThem)
{
    Open();
    const unsigned box[] = {DpiPage::SystemFrame, DpiPage::SystemLabel, DpiPage::SystemIcon,
                            DpiPage::MouseSettingsButton};
    for (unsigned id : box)
        EXPECT_TRUE(Visible(id)) << id;
    ClickControl(DpiPage::MouseSettingsButton);
    EXPECT_EQ(shell.mouseSettingsOpened, 1);
    EXPECT_TRUE(dialogs.boxes.empty());

    shell.mouseSettings = false;
    dlg->PageAt(1)->Load();
    for (unsigned id : box)
        EXPECT_FALSE(Visible(id)) << id;
}

// The stage editor closed on the value it had writes nothing and shows no saving tip.
TEST_F(DpiPageFixture, AnEditorClosedUnchangedSavesNothing)
{
    Open();
    Store(L"dpi_index", 1);
    dlg->PageAt(1)->Load();
    Settle();
    dialogs.savingTips = 0;
    const int before = Stages()->GetDPIValue(1);
    Click(Stages()->GetValueRect(1).CenterPoint());
    ASSERT_TRUE(Stages()->IsEditing());
    ReplaceTypedText(std::to_wstring(before));
    EXPECT_FALSE(Stages()->IsEditing());
    EXPECT_EQ(Stored(DpiValueKey(1)), before);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(dialogs.savingTips, 0);
}

// The model's default sixth stage, 12800, is one sensor 17 cannot keep (its code reads back as
// 20000): the page, the store and the mouse all take the snapped 12000.
TEST_F(DpiPageFixture, DefaultsTheSensorCannotKeepAreSnappedEverywhere)
{
    Open("sensor=17");
    ClickControl(DpiPage::DpiReset);
    Settle();
    ASSERT_GE(Stages()->GetItemCount(), 6);
    EXPECT_EQ(Stored(DpiValueKey(5)), 12000);
    EXPECT_EQ(Stages()->GetDPIValue(5), 12000);
    EXPECT_EQ(RawToDpi(17, RawLevel(5)), 12000);
    ReadBack();
    EXPECT_EQ(Stored(DpiValueKey(5)), 12000);
}

// The mouse's own DPI button (0xD2): the page follows and the DPI tip shows the new value.
TEST_F(DpiPageFixture, TheMousesDpiButtonMovesTheSelectedStage)
{
    Open();
    Settle();
    const int before = Stages()->GetSelectItem();
    dialogs.dpiTips.clear();
    link->Sim()->PressDpiButton();
    Settle(); // the worker's poll picks the report up
    const int after = Stages()->GetSelectItem();
    EXPECT_NE(after, before);
    EXPECT_EQ(Stored(L"dpi_index"), after);
    EXPECT_EQ(dialogs.dpiTips, std::vector<int>{Stages()->GetDPIValue(after)});
    EXPECT_EQ(Slider()->GetProgress(),
              DpiToSliderValue(dlg->Session().sensorCode, Stages()->GetDPIValue(after)));
    EXPECT_TRUE(Queue().empty()) << "a stage the mouse chose itself is not sent back";
}

TEST_F(DpiPageFixture, AModelWithoutSensorOptionsHidesThem)
{
    Open("model=201", 201);
    EXPECT_FALSE(Visible(DpiPage::SensorOption1));
    EXPECT_TRUE(Visible(DpiPage::LiftOff1mm));
    EXPECT_EQ(Stages()->GetItemCount(), Stored(L"dpi_count"));
}

} // namespace

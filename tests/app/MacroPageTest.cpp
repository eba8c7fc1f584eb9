// The macro page through the main window: macros created, renamed, copied and deleted,
// recordings from real (headless) key and button input with their delays and their stops,
// the options and their ranges, and the event editing, each checked in the store.
#include "app/ui/pages/MacroPage.h"
#include "MainWindowFixture.h"
#include "app/ui/pages/ButtonPage.h"
#include "platform/ui/WindowSystem.h"
#include "trellis/controls/CRadioButton.h"
#include "trellis/controls/MComboBox2.h"
#include "trellis/controls/MEdit.h"
#include "trellis/controls/MTabCtrl.h"
#include "trellis/widgets/CRecordList.h"
#include "trellis/widgets/MacroList.h"
#include "trellis/widgets/MouseKeyCtrl.h"

#include <algorithm>

using namespace mainids;
namespace ws = platform::ui;
using namespace platform::ui::codes;

namespace {

constexpr int kMacroTabIndex = 3;

class MacroPageTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        Start();
        ClickSelectedCard();
        auto* tabs = dynamic_cast<DUI::MTabCtrl*>(dlg->GetControl(TabStrip));
        ASSERT_NE(tabs, nullptr);
        Click(tabs->GetItemInfo(kMacroTabIndex)->rect.CenterPoint());
        ASSERT_EQ(dlg->CurrentPage(), MacroTab);
        for (size_t i = 0; dlg->PageAt(i); ++i)
            if (auto* p = dynamic_cast<MacroPage*>(dlg->PageAt(i))) page = p;
        ASSERT_NE(page, nullptr);
        ws::SetFocus(dlg->GetSafeHwnd());
        // Paints pause on the clock; the recorded delays must be the test's alone.
        DUI::PaintManager::SetPaintPauseMs(0);
    }
    void TearDown() override
    {
        DUI::PaintManager::SetPaintPauseMs(15);
        MainWindowFixture::TearDown();
    }

    DUI::MacroList& Macros() { return *dynamic_cast<DUI::MacroList*>(dlg->GetControl(MacroPage::Macros)); }
    DUI::CRecordList& Events()
    {
        return *dynamic_cast<DUI::CRecordList*>(dlg->GetControl(MacroPage::Events));
    }
    void Key(unsigned vk, bool down)
    {
        ws::InjectKey(vk, down);
        ws::PumpMessages();
    }
    void Press(unsigned vk, int holdMs)
    {
        Key(vk, true);
        clock.AdvanceMs(holdMs);
        Key(vk, false);
    }
    // The stored events of a macro as "type:value:delay_time text".
    std::vector<MacroEventRecord> Stored(int macroId)
    {
        std::vector<MacroEventRecord> events;
        SettingsStore::Instance().LoadMacroEvents(macroId, events);
        return events;
    }
    static std::vector<std::wstring> Texts(const std::vector<MacroEventRecord>& events)
    {
        std::vector<std::wstring> out;
        for (const MacroEventRecord& e : events)
            out.push_back(e.desc);
        return out;
    }
    int NewMacro()
    {
        ClickControl(MacroPage::NewButton);
        return page->SelectedMacro();
    }
    void SetEdit(unsigned id, const std::wstring& text)
    {
        auto* edit = dynamic_cast<DUI::MEdit*>(dlg->GetControl(id));
        ASSERT_NE(edit, nullptr);
        edit->SetEditText(text);
        page->OnMessage(int(id), DUI::NOTIFY_EDIT_END, 0, 0);
    }

    // Gives a button of a profile the macro, in the store only.
    static void AssignMacro(int macroId, int profile, int button)
    {
        KeyAssignmentRecord a;
        a.profile = profile;
        a.key_code = button;
        a.macro_type = 4;
        a.macro_value = macroId;
        a.macro_desc = L"Custom";
        ASSERT_GT(SettingsStore::Instance().SaveKeyAssignment(a), 0);
    }

    MacroPage* page = nullptr;
};

TEST_F(MacroPageTest, RecordsTypedKeysWithTheirDelaysAndNotTheStopClick)
{
    const int macroId = NewMacro();
    ASSERT_GT(macroId, 0);
    MacroRecord header;
    ASSERT_TRUE(SettingsStore::Instance().GetMacro(macroId, header));
    EXPECT_EQ(header.name, L"Custom 1");
    EXPECT_EQ(header.delay_type, 1);

    ClickControl(MacroPage::RecordButton);
    ASSERT_TRUE(page->Recording());
    // The rest of the window is locked while recording.
    EXPECT_FALSE(dlg->GetControl(TabStrip)->IsEnabled());
    EXPECT_FALSE(dlg->GetControl(MacroPage::NewButton)->IsEnabled());
    clock.AdvanceMs(500);
    Press(VK_RSHIFT, 0);
    clock.AdvanceMs(40);
    Press('A', 120);
    clock.AdvanceMs(300);
    ClickControl(MacroPage::RecordButton);
    EXPECT_FALSE(page->Recording());
    EXPECT_TRUE(dlg->GetControl(TabStrip)->IsEnabled());

    const std::vector<MacroEventRecord> events = Stored(macroId);
    // The closing delay (time since the last event) is stored with the rest.
    EXPECT_EQ(Texts(events), (std::vector<std::wstring>{L"\x2193  RShift", L"\x2191  RShift", L"40 ms",
                                                        L"\x2193  A", L"120 ms", L"\x2191  A", L"300 ms"}));
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].value, 0xA1);
    EXPECT_EQ(events[3].value, 'A');
    EXPECT_EQ(events[4].type, 1);
    EXPECT_EQ(events[4].value, 120);
    // The down and up of one key share a time stamp, so they are edited as one.
    EXPECT_EQ(events[3].delay_time, events[5].delay_time);
    EXPECT_NE(events[0].delay_time, events[3].delay_time);
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].record_index, int(i));
}

TEST_F(MacroPageTest, StopsAfterThirtyEventsAndRefusesWithoutAMacro)
{
    ClickControl(MacroPage::RecordButton);
    EXPECT_FALSE(page->Recording());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(387));

    const int macroId = NewMacro();
    ClickControl(MacroPage::NoDelay);
    ClickControl(MacroPage::RecordButton);
    for (int i = 0; i < 20 && page->Recording(); ++i)
        Press('A' + i, 10);
    EXPECT_FALSE(page->Recording());
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, LanguageText(386));
    EXPECT_EQ(dialogs.boxes[1].title, LanguageText(355));
    EXPECT_EQ(Stored(macroId).size(), 30u); // no delays in this mode
    // Keys pressed after the stop are not recorded.
    Press('Z', 10);
    EXPECT_EQ(Stored(macroId).size(), 30u);
}

TEST_F(MacroPageTest, OptionsAreStoredWithinTheirRanges)
{
    const int macroId = NewMacro();
    auto header = [&] {
        MacroRecord r;
        SettingsStore::Instance().GetMacro(macroId, r);
        return r;
    };
    ClickControl(MacroPage::FixedDelay);
    EXPECT_TRUE(dlg->GetControl(MacroPage::FixedDelayEdit)->IsEnabled());
    EXPECT_EQ(header().delay_type, 2);
    EXPECT_EQ(header().delay_time, 10);
    SetEdit(MacroPage::FixedDelayEdit, L"20000");
    EXPECT_EQ(header().delay_time, 10000);
    ClickControl(MacroPage::PlayToggle);
    EXPECT_EQ(header().play_type, 2);
    EXPECT_FALSE(dlg->GetControl(MacroPage::PlayCountEdit)->IsEnabled());
    ClickControl(MacroPage::PlayCount);
    struct Case
    {
        int device;
        std::wstring typed;
        int stored;
    };
    const Case cases[] = {
        {101, L"1000", 255}, {201, L"1000", 255}, {101, L"256", 255}, {101, L"0", 1}, {101, L"", 1}};
    for (const Case& c : cases) {
        dlg->Session().selectedDevice = c.device;
        SetEdit(MacroPage::PlayCountEdit, c.typed);
        EXPECT_EQ(header().play_type, 0);
        EXPECT_EQ(header().play_times, c.stored) << c.device;
    }
    EXPECT_EQ(dlg->GetControl(MacroPage::PlayCountEdit)->GetTooltip(), L"1 - 255");
    // Reloading the macro shows what was stored.
    page->Load();
    auto* count = dynamic_cast<DUI::MEdit*>(dlg->GetControl(MacroPage::PlayCountEdit));
    EXPECT_EQ(count->GetEditText(), L"1");
    EXPECT_TRUE(dynamic_cast<DUI::CRadioButton*>(dlg->GetControl(MacroPage::FixedDelay))->GetCheck());
}

TEST_F(MacroPageTest, RenameCopyAndDelete)
{
    SettingsStore& store = SettingsStore::Instance();
    const int first = NewMacro();
    const int second = NewMacro();
    KeyAssignmentRecord assignment;
    assignment.profile = dlg->Session().profile;
    assignment.key_code = 3;
    assignment.macro_type = 4;
    assignment.macro_value = second;
    assignment.macro_desc = L"Custom 2";
    ASSERT_GT(store.SaveKeyAssignment(assignment), 0);

    const int row = Macros().FindItemData(second);
    Macros().ModifyItemString(row, L"Reload");
    page->OnMessage(MacroPage::Macros, DUI::NOTIFY_EDIT_END, 0, row);
    MacroRecord header;
    ASSERT_TRUE(store.GetMacro(second, header));
    EXPECT_EQ(header.name, L"Reload");
    ASSERT_TRUE(store.GetKeyAssignment(assignment.profile, 3, assignment));
    EXPECT_EQ(assignment.macro_desc, L"Reload");
    // An empty name puts the stored one back.
    Macros().ModifyItemString(row, L"");
    page->OnMessage(MacroPage::Macros, DUI::NOTIFY_EDIT_END, 0, row);
    EXPECT_EQ(Macros().GetItemText(row), L"Reload");
    ASSERT_TRUE(store.GetMacro(second, header));
    EXPECT_EQ(header.name, L"Reload");

    // A copy takes the events and options with it.
    ClickControl(MacroPage::RecordButton);
    Press('Q', 30);
    ClickControl(MacroPage::RecordButton);
    page->OnMenuResult(MacroPage::MacroMenuResult, MacroPage::CopyItem);
    const int copy = page->SelectedMacro();
    ASSERT_NE(copy, second);
    ASSERT_TRUE(store.GetMacro(copy, header));
    EXPECT_EQ(header.name, L"Reload Copy");
    EXPECT_EQ(Texts(Stored(copy)), Texts(Stored(second)));
    EXPECT_EQ(Macros().GetItemText(Macros().GetCurSel()), L"Reload " + LanguageText(31));

    // Deleting selects the row before it.
    ClickControl(MacroPage::DeleteMacroButton);
    EXPECT_FALSE(store.GetMacro(copy, header));
    EXPECT_TRUE(Stored(copy).empty());
    EXPECT_EQ(page->SelectedMacro(), second);
    EXPECT_EQ(Macros().GetItemCount(), 2);
    // The button page's macro box follows: the two macros left, the renamed one by its name.
    auto* box = dynamic_cast<DUI::MComboBox2*>(dlg->GetControl(ButtonPage::MacroBox));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetItemCount(), 2);
    EXPECT_EQ(box->GetItemData(0), first);
    EXPECT_EQ(box->GetItemData(1), second);
    EXPECT_EQ(box->GetItemText(1), L"Reload");
}

// The list moves its selection on a press by itself (its rename icon among them); whatever is
// then edited goes to the macro whose events are shown, and that is the one the list selects.
TEST_F(MacroPageTest, EditsGoToTheMacroWhoseEventsAreShown)
{
    const int a = NewMacro();
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertLeftClick);
    const int b = NewMacro();
    Click(Macros().GetItemRect(Macros().FindItemData(a)).CenterPoint());
    ASSERT_EQ(page->SelectedMacro(), a);
    ASSERT_EQ(Events().GetItemCount(), 4);

    // B's rename icon, then an insert: B shows its own events and takes the delay alone.
    Click(Macros().EditIconRect(Macros().FindItemData(b)).CenterPoint());
    Macros().HideEdit();
    EXPECT_EQ(page->SelectedMacro(), b);
    EXPECT_EQ(Macros().GetCurData(), b);
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertDelay);
    EXPECT_EQ(Stored(b).size(), 1u);
    EXPECT_EQ(Stored(a).size(), 4u);
    EXPECT_EQ(Events().GetItemCount(), 1);

    // Deleting by the button takes the shown macro and shows the one before it.
    ClickControl(MacroPage::DeleteMacroButton);
    EXPECT_EQ(page->SelectedMacro(), a);
    EXPECT_EQ(Macros().GetCurData(), a);
    EXPECT_EQ(Events().GetItemCount(), 4);
    EXPECT_TRUE(Stored(b).empty());
}

// An insert above the row the event editor shows moves the editor with that row.
TEST_F(MacroPageTest, TheEventEditorKeepsItsRowAcrossAnInsert)
{
    const int macroId = NewMacro();
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertLeftClick);
    Click(Events().GetItemRect(1).CenterPoint()); // the first delay
    ASSERT_TRUE(Visible(MacroPage::EventValue));
    const int shownStamp = Stored(macroId)[1].delay_time;
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertDelay);
    SetEdit(MacroPage::EventValue, L"500");
    const std::vector<MacroEventRecord> events = Stored(macroId);
    ASSERT_EQ(events.size(), 5u);
    const auto edited =
        std::find_if(events.begin(), events.end(), [](const MacroEventRecord& e) { return e.value == 500; });
    ASSERT_NE(edited, events.end());
    EXPECT_EQ(edited->delay_time, shownStamp) << "the row the editor showed, not the new one";
}

// A macro a button of the active profile plays: each stored edit (events, play mode, count)
// goes to the mouse, with one write for the edits stored before it runs.
TEST_F(MacroPageTest, AnEditOfAnAssignedMacroReachesTheMouse)
{
    const int macroId = NewMacro();
    AssignMacro(macroId, dlg->Session().profile, 3);
    Settle();
    link->Sim()->ClearWritten();

    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertLeftClick);
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertDelay);
    EXPECT_EQ(dlg->Worker().Queue(), std::vector<DeviceTask>{DeviceTask::WriteButtons});
    Settle();
    const SimMemory memory = link->Sim()->Memory();
    ASSERT_FALSE(memory.macroPackets[3].empty());
    EXPECT_EQ(memory.buttonCodes[9], 0xA0) << "the button plays the macro";
    const size_t packetBytes = memory.macroPackets[3][0].size();

    // The play count alone is an edit too.
    SetEdit(MacroPage::PlayCountEdit, L"7");
    EXPECT_EQ(dlg->Worker().Queue(), std::vector<DeviceTask>{DeviceTask::WriteButtons});
    Settle();
    EXPECT_EQ(link->Sim()->Memory().buttonCodes[11], 7);
    EXPECT_EQ(link->Sim()->Memory().macroPackets[3][0].size(), packetBytes);

    // A macro no button plays goes nowhere.
    NewMacro();
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertDelay);
    EXPECT_TRUE(dlg->Worker().Queue().empty());
}

// Deleting a macro that buttons play asks first, then gives those buttons their factory
// function back in every profile, writes the active one and shows it on the button page,
// whose selected button and editor stay where they were.
TEST_F(MacroPageTest, DeletingAMacroInUseAsksAndFreesItsButtons)
{
    SettingsStore& store = SettingsStore::Instance();
    const int macroId = NewMacro();
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertLeftClick);
    std::vector<ProfileRecord> profiles;
    store.LoadProfiles(profiles);
    ASSERT_GE(profiles.size(), 2u);
    const int active = dlg->Session().profile;
    const int other = profiles[0].profile == active ? profiles[1].profile : profiles[0].profile;
    for (int profile : {active, other})
        AssignMacro(macroId, profile, 3);
    Settle();

    dialogs.answer = false;
    ClickControl(MacroPage::DeleteMacroButton);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    std::wstring otherName;
    store.GetProfileName(other, otherName);
    EXPECT_NE(dialogs.boxes[0].text.find(otherName), std::wstring::npos) << "names where it is used";
    MacroRecord header;
    EXPECT_TRUE(store.GetMacro(macroId, header)) << "a cancelled delete keeps the macro";

    dialogs.answer = true;
    ClickControl(MacroPage::DeleteMacroButton);
    EXPECT_FALSE(store.GetMacro(macroId, header));
    EXPECT_TRUE(Stored(macroId).empty());
    KeyAssignmentRecord left;
    for (int profile : {active, other})
        EXPECT_FALSE(store.GetKeyAssignment(profile, 3, left)) << "profile " << profile;
    EXPECT_EQ(dlg->Worker().Queue(), std::vector<DeviceTask>{DeviceTask::WriteButtons});
    Settle();
    EXPECT_NE(link->Sim()->Memory().buttonCodes[9], 0xA0) << "the mouse no longer plays it";
    auto* buttons = dynamic_cast<DUI::MComboBox2*>(dlg->GetControl(ButtonPage::MacroBox));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->GetItemCount(), 0);
}

// Creating, renaming and deleting macros leaves the button page where the user was, and both
// pages name a macro alike in every language.
TEST_F(MacroPageTest, MacroChangesKeepTheButtonPagesPlaceAndNaming)
{
    ButtonPage* buttons = nullptr;
    for (size_t i = 0; dlg->PageAt(i); ++i)
        if (auto* p = dynamic_cast<ButtonPage*>(dlg->PageAt(i))) buttons = p;
    ASSERT_NE(buttons, nullptr);
    auto* keyList = dynamic_cast<DUI::MouseKeyCtrl*>(dlg->GetControl(ButtonPage::KeyList));
    ASSERT_NE(keyList, nullptr);
    keyList->SetSelectItem(2);
    dlg->OnMessage(ButtonPage::KeyList, DUI::NOTIFY_CLICK, 2, 0);
    dlg->OnMessage(ButtonPage::KeyButton, DUI::NOTIFY_CLICK, 0, 0);
    const int button = buttons->CurrentKeyCode();
    ASSERT_EQ(buttons->OpenEditor(), ButtonPage::Editor::Combination);

    const int macroId = NewMacro();
    const int row = Macros().FindItemData(macroId);
    Macros().ModifyItemString(row, L"Renamed");
    page->OnMessage(MacroPage::Macros, DUI::NOTIFY_EDIT_END, 0, row);
    NewMacro();
    ClickControl(MacroPage::DeleteMacroButton);
    EXPECT_EQ(buttons->CurrentKeyCode(), button);
    EXPECT_EQ(buttons->OpenEditor(), ButtonPage::Editor::Combination);
    auto* box = dynamic_cast<DUI::MComboBox2*>(dlg->GetControl(ButtonPage::MacroBox));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetItemCount(), 1);
    EXPECT_EQ(box->GetItemText(0), L"Renamed");
    // One naming rule for both pages, in every language.
    for (int language : {1033, 2052, 1028, 1041, 1042, 1058, 1054}) {
        SetCurrentLanguage(language);
        ws::SendMessage(dlg->GetSafeHwnd(), LanguageRefresh, 0, 0);
        ws::PumpMessages();
        page->OnMenuResult(MacroPage::MacroMenuResult, MacroPage::CopyItem); // "<name> Copy"
        for (int id : {macroId, page->SelectedMacro()}) {
            const int row = box->FindData(id);
            ASSERT_GE(row, 0);
            EXPECT_EQ(box->GetItemText(row), Macros().GetItemText(Macros().FindItemData(id)))
                << "language " << language;
        }
    }
}

// The wireless mouse dropping out sends the window to the home view: the recording ends there,
// with what was recorded up to then stored, and later keys go nowhere.
TEST_F(MainWindowFixture, ARecordingEndsWhenTheWirelessMouseGoesAway)
{
    Start("usb=0");
    ClickSelectedCard();
    dlg->SelectTab(kMacroTabIndex);
    ws::PumpMessages();
    MacroPage* page = nullptr;
    for (size_t i = 0; dlg->PageAt(i); ++i)
        if (auto* p = dynamic_cast<MacroPage*>(dlg->PageAt(i))) page = p;
    ASSERT_NE(page, nullptr);
    ws::SetFocus(dlg->GetSafeHwnd());
    ClickControl(MacroPage::NewButton);
    const int macroId = page->SelectedMacro();
    ASSERT_GT(macroId, 0);
    auto stored = [&] {
        std::vector<MacroEventRecord> events;
        SettingsStore::Instance().LoadMacroEvents(macroId, events);
        return events.size();
    };
    auto press = [&](unsigned vk) {
        for (bool down : {true, false}) {
            ws::InjectKey(vk, down);
            ws::PumpMessages();
            clock.AdvanceMs(20);
        }
    };
    ClickControl(MacroPage::RecordButton);
    ASSERT_TRUE(page->Recording());
    press('A');
    link->Sim()->SetOnline(false);
    Settle();
    EXPECT_FALSE(page->Recording());
    EXPECT_EQ(dlg->CurrentPage(), HomeTab);
    const size_t kept = stored();
    EXPECT_GE(kept, 2u) << "the press and release of A";
    press('B');
    EXPECT_EQ(stored(), kept);
}

TEST_F(MacroPageTest, InsertedRowsGoAfterTheFirstDelayBelowTheSelection)
{
    const int macroId = NewMacro();
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertLeftClick);
    EXPECT_EQ(Texts(Stored(macroId)),
              (std::vector<std::wstring>{L"\x2193  LB", L"10 ms", L"\x2191  LB", L"10 ms"}));
    Events().SetCurSel(0);
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertRightClick);
    page->OnMenuResult(MacroPage::InsertMenuResult, MacroPage::InsertDelay);
    const std::vector<MacroEventRecord> events = Stored(macroId);
    EXPECT_EQ(Texts(events),
              (std::vector<std::wstring>{L"\x2193  LB", L"10 ms", L"10 ms", L"\x2193  RB", L"10 ms",
                                         L"\x2191  RB", L"10 ms", L"\x2191  LB", L"10 ms"}));
    EXPECT_EQ(events[3].value, 2);
    EXPECT_EQ(events[3].delay_time, events[5].delay_time);
    EXPECT_EQ(events[6].delay_time, events[3].delay_time + 2);

    // A full list takes no more.
    for (int i = Events().GetItemCount(); i < MacroPage::kInsertLimit; ++i)
        Events().AddString(L"1 ms", 1, 1, i + 1);
    ClickControl(MacroPage::InsertButton);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().title, LanguageText(368));
}

TEST_F(MacroPageTest, EditingMovingAndDeletingEvents)
{
    const int macroId = NewMacro();
    ClickControl(MacroPage::RecordButton);
    Press('A', 50);
    ClickControl(MacroPage::RecordButton);
    ASSERT_EQ(Texts(Stored(macroId)).size(), 3u); // ↓ A, 50 ms, ↑ A (no closing delay: no time passed)

    // A delay row: the editor takes a number, clamped.
    const DUI::CRect delayRow = Events().GetItemRect(1);
    Click(delayRow.CenterPoint());
    EXPECT_TRUE(Visible(MacroPage::EventValue));
    EXPECT_FALSE(Visible(MacroPage::EventButton));
    SetEdit(MacroPage::EventValue, L"70000");
    EXPECT_EQ(Stored(macroId)[1].value, 10000);
    EXPECT_EQ(Stored(macroId)[1].desc, L"10000 ms");

    // A key row: the next key pressed replaces the key of both its rows.
    Click(Events().GetItemRect(0).CenterPoint());
    page->OnMessage(MacroPage::EventValue, DUI::NOTIFY_EDIT_BEGIN, 0, 0);
    EXPECT_EQ(page->CaptureMode(), MacroPage::Capture::EventKey);
    Press(VK_F1 + 5, 10);
    page->OnMessage(MacroPage::EventValue, DUI::NOTIFY_EDIT_END, 0, 0);
    EXPECT_EQ(page->CaptureMode(), MacroPage::Capture::None);
    std::vector<MacroEventRecord> events = Stored(macroId);
    EXPECT_EQ(Texts(events), (std::vector<std::wstring>{L"\x2193  F6", L"10000 ms", L"\x2191  F6"}));
    EXPECT_EQ(events[2].value, VK_F1 + 5);

    // Moving keeps the row selected; deleting takes the selected row.
    Events().SetCurSel(0);
    ClickControl(MacroPage::MoveDownButton);
    EXPECT_EQ(Events().GetCurSel(), 1);
    EXPECT_EQ(Texts(Stored(macroId))[1], L"\x2193  F6");
    ClickControl(MacroPage::MoveUpButton);
    ClickControl(MacroPage::MoveUpButton); // already at the top: nothing changes
    EXPECT_EQ(Texts(Stored(macroId))[0], L"\x2193  F6");
    Events().SetCurSel(1);
    ClickControl(MacroPage::DeleteEventButton);
    EXPECT_EQ(Texts(Stored(macroId)), (std::vector<std::wstring>{L"\x2193  F6", L"\x2191  F6"}));
    page->OnMenuResult(MacroPage::EventMenuResult, MacroPage::DeleteAll);
    EXPECT_TRUE(Stored(macroId).empty());
}

} // namespace

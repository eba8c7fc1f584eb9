// The button page in the real main window, on the virtual mouse: choosing a button in either
// view, the function categories, the combination editor with keys typed on the keyboard, the
// fire-key editor, macros, restoring, and the guard that keeps a left click. Each change is
// checked in the store and, after the worker ran, in what the mouse received.
#include "app/ui/pages/ButtonPage.h"
#include "MainWindowFixture.h"
#include "app/store/MacroEventRecord.h"
#include "platform/ui/Messages.h"
#include "trellis/controls/MButton2.h"
#include "trellis/controls/MButton3.h"
#include "trellis/controls/MComboBox2.h"
#include "trellis/controls/MEdit.h"
#include "trellis/widgets/MouseCtrl.h"
#include "trellis/widgets/MouseKeyCtrl.h"

#include <array>

using namespace DUI;
using namespace mainids;
namespace ws = platform::ui;

// The same code is used to inject the key press and to check the captured key and its stored
// usage, so the combination tests all rest on one value.
constexpr unsigned kF6 = 0x75; // Windows virtual-key code

namespace {

// Adds to the main-window fixture the button page and its two views, plus helpers that drive them
// by real clicks or direct notifications and read back the store, the worker's queue and the
// simulated mouse memory.
class ButtonPageFixture : public MainWindowFixture
{
protected:
    // Must run before the other helpers: it starts the window, opens the mouse's pages by clicking
    // its card, and caches the page and both views. The asserts report a failure when the button
    // tab is not current or a cast fails. The final pump lets queued messages run before the first
    // check.
    void Open()
    {
        Start();
        ClickSelectedCard();
        ASSERT_EQ(dlg->CurrentPage(), ButtonTab);
        // The button page is taken as the dialog's first page; the cast gives null if a page of
        // another type sits there.
        page = dynamic_cast<ButtonPage*>(dlg->PageAt(0));
        ASSERT_NE(page, nullptr);
        list = dynamic_cast<MouseKeyCtrl*>(dlg->GetControl(ButtonPage::KeyList));
        picture = dynamic_cast<MouseCtrl*>(dlg->GetControl(ButtonPage::MousePicture));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(picture, nullptr);
        ws::PumpMessages();
    }
    // Reads the session's active profile on each call, so store lookups follow whatever profile is
    // active.
    int Profile() { return dlg->Session().profile; }
    // True only when the store holds an assignment for the key in the active profile; a false
    // result is how the tests check that a button kept its factory function.
    bool Stored(int key, KeyAssignmentRecord& record)
    {
        return SettingsStore::Instance().GetKeyAssignment(Profile(), key, record);
    }
    // Real clicks on a row of the list.
    void ClickRow(int index)
    {
        // The row rectangle is relative to the list and scaled by its scale value; adding the
        // list's top-left corner turns its centre into a window point. For example, a list at
        // (100,200) and a row centre of (50,30) give a click at (150,230).
        const CRect row = MouseKeyCtrl::RowRect(index, list->GetRect().Width(), list->GetScaleValue());
        Click(CPoint(list->GetRect().left + row.CenterPoint().x, list->GetRect().top + row.CenterPoint().y));
    }
    // Skips the mouse: it sends the box's click notification straight to the dialog, with the item
    // index as wParam, as if that item had been picked.
    void Choose(unsigned box, int index) { dlg->OnMessage(box, NOTIFY_CLICK, unsigned(index), 0); }
    // Gives the check state of a combo box or a two-state button, and -1 for any other control or
    // an unknown id, so a wrong id fails the comparison instead of dereferencing null.
    int Checked(unsigned id)
    {
        MControl* c = dlg->GetControl(id);
        if (auto* b = dynamic_cast<MComboBox2*>(c)) return b->GetCheck();
        if (auto* b = dynamic_cast<MButton2*>(c)) return b->GetCheck();
        return -1;
    }
    // The -2 result marks an id that is not a combo box, so it cannot match an item index a test
    // expects.
    int Shown(unsigned box)
    {
        auto* b = dynamic_cast<MComboBox2*>(dlg->GetControl(box));
        return b ? b->GetCurSel() : -2;
    }
    // The placeholder text for a missing edit makes any comparison with real field text fail.
    std::wstring EditText(unsigned id)
    {
        auto* e = dynamic_cast<MEdit*>(dlg->GetControl(id));
        return e ? e->GetEditText() : L"<none>";
    }
    // The three code bytes the mouse holds for a button.
    std::array<int, 3> Code(int button)
    {
        // Reads a snapshot of the simulated memory. The button codes sit three per button, so
        // button 2 reads indices 6, 7 and 8.
        const SimMemory memory = link->Sim()->Memory();
        return {memory.buttonCodes[size_t(3 * button)], memory.buttonCodes[size_t(3 * button + 1)],
                memory.buttonCodes[size_t(3 * button + 2)]};
    }
    // Tasks still waiting for the worker. Checks made before Settle see what the page asked for,
    // before anything is written to the mouse.
    std::vector<DeviceTask> Queue() { return dlg->Worker().Queue(); }
    // A press and a release followed by a pump, so the page's key handling has run before the next
    // check.
    void Key(unsigned vk)
    {
        ws::InjectKey(vk, true);
        ws::InjectKey(vk, false);
        ws::PumpMessages();
    }

    // Set by Open and null until then.
    ButtonPage* page = nullptr;
    MouseKeyCtrl* list = nullptr;
    MouseCtrl* picture = nullptr;
};

// Both views must list one entry per model button and start on the first one. Selecting in either
// view must move the other view, the page's current key code and the name title.
TEST_F(ButtonPageFixture, BothViewsShowTheModelsButtonsAndFollowEachOther)
{
    Open();
    const DeviceDescription& model = *dlg->Session().description;
    ASSERT_EQ(list->GetItemCount(), int(model.buttons.size()));
    ASSERT_EQ(picture->GetItemCount(), int(model.buttons.size()));
    EXPECT_EQ(list->GetItemKeyDesc(1), LanguageText(model.buttons[1].functionId));
    EXPECT_EQ(list->GetSelectItem(), 0);
    EXPECT_EQ(picture->GetSelectItem(), 0);
    EXPECT_EQ(Title(ButtonPage::ButtonName), LanguageText(model.buttons[0].nameId));

    ClickRow(2);
    EXPECT_EQ(picture->GetSelectItem(), 2);
    EXPECT_EQ(page->CurrentKeyCode(), model.buttons[2].keyCode);
    EXPECT_EQ(Title(ButtonPage::ButtonName), LanguageText(model.buttons[2].nameId));

    // A click on a call-out's label selects the same button in the list.
    Click(picture->LabelRects()[1].CenterPoint());
    EXPECT_EQ(list->GetSelectItem(), 1);
    EXPECT_EQ(page->CurrentKeyCode(), model.buttons[1].keyCode);

    // A press between rows keeps the button.
    const CRect rows = list->GetRect();
    // The point sits five pixels past one row height from the list's top, which the test treats as
    // the gap between rows. A press there must leave the button chosen through the picture
    // selected in both views.
    Click(CPoint(rows.left + 40, rows.top + MouseKeyCtrl::kRowHeight + 5));
    EXPECT_EQ(list->GetSelectItem(), 1);
    EXPECT_EQ(picture->GetSelectItem(), 1);
    EXPECT_EQ(page->CurrentKeyCode(), model.buttons[1].keyCode);
}

TEST_F(ButtonPageFixture, AChoiceIsStoredShownSentAndTipped)
{
    Open();
    ClickRow(1);
    // The saving tips are counted before the choice, so the check below can demand exactly one
    // more.
    const size_t tips = size_t(dialogs.savingTips);
    Choose(ButtonPage::MediaBox, 1); // volume down
    KeyAssignmentRecord stored;
    ASSERT_TRUE(Stored(1, stored));
    EXPECT_EQ(std::make_tuple(stored.macro_type, stored.macro_value, stored.macro_value2),
              std::make_tuple(3, 7, 0));
    EXPECT_EQ(stored.macro_desc, LanguageText(118));
    EXPECT_EQ(list->GetItemKeyDesc(1), LanguageText(118));
    // Only the write-buttons task is queued. The mouse's bytes are checked after Settle lets the
    // worker run it.
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteButtons});
    EXPECT_EQ(size_t(dialogs.savingTips), tips + 1);
    EXPECT_EQ(Checked(ButtonPage::MediaBox), 1);
    EXPECT_EQ(Checked(ButtonPage::MouseFunctionBox), 0);
    Settle();
    EXPECT_EQ(Code(1), (std::array<int, 3>{0x90, 0xEA, 0x00}));

    // Each category of a box, stored as the catalogue gives it and sent as the mouse takes it.
    struct Case
    {
        unsigned box;
        int index;
        int type, value;
        std::array<int, 3> code;
    };
    // Each row gives a box, the item picked, the stored type and value, and the three bytes the
    // mouse must hold. The cases run in turn on button 1, so each one also shows that the previous
    // assignment is replaced.
    const Case cases[] = {
        {ButtonPage::MouseFunctionBox, 5, 1, 4, {0x40, 0x32, 0x03}},
        {ButtonPage::SystemBox, 9, 8, 11, {0x80, 0x01, 0x1B}},
        {ButtonPage::DpiBox, 1, 5, 1, {0x50, 0x02, 0x00}},
        {ButtonPage::ProfileBox, 0, 6, 1, {0x60, 0x04, 0x00}},
    };
    for (const Case& c : cases) {
        Choose(c.box, c.index);
        ASSERT_TRUE(Stored(1, stored)) << c.box;
        EXPECT_EQ(std::make_pair(stored.macro_type, stored.macro_value), std::make_pair(c.type, c.value))
            << c.box;
        Settle();
        EXPECT_EQ(Code(1), c.code) << c.box;
    }
}

TEST_F(ButtonPageFixture, TheLastLeftClickCannotBeTakenAway)
{
    Open();
    ClickRow(0); // the factory left button
    // Taking away the only left click is refused. Nothing is stored, one message box shows texts
    // 222 and 223, no task is queued, and the mouse-function box stays checked on its first item.
    Choose(ButtonPage::MouseFunctionBox, 1);
    KeyAssignmentRecord stored;
    EXPECT_FALSE(Stored(0, stored));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(222));
    EXPECT_EQ(dialogs.boxes[0].title, LanguageText(223));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Checked(ButtonPage::MouseFunctionBox), 1);
    EXPECT_EQ(Shown(ButtonPage::MouseFunctionBox), 0);
    // A box that showed the refused choice goes back to its own item.
    dynamic_cast<MComboBox2*>(dlg->GetControl(ButtonPage::MediaBox))->SetCurSel(1);
    Choose(ButtonPage::MediaBox, 1);
    EXPECT_EQ(Shown(ButtonPage::MediaBox), 3);
    EXPECT_EQ(Checked(ButtonPage::MediaBox), 0);
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    // The editors and the disable button are refused alike.
    for (unsigned id : {ButtonPage::KeyButton, ButtonPage::FireButton, ButtonPage::DisableButton})
        dlg->OnMessage(id, NOTIFY_CLICK, 0, 0);
    // The three refused clicks add one box each, going from two to five, and no editor opens.
    EXPECT_EQ(dialogs.boxes.size(), 5u);
    EXPECT_EQ(page->OpenEditor(), ButtonPage::Editor::None);
    EXPECT_FALSE(Stored(0, stored));

    // With a second left click on another button, the first may go.
    ClickRow(3);
    Choose(ButtonPage::MouseFunctionBox, 0);
    ClickRow(0);
    Choose(ButtonPage::MouseFunctionBox, 1);
    ASSERT_TRUE(Stored(0, stored));
    EXPECT_EQ(stored.macro_value, 3);
    // ... and then the stored one is the last.
    ClickRow(3);
    // Disabling button 3 is now refused, because its stored left click is the only one left. The
    // record keeps type 1, and a sixth box appears.
    dlg->OnMessage(ButtonPage::DisableButton, NOTIFY_CLICK, 0, 0);
    ASSERT_TRUE(Stored(3, stored));
    EXPECT_EQ(stored.macro_type, 1);
    EXPECT_EQ(dialogs.boxes.size(), 6u);
}

TEST_F(ButtonPageFixture, CombinationFromTypedKeys)
{
    Open();
    ClickRow(4);
    ClickControl(ButtonPage::KeyButton);
    ASSERT_EQ(page->OpenEditor(), ButtonPage::Editor::Combination);
    EXPECT_TRUE(Visible(ButtonPage::ComboKeyEdit));
    ClickControl(ButtonPage::ComboKeyEdit); // the field takes the keyboard
    ASSERT_TRUE(page->Capturing());
    Key(VK_LSHIFT);
    EXPECT_EQ(page->Combination().capturedKey, 0) << "Shift is a toggle, never the key";
    // Q is pressed and its typed character injected, then F6 follows. The later key replaces the
    // earlier one, and the text q never reaches the field.
    Key('Q');
    ws::InjectText(L"q"); // what the key would type stays out of the field
    Key(kF6);
    ws::PumpMessages();
    EXPECT_EQ(page->Combination().capturedKey, kF6);
    EXPECT_EQ(EditText(ButtonPage::ComboKeyEdit), L"F6");
    // Clicking the toggles ends the capture but leaves the field showing F6.
    for (unsigned toggle : {ButtonPage::ShiftToggle, ButtonPage::CtrlToggle, ButtonPage::AltToggle})
        ClickControl(toggle);
    EXPECT_FALSE(page->Capturing());
    EXPECT_EQ(EditText(ButtonPage::ComboKeyEdit), L"F6");
    ClickControl(ButtonPage::ComboApply);

    KeyAssignmentRecord stored;
    ASSERT_TRUE(Stored(4, stored));
    // Type 2 holds the key's usage and the modifier bits. The bits are 7 for Ctrl 1, Shift 2 and
    // Alt 4, the weights implied by the combination rules test's cases.
    EXPECT_EQ(std::make_tuple(stored.macro_type, stored.macro_value, stored.macro_value2),
              std::make_tuple(2, 63, 7));
    EXPECT_EQ(stored.macro_desc, L"Shift+ Ctrl+ Alt + F6");
    EXPECT_EQ(list->GetItemKeyDesc(4), L"Shift+ Ctrl+ Alt + F6");
    Settle();
    // The mouse receives the modifier bits 7 and the usage 63 in the last two code bytes.
    EXPECT_EQ(Code(4), (std::array<int, 3>{0x80, 0x07, 63}));

    // Coming back to the button opens the editor as stored.
    ClickRow(0);
    EXPECT_EQ(page->OpenEditor(), ButtonPage::Editor::None);
    ClickRow(4);
    EXPECT_EQ(page->OpenEditor(), ButtonPage::Editor::Combination);
    EXPECT_EQ(Checked(ButtonPage::KeyButton), 1);
    EXPECT_EQ(EditText(ButtonPage::ComboKeyEdit), L"F6");
    EXPECT_EQ(page->Combination().capturedKey, kF6);
    for (auto [toggle, on] : {std::pair{ButtonPage::ShiftToggle, 1}, std::pair{ButtonPage::CtrlToggle, 1},
                              std::pair{ButtonPage::AltToggle, 1}, std::pair{ButtonPage::WinToggle, 0}})
        EXPECT_EQ(Checked(toggle), on) << toggle;

    // Neither key nor modifier: nothing is stored.
    ClickRow(2);
    ClickControl(ButtonPage::KeyButton);
    // The queue size is taken just before Apply, so the check shows that an empty combination
    // queues nothing of its own and leaves button 2 unstored.
    const size_t tasks = Queue().size();
    ClickControl(ButtonPage::ComboApply);
    EXPECT_FALSE(Stored(2, stored));
    EXPECT_EQ(Queue().size(), tasks);
}

// Keys the page has no name of its own for still get one: F13..F24 theirs, the ISO key beside
// the left Shift the one the keyboard layout gives it. Stored, listed and shown again alike.
TEST_F(ButtonPageFixture, EveryCapturableKeyHasAName)
{
    Open();
    struct Case
    {
        unsigned vk;
        int usage;
        const wchar_t* name; // null: whatever the layout calls it, as long as it is something
    };
    // The third case expects no fixed name, since the keyboard layout supplies it. The usage
    // column is what the store must hold for each key.
    const Case cases[] = {{0x7C, 0x68, L"F13"}, {0x87, 0x73, L"F24"}, {0xE2, 0x64, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        ClickRow(4);
        ClickControl(ButtonPage::KeyButton);
        ClickControl(ButtonPage::ComboKeyEdit);
        ASSERT_TRUE(page->Capturing());
        Key(c.vk);
        const std::wstring shown = EditText(ButtonPage::ComboKeyEdit);
        EXPECT_FALSE(shown.empty());
        if (c.name) {
            EXPECT_EQ(shown, c.name);
        }
        ClickControl(ButtonPage::ComboApply);
        KeyAssignmentRecord stored;
        ASSERT_TRUE(Stored(4, stored));
        EXPECT_EQ(stored.macro_value, c.usage);
        EXPECT_EQ(stored.macro_desc, shown);
        EXPECT_EQ(list->GetItemKeyDesc(4), shown);
        // Leaving button 4 and coming back reloads the editor from the store, which must give back
        // the text first shown.
        ClickRow(0);
        ClickRow(4);
        EXPECT_EQ(EditText(ButtonPage::ComboKeyEdit), shown);
    }
}

TEST_F(ButtonPageFixture, FireKeyNumbersAreClampedWhenTheEditEnds)
{
    Open();
    ClickRow(2);
    ClickControl(ButtonPage::FireButton);
    ASSERT_EQ(page->OpenEditor(), ButtonPage::Editor::FireKey);
    // On a button without a stored fire key, the editor opens with times 1 and interval 5.
    EXPECT_EQ(EditText(ButtonPage::TimesEdit), L"1");
    EXPECT_EQ(EditText(ButtonPage::IntervalEdit), L"5");
    struct Case
    {
        unsigned edit;
        const wchar_t* typed;
        const wchar_t* kept;
    };
    // The cases run in order on the same two edits. For the interval, 2 and empty both end as 5
    // and 300 becomes 255; times accepts 0 and clamps 999 to 255. The last values, interval 40 and
    // times 255, are what Apply stores.
    const Case cases[] = {
        {ButtonPage::IntervalEdit, L"2", L"5"},     {ButtonPage::IntervalEdit, L"", L"5"},
        {ButtonPage::IntervalEdit, L"300", L"255"}, {ButtonPage::IntervalEdit, L"40", L"40"},
        {ButtonPage::TimesEdit, L"0", L"0"},        {ButtonPage::TimesEdit, L"999", L"255"},
    };
    for (const Case& c : cases) {
        dynamic_cast<MEdit*>(dlg->GetControl(c.edit))->SetEditText(c.typed);
        // The clamping happens on the edit-end notification, not when the text is set, so each
        // case sends that notification itself.
        dlg->OnMessage(c.edit, NOTIFY_EDIT_END, 0, 0);
        EXPECT_EQ(EditText(c.edit), c.kept) << testing::PrintToString(std::wstring(c.typed));
    }
    ClickControl(ButtonPage::FireApply);
    KeyAssignmentRecord stored;
    ASSERT_TRUE(Stored(2, stored));
    EXPECT_EQ(std::make_tuple(stored.macro_type, stored.macro_value, stored.macro_value2),
              std::make_tuple(7, 40, 255));
    EXPECT_EQ(list->GetItemKeyDesc(2), LanguageText(182));
    Settle();
    // The interval 40 and the times 255 reach the mouse as the last two code bytes.
    EXPECT_EQ(Code(2), (std::array<int, 3>{0x40, 40, 255}));
    ClickControl(ButtonPage::FireClose);
    EXPECT_EQ(page->OpenEditor(), ButtonPage::Editor::None);
}

TEST_F(ButtonPageFixture, AMacroFromTheStoreReachesTheMouseWithTheButton)
{
    Open();
    SettingsStore& store = SettingsStore::Instance();
    // The name starts with a prefix in another language. The box and the list later show it with
    // text 351 in place of that prefix.
    const int macro = store.AddMacro(L"自定义 7");
    ASSERT_GT(macro, 0);
    std::vector<MacroEventRecord> events;
    for (auto [type, value] : {std::pair{2, 0x41}, std::pair{1, 50}, std::pair{3, 0x41}}) {
        MacroEventRecord e;
        e.macro_id = macro;
        e.type = type;
        e.value = value;
        // Each event is numbered by its position, so the store keeps the events in the order they
        // were built.
        e.record_index = int(events.size());
        events.push_back(e);
    }
    store.SaveMacroEvents(events);
    // Choosing a button lists the macros afresh, in the current language.
    ClickRow(3);
    auto* box = dynamic_cast<MComboBox2*>(dlg->GetControl(ButtonPage::MacroBox));
    ASSERT_EQ(box->GetItemCount(), 1);
    EXPECT_EQ(box->GetItemText(0), LanguageText(351) + L" 7");

    Choose(ButtonPage::MacroBox, 0);
    KeyAssignmentRecord stored;
    ASSERT_TRUE(Stored(3, stored));
    EXPECT_EQ(std::make_pair(stored.macro_type, stored.macro_value), std::make_pair(4, macro));
    Settle();
    EXPECT_EQ(Code(3)[0], 0xA0);
    const SimMemory memory = link->Sim()->Memory();
    // Button 3 gets exactly one macro packet, and its bytes must match the events as the worker
    // encodes them.
    ASSERT_EQ(memory.macroPackets[3].size(), 1u);
    EXPECT_EQ(memory.macroPackets[3][0], (std::vector<uint8_t>{3, 0x30, 50, 0, 0x04, 0xB0, 1, 0, 0x04}));

    // Renamed elsewhere, the list shows the stored name; deleted, the name it was given.
    store.RenameMacro(macro, L"Fire");
    // Load rereads the store, so the rename appears. After the deletion, the list falls back to
    // the description kept with the assignment, shown in the current language.
    page->Load();
    EXPECT_EQ(list->GetItemKeyDesc(3), L"Fire");
    store.DeleteMacro(macro);
    page->Load();
    EXPECT_EQ(list->GetItemKeyDesc(3), LanguageText(351) + L" 7");
}

TEST_F(ButtonPageFixture, ALanguageChangeRenamesEverything)
{
    Open();
    // The name is stored in English. After the switch to language 2052 the list shows it
    // translated, while the store record keeps it unchanged.
    const int macro = SettingsStore::Instance().AddMacro(L"Custom 3 Copy");
    ClickRow(3);
    Choose(ButtonPage::MacroBox, 0);
    ASSERT_EQ(list->GetItemKeyDesc(3), L"Custom 3 Copy");
    ClickRow(4);

    SetCurrentLanguage(2052);
    // The language is set before the refresh message, so every text rebuilt by the page comes from
    // the new language.
    ws::SendMessage(dlg->GetSafeHwnd(), LanguageRefresh, 0, 0);
    ws::PumpMessages();
    EXPECT_EQ(list->GetItemKeyDesc(3), LanguageText(351) + L" 3 " + LanguageText(31));
    EXPECT_EQ(list->GetItemKeyDesc(1), LanguageText(107));
    EXPECT_EQ(list->GetItemKeyName(0), LanguageText(190));
    EXPECT_EQ(picture->GetItemText(0), LanguageText(190));
    auto* box = dynamic_cast<MComboBox2*>(dlg->GetControl(ButtonPage::MouseFunctionBox));
    EXPECT_EQ(box->GetItemText(1), LanguageText(107));
    EXPECT_EQ(Title(ButtonPage::PageTitle), LanguageText(100));
    KeyAssignmentRecord stored;
    ASSERT_TRUE(Stored(3, stored));
    EXPECT_EQ(stored.macro_value, macro);
    EXPECT_EQ(stored.macro_desc, L"Custom 3 Copy") << "the store keeps the name as it was";
}

TEST_F(ButtonPageFixture, RestoreOneAndAllAfterConfirmation)
{
    Open();
    ClickRow(1);
    // Disabling button 1 and giving button 2 media item 0 create two stored assignments before the
    // restores.
    dlg->OnMessage(ButtonPage::DisableButton, NOTIFY_CLICK, 0, 0);
    ClickRow(2);
    Choose(ButtonPage::MediaBox, 0);
    KeyAssignmentRecord stored;
    ASSERT_TRUE(Stored(1, stored));
    Settle();

    // Cancelled: nothing changes.
    dialogs.answer = false;
    ClickRow(1);
    ClickControl(ButtonPage::RestoreButton);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(170));
    EXPECT_EQ(dialogs.boxes[0].title, LanguageText(171));
    EXPECT_TRUE(Stored(1, stored));
    EXPECT_TRUE(Queue().empty());

    // Answered Yes, the restore affects only the selected button 1. Its record goes and button 2's
    // stays, the list shows the factory text, and the function box returns to item 1.
    dialogs.answer = true;
    ClickControl(ButtonPage::RestoreButton);
    EXPECT_FALSE(Stored(1, stored));
    EXPECT_TRUE(Stored(2, stored));
    EXPECT_EQ(list->GetItemKeyDesc(1), LanguageText(107));
    EXPECT_EQ(Checked(ButtonPage::MouseFunctionBox), 1);
    EXPECT_EQ(Shown(ButtonPage::MouseFunctionBox), 1);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteButtons});
    Settle();
    EXPECT_EQ(Code(1), (std::array<int, 3>{0x20, 0x02, 0x00}));

    // Restore all, still answered Yes, removes button 2's record too and selects the first button
    // again, whose key code in this model is 0.
    ClickControl(ButtonPage::RestoreAllButton);
    EXPECT_FALSE(Stored(2, stored));
    EXPECT_EQ(list->GetItemKeyDesc(2), LanguageText(108));
    EXPECT_EQ(list->GetSelectItem(), 0);
    EXPECT_EQ(page->CurrentKeyCode(), 0);
    Settle();
    EXPECT_EQ(Code(2), (std::array<int, 3>{0x20, 0x04, 0x00}));
}

TEST_F(ButtonPageFixture, TheControlsShowTheStoredFunction)
{
    Open();
    struct Case
    {
        int type, value, value2;
        unsigned checked;
        int shownItem; // of the checked box, -1 for buttons
    };
    // Each row saves a record for button 2 directly in the store. Clicking away and back makes the
    // page reload it, so the checked control and its item come from the record alone.
    const Case cases[] = {
        {1, 6, 0, ButtonPage::MouseFunctionBox, 4}, {3, 3, 0, ButtonPage::MediaBox, 7},
        {8, 10, 0, ButtonPage::SystemBox, 10},      {5, 2, 0, ButtonPage::DpiBox, 2},
        {6, 2, 0, ButtonPage::ProfileBox, 1},       {9, 1, 0, ButtonPage::DisableButton, -1},
        {7, 9, 3, ButtonPage::FireButton, -1},      {2, 4, 1, ButtonPage::KeyButton, -1},
    };
    for (const Case& c : cases) {
        KeyAssignmentRecord record;
        record.profile = Profile();
        record.key_code = 2;
        record.macro_type = c.type;
        record.macro_value = c.value;
        record.macro_value2 = c.value2;
        ASSERT_GT(SettingsStore::Instance().SaveKeyAssignment(record), 0);
        ClickRow(0);
        ClickRow(2);
        EXPECT_EQ(Checked(c.checked), 1) << c.type;
        // Whenever another control holds the function, the mouse-function box must be unchecked
        // and reset to its first item.
        if (c.checked != ButtonPage::MouseFunctionBox) {
            EXPECT_EQ(Checked(ButtonPage::MouseFunctionBox), 0) << c.type;
            EXPECT_EQ(Shown(ButtonPage::MouseFunctionBox), 0) << c.type;
        }
        if (c.shownItem >= 0) EXPECT_EQ(Shown(c.checked), c.shownItem) << c.type;
    }
    // Without a stored function the factory one shows: the model's DPI button.
    ClickRow(5);
    EXPECT_EQ(Checked(ButtonPage::DpiBox), 1);
    EXPECT_EQ(Shown(ButtonPage::DpiBox), 0);
    EXPECT_EQ(Shown(ButtonPage::MediaBox), 3);
    EXPECT_EQ(Shown(ButtonPage::SystemBox), 2);
}

} // namespace

/*
 * Runs the macro tab: a list of stored macros, the event rows of the one selected, the delay and
 * playback options for that macro, a small editor for one row, and live recording of keyboard and
 * mouse input. Build must run first, because it sets m_panel, m_context and the hooked window that
 * every other method depends on. Data flows from m_context->store into the controls through
 * LoadMacroList and LoadMacro. Each edit goes back through StoreEventList, which rewrites every
 * row, or through SaveHeader, which rewrites the options; both then call SendIfAssigned, which
 * queues a button write for the mouse. m_capture decides where recorder input goes: into new rows
 * while recording, or into the editor's key while a key row is edited. Menu choices come back as
 * window messages through OnHookedMessage.
 */
#include "app/ui/pages/MacroPage.h"

#include "app/device/DeviceTaskWorker.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/Dialogs.h"
#include "app/ui/MainIds.h"
#include "app/ui/buttons/KeyFunctionCatalogue.h"
#include "app/ui/pages/ButtonPage.h"
#include "app/ui/pages/MacroRules.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/ui/WindowSystem.h"
#include "trellis/controls/CIconButton.h"
#include "trellis/controls/CRadioButton.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MEdit.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/controls/MenuWnd.h"
#include "trellis/core/PaintManager.h"
#include "trellis/widgets/CRecordList.h"
#include "trellis/widgets/MacroList.h"

#include <algorithm>
#include <filesystem>

using namespace DUI;
namespace ws = platform::ui;

namespace {

// Language texts.
constexpr int kTitleText = 350;
constexpr int kCustomText = 351;
constexpr int kMacroListText = 352;
constexpr int kNewText = 353;
constexpr int kDeleteText = 30;
constexpr int kCopyText = 31;
constexpr int kEventsText = 355;
constexpr int kInsertText = 39;
constexpr int kDeleteEventText = 357;
constexpr int kRecordText = 358;
constexpr int kStopText = 359;
constexpr int kDelayText = 360;
constexpr int kRecordedDelaysText = 361;
constexpr int kNoDelayText = 362;
constexpr int kFixedDelayText = 363;
constexpr int kMsText = 364;
constexpr int kPlaybackText = 365;
constexpr int kWhileHeldText = 366;
constexpr int kToggleText = 367;
constexpr int kInsertTitle = 368;
constexpr int kListFullText = 386;
constexpr int kNoMacroText = 387;
// The three texts follow the column order NumberColumn, EventColumn, TimeColumn, which is how
// kTexts pairs them.
constexpr int kColumnTexts[] = {388, 389, 390};
constexpr int kEditorText = 391;
constexpr int kValueText = 392;
constexpr int kButtonKindText = 393;
constexpr int kKeyKindText = 394;
constexpr int kDelayKindText = 395;
constexpr int kInsertKeyText = 397;
constexpr int kInsertDelayText = 398;
// Indexed 0..3 in ShowEventMenu, so text i labels the item whose id is MoveToTop + i.
constexpr int kMoveTexts[] = {400, 401, 402, 403};
constexpr int kDeleteAllText = 404;
// Paired by index with InsertLeftClick, InsertMiddleClick and InsertRightClick in ShowInsertMenu.
constexpr int kClickTexts[] = {415, 416, 417};
constexpr int kImportText = 26;
constexpr int kExportText = 27;
constexpr int kOwnWindowsOnlyText = 418;
constexpr int kMacroInUseText = 903;
constexpr int kTimesText = 419;
constexpr int kUnreadableText = 640;
constexpr int kNotAMacroText = 641;
constexpr int kWriteFailedText = 642;
constexpr int kStoreFailedText = 651;

// The button box: text id, item data, macro button code.
struct ButtonChoice
{
    // text labels the item, data is the item's value in the EventButton box, and code is what an
    // event row stores.
    int text, data, code;
};
// The rows are always looked up by data or by code, never by position, so the list order (right
// before middle) has no effect on which button a row gets.
constexpr ButtonChoice kButtonChoices[] = {
    {106, 1, MacroButtonLeft},    {107, 3, MacroButtonRight},    {108, 2, MacroButtonMiddle},
    {109, 5, MacroButtonForward}, {110, 6, MacroButtonBackward},
};

// Delay rows that inserted clicks and keys put between their down and up, and after them.
constexpr int kInsertedDelayMs = 10;
// Written into the fixed-delay field when FixedDelay is clicked, when the page is built, and when
// a loaded macro does not use a fixed delay.
constexpr const wchar_t* kDefaultFixedDelay = L"10";
// Written into the play-count field when PlayCount is clicked, when the page is built, and when a
// loaded macro is not counted.
constexpr const wchar_t* kDefaultPlayCount = L"1";
// Passed to FieldNumber as the value to use when the fixed-delay text gives no number.
constexpr int kFixedDelayFallback = 10;
constexpr int kMacroMenuWidth = 150;
constexpr int kInsertMenuWidth = 170;
constexpr int kEventMenuWidth = 120;
// The macro menu opens just off the pointer, so the release does not land on an item.
constexpr int kMenuOffset = 2;
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kNoteColour = 0xFFE0B050;
// Frame count shared by the record icon and the stop icon, which the record button swaps between.
constexpr int kRecordIconFrames = 4;

// The order matters: ControlRects places kButtons[2], [3] and [4] (insert, delete event, delete
// all) side by side under the event list.
constexpr unsigned kButtons[] = {MacroPage::NewButton, MacroPage::DeleteMacroButton, MacroPage::InsertButton,
                                 MacroPage::DeleteEventButton, MacroPage::DeleteAllButton};
// RecordButton is left out so a running recording can still be stopped; every other editing
// control is disabled while recording.
constexpr unsigned kLockedWhileRecording[] = {
    MacroPage::Macros,         MacroPage::NewButton,         MacroPage::DeleteMacroButton,
    MacroPage::InsertButton,   MacroPage::DeleteEventButton, MacroPage::DeleteAllButton,
    MacroPage::NoDelay,        MacroPage::MeasuredDelay,     MacroPage::FixedDelay,
    MacroPage::FixedDelayEdit, MacroPage::PlayWhileHeld,     MacroPage::PlayToggle,
    MacroPage::PlayCount,      MacroPage::PlayCountEdit,     MacroPage::EventKind,
    MacroPage::EventValue,     MacroPage::EventButton,       MacroPage::MoveUpButton,
    MacroPage::MoveDownButton};
// HideEventEditor hides this whole group; OpenEventEditor shows the first three and then either
// EventValue or EventButton.
constexpr unsigned kEditorControls[] = {MacroPage::EditorLabel, MacroPage::EventKind, MacroPage::ValueLabel,
                                        MacroPage::EventValue, MacroPage::EventButton};

struct TextEntry
{
    unsigned id;
    int text;
};
// Each radio says what it does: 174 records no delays, 175 the measured ones.
constexpr TextEntry kTexts[] = {
    {MacroPage::Title, kTitleText},
    {MacroPage::MacroListTitle, kMacroListText},
    {MacroPage::NewButton, kNewText},
    {MacroPage::DeleteMacroButton, kDeleteText},
    {MacroPage::EventListTitle, kEventsText},
    {MacroPage::NumberColumn, kColumnTexts[0]},
    {MacroPage::EventColumn, kColumnTexts[1]},
    {MacroPage::TimeColumn, kColumnTexts[2]},
    {MacroPage::InsertButton, kInsertText},
    {MacroPage::DeleteEventButton, kDeleteEventText},
    {MacroPage::DeleteAllButton, kDeleteAllText},
    {MacroPage::DelayLabel, kDelayText},
    {MacroPage::NoDelay, kNoDelayText},
    {MacroPage::MeasuredDelay, kRecordedDelaysText},
    {MacroPage::FixedDelay, kFixedDelayText},
    {MacroPage::MsLabel, kMsText},
    {MacroPage::PlayCountUnit, kTimesText},
    {MacroPage::PlayLabel, kPlaybackText},
    {MacroPage::PlayWhileHeld, kWhileHeldText},
    {MacroPage::PlayToggle, kToggleText},
    {MacroPage::EditorLabel, kEditorText},
    {MacroPage::ValueLabel, kValueText},
};

// Returns a non-zero time stamp for rows that Insert creates, so their down and up rows can share
// one stamp.
int NowTimeStamp()
{
    // The low bits of the clock, kept positive: 0 means "no row" to the event list.
    const int stamp = int(uint32_t(platform::GetClock().NowMs()) & 0x7FFFFFFF);
    // Masking to 31 bits can give 0 (for example at a clock value of 0x80000000), so 0 is turned
    // into 1.
    return stamp ? stamp : 1;
}

} // namespace

MacroPage::~MacroPage()
{
    // Releasing the recorder before the hook is dropped means no further input callback can reach
    // this page once it is gone.
    m_recorder.Release();
    DetachWindow();
}

void MacroPage::DetachWindow()
{
    // Only one hook is ever added (in Build), so clearing m_window afterwards leaves menus and
    // recording disabled.
    if (m_window) m_window->RemoveHook(this);
    m_window = nullptr;
}

MControl* MacroPage::Control(unsigned id) const
{
    // Returns null before Build, and for an id the panel does not hold; every caller checks the
    // result.
    return m_panel ? m_panel->GetControl(id) : nullptr;
}

MacroList* MacroPage::MacroListControl() const
{
    // Null if the Macros id holds a control of another type, so callers treat that the same as a
    // missing list.
    return dynamic_cast<MacroList*>(Control(Macros));
}

CRecordList* MacroPage::EventList() const
{
    return dynamic_cast<CRecordList*>(Control(Events));
}

// Creates the controls, then sets the option defaults, which need those controls to exist, then
// hooks the dialog window, and last sets every text through OnLanguageChanged.
void MacroPage::Build(MTabLayout& panel, PageContext& context)
{
    m_panel = &panel;
    m_context = &context;
    if (auto* back = static_cast<MPicture*>(panel.CreateControl(L"MPicture", Background, CRect()))) {
        back->SetImage(L"img_area_bkg.png", 1);
        // Frame-mid mode with the same 10-pixel border the caption and the frames use, so the
        // background lines up with them.
        back->SetShowMode(SHOW_MODE_FRAME_MID, 10);
        back->SetShowModeMID(10, 50, 260, 10);
    }
    if (auto* caption = static_cast<MPicture*>(panel.CreateControl(L"MPicture", Caption, CRect()))) {
        caption->SetImage(L"img_area_caption.png", 1);
        caption->SetShowMode(SHOW_MODE_FRAME, 10);
    }
    for (unsigned id : {MacroFrame, EventFrame, OptionsFrame, EditorFrame})
        if (auto* frame = static_cast<MPicture*>(panel.CreateControl(L"MPicture", id, CRect()))) {
            frame->SetImage(L"img_area_content.png", 1);
            frame->SetShowMode(SHOW_MODE_FRAME, 10);
        }
    for (unsigned id : {MacroListFrame, EventListFrame})
        if (auto* frame = static_cast<MPicture*>(panel.CreateControl(L"MPicture", id, CRect()))) {
            frame->SetImage(L"img_area2.png", 1);
            frame->SetShowMode(SHOW_MODE_FRAME, 10);
        }
    if (auto* header = static_cast<MPicture*>(panel.CreateControl(L"MPicture", EventHeader, CRect()))) {
        header->SetImage(L"img_eventcaption.png", 1);
        header->SetShowMode(SHOW_MODE_STRETCH, 0);
    }
    for (unsigned id : {Title, MacroListTitle, EventListTitle, NumberColumn, EventColumn, TimeColumn,
                        DelayLabel, MsLabel, PlayLabel, EditorLabel, ValueLabel, InputNote, PlayCountUnit})
        if (auto* text = static_cast<MText*>(panel.CreateControl(L"MText", id, CRect()))) {
            text->SetTextColor(Color(id == InputNote ? kNoteColour : kWhite));
            // Font widths: 18 for the title, 12 for the small labels and the note, 16 for every
            // other text.
            text->SetFontWidth(id == Title ? 18
                               : id == MsLabel || id == PlayLabel || id == InputNote || id == PlayCountUnit
                                   ? 12
                                   : 16);
        }
    // The note can hold a full sentence, so it wraps instead of being cut off.
    if (auto* note = dynamic_cast<MText*>(Control(InputNote))) note->EnableMultiLine(1);
    if (auto* list = static_cast<MacroList*>(panel.CreateControl(L"MacroList", Macros, CRect()))) {
        list->SetImage(L"img_list_bkg.png", 2);
        list->SetEditImage(L"btn_more.png");
        list->SetFontWidth(14);
        // Lets a pressed row open an inline name editor; OnMessage opens it on NOTIFY_ITEM_PRESS
        // and renames on NOTIFY_EDIT_END.
        list->EnableShowEdit(1);
    }
    if (auto* list = static_cast<CRecordList*>(panel.CreateControl(L"CRecordList", Events, CRect()))) {
        list->SetImage(L"img_list_bkg.png", 2);
        list->SetItemImage(L"icon\\icon_list.png", 8);
        list->SetMoreImage(L"btn_more.png");
        list->SetFontWidth(14);
    }
    for (unsigned id : kButtons)
        if (auto* button = static_cast<MButton*>(panel.CreateControl(L"MButton", id, CRect()))) {
            button->SetImage(L"img_button.png", 4);
            button->SetFontWidth(14);
        }
    if (auto* record =
            static_cast<CIconButton*>(panel.CreateControl(L"CIconButton", RecordButton, CRect()))) {
        record->SetImage(L"img_button.png", 4);
        record->SetIconImage(L"icon\\icon_rec.png", kRecordIconFrames);
        record->SetFontWidth(14);
    }
    for (unsigned id : {NoDelay, MeasuredDelay, FixedDelay})
        if (auto* radio = static_cast<CRadioButton*>(panel.CreateControl(L"CRadioButton", id, CRect()))) {
            radio->SetImage(L"btn_radiobox.png", 8);
            // The three delay radios share one group name, and the three playback radios below
            // share another, so the two choices are kept apart.
            radio->SetGroupName(L"IDC_MACRO_STC_DELAYSET");
        }
    for (unsigned id : {PlayWhileHeld, PlayToggle, PlayCount})
        if (auto* radio = static_cast<CRadioButton*>(panel.CreateControl(L"CRadioButton", id, CRect()))) {
            radio->SetImage(L"btn_radiobox.png", 8);
            radio->SetGroupName(L"IDC_MACRO_RADIO_LOOP1");
        }
    for (unsigned id : {FixedDelayEdit, PlayCountEdit, EventValue})
        if (auto* edit = static_cast<MEdit*>(panel.CreateControl(L"MEdit", id, CRect()))) {
            edit->SetImage(L"img_edit.png", 4);
            edit->SetAlignment(DT_CENTER, DT_VCENTER);
            // Five characters at most. The two option fields take digits only, while EventValue is
            // switched between digits and free text by OpenEventEditor.
            edit->SetLimitText(5);
            if (id != EventValue) edit->SetNumberOnly(1);
            // The field says what the mouse takes; a larger count is brought down to it.
            if (id == PlayCountEdit) edit->SetTooltip(PlayCountRangeText());
        }
    for (unsigned id : {EventKind, EventButton})
        if (auto* box = static_cast<MComboBox*>(panel.CreateControl(L"MComboBox", id, CRect()))) {
            box->SetImage(L"img_combobox.png", 4);
            box->SetAlignment(DT_CENTER, DT_VCENTER);
        }
    // The items carry the data values from kButtonChoices, which OnLanguageChanged and
    // OpenEventEditor use to find them again.
    if (auto* box = dynamic_cast<MComboBox*>(Control(EventButton)))
        for (const ButtonChoice& choice : kButtonChoices)
            box->AddItem(LanguageText(choice.text), choice.data);
    if (auto* up = static_cast<MButton*>(panel.CreateControl(L"MButton", MoveUpButton, CRect())))
        up->SetImage(L"img_recorditem_up.png", 4);
    if (auto* down = static_cast<MButton*>(panel.CreateControl(L"MButton", MoveDownButton, CRect())))
        down->SetImage(L"img_recorditem_down.png", 4);
    // These defaults (measured delays, played once) match what LoadMacro falls back to for unknown
    // delay and play types.
    Check(MeasuredDelay);
    Check(PlayCount);
    SetEditText(FixedDelayEdit, kDefaultFixedDelay);
    SetEditText(PlayCountEdit, kDefaultPlayCount);
    // Only the edit field whose radio is checked stays enabled; here that is the play count.
    UpdateOptionFields();
    // No macro is shown yet, so the row editor starts hidden with m_editorRow at -1.
    HideEventEditor();
    // Without a manager or dialog window, m_window stays null: the menus and recording return
    // early, but listing and editing still work.
    if (PaintManager* manager = panel.GetManager()) {
        m_window = manager->GetMDialog();
        if (m_window) m_window->AddHook(this);
    }
    OnLanguageChanged();
}

// Computes every control's rectangle from the panel area alone, so Layout can apply them at any
// size. For example, with a.left 0 and width 1000, width is 936, the macros span 16..268, the
// events span 284..658, and the options span 674..984.
std::vector<std::pair<unsigned, CRect>> MacroPage::ControlRects(const CRect& a)
{
    std::vector<std::pair<unsigned, CRect>> rects;
    auto place = [&rects](unsigned id, const CRect& r) { rects.emplace_back(id, r); };
    constexpr int kCaption = 50, kGap = 16, kButtonHeight = 34;
    place(Background, a);
    place(Caption, CRect(a.left, a.top, a.right, a.top + kCaption));
    place(Title, CRect(a.left + 20, a.top, a.right - 20, a.top + kCaption));
    // Everything below the 50-pixel caption, inset by the 16-pixel gap at the top and bottom.
    const int top = a.top + kCaption + kGap, bottom = a.bottom - kGap;
    const int width = a.Width() - 4 * kGap;
    // Three columns: macros (a quarter), events (the widest), options and the event editor.
    const int macroLeft = a.left + kGap, macroRight = macroLeft + width * 27 / 100;
    const int eventLeft = macroRight + kGap, eventRight = eventLeft + width * 40 / 100;
    const int optionLeft = eventRight + kGap, optionRight = a.right - kGap;

    place(MacroFrame, CRect(macroLeft, top, macroRight, bottom));
    place(MacroListFrame, CRect(macroLeft + 8, top + 8, macroRight - 8, top + 44));
    place(MacroListTitle, CRect(macroLeft + 20, top + 8, macroRight - 20, top + 44));
    place(Macros, CRect(macroLeft + 8, top + 50, macroRight - 8, bottom - kButtonHeight - 20));
    const int macroMid = (macroLeft + macroRight) / 2;
    place(NewButton, CRect(macroLeft + 10, bottom - kButtonHeight - 10, macroMid - 5, bottom - 10));
    place(DeleteMacroButton, CRect(macroMid + 5, bottom - kButtonHeight - 10, macroRight - 10, bottom - 10));

    place(EventFrame, CRect(eventLeft, top, eventRight, bottom));
    place(EventListFrame, CRect(eventLeft + 8, top + 8, eventRight - 8, top + 44));
    place(EventListTitle, CRect(eventLeft + 20, top + 8, eventRight - 60, top + 44));
    place(MoveUpButton, CRect(eventRight - 64, top + 14, eventRight - 40, top + 38));
    place(MoveDownButton, CRect(eventRight - 36, top + 14, eventRight - 12, top + 38));
    place(EventHeader, CRect(eventLeft + 8, top + 50, eventRight - 8, top + 80));
    place(NumberColumn, CRect(eventLeft + 8 + 15, top + 50, eventLeft + 8 + 90, top + 80));
    place(EventColumn, CRect(eventLeft + 8 + 100, top + 50, eventLeft + 8 + 180, top + 80));
    place(TimeColumn, CRect(eventLeft + 8 + 190, top + 50, eventRight - 8, top + 80));
    place(Events, CRect(eventLeft + 8, top + 82, eventRight - 8, bottom - kButtonHeight - 20));
    // Three equal buttons with 10-pixel gaps: with the events 374 pixels wide, each is 111 pixels,
    // starting at offsets 10, 131 and 252 from eventLeft.
    const int third = (eventRight - eventLeft - 40) / 3;
    for (int i = 0; i < 3; ++i) {
        const int left = eventLeft + 10 + i * (third + 10);
        place(kButtons[2 + i], CRect(left, bottom - kButtonHeight - 10, left + third, bottom - 10));
    }

    // The options box has a fixed 344-pixel height; the editor frame below it takes whatever
    // height is left.
    const int optionsBottom = top + 344;
    place(OptionsFrame, CRect(optionLeft, top, optionRight, optionsBottom));
    const int x = optionLeft + 16, r = optionRight - 16;
    place(RecordButton, CRect(x, top + 14, r, top + 14 + kButtonHeight + 4));
    place(InputNote, CRect(x, top + 56, r, top + 88));
    place(DelayLabel, CRect(x, top + 92, r, top + 116));
    place(NoDelay, CRect(x, top + 120, r, top + 144));
    place(MeasuredDelay, CRect(x, top + 148, r, top + 172));
    place(FixedDelay, CRect(x, top + 176, x + 150, top + 200));
    place(FixedDelayEdit, CRect(x + 154, top + 174, x + 214, top + 202));
    place(MsLabel, CRect(x + 220, top + 176, r, top + 200));
    place(PlayLabel, CRect(x, top + 214, r, top + 238));
    place(PlayWhileHeld, CRect(x, top + 242, r, top + 266));
    place(PlayToggle, CRect(x, top + 270, r, top + 294));
    place(PlayCount, CRect(x, top + 300, x + 40, top + 324));
    place(PlayCountEdit, CRect(x + 44, top + 298, x + 114, top + 326));
    place(PlayCountUnit, CRect(x + 120, top + 300, r, top + 324));

    place(EditorFrame, CRect(optionLeft, optionsBottom + kGap, optionRight, bottom));
    const int e = optionsBottom + kGap + 14;
    place(EditorLabel, CRect(x, e, r, e + 24));
    place(EventKind, CRect(x, e + 28, r, e + 60));
    place(ValueLabel, CRect(x, e + 72, r, e + 96));
    // EventValue and EventButton share one rectangle; OpenEventEditor shows only one of the two at
    // a time.
    place(EventValue, CRect(x, e + 100, r, e + 132));
    place(EventButton, CRect(x, e + 100, r, e + 132));
    return rects;
}

// Client and scale are ignored: positions come from the panel's own rectangle on each call.
void MacroPage::Layout(const CRect&, float)
{
    if (!m_panel) return;
    for (const auto& [id, rect] : ControlRects(m_panel->GetRect()))
        if (MControl* c = Control(id)) c->SetRect(rect);
}

void MacroPage::OnLanguageChanged()
{
    if (!m_panel) return;
    for (const TextEntry& entry : kTexts)
        SetText(entry.id, LanguageText(entry.text));
    // The record button's text depends on state, so a language change during a recording still
    // shows the stop text.
    SetText(RecordButton, LanguageText(Recording() ? kStopText : kRecordText));
    // The note is empty when InputRecorder::X11Session is true, and otherwise warns through
    // kOwnWindowsOnlyText.
    SetText(InputNote, InputRecorder::X11Session() ? std::wstring() : LanguageText(kOwnWindowsOnlyText));
    // Items are matched by their data value, so each keeps its place and only its text changes.
    if (auto* box = dynamic_cast<MComboBox*>(Control(EventButton)))
        for (int i = 0; i < box->GetItemCount(); ++i)
            for (const ButtonChoice& choice : kButtonChoices)
                if (box->GetItemData(i) == choice.data) box->SetItemText(i, LanguageText(choice.text));
    // The shown names follow the language; the stored ones stay.
    if (MacroList* list = MacroListControl()) {
        std::vector<MacroRecord> macros;
        // Rows are matched by macro id through FindItemData; a stored macro with no row in the
        // list is skipped.
        SettingsStore::Instance().LoadMacros(macros);
        for (const MacroRecord& m : macros)
            if (const int row = list->FindItemData(m.macro_id); row >= 0)
                list->ModifyItemString(
                    row, ShownMacroName(m.name, LanguageText(kCustomText), LanguageText(kCopyText)));
    }
}

// Stops a running recording, which stores its rows, and ends a key capture, which stores nothing;
// any other state is left unchanged.
void MacroPage::EndRecording()
{
    if (Recording()) StopRecording(false);
    if (m_capture == Capture::EventKey) {
        m_recorder.Release();
        m_capture = Capture::None;
    }
}

void MacroPage::Load()
{
    // While recording, reloading would clear the rows that are being added, so nothing is
    // refreshed.
    if (!m_panel || Recording()) return;
    // Read before LoadMacroList empties the list, so the macro can be found again afterwards.
    const int selected = SelectedMacro();
    LoadMacroList();
    // The macro shown before stays shown; otherwise the first one is, so its events are in view.
    MacroList* list = MacroListControl();
    // If the earlier macro is gone and the list has rows, row 0 is shown. Otherwise SelectMacro
    // gets the old id, and it does nothing for 0 or for an id that is no longer listed.
    if (list && list->FindItemData(selected) < 0 && list->GetItemCount() > 0)
        SelectMacro(list->GetItemData(0));
    else
        SelectMacro(selected);
}

int MacroPage::ListSelection() const
{
    const MacroList* list = MacroListControl();
    // 0 when there is no list or no row is selected; ids are positive, so 0 never names a macro.
    return list && list->GetCurSel() >= 0 ? list->GetCurData() : 0;
}

void MacroPage::FollowListSelection()
{
    const int listed = ListSelection();
    // The shown macro is not reloaded, since that would close the open editor and rebuild its rows
    // for nothing.
    if (listed > 0 && listed != m_shownMacro) LoadMacro(listed);
}

void MacroPage::SelectMacro(int macroId)
{
    MacroList* list = MacroListControl();
    // Ignores non-positive ids and ids that are not in the list, leaving the selection and the
    // shown rows as they are.
    if (!list || macroId <= 0 || list->FindItemData(macroId) < 0) return;
    list->SetCurData(macroId);
    list->EnsureVisible(list->GetCurSel());
    LoadMacro(macroId);
}

void MacroPage::LoadMacroList()
{
    MacroList* list = MacroListControl();
    if (!list) return;
    list->DeleteAllItems();
    if (CRecordList* events = EventList()) events->DeleteAllItems();
    // After a reload no macro is shown until SelectMacro loads one, so the event rows,
    // m_shownMacro and the editor are all cleared together.
    m_shownMacro = 0;
    HideEventEditor();
    std::vector<MacroRecord> macros;
    m_context->store.LoadMacros(macros);
    const std::wstring custom = LanguageText(kCustomText), copy = LanguageText(kCopyText);
    for (const MacroRecord& m : macros)
        list->AddString(ShownMacroName(m.name, custom, copy), m.macro_id);
}

void MacroPage::LoadMacro(int macroId)
{
    HideEventEditor();
    MacroRecord header;
    // An id the store does not know leaves the rows and m_shownMacro as they were; only the editor
    // has been closed.
    if (!m_context->store.GetMacro(macroId, header)) return;
    m_shownMacro = macroId;
    // delay_type 0 is no delay and 2 is a fixed delay; any other value shows as measured.
    // SaveHeader writes the same values back (0, 2, 1).
    Check(header.delay_type == 0 ? NoDelay : header.delay_type == 2 ? FixedDelay : MeasuredDelay);
    SetEditText(FixedDelayEdit,
                header.delay_type == 2 ? std::to_wstring(header.delay_time) : kDefaultFixedDelay);
    // play_type 1 is while held and 2 is toggle; any other value shows as a count, which is
    // clamped to what the mouse takes before it is shown.
    Check(header.play_type == 1 ? PlayWhileHeld : header.play_type == 2 ? PlayToggle : PlayCount);
    SetEditText(PlayCountEdit, header.play_type == 0 ? std::to_wstring(ClampPlayCount(header.play_times))
                                                     : kDefaultPlayCount);
    UpdateOptionFields();
    CRecordList* list = EventList();
    if (!list) return;
    list->DeleteAllItems();
    list->SetTimeStampSelect(0);
    std::vector<MacroEventRecord> events;
    m_context->store.LoadMacroEvents(macroId, events);
    for (const MacroEventRecord& e : events)
        list->AddString(e.desc, e.type, e.value, e.delay_time);
}

// Replaces all of the selected macro's stored events with the list as it is now. record_index is
// the row position, so after swapping rows 1 and 2 the two records are stored with each other's
// indexes.
void MacroPage::StoreEventList()
{
    const int macroId = SelectedMacro();
    CRecordList* list = EventList();
    // Nothing is stored when no macro is selected, so edits made without a macro never reach the
    // store.
    if (macroId <= 0 || !list) return;
    std::vector<MacroEventRecord> records;
    const std::vector<RecordItem> rows = list->GetRecordItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        MacroEventRecord r;
        r.macro_id = macroId;
        r.type = rows[i].type;
        r.record_index = int(i);
        r.desc = rows[i].text;
        r.value = rows[i].value;
        r.delay_time = rows[i].time;
        records.push_back(std::move(r));
    }
    // Deleting before saving means rows removed from the list do not survive in the store.
    m_context->store.DeleteMacroEvents(macroId);
    m_context->store.SaveMacroEvents(records);
    SendIfAssigned(macroId);
}

std::vector<KeyAssignmentRecord> MacroPage::ButtonsUsing(int macroId, int profile) const
{
    std::vector<KeyAssignmentRecord> assignments, users;
    m_context->store.LoadKeyAssignments(profile, assignments);
    for (KeyAssignmentRecord& a : assignments)
        if (a.macro_type == MacroFunction && a.macro_value == macroId) users.push_back(std::move(a));
    return users;
}

void MacroPage::SendIfAssigned(int macroId)
{
    // The mouse keeps its own copy of an assigned macro: an edit goes out to every button of
    // the active profile that plays it. One write covers the edits stored before it runs.
    const std::vector<KeyAssignmentRecord> users = ButtonsUsing(macroId, m_context->session.profile);
    if (users.empty()) return;
    for (const KeyAssignmentRecord& a : users)
        m_context->worker.MarkPendingMacro(a.key_code);
    // A WriteButtons task already in the queue picks up the marks just made, so three quick edits
    // mark the keys three times but queue only one write.
    const std::vector<DeviceTask> queued = m_context->worker.Queue();
    if (std::find(queued.begin(), queued.end(), DeviceTask::WriteButtons) == queued.end())
        m_context->worker.Enqueue(DeviceTask::WriteButtons);
}

void MacroPage::SaveHeader()
{
    const int macroId = SelectedMacro();
    MacroRecord header;
    if (macroId <= 0 || !m_context->store.GetMacro(macroId, header)) return;
    // The checked radio becomes delay_type 0, 2 or 1. delay_time is kept only for a fixed delay,
    // and otherwise stored as 0.
    header.delay_type = Checked(NoDelay) ? 0 : Checked(FixedDelay) ? 2 : 1;
    header.delay_time =
        header.delay_type == 2 ? FieldNumber(EditText(FixedDelayEdit), kFixedDelayFallback) : 0;
    header.play_type = Checked(PlayWhileHeld) ? 1 : Checked(PlayToggle) ? 2 : 0;
    // The count is stored only in count mode (play_type 0); the held and toggle modes store 1.
    header.play_times = header.play_type == 0 ? ClampPlayCount(FieldNumber(EditText(PlayCountEdit), 1)) : 1;
    // The mouse is updated only when the store accepted the new options.
    if (m_context->store.UpdateMacro(macroId, header)) SendIfAssigned(macroId);
}

bool MacroPage::OnMessage(int id, int code, WPARAM, LPARAM lParam)
{
    // Before Build no message is handled, so the caller can pass it on.
    if (!m_context) return false;
    const bool click = code == NOTIFY_CLICK;
    switch (id) {
    case Macros:
        // A press moves the list's selection before any notice: the page shows (and so edits)
        // what the list selects before it acts on the notice.
        if (code != NOTIFY_EDIT_END) FollowListSelection();
        if (code == NOTIFY_ITEM_PRESS) {
            if (MacroList* list = MacroListControl()) list->ShowEdit();
        } else if (code == NOTIFY_EDIT_END) {
            // lParam is the row whose inline name editor has just closed.
            RenameMacro(int(lParam));
        } else if (code == NOTIFY_RCLICK) {
            ShowMacroMenu();
        }
        return true;
    case NewButton:
        if (click) NewMacro();
        return true;
    case DeleteMacroButton:
        if (click) DeleteMacro();
        return true;
    case RecordButton:
        if (click) ToggleRecording();
        return true;
    case NoDelay:
    case MeasuredDelay:
    case FixedDelay:
        if (click) OnDelayRadio(unsigned(id));
        return true;
    case PlayWhileHeld:
    case PlayToggle:
    case PlayCount:
        if (click) OnPlayRadio(unsigned(id));
        return true;
    case FixedDelayEdit:
        if (code == NOTIFY_EDIT_END) OnFixedDelayEdited();
        return true;
    case PlayCountEdit:
        if (code == NOTIFY_EDIT_END) OnPlayCountEdited();
        return true;
    case Events:
        if (click) OpenEventEditor();
        if (code == NOTIFY_RCLICK) ShowEventMenu();
        return true;
    case EventValue:
        if (code == NOTIFY_EDIT_BEGIN) OnEventValueBegin();
        if (code == NOTIFY_EDIT_END) OnEventValueEnd();
        return true;
    case EventButton:
        if (click) OnEventButtonChosen();
        return true;
    case MoveUpButton:
    case MoveDownButton:
        // Up is step -1 and down is step +1; MoveEvent swaps the selected row with its neighbour.
        if (click) MoveEvent(id == MoveUpButton ? -1 : 1);
        return true;
    case DeleteEventButton:
        if (click) DeleteEvent();
        return true;
    case DeleteAllButton:
        if (click) DeleteAllEvents();
        return true;
    case InsertButton:
        if (click) ShowInsertMenu();
        return true;
    default:
        // Any other id between Background and InputNote is reported as handled with no action; an
        // id outside that range goes back to the caller.
        return id >= int(Background) && id <= int(InputNote);
    }
}

// ---- Macros --------------------------------------------------------------------------

void MacroPage::NewMacro()
{
    MacroList* list = MacroListControl();
    if (!list) return;
    // The default name is the custom text plus one more than the row count, so with three listed
    // macros the new one is "<custom> 4".
    const std::wstring name = LanguageText(kCustomText) + L" " + std::to_wstring(list->GetItemCount() + 1);
    const int macroId = m_context->store.AddMacro(name);
    // A non-positive id means the store did not add the macro, and the list is left alone.
    if (macroId <= 0) return;
    // A row is added directly instead of reloading the whole list, so the other rows keep their
    // state.
    list->AddString(ShownMacroName(name, LanguageText(kCustomText), LanguageText(kCopyText)), macroId);
    SelectMacro(macroId);
    // Lets other pages refresh their own macro choices.
    m_context->nav.MacrosChanged();
}

void MacroPage::CopyMacro()
{
    MacroList* list = MacroListControl();
    MacroRecord header;
    const int source = SelectedMacro();
    if (!list || source <= 0 || !m_context->store.GetMacro(source, header)) return;
    // The copy gets a name derived by CopyName, bounded by the store's longest macro name.
    header.name = CopyName(header.name, SettingsStore::kMaxMacroNameLength);
    const int macroId = m_context->store.AddMacro(header);
    if (macroId <= 0) return;
    std::vector<MacroEventRecord> events;
    m_context->store.LoadMacroEvents(source, events);
    // Only the owner id changes; each event keeps its record_index, so the copy plays in the same
    // order.
    for (MacroEventRecord& e : events)
        e.macro_id = macroId;
    m_context->store.SaveMacroEvents(events);
    list->AddString(ShownMacroName(header.name, LanguageText(kCustomText), LanguageText(kCopyText)), macroId);
    SelectMacro(macroId);
    m_context->nav.MacrosChanged();
}

void MacroPage::DeleteMacro()
{
    MacroList* list = MacroListControl();
    const int macroId = SelectedMacro();
    if (!list || macroId <= 0) return;
    // A macro a button plays is asked about first; its buttons then get their factory function
    // back, so no button is left naming (or, after ids are reused, playing) a macro that is gone.
    std::vector<KeyAssignmentRecord> users;
    std::vector<ProfileRecord> profiles;
    m_context->store.LoadProfiles(profiles);
    // Every profile is scanned, not only the active one, because a macro can be assigned in any of
    // them.
    for (const ProfileRecord& p : profiles)
        for (KeyAssignmentRecord& a : ButtonsUsing(macroId, p.profile))
            users.push_back(std::move(a));
    // If the user cancels the prompt, nothing is deleted.
    if (!users.empty() && !m_context->dialogs.ShowMessageBox(MacroUsersText(users), LanguageText(kDeleteText),
                                                             Dialogs::OkCancel))
        return;
    // If the store refuses the delete, the assignments are left pointing at the macro.
    if (!m_context->store.DeleteMacro(macroId)) return;
    bool activeChanged = false;
    // Taken by value so each record can be changed before it is saved back.
    for (KeyAssignmentRecord a : users) {
        a.macro_type = MouseFunction;
        a.macro_value = a.macro_value2 = 0; // both 0: the assignment goes, the factory function is back
        a.macro_desc.clear();
        m_context->store.SaveKeyAssignment(a);
        // Only a change in the active profile must reach the mouse, and one WriteButtons covers
        // all of them.
        activeChanged = activeChanged || a.profile == m_context->session.profile;
    }
    if (activeChanged) m_context->worker.Enqueue(DeviceTask::WriteButtons);
    // The row is found before it is deleted, because the row after it is chosen by position.
    const int row = list->FindItemData(macroId);
    list->DeleteItem(row);
    if (CRecordList* events = EventList()) events->DeleteAllItems();
    m_shownMacro = 0;
    HideEventEditor();
    // The row above the deleted one is selected. Deleting row 3 selects row 2; deleting row 0
    // selects the new row 0. An empty list leaves nothing selected.
    const int previous = std::max(0, row - 1);
    if (previous < list->GetItemCount()) SelectMacro(list->GetItemData(previous));
    m_context->nav.MacrosChanged();
}

std::wstring MacroPage::MacroUsersText(const std::vector<KeyAssignmentRecord>& users) const
{
    std::wstring where;
    const DeviceDescription* model = m_context->session.description.get();
    for (const KeyAssignmentRecord& a : users) {
        // The button number is key_code + 1 (key 0 shows as "1") unless the device model names
        // that key.
        std::wstring button = std::to_wstring(a.key_code + 1);
        if (model)
            for (const ButtonLayout& b : model->buttons)
                if (b.keyCode == a.key_code) button = LanguageText(b.nameId);
        std::wstring profile;
        m_context->store.GetProfileName(a.profile, profile);
        if (!where.empty()) where += L", ";
        where += button + L" (" + profile + L")";
    }
    std::wstring text = LanguageText(kMacroInUseText);
    const size_t at = text.find(L"%s");
    // The list replaces the first "%s" in the language text, or is added after it when there is
    // none; for example "<text> 1 (Default), 3 (Game)".
    return at == std::wstring::npos ? text + L" " + where : text.replace(at, 2, where);
}

void MacroPage::RenameMacro(int row)
{
    MacroList* list = MacroListControl();
    if (!list) return;
    const int macroId = list->GetItemData(row);
    MacroRecord header;
    if (macroId <= 0 || !m_context->store.GetMacro(macroId, header)) return;
    // The text the inline editor left in the row, which is not yet stored.
    const std::wstring name = list->GetItemText(row);
    const std::wstring shownStored =
        ShownMacroName(header.name, LanguageText(kCustomText), LanguageText(kCopyText));
    // Both an invalid name and a store failure end here, with the list restored to the stored
    // name.
    if (!SettingsStore::IsValidName(name, SettingsStore::kMaxMacroNameLength) ||
        !m_context->store.RenameMacro(macroId, name)) {
        // An empty (or unstorable) name puts the stored one back.
        list->ModifyItemString(row, shownStored);
        return;
    }
    std::vector<KeyAssignmentRecord> assignments;
    m_context->store.LoadKeyAssignments(m_context->session.profile, assignments);
    // Assignments with macro_type 4 and this macro's id get the new name as their key description,
    // in the active profile only.
    for (const KeyAssignmentRecord& a : assignments)
        if (a.macro_type == 4 && a.macro_value == macroId)
            m_context->store.SetKeyMacroDesc(m_context->session.profile, a.key_code, name);
    m_context->nav.MacrosChanged();
}

void MacroPage::ShowMacroMenu()
{
    if (!m_window) return;
    ws::Point at = ws::GetCursorPos();
    auto* menu = new MenuWnd(m_panel);
    // The chosen item arrives later as a MacroMenuResult message on the hooked window, which
    // OnHookedMessage passes to OnMenuResult.
    if (!menu->Create(m_window->GetSafeHwnd(), CPoint(at.x + kMenuOffset, at.y + kMenuOffset),
                      MacroMenuResult, kMacroMenuWidth)) {
        delete menu;
        return;
    }
    menu->AddMenu(LanguageText(kImportText), ImportItem);
    // Import is always offered; Export and Copy need a selected macro to act on.
    if (SelectedMacro() > 0) {
        menu->AddMenu(LanguageText(kExportText), ExportItem);
        menu->AddMenu(LanguageText(kCopyText), CopyItem);
    }
}

// ---- Recording -----------------------------------------------------------------------

void MacroPage::ToggleRecording()
{
    if (Recording()) {
        StopRecording(false);
        return;
    }
    // Recording needs a macro to store into, so without one only a message is shown.
    if (SelectedMacro() <= 0) {
        m_context->dialogs.ShowMessageBox(LanguageText(kNoMacroText), LanguageText(kRecordText));
        return;
    }
    StartRecording();
}

void MacroPage::StartRecording()
{
    if (!m_window) return;
    // Any earlier capture, such as the key capture of an open key row, ends before the new
    // recording starts.
    m_recorder.Release();
    HideEventEditor();
    // The delay mode follows the radios the same way SaveHeader does: none, fixed or measured.
    const MacroRecording::DelayMode mode = Checked(NoDelay)      ? MacroRecording::DelayMode::None
                                           : Checked(FixedDelay) ? MacroRecording::DelayMode::Fixed
                                                                 : MacroRecording::DelayMode::Measured;
    // The fixed delay is clamped here, so a recording never uses a delay outside ClampFixedDelay's
    // range.
    const int fixed = ClampFixedDelay(FieldNumber(EditText(FixedDelayEdit), kFixedDelayFallback));
    m_recording.Start(mode, fixed, platform::GetClock().NowMs());
    // Set before the recorder starts, so the first event that reaches OnRecorded is already
    // treated as a recorded one.
    m_capture = Capture::Recording;
    m_recorder.Start(m_window->GetSafeHwnd(),
                     [this](const InputEvent& e, std::optional<ws::Point> screen) { OnRecorded(e, screen); });
    SetText(RecordButton, LanguageText(kStopText));
    if (auto* button = dynamic_cast<CIconButton*>(Control(RecordButton)))
        button->SetIconImage(L"icon\\icon_stop_rec.png", kRecordIconFrames);
    // Disables the editing controls, the tab strip and the profile button until StopRecording
    // unlocks them.
    LockPage(true);
}

void MacroPage::StopRecording(bool limitReached)
{
    // Does nothing when no recording is running, so EndRecording and the record button can both
    // call it.
    if (!Recording()) return;
    m_recorder.Release();
    m_capture = Capture::None;
    CRecordList* list = EventList();
    // The closing delay is part of the macro: it is stored with the rest.
    if (auto row = m_recording.Stop(platform::GetClock().NowMs(), list ? list->GetEventCount() : 0))
        AddRecordedRow(*row);
    // The rows recorded during this session are stored as a whole, and SendIfAssigned then updates
    // the mouse if the macro is assigned.
    StoreEventList();
    SetText(RecordButton, LanguageText(kRecordText));
    if (auto* button = dynamic_cast<CIconButton*>(Control(RecordButton)))
        button->SetIconImage(L"icon\\icon_rec.png", kRecordIconFrames);
    LockPage(false);
    // The list-full notice comes after the page is unlocked, so the dialog does not open over
    // disabled controls.
    if (limitReached)
        m_context->dialogs.ShowMessageBox(LanguageText(kListFullText), LanguageText(kEventsText));
}

void MacroPage::AddRecordedRow(const RecordedRow& row)
{
    CRecordList* list = EventList();
    if (!list) return;
    const int index = list->AddString(row.text, row.type, row.value, row.time);
    // The release joins its press under one time stamp, so the two are edited as one.
    if (row.type == MacroEventKeyUp || row.type == MacroEventMouseUp)
        list->UpdateTimeStamp(row.type, row.value, row.time);
    // Keeps the newest row in view as rows arrive during a recording.
    list->EnsureVisible(index);
}

void MacroPage::OnRecorded(const InputEvent& event, std::optional<ws::Point> screen)
{
    // During a key capture only keyboard events count; each new key replaces the one captured
    // before, until the edit ends.
    if (m_capture == Capture::EventKey) {
        if (event.kind != InputKind::Keyboard) return;
        m_capturedKey = event.code;
        m_capturedName = event.name;
        SetEditText(EventValue, event.name);
        return;
    }
    if (m_capture != Capture::Recording) return;
    // The check needs the pointer's screen position; a mouse event without one is recorded as
    // usual.
    if (event.kind == InputKind::Mouse && screen) {
        // The click that stops the recording is not part of it.
        if (MControl* button = Control(RecordButton);
            button && ClientToScreenRect(*button, button->GetRect()).PtInRect(CPoint(screen->x, screen->y)))
            return;
    }
    CRecordList* list = EventList();
    if (!list) return;
    // An event without its own time uses the clock now, so the measured delays stay in order.
    const int64_t at = event.timeMs ? event.timeMs : platform::GetClock().NowMs();
    const MacroRecording::Step step = m_recording.Record(event, at, list->GetEventCount());
    for (const RecordedRow& row : step.rows)
        AddRecordedRow(row);
    // MacroRecording signals a full list, and the recording then stops with the list-full notice.
    if (step.stop) StopRecording(true);
}

void MacroPage::LockPage(bool locked)
{
    for (unsigned id : kLockedWhileRecording)
        Enable(id, !locked);
    // The tab strip and profile button are disabled too, so the page cannot be left or the profile
    // changed in the middle of a recording.
    if (PaintManager* manager = m_panel->GetManager())
        for (unsigned id : {unsigned(mainids::TabStrip), unsigned(mainids::ProfileButton)})
            if (MControl* c = manager->GetControl(id)) c->SetEnabled(locked ? 0 : 1);
    // Unlocking enables every edit field, so UpdateOptionFields disables again those whose radio
    // is not checked.
    if (!locked) UpdateOptionFields();
}

void MacroPage::OnHookedMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // When the window is destroyed, input capture ends and the hook is dropped; m_window becomes
    // null, so no menu or recording can start afterwards.
    if (msg == WM_NCDESTROY) {
        m_recorder.Release();
        m_capture = Capture::None;
        DetachWindow();
        return;
    }
    if (msg == MacroMenuResult || msg == InsertMenuResult || msg == EventMenuResult) {
        OnMenuResult(msg, int(lParam));
        return;
    }
    // Every other message feeds the recorder, but only while it is active.
    if (m_recorder.Active()) m_recorder.OnWindowMessage(msg, wParam, lParam);
}

// ---- Options -------------------------------------------------------------------------

void MacroPage::UpdateOptionFields()
{
    // Each edit field is usable only while its own radio is checked.
    Enable(FixedDelayEdit, Checked(FixedDelay));
    Enable(PlayCountEdit, Checked(PlayCount));
}

void MacroPage::OnDelayRadio(unsigned id)
{
    // Clicking FixedDelay always resets the field to 10, even when it was already checked, and
    // SaveHeader then stores that value.
    if (id == FixedDelay) SetEditText(FixedDelayEdit, kDefaultFixedDelay);
    UpdateOptionFields();
    SaveHeader();
}

void MacroPage::OnPlayRadio(unsigned id)
{
    if (id == PlayCount) SetEditText(PlayCountEdit, kDefaultPlayCount);
    UpdateOptionFields();
    SaveHeader();
}

void MacroPage::OnFixedDelayEdited()
{
    // The value is clamped and written back, so the field and its tooltip show the number that
    // SaveHeader is about to store.
    const std::wstring text =
        std::to_wstring(ClampFixedDelay(FieldNumber(EditText(FixedDelayEdit), kFixedDelayFallback)));
    SetEditText(FixedDelayEdit, text);
    if (MControl* edit = Control(FixedDelayEdit)) edit->SetTooltip(text);
    SaveHeader();
}

void MacroPage::OnPlayCountEdited()
{
    // An empty or unreadable count becomes 1 before it is clamped and written back.
    const int count = ClampPlayCount(FieldNumber(EditText(PlayCountEdit), 1));
    SetEditText(PlayCountEdit, std::to_wstring(count));
    SaveHeader();
}

// ---- Event editor --------------------------------------------------------------------

void MacroPage::HideEventEditor()
{
    // -1 means no row is being edited; GetRecordInfo then finds nothing, so OnEventValueBegin and
    // OnEventValueEnd do nothing.
    m_editorRow = -1;
    for (unsigned id : kEditorControls)
        Show(id, false);
}

void MacroPage::OpenEventEditor()
{
    CRecordList* list = EventList();
    // Rows are not edited while recording; the rows are still being added.
    if (!list || Recording()) return;
    std::wstring text;
    int type = 0, value = 0, time = 0;
    // A click with no selected row closes the editor.
    if (!list->GetRecordInfo(list->GetCurSel(), text, type, value, time)) {
        HideEventEditor();
        return;
    }
    m_editorRow = list->GetCurSel();
    const bool delay = type == MacroEventDelay;
    const bool key = type == MacroEventKeyDown || type == MacroEventKeyUp;
    if (auto* kind = dynamic_cast<MComboBox*>(Control(EventKind))) {
        kind->DelAllItems();
        // The kind box holds one item, the row's own kind, with the row type as its data, so it
        // shows the kind but offers no other choice.
        kind->AddItem(LanguageText(delay ? kDelayKindText : key ? kKeyKindText : kButtonKindText), type);
        kind->SetCurSel(0);
    }
    for (unsigned id : {EditorLabel, EventKind, ValueLabel})
        Show(id, true);
    Show(EventValue, delay || key);
    Show(EventButton, !delay && !key);
    if (delay) SetEditText(EventValue, std::to_wstring(value));
    // A key row shows its text without its first three characters; a text of three characters or
    // fewer is shown whole.
    if (key) SetEditText(EventValue, text.size() > 3 ? text.substr(3) : text);
    if (auto* edit = dynamic_cast<MEdit*>(Control(EventValue))) {
        // A key row takes a pressed key, never typed text.
        edit->SetNumberOnly(delay ? 1 : 0);
        // Delay rows are typed as digits. Key rows take no typed characters, because the captured
        // key fills them in.
        edit->EnableCharMessage(delay ? 1 : 0);
    }
    if (!delay && !key)
        if (auto* box = dynamic_cast<MComboBox*>(Control(EventButton)))
            for (const ButtonChoice& choice : kButtonChoices)
                if (choice.code == value) box->SelectData(choice.data);
}

void MacroPage::OnEventValueBegin()
{
    CRecordList* list = EventList();
    int type = 0, value = 0, time = 0;
    std::wstring text;
    if (!list || !m_window || !list->GetRecordInfo(m_editorRow, text, type, value, time)) return;
    // Only key rows start a capture; delay rows are typed and button rows use the box.
    if (type != MacroEventKeyDown && type != MacroEventKeyUp) return;
    // Cleared so that OnEventValueEnd can tell whether any key was pressed while the field was
    // open.
    m_capturedKey = 0;
    m_capturedName.clear();
    m_capture = Capture::EventKey;
    m_recorder.Start(m_window->GetSafeHwnd(),
                     [this](const InputEvent& e, std::optional<ws::Point> screen) { OnRecorded(e, screen); });
}

void MacroPage::OnEventValueEnd()
{
    CRecordList* list = EventList();
    std::wstring text;
    int type = 0, value = 0, time = 0;
    if (!list || !list->GetRecordInfo(m_editorRow, text, type, value, time)) return;
    if (type == MacroEventDelay) {
        // An empty or unreadable entry keeps the row's current delay, and the result is clamped
        // before it is stored and shown.
        const int ms = ClampEventDelay(FieldNumber(EditText(EventValue), value));
        SetEditText(EventValue, std::to_wstring(ms));
        list->SetRecordInfo(m_editorRow, MacroRecording::DelayText(ms), type, ms, time);
        StoreEventList();
        return;
    }
    if (m_capture != Capture::EventKey) return;
    m_recorder.Release();
    m_capture = Capture::None;
    // If no key was pressed, the row's shown name is put back and nothing is stored.
    if (!m_capturedKey) {
        SetEditText(EventValue, text.size() > 3 ? text.substr(3) : text);
        return;
    }
    // This form updates by time stamp, so the down row and the up row that share it both get the
    // new key.
    list->SetRecordInfo(time, MacroEventKeyDown, MacroRecording::EventText(true, m_capturedName),
                        m_capturedKey);
    list->SetRecordInfo(time, MacroEventKeyUp, MacroRecording::EventText(false, m_capturedName),
                        m_capturedKey);
    StoreEventList();
}

void MacroPage::OnEventButtonChosen()
{
    CRecordList* list = EventList();
    auto* box = dynamic_cast<MComboBox*>(Control(EventButton));
    // A time stamp of 0 means no row, since recorded and inserted rows never get 0.
    const int time = list ? list->GetRecrodTimeStamp(m_editorRow) : 0;
    if (!box || !time) return;
    for (const ButtonChoice& choice : kButtonChoices) {
        // The box's current data picks the choice, and the button code written to the rows comes
        // from that choice.
        if (choice.data != box->GetCurData()) continue;
        const std::wstring name = MacroButtonName(choice.code);
        list->SetRecordInfo(time, MacroEventMouseDown, MacroRecording::EventText(true, name), choice.code);
        list->SetRecordInfo(time, MacroEventMouseUp, MacroRecording::EventText(false, name), choice.code);
        StoreEventList();
        return;
    }
}

// ---- Event list ----------------------------------------------------------------------

void MacroPage::MoveEvent(int step)
{
    CRecordList* list = EventList();
    if (!list) return;
    const int row = list->GetCurSel(), other = row + step;
    // SwapItem fails at the ends (for example step -1 on row 0), and then nothing changes or is
    // stored.
    if (row < 0 || !list->SwapItem(row, other)) return;
    list->SetCurSel(other);
    list->EnsureVisible(other);
    // The editor is closed because the row it showed is no longer at m_editorRow.
    HideEventEditor();
    StoreEventList();
}

void MacroPage::DeleteEvent()
{
    CRecordList* list = EventList();
    // With no selection, DeleteItem fails and nothing is stored.
    if (!list || !list->DeleteItem(list->GetCurSel())) return;
    HideEventEditor();
    StoreEventList();
}

void MacroPage::DeleteAllEvents()
{
    CRecordList* list = EventList();
    if (!list) return;
    list->DeleteAllItems();
    HideEventEditor();
    StoreEventList();
}

void MacroPage::ShowInsertMenu()
{
    CRecordList* list = EventList();
    MControl* button = Control(InsertButton);
    if (!list || !button || !m_window) return;
    if (SelectedMacro() <= 0) {
        m_context->dialogs.ShowMessageBox(LanguageText(kNoMacroText), LanguageText(kInsertTitle));
        return;
    }
    // The limit is checked before the menu opens; Insert checks it again when an item is chosen.
    if (list->GetItemCount() >= kInsertLimit) {
        m_context->dialogs.ShowMessageBox(LanguageText(kListFullText), LanguageText(kInsertTitle));
        return;
    }
    const CRect r = button->GetRect();
    // The menu opens at the button's lower-left corner in screen coordinates, rather than at the
    // pointer.
    const CPoint at = ClientToScreenPoint(*button, CPoint(r.left, r.bottom));
    auto* menu = new MenuWnd(m_panel);
    if (!menu->Create(m_window->GetSafeHwnd(), at, InsertMenuResult, kInsertMenuWidth)) {
        delete menu;
        return;
    }
    const int items[] = {InsertLeftClick, InsertMiddleClick, InsertRightClick};
    for (int i = 0; i < 3; ++i)
        menu->AddMenu(LanguageText(kClickTexts[i]), unsigned(items[i]));
    menu->AddMenu(LanguageText(kInsertKeyText), InsertKey);
    menu->AddMenu(LanguageText(kInsertDelayText), InsertDelay);
}

void MacroPage::ShowEventMenu()
{
    CRecordList* list = EventList();
    // The event menu needs a selected row, since every item but Delete All acts on it.
    if (!list || !m_window || Recording() || list->GetCurSel() < 0) return;
    const ws::Point at = ws::GetCursorPos();
    auto* menu = new MenuWnd(m_panel);
    if (!menu->Create(m_window->GetSafeHwnd(), CPoint(at.x + kMenuOffset, at.y + kMenuOffset),
                      EventMenuResult, kEventMenuWidth)) {
        delete menu;
        return;
    }
    for (int i = 0; i < 4; ++i)
        menu->AddMenu(LanguageText(kMoveTexts[i]), unsigned(MoveToTop + i));
    menu->AddMenu(LanguageText(kDeleteAllText), DeleteAll);
}

void MacroPage::Insert(int item)
{
    CRecordList* list = EventList();
    if (!list || SelectedMacro() <= 0 || list->GetItemCount() >= kInsertLimit) return;
    // The down and up rows share T, so later edits update them together; the two delays get T+1
    // and T+2, so each has a stamp of its own.
    const int T = NowTimeStamp();
    const int g = list->GetSelectEvent();
    // Rows go in after the first delay at or below the selection, or at the end. An open event
    // editor moves with the row it shows, as the list's selection does.
    auto put = [&](int offset, const RecordedRow& row) {
        const int at = list->InsertString(g < 0 ? -1 : g + offset, row.text, row.type, row.value, row.time);
        // An open editor whose row is at or after the new row moves down with it: with the editor
        // on row 5, a row put in at row 3 makes it row 6.
        if (at >= 0 && m_editorRow >= at) ++m_editorRow;
    };
    auto pair = [&](int downType, int code, const std::wstring& name) {
        // With g = 4 the four rows go in at 5, 6, 7 and 8: down, delay, up, delay. With g < 0 each
        // is appended, in the same order.
        put(1, MacroRecording::EventRow(downType, code, name, T));
        put(2, MacroRecording::DelayRow(kInsertedDelayMs, T + 1));
        // downType + 1 is used as the release type that matches the press type.
        put(3, MacroRecording::EventRow(downType + 1, code, name, T));
        put(4, MacroRecording::DelayRow(kInsertedDelayMs, T + 2));
    };
    switch (item) {
    case InsertLeftClick:
    case InsertMiddleClick:
    case InsertRightClick: {
        const int code = item == InsertLeftClick     ? MacroButtonLeft
                         : item == InsertMiddleClick ? MacroButtonMiddle
                                                     : MacroButtonRight;
        pair(MacroEventMouseDown, code, MacroButtonName(code));
        break;
    }
    case InsertKey: {
        int code = 0;
        std::wstring name;
        // A cancelled dialog, or a key code of 0, inserts nothing and stores nothing.
        if (!m_context->dialogs.AskMacroKey(code, name) || code == 0) return;
        pair(MacroEventKeyDown, code, name);
        break;
    }
    case InsertDelay:
        // A lone delay goes in at offset 0 from g, where pairs start at offset 1.
        put(0, MacroRecording::DelayRow(kInsertedDelayMs, T));
        break;
    default:
        return;
    }
    StoreEventList();
}

void MacroPage::OnMenuResult(unsigned message, int item)
{
    // Menu results are ignored during a recording, because the list is still being filled.
    if (!m_context || Recording()) return;
    if (message == InsertMenuResult) {
        Insert(item);
        return;
    }
    if (message == EventMenuResult) {
        CRecordList* list = EventList();
        const int row = list ? list->GetCurSel() : -1;
        if (!list) return;
        bool changed = false;
        switch (item) {
        case MoveToTop:
            changed = list->MoveTop(row);
            break;
        case MoveUp:
        case MoveDown:
            MoveEvent(item == MoveUp ? -1 : 1);
            return;
        case MoveToBottom:
            changed = list->MoveBottom(row);
            break;
        case DeleteAll:
            DeleteAllEvents();
            return;
        default:
            return;
        }
        // Move to top or bottom stores only when the list reports a change, for example not when
        // the top row is moved to the top.
        if (changed) {
            HideEventEditor();
            list->EnsureVisible(list->GetCurSel());
            StoreEventList();
        }
        return;
    }
    if (message != MacroMenuResult) return;
    switch (item) {
    case ImportItem:
    case ImportAllItem:
        ImportMacros(item == ImportAllItem);
        break;
    case ExportItem:
    case ExportAllItem:
        ExportMacros(item == ExportAllItem);
        break;
    case CopyItem:
        CopyMacro();
        break;
    default:
        break;
    }
}

// ---- Exchange files ------------------------------------------------------------------

namespace {

FileDialogRequest MacroFileRequest(FileDialogRequest::Mode mode, const std::wstring& suggestedName)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = LanguageText(mode == FileDialogRequest::Open ? kImportText : kExportText);
    request.filterName = L"Macro (*.xml)";
    request.filterPattern = L"*.xml";
    request.defaultExtension = L"xml";
    std::wstring name = suggestedName;
    // Slashes become underscores so the suggestion is a single file name: "A/B" is offered as
    // "A_B.xml". An empty name gives no suggestion.
    for (wchar_t& c : name)
        if (c == L'/') c = L'_';
    request.suggestedName = name.empty() ? std::wstring() : name + L".xml";
    return request;
}

int FailureText(ExchangeError error, bool import)
{
    // The exchange errors fall into four messages: unreadable file, not a macro file, store
    // failure and write failure.
    switch (error) {
    case ExchangeError::Missing:
    case ExchangeError::NotAFile:
    case ExchangeError::TooLarge:
    case ExchangeError::Unreadable:
        return kUnreadableText;
    case ExchangeError::Malformed:
    case ExchangeError::WrongKind:
    case ExchangeError::Nothing:
        return kNotAMacroText;
    case ExchangeError::Store:
        return kStoreFailedText;
    case ExchangeError::Write:
        return kWriteFailedText;
    case ExchangeError::None:
        // A failure reported without a specific error gets the general message for its direction.
        return import ? kNotAMacroText : kWriteFailedText;
    }
    // Reached only for a value outside the listed cases.
    return kWriteFailedText;
}

} // namespace

void MacroPage::ImportMacros(bool all)
{
    const std::wstring path = m_context->dialogs.AskFile(MacroFileRequest(FileDialogRequest::Open, L""));
    if (path.empty()) return;
    // The exchange functions take UTF-8 paths.
    const std::string file = platform::ToUtf8(path);
    ExchangeReport report;
    std::vector<int> ids;
    if (all) {
        // A failed import of all macros clears ids, so the failure message is shown and the list
        // is not reloaded.
        if (!ImportAllMacros(file, ids, nullptr, &report)) ids.clear();
    } else if (const int id = ImportMacro(file, nullptr, &report)) {
        ids.push_back(id);
    }
    if (ids.empty()) {
        // The message names only the file, not its folder.
        const std::wstring name = platform::FromUtf8(std::filesystem::path(file).filename().string());
        m_context->dialogs.ShowMessageBox(LanguageText(FailureText(report.error, true)) + L"\n" + name,
                                          LanguageText(kImportText));
        return;
    }
    // The list is reloaded, because an import can add several macros at once, and the last one
    // imported is then shown.
    LoadMacroList();
    SelectMacro(ids.back());
    m_context->nav.MacrosChanged();
}

void MacroPage::ExportMacros(bool all)
{
    const int macroId = SelectedMacro();
    MacroRecord header;
    // Even exporting all macros needs a selected macro that the store knows.
    if (macroId <= 0 || !m_context->store.GetMacro(macroId, header)) return;
    const std::wstring path =
        m_context->dialogs.AskFile(MacroFileRequest(FileDialogRequest::Save, all ? L"" : header.name));
    if (path.empty()) return;
    const std::string file = platform::ToUtf8(path);
    ExchangeReport report;
    const bool done = all ? ExportAllMacros(file, &report) : ExportMacro(file, macroId, &report);
    if (done) return;
    const std::wstring name = platform::FromUtf8(std::filesystem::path(file).filename().string());
    m_context->dialogs.ShowMessageBox(LanguageText(FailureText(report.error, false)) + L"\n" + name,
                                      LanguageText(kExportText));
}

// ---- Control helpers -----------------------------------------------------------------

void MacroPage::SetText(unsigned id, const std::wstring& text)
{
    // Only controls that derive from MControlFont take a title; any other id is ignored.
    if (auto* c = dynamic_cast<MControlFont*>(Control(id))) c->SetTitle(text);
}

std::wstring MacroPage::EditText(unsigned id) const
{
    auto* edit = dynamic_cast<MEdit*>(Control(id));
    return edit ? edit->GetEditText() : std::wstring();
}

void MacroPage::SetEditText(unsigned id, const std::wstring& text)
{
    auto* edit = dynamic_cast<MEdit*>(Control(id));
    if (!edit) return;
    // An open box shows the new text at once (a captured key's name while it is open).
    if (CEditWnd* box = edit->GetEditWindow(); box && box->IsWindowVisible()) box->SetWindowText(text);
    edit->SetEditText(text);
    // The control repaints at once, so the new text shows without waiting for another change.
    edit->UpdateControl(1, 0);
}

bool MacroPage::Checked(unsigned id) const
{
    auto* radio = dynamic_cast<CRadioButton*>(Control(id));
    // Only a check state of exactly 1 counts as checked.
    return radio && radio->GetCheck() == 1;
}

void MacroPage::Check(unsigned id)
{
    // Only checks the radio; any unchecking of the others is left to the radio group.
    if (auto* radio = dynamic_cast<CRadioButton*>(Control(id))) radio->SetCheck(1);
}

void MacroPage::Show(unsigned id, bool visible)
{
    if (MControl* c = Control(id)) c->SetVisible(visible ? 1 : 0);
}

void MacroPage::Enable(unsigned id, bool enabled)
{
    if (MControl* c = Control(id)) c->SetEnabled(enabled ? 1 : 0);
}

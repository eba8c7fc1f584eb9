#pragma once
// The macro page (panel 53): the macros kept on this computer and their events. The user
// creates, copies, renames and deletes macros, records key and button events with their
// delays (also while another program has the focus, where the session allows it), edits
// single events, inserts clicks, keys and delays, reorders and deletes events, and chooses how
// the macro plays. The page writes only the store: a macro reaches the mouse when a button is
// given it on the button page.
#include "app/store/KeyAssignmentRecord.h"
#include "app/ui/pages/Page.h"
#include "app/ui/recorder/InputRecorder.h"
#include "app/ui/recorder/MacroRecording.h"
#include "trellis/core/MWindow.h"

#include <string>
#include <utility>
#include <vector>

namespace DUI {
class MacroList;
class CRecordList;
} // namespace DUI

class MacroPage : public Page, public DUI::WindowHook
{
public:
    enum ControlId : unsigned
    {
        Background = 150,
        Caption = 151,
        Title = 152,
        MacroFrame = 153,
        MacroListTitle = 154,
        MacroListFrame = 155,
        Macros = 156,
        NewButton = 157,
        DeleteMacroButton = 158,
        EventFrame = 159,
        EventListTitle = 160,
        EventListFrame = 161,
        EventHeader = 162,
        NumberColumn = 163,
        EventColumn = 164,
        TimeColumn = 165,
        Events = 166,
        InsertButton = 167,
        DeleteEventButton = 168,
        DeleteAllButton = 169,
        OptionsFrame = 170,
        EditorFrame = 171,
        RecordButton = 172,
        DelayLabel = 173,
        NoDelay = 174,
        MeasuredDelay = 175,
        FixedDelay = 176,
        FixedDelayEdit = 178,
        MsLabel = 179,
        PlayLabel = 180,
        PlayWhileHeld = 181,
        PlayToggle = 182,
        PlayCount = 183,
        PlayCountEdit = 184,
        EditorLabel = 185,
        EventKind = 186,
        EventValue = 187,
        EventButton = 188,
        ValueLabel = 189,
        MoveUpButton = 190,
        MoveDownButton = 191,
        InputNote = 192,     // where recording hears only our own windows
        PlayCountUnit = 193, // "times" after the count box: the count radio has no text of its own
    };
    enum Message : unsigned
    {
        MacroMenuResult = 1709,
        InsertMenuResult = 1710,
        EventMenuResult = 1711,
    };
    enum MacroMenuItem : int
    {
        ImportItem = 101,
        ExportItem = 102,
        CopyItem = 103,
        ImportAllItem = 105,
        ExportAllItem = 106,
    };
    enum InsertItem : int
    {
        InsertKey = 101,
        InsertDelay = 103,
        InsertLeftClick = 105,
        InsertMiddleClick = 106,
        InsertRightClick = 107,
    };
    enum EventMenuItem : int
    {
        MoveToTop = 100,
        MoveUp = 101,
        MoveDown = 102,
        MoveToBottom = 103,
        DeleteAll = 104,
    };
    enum class Capture
    {
        None = 0,
        Recording = 1,
        EventKey = 12,
    };
    // Inserting is refused from this many rows on.
    static constexpr int kInsertLimit = 200;

    ~MacroPage() override;

    // Where each control goes in the page's panel rectangle (window coordinates).
    static std::vector<std::pair<unsigned, DUI::CRect>> ControlRects(const DUI::CRect& panel);

    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    void Load() override;
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    void OnLanguageChanged() override;

    // The macro whose events are shown, the one every edit of the page goes to; 0 for none.
    int SelectedMacro() const { return m_shownMacro; }
    bool Recording() const { return m_capture == Capture::Recording; }
    Capture CaptureMode() const { return m_capture; }
    InputRecorder& Recorder() { return m_recorder; }
    // Ends a recording in progress as its stop control does, keeping what was recorded up to
    // then, and gives up a key capture (the mouse went away, or the view changed under it).
    void EndRecording();
    // Applies one of the pop-up menus' results (what their messages carry).
    void OnMenuResult(unsigned message, int item);

    // WindowHook: the main window's messages (recorder input and the menus' results).
    void OnHookedMessage(DUI::HWND hwnd, DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

private:
    void LoadMacroList();
    void LoadMacro(int macroId);
    // The assignments of a profile that play the macro.
    std::vector<KeyAssignmentRecord> ButtonsUsing(int macroId, int profile) const;
    // Sends a stored edit of the macro to the mouse when a button of the active profile plays it.
    void SendIfAssigned(int macroId);
    // "Used by <button> (<profile>), ...": the question before such a macro is deleted.
    std::wstring MacroUsersText(const std::vector<KeyAssignmentRecord>& users) const;
    // The macro the list has selected (it moves its selection by itself on a press).
    int ListSelection() const;
    // Shows the macro the list has selected when another one is shown.
    void FollowListSelection();
    void StoreEventList();
    void SaveHeader();
    void NewMacro();
    void CopyMacro();
    void DeleteMacro();
    void RenameMacro(int row);
    void ShowMacroMenu();
    void ToggleRecording();
    void StartRecording();
    void StopRecording(bool limitReached);
    void OnRecorded(const InputEvent& event, std::optional<platform::ui::Point> screen);
    void AddRecordedRow(const RecordedRow& row);
    void LockPage(bool locked);
    void UpdateOptionFields();
    void OnDelayRadio(unsigned id);
    void OnPlayRadio(unsigned id);
    void OnFixedDelayEdited();
    void OnPlayCountEdited();
    void OpenEventEditor();
    void HideEventEditor();
    void OnEventValueBegin();
    void OnEventValueEnd();
    void OnEventButtonChosen();
    void MoveEvent(int step);
    void DeleteEvent();
    void DeleteAllEvents();
    void ShowInsertMenu();
    void Insert(int item);
    void ShowEventMenu();
    void ImportMacros(bool all);
    void ExportMacros(bool all);
    void SelectMacro(int macroId);

    DUI::MControl* Control(unsigned id) const;
    DUI::MacroList* MacroListControl() const;
    DUI::CRecordList* EventList() const;
    void SetText(unsigned id, const std::wstring& text);
    std::wstring EditText(unsigned id) const;
    void SetEditText(unsigned id, const std::wstring& text);
    bool Checked(unsigned id) const;
    void Check(unsigned id);
    void Show(unsigned id, bool visible);
    void Enable(unsigned id, bool enabled);
    void DetachWindow();

    DUI::MTabLayout* m_panel = nullptr;
    PageContext* m_context = nullptr;
    DUI::MWindow* m_window = nullptr; // the main window, whose messages the page follows
    Capture m_capture = Capture::None;
    MacroRecording m_recording;
    InputRecorder m_recorder;
    int m_capturedKey = 0;
    std::wstring m_capturedName;
    int m_editorRow = -1; // the event the editor shows
    int m_shownMacro = 0; // whose events the list shows; set only by LoadMacro
};

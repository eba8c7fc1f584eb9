#pragma once
// The button assignment page (panel 50, with the key-edit panel 51 inside it): the mouse's
// buttons as a list and as call-outs on its picture, kept on the same button; the function
// categories (boxes and buttons) for the selected button; the combination editor, which takes
// the key from the keyboard, and the fire-key editor; restoring one or all buttons. Every
// choice is stored as the button's assignment in the active profile, then sent to the mouse
// (task 6) and followed by the saving tip.
#include "app/store/KeyAssignmentRecord.h"
#include "app/ui/buttons/KeyCombination.h"
#include "app/ui/pages/Page.h"

#include <vector>

namespace DUI {
class MouseKeyCtrl;
class MouseCtrl;
class MEdit;
class MPicture;
} // namespace DUI

class ButtonPage : public Page
{
public:
    enum ControlId : unsigned
    {
        Background = 62,
        Caption = 63,
        PageTitle = 64,
        ListFrame = 65,
        ListTitle = 66,
        RestoreAllButton = 67,
        KeyList = 68,
        FunctionFrame = 69,
        ButtonName = 70,
        RestoreButton = 71,
        MouseFunctionLabel = 72,
        MouseFunctionBox = 73,
        MediaLabel = 74,
        MediaBox = 75,
        MacroLabel = 76,
        MacroBox = 77,
        SystemBox = 79, // its label has the same id
        DpiLabel = 80,
        DpiBox = 81,
        ProfileLabel = 82,
        ProfileBox = 83,
        KeyLabel = 84,
        KeyButton = 85,
        FireLabel = 86,
        FireButton = 87,
        DisableLabel = 88,
        DisableButton = 89,
        // combination editor (panel 51)
        ComboFrame = 90,
        ComboClose = 91,
        ComboTitle = 92,
        ComboKeyEdit = 93,
        CtrlToggle = 94,
        WinToggle = 95,
        AltToggle = 96,
        ShiftToggle = 97,
        ComboApply = 98,
        // fire-key editor (panel 51)
        FireFrame = 99,
        FireTitle = 100,
        TimesLabel = 101,
        TimesEdit = 102,
        IntervalLabel = 103,
        FireNote = 104,
        IntervalEdit = 105,
        FireApply = 106,
        FireClose = 107,
        MousePicture = 108,
    };
    enum class Editor
    {
        None,
        Combination,
        FireKey,
    };
    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    void Load() override;
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    void OnLanguageChanged() override;
    bool OnKeyMessage(unsigned message, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

    int CurrentKeyCode() const { return m_keyCode; }
    Editor OpenEditor() const { return m_editor; }
    bool Capturing() const { return m_capturing; }
    const KeyCombination& Combination() const { return m_combo; }
    // Selects the first button and shows its function (after a factory reset).
    void SelectFirstButton() { SelectButton(0); }
    // Fills the macro box from the store (the macro page changes the macros).
    void ReloadMacros();
    // The macros were created, renamed or deleted: the macro box and the function texts follow,
    // the selected button and an open editor stay (unless the button's own macro went).
    void OnMacrosChanged();

private:
    void BuildEditors(DUI::MTabLayout& keyPanel);
    void FillBoxes();
    void SelectButton(int index);
    void ShowKeyFunction();
    void ShowFunction(int category, int value, int value2);
    void ShowEditor(Editor editor);
    bool Refused(int category, int value);
    void ChooseFromBox(unsigned boxId, int index);
    void SaveKeyFunction(KeyAssignmentRecord record);
    void AfterStoredChange();
    void ApplyCombination();
    void ApplyFireKey();
    void RestoreSelected();
    void RestoreAll();
    void OnCaptureEdit(int code);
    void ClampNumber(unsigned editId);
    std::wstring KeyFunctionText(const KeyAssignmentRecord& assignment);
    std::wstring DefaultFunctionText(int keyCode);
    const std::vector<KeyAssignmentRecord>& Defaults() const;
    std::vector<KeyAssignmentRecord> StoredAssignments();
    void SetChecked(unsigned id, bool checked);
    void ShowBoxItem(unsigned id, int index);
    void SetText(unsigned id, const std::wstring& text);
    DUI::MControl* Control(unsigned id);

    DUI::MTabLayout* m_panel = nullptr;
    DUI::MTabLayout* m_keyPanel = nullptr;
    PageContext* m_context = nullptr;
    DUI::MouseKeyCtrl* m_list = nullptr;
    DUI::MouseCtrl* m_picture = nullptr;
    DUI::MPicture* m_mouseImage = nullptr;
    DUI::MEdit* m_keyEdit = nullptr;
    std::vector<DUI::MControl*> m_comboControls;
    std::vector<DUI::MControl*> m_fireControls;
    int m_keyCode = 0;
    int m_selected = 0; // row of the selected button in both views
    KeyCombination m_combo;
    Editor m_editor = Editor::None;
    bool m_capturing = false; // the combination editor's key field takes keys
    float m_scale = 1.0f;
};

/*
 * Builds and runs the page where each mouse button's function is chosen. The model's buttons
 * appear twice: as list rows and as call-outs around a copy of the mouse picture. Both views are
 * kept on the same selection. Nine category controls, drop-down boxes or two-state buttons, show
 * the selected button's function. A key-edit panel below them holds two editors, one for a key
 * combination and one for the fire key, and at most one is visible at a time. Every choice is
 * first checked by LeftButtonGuard. It is then saved to the settings store under the session's
 * profile, and the worker is asked to write the buttons. Build must run first: it stores the panel
 * and context used everywhere else, and ends by setting texts and loading.
 */
#include "app/ui/pages/ButtonPage.h"

#include "app/device/DeviceTaskWorker.h"
#include "app/device/KeyTables.h"
#include "app/documents/LanguageText.h"
#include "app/store/LeftButtonGuard.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/Dialogs.h"
#include "app/ui/MainIds.h"
#include "app/ui/buttons/KeyFunctionCatalogue.h"
#include "app/ui/buttons/KeyFunctionName.h"
#include "app/ui/pages/MacroRules.h"
#include "app/ui/recorder/KeyNames.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MButton2.h"
#include "trellis/controls/MButton3.h"
#include "trellis/controls/MComboBox2.h"
#include "trellis/controls/MEdit.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/core/PaintManager.h"
#include "trellis/widgets/MouseCtrl.h"
#include "trellis/widgets/MouseKeyCtrl.h"

#include <algorithm>

using namespace DUI;

namespace {

// Language texts.
constexpr int kPageTitleText = 100;
constexpr int kListTitleText = 101;
constexpr int kRestoreAllText = 102;
constexpr int kRestoreTip = 104;
constexpr int kSettingsButtonText = 11;
constexpr int kComboTitleText = 160;
constexpr int kPressKeyText = 162;
constexpr int kRestoreQuestion = 170;
constexpr int kRestoreTitle = 171;
constexpr int kFireTitleText = 182;
constexpr int kCloseTip = 183;
constexpr int kTimesText = 185;
constexpr int kIntervalText = 186;
constexpr int kFireNoteText = 187;
constexpr int kApplyText = 38;
constexpr int kDisabledText = 139;
constexpr int kLastLeftClickText = 222;
constexpr int kLastLeftClickTitle = 223;
constexpr int kCustomWordText = 351;
constexpr int kCopyWordText = 31;

constexpr ARGB kWhite = 0xFFFFFFFF;

// The fire key repeats `times` presses `interval` ms apart; the mouse takes one byte each and
// cannot press faster than every 5 ms.
constexpr int kTimesMin = 0, kTimesMax = 255, kTimesStart = 1;
// kIntervalStart is the value the fire editor opens with. It is also the value checked by the
// guard before the editor opens.
constexpr int kIntervalMin = 5, kIntervalMax = 255, kIntervalStart = 5;

// Items shown by the boxes when no function of theirs is chosen.
constexpr int kMediaDefaultItem = 3;
// These are item indexes into the boxes' lists, not function values. ShowBoxItem falls back to
// item 0 when a box has fewer items.
constexpr int kSystemDefaultItem = 2;

// The drop-down arrow at the right end of a function box.
constexpr int kComboArrowWidth = 36;

// Call-out labels reach this far beyond the picture on either side (picture units).
constexpr int kCalloutMargin = 130;

// One function category row. labelId and controlId are page control ids, labelText is a language
// text id for the label, category is the value stored as macro_type, and controlClass decides
// whether the control is a box or a button.
struct CategoryRow
{
    unsigned labelId;
    unsigned controlId;
    int labelText;
    int category;
    const wchar_t* controlClass;
};
// The function categories in the order the page lists them.
constexpr CategoryRow kCategories[] = {
    {ButtonPage::MouseFunctionLabel, ButtonPage::MouseFunctionBox, 105, MouseFunction, L"MComboBox2"},
    {ButtonPage::KeyLabel, ButtonPage::KeyButton, 160, KeyboardKey, L"MButton2"},
    {ButtonPage::MediaLabel, ButtonPage::MediaBox, 116, MediaKey, L"MComboBox2"},
    {ButtonPage::MacroLabel, ButtonPage::MacroBox, 125, MacroFunction, L"MComboBox2"},
    {ButtonPage::SystemBox, ButtonPage::SystemBox, 126, SystemKey, L"MComboBox2"},
    {ButtonPage::DpiLabel, ButtonPage::DpiBox, 140, DpiFunction, L"MComboBox2"},
    {ButtonPage::ProfileLabel, ButtonPage::ProfileBox, 150, ProfileFunction, L"MComboBox2"},
    {ButtonPage::FireLabel, ButtonPage::FireButton, 182, FireKey, L"MButton2"},
    {ButtonPage::DisableLabel, ButtonPage::DisableButton, 139, Disabled, L"MButton2"},
};

// Linear lookup from a control id to its category. Ids that belong to no row give 0.
int CategoryOfBox(unsigned id)
{
    for (const CategoryRow& row : kCategories)
        if (row.controlId == id) return row.category;
    return 0;
}

// Reverse lookup of the category's control id. A category with no row gives 0, which Control finds
// nothing for.
unsigned BoxOfCategory(int category)
{
    for (const CategoryRow& row : kCategories)
        if (row.category == category) return row.controlId;
    return 0;
}

// Ties a modifier toggle button to its bit in the combination being edited.
struct ModifierToggle
{
    unsigned id;
    const wchar_t* title;
    KeyCombination::Modifier bit;
};
// Layout places kToggles[i] from left to right for i in 0..3, so the order here is the on-screen
// order and there must be four entries.
constexpr ModifierToggle kToggles[] = {
    {ButtonPage::CtrlToggle, L"Ctrl", KeyCombination::Ctrl},
    {ButtonPage::WinToggle, L"Win", KeyCombination::Win},
    {ButtonPage::AltToggle, L"Alt", KeyCombination::Alt},
    {ButtonPage::ShiftToggle, L"Shift", KeyCombination::Shift},
};

// Reads only the leading decimal digits and stops at the first non-digit. The running value is
// capped at 1000000 so long input cannot overflow. For example, "12ab" gives 12, while "ab" and ""
// give 0.
int ParseNumber(const std::wstring& text)
{
    long long n = 0;
    bool any = false;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        any = true;
        n = std::min<long long>(n * 10 + (c - L'0'), 1000000);
    }
    return any ? int(n) : 0;
}

// The name a captured key is shown and stored by: the button page's own name of its usage, else
// the name the keyboard layout gives the key (the ISO key beside the left Shift, say).
std::wstring CapturedKeyName(int virtualKey)
{
    // An empty page name means the usage has no fixed name here, so the layout's name of the
    // virtual key is used instead.
    const std::wstring fixed = UsageName(VirtualKeyToUsage(virtualKey));
    return fixed.empty() ? KeyName(virtualKey) : fixed;
}

// A stored usage's name: its own name, else the layout's name of the key that gives it, else
// the usage itself.
std::wstring StoredKeyName(int usage)
{
    const std::wstring fixed = UsageName(usage);
    // Usage 0 means no key and returns the empty name rather than a search result.
    if (!fixed.empty() || usage == 0) return fixed;
    // The keys no virtual key stands for on the way back (the ISO keys) are found forwards.
    for (int vk = 1; vk < 0x100; ++vk)
        if (VirtualKeyToUsage(vk) == usage) return KeyName(vk);
    // Last resort when no virtual key from 1 to 255 gives the usage. For example, usage 57 shows
    // as "Key 57".
    return L"Key " + std::to_wstring(usage);
}

} // namespace

// The key-edit panel is searched first because the editors' controls live there. The page panel is
// searched next, and the result is null when neither holds the id or the page is not built.
MControl* ButtonPage::Control(unsigned id)
{
    if (m_keyPanel)
        if (MControl* c = m_keyPanel->GetControl(id)) return c;
    return m_panel ? m_panel->GetControl(id) : nullptr;
}

// The key-edit panel must already exist as a child of the page panel with the id
// mainids::KeyEditPanel. Without it m_keyPanel stays null and no editor is built. All controls
// start with empty rectangles, and Layout gives them their places later.
void ButtonPage::Build(MTabLayout& panel, PageContext& context)
{
    m_panel = &panel;
    m_context = &context;
    m_keyPanel = dynamic_cast<MTabLayout*>(panel.GetControl(mainids::KeyEditPanel));
    // Returns null when the area cannot be created, so callers test before using the picture.
    auto picture = [&](unsigned id, const wchar_t* image, enumShowMode mode) {
        if (auto* p = static_cast<MPicture*>(panel.CreateArea(L"MPicture", id, CRect(), L"", 1, 1))) {
            p->SetImage(image, 1);
            p->SetShowMode(mode, 10);
            return p;
        }
        return static_cast<MPicture*>(nullptr);
    };
    if (MPicture* back = picture(Background, L"img_area_bkg.png", SHOW_MODE_FRAME_MID))
        back->SetShowModeMID(10, 50, 260, 10);
    picture(Caption, L"img_area_caption.png", SHOW_MODE_FRAME);
    picture(ListFrame, L"img_area2.png", SHOW_MODE_FRAME);
    picture(FunctionFrame, L"img_area_content.png", SHOW_MODE_FRAME);
    // The page title is 18 wide, and the list title and the selected button's name are 16.
    for (auto [id, size] : {std::pair{PageTitle, 18}, std::pair{ListTitle, 16}, std::pair{ButtonName, 16}})
        if (auto* text = static_cast<MText*>(panel.CreateArea(L"MText", id, CRect(), L"", 1, 0))) {
            text->SetTextColor(Color(kWhite));
            text->SetFontWidth(size);
        }
    if (auto* restoreAll =
            static_cast<MButton*>(panel.CreateControl(L"MButton", RestoreAllButton, CRect()))) {
        restoreAll->SetImage(L"img_button.png", 4);
        restoreAll->SetAlignment(DT_CENTER, DT_VCENTER);
    }
    if ((m_list = static_cast<MouseKeyCtrl*>(panel.CreateControl(L"MouseKeyCtrl", KeyList, CRect()))))
        m_list->SetImage(L"img_list_bkg.png", 2);
    if (auto* restore =
            static_cast<CImageButton*>(panel.CreateControl(L"CImageButton", RestoreButton, CRect())))
        restore->SetImage(L"btn_reset.png", 4);
    for (const CategoryRow& row : kCategories) {
        if (auto* label = static_cast<MText*>(panel.CreateArea(L"MText", row.labelId, CRect(), L"", 1, 0))) {
            label->SetTextColor(Color(kWhite));
            label->SetFontWidth(14);
            // Longer names of other languages take a second line rather than run under the box.
            label->EnableMultiLine(1);
            label->SetAlignment(DT_LEFT, DT_VCENTER);
        }
        // The row's class decides the look: boxes get the combo image, and buttons get the button
        // image centred.
        MControl* c = panel.CreateControl(row.controlClass, row.controlId, CRect());
        if (auto* box = dynamic_cast<MComboBox2*>(c)) {
            box->SetImage(L"img_combobox.png", 4);
        } else if (auto* button = dynamic_cast<MButton2*>(c)) {
            button->SetImage(L"img_button2.png", 4);
            button->SetAlignment(DT_CENTER, DT_VCENTER);
        }
    }
    // The page's background covers the main window's picture of the mouse: the page shows its
    // own copy, under the call-outs.
    if ((m_mouseImage = static_cast<MPicture*>(panel.CreateArea(L"MPicture", 0, CRect(), L"", 1, 0))))
        m_mouseImage->SetShowMode(SHOW_MODE_NORMAL, 0);
    if ((m_picture = static_cast<MouseCtrl*>(panel.CreateControl(L"MouseCtrl", MousePicture, CRect()))))
        m_picture->SetImage(L"img_key_bkg.png", 2);
    if (m_keyPanel) BuildEditors(*m_keyPanel);
    // OnLanguageChanged sets every text, fills the boxes and then calls Load. Build therefore
    // leaves the page showing the model's buttons.
    OnLanguageChanged();
}

// Collects each editor's controls into m_comboControls or m_fireControls, so ShowEditor can show
// or hide an editor as one group.
void ButtonPage::BuildEditors(MTabLayout& keyPanel)
{
    auto frame = [&](unsigned id) {
        auto* p = static_cast<MPicture*>(keyPanel.CreateArea(L"MPicture", id, CRect(), L"", 1, 1));
        if (p) {
            p->SetImage(L"img_area_content.png", 1);
            p->SetShowMode(SHOW_MODE_FRAME, 10);
        }
        return p;
    };
    auto text = [&](unsigned id, int size) {
        auto* t = static_cast<MText*>(keyPanel.CreateArea(L"MText", id, CRect(), L"", 1, 0));
        if (t) {
            t->SetTextColor(Color(kWhite));
            t->SetFontWidth(size);
        }
        return t;
    };
    auto closeButton = [&](unsigned id) {
        auto* b = static_cast<CImageButton*>(keyPanel.CreateControl(L"CImageButton", id, CRect()));
        if (b) b->SetImage(L"btn_close.png", 4);
        return b;
    };
    auto applyButton = [&](unsigned id) {
        auto* b = static_cast<MButton*>(keyPanel.CreateControl(L"MButton", id, CRect()));
        if (b) {
            b->SetImage(L"img_button.png", 4);
            b->SetAlignment(DT_CENTER, DT_VCENTER);
        }
        return b;
    };
    auto edit = [&](unsigned id) {
        auto* e = static_cast<MEdit*>(keyPanel.CreateControl(L"MEdit", id, CRect()));
        if (e) {
            e->SetImage(L"img_edit.png", 4);
            e->SetAlignment(DT_CENTER, DT_VCENTER);
        }
        return e;
    };

    // The frame, close button and title come first. The key field, the four toggles and Apply are
    // appended below.
    m_comboControls = {frame(ComboFrame), closeButton(ComboClose), text(ComboTitle, 14)};
    m_keyEdit = edit(ComboKeyEdit);
    m_comboControls.push_back(m_keyEdit);
    for (const ModifierToggle& toggle : kToggles) {
        auto* b =
            static_cast<MButton3*>(keyPanel.CreateControl(L"MButton3", toggle.id, CRect(), toggle.title));
        if (b) {
            b->SetImage(L"img_button2.png", 4);
            b->SetAlignment(DT_CENTER, DT_VCENTER);
            // The toggles stand on their own: they must not uncheck the function buttons.
            b->SetGroupName(L"KeyModifier" + std::to_wstring(toggle.id));
        }
        m_comboControls.push_back(b);
    }
    m_comboControls.push_back(applyButton(ComboApply));

    m_fireControls = {frame(FireFrame), text(FireTitle, 14), text(TimesLabel, 14)};
    MEdit* times = edit(TimesEdit);
    m_fireControls.push_back(times);
    m_fireControls.push_back(text(IntervalLabel, 14));
    MEdit* interval = edit(IntervalEdit);
    m_fireControls.push_back(interval);
    MText* note = text(FireNote, 10);
    if (note) note->EnableMultiLine(1); // two lines in the editor's width
    m_fireControls.push_back(note);
    m_fireControls.push_back(applyButton(FireApply));
    m_fireControls.push_back(closeButton(FireClose));
    // Both number fields take digits only, at most three of them. That allows up to 999, which
    // ClampNumber then brings within range.
    for (MEdit* number : {times, interval})
        if (number) {
            number->SetNumberOnly(1);
            number->SetLimitText(3);
        }
    // Controls that failed to be created are dropped, so ShowEditor never calls through a null
    // pointer.
    std::erase(m_comboControls, nullptr);
    std::erase(m_fireControls, nullptr);
    // The page starts with both editors hidden and the key-edit panel invisible.
    ShowEditor(Editor::None);
}

// Positions come from fixed offsets off the page panel's own rectangle, so the client argument is
// not used. The scale is kept so Load can lay the list out again with the same value.
void ButtonPage::Layout(const CRect&, float scale)
{
    if (!m_panel) return;
    m_scale = scale;
    const CRect a = m_panel->GetRect();
    auto place = [&](unsigned id, CRect r) {
        if (MControl* c = Control(id)) c->SetRect(r);
    };
    place(Background, a);
    place(Caption, CRect(a.left, a.top, a.right, a.top + 50));
    place(PageTitle, CRect(a.left + 20, a.top + 10, a.left + 520, a.top + 40));

    // Left column: the button list.
    const CRect listFrame(a.left + 10, a.top + 60, a.left + 230, a.bottom - 10);
    place(ListFrame, listFrame);
    place(ListTitle, CRect(listFrame.left + 12, listFrame.top + 8, listFrame.right - 12, listFrame.top + 36));
    // The list is as tall as its rows. It is capped so 56 px stay free at the frame's bottom for
    // the restore-all button.
    const int rows = m_list ? m_list->GetItemCount() : 0;
    const int listHeight = rows * (int(MouseKeyCtrl::kRowHeight * scale) + MouseKeyCtrl::kRowGap);
    place(KeyList, CRect(listFrame.left + 8, listFrame.top + 44, listFrame.right - 8,
                         std::min(listFrame.top + 44 + listHeight, listFrame.bottom - 56)));
    if (m_list) m_list->SetScaleValue(scale);
    place(RestoreAllButton,
          CRect(listFrame.left + 20, listFrame.bottom - 48, listFrame.right - 20, listFrame.bottom - 14));

    // Middle column: the selected button and its function categories.
    // It ends where the call-outs on the left of the picture begin.
    const CRect f(a.left + 240, a.top + 60, a.left + 550, a.bottom - 10);
    place(FunctionFrame, f);
    place(ButtonName, CRect(f.left + 16, f.top + 10, f.right - 52, f.top + 40));
    place(RestoreButton, CRect(f.right - 44, f.top + 10, f.right - 14, f.top + 40));
    // Nine rows at a 40 px pitch from f.top + 52 leave y at f.top + 412. The editors therefore
    // start at f.top + 416.
    const int pitch = 40;
    int y = f.top + 52;
    for (const CategoryRow& row : kCategories) {
        const CRect label(f.left + 14, y, f.left + 148, y + 32);
        const CRect control(f.left + 150, y, f.right - 12, y + 32);
        // Only the System row shares one id between label and box. Control would return the box,
        // so the label is found among the areas.
        if (row.labelId == row.controlId) {
            // One id for both: the box is found first, the label is among the areas.
            for (MControl* area : m_panel->GetAreas())
                if (area->GetControlID() == row.labelId) area->SetRect(label);
        } else {
            place(row.labelId, label);
        }
        place(row.controlId, control);
        // The chosen item's text stays clear of the box's arrow.
        if (auto* box = dynamic_cast<MComboBox2*>(Control(row.controlId)))
            box->SetTextRect(CRect(8, 2, control.Width() - kComboArrowWidth, control.Height() - 2));
        y += pitch;
    }

    // The editors open below the categories, inside the key-edit panel.
    const CRect e(f.left + 8, y + 4, f.right - 8, std::max(y + 164, f.bottom - 8));
    if (m_keyPanel) m_keyPanel->SetRect(e);
    place(ComboFrame, e);
    place(ComboTitle, CRect(e.left + 12, e.top + 8, e.right - 44, e.top + 34));
    place(ComboClose, CRect(e.right - 38, e.top + 8, e.right - 12, e.top + 34));
    place(ComboKeyEdit, CRect(e.left + 12, e.top + 42, e.right - 12, e.top + 74));
    // Four toggles share the width left after 12 px on each side and three 8 px gaps. With the 310
    // px column, e is 294 wide, so each toggle is (294 - 24 - 24) / 4 = 61.
    const int toggleWidth = (e.Width() - 24 - 3 * 8) / 4;
    for (int i = 0; i < 4; ++i) {
        const int x = e.left + 12 + i * (toggleWidth + 8);
        place(kToggles[i].id, CRect(x, e.top + 82, x + toggleWidth, e.top + 112));
    }
    place(ComboApply, CRect(e.right - 132, e.top + 120, e.right - 12, e.top + 152));

    // Both editors use the same rectangle, which works because ShowEditor shows only one at a
    // time.
    place(FireFrame, e);
    place(FireTitle, CRect(e.left + 12, e.top + 6, e.right - 44, e.top + 32));
    place(FireClose, CRect(e.right - 38, e.top + 6, e.right - 12, e.top + 32));
    place(TimesLabel, CRect(e.left + 12, e.top + 36, e.right - 70, e.top + 62));
    place(TimesEdit, CRect(e.right - 64, e.top + 36, e.right - 12, e.top + 62));
    place(IntervalLabel, CRect(e.left + 12, e.top + 66, e.right - 70, e.top + 92));
    place(IntervalEdit, CRect(e.right - 64, e.top + 66, e.right - 12, e.top + 92));
    place(FireNote, CRect(e.left + 12, e.top + 94, e.right - 12, e.top + 126));
    place(FireApply, CRect(e.right - 132, e.top + 128, e.right - 12, e.top + 158));

    // The call-outs lie over the main window's mouse picture, reaching beyond it on both sides.
    if (m_picture) {
        // The picture belongs to the main window and is found through the panel's manager. When it
        // is missing or empty, the call-outs get an empty rectangle.
        MControl* mouse =
            m_panel->GetManager() ? m_panel->GetManager()->GetControl(mainids::MousePicture) : nullptr;
        const CRect p = mouse ? mouse->GetRect() : CRect();
        // The margin follows the scale. For example, at 1.5 the call-outs reach 195 px past each
        // side of the picture.
        const int margin = int(kCalloutMargin * scale);
        m_picture->SetScaleValue(scale);
        m_picture->SetRect(p.IsRectEmpty() ? CRect()
                                           : CRect(p.left - margin, p.top, p.right + margin, p.bottom));
        if (m_mouseImage) m_mouseImage->SetRect(p);
    }
}

// A static empty list lets a reference be returned when no model description is loaded.
const std::vector<KeyAssignmentRecord>& ButtonPage::Defaults() const
{
    static const std::vector<KeyAssignmentRecord> none;
    const DeviceDescription* d = m_context ? m_context->session.description.get() : nullptr;
    return d ? d->defaultAssignments : none;
}

// Needs m_context from Build. It loads every stored assignment of the session's current profile.
std::vector<KeyAssignmentRecord> ButtonPage::StoredAssignments()
{
    std::vector<KeyAssignmentRecord> stored;
    m_context->store.LoadKeyAssignments(m_context->session.profile, stored);
    return stored;
}

// Names a stored function in the current language. A macro that is no longer in the store yields
// nullopt, which KeyFunctionName handles.
std::wstring ButtonPage::KeyFunctionText(const KeyAssignmentRecord& assignment)
{
    KeyFunctionTexts texts;
    texts.text = [](int id) { return LanguageText(id); };
    texts.macroName = [this](int macroId) -> std::optional<std::wstring> {
        MacroRecord macro;
        if (!m_context->store.GetMacro(macroId, macro)) return std::nullopt;
        return macro.name;
    };
    texts.language = CurrentLanguage();
    return KeyFunctionName(assignment, texts);
}

// The factory function's text from the description. An unknown key code or no description gives an
// empty text.
std::wstring ButtonPage::DefaultFunctionText(int keyCode)
{
    const DeviceDescription* d = m_context->session.description.get();
    if (d)
        for (const ButtonLayout& button : d->buttons)
            if (button.keyCode == keyCode) return LanguageText(button.functionId);
    return {};
}

// Rebuilds both views from the model description, then overwrites each row's function text with
// any stored assignment. The combination being edited is dropped and the first button is selected.
void ButtonPage::Load()
{
    if (!m_panel || !m_list) return;
    m_list->DeleteAllItems();
    if (m_picture) m_picture->DeleteAllItems();
    if (const DeviceDescription* d = m_context->session.description.get()) {
        if (m_mouseImage) m_mouseImage->SetImage(d->picture, 1);
        for (const ButtonLayout& b : d->buttons) {
            m_list->AddItem(LanguageText(b.nameId), LanguageText(b.functionId), b.keyCode);
            // The description's points are in picture units. They are shifted by kCalloutMargin
            // because the call-out control starts that far left of the picture.
            if (m_picture)
                m_picture->AddItem(LanguageText(b.nameId), b.keyCode, b.side,
                                   CPoint(b.x1 + kCalloutMargin, b.y), CPoint(b.x2 + kCalloutMargin, b.y));
        }
    }
    for (const KeyAssignmentRecord& a : StoredAssignments())
        m_list->SetItemKeyDesc(a.key_code, KeyFunctionText(a));
    m_combo = {};
    SelectButton(0);
    // The list's height follows its row count.
    Layout(CRect(), m_scale);
}

// Refills the macro box from the store and keeps the chosen macro by id where it still exists.
// Otherwise the first macro is chosen, or none when the store holds no macros. An id of 0 counts
// as no choice.
void ButtonPage::ReloadMacros()
{
    auto* box = dynamic_cast<MComboBox2*>(Control(MacroBox));
    if (!box || !m_context) return;
    const int chosen = box->GetCurData();
    box->DelAllItems();
    std::vector<MacroRecord> macros;
    m_context->store.LoadMacros(macros);
    // The macro page's rule, so that its list and this box name a macro alike.
    const std::wstring customWord = LanguageText(kCustomWordText), copyWord = LanguageText(kCopyWordText);
    for (const MacroRecord& macro : macros)
        box->AddItem(ShownMacroName(macro.name, customWord, copyWord), macro.macro_id);
    if (box->SelectData(chosen) < 0 || chosen == 0) box->SetCurSel(box->GetItemCount() > 0 ? 0 : -1);
}

// Every row is first reset to its factory text and then overwritten by the stored assignments. A
// row whose macro was deleted therefore shows its factory function again.
void ButtonPage::OnMacrosChanged()
{
    if (!m_panel || !m_list || !m_context) return;
    ReloadMacros();
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        m_list->SetItemKeyDesc(m_list->GetItemKeyValue(i), DefaultFunctionText(m_list->GetItemKeyValue(i)));
    for (const KeyAssignmentRecord& a : StoredAssignments())
        m_list->SetItemKeyDesc(a.key_code, KeyFunctionText(a));
    // The selected button's macro may have gone (it is back on its factory function) or moved
    // in the box; any other function and its editor stay as they are.
    auto* macroBox = dynamic_cast<MComboBox2*>(Control(MacroBox));
    KeyAssignmentRecord stored;
    const bool hasStored = m_context->store.GetKeyAssignment(m_context->session.profile, m_keyCode, stored);
    // A stored macro stays selected in the box by id. A checked macro box without a stored macro
    // means the macro went, so the whole function display is rebuilt.
    if (hasStored && stored.macro_type == MacroFunction) {
        if (macroBox) macroBox->SelectData(stored.macro_value);
    } else if (macroBox && macroBox->GetCheck()) {
        ShowKeyFunction();
    }
}

// Fills every category box except the macro box, which ReloadMacros fills from the store. Button
// categories fail the cast and are skipped. The current index is kept when it is still in range,
// otherwise item 0 is shown.
void ButtonPage::FillBoxes()
{
    for (const CategoryRow& row : kCategories) {
        auto* box = dynamic_cast<MComboBox2*>(Control(row.controlId));
        if (!box || row.category == MacroFunction) continue;
        const int sel = box->GetCurSel();
        box->DelAllItems();
        for (const KeyFunctionItem& item : KeyFunctionItems(row.category))
            box->AddItem(item.textId ? LanguageText(item.textId) : std::wstring(item.fixedText), item.value);
        box->SetCurSel(sel >= 0 && sel < box->GetItemCount() ? sel : 0);
    }
}

// A negative or too-large index keeps the current selection when it is valid. Otherwise it becomes
// the first row, or -1 for an empty list. For example, with 9 rows and m_selected 3, an index of
// -1 selects 3.
void ButtonPage::SelectButton(int index)
{
    if (!m_list) return;
    const int count = m_list->GetItemCount();
    // A press between rows (which clears the list's own selection) keeps the button selected.
    if (index < 0 || index >= count)
        index = m_selected >= 0 && m_selected < count ? m_selected : (count ? 0 : -1);
    m_selected = index;
    // Keep the two views on the same button, whichever was clicked.
    m_list->SetSelectItem(index);
    if (m_picture) m_picture->SetSelectItem(index);
    m_keyCode = m_list->GetItemKeyValue(index);
    SetText(ButtonName, m_list->GetItemKeyName(index));
    ShowKeyFunction();
}

// Only boxes and two-state buttons are checked. Checking a button also calls ResetGroupCheck on
// it. Any other control is left as it is.
void ButtonPage::SetChecked(unsigned id, bool checked)
{
    MControl* c = Control(id);
    if (auto* box = dynamic_cast<MComboBox2*>(c)) {
        box->SetCheck(checked ? 1 : 0);
    } else if (auto* button = dynamic_cast<MButton2*>(c)) {
        button->SetCheck(checked ? 1 : 0);
        if (checked) button->ResetGroupCheck();
    }
}

void ButtonPage::ShowBoxItem(unsigned id, int index)
{
    if (auto* box = dynamic_cast<MComboBox2*>(Control(id)))
        box->SetCurSel(index < box->GetItemCount() ? index : 0);
}

// First resets every display: editors closed, combination and toggles cleared, macros reloaded,
// each box on its default item and the mouse function box checked. Then the stored assignment, or
// the factory function, overrides that default.
void ButtonPage::ShowKeyFunction()
{
    ShowEditor(Editor::None);
    m_combo = {};
    if (m_keyEdit) m_keyEdit->SetEditText(L"");
    for (const ModifierToggle& toggle : kToggles)
        if (auto* b = dynamic_cast<MButton3*>(Control(toggle.id))) b->SetCheck(0);
    // The macro page may have changed the macros since the box was filled.
    ReloadMacros();
    SetChecked(MouseFunctionBox, true);
    ShowBoxItem(MouseFunctionBox, 0);
    ShowBoxItem(MediaBox, kMediaDefaultItem);
    ShowBoxItem(MacroBox, 0);
    ShowBoxItem(SystemBox, kSystemDefaultItem);
    ShowBoxItem(DpiBox, 0);
    ShowBoxItem(ProfileBox, 0);

    KeyAssignmentRecord stored;
    if (m_context && m_context->store.GetKeyAssignment(m_context->session.profile, m_keyCode, stored)) {
        ShowFunction(stored.macro_type, stored.macro_value, stored.macro_value2);
        return;
    }
    // No assignment: the button's factory function, from the model's description.
    const ButtonFunction factory = LeftButtonGuard(Defaults(), {}).Factory(m_keyCode);
    ShowFunction(factory.category, factory.value, 0);
}

// Marks the control of the given category and shows the value in it. A mouse function that is not
// among the box's items unchecks the mouse box. An unknown category does the same.
void ButtonPage::ShowFunction(int category, int value, int value2)
{
    switch (category) {
    case MouseFunction: {
        const int index = KeyFunctionItemIndex(MouseFunction, value);
        SetChecked(MouseFunctionBox, index >= 0);
        if (index >= 0) ShowBoxItem(MouseFunctionBox, index);
        return;
    }
    case MediaKey:
    case MacroFunction:
    case DpiFunction:
    case ProfileFunction:
    case SystemKey: {
        const unsigned id = BoxOfCategory(category);
        SetChecked(id, true);
        if (category == MacroFunction) {
            if (auto* box = dynamic_cast<MComboBox2*>(Control(id))) box->SelectData(value);
        } else {
            ShowBoxItem(id, std::max(0, KeyFunctionItemIndex(category, value)));
        }
        return;
    }
    case KeyboardKey: {
        SetChecked(KeyButton, true);
        ShowEditor(Editor::Combination);
        // Only the four known modifier bits are kept from the stored second value.
        m_combo.modifiers = value2 & (KeyCombination::Ctrl | KeyCombination::Shift | KeyCombination::Alt |
                                      KeyCombination::Win);
        for (const ModifierToggle& toggle : kToggles)
            if (auto* b = dynamic_cast<MButton3*>(Control(toggle.id)))
                b->SetCheck(m_combo.modifiers & toggle.bit ? 1 : 0);
        if (m_keyEdit) m_keyEdit->SetEditText(StoredKeyName(value));
        // Only usages 4 to 231 map back to a virtual key. Any other usage leaves no captured key,
        // so the field shows a name but holds no key until one is pressed.
        m_combo.capturedKey = value >= 4 && value <= 231 ? UsageToVirtualKey(value) : 0;
        return;
    }
    case FireKey:
        SetChecked(FireButton, true);
        return;
    case Disabled:
        SetChecked(DisableButton, true);
        return;
    default:
        SetChecked(MouseFunctionBox, false);
        return;
    }
}

// Leaving the combination editor ends a running key capture and closes its edit window. Without
// that, key presses would still be taken as the captured key.
void ButtonPage::ShowEditor(Editor editor)
{
    if (editor != Editor::Combination && m_capturing) {
        m_capturing = false;
        if (m_keyEdit) m_keyEdit->HideEdit();
    }
    m_editor = editor;
    for (MControl* c : m_comboControls)
        c->SetVisible(editor == Editor::Combination ? 1 : 0);
    for (MControl* c : m_fireControls)
        c->SetVisible(editor == Editor::FireKey ? 1 : 0);
    // The panel lies over nothing else while closed, so it takes no clicks then.
    if (m_keyPanel) m_keyPanel->SetVisible(editor == Editor::None ? 0 : 1);
}

// Checks the choice against the profile's stored assignments. A refusal puts the displays back on
// the button's current function and then tells the user why. True means the caller must not save.
bool ButtonPage::Refused(int category, int value)
{
    const std::vector<KeyAssignmentRecord> stored = StoredAssignments();
    if (!LeftButtonGuard(Defaults(), stored).Refuses(m_keyCode, {category, value})) return false;
    // Back to what the button does: box 73 marked on left click, and no box left showing the
    // refused choice.
    ShowKeyFunction();
    m_context->dialogs.ShowMessageBox(LanguageText(kLastLeftClickText), LanguageText(kLastLeftClickTitle));
    return true;
}

// An index outside the box's items is ignored. The saved record carries the item's text, which the
// list then shows for the button.
void ButtonPage::ChooseFromBox(unsigned boxId, int index)
{
    auto* box = dynamic_cast<MComboBox2*>(Control(boxId));
    if (!box || index < 0 || index >= box->GetItemCount()) return;
    const int category = CategoryOfBox(boxId);
    const int value = box->GetItemData(index);
    if (Refused(category, value)) return;
    ShowEditor(Editor::None);
    KeyAssignmentRecord record;
    record.macro_type = category;
    record.macro_value = value;
    record.macro_desc = box->GetItemText(index);
    SaveKeyFunction(record);
    SetChecked(boxId, true);
}

// Completes the record with the profile, layer 0 and the selected key. The list text changes only
// when the store reports a saved row.
void ButtonPage::SaveKeyFunction(KeyAssignmentRecord record)
{
    record.profile = m_context->session.profile;
    record.fn_layer = 0;
    record.key_code = m_keyCode;
    if (m_context->store.SaveKeyAssignment(record) > 0 && m_list)
        m_list->SetItemKeyDesc(m_keyCode, record.macro_desc);
    // A macro's events go to the mouse with the button functions.
    if (record.macro_type == MacroFunction) m_context->worker.MarkPendingMacro(m_keyCode);
    AfterStoredChange();
}

void ButtonPage::AfterStoredChange()
{
    m_context->worker.Enqueue(DeviceTask::WriteButtons);
    m_context->dialogs.ShowSavingTip();
}

// The toggles' current states are copied into the combination's modifiers first. An empty
// combination is not saved at all.
void ButtonPage::ApplyCombination()
{
    for (const ModifierToggle& toggle : kToggles)
        if (auto* b = dynamic_cast<MButton3*>(Control(toggle.id))) {
            if (b->GetCheck())
                m_combo.modifiers |= toggle.bit;
            else
                m_combo.modifiers &= ~toggle.bit;
        }
    if (m_combo.IsEmpty()) return;
    if (Refused(KeyboardKey, m_combo.Usage())) return;
    KeyAssignmentRecord record;
    record.macro_type = KeyboardKey;
    record.macro_value = m_combo.Usage();
    record.macro_value2 = m_combo.ModifierBits();
    record.macro_desc = m_combo.Description(m_keyEdit ? m_keyEdit->GetEditText() : std::wstring());
    SaveKeyFunction(record);
}

// Brings a number field into its range and rewrites it only when the text changes. For example,
// times "300" becomes "255", and interval "2" or "" becomes "5".
void ButtonPage::ClampNumber(unsigned editId)
{
    auto* edit = dynamic_cast<MEdit*>(Control(editId));
    if (!edit) return;
    const int low = editId == TimesEdit ? kTimesMin : kIntervalMin;
    const int high = editId == TimesEdit ? kTimesMax : kIntervalMax;
    const std::wstring text = edit->GetEditText();
    const std::wstring clamped = std::to_wstring(std::clamp(ParseNumber(text), low, high));
    if (clamped != text) {
        edit->SetEditText(clamped);
        edit->UpdateControl(1, 0);
    }
}

// The interval is what the guard checks and what is stored as the value. The repeat count is
// stored as the second value.
void ButtonPage::ApplyFireKey()
{
    // An edit still open has not been checked yet.
    ClampNumber(TimesEdit);
    ClampNumber(IntervalEdit);
    auto* times = dynamic_cast<MEdit*>(Control(TimesEdit));
    auto* interval = dynamic_cast<MEdit*>(Control(IntervalEdit));
    if (!times || !interval) return;
    const int intervalValue = ParseNumber(interval->GetEditText());
    if (Refused(FireKey, intervalValue)) return;
    KeyAssignmentRecord record;
    record.macro_type = FireKey;
    record.macro_value = intervalValue;
    record.macro_value2 = ParseNumber(times->GetEditText());
    record.macro_desc = LanguageText(kFireTitleText);
    SaveKeyFunction(record);
}

// After the question is confirmed, the factory function is checked first, so a refused restore
// leaves the stored row in place.
void ButtonPage::RestoreSelected()
{
    if (!m_context->dialogs.ShowMessageBox(LanguageText(kRestoreQuestion), LanguageText(kRestoreTitle),
                                           Dialogs::OkCancel))
        return;
    // The factory function must not take away the last left click either.
    const ButtonFunction factory = LeftButtonGuard(Defaults(), {}).Factory(m_keyCode);
    if (Refused(factory.category, factory.value)) return;
    KeyAssignmentRecord record;
    record.profile = m_context->session.profile;
    record.key_code = m_keyCode;
    record.macro_type = MouseFunction;
    m_context->store.SaveKeyAssignment(record); // both values 0: the row goes
    if (m_list) m_list->SetItemKeyDesc(m_keyCode, DefaultFunctionText(m_keyCode));
    ShowKeyFunction();
    AfterStoredChange();
}

// Removes every assignment of the profile and puts each row back on its factory text. Selecting
// the first button then refreshes the function display.
void ButtonPage::RestoreAll()
{
    if (!m_context->dialogs.ShowMessageBox(LanguageText(kRestoreQuestion), LanguageText(kRestoreTitle),
                                           Dialogs::OkCancel))
        return;
    m_context->store.DeleteKeyAssignments(m_context->session.profile);
    if (m_list)
        for (int i = 0; i < m_list->GetItemCount(); ++i) {
            const int key = m_list->GetItemKeyValue(i);
            m_list->SetItemKeyDesc(key, DefaultFunctionText(key));
        }
    SelectButton(0);
    AfterStoredChange();
}

// Starting an edit clears both the shown name and the captured key, so the next key press starts a
// new capture. Ending the edit stops capturing.
void ButtonPage::OnCaptureEdit(int code)
{
    if (code == NOTIFY_EDIT_BEGIN) {
        m_capturing = true;
        m_combo.capturedKey = 0;
        if (m_keyEdit) {
            m_keyEdit->SetEditText(L"");
            if (CEditWnd* box = m_keyEdit->GetEditWindow()) box->SetWindowText(L"");
        }
    } else if (code == NOTIFY_EDIT_END) {
        m_capturing = false;
    }
}

// Returns true for messages the capture takes. Keys that cannot be captured pass on. Key releases
// of capturable keys are taken but not recorded, so only presses set the key.
bool ButtonPage::OnKeyMessage(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!m_capturing) return false;
    // While capturing, the key field shows the key's name, never what the key would type.
    if (message == WM_CHAR || message == WM_IME_COMPOSITION) return true;
    // Bit 24 of a key message: the extended key, which tells right Ctrl and Alt (and here Shift).
    constexpr LPARAM kExtendedKey = LPARAM(1) << 24;
    const int vk = KeyCombination::SidedVirtualKey(int(wParam), (lParam & kExtendedKey) != 0);
    if (!KeyCombination::IsCapturable(vk)) return false;
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return true;
    m_combo.capturedKey = vk;
    const std::wstring name = CapturedKeyName(vk);
    if (m_keyEdit) {
        m_keyEdit->SetEditText(name);
        if (CEditWnd* box = m_keyEdit->GetEditWindow()) {
            box->SetWindowText(name);
            // The caret goes to the end of the name just written.
            box->SetSel(-1, -1);
        }
        m_keyEdit->UpdateControl(1, 0);
    }
    return true;
}

// Only ids in the page's range are handled, and every one of them reports handled even when the
// code is not a click. For the list, the picture and the boxes, wParam carries the row or item
// index.
bool ButtonPage::OnMessage(int id, int code, WPARAM wParam, LPARAM)
{
    if (!m_context || id < Background || id > MousePicture) return false;
    const bool click = code == NOTIFY_CLICK;
    switch (id) {
    case KeyList:
    case MousePicture:
        if (click) SelectButton(int(wParam));
        return true;
    case RestoreAllButton:
        if (click) RestoreAll();
        return true;
    case RestoreButton:
        if (click) RestoreSelected();
        return true;
    case MouseFunctionBox:
    case MediaBox:
    case MacroBox:
    case SystemBox:
    case DpiBox:
    case ProfileBox:
        if (click) ChooseFromBox(unsigned(id), int(wParam));
        return true;
    case KeyButton:
        // The keyboard category is checked with value 0 before any key is chosen. Opening the
        // editor then starts with an empty field.
        if (click && !Refused(KeyboardKey, 0)) {
            m_combo.capturedKey = 0;
            if (m_keyEdit) m_keyEdit->SetEditText(L"");
            ShowEditor(Editor::Combination);
        }
        return true;
    case FireButton:
        if (click && !Refused(FireKey, kIntervalStart)) {
            ShowEditor(Editor::FireKey);
            if (auto* times = dynamic_cast<MEdit*>(Control(TimesEdit)))
                times->SetEditText(std::to_wstring(kTimesStart));
            if (auto* interval = dynamic_cast<MEdit*>(Control(IntervalEdit)))
                interval->SetEditText(std::to_wstring(kIntervalStart));
        }
        return true;
    case DisableButton:
        // Disabling needs no editor: it is saved at once with value 1.
        if (click && !Refused(Disabled, 1)) {
            ShowEditor(Editor::None);
            KeyAssignmentRecord record;
            record.macro_type = Disabled;
            record.macro_value = 1;
            record.macro_desc = LanguageText(kDisabledText);
            SaveKeyFunction(record);
        }
        return true;
    case ComboKeyEdit:
        OnCaptureEdit(code);
        return true;
    case ComboApply:
        if (click) ApplyCombination();
        return true;
    case TimesEdit:
    case IntervalEdit:
        // A number is brought into range when its edit closes, not on each keystroke.
        if (code == NOTIFY_EDIT_END) ClampNumber(unsigned(id));
        return true;
    case FireApply:
        if (click) ApplyFireKey();
        return true;
    case ComboClose:
    case FireClose:
        if (click) ShowEditor(Editor::None);
        return true;
    default:
        return true;
    }
}

// Labels are areas, so they are searched among the areas by id rather than through Control. The
// page ends by refilling the boxes in the new language and reloading, which returns the selection
// to the first button.
void ButtonPage::OnLanguageChanged()
{
    if (!m_panel) return;
    SetText(PageTitle, LanguageText(kPageTitleText));
    SetText(ListTitle, LanguageText(kListTitleText));
    SetText(RestoreAllButton, LanguageText(kRestoreAllText));
    if (MControl* restore = Control(RestoreButton)) restore->SetTooltip(LanguageText(kRestoreTip));
    for (const CategoryRow& row : kCategories) {
        for (MControl* area : m_panel->GetAreas())
            if (area->GetControlID() == row.labelId)
                if (auto* label = dynamic_cast<MControlFont*>(area))
                    label->SetTitle(LanguageText(row.labelText));
    }
    SetText(KeyButton, LanguageText(kSettingsButtonText));
    SetText(FireButton, LanguageText(kSettingsButtonText));
    SetText(DisableButton, LanguageText(kDisabledText));
    SetText(ComboTitle, LanguageText(kComboTitleText));
    if (m_keyEdit) m_keyEdit->SetTipInfo(LanguageText(kPressKeyText));
    SetText(ComboApply, LanguageText(kApplyText));
    SetText(FireApply, LanguageText(kApplyText));
    for (unsigned close : {ComboClose, FireClose})
        if (MControl* c = Control(close)) c->SetTooltip(LanguageText(kCloseTip));
    SetText(FireTitle, LanguageText(kFireTitleText));
    SetText(TimesLabel, LanguageText(kTimesText));
    SetText(IntervalLabel, LanguageText(kIntervalText));
    SetText(FireNote, LanguageText(kFireNoteText));
    FillBoxes();
    Load();
}

// Controls that do not show a title are ignored, as are missing ones.
void ButtonPage::SetText(unsigned id, const std::wstring& text)
{
    if (auto* c = dynamic_cast<MControlFont*>(Control(id))) c->SetTitle(text);
}

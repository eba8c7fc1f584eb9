/*
 * Runs the settings panel. Build creates every control, then applies the texts and loads the
 * state. Layout places the controls at fixed offsets from the panel's own rectangle. Load reads
 * the autostart entry and two per-user registry values kept under the device name. OnMessage acts
 * only on clicks, and each handler writes its setting back at once. A language choice is stored
 * and then sent to the main window so that every page re-reads its texts; the status line keeps
 * its text id so that it survives that change.
 */
#include "app/ui/pages/SettingsPage.h"

#include "app/documents/AppConfig.h"
#include "app/documents/LanguageText.h"
#include "app/ui/AutostartEntry.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/Dialogs.h"
#include "app/ui/FactoryRestore.h"
#include "app/ui/MainIds.h"
#include "platform/Paths.h"
#include "platform/UserRegistry.h"
#include "platform/ui/WindowSystem.h"
#include "trellis/controls/CArea.h"
#include "trellis/controls/CCheckButton.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/CRadioButton.h"
#include "trellis/controls/CTextButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"
#include "trellis/core/PaintManager.h"

#include <filesystem>

using namespace DUI;

namespace {

// Language texts.
constexpr int kCaptionText = 11;
constexpr int kStatusAutostartFailed = 647;
constexpr int kNoMouseSettingsText = 902;
constexpr int kNoticeTitle = 57;
constexpr int kRestoreText = 611;
constexpr int kLanguageText = 600;
constexpr int kStartupText = 603;
constexpr int kStartWithSessionText = 604;
constexpr int kStartInTrayText = 605;
constexpr int kClosingText = 607;
constexpr int kCloseHidesText = 608;
constexpr int kCloseExitsText = 609;
constexpr int kInfoText = 2;
constexpr int kWebsiteText = 3;
constexpr int kFeedbackText = 615;
constexpr int kQuestionsText = 616;
constexpr int kMouseSettingsText = 648;

// Colours are given as ARGB for the MText controls and as COLORREF for the separator lines.
constexpr ARGB kCaptionColour = 0xFFFFFFFF;
constexpr ARGB kStatusColour = 0xFF00C800;
const COLORREF kSeparatorColour(0xE6E6E6);
// The interface font after a language change: the alias file maps it per script.
constexpr const wchar_t* kInterfaceFont = L"Segoe UI";

struct LanguageEntry
{
    int id;
    const wchar_t* name;
};
// The list's order and each language's own name.
constexpr LanguageEntry kLanguages[] = {
    {2052, L"简体中文"}, {1033, L"English"},         {1028, L"繁体中文"}, {1041, L"日本語にほんご"},
    {1042, L"한국어"},   {1058, L"Українська Мова"}, {1054, L"ภาษาไทย"},
};

struct TextEntry
{
    unsigned id;
    int text;
};
// Pairs each control with its language text id; OnLanguageChanged walks this table, so a new
// translated control needs a row here.
constexpr TextEntry kTexts[] = {
    {SettingsPage::Caption, kCaptionText},
    {SettingsPage::RestoreButton, kRestoreText},
    {SettingsPage::LanguageLabel, kLanguageText},
    {SettingsPage::StartupLabel, kStartupText},
    {SettingsPage::StartWithSession, kStartWithSessionText},
    {SettingsPage::StartInTray, kStartInTrayText},
    {SettingsPage::ClosingLabel, kClosingText},
    {SettingsPage::CloseHides, kCloseHidesText},
    {SettingsPage::CloseExits, kCloseExitsText},
    {SettingsPage::InfoText, kInfoText},
    {SettingsPage::WebsiteLink, kWebsiteText},
    {SettingsPage::FeedbackLink, kFeedbackText},
    {SettingsPage::QuestionsLink, kQuestionsText},
    {SettingsPage::MouseSettingsButton, kMouseSettingsText},
};

// exit_mode and autorun_minimize live under the same device name that AutostartEntry is built
// with.
std::wstring RegistryKey()
{
    return platform::DeviceName();
}

} // namespace

std::vector<int> SettingsPage::OfferedLanguages()
{
    const std::set<int> available = AppConfig::Instance().AvailableLanguages();
    std::vector<int> offered;
    // The error_code overload makes a file that cannot be checked count as absent instead of
    // throwing.
    std::error_code error;
    for (const LanguageEntry& entry : kLanguages)
        if (available.count(entry.id) && std::filesystem::is_regular_file(LanguageFilePath(entry.id), error))
            offered.push_back(entry.id);
    return offered;
}

std::wstring SettingsPage::LanguageName(int languageId)
{
    for (const LanguageEntry& entry : kLanguages)
        if (entry.id == languageId) return entry.name;
    // An id missing from the table still gets an entry, shown as its number, e.g. 1234 shows
    // "1234".
    return std::to_wstring(languageId);
}

void SettingsPage::Build(MTabLayout& panel, PageContext& context)
{
    m_panel = &panel;
    m_context = &context;
    if (auto* back = static_cast<MPicture*>(panel.CreateArea(L"MPicture", Background, CRect(), L"", 1, 1))) {
        back->SetImage(L"img_area_bkg.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME_MID, 0);
        back->SetShowModeMID(10, 50, 260, 10);
    }
    if (auto* button =
            static_cast<CImageButton*>(panel.CreateControl(L"CImageButton", ReturnButton, CRect())))
        button->SetImage(L"img_return.png", 4);
    if (auto* caption = static_cast<MText*>(panel.CreateArea(L"MText", Caption, CRect(), L"", 1, 0))) {
        caption->SetTextColor(kCaptionColour);
        caption->SetFontWidth(18);
    }
    if (auto* status = static_cast<MText*>(panel.CreateArea(L"MText", StatusText, CRect(), L"", 1, 0)))
        status->SetTextColor(Color(kStatusColour));
    // Both buttons share one look; OnMessage tells them apart by id.
    for (unsigned id : {RestoreButton, MouseSettingsButton})
        if (auto* button = static_cast<MButton*>(panel.CreateControl(L"MButton", id, CRect()))) {
            button->SetImage(L"img_button.png", 4);
            button->SetAlignment(DT_CENTER, DT_VCENTER);
        }
    for (unsigned id : {LanguageLabel, StartupLabel, ClosingLabel, InfoText})
        panel.CreateArea(L"MText", id, CRect(), L"", 1, 0);
    if (auto* list = static_cast<MComboBox*>(panel.CreateControl(L"MComboBox", LanguageList, CRect()))) {
        list->SetImage(L"img_combobox.png", 4);
        // Each item's data is the language id, which Load selects through SelectData and
        // OnLanguageChosen reads back through GetCurData.
        for (int language : OfferedLanguages())
            list->AddItem(LanguageName(language), language);
    }
    for (unsigned id : {StartWithSession, StartInTray})
        if (auto* check = static_cast<CCheckButton*>(panel.CreateControl(L"CCheckButton", id, CRect())))
            check->SetImage(L"btn_checkbox.png", 8);
    for (unsigned id : {Separator1, Separator2})
        if (auto* line = static_cast<CArea*>(panel.CreateArea(L"CArea", id, CRect(), L"", 1, 0)))
            line->SetTransparent(0, 0, kSeparatorColour);
    for (unsigned id : {CloseHides, CloseExits})
        if (auto* radio = static_cast<CRadioButton*>(panel.CreateControl(L"CRadioButton", id, CRect()))) {
            radio->SetImage(L"btn_radiobox.png", 8);
            // The shared group name ties the two radios together, so checking one clears the
            // other.
            radio->SetGroupName(L"IDC_SET_STC_EXITMODE");
        }
    for (unsigned id : {WebsiteLink, FeedbackLink, QuestionsLink})
        panel.CreateControl(L"CTextButton", id, CRect());
    // Texts are applied before Load, and both run only after every control exists, because SetText
    // and SetChecked silently skip ids that have no control.
    OnLanguageChanged();
    Load();
}

void SettingsPage::Layout(const CRect&, float)
{
    // Layout is a no-op until Build has set the panel; the client rectangle and scale are ignored,
    // so these offsets do not grow with the window.
    if (!m_panel) return;
    const CRect a = m_panel->GetRect();
    const int left = a.left + 60, top = a.top;
    auto place = [&](unsigned id, CRect r) {
        if (MControl* c = m_panel->GetControl(id)) c->SetRect(r);
    };
    place(Background, a);
    place(ReturnButton, CRect(a.left + 20, top + 14, a.left + 52, top + 46));
    place(Caption, CRect(a.left + 64, top + 14, a.left + 464, top + 46));
    place(LanguageLabel, CRect(left, top + 76, left + 400, top + 104));
    place(LanguageList, CRect(left, top + 108, left + 260, top + 140));
    place(Separator1, CRect(left, top + 160, a.right - 60, top + 161));
    place(StartupLabel, CRect(left, top + 176, left + 400, top + 204));
    place(StartWithSession, CRect(left, top + 210, left + 500, top + 236));
    place(StartInTray, CRect(left + 28, top + 242, left + 528, top + 268));
    place(Separator2, CRect(left, top + 288, a.right - 60, top + 289));
    place(ClosingLabel, CRect(left, top + 304, left + 400, top + 332));
    place(CloseHides, CRect(left, top + 338, left + 300, top + 364));
    place(CloseExits, CRect(left + 320, top + 338, left + 620, top + 364));
    place(RestoreButton, CRect(left, top + 392, left + 220, top + 428));
    place(MouseSettingsButton, CRect(left + 240, top + 392, left + 500, top + 428));
    place(StatusText, CRect(left, top + 440, a.right - 60, top + 468));
    // The info line and links are anchored to the panel's bottom edge, while everything above them
    // hangs from its top.
    place(InfoText, CRect(left, a.bottom - 86, a.right - 60, a.bottom - 60));
    place(WebsiteLink, CRect(left, a.bottom - 54, left + 200, a.bottom - 26));
    place(FeedbackLink, CRect(left + 220, a.bottom - 54, left + 420, a.bottom - 26));
    place(QuestionsLink, CRect(left + 440, a.bottom - 54, left + 640, a.bottom - 26));
}

void SettingsPage::Load()
{
    if (!m_panel) return;
    if (auto* list = dynamic_cast<MComboBox*>(m_panel->GetControl(LanguageList)))
        list->SelectData(CurrentLanguage());
    // The tray option only means something when the session starts the program, so it is enabled,
    // and shown checked, only while the autostart entry exists and the registry value is 1.
    const bool autostart = AutostartEntry(platform::DeviceName()).Exists();
    SetChecked(StartWithSession, autostart);
    if (MControl* tray = m_panel->GetControl(StartInTray)) tray->SetEnabled(autostart ? 1 : 0);
    SetChecked(StartInTray,
               autostart && platform::UserRegistry::ReadInt(RegistryKey(), L"autorun_minimize") == 1);
    const bool hides = platform::UserRegistry::ReadInt(RegistryKey(), L"exit_mode") == 1;
    // Any exit_mode other than 1, including a missing value, selects CloseExits.
    SetChecked(hides ? CloseHides : CloseExits, true);
}

bool SettingsPage::OnMessage(int id, int code, WPARAM, LPARAM)
{
    if (!m_context) return false;
    // Every owned id returns true even for other notification codes, so they count as handled, but
    // only a click changes anything.
    const bool commit = code == NOTIFY_CLICK;
    switch (id) {
    case ReturnButton:
        if (commit) m_context->nav.CloseSettingsPage();
        return true;
    case LanguageList:
        if (commit) OnLanguageChosen();
        return true;
    case StartWithSession:
        if (commit) OnStartWithSession();
        return true;
    case StartInTray:
        if (commit) OnStartInTray();
        return true;
    case CloseHides:
    case CloseExits:
        if (commit)
            platform::UserRegistry::WriteValue(RegistryKey(), L"exit_mode",
                                               Checked(CloseHides) ? L"1" : L"0");
        return true;
    case RestoreButton:
        if (commit) RestoreFactorySettings(*m_context);
        return true;
    case MouseSettingsButton:
        if (commit && !m_context->shell.OpenMouseSettings())
            m_context->dialogs.ShowMessageBox(LanguageText(kNoMouseSettingsText), LanguageText(kNoticeTitle));
        return true;
    case WebsiteLink:
    case FeedbackLink:
    case QuestionsLink:
        if (commit) {
            const SoftwareInfo software = AppConfig::Instance().Software();
            const std::wstring url = id == WebsiteLink    ? software.website
                                     : id == FeedbackLink ? software.feedback
                                                          : software.qa;
            // A link the configuration leaves empty does nothing.
            if (!url.empty()) m_context->shell.OpenUrl(url);
        }
        return true;
    default:
        return false;
    }
}

void SettingsPage::OnLanguageChosen()
{
    auto* list = dynamic_cast<MComboBox*>(m_panel->GetControl(LanguageList));
    // Nothing happens with no selection, a non-positive id or the language already in use, so
    // picking the current entry again sends no refresh.
    if (!list || list->GetCurSel() < 0) return;
    const int language = list->GetCurData();
    if (language <= 0 || language == CurrentLanguage()) return;
    // The language is stored and the text language and font are switched before the refresh is
    // sent, so the pages re-read their texts in the new language.
    ChangeLanguage(language);
    platform::ui::SetTextLanguage(language);
    Manager::SetFontName(kInterfaceFont);
    // Every window re-reads its texts: the main window and its pages answer this message.
    if (PaintManager* manager = m_panel->GetManager())
        platform::ui::SendMessage(manager->GetPaintWnd(), mainids::LanguageRefresh, 0, 0);
}

void SettingsPage::OnStartWithSession()
{
    // Checking enables the tray option and writes the entry. Unchecking clears and disables the
    // tray option and resets autorun_minimize to 0, so a later re-check starts out of the tray.
    if (Checked(StartWithSession)) {
        if (MControl* tray = m_panel->GetControl(StartInTray)) tray->SetEnabled(1);
        WriteAutostart();
        return;
    }
    SetChecked(StartInTray, false);
    if (MControl* tray = m_panel->GetControl(StartInTray)) tray->SetEnabled(0);
    platform::UserRegistry::WriteValue(RegistryKey(), L"autorun_minimize", L"0");
    // A failed removal leaves the failure text on the status line; success clears it.
    if (!AutostartEntry(platform::DeviceName()).Remove()) {
        ShowStatus(kStatusAutostartFailed);
        return;
    }
    ShowStatus(0);
}

void SettingsPage::OnStartInTray()
{
    // The registry value is written even while autostart is off, though Load shows the tray option
    // checked only when an entry exists.
    platform::UserRegistry::WriteValue(RegistryKey(), L"autorun_minimize",
                                       Checked(StartInTray) ? L"1" : L"0");
    // The entry carries -hide exactly while the start should stay in the tray.
    if (Checked(StartWithSession)) WriteAutostart();
}

void SettingsPage::WriteAutostart()
{
    const std::string program = AutostartEntry::RunningProgram();
    // An empty program path counts as a failure just as a failed write does, and success clears
    // any earlier failure text.
    if (program.empty() || !AutostartEntry(platform::DeviceName()).Write(program, Checked(StartInTray))) {
        ShowStatus(kStatusAutostartFailed);
        return;
    }
    ShowStatus(0);
}

void SettingsPage::ShowStatus(int textId)
{
    // Keeping the id instead of the text lets OnLanguageChanged show the same status in a new
    // language; 0 means an empty line.
    m_statusText = textId;
    SetText(StatusText, textId ? LanguageText(textId) : std::wstring());
}

void SettingsPage::OnLanguageChanged()
{
    if (!m_panel) return;
    for (const TextEntry& entry : kTexts)
        SetText(entry.id, LanguageText(entry.text));
    SetText(StatusText, m_statusText ? LanguageText(m_statusText) : std::wstring());
}

void SettingsPage::SetText(unsigned id, const std::wstring& text)
{
    // Controls that are not MControlFont, or ids without a control, are skipped without notice.
    if (auto* c = dynamic_cast<MControlFont*>(m_panel->GetControl(id))) c->SetTitle(text);
}

bool SettingsPage::Checked(unsigned id)
{
    auto* check = dynamic_cast<CCheckButton*>(m_panel->GetControl(id));
    // A missing control, or any check state other than 1, reads as unchecked.
    return check && check->GetCheck() == 1;
}

void SettingsPage::SetChecked(unsigned id, bool checked)
{
    if (auto* check = dynamic_cast<CCheckButton*>(m_panel->GetControl(id))) check->SetCheck(checked ? 1 : 0);
}

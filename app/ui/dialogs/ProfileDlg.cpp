/*
 * Builds and drives the profile pop-up. InitUI fills a list from the store's profiles and selects
 * the active one. OnMessage turns list clicks into choices, stores in-place renames, and turns
 * button clicks into import or export. Every way of closing goes through Finish. Finish runs once,
 * drops the list focus so an open rename ends first, and posts a pending rename as a Chosen result
 * unless that same result is about to be posted. It then posts the request and closes.
 */
#include "app/ui/dialogs/ProfileDlg.h"

#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/dialogs/DialogParts.h"
#include "app/ui/dialogs/ProfileNames.h"
#include "trellis/controls/DListBox.h"
#include "trellis/controls/MPicture.h"
#include "trellis/core/Manager.h"

using namespace DUI;
namespace ws = platform::ui;

namespace {

constexpr int kImportText = 26;
constexpr int kExportText = 27;
constexpr int kListTextSize = 14;
constexpr int kFrameMargin = 10;
constexpr int kListFrames = 2;
// Longer names do not fit the profile button; the store takes no more, so the rest is dropped.
constexpr size_t kMaxNameLength = SettingsStore::kMaxProfileNameLength;

// Strips leading and trailing blanks and tabs, then cuts the result to kMaxNameLength. L"  Work  "
// gives L"Work", and an all-blank name gives an empty string, which the rename handler refuses.
std::wstring TrimmedName(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L" \t");
    // When first is not npos, last is at or after first, so the length is at least 1.
    return text.substr(first, last - first + 1).substr(0, kMaxNameLength);
}

} // namespace

CRect ProfileDlg::RectAboveButton(const CRect& b)
{
    // The pop-up keeps the button's left and right edges. For a button whose top is at y 500, it
    // spans y 290 to 495.
    return CRect(b.left, b.top - kHeightAboveButton, b.right, b.top - kGapAboveButton);
}

void ProfileDlg::Run(MWindow* owner, const CRect& screenRect)
{
    // With no owner, m_notify stays 0, and Post sends nothing for the whole run.
    m_notify = owner ? owner->GetSafeHwnd() : 0;
    if (!Create(m_notify, L"ProfileDlg", kDialogStyle, WS_EX_TOOLWINDOW, screenRect)) return;
    ShowModal(SW_SHOWNA);
}

void ProfileDlg::InitUI(CRect client)
{
    const int w = client.Width(), h = client.Height();
    // The list is inset 10 px and leaves 45 px at the bottom for the two buttons, which sit from
    // h-35 to h-7.
    const CRect listRect(10, 10, w - 10, h - 45);
    if (auto* frame = static_cast<MPicture*>(CreateArea(L"MPicture", Frame, listRect))) {
        frame->SetImage(L"img_area_content.png", 1);
        frame->SetShowMode(SHOW_MODE_FRAME, kFrameMargin);
    }
    auto* list = static_cast<DListBox*>(CreateControl(L"DListBox", List, listRect));
    if (list) {
        list->SetImage(L"img_list_bkg.png", kListFrames);
        list->SetFont(Manager::GetFontName(), kListTextSize, FontStyleRegular);
        list->SetAlignment(DT_CENTER, DT_VCENTER);
        list->EnableShowEdit(1);
        std::vector<ProfileRecord> profiles;
        m_store.LoadProfiles(profiles);
        for (const ProfileRecord& p : profiles) {
            // The item data holds the profile number, which SelectedProfile and the rename handler
            // read back. The row of the active profile becomes the selection.
            const int row = list->AddString(ShownProfileName(p.name), p.profile, -1);
            if (p.profile == m_activeProfile) list->SetCurSel(row);
        }
    }
    AddTextButton(*this, ImportButton, CRect(10, h - 35, w / 2 - 5, h - 7), LanguageText(kImportText));
    AddTextButton(*this, ExportButton, CRect(w / 2 + 5, h - 35, w - 10, h - 7), LanguageText(kExportText));
}

int ProfileDlg::SelectedProfile()
{
    auto* list = dynamic_cast<DListBox*>(GetControl(List));
    // Returns 0 when there is no list or no selection. A list click with 0 is not a choice, but
    // import and export still post it.
    if (!list || list->GetCurSel() < 0) return 0;
    return int(list->GetItemData(list->GetCurSel()));
}

void ProfileDlg::Post(int request, int profile)
{
    if (m_notify) ws::PostMessage(m_notify, kResultMessage, WPARAM(request), LPARAM(profile));
}

void ProfileDlg::DropListFocus()
{
    // Taking the focus away ends a rename that is still open, which stores it first.
    if (MControl* list = GetControl(List)) list->SetControlFocus(0);
}

void ProfileDlg::Finish(int request, int profile)
{
    // Deactivation can follow a choice or Esc; without this flag a second close would post again.
    if (m_done) return;
    m_done = true;
    // Runs before the rename check below, so a rename still open is ended before m_nameChanged is
    // read.
    DropListFocus();
    // After renaming profile 3, clicking profile 3 posts one Chosen 3. Clicking profile 5 instead
    // posts Chosen 3 and then Chosen 5, and Import posts Chosen 3 and then Import.
    if (m_nameChanged && (request != Chosen || profile != m_editedProfile)) Post(Chosen, m_editedProfile);
    // A request of -1, from deactivation or Esc, posts nothing beyond a pending rename.
    if (request >= 0) Post(request, profile);
    DoOK();
}

int ProfileDlg::OnMessage(unsigned id, unsigned code, unsigned, int lParam)
{
    switch (id) {
    case List:
        if (code == NOTIFY_CLICK) {
            if (auto* list = dynamic_cast<DListBox*>(GetControl(List)); list && list->GetEditingItem() >= 0)
                return 1; // a click that opened or sits in the editor is not a choice
            if (const int profile = SelectedProfile()) Finish(Chosen, profile);
            return 1;
        }
        if (code == NOTIFY_EDIT_END) {
            auto* list = dynamic_cast<DListBox*>(GetControl(List));
            // lParam is the row whose editor just closed.
            if (!list || lParam < 0) return 1;
            const int profile = int(list->GetItemData(lParam));
            const std::wstring name = TrimmedName(list->GetItemText(lParam));
            // Only a rename the store accepts is remembered for Finish. Profile 0 and empty names
            // never reach the store.
            if (profile > 0 && !name.empty() && m_store.RenameProfile(profile, name)) {
                m_editedProfile = profile;
                m_nameChanged = true;
            }
            // An empty name is refused: the row shows the stored name again.
            std::wstring stored;
            // Whether stored or refused, the row is rewritten from the store. It therefore shows
            // the trimmed name, or the old one, and default names in the current language.
            if (profile > 0 && m_store.GetProfileName(profile, stored))
                list->ModifyItemString(lParam, ShownProfileName(stored));
            return 1;
        }
        return 1;
    case ImportButton:
    case ExportButton:
        // Both buttons post the selected profile, which is 0 when no row is selected.
        if (code == NOTIFY_CLICK) Finish(id == ImportButton ? Import : Export, SelectedProfile());
        return 1;
    default:
        return 0;
    }
}

int ProfileDlg::OnNcActivate(int active)
{
    // Losing activation, such as a click elsewhere, closes the pop-up without a request.
    if (!active) Finish(-1, 0);
    return 0;
}

LRESULT ProfileDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        auto* list = dynamic_cast<DListBox*>(GetControl(List));
        // While a row is being edited, Esc goes on to the base dialog and does not close the
        // pop-up.
        if (!list || list->GetEditingItem() < 0) {
            Finish(-1, 0);
            return 0;
        }
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

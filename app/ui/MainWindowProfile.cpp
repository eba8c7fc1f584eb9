// The profile button: its name, the pop-up above it and what the pop-up answers (choose,
// rename, import, export).
#include "app/ui/DeviceMainDlg.h"

#include "app/ModelSelection.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/AppConfig.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/Dialogs.h"
#include "app/ui/FactoryRestore.h"
#include "app/ui/MainIds.h"
#include "app/ui/ProfileTransfer.h"
#include "app/ui/UpdatePrompt.h"
#include "app/ui/dialogs/ProfileDlg.h"
#include "app/ui/dialogs/ProfileNames.h"
#include "app/ui/pages/ButtonPage.h"
#include "app/ui/pages/DevicePage.h"
#include "app/ui/pages/DpiPage.h"
#include "app/ui/pages/HomePage.h"
#include "app/ui/pages/LightingPage.h"
#include "app/ui/pages/MacroPage.h"
#include "app/ui/pages/SettingsPage.h"
#include "platform/DeviceNotifier.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/UserRegistry.h"
#include "trellis/controls/CIconButton.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/CTextButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MTabCtrl.h"
#include "trellis/controls/MText.h"
#include "trellis/core/MRender.h"
#include "trellis/core/Manager.h"
#include "trellis/widgets/BatteryCtrl.h"
#include "trellis/widgets/CDeviceList.h"

using namespace DUI;
using namespace mainids;
namespace ws = platform::ui;

// The stored name, passed through ShownProfileName, becomes the title only when a profile above
// zero is chosen, the settings database is open and the store has a name for it. In every other
// case the title is a fixed language text.
void DeviceMainDlg::ShowProfileName()
{
    // The dynamic_cast yields null when the control is missing or of another type. The title is
    // then left as it was.
    auto* button = dynamic_cast<MControlFont*>(Control(ProfileButton));
    if (!button) return;
    std::wstring name;
    if (m_session.profile > 0 && m_store.IsDatabaseOpen() && m_store.GetProfileName(m_session.profile, name))
        button->SetTitle(ShownProfileName(name));
    else
        button->SetTitle(LanguageText(61));
}

void DeviceMainDlg::OnProfileButton()
{
    // Without a connected mouse only a message box shows, and no pop-up opens.
    if (!m_session.connected) {
        m_dialogs.ShowMessageBox(LanguageText(576), LanguageText(57));
        return;
    }
    MControl* button = Control(ProfileButton);
    if (!button) return;
    // The button's rectangle is in client coordinates. RectAboveButton gets it after the
    // conversion to screen coordinates, so the pop-up lands above the button wherever the window
    // is.
    CRect screen = button->GetRect();
    ClientToScreen(screen);
    // The pop-up answers with ProfileResult posts.
    ProfileDlg popup(m_store, m_session.profile);
    popup.Run(this, ProfileDlg::RectAboveButton(screen));
}

void DeviceMainDlg::OnProfileResult(WPARAM wParam, LPARAM lParam)
{
    const bool hasLighting = m_session.description && m_session.description->hasLighting;
    // wParam tells Import and Export apart. For any other value, lParam carries the profile that
    // was chosen or renamed.
    if (wParam == ProfileDlg::Import) {
        // Without a model description, the import gets an empty list of factory assignments.
        const std::vector<KeyAssignmentRecord> factoryButtons =
            m_session.description ? m_session.description->defaultAssignments
                                  : std::vector<KeyAssignmentRecord>{};
        // A cancelled or failed import returns here, so nothing is written to the mouse and the
        // pages keep what they show.
        if (ProfileTransfer(m_dialogs).Import(m_session.profile, hasLighting, factoryButtons) !=
            ProfileTransfer::Done)
            return;
        ShowProfileName();
        m_worker->Enqueue(DeviceTask::WriteProfile);
        LoadPages();
        return;
    }
    if (wParam == ProfileDlg::Export) {
        auto* button = dynamic_cast<MControlFont*>(Control(ProfileButton));
        // An lParam above zero picks the profile whose key assignments are exported; zero or below
        // falls back to the current profile. The button's title becomes the suggested file name.
        ProfileTransfer(m_dialogs).Export(int(lParam) > 0 ? int(lParam) : m_session.profile,
                                          m_session.profile, button ? button->GetTitle() : std::wstring(),
                                          hasLighting);
        return;
    }
    const int profile = int(lParam);
    std::wstring name;
    // A profile of zero or below, or one the store has no name for, is ignored.
    if (profile <= 0 || !m_store.GetProfileName(profile, name)) return;
    if (profile == m_session.profile) {
        // Only renamed: the mouse already holds this profile.
        ShowProfileName();
        return;
    }
    // The store, the session and the worker all take the new profile before the WriteProfile task
    // is queued. The worker therefore writes the newly chosen profile, and the reloaded pages read
    // it too.
    m_store.SetActiveProfile(profile);
    m_session.profile = profile;
    m_worker->SetProfile(profile);
    ShowProfileName();
    m_worker->Enqueue(DeviceTask::WriteProfile);
    LoadPages();
}

#pragma once
// The profile pop-up above the profile button: the list of profiles (the active one selected,
// renamed in place), import and export. It answers its owner with message 1705: wParam 0 and
// the chosen (or just renamed) profile, 1 import, 2 export with the selected profile. It closes
// when the user chooses, presses a button, or clicks anywhere else.
#include "trellis/core/MDialog.h"

class SettingsStore;

class ProfileDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        Frame = 30,
        List = 31,
        ImportButton = 32,
        ExportButton = 33
    };
    enum Request : int
    {
        Chosen = 0,
        Import = 1,
        Export = 2
    };
    static constexpr DUI::UINT kResultMessage = 1705;
    // The pop-up spans the button's width from this far above its top to kGapAboveButton above.
    static constexpr int kHeightAboveButton = 210;
    static constexpr int kGapAboveButton = 5;

    ProfileDlg(SettingsStore& store, int activeProfile) : m_store(store), m_activeProfile(activeProfile) {}

    // The pop-up's screen rectangle for a profile button at buttonScreen.
    static DUI::CRect RectAboveButton(const DUI::CRect& buttonScreen);
    // Runs the pop-up over owner (which receives the 1705 posts) at screenRect.
    void Run(DUI::MWindow* owner, const DUI::CRect& screenRect);

    void InitUI(DUI::CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    int OnNcActivate(int active) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Popup; }

private:
    void Post(int request, int profile);
    void DropListFocus();
    // Posts the renamed profile first, so the owner shows its new name, then closes.
    void Finish(int request, int profile);
    int SelectedProfile();

    SettingsStore& m_store;
    int m_activeProfile;
    DUI::HWND m_notify = 0;
    int m_editedProfile = 0;
    bool m_nameChanged = false;
    bool m_done = false;
};

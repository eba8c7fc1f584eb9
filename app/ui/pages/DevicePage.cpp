/*
 * Builds and runs the device page: a caption over three framed sections for firmware update,
 * driver update and factory restore. Build creates the controls and fills their texts through
 * OnLanguageChanged. Layout sizes everything from the panel's rectangle. ShowFirmware turns the
 * shared session's firmware state into the firmware line and the enabled state of its update
 * button, and Load, OnLanguageChanged and Build all reach it. OnMessage turns button clicks into a
 * queued firmware task, a message box or the factory restore.
 */
#include "app/ui/pages/DevicePage.h"

#include "app/device/DeviceTaskWorker.h"
#include "app/documents/AppConfig.h"
#include "app/documents/LanguageText.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/Dialogs.h"
#include "app/ui/FactoryRestore.h"
#include "trellis/controls/CRoundArea.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"

using namespace DUI;

namespace {

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kRoundOutline = 0x40FFFFFF;
// Layout inside the panel: a caption band, then three sections one below the other.
constexpr int kCaptionHeight = 50;
// Section tops from the panel top are 70, 220 and 370, since each step adds 130 + 20.
constexpr int kSectionTop = 70;
constexpr int kSectionHeight = 130;
constexpr int kSectionGap = 20;
constexpr int kSectionInset = 20;

// Language texts.
constexpr int kPageTitle = 76;
constexpr int kFirmwareUpdateTitle = 551;
constexpr int kDriverUpdateTitle = 552;
constexpr int kRestoreTitle = 558;
constexpr int kUpdateButton = 578;
constexpr int kUpToDate = 580;
constexpr int kNewVersion = 582;
constexpr int kFirmwareVersion = 16;
constexpr int kSoftwareVersion = 17;

} // namespace

// Does nothing before Build, or when the id names no control that has a title.
void DevicePage::SetText(unsigned id, const std::wstring& text)
{
    if (!m_panel) return;
    if (auto* control = dynamic_cast<MControlFont*>(m_panel->GetControl(id))) control->SetTitle(text);
}

void DevicePage::Build(MTabLayout& panel, PageContext& context)
{
    m_panel = &panel;
    m_context = &context;
    if (auto* back = static_cast<MPicture*>(panel.CreateControl(L"MPicture", Background, CRect()))) {
        back->SetImage(L"img_area_bkg.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME_MID, 0);
        back->SetShowModeMID(10, 50, 260, 10);
    }
    if (auto* caption = static_cast<MPicture*>(panel.CreateControl(L"MPicture", Caption, CRect()))) {
        caption->SetImage(L"img_area_caption.png", 1);
        caption->SetShowMode(SHOW_MODE_FRAME, 10);
    }
    if (auto* title = static_cast<MText*>(panel.CreateControl(L"MText", Title, CRect()))) {
        title->SetTextColor(kWhite);
        title->SetFontWidth(18);
    }
    // The order of pushes into m_frames matters: Layout finds a control's section from its
    // position in the vector.
    for (unsigned id : {FirmwareFrame, DriverFrame, RestoreFrame})
        if (auto* frame = static_cast<MPicture*>(panel.CreateControl(L"MPicture", id, CRect()))) {
            frame->SetImage(L"img_area_content.png", 1);
            frame->SetShowMode(SHOW_MODE_FRAME, 10);
            m_frames.push_back(frame);
        }
    for (unsigned id : {FirmwareFrame, DriverFrame, RestoreRound})
        if (auto* round = static_cast<CRoundArea*>(panel.CreateControl(L"CRoundArea", id, CRect()))) {
            round->SetColor(Color(kRoundOutline));
            m_frames.push_back(round);
        }
    for (unsigned id : {FirmwareTitle, DriverTitle, RestoreTitle, FirmwareLine, DriverLine})
        if (auto* text = static_cast<MText*>(panel.CreateControl(L"MText", id, CRect()))) {
            text->SetTextColor(kWhite);
            // Ids not above RestoreTitle get width 16 and the two lines get 14, so this relies on
            // the order of the id values.
            text->SetFontWidth(id <= RestoreTitle ? 16 : 14);
        }
    for (unsigned id : {FirmwareUpdate, DriverUpdate, RestoreDefaults})
        if (auto* button = static_cast<MButton*>(panel.CreateControl(L"MButton", id, CRect()))) {
            button->SetImage(L"img_button.png", 4);
            button->SetFontWidth(16);
        }
    // Nothing to update to before a version check said so.
    if (MControl* update = panel.GetControl(FirmwareUpdate)) update->SetEnabled(0);
    // Fills every text and sets the firmware state once the controls exist.
    OnLanguageChanged();
}

void DevicePage::Layout(const CRect&, float)
{
    if (!m_panel) return;
    const CRect a = m_panel->GetRect();
    auto place = [this](unsigned id, const CRect& r) {
        if (MControl* c = m_panel->GetControl(id)) c->SetRect(r);
    };
    place(Background, a);
    place(Caption, CRect(a.left, a.top, a.right, a.top + kCaptionHeight));
    place(Title, CRect(a.left + 20, a.top, a.right - 20, a.top + kCaptionHeight));
    // m_frames: the three pictures, then the three round outlines, section by section.
    for (size_t i = 0; i < m_frames.size(); ++i) {
        const int section = int(i % 3);
        const int top = a.top + kSectionTop + section * (kSectionHeight + kSectionGap);
        m_frames[i]->SetRect(
            CRect(a.left + kSectionInset, top, a.right - kSectionInset, top + kSectionHeight));
    }
    const unsigned titles[] = {FirmwareTitle, DriverTitle, RestoreTitle};
    // The 0 marks the restore section, which has no version line.
    const unsigned lines[] = {FirmwareLine, DriverLine, 0};
    const unsigned buttons[] = {FirmwareUpdate, DriverUpdate, RestoreDefaults};
    for (int section = 0; section < 3; ++section) {
        const int top = a.top + kSectionTop + section * (kSectionHeight + kSectionGap);
        // Content sits 24 pixels inside the frame. Texts stop 240 from the right edge, and the
        // 200-wide button sits at top + 45..85, centred in the 130-high section.
        const int left = a.left + kSectionInset + 24, right = a.right - kSectionInset - 24;
        place(titles[section], CRect(left, top + 18, right - 240, top + 50));
        if (lines[section]) place(lines[section], CRect(left, top + 62, right - 240, top + 92));
        place(buttons[section], CRect(right - 200, top + 45, right, top + 85));
    }
}

// Only the firmware part depends on the session, so that is all Load refreshes.
void DevicePage::Load()
{
    ShowFirmware();
}

std::wstring DevicePage::FirmwareLineText(const DeviceSession& session)
{
    switch (session.firmware.updateState) {
    case FirmwareUpdateState::UpdateAvailable:
        return FormatDisplayedVersion(LanguageText(kNewVersion), session.firmware.latestVersion);
    case FirmwareUpdateState::UpToDate:
        return LanguageText(kUpToDate);
    default:
        // No answer yet (or none at all): say what the mouse runs, not that it is up to date.
        if (session.releaseNumber <= 0) return std::wstring();
        return FormatDisplayedVersion(LanguageText(kFirmwareVersion),
                                      FirmwareVersionText(session.releaseNumber));
    }
}

void DevicePage::ShowFirmware()
{
    if (!m_context || !m_panel) return;
    SetText(FirmwareLine, FirmwareLineText(m_context->session));
    // The button is enabled only when a newer firmware was reported.
    if (MControl* update = m_panel->GetControl(FirmwareUpdate))
        update->SetEnabled(
            m_context->session.firmware.updateState == FirmwareUpdateState::UpdateAvailable ? 1 : 0);
}

bool DevicePage::OnMessage(int id, int code, WPARAM, LPARAM)
{
    if (!m_context) return false;
    switch (id) {
    case FirmwareUpdate: {
        // Other notifications from this button are swallowed so that no later handler sees them.
        if (code != NOTIFY_CLICK) return true;
        const DeviceSession& session = m_context->session;
        // The task is queued only when the device description exists and names a firmware URL.
        // Otherwise the user is told the firmware is up to date.
        if (session.description && !session.description->firmwareUrl.empty())
            m_context->worker.Enqueue(DeviceTask::FirmwareUpdate);
        else
            m_context->dialogs.ShowMessageBox(LanguageText(kFirmwareUpdateTitle), LanguageText(kUpToDate));
        return true;
    }
    case RestoreDefaults:
        // The restore is handed to the shared factory-restore routine with the whole context.
        if (code == NOTIFY_CLICK) RestoreFactorySettings(*m_context);
        return true;
    case DriverUpdate:
        if (code == NOTIFY_CLICK)
            m_context->dialogs.ShowMessageBox(LanguageText(kDriverUpdateTitle), LanguageText(kUpToDate));
        return true;
    default:
        // Returning false leaves other ids to whoever called this.
        return false;
    }
}

void DevicePage::OnLanguageChanged()
{
    SetText(Title, LanguageText(kPageTitle));
    SetText(FirmwareTitle, LanguageText(kFirmwareUpdateTitle));
    SetText(DriverTitle, LanguageText(kDriverUpdateTitle));
    SetText(RestoreTitle, LanguageText(kRestoreTitle));
    // The version comes from the application config and gets a "v" prefix after the translated
    // label.
    SetText(DriverLine, LanguageText(kSoftwareVersion) + L": v" + AppConfig::Instance().Software().version);
    SetText(FirmwareUpdate, LanguageText(kUpdateButton));
    SetText(DriverUpdate, LanguageText(kUpdateButton));
    SetText(RestoreDefaults, LanguageText(kRestoreTitle));
    // The firmware line is rebuilt from language texts too, so it must follow a language change.
    ShowFirmware();
}

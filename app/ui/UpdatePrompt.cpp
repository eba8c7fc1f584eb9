/*
 * Offers a firmware update. Offer asks a yes/no question, then runs the modal dialog of that kind
 * while keeping a pointer to it, so OnProgress and CloseTip, called while it is open, reach it.
 * Each pointer is cleared when Run returns.
 */
#include "app/ui/UpdatePrompt.h"

#include "app/device/DeviceTaskWorker.h"
#include "app/documents/LanguageText.h"
#include "app/ui/Dialogs.h"
#include "app/ui/dialogs/UpdateProcessDlg.h"
#include "app/ui/dialogs/UpdateTipDlg.h"

namespace {

constexpr int kUpdateTitle = 551;
constexpr int kDownloadTitle = 581;
constexpr int kNewVersionText = 582;
constexpr int kUpdateNowText = 583;

} // namespace

UpdatePrompt::~UpdatePrompt() = default;

std::wstring UpdatePrompt::QuestionText(int kind, const std::wstring& latest)
{
    if (kind == Download)
        return LanguageText(kNewVersionText) + L":V" + latest + L", " + LanguageText(kUpdateNowText);
    // For Update, "104" gives first digit "1" and last two "04", shown as "V1.04"; a version
    // shorter than two characters is used whole as the tail.
    const std::wstring last = latest.size() >= 2 ? latest.substr(latest.size() - 2) : latest;
    return LanguageText(kNewVersionText) + L":V" + latest.substr(0, 1) + L"." + last + L", " +
           LanguageText(kUpdateNowText);
}

void UpdatePrompt::Offer(int kind, const std::wstring& latestVersion, DUI::MWindow* owner)
{
    if (kind != Download && kind != Update) return;
    // One offer at a time: a second check while the first window is open asks nothing.
    if (m_tip || m_progress) return;
    if (latestVersion.empty()) return;
    const int title = kind == Download ? kDownloadTitle : kUpdateTitle;
    if (!m_dialogs.ShowMessageBox(QuestionText(kind, latestVersion), LanguageText(title), Dialogs::OkCancel))
        return;
    if (kind == Update) {
        m_worker.Enqueue(DeviceTask::CloseUpdateTip);
        UpdateTipDlg tip;
        // The pointer names a local dialog and is valid only during Run; after it is cleared,
        // CloseTip does nothing.
        m_tip = &tip;
        tip.Run(owner);
        m_tip = nullptr;
        return;
    }
    UpdateProcessDlg progress;
    m_progress = &progress;
    progress.Run(owner);
    m_progress = nullptr;
}

void UpdatePrompt::OnProgress(int percent)
{
    if (m_progress) m_progress->SetProgress(percent);
}

void UpdatePrompt::CloseTip()
{
    if (m_tip) m_tip->Close();
}

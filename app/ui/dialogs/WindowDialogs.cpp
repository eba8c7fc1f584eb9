/*
 * Implements the desktop program's dialogs over one owner window. Message boxes, the colour
 * palette, file choice, macro key capture and About are each built on the stack per call and run
 * over the owner. The saving and DPI tips are made on first use, kept for reuse and released by
 * Shutdown, which the destructor also calls. ShowNoPrompts turns every question into "no" and
 * suppresses both tips.
 */
#include "app/ui/dialogs/WindowDialogs.h"

#include "app/device/HidDeviceManager.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/dialogs/AboutDlg.h"
#include "app/ui/dialogs/CUIMessageBox.h"
#include "app/ui/dialogs/DPIMsgDlg.h"
#include "app/ui/dialogs/FileDialogs.h"
#include "app/ui/dialogs/MousePaletteDlg.h"
#include "app/ui/dialogs/RecordEditDlg.h"
#include "app/ui/dialogs/SaveWaitDlg.h"

using namespace DUI;

WindowDialogs::WindowDialogs() = default;

WindowDialogs::~WindowDialogs()
{
    Shutdown();
}

void WindowDialogs::SetOwner(MWindow* owner, const DeviceSession* session)
{
    // The tips were created over the previous owner, so a new owner releases them and the next
    // request builds them again over it.
    if (owner != m_owner) Shutdown();
    m_owner = owner;
    m_session = session;
}

void WindowDialogs::Shutdown()
{
    // Each tip is shut down before its object is destroyed by reset. Calling Shutdown twice is
    // harmless because both pointers are null afterwards.
    if (m_dpiTip) m_dpiTip->Shutdown();
    if (m_savingTip) m_savingTip->Shutdown();
    m_dpiTip.reset();
    m_savingTip.reset();
}

void WindowDialogs::CloseTransientPopups()
{
    // Hidden, not destroyed: the next write shows the same tip again.
    if (m_savingTip && m_savingTip->GetSafeHwnd()) m_savingTip->ShowWindow(SW_HIDE);
}

bool WindowDialogs::ShowMessageBox(const std::wstring& text, const std::wstring& title, Buttons buttons)
{
    // With prompts off the caller always gets false, so an OK/Cancel question counts as cancelled.
    if (m_noPrompts) return false;
    const int type = buttons == OkCancel ? CUIMessageBox::Confirmation : CUIMessageBox::Notice;
    return ::ShowMessageBox(text, m_owner, title, type) == CUIMessageBox::ResultOk;
}

void WindowDialogs::ShowSavingTip()
{
    // A tip shows only when a session with a model description exists and that description asks
    // for it. A null session or description skips it.
    if (m_noPrompts || !m_session || !m_session->description || !m_session->description->showSaveTips) return;
    if (!m_savingTip) m_savingTip = std::make_unique<SaveWaitDlg>();
    // Restart is called only when CreateTip succeeds. A failed creation leaves the object in place
    // for the next attempt.
    if (m_savingTip->CreateTip(m_owner)) m_savingTip->Restart();
}

void WindowDialogs::ShowDpiTip(int dpi)
{
    if (m_noPrompts || !m_session || !m_session->description || !m_session->description->showDpiTips) return;
    if (!m_dpiTip) m_dpiTip = std::make_unique<DPIMsgDlg>();
    if (m_dpiTip->CreateTip(m_owner)) m_dpiTip->ShowDpiTip(dpi);
}

platform::ui::ColorRef WindowDialogs::ChooseColor(platform::ui::ColorRef current)
{
    MousePaletteDlg palette(current);
    return palette.Run(m_owner);
}

std::wstring WindowDialogs::AskFile(const FileDialogRequest& request)
{
    return ::AskFile(request, m_owner);
}

bool WindowDialogs::AskMacroKey(int& code, std::wstring& name)
{
    RecordEditDlg dialog;
    return dialog.Run(m_owner, code, name);
}

void WindowDialogs::ShowAbout()
{
    int release = 0;
    // The release number of mode 0 is shown in About. When it cannot be read the value is forced
    // to 0, so the dialog still opens.
    if (!HidDeviceManager::Instance().ReleaseNumberOfMode(0, release)) release = 0;
    AboutDlg about(release);
    about.Run(m_owner);
}

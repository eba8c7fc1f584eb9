#pragma once
// The one top-level window of Korvane: caption, footer, the vertical tab strip and one page at a
// time. It owns the pages (through the page table), the task worker and the observer that brings
// the worker's steps to the window thread, routes control notifications to the pages, and
// switches between the home page and the device pages as devices come, go and are chosen.
//
// Its definitions are split by job: DeviceMainDlg.cpp (start, end, messages), MainWindowControls
// (its own controls, texts and layout), MainWindowViews (which view shows what),
// MainWindowProfile (the profile button and pop-up), DeviceEventRouter (the device link's steps).
// ThreadMap.md says which thread owns what.
#include "app/device/DeviceTaskWorker.h"
#include "app/ui/DeviceEventRouter.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/MainLayout.h"
#include "app/ui/UiDeviceObserver.h"
#include "app/ui/pages/Page.h"
#include "trellis/core/MDialog.h"

#include <memory>
#include <vector>

class SettingsStore;
class Dialogs;
class UpdatePrompt;
class DesktopShell;
namespace platform {
class DeviceNotifier;
}
namespace DUI {
class CDeviceList;
class BatteryCtrl;
class MTabCtrl;
} // namespace DUI

class DeviceMainDlg : public DUI::MDialog, public MainWindowNav
{
public:
    struct Options
    {
        bool startWorker = true; // false: tests and screenshots run the tasks themselves
        int preferredModel = 0;  // --model
    };

    DeviceMainDlg(SettingsStore& store, Dialogs& dialogs, DesktopShell& shell, Options options);
    ~DeviceMainDlg() override;

    // Creates the window (borderless, the design size centred on the work area), hidden.
    bool CreateMain();
    // Shows it as "-hide" asks: hidden when a tray icon can bring it back, else minimised.
    void ShowAtStart(bool hide);
    // Watches device arrival and removal (the notifier is started here and stopped at the end).
    void SetDeviceNotifier(platform::DeviceNotifier* notifier) { m_notifier = notifier; }

    // Runs queued tasks on this thread until the queue is empty (no worker thread), then applies
    // what they posted. For tests and screenshots.
    void RunPendingTasks();
    // Makes the device link's queued calls on the window side now.
    void ApplyDeviceUpdates();
    // Leaves the program: tray icon gone, worker stopped, window destroyed (ends ShowModal).
    void EndProgram();
    bool Ended() const { return m_ended; }
    // The close button's action, by "exit_mode".
    void CloseByExitMode();
    // Page switch as a tab click does it.
    void SelectTab(int tabIndex);
    void OpenSettingsPage();

    // MainWindowNav
    void CloseSettingsPage() override;
    void ChooseListedDevice() override;
    void MacrosChanged() override;

    DeviceSession& Session() { return m_session; }
    DeviceTaskWorker& Worker() { return *m_worker; }
    UiDeviceObserver& Observer() { return m_observer; }
    // The window side of the device link (window thread).
    DeviceEventRouter& Events() { return m_events; }
    int CurrentPage() const { return m_currentPage; }
    int LastDeviceTab() const { return m_lastDeviceTab; }
    bool SettingsShown();
    Page* PageAt(size_t index) { return index < m_pages.size() ? m_pages[index].page.get() : nullptr; }
    // The page of one kind (null before the window is built).
    template <class T> T* FindPage()
    {
        for (PageSlot& slot : m_pages)
            if (auto* page = dynamic_cast<T*>(slot.page.get())) return page;
        return nullptr;
    }
    DUI::CDeviceList* DeviceList();
    // A control of the window or of a page by id (pages' controls included).
    DUI::MControl* Control(unsigned id);
    int PaintCount() const { return m_paints; }

    // MDialog
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    int OnInitDialog() override;
    void InitUI(DUI::CRect client) override;
    void UISize(DUI::CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    int OnNcActivate(int active) override { return 0; }
    int OnSize(DUI::UINT type, int cx, int cy) override;

private:
    friend class DeviceEventRouter;

    struct PageSlot
    {
        unsigned panelId;
        std::unique_ptr<Page> page;
        DUI::MTabLayout* panel = nullptr;
    };

    void BuildMainControls(const DUI::CRect& client);
    void BuildTabs();
    void ApplyTexts();
    // Every page fills its controls afresh from the store and the session.
    void LoadPages();
    void ShowDeviceView(int connectionMode);
    void ConfigureForModel();
    void UpdateConnectionTitle(int connectionMode);
    void OnProfileButton();
    void OnProfileResult(DUI::WPARAM wParam, DUI::LPARAM lParam);
    void ShowProfileName();
    void StopWorker();
    void Raise();
    void Show(unsigned id, bool visible);

    SettingsStore& m_store;
    Dialogs& m_dialogs;
    DesktopShell& m_shell;
    Options m_options;
    DeviceSession m_session;
    DeviceEventRouter m_events{*this};
    UiDeviceObserver m_observer;
    std::unique_ptr<DeviceTaskWorker> m_worker;
    PageContext m_context;
    std::unique_ptr<UpdatePrompt> m_updatePrompt;
    std::vector<unsigned> m_hiddenUnderSettings; // home-view controls the settings page covers
    std::vector<PageSlot> m_pages;
    platform::DeviceNotifier* m_notifier = nullptr;

    int m_currentPage = 1;
    int m_lastDeviceTab = 1;
    bool m_ended = false;
    bool m_built = false;
    int m_paints = 0;
    std::wstring m_websiteLink;
    std::wstring m_feedbackLink;
    std::wstring m_questionLink;
};

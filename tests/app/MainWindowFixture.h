#pragma once
// The real main window on the headless window system, with a real settings store in a private
// home, the virtual mouse behind a real task worker (run on the test thread, on a fake clock),
// and recording stand-ins for the message boxes and the desktop.
#include "TempFolder.h"
#include "app/DeviceLinkSetup.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/DeviceMainDlg.h"
#include "app/ui/Dialogs.h"
#include "app/ui/MainIds.h"
#include "platform/Clock.h"
#include "platform/DeviceNotifier.h"
#include "platform/Paths.h"
#include "platform/ui/SanitizerDefaults.h"
#include "trellis/widgets/CDeviceList.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct RecordingDialogs : Dialogs
{
    struct Box
    {
        std::wstring text;
        std::wstring title;
    };
    bool ShowMessageBox(const std::wstring& text, const std::wstring& title, Buttons) override
    {
        boxes.push_back({text, title});
        if (whileShown) whileShown();
        return answer;
    }
    std::wstring AskFile(const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        return file;
    }
    void ShowSavingTip() override { ++savingTips; }
    void ShowDpiTip(int dpi) override { dpiTips.push_back(dpi); }
    void CloseTransientPopups() override { ++transientCloses; }
    platform::ui::ColorRef ChooseColor(platform::ui::ColorRef current) override
    {
        colourAsked.push_back(current);
        return colour;
    }
    std::vector<Box> boxes;
    bool answer = true;
    // Runs while a box is "open", as the nested message loop of a real modal box would.
    std::function<void()> whileShown;
    int savingTips = 0;
    int transientCloses = 0;
    std::vector<int> dpiTips;
    std::vector<platform::ui::ColorRef> colourAsked;
    platform::ui::ColorRef colour; // what the colour chooser answers (0: closed without a choice)
    std::wstring file;             // what the file dialogs answer (empty: cancelled)
    std::vector<FileDialogRequest> fileRequests;
};

struct RecordingShell : DesktopShell
{
    bool TrayAvailable() override { return tray; }
    void OpenUrl(const std::wstring& url) override { urls.push_back(url); }
    bool OpenMouseSettings() override
    {
        ++mouseSettingsOpened;
        return mouseSettings;
    }
    bool HasMouseSettings() override { return mouseSettings; }
    bool mouseSettings = true;
    int mouseSettingsOpened = 0;
    void HideTray() override { ++trayHidden; }
    void OnBattery(int level, bool charging, bool wireless) override { batteries.push_back(level); }
    void OnLanguageChanged() override { ++languageChanges; }
    bool tray = false;
    int languageChanges = 0;
    std::vector<std::wstring> urls;
    std::vector<int> batteries;
    int trayHidden = 0;
};

class MainWindowFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        dlg.reset();
        if (link && link->Sim()) link->Sim()->SetNotifier(nullptr);
        link.reset();
        HidDeviceManager::Instance().ResetForTests();
        SettingsStore::Instance().CloseDatabase();
        platform::ui::PumpMessages();
        platform::SetClock(nullptr);
    }

    // Starts the program's window on the virtual mouse of `scenario` and lets start-up settle.
    void Start(const std::string& scenario = "", int preferredModel = 0)
    {
        platform::SetClock(&clock);
        SetCurrentLanguage(1033);
        GlobalOptions options;
        options.simulate = true;
        options.scenario = scenario;
        link = std::make_unique<DeviceLinkSetup>();
        ASSERT_TRUE(link->Open(options)) << link->Error();
        link->Sim()->SetNotifier(&notifier);
        DeviceMainDlg::Options windowOptions;
        windowOptions.startWorker = false;
        windowOptions.preferredModel = preferredModel;
        dlg = std::make_unique<DeviceMainDlg>(SettingsStore::Instance(), dialogs, shell, windowOptions);
        dlg->SetDeviceNotifier(&notifier);
        ASSERT_TRUE(dlg->CreateMain());
        dlg->ShowWindow(platform::ui::codes::SW_SHOWNA);
        Settle();
    }
    // Runs what the worker has queued and shows what it posted.
    void Settle() { dlg->RunPendingTasks(); }

    bool Visible(unsigned id)
    {
        DUI::MControl* c = dlg->Control(id);
        return c && c->IsVisible() && c->IsParentVisible();
    }
    std::wstring Title(unsigned id)
    {
        auto* c = dynamic_cast<DUI::MControlFont*>(dlg->Control(id));
        return c ? c->GetTitle() : L"";
    }
    // A real click (press and release) at a client point.
    void Click(DUI::CPoint point)
    {
        namespace ws = platform::ui;
        ws::InjectMouseMove(dlg->GetSafeHwnd(), point);
        ws::InjectMouseButton(dlg->GetSafeHwnd(), point, 0, true);
        ws::InjectMouseButton(dlg->GetSafeHwnd(), point, 0, false);
        ws::PumpMessages();
    }
    void ClickControl(unsigned id)
    {
        DUI::MControl* c = dlg->Control(id);
        ASSERT_NE(c, nullptr) << id;
        Click(c->GetRect().CenterPoint());
    }
    // Clicks the card of the selected device on the home page.
    void ClickSelectedCard()
    {
        DUI::CDeviceList* list = dlg->DeviceList();
        ASSERT_NE(list, nullptr);
        platform::ui::PumpMessages(); // a paint places the cards
        const std::vector<DUI::CRect> cards = list->CardRects();
        ASSERT_FALSE(cards.empty());
        const int selected = std::max(0, list->GetSelectItem());
        Click(cards[size_t(selected)].CenterPoint());
        Settle();
    }

    ScopedXdgHome home;
    platform::FakeClock clock;
    platform::DeviceNotifier notifier;
    RecordingDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<DeviceLinkSetup> link;
    std::unique_ptr<DeviceMainDlg> dlg;
};

#pragma once
// The desktop program's main window for benchmarks: a private home, the virtual mouse at zero
// latency, the real window in this process (a real SDL window on a display, else headless).
#include "app/DeviceLinkSetup.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/DeviceMainDlg.h"
#include "app/ui/MainIds.h"
#include "platform/Clock.h"
#include "platform/DeviceNotifier.h"
#include "trellis/controls/MTabCtrl.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

inline bool HaveDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// A private home for the program under measurement.
struct BenchHome
{
    BenchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        std::filesystem::create_directories(path + "/runtime");
        std::filesystem::permissions(path + "/runtime", std::filesystem::perms::owner_all);
        setenv("HOME", path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (path + "/runtime").c_str(), 1);
    }
    ~BenchHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The program's window over the virtual mouse, in this process, settled (mouse read), the
// device's pages shown (unless chooseDevice is false: the home view with the device card).
// Dialogs: the message boxes and tips it opens.
template <class DialogsT> struct BenchMainWindow
{
    explicit BenchMainWindow(bool chooseDevice = true)
    {
        if (HaveDisplay()) platform::ui::InitWindowSystem(platform::ui::Backend::Sdl);
        DUI::PaintManager::SetPaintPauseMs(0);
        platform::SetClock(&fake); // the set-up's read need not wait for the protocol's pauses
        SetCurrentLanguage(1033);
        GlobalOptions options;
        options.simulate = true;
        options.scenario = "latency=0";
        link.Open(options);
        link.Sim()->SetNotifier(&notifier);
        DeviceMainDlg::Options windowOptions;
        windowOptions.startWorker = false;
        dlg = std::make_unique<DeviceMainDlg>(SettingsStore::Instance(), dialogs, shell, windowOptions);
        dlg->SetDeviceNotifier(&notifier);
        dlg->CreateMain();
        dlg->ShowWindow(platform::ui::codes::SW_SHOW);
        dlg->RunPendingTasks();
        if (chooseDevice) {
            dlg->ChooseListedDevice();
            dlg->RunPendingTasks();
        }
        platform::SetClock(nullptr);
    }
    ~BenchMainWindow()
    {
        dlg.reset();
        link.Sim()->SetNotifier(nullptr);
        HidDeviceManager::Instance().CloseAll();
        SettingsStore::Instance().CloseDatabase();
        platform::ui::PumpMessages();
    }
    DUI::CPoint TabCentre(int index)
    {
        auto* tabs = dynamic_cast<DUI::MTabCtrl*>(dlg->Control(mainids::TabStrip));
        return tabs->GetItemInfo(index)->rect.CenterPoint();
    }
    void Click(DUI::CPoint p)
    {
        platform::ui::InjectMouseMove(dlg->GetSafeHwnd(), p);
        platform::ui::InjectMouseButton(dlg->GetSafeHwnd(), p, 0, true);
        platform::ui::InjectMouseButton(dlg->GetSafeHwnd(), p, 0, false);
    }

    BenchHome home;
    platform::FakeClock fake;
    platform::DeviceNotifier notifier;
    DeviceLinkSetup link;
    DesktopShell shell;
    DialogsT dialogs;
    std::unique_ptr<DeviceMainDlg> dlg;
};

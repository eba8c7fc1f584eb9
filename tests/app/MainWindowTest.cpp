// The main window over the virtual mouse: start-up, choosing the device, the tab strip, the
// settings page, arrival and removal, closing by "exit_mode" and the exit request.
#include "MainWindowFixture.h"

#include "app/device/sim/SimTransport.h"
#include "app/ui/pages/DevicePage.h"
#include "platform/UserRegistry.h"
#include "trellis/controls/MTabCtrl.h"

using namespace mainids;
namespace ws = platform::ui;

namespace {

// Null when the tab-strip control is not an MTabCtrl, since the cast is dynamic.
DUI::MTabCtrl* Tabs(DeviceMainDlg& dlg)
{
    return dynamic_cast<DUI::MTabCtrl*>(dlg.Control(TabStrip));
}

TEST_F(MainWindowFixture, StartUpShowsTheHomePageWithTheMouseCard)
{
    Start();
    EXPECT_TRUE(dlg->Session().present);
    EXPECT_TRUE(dlg->Session().settled);
    // The selected model is also written to the user registry under DeviceType, as the last check
    // shows.
    EXPECT_EQ(dlg->Session().selectedDevice, 101);
    EXPECT_EQ(dlg->CurrentPage(), HomeTab);
    EXPECT_TRUE(Visible(DeviceList));
    EXPECT_FALSE(Visible(NoDeviceText));
    // Until a card is chosen, the home page shows neither the tab strip nor the profile button.
    EXPECT_FALSE(Visible(TabStrip));
    EXPECT_FALSE(Visible(ProfileButton));
    EXPECT_EQ(dlg->DeviceList()->GetOnlineDevCount(), 1);
    EXPECT_EQ(dlg->DeviceList()->GetSelectDevice(), 101);
    EXPECT_EQ(platform::UserRegistry::ReadInt(platform::DeviceName(), L"DeviceType"), 101);
}

TEST_F(MainWindowFixture, ChoosingTheCardShowsTheDevicePagesAndTheHomeTabHidesThem)
{
    Start();
    ClickSelectedCard();
    EXPECT_TRUE(Visible(TabStrip));
    EXPECT_TRUE(Visible(ProfileButton));
    EXPECT_TRUE(Visible(ConnectionState));
    EXPECT_EQ(dlg->CurrentPage(), ButtonTab);
    EXPECT_EQ(Title(ConnectionState), LanguageText(51)); // cable preferred
    EXPECT_FALSE(Title(ProfileButton).empty());
    // Another tab, then home: the strip goes, and only a card brings the device pages back.
    Click(Tabs(*dlg)->GetItemInfo(5)->rect.CenterPoint());
    EXPECT_EQ(dlg->CurrentPage(), DeviceTab);
    EXPECT_TRUE(Visible(DevicePanel));
    EXPECT_FALSE(Visible(ButtonPanel));
    Click(Tabs(*dlg)->GetItemInfo(0)->rect.CenterPoint());
    EXPECT_EQ(dlg->CurrentPage(), HomeTab);
    EXPECT_FALSE(Visible(TabStrip));
    EXPECT_FALSE(Visible(Battery));
    ClickSelectedCard();
    // Choosing the card again returns to the device tab last shown, not to the button tab the
    // first choice opened.
    EXPECT_EQ(dlg->CurrentPage(), DeviceTab); // the last device tab
}

TEST_F(MainWindowFixture, SettingsPageOpensOverTheViewAndItsReturnComesBack)
{
    Start();
    ClickSelectedCard();
    ClickControl(SettingsButton);
    EXPECT_TRUE(dlg->SettingsShown());
    // The settings page covers these controls of the main view while it is shown.
    for (unsigned id : {TabStrip, TabBackground, SettingsButton, MaximizeButton, Battery})
        EXPECT_FALSE(Visible(id)) << id;
    ClickControl(273); // the page's return button
    EXPECT_FALSE(dlg->SettingsShown());
    EXPECT_TRUE(Visible(TabStrip));
    EXPECT_TRUE(Visible(SettingsButton));
    EXPECT_EQ(dlg->CurrentPage(), ButtonTab);
}

TEST_F(MainWindowFixture, RemovalShowsTheNoticeAndArrivalBringsTheCardBack)
{
    // With no receiver in the scenario, unplugging the cable leaves the mouse with no link at all.
    Start("receiver=0");
    ClickSelectedCard();
    link->Sim()->Plug(SimTransport::Cable, false); // through the notification seam
    Settle();
    // Removal drops the session, forces the home page and swaps the card list for the no-device
    // notice.
    EXPECT_FALSE(dlg->Session().present);
    EXPECT_EQ(dlg->CurrentPage(), HomeTab);
    EXPECT_TRUE(Visible(NoDeviceText));
    EXPECT_FALSE(Visible(DeviceList));
    EXPECT_EQ(Title(ConnectionState), LanguageText(50));
    link->Sim()->Plug(SimTransport::Cable, true);
    Settle();
    EXPECT_TRUE(dlg->Session().present);
    EXPECT_FALSE(Visible(NoDeviceText));
    EXPECT_TRUE(Visible(DeviceList));
    EXPECT_EQ(dlg->DeviceList()->GetOnlineDevCount(), 1);
}

TEST_F(MainWindowFixture, ReceiverWithTheMouseOffShowsNoCardAndAReceiverChoiceReadsTheMouse)
{
    // No cable, and the mouse behind the receiver is off, so no card is listed at start-up.
    Start("usb=0,online=0");
    EXPECT_EQ(dlg->DeviceList()->GetOnlineDevCount(), 0);
    link->Sim()->SetOnline(true);
    Settle();
    dlg->Worker().RunPass(); // the receiver's status report
    Settle();
    EXPECT_EQ(dlg->DeviceList()->GetOnlineDevCount(), 1);
    ClickSelectedCard();
    // Read through the receiver, the connection state shows a different text from the cable's.
    EXPECT_EQ(Title(ConnectionState), LanguageText(52));
}

TEST_F(MainWindowFixture, ProfileButtonWithoutADeviceSaysSo)
{
    Start("usb=0,receiver=0");
    EXPECT_TRUE(Visible(NoDeviceText));
    // The click is sent as a message, because without a device the profile button is hidden and
    // cannot be clicked.
    dlg->OnMessage(ProfileButton, DUI::NOTIFY_CLICK, 0, 0);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(576));
    EXPECT_EQ(dialogs.boxes[0].title, LanguageText(57));
}

TEST_F(MainWindowFixture, ProfileChosenInThePopupIsShownAndWritten)
{
    Start();
    ClickSelectedCard();
    SettingsStore& store = SettingsStore::Instance();
    ProfileRecord second;
    second.name = L"Travel";
    const int id = store.AddProfile(second);
    ASSERT_GT(id, 0);
    // The profile id travels in the last argument. A known id updates the button, makes the
    // profile active and queues exactly one write.
    dlg->SendMessageW(ProfileResult, 0, id);
    EXPECT_EQ(Title(ProfileButton), L"Travel");
    EXPECT_EQ(store.GetActiveProfile(), id);
    // The worker was started with startWorker false, so the queued task stays visible here until
    // Settle runs it.
    EXPECT_EQ(dlg->Worker().Queue(), std::vector<DeviceTask>{DeviceTask::WriteProfile});
    // An unknown profile changes nothing.
    dlg->SendMessageW(ProfileResult, 0, 9999);
    // 9999 names no stored profile, so the button keeps the last name.
    EXPECT_EQ(Title(ProfileButton), L"Travel");
}

// One close request: the stored exit_mode, whether a tray is available, and the expected outcome.
struct CloseCase
{
    const wchar_t* exitMode; // nullptr: no value
    bool tray;
    bool ends;
    bool minimised; // else hidden, when it does not end
};

TEST_F(MainWindowFixture, CloseFollowsTheExitMode)
{
    // No value, "0" and "2" all end the program. "1" hides the window when a tray exists and
    // minimises it otherwise.
    const CloseCase cases[] = {
        {nullptr, false, true, false}, {L"0", true, true, false},  {L"2", false, true, false},
        {L"1", true, false, false},    {L"1", false, false, true}, // no tray: minimised, never out of reach
    };
    Start();
    for (const CloseCase& c : cases) {
        // A fresh window is built for each case because an ending one is destroyed. The old one is
        // reset first so only one main window exists at a time.
        dlg.reset();
        DeviceMainDlg::Options options;
        options.startWorker = false;
        dlg = std::make_unique<DeviceMainDlg>(SettingsStore::Instance(), dialogs, shell, options);
        ASSERT_TRUE(dlg->CreateMain());
        dlg->ShowWindow(ws::codes::SW_SHOW);
        const std::wstring key = platform::DeviceName();
        if (c.exitMode)
            platform::UserRegistry::WriteValue(key, L"exit_mode", c.exitMode);
        else
            platform::UserRegistry::DeleteValue(key, L"exit_mode");
        shell.tray = c.tray;
        const std::wstring label = c.exitMode ? c.exitMode : L"-";
        ws::InjectCloseRequest(dlg->GetSafeHwnd());
        ws::PumpMessages();
        EXPECT_EQ(dlg->Ended(), c.ends) << label.size();
        // A window that ends is destroyed by the time the pumped messages are handled.
        EXPECT_EQ(dlg->IsWindow() != 0, !c.ends);
        if (c.ends) continue;
        EXPECT_EQ(dlg->IsIconic() != 0, c.minimised);
        // A window that neither ends nor minimises must be hidden.
        if (!c.minimised) EXPECT_FALSE(dlg->IsWindowVisible());
    }
}

TEST_F(MainWindowFixture, ExitRequestEndsOnlyWithItsCode)
{
    Start();
    // 611 is not ExitRequestCode, so the request is ignored.
    dlg->SendMessageW(ExitRequest, 0, 611);
    EXPECT_FALSE(dlg->Ended());
    dlg->SendMessageW(ExitRequest, 0, ExitRequestCode);
    EXPECT_TRUE(dlg->Ended());
    // The window is only destroyed once messages are pumped, and the tray is hidden exactly once
    // on the way out.
    ws::PumpMessages();
    EXPECT_FALSE(dlg->IsWindow());
    EXPECT_EQ(shell.trayHidden, 1);
}

TEST_F(MainWindowFixture, LanguageRefreshReappliesTheTexts)
{
    Start();
    ClickSelectedCard();
    // The id is qualified because the fixture's Title method hides mainids::Title here.
    const std::wstring english = Title(mainids::Title);
    SetCurrentLanguage(2052);
    // After the language switch, the refresh message reapplies every text, including those of the
    // connection state and the tab strip.
    dlg->SendMessageW(LanguageRefresh);
    EXPECT_EQ(Title(mainids::Title), LanguageText(1));
    EXPECT_NE(Title(mainids::Title), english);
    EXPECT_EQ(Title(ConnectionState), LanguageText(51));
    EXPECT_EQ(Tabs(*dlg)->GetItemInfo(1)->text, LanguageText(72));
}

TEST_F(MainWindowFixture, DevicePageShowsTheFirmwareCheck)
{
    Start();
    ClickSelectedCard();
    auto line = [&] { return Title(DevicePage::FirmwareLine); };
    auto updateEnabled = [&] { return dlg->Control(DevicePage::FirmwareUpdate)->IsEnabled() != 0; };
    // Before any answer the line names the mouse's own version; nothing claims it is current.
    EXPECT_NE(line(), LanguageText(580));
    EXPECT_NE(line().find(L"V"), std::wstring::npos);
    EXPECT_FALSE(updateEnabled());

    // Feeds device 101 a firmware check result whose latest version "104" is shown as V1.04.
    auto answer = [&](int state) {
        FirmwareUpdateState firmware;
        firmware.updateState = state;
        firmware.latestVersion = L"104";
        dlg->Events().OnFirmwareChecked(101, firmware);
    };
    answer(FirmwareUpdateState::UpdateAvailable);
    EXPECT_EQ(line(), LanguageText(582) + L": V1.04");
    EXPECT_TRUE(updateEnabled());
    answer(FirmwareUpdateState::UpToDate);
    EXPECT_EQ(line(), LanguageText(580));
    EXPECT_FALSE(updateEnabled());
}

TEST_F(MainWindowFixture, ModelOptionWinsWhenThatModelIsConnected)
{
    // The scenario connects model 201 and the window is asked to prefer it, so the preference wins
    // over the default.
    Start("model=201", 201);
    EXPECT_EQ(dlg->Session().selectedDevice, 201);
    EXPECT_EQ(dlg->DeviceList()->GetSelectDevice(), 201);
    ClickSelectedCard();
    // The Talon has no lighting: its tab is gone.
    EXPECT_EQ(Tabs(*dlg)->GetItemVisible(4), 0);
}

} // namespace

namespace {

TEST_F(MainWindowFixture, AMouseThatMayNotBeOpenedIsNamedInTheNotice)
{
    Start("access=0");
    EXPECT_TRUE(Visible(NoDeviceText));
    // The previous-device control stays hidden while the notice explains the access problem.
    EXPECT_FALSE(Visible(PreviousDevice));
    EXPECT_NE(Title(NoDeviceText).find(L"attached but not accessible"), std::wstring::npos);
    // The notice grows to hold the command line.
    EXPECT_GT(dlg->Control(NoDeviceFrame)->GetRect().Width(), 500);
}

} // namespace

namespace {

TEST_F(MainWindowFixture, EveryPageKeepsTheContractAndStaysInsideItsPanel)
{
    Start();
    ClickSelectedCard();
    // The loop stops at the first index for which PageAt returns null. Each page must refuse an
    // unknown control id and survive a reload and a language change.
    for (size_t i = 0; Page* page = dlg->PageAt(i); ++i) {
        EXPECT_FALSE(page->OnMessage(9999, DUI::NOTIFY_CLICK, 0, 0)) << i;
        page->Load();
        page->OnLanguageChanged();
    }
    for (unsigned panelId :
         {HomePanel, ButtonPanel, DpiPanel, MacroPanel, LightingPanel, DevicePanel, SettingsPanel}) {
        DUI::MControl* panel = dlg->Control(panelId);
        ASSERT_NE(panel, nullptr) << panelId;
        const DUI::CRect area = panel->GetRect();
        EXPECT_FALSE(area.IsRectEmpty()) << panelId;
        // Every laid-out child must lie entirely inside its panel's rectangle.
        for (DUI::MControl* c : panel->GetControls()) {
            const DUI::CRect r = c->GetRect();
            if (r.IsRectEmpty()) continue; // not laid out (the key-edit panel of a later page)
            EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right &&
                        r.bottom <= area.bottom)
                << "control " << c->GetControlID() << " of panel " << panelId;
        }
    }
}

} // namespace

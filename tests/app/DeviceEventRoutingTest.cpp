// Every step the device link reports reaches the page or control that shows it: the worker runs
// against the virtual mouse and the window's own state is checked after its calls were made.
#include "MainWindowFixture.h"
#include "app/ui/pages/ButtonPage.h"
#include "app/ui/pages/DpiPage.h"
#include "app/ui/pages/MacroPage.h"
#include "platform/Trace.h"
#include "trellis/controls/MTabCtrl.h"
#include "trellis/widgets/MacroList.h"
#include "trellis/widgets/MouseKeyCtrl.h"

using namespace mainids;

namespace {

constexpr int kMacroTabIndex = 3;

class DeviceEventRouting : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        platform::SetTraceSink(nullptr);
        MainWindowFixture::TearDown();
    }
    // The device pages of the mouse, as a click on its card shows them.
    void Open(const std::string& scenario = "")
    {
        Start(scenario);
        ClickSelectedCard();
        ASSERT_EQ(dlg->CurrentPage(), ButtonTab);
    }
    void Run(DeviceTask task)
    {
        dlg->Worker().Enqueue(task);
        Settle();
    }
    void CaptureTrace()
    {
        platform::SetTraceSink([this](int, const std::string& line) { traced.push_back(line); });
    }
    bool Traced(const std::string& text) const
    {
        for (const std::string& line : traced)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // A real click on a row of the button list.
    void ClickButtonRow(int index)
    {
        auto* list = dynamic_cast<DUI::MouseKeyCtrl*>(dlg->GetControl(ButtonPage::KeyList));
        ASSERT_NE(list, nullptr);
        const DUI::CRect row =
            DUI::MouseKeyCtrl::RowRect(index, list->GetRect().Width(), list->GetScaleValue());
        Click(DUI::CPoint(list->GetRect().left + row.CenterPoint().x,
                          list->GetRect().top + row.CenterPoint().y));
    }
    std::vector<std::string> traced;
};

TEST_F(DeviceEventRouting, ReceiverLosingTheMouseEndsTheRecordingAndClosesPopups)
{
    Open("usb=0");
    auto* tabs = dynamic_cast<DUI::MTabCtrl*>(dlg->GetControl(TabStrip));
    ASSERT_NE(tabs, nullptr);
    Click(tabs->GetItemInfo(kMacroTabIndex)->rect.CenterPoint());
    auto* macros = dlg->FindPage<MacroPage>();
    ASSERT_NE(macros, nullptr);
    ClickControl(MacroPage::NewButton);
    ClickControl(MacroPage::RecordButton);
    ASSERT_TRUE(macros->Recording());
    dialogs.transientCloses = 0;

    link->Sim()->SetOnline(false); // the receiver reports the mouse gone (0xD1)
    dlg->Worker().RunPass();
    Settle();
    EXPECT_FALSE(macros->Recording());
    EXPECT_EQ(dialogs.transientCloses, 1);
    EXPECT_TRUE(dlg->GetControl(TabStrip)->IsEnabled()) << "the page is unlocked as by its stop control";
}

TEST_F(DeviceEventRouting, PageRefreshesReachTheirPages)
{
    Open();
    auto* buttons = dlg->FindPage<ButtonPage>();
    ASSERT_NE(buttons, nullptr);
    const int firstKey = dlg->Session().description->buttons.at(0).keyCode;
    auto& macroList = *dynamic_cast<DUI::MacroList*>(dlg->GetControl(MacroPage::Macros));
    struct Case
    {
        const char* what;
        DeviceTask task;
        bool buttonsReset; // the button page selects its first button again
        bool macrosReread; // the macro page lists a macro added to the store behind its back
    } cases[] = {
        {"whole profile written", DeviceTask::WriteProfile, true, false},
        {"mouse read again", DeviceTask::ReadArrived, true, true},
        {"factory settings", DeviceTask::FactoryReset, true, true},
        {"DPI only", DeviceTask::WriteDpi, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A read shows the home view, as a mouse arriving does: back to the mouse's pages.
        if (dlg->CurrentPage() == HomeTab) ClickSelectedCard();
        ClickButtonRow(2);
        const int chosenKey = buttons->CurrentKeyCode();
        ASSERT_NE(chosenKey, firstKey);
        const int listed = macroList.GetItemCount();
        SettingsStore::Instance().AddMacro(std::wstring(L"Added ") + std::to_wstring(listed));
        Run(c.task);
        EXPECT_EQ(buttons->CurrentKeyCode(), c.buttonsReset ? firstKey : chosenKey);
        EXPECT_EQ(macroList.GetItemCount(), c.macrosReread ? listed + 1 : listed);
        buttons->Load();
        dlg->FindPage<MacroPage>()->Load();
    }
}

TEST_F(DeviceEventRouting, DpiButtonOnTheMouseReachesThePageAndTheSession)
{
    Open();
    const int before = dlg->FindPage<DpiPage>()->SentStage();
    link->Sim()->PressDpiButton(); // 0xD2 with the mouse's next stage
    dlg->Worker().RunPass();
    Settle();
    EXPECT_NE(dlg->Session().dpiStage, -1);
    EXPECT_NE(dlg->Session().dpiStage, before);
    EXPECT_EQ(dlg->FindPage<DpiPage>()->SentStage(), dlg->Session().dpiStage);
    EXPECT_EQ(dlg->Session().dpiStageCount, dlg->FindPage<DpiPage>()->StageCount());
}

TEST_F(DeviceEventRouting, RefreshReadsTheShownModelAgainAndPointerTaskIsHeard)
{
    Open();
    const auto before = dlg->Session().description;
    CaptureTrace();
    Run(DeviceTask::ReadAllDevices);
    ASSERT_NE(dlg->Session().description, nullptr);
    EXPECT_NE(dlg->Session().description, before) << "the description was read afresh";
    EXPECT_EQ(dlg->Session().description->buttons.size(), before->buttons.size());
    EXPECT_TRUE(Traced("window: pages rebuilt after a refresh"));

    Run(DeviceTask::ApplyPointerSetting);
    EXPECT_TRUE(Traced("window: no pointer setting pending"));
}

} // namespace

// The firmware update offer: only a newer version asks; a yes on the update question runs the
// tip until the device link closes it; the download window follows message 0x69E.
#include "app/ui/UpdatePrompt.h"
#include "LocalHttpServer.h"
#include "MainWindowFixture.h"
#include "app/device/VersionCheck.h"
#include "dialogs/DialogTestSupport.h"
#include "platform/Text.h"

using namespace DUI;
using namespace mainids;
namespace ws = platform::ui;

TEST_F(MainWindowFixture, OnlyANewerVersionIsOffered)
{
    Start();
    ClickSelectedCard();
    LocalHttpServer server;
    // Each case is the latest version the server answers, checked against the installed "103"; the
    // dotted "1.04" is expected to count as newer, just as "104" does, while an equal or older one
    // asks nothing.
    const struct
    {
        const char* latest;
        bool offered;
    } cases[] = {{"104", true}, {"103", false}, {"102", false}, {"1.04", true}};
    // Every question box is answered no, so an offer only shows its question and the next case
    // starts from the same state.
    dialogs.answer = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latest);
        // Cleared for each case so that the size check counts only the box this case raised.
        dialogs.boxes.clear();
        server.Answer(c.latest);
        FirmwareUpdateState firmware;
        ASSERT_TRUE(CheckFirmwareVersion(server.Url(), L"103", firmware));
        dlg->Events().OnFirmwareChecked(101, firmware);
        // The boxes are counted only after messages are pumped, so whatever the firmware event led
        // to has run by then.
        ws::PumpMessages();
        ASSERT_EQ(dialogs.boxes.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(dialogs.boxes[0].title, LanguageText(551));
            EXPECT_EQ(dialogs.boxes[0].text,
                      UpdatePrompt::QuestionText(UpdatePrompt::Update, platform::FromUtf8(c.latest)));
        }
    }
    // From the same "104", the update question shows the version as V1.04 while the download
    // question keeps V104.
    EXPECT_EQ(UpdatePrompt::QuestionText(UpdatePrompt::Update, L"104"),
              LanguageText(582) + L":V1.04, " + LanguageText(583));
    EXPECT_EQ(UpdatePrompt::QuestionText(UpdatePrompt::Download, L"104"),
              LanguageText(582) + L":V104, " + LanguageText(583));
}

TEST_F(MainWindowFixture, TheUpdateTipRunsUntilTheDeviceLinkClosesIt)
{
    Start();
    ClickSelectedCard();
    // The queue is drained first so that the copy taken inside the modal loop holds only what the
    // yes answer queued.
    while (!dlg->Worker().Queue().empty())
        Settle();
    dlg->Session().firmware.latestVersion = L"104";
    dialogs.answer = true;
    dialog_tests::OwnerWindow timer;
    std::vector<DeviceTask> queued;
    std::wstring front;
    // The action runs inside the modal loop that the SendMessageW below starts. It captures the
    // queue and the front window's title while the tip is up, then runs the queued task that
    // closes the tip and ends that loop.
    timer.WhileModal([&] {
        queued = dlg->Worker().Queue();
        front = ws::GetWindowText(ws::GetActiveWindow());
        dlg->RunPendingTasks(); // task 27 closes the tip
    });
    dlg->SendMessageW(UpdatePromptMessage, UpdatePrompt::Update, 1);
    EXPECT_EQ(queued, std::vector<DeviceTask>{DeviceTask::CloseUpdateTip});
    EXPECT_EQ(front, L"UpdateTipDlg");
    // Once the tip has closed, the main window accepts input again.
    EXPECT_TRUE(dlg->IsWindowEnabled());
}

TEST_F(MainWindowFixture, TheDownloadWindowFollowsTheProgressAndClosesAtTheEnd)
{
    Start();
    dlg->Session().firmware.latestVersion = L"104";
    dialogs.answer = true;
    dialog_tests::OwnerWindow timer;
    std::wstring shown;
    // Inside the download window's loop, progress 40 leaves it in front, and progress 100 is
    // expected to close it and leave one box behind.
    timer.WhileModal([&] {
        dlg->SendMessageW(UpdateProgress, 0, 40);
        ws::PumpMessages();
        const ws::WindowId window = ws::GetActiveWindow();
        shown = ws::GetWindowText(window);
        dlg->SendMessageW(UpdateProgress, 0, 100);
    });
    dlg->SendMessageW(UpdatePromptMessage, UpdatePrompt::Download, 1);
    EXPECT_EQ(shown, L"UpdateProcessDlg");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, LanguageText(581));
}

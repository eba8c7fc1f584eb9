// The application's small dialogs as real windows: results, keyboard, owner relations and the
// two tips that must never take the focus.
#include "DialogTestSupport.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/dialogs/AboutDlg.h"
#include "app/ui/dialogs/CUIMessageBox.h"
#include "app/ui/dialogs/DPIMsgDlg.h"
#include "app/ui/dialogs/MousePaletteDlg.h"
#include "app/ui/dialogs/SaveWaitDlg.h"
#include "app/ui/dialogs/WindowDialogs.h"
#include "platform/ui/Backend.h"
#include "trellis/controls/MProgress.h"

#include <gtest/gtest.h>

using namespace DUI;
using namespace dialog_tests;

namespace {

// One message-box scenario: the box type, how the test answers it, and the result the call must
// return.
struct BoxCase
{
    const char* name;
    int type;
    enum Action
    {
        Enter,
        Escape,
        ClickOk,
        ClickCancel
    } action;
    int result;
};

// Gives a button's position inside the box, in box coordinates. A Notice has a single button at
// the horizontal centre; any other type puts OK 70 pixels left of centre and Cancel 70 pixels
// right, both 32 pixels above the bottom edge.
CPoint ButtonCentre(int type, unsigned id)
{
    const int w = CUIMessageBox::kWidth, h = CUIMessageBox::kHeight;
    if (type == CUIMessageBox::Notice) return CPoint(w / 2, h - 32);
    return CPoint(id == CUIMessageBox::OkButton ? w / 2 - 70 : w / 2 + 70, h - 32);
}

} // namespace

TEST(MessageBox, AnswersByButtonsEnterAndEscapeAndKeepsItsOwnerDisabledMeanwhile)
{
    SetCurrentLanguage(1033);
    // The last case passes a raw type 1 rather than one of the two named types; Escape must still
    // give ResultCancel.
    const BoxCase cases[] = {
        {"notice, Enter", CUIMessageBox::Notice, BoxCase::Enter, CUIMessageBox::ResultOk},
        {"notice, Esc", CUIMessageBox::Notice, BoxCase::Escape, CUIMessageBox::ResultCancel},
        {"notice, OK", CUIMessageBox::Notice, BoxCase::ClickOk, CUIMessageBox::ResultOk},
        {"question, Enter", CUIMessageBox::Confirmation, BoxCase::Enter, CUIMessageBox::ResultOk},
        {"question, Esc", CUIMessageBox::Confirmation, BoxCase::Escape, CUIMessageBox::ResultCancel},
        {"question, OK", CUIMessageBox::Confirmation, BoxCase::ClickOk, CUIMessageBox::ResultOk},
        {"question, Cancel", CUIMessageBox::Confirmation, BoxCase::ClickCancel, CUIMessageBox::ResultCancel},
        {"no buttons, Esc", 1, BoxCase::Escape, CUIMessageBox::ResultCancel},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerWindow owner;
        // These are filled in by the callback while the box is up and checked only after
        // ShowMessageBox returns, when the box is gone.
        bool ownerEnabled = true, sizeRight = false, centred = false, ownedAndTopmost = false;
        std::wstring okText;
        owner.WhileModal([&] {
            const ws::WindowId box = Front();
            // Read before any key or click, while the box is modal.
            ownerEnabled = owner.IsWindowEnabled();
            const CRect r = ws::GetWindowRect(box);
            CRect o;
            owner.GetWindowRect(o);
            sizeRight = r.Width() == CUIMessageBox::kWidth && r.Height() == CUIMessageBox::kHeight;
            // One pixel of slack either way allows for rounding when the size difference between
            // box and owner is odd.
            centred = std::abs(r.CenterPoint().x - o.CenterPoint().x) <= 1 &&
                      std::abs(r.CenterPoint().y - o.CenterPoint().y) <= 1;
            // The window text is expected to be "MessageBox" even though the call passes "Title".
            ownedAndTopmost = ws::GetOwner(box) == owner.GetSafeHwnd() &&
                              (ws::GetWindowExStyle(box) & WS_EX_TOPMOST) &&
                              ws::GetWindowText(box) == L"MessageBox";
            switch (c.action) {
            case BoxCase::Enter:
                PressKey(VK_RETURN);
                break;
            case BoxCase::Escape:
                PressKey(VK_ESCAPE);
                break;
            case BoxCase::ClickOk:
                ClickAt(box, ButtonCentre(c.type, CUIMessageBox::OkButton));
                break;
            case BoxCase::ClickCancel:
                ClickAt(box, ButtonCentre(c.type, CUIMessageBox::CancelButton));
                break;
            }
        });
        // The callback registered above runs once the box is in front; by the time this returns
        // the box has closed.
        EXPECT_EQ(ShowMessageBox(L"The message", &owner, L"Title", c.type), c.result);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_TRUE(sizeRight);
        EXPECT_TRUE(centred);
        EXPECT_TRUE(ownedAndTopmost);
        // The owner is enabled again once the box has closed.
        EXPECT_TRUE(owner.IsWindowEnabled());
    }
}

TEST(MessageBox, ButtonsCarryTheirLanguageTexts)
{
    SetCurrentLanguage(1033);
    OwnerWindow owner;
    std::wstring notice, ok, cancel;
    // Built directly rather than through ShowMessageBox so its controls can be read while it runs.
    CUIMessageBox question(L"T", L"M", CUIMessageBox::Confirmation);
    owner.WhileModal([&] {
        if (auto* b = dynamic_cast<MControlFont*>(question.GetControl(CUIMessageBox::OkButton)))
            ok = b->GetTitle();
        if (auto* b = dynamic_cast<MControlFont*>(question.GetControl(CUIMessageBox::CancelButton)))
            cancel = b->GetTitle();
        // Escape only closes the box; the titles were already taken.
        PressKey(VK_ESCAPE);
    });
    question.Run(&owner);
    EXPECT_EQ(ok, LanguageText(23));
    EXPECT_EQ(cancel, LanguageText(25));
}

TEST(SavingTip, ShowsOnlyWhenTheModelAsksRestartsAndNeverTakesTheFocus)
{
    OwnerWindow owner;
    DeviceSession session;
    auto description = std::make_shared<DeviceDescription>();
    session.description = description;
    WindowDialogs dialogs;
    dialogs.SetOwner(&owner, &session);

    dialogs.ShowSavingTip();
    // A default description does not ask for saving tips, so none is created.
    EXPECT_EQ(dialogs.SavingTip(), nullptr) << "the model does not want saving tips";

    description->showSaveTips = true;
    dialogs.ShowSavingTip();
    ASSERT_NE(dialogs.SavingTip(), nullptr);
    SaveWaitDlg& tip = *dialogs.SavingTip();
    ws::PumpMessages();
    EXPECT_TRUE(tip.IsWindowVisible());
    // Showing the tip leaves the owner active.
    EXPECT_EQ(ws::GetActiveWindow(), owner.GetSafeHwnd());
    EXPECT_EQ(ws::GetOwner(tip.GetSafeHwnd()), owner.GetSafeHwnd());
    auto* bar = dynamic_cast<MProgress*>(tip.GetControl(SaveWaitDlg::Bar));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsRun());
    // Set part way so that the restart on the next save shows as a drop to 0.
    bar->SetProgress(60);

    dialogs.ShowSavingTip(); // a second save: the bar starts again from 0
    EXPECT_EQ(bar->GetProgress(), 0);
    EXPECT_TRUE(tip.IsWindowVisible());

    // A click on the tip, as the window system hands it to the tip's own window, reaches the
    // window under it: the tip never takes input.
    owner.Record(WM_LBUTTONDOWN);
    const ws::Rect shown = ws::GetWindowRect(tip.GetSafeHwnd());
    const ws::Point centre((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
    // The press and release are fed to the tip's own window at its centre; the single post counted
    // on the owner below shows the click passed through.
    ws::detail::FeedMouseButton(tip.GetSafeHwnd(), centre, 0, true);
    ws::detail::FeedMouseButton(tip.GetSafeHwnd(), centre, 0, false);
    ws::PumpMessages();
    EXPECT_EQ(owner.posts.size(), 1u);
    owner.Record(0);

    // Sent directly rather than waiting for the timer to fire; hiding also stops the bar.
    ws::SendMessage(tip.GetSafeHwnd(), WM_TIMER, SaveWaitDlg::kHideTimer, 0);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_FALSE(bar->IsRun());
}

// A screenshot run: the page is drawn as it stands, nothing opens over it or waits.
TEST(WindowDialogs, WithoutPromptsNothingOpensAndAQuestionIsAnsweredNo)
{
    OwnerWindow owner;
    DeviceSession session;
    auto description = std::make_shared<DeviceDescription>();
    description->showSaveTips = description->showDpiTips = true;
    session.description = description;
    WindowDialogs dialogs;
    dialogs.SetOwner(&owner, &session);
    // From here on nothing is shown, even though the description asks for both tips.
    dialogs.ShowNoPrompts();

    // The question is answered no without a window appearing.
    EXPECT_FALSE(dialogs.ShowMessageBox(L"A newer firmware is available", L"Update", Dialogs::OkCancel));
    dialogs.ShowSavingTip();
    dialogs.ShowDpiTip(800);
    EXPECT_EQ(dialogs.SavingTip(), nullptr);
    EXPECT_EQ(dialogs.DpiTip(), nullptr);
    // No window took the activation from the owner.
    EXPECT_EQ(ws::GetActiveWindow(), owner.GetSafeHwnd());
}

TEST(DpiTip, ShowsTheLastValueInTheWorkAreaCornerWithoutTakingTheFocus)
{
    OwnerWindow owner;
    DeviceSession session;
    auto description = std::make_shared<DeviceDescription>();
    description->showDpiTips = true;
    session.description = description;
    WindowDialogs dialogs;
    dialogs.SetOwner(&owner, &session);

    dialogs.ShowDpiTip(800);
    // Only the last of two quick values is expected on the tip.
    dialogs.ShowDpiTip(3200);
    ASSERT_NE(dialogs.DpiTip(), nullptr);
    DPIMsgDlg& tip = *dialogs.DpiTip();
    ws::PumpMessages();
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(ws::GetActiveWindow(), owner.GetSafeHwnd());
    auto* value = dynamic_cast<MControlFont*>(tip.GetControl(DPIMsgDlg::ValueText));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetTitle(), L"3200");
    // The bar's progress carries the value itself, 3200, not a share of it.
    EXPECT_EQ(dynamic_cast<MProgress*>(tip.GetControl(DPIMsgDlg::Bar))->GetProgress(), 3200);

    CRect o;
    owner.GetWindowRect(o);
    const CRect work = ws::GetWorkAreaAt(o.CenterPoint());
    CRect r;
    tip.GetWindowRect(r);
    // A 300 by 130 window, 2 pixels in from the right and bottom of the work area that holds the
    // owner's centre.
    EXPECT_EQ(r, CRect(work.right - 302, work.bottom - 132, work.right - 2, work.bottom - 2));
    EXPECT_TRUE(ws::GetWindowExStyle(tip.GetSafeHwnd()) & WS_EX_TOPMOST);

    // The close cross hides it; the next change shows it again.
    ClickAt(tip.GetSafeHwnd(), CPoint(DPIMsgDlg::kWidth - 21, 25));
    // Lets the click be handled before visibility is checked.
    ws::PumpMessages();
    EXPECT_FALSE(tip.IsWindowVisible());
    // A new value shows the same hidden tip again; the reference taken above is still used.
    dialogs.ShowDpiTip(1600);
    EXPECT_TRUE(tip.IsWindowVisible());
    ws::SendMessage(tip.GetSafeHwnd(), WM_TIMER, DPIMsgDlg::kHideTimer, 0);
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST(ColourChooser, APresetAndConfirmGiveTheColourCloseAndEscGiveNone)
{
    struct Case
    {
        const char* name;
        bool pickBlue;
        unsigned closeWith; // a button id, or 0 for Esc
        uint32_t result;
    } cases[] = {
        {"preset then confirm", true, MousePaletteDlg::ConfirmButton, 0xFF0000},
        {"preset then close", true, MousePaletteDlg::CloseButton, 0},
        {"preset then Esc", true, 0, 0},
        {"confirm keeps the given colour", false, MousePaletteDlg::ConfirmButton, 0x00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerWindow owner;
        // Starts from 0x00FF00, which as a COLORREF is green.
        MousePaletteDlg palette(COLORREF(0x00FF00));
        owner.WhileModal([&] {
            const ws::WindowId window = Front();
            if (c.pickBlue) { // the second square holds 0xFF0000 (blue)
                ClickAt(window,
                        palette.GetControl(MousePaletteDlg::FirstPreset + 1)->GetRect().CenterPoint());
                ws::PumpMessages();
            }
            // A closeWith of 0 means Escape.
            if (c.closeWith)
                ClickAt(window, palette.GetControl(c.closeWith)->GetRect().CenterPoint());
            else
                PressKey(VK_ESCAPE);
        });
        // Only the confirm button yields a colour; close and Escape give 0 even after a preset was
        // picked.
        EXPECT_EQ(palette.Run(&owner), COLORREF(c.result));
    }
}

TEST(AboutWindow, VersionLineFromTheReleaseNumber)
{
    const struct
    {
        int release;
        const wchar_t* line;
    } cases[] = {{0x105, L"Firmware: v1.05"}, {0x1234, L"Firmware: v1.34"}, {0, L"Firmware: v0.0"}};
    // 0x105 gives "v1.05" and 0x1234 gives "v1.34", while a zero release prints "v0.0" with a
    // single digit after the point.
    for (const auto& c : cases)
        EXPECT_EQ(AboutDlg::VersionLineText(L"Firmware", c.release), c.line);

    OwnerWindow owner;
    AboutDlg about(0x105);
    std::wstring shown;
    owner.WhileModal([&] {
        if (auto* line = dynamic_cast<MControlFont*>(about.GetControl(AboutDlg::VersionLine)))
            shown = line->GetTitle();
        ClickAt(Front(), about.GetControl(AboutDlg::CloseButton)->GetRect().CenterPoint());
    });
    about.Run(&owner);
    // The dialog's line uses language text 16 as its label, with the release the dialog was built
    // with.
    EXPECT_EQ(shown, AboutDlg::VersionLineText(LanguageText(16), 0x105));
}

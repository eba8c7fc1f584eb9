// The key-capture dialog of the macro page: any key is taken, a click only on its field, and
// only confirming hands the key back.
#include "app/ui/dialogs/RecordEditDlg.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

using namespace dialog_tests;
using namespace DUI;

namespace {

TEST(RecordEditDlgTest, CapturesKeysAndClicksOnTheFieldOnly)
{
    struct Case
    {
        const char* name;
        std::function<void(RecordEditDlg&, ws::WindowId)> act;
        unsigned closeWith;
        bool captured;
        int code;
        std::wstring shown;
    };
    auto clickOn = [](RecordEditDlg& d, ws::WindowId w, CPoint p) {
        ClickAt(w, p);
        ws::PumpMessages();
    };
    const Case cases[] = {
        {"a key", [](RecordEditDlg&, ws::WindowId) { PressKey(VK_F1 + 5); }, RecordEditDlg::ConfirmButton,
         true, VK_F1 + 5, L"F6"},
        {"the right Ctrl", [](RecordEditDlg&, ws::WindowId) { PressKey(VK_RCONTROL); },
         RecordEditDlg::ConfirmButton, true, 0xA3, L"RCtrl"},
        {"a click on the field",
         [&](RecordEditDlg& d, ws::WindowId w) {
             clickOn(d, w, d.GetControl(RecordEditDlg::KeyField)->GetRect().CenterPoint());
         },
         RecordEditDlg::ConfirmButton, true, 1, L"LB"},
        // A click elsewhere is not a key (the confirm click itself is not one either).
        {"a click beside the field",
         [&](RecordEditDlg& d, ws::WindowId w) { clickOn(d, w, CPoint(20, 120)); },
         RecordEditDlg::ConfirmButton, false, 0, L""},
        {"a key, then the close cross", [](RecordEditDlg&, ws::WindowId) { PressKey('K'); },
         RecordEditDlg::CloseButton, false, 'K', L"K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerWindow owner;
        RecordEditDlg dialog;
        owner.WhileModal([&] {
            const ws::WindowId window = Front();
            EXPECT_TRUE(dialog.Capturing()); // the field is open from the start
            c.act(dialog, window);
            ws::PumpMessages();
            ClickAt(window, dialog.GetControl(c.closeWith)->GetRect().CenterPoint());
        });
        int code = -1;
        std::wstring name = L"x";
        EXPECT_EQ(dialog.Run(&owner, code, name), c.captured);
        EXPECT_EQ(code, c.captured ? c.code : 0);
        EXPECT_EQ(dialog.CapturedCode(), c.code);
        EXPECT_EQ(dialog.CapturedName(), c.shown);
        EXPECT_FALSE(dialog.Capturing());
    }
}

} // namespace

// Every drop-down of every device page, by real clicks, while each message box a choice opens
// runs a nested message loop under a window that takes the activation, as a real modal box
// does. The page may rebuild the very list it was chosen from and the drop-down is destroyed
// while the box is up; nothing of either may be used after it is gone (run under ASan).
#include "MainWindowFixture.h"
#include "app/ui/pages/ButtonPage.h"
#include "trellis/controls/CComboBoxList.h"
#include "trellis/controls/CComboBoxWnd.h"
#include "trellis/controls/MComboBox.h"

#include <functional>

using namespace DUI;
namespace ws = platform::ui;

namespace {

// The visible, enabled drop-downs under `control`.
void CollectComboBoxes(MControl* control, std::vector<MComboBox*>& out)
{
    if (!control || !control->IsVisible()) return;
    if (auto* box = dynamic_cast<MComboBox*>(control); box && box->IsEnabled()) out.push_back(box);
    for (MControl* child : control->GetControls())
        CollectComboBoxes(child, out);
}

class DropDownChoiceFixture : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // A stand-in modal box: a window of the program's own that takes the activation from
        // the main window (so open pop-ups lose their owner) while its loop runs.
        dialogs.whileShown = [this] {
            ws::WindowParams params;
            params.owner = dlg->GetSafeHwnd();
            params.title = L"box";
            params.rect = ws::Rect{100, 100, 300, 200};
            const ws::WindowId box = ws::CreateWindowEx(params);
            ws::ShowWindow(box, platform::ui::codes::SW_SHOW);
            ws::SetForegroundWindow(box);
            ws::PumpMessages();
            ws::DestroyWindow(box);
            ws::SetForegroundWindow(dlg->GetSafeHwnd());
            ws::PumpMessages();
        };
    }

    std::vector<MComboBox*> PageComboBoxes()
    {
        std::vector<MComboBox*> boxes;
        for (MControl* c : dlg->GetControls())
            CollectComboBoxes(c, boxes);
        return boxes;
    }

    // Opens the drop-down with a real click and chooses `row` with another; false when the row
    // cannot be reached.
    bool ChooseByClicks(MComboBox* box, int row)
    {
        Click(box->GetRect().CenterPoint());
        CComboBoxWnd* drop = box->GetDropDown();
        if (!drop || !drop->GetList()) return false;
        CComboBoxList* list = drop->GetList();
        if (row >= list->GetItemCount()) {
            box->CloseDropDown();
            return false;
        }
        list->EnsureVisible(row);
        const CPoint at = list->GetItemRect(row).CenterPoint();
        const ws::WindowId window = drop->GetSafeHwnd();
        ws::InjectMouseMove(window, at);
        ws::InjectMouseButton(window, at, 0, true);
        ws::InjectMouseButton(window, at, 0, false);
        ws::PumpMessages();
        return true;
    }
};

TEST_F(DropDownChoiceFixture, EveryChoiceOfEveryPageSurvivesADialogOpenedByIt)
{
    Start();
    ClickSelectedCard();
    size_t reached = 0;
    for (int tab : {1, 2, 3, 4}) {
        dlg->SelectTab(tab);
        ws::PumpMessages();
        const size_t boxCount = PageComboBoxes().size();
        reached += boxCount;
        for (size_t b = 0; b < boxCount; ++b) {
            for (int row = 0;; ++row) {
                // Looked up again each time: a choice may rebuild the page's lists.
                const std::vector<MComboBox*> boxes = PageComboBoxes();
                if (b >= boxes.size()) break;
                MComboBox* box = boxes[b];
                dialogs.answer = row % 2 == 0;
                if (!ChooseByClicks(box, row)) break;
                Settle();
                SCOPED_TRACE(testing::Message()
                             << "tab " << tab << " box " << box->GetControlID() << " row " << row);
                EXPECT_FALSE(box->IsDropDownOpen());
            }
        }
    }
    EXPECT_GE(reached, 8u) << "the buttons, DPI and lighting pages' drop-downs";
    // The buttons page's guard answered the left button's first refused choice with a box.
    EXPECT_FALSE(dialogs.boxes.empty());
}

// The case that was seen: "Right click" for the left button from the mouse-button drop-down,
// refused by the guard's box; the drop-down's row shows the stored choice afterwards.
TEST_F(DropDownChoiceFixture, ARefusedChoiceForTheLeftButtonLeavesTheBoxOnItsStoredItem)
{
    Start();
    ClickSelectedCard();
    const std::vector<MComboBox*> boxes = PageComboBoxes();
    ASSERT_FALSE(boxes.empty());
    MComboBox* mouseFunctions = dynamic_cast<MComboBox*>(dlg->Control(ButtonPage::MouseFunctionBox));
    ASSERT_NE(mouseFunctions, nullptr);
    ASSERT_TRUE(ChooseByClicks(mouseFunctions, 1));
    Settle();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(222));
    EXPECT_EQ(mouseFunctions->GetCurSel(), 0);
    EXPECT_FALSE(mouseFunctions->IsDropDownOpen());
}

} // namespace

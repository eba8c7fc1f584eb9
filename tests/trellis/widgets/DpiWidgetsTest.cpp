// The DPI page's widgets: stage cards with their in-place editor, the DPI slider, the report-rate
// cards and the number box, driven with synthetic and injected input in a headless dialog.
#include "trellis/controls/ControlHarness.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/MDialog.h"
#include "trellis/widgets/DPIControl.h"
#include "trellis/widgets/DPISlider.h"
#include "trellis/widgets/NumberEdit.h"
#include "trellis/widgets/ReporteCtrl.h"

#include "platform/Text.h"
#include "platform/ui/SanitizerDefaults.h"
#include "platform/ui/Surface.h"

#include <functional>
#include <gtest/gtest.h>

using namespace DUI;
using testing_controls::Event;
using testing_controls::RecordingOwner;
namespace ws = platform::ui;

namespace {

// An owner that can answer a notification while the control is still sending it.
struct AnsweringOwner : RecordingOwner
{
    // Called after the notification is recorded and before OnBaseMessage returns, so a test can
    // change the control while it is still inside its own notification.
    std::function<void(unsigned code)> answer;
    int OnBaseMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override
    {
        RecordingOwner::OnBaseMessage(id, code, wParam, lParam);
        if (answer) answer(code);
        return 0;
    }
};

// Runs the widgets inside a real headless 1100 x 300 dialog so that injected mouse, key and text
// input travels the window's own message path.
class DpiWidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PaintManager::SetPaintPauseMs(0);
        // A failed Create stops the test here, before any control is added.
        ASSERT_NE(dlg.Create(0, L"dpi", WS_POPUP, 0, CRect(0, 0, 1100, 300)), HWND(0));
        dlg.ShowWindow(SW_SHOW);
        // The dialog takes focus so injected keys and text reach it.
        ws::SetFocus(dlg.GetSafeHwnd());
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // Attaches the control to the dialog's paint manager, pumps the messages this causes, then
    // clears the owner so a test sees only the events its own input produces.
    template <class T> T* Add(T* control)
    {
        control->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, control);
        ws::PumpMessages();
        owner.Clear();
        return control;
    }
    // The move comes first so the control has a hover item under the point before the press, as
    // the direct tests do with OnControlMouseMove.
    void Click(CPoint p)
    {
        ws::InjectMouseMove(dlg.GetSafeHwnd(), p);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, 0, true);
        ws::InjectMouseButton(dlg.GetSafeHwnd(), p, 0, false);
        ws::PumpMessages();
    }
    void Type(const std::wstring& text)
    {
        ws::InjectText(text);
        ws::PumpMessages();
    }
    void Key(unsigned vk)
    {
        ws::InjectKey(vk, true);
        ws::InjectKey(vk, false);
        ws::PumpMessages();
    }

    MDialog dlg;
    AnsweringOwner owner;
};

TEST(DpiWidgetsFactory, EachWidgetComesFromThePanelFactory)
{
    for (const wchar_t* name : {L"DPIControl", L"DPISlider", L"ReporteCtrl", L"NumberEdit"})
        EXPECT_TRUE(ControlFactory::IsKnown(FactoryPanel, name)) << platform::ToUtf8(name);
}

TEST(DPIControl, ValuesOutsideTheStagesAndClearing)
{
    RecordingOwner owner;
    DPIControl dpi(&owner, 116, CRect(0, 0, 800, 84), 1);
    // AddItem returns the index of the new stage.
    EXPECT_EQ(dpi.AddItem(800, 0x0009F1), 0);
    // The bits above the low 24 are dropped, so 0x1EF6B00 is stored as 0xEF6B00.
    EXPECT_EQ(dpi.AddItem(1600, 0x1EF6B00), 1); // only the 24 colour bits are kept
    EXPECT_EQ(dpi.GetDPIColorValue(1), 0xEF6B00);
    // Indices outside the stages read fixed values: -1 gives 50 and 2, one past the end, gives
    // 26000.
    EXPECT_EQ(dpi.GetDPIValue(-1), 50);
    EXPECT_EQ(dpi.GetDPIValue(2), 26000);
    EXPECT_EQ(dpi.GetDPIColorValue(5), 0);
    // Setters with indices outside the stages change nothing; the count stays 2.
    dpi.SetDPIValue(2, 999);
    dpi.SetDPIColorValue(-1, 0x123456);
    EXPECT_EQ(dpi.GetItemCount(), 2);
    dpi.SetSelectItem(1);
    dpi.ClearList();
    EXPECT_EQ(dpi.GetItemCount(), 0);
    // After clearing, the selection is 0 rather than -1 and the hover is -1.
    EXPECT_EQ(dpi.GetSelectItem(), 0);
    EXPECT_EQ(dpi.GetHoverItem(), -1);
}

TEST(DPIControl, BandClickAsksForAColourBodyClickSelects)
{
    RecordingOwner owner;
    DPIControl dpi(&owner, 116, CRect(100, 50, 900, 134), 1);
    for (int dpiValue : {400, 800, 1600})
        dpi.AddItem(dpiValue, 0xFF);
    const CRect third = dpi.GetCardRect(2);
    // The band point is 10 pixels below the card's top and the body point 5 pixels above its
    // bottom, both at the card's horizontal centre.
    const CPoint band(third.CenterPoint().x, third.top + 10), body(third.CenterPoint().x, third.bottom - 5);
    dpi.OnControlMouseMove(0, band);
    EXPECT_EQ(dpi.GetHoverItem(), 2);
    EXPECT_EQ(dpi.GetHoverPart(), DPIControl::PartBand);
    dpi.OnControlLButtonDown(0, band);
    dpi.OnControlLButtonUp(0, band);
    EXPECT_EQ(dpi.GetSelectItem(), 2);
    EXPECT_EQ(dpi.GetColorItem(), 2);
    // A band click selects the card and marks it as the colour item, and sends only
    // NOTIFY_ITEM_PRESS.
    EXPECT_EQ(owner.events, (std::vector<Event>{{116, NOTIFY_ITEM_PRESS, 0, 0}}));

    owner.Clear();
    const CPoint firstBody(dpi.GetCardRect(0).CenterPoint().x, body.y);
    dpi.OnControlMouseMove(0, firstBody);
    dpi.OnControlLButtonDown(0, firstBody);
    dpi.OnControlLButtonUp(0, firstBody);
    EXPECT_EQ(dpi.GetSelectItem(), 0);
    // A body click moves the selection to card 0 but leaves the colour item on card 2, and sends
    // only NOTIFY_CLICK.
    EXPECT_EQ(dpi.GetColorItem(), 2);
    EXPECT_EQ(owner.events, (std::vector<Event>{{116, NOTIFY_CLICK, 0, 0}}));

    // Between two cards, and a release on another card than the pressed one: no click.
    owner.Clear();
    // Five pixels right of card 0 lies in the gap before card 1.
    const CPoint gap(dpi.GetCardRect(0).right + 5, body.y);
    dpi.OnControlMouseMove(0, gap);
    EXPECT_EQ(dpi.GetHoverItem(), -1);
    dpi.OnControlLButtonDown(0, dpi.GetCardRect(2).CenterPoint());
    EXPECT_EQ(dpi.GetSelectItem(), 0) << "a press alone selects nothing";
    // The release is on card 1, not the pressed card 2, so nothing is chosen and no event is sent.
    dpi.OnControlLButtonUp(0, CPoint(dpi.GetCardRect(1).CenterPoint().x, body.y));
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(dpi.GetSelectItem(), 0) << "what is shown selected is still what was chosen";
    dpi.OnControlLButtonDown(0, CPoint(dpi.GetCardRect(0).CenterPoint().x, band.y));
    // A band press ending in the gap does not move the colour item off card 2.
    dpi.OnControlLButtonUp(0, gap);
    EXPECT_EQ(dpi.GetColorItem(), 2);
    EXPECT_EQ(dpi.GetSelectItem(), 0);
}

TEST_F(DpiWidgetFixture, StageEditorTakesATypedNumberUnlessTheOwnerReplacesIt)
{
    // Stage 1 is the one the cases edit; stage 0 exists so a different stage can be chosen at the
    // end.
    auto* dpi = Add(new DPIControl(&owner, 116, CRect(20, 20, 820, 104), 1));
    dpi->AddItem(800, 0xFF);
    dpi->AddItem(1600, 0xFF00);
    ws::PumpMessages();

    struct Case
    {
        const wchar_t* typed;
        const wchar_t* ownerText; // what the owner's code-29 handler puts in, or null
        int expected;
    };
    // The cases run in order on stage 1, each starting from the value the one before left: 1600 is
    // its value at the start, and the last two read 12345 because the case before truncated 123456
    // to five digits.
    const Case cases[] = {
        {L"1600", nullptr, 1600},    // the same number: unchanged
        {L"2450", nullptr, 2450},    // a new number is taken
        {L"3333", L"3300", 3300},    // the owner's text wins
        {L"123456", nullptr, 12345}, // five digits at most
        {L"", nullptr, 12345},       // nothing typed: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        owner.Clear();
        // The handler replaces the title while NOTIFY_EDIT_END is being sent, and the stored value
        // follows that text (3333 typed, 3300 kept).
        owner.answer = [&](unsigned code) {
            if (code == NOTIFY_EDIT_END && c.ownerText) dpi->SetTitle(c.ownerText);
        };
        // Clicking the value area of stage 1 selects it and opens the editor holding its current
        // value.
        Click(dpi->GetValueRect(1).CenterPoint());
        ASSERT_TRUE(dpi->IsEditing());
        EXPECT_EQ(dpi->GetSelectItem(), 1);
        EXPECT_EQ(dpi->GetEditText(), std::to_wstring(dpi->GetDPIValue(1)));
        Key(VK_DELETE); // the whole text is selected
        Type(c.typed);
        Key(VK_RETURN);
        EXPECT_FALSE(dpi->IsEditing());
        EXPECT_EQ(dpi->GetDPIValue(1), c.expected);
        // The title shown matches the stored value after every close.
        EXPECT_EQ(dpi->GetTitleEx(), std::to_wstring(c.expected));
        // Each open and close reports exactly one begin and one end.
        EXPECT_EQ(owner.Of(NOTIFY_EDIT_BEGIN).size(), 1u);
        EXPECT_EQ(owner.Of(NOTIFY_EDIT_END).size(), 1u);
    }
    // The handler refers to the loop's case, which no longer exists after the loop.
    owner.answer = nullptr;
    // Escape keeps the value; choosing another stage closes the editor first.
    Click(dpi->GetValueRect(1).CenterPoint());
    Type(L"9");
    Key(VK_ESCAPE);
    // Escape drops the typed 9, so the value stays 12345.
    EXPECT_EQ(dpi->GetDPIValue(1), 12345);
    Click(dpi->GetValueRect(1).CenterPoint());
    // Choosing stage 0 while stage 1 is being edited closes the editor.
    dpi->SetSelectItem(0);
    EXPECT_FALSE(dpi->IsEditing());
}

TEST(DPISlider, PositionsFromValuesAndPoints)
{
    RecordingOwner owner;
    DPISlider slider(&owner, 117, CRect(0, 0, 1005, 90), 1);
    slider.SetMaxProgress(520);
    // The return value is the progress after the call: 261 comes back as 260, 0 is ignored and
    // leaves 260, and 9999 is clamped to 519.
    EXPECT_EQ(slider.SetProgress(261), 260);
    EXPECT_EQ(slider.SetProgress(0), 260) << "below the minimum is ignored";
    EXPECT_EQ(slider.SetProgress(9999), 519) << "above the maximum is clamped";
    EXPECT_TRUE(owner.events.empty()) << "setting sends nothing";

    const CRect track = slider.GetTrackRect();
    struct Case
    {
        int x;
        int value;
    };
    for (const Case& c :
         {Case{track.left - 40, 1}, Case{track.left + track.Width() / 2, 260}, Case{track.right + 40, 520}}) {
        owner.Clear();
        slider.SetProgress(100);
        slider.MoveThumbPos(CPoint(c.x, 60));
        EXPECT_EQ(slider.GetProgress(), c.value) << c.x;
        ASSERT_EQ(owner.Of(NOTIFY_SCROLL).size(), 1u);
        EXPECT_EQ(int(owner.Of(NOTIFY_SCROLL)[0].wParam), c.value);
    }
    // The same position again is not news.
    owner.Clear();
    // The thumb is already at 520 from the last case, so nothing is reported.
    slider.MoveThumbPos(CPoint(track.right + 40, 60));
    EXPECT_TRUE(owner.events.empty());
}

TEST(DPISlider, DragReportsEveryMoveThenTheRelease)
{
    RecordingOwner owner;
    DPISlider slider(&owner, 117, CRect(0, 0, 1005, 90), 1);
    slider.SetMaxProgress(520);
    const CRect track = slider.GetTrackRect();
    // The press itself reports a value, so a press and two moves make the three NOTIFY_SCROLL
    // events.
    slider.OnControlLButtonDown(0, CPoint(track.left + 100, 60));
    EXPECT_EQ(slider.GetState(), DPISlider::StateDragging);
    slider.OnControlMouseMove(0, CPoint(track.left + 200, 60));
    // The point is far outside the control, yet the drag keeps going and the value is clamped to
    // 520.
    slider.OnControlMouseMove(0, CPoint(track.right + 300, 400)); // outside: the drag goes on
    slider.OnControlLButtonUp(0, CPoint(track.right + 300, 400));
    ASSERT_EQ(owner.Of(NOTIFY_SCROLL).size(), 3u);
    EXPECT_EQ(owner.Of(NOTIFY_SCROLL).back().wParam, 520u);
    EXPECT_EQ(owner.Of(NOTIFY_CLICK).size(), 1u);
    // The release adds one NOTIFY_CLICK, sent after the last scroll.
    EXPECT_EQ(owner.events.back().code, NOTIFY_CLICK);
    // A release without a press on the slider reports nothing.
    owner.Clear();
    slider.OnControlLButtonUp(0, CPoint(track.left, 60));
    EXPECT_TRUE(owner.events.empty());
}

TEST(ReporteCtrl, SelectionByValueAndClicks)
{
    RecordingOwner owner;
    ReporteCtrl rates(&owner, 125, CRect(0, 0, 900, 40), 1);
    // Each rate carries a code (8, 4, 2, 1) that SetSelectItemValue and GetItemKeyValue work with.
    for (auto [text, code] : {std::pair{L"125Hz", 8}, {L"250Hz", 4}, {L"500Hz", 2}, {L"1000Hz", 1}})
        rates.AddItem(text, code, 0);
    // Code 2 belongs to the third item, 500Hz, at index 2.
    rates.SetSelectItemValue(2);
    EXPECT_EQ(rates.GetSelectItem(), 2);
    // A code no item carries leaves the selection as it was.
    rates.SetSelectItemValue(64); // no item has it
    EXPECT_EQ(rates.GetSelectItem(), 2);
    EXPECT_EQ(rates.GetItemKeyValue(3), 1);
    // An index past the four items reads code 0.
    EXPECT_EQ(rates.GetItemKeyValue(4), 0);
    EXPECT_EQ(rates.GetItemKeyName(0), L"125Hz");
    owner.Clear();
    rates.SetItemText(0, L"125Hz");
    EXPECT_EQ(owner.repaints, 0) << "the same text does not repaint";

    const CPoint last = rates.GetCardRect(3).CenterPoint();
    rates.OnControlMouseMove(0, last);
    rates.OnControlLButtonDown(0, last);
    rates.OnControlLButtonUp(0, last);
    EXPECT_EQ(rates.GetSelectItem(), 3);
    // A completed click on the last card sends a press and then a click, both carrying the item
    // index 3 in wParam.
    EXPECT_EQ(owner.events, (std::vector<Event>{{125, NOTIFY_PRESS, 3, 0}, {125, NOTIFY_CLICK, 3, 0}}));
    // A press completed on another card changes nothing.
    rates.OnControlLButtonDown(0, rates.GetCardRect(1).CenterPoint());
    EXPECT_EQ(rates.GetSelectItem(), 3);
    // The press is on card 1 and the release on card 2, so the selection never leaves 3.
    rates.OnControlLButtonUp(0, rates.GetCardRect(2).CenterPoint());
    EXPECT_EQ(rates.GetSelectItem(), 3);
    // The gap between two cards is no card.
    const CPoint gap(rates.GetCardRect(0).right + 5, 20);
    rates.OnControlMouseMove(0, gap);
    EXPECT_EQ(rates.GetHoverItem(), -1);
    rates.DeleteAllItems();
    // Removing every item leaves selection -1, unlike DPIControl's ClearList, which leaves 0.
    EXPECT_EQ(rates.GetSelectItem(), -1);
}

TEST_F(DpiWidgetFixture, NumberBoxStepsWithinItsRangeAndLeavesTypedValuesToTheOwner)
{
    // The box is 120 x 30 and holds the plus and minus buttons as child controls.
    auto* box = Add(new NumberEdit(&owner, 139, CRect(20, 20, 140, 50), 1));
    ASSERT_NE(box->GetControl(NumberEdit::PlusButton), nullptr);
    const CPoint plus = box->GetControl(NumberEdit::PlusButton)->GetRect().CenterPoint();
    const CPoint minus = box->GetControl(NumberEdit::MinusButton)->GetRect().CenterPoint();
    EXPECT_LT(plus.x, minus.x) << "plus at the left end, minus at the right";

    struct Case
    {
        const wchar_t* start;
        CPoint button;
        const wchar_t* after;
        bool reported;
    };
    // The cases bound the value to 0..20: plus at 20 and minus at 0 leave the text as it is and
    // report nothing for the box, while minus from 35 lands on 20; each case sets its own start
    // text, so the order does not matter.
    const Case cases[] = {
        {L"5", plus, L"6", true},   {L"5", minus, L"4", true},   {L"20", plus, L"20", false},
        {L"0", minus, L"0", false}, {L"35", minus, L"20", true}, // a number above the range steps back into
                                                                 // it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.start));
        box->SetEditText(c.start);
        owner.Clear();
        Click(c.button);
        EXPECT_EQ(box->GetEditText(), c.after);
        int boxClicks = 0, buttonClicks = 0;
        // Events under the box's id 139 count as box clicks; any other id is the button's own.
        for (const Event& e : owner.Of(NOTIFY_CLICK))
            (e.id == 139 ? boxClicks : buttonClicks) += 1;
        EXPECT_EQ(boxClicks, c.reported ? 1 : 0);
        // The button's click is reported whether or not the value changed.
        EXPECT_EQ(buttonClicks, 1) << "the owner hears the button under its own id";
    }

    // Typing: code 30 on opening, 29 on closing with the typed text taken as it is.
    box->SetEditText(L"3");
    owner.Clear();
    Click(box->GetRect().CenterPoint());
    ASSERT_TRUE(box->IsEditing());
    Key(VK_DELETE);
    Type(L"45");
    Key(VK_RETURN);
    // Typed text is kept as it is, even 45, which is above the range the buttons keep to.
    EXPECT_EQ(box->GetEditText(), L"45");
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_BEGIN).size(), 1u);
    EXPECT_EQ(owner.Of(NOTIFY_EDIT_END).size(), 1u);
}

} // namespace

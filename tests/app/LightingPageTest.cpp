// The lighting page in the real main window on the virtual mouse: effect choice and the rows it
// shows, the sliders, presets, palette, R/G/B boxes and the seven colour slots, the reset; after
// each committed change the record in the store, task 8 and what the mouse received.
#include "app/ui/pages/LightingPage.h"
#include "MainWindowFixture.h"
#include "app/device/sim/SimTransport.h"
#include "app/ui/pages/LightingRules.h"
#include "trellis/controls/CColorButton.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MEdit.h"
#include "trellis/widgets/LightSlider.h"
#include "trellis/widgets/MPalette.h"

using namespace DUI;
namespace ws = platform::ui;

namespace {

// The index SelectTab takes for the lighting page.
constexpr int kLightingTab = 4;

class LightingPageFixture : public MainWindowFixture
{
protected:
    // Starts the main window, opens the selected device card and switches to the lighting tab; the
    // pump lets the page lay itself out before its controls are checked, and the session's profile
    // must be positive for the store lookups below.
    void Open()
    {
        Start();
        ClickSelectedCard();
        dlg->SelectTab(kLightingTab);
        ws::PumpMessages();
        profile = dlg->Session().profile;
        ASSERT_GT(profile, 0);
        ASSERT_TRUE(Visible(LightingPage::EffectBox));
    }
    // Selects the effect by its item data, which is the mode, not by row; the page then gets the
    // click notification that a real choice sends, delivered here directly.
    void Choose(int mode)
    {
        auto* box = dynamic_cast<MComboBox*>(dlg->GetControl(LightingPage::EffectBox));
        ASSERT_NE(box, nullptr);
        ASSERT_GE(box->FindData(mode), 0) << mode;
        box->SelectData(mode);
        dlg->OnMessage(LightingPage::EffectBox, NOTIFY_CLICK, 0, 0);
        ws::PumpMessages();
    }
    // Reads the stored record for this profile and mode; a missing record fails the test and
    // returns a default-constructed record.
    LightRecord Record(int mode)
    {
        LightRecord record;
        EXPECT_TRUE(SettingsStore::Instance().GetLightRecord(profile, mode, record)) << mode;
        return record;
    }
    // Tasks the page has queued that have not yet run.
    std::vector<DeviceTask> Queue() { return dlg->Worker().Queue(); }
    // Runs the queued tasks against the virtual mouse.
    SimMemory Sent()
    {
        Settle();
        return link->Sim()->Memory();
    }
    CRect RectOf(unsigned id) { return dlg->GetControl(id)->GetRect(); }
    std::wstring BoxText(unsigned id) { return dynamic_cast<MEdit*>(dlg->GetControl(id))->GetEditText(); }
    // Moves and presses without releasing, so the control stays in its dragging state until
    // Release.
    void Press(CPoint p)
    {
        ws::InjectMouseMove(dlg->GetSafeHwnd(), p), ws::InjectMouseButton(dlg->GetSafeHwnd(), p, 0, true),
            ws::PumpMessages();
    }
    void MoveTo(CPoint p) { ws::InjectMouseMove(dlg->GetSafeHwnd(), p), ws::PumpMessages(); }
    void Release(CPoint p) { ws::InjectMouseButton(dlg->GetSafeHwnd(), p, 0, false), ws::PumpMessages(); }
    // Layout heights in these tests are given for a 788-pixel-high background; this ratio scales
    // them to the window as shown.
    float Scale() { return float(RectOf(mainids::Background).Height()) / 788.0f; }
    // 1 when the colour button is checked, 0 when it is not.
    int Checked(unsigned id) { return dynamic_cast<CColorButton*>(dlg->GetControl(id))->GetCheck(); }

    int profile = 0;
};

} // namespace

TEST_F(LightingPageFixture, EachEffectShowsItsRowsIsStoredActiveAndGoesToTheMouse)
{
    Open();
    struct Case
    {
        int mode;
        bool brightness, speed, oneColour, sevenColours;
        // Expected page background height before scaling.
        int height;
    };
    // Off first, so that the next effect's rows all have to appear again.
    const Case cases[] = {
        {0, false, false, false, false, 170}, {3, true, false, true, false, 658},
        {4, false, true, false, false, 430},  {1, true, true, false, false, 430},
        {2, true, true, true, true, 658},
    };
    // Every effect choice must store the mode as active and queue exactly one WriteLighting, which
    // Sent then drains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Choose(c.mode);
        EXPECT_EQ(Visible(LightingPage::BrightnessSlider), c.brightness);
        EXPECT_EQ(Visible(LightingPage::BrightnessText), c.brightness);
        EXPECT_EQ(Visible(LightingPage::SpeedSlider), c.speed);
        // The parameter frame and caption show whenever either slider does.
        EXPECT_EQ(Visible(LightingPage::ParameterFrame), c.brightness || c.speed);
        EXPECT_EQ(Visible(LightingPage::ParameterCaption), c.brightness || c.speed);
        for (unsigned id : {LightingPage::ColourFrame, LightingPage::Palette, LightingPage::FirstPreset,
                            LightingPage::LastPreset, LightingPage::RedBox, LightingPage::Preview})
            EXPECT_EQ(Visible(id), c.oneColour) << id;
        EXPECT_EQ(Visible(LightingPage::FirstSlot), c.sevenColours);
        EXPECT_EQ(Visible(LightingPage::SlotLabel), c.sevenColours);
        EXPECT_TRUE(Visible(LightingPage::ResetButton));
        // With a scale of 1.0, Breathing's case expects 658 and Off's expects 170.
        EXPECT_EQ(RectOf(LightingPage::Background).Height(), int(c.height * Scale()));
        EXPECT_EQ(SettingsStore::Instance().GetActiveLightMode(profile), c.mode);
        EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteLighting});
        EXPECT_EQ(Sent().lightMode, c.mode);
        EXPECT_TRUE(Queue().empty());
    }
}

TEST_F(LightingPageFixture, TheCheckedSlotTakesAPresetAndColourOneKeepsTheFirstSlot)
{
    Open();
    Choose(2);
    Settle();
    EXPECT_EQ(Checked(LightingPage::FirstSlot), 1);
    const LightRecord before = Record(2);
    // Checking another slot takes the check away from the first one.
    ClickControl(LightingPage::FirstSlot + 3); // the fourth slot
    EXPECT_EQ(Checked(LightingPage::FirstSlot), 0);
    EXPECT_TRUE(Queue().empty()) << "checking a slot changes nothing yet";
    ClickControl(LightingPage::FirstPreset + 2); // 0xFF0C00
    const LightRecord after = Record(2);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(after.color_value[i], i == 3 ? 0xFF0C00 : before.color_value[i]) << i;
    // The boxes read R 0, G 12, B 255 for 0xFF0C00, so red is the value's low byte and blue its
    // high byte.
    EXPECT_EQ(BoxText(LightingPage::RedBox), L"0");
    EXPECT_EQ(BoxText(LightingPage::GreenBox), L"12");
    EXPECT_EQ(BoxText(LightingPage::BlueBox), L"255");
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteLighting});
    // Breathing carries the seven colours, three bytes each from byte 8 of the report.
    const SimMemory mouse = Sent();
    EXPECT_EQ(mouse.lightMode, 2);
    // Slot i starts at lightData[3 + 3 * i], stored red, green, blue, so slot 3 fills bytes 12 to
    // 14.
    EXPECT_EQ(mouse.lightData[3 + 3 * 3], 0x00);
    EXPECT_EQ(mouse.lightData[3 + 3 * 3 + 1], 0x0C);
    EXPECT_EQ(mouse.lightData[3 + 3 * 3 + 2], 0xFF);
}

TEST_F(LightingPageFixture, TypedChannelsAreClampedAndComposeTheColour)
{
    Open();
    Choose(3);
    Settle();
    struct Case
    {
        unsigned box;
        const wchar_t* typed;
        const wchar_t* shown;
        int colour; // with the other two boxes as the previous case left them
    };
    auto* preset = dynamic_cast<CColorButton*>(dlg->GetControl(LightingPage::FirstPreset + 7));
    ClickControl(preset->GetControlID()); // white: 255, 255, 255
    Settle();
    // 0x0700FF decodes to red 0xFF, green 0x00, blue 0x07.
    const Case cases[] = {
        {LightingPage::GreenBox, L"0", L"0", 0xFF00FF},
        {LightingPage::BlueBox, L"7", L"7", 0x0700FF},
        {LightingPage::RedBox, L"300", L"255", 0x0700FF}, // 300 is 255: no change, nothing sent
        {LightingPage::RedBox, L"18", L"18", 0x070012},
    };
    // Each case clicks the box to focus its edit, replaces the text and commits with Enter, which
    // must also take the focus away.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        // The colour before the edit decides whether a write is expected.
        const int before = Record(3).color_value[0];
        ClickControl(c.box);
        auto* box = dynamic_cast<MEdit*>(dlg->GetControl(c.box));
        ASSERT_TRUE(box->IsEditFocused());
        box->GetEditWindow()->SetWindowText(c.typed);
        ws::InjectKey(ws::codes::VK_RETURN, true);
        ws::InjectKey(ws::codes::VK_RETURN, false);
        ws::PumpMessages();
        EXPECT_FALSE(box->IsEditFocused());
        EXPECT_EQ(box->GetEditText(), c.shown);
        EXPECT_EQ(Record(3).color_value[0], c.colour);
        // A typed 300 clamps to 255, the red already stored, so the colour is unchanged and no
        // task is queued.
        EXPECT_EQ(Queue().size(), c.colour != before ? 1u : 0u);
        if (c.colour != before) {
            // With one colour, red is sent at lightData[2].
            EXPECT_EQ(Sent().lightData[2], LightingRules::Red(c.colour));
        }
    }
}

TEST_F(LightingPageFixture, DraggingThePaletteShowsTheColourAndOnlyTheReleaseStoresIt)
{
    Open();
    Choose(3);
    ClickControl(LightingPage::FirstPreset);
    Settle();
    ASSERT_EQ(Checked(LightingPage::FirstPreset), 1);
    const int stored = Record(3).color_value[0];
    auto* palette = dynamic_cast<MPalette*>(dlg->GetControl(LightingPage::Palette));
    const CRect map = palette->GetMapRect();
    // Pressing near the map's left edge already updates the boxes, before any move.
    Press(CPoint(map.left + 5, map.top + map.Height() / 2));
    const int pressed = int(palette->GetSelectColor().value);
    EXPECT_EQ(BoxText(LightingPage::RedBox), std::to_wstring(LightingRules::Red(pressed)));
    MoveTo(CPoint(map.left + map.Width() / 2, map.top + map.Height() / 3));
    const int dragged = int(palette->GetSelectColor().value);
    EXPECT_EQ(BoxText(LightingPage::RedBox), std::to_wstring(LightingRules::Red(dragged)));
    EXPECT_EQ(BoxText(LightingPage::GreenBox), std::to_wstring(LightingRules::Green(dragged)));
    EXPECT_EQ(BoxText(LightingPage::BlueBox), std::to_wstring(LightingRules::Blue(dragged)));
    EXPECT_EQ(Checked(LightingPage::FirstPreset), 0) << "any palette use drops the preset's check";
    EXPECT_EQ(Record(3).color_value[0], stored) << "nothing stored while dragging";
    EXPECT_TRUE(Queue().empty());
    // Released where the last move ended, so the dragged colour is the one stored.
    Release(CPoint(map.left + map.Width() / 2, map.top + map.Height() / 3));
    EXPECT_EQ(Record(3).color_value[0], dragged);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteLighting});
    const SimMemory mouse = Sent();
    // Green and blue follow red at lightData[3] and lightData[4].
    EXPECT_EQ(mouse.lightData[2], LightingRules::Red(dragged));
    EXPECT_EQ(mouse.lightData[3], LightingRules::Green(dragged));
    EXPECT_EQ(mouse.lightData[4], LightingRules::Blue(dragged));
}

TEST_F(LightingPageFixture, SlidersShowTheirTextsAndStoreOnRelease)
{
    Open();
    Choose(1);
    Settle();
    // Before any drag the speed text joins its label with ": " and the stored speed.
    EXPECT_EQ(Title(LightingPage::SpeedText), LanguageText(279) + L": " + std::to_wstring(Record(1).speed));
    auto* brightness = dynamic_cast<LightSlider*>(dlg->GetControl(LightingPage::BrightnessSlider));
    const CRect track = brightness->GetTrackRect();
    const int y = track.CenterPoint().y;
    // Level 3 of 0..4: the fourth of five bins.
    Press(CPoint(track.left + track.Width() * 7 / 10, y));
    // Level 3 shows as 3 * 25 = 75%.
    EXPECT_EQ(Title(LightingPage::BrightnessText), LanguageText(278) + L": 75%");
    EXPECT_TRUE(Queue().empty()) << "nothing is sent while the thumb is held";
    Release(CPoint(track.left + track.Width() * 7 / 10, y));
    EXPECT_EQ(Record(1).brightness, 3);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteLighting});
    // Brightness is sent in the high nibble of lightBrightSpeed and speed in the low nibble.
    EXPECT_EQ(Sent().lightBrightSpeed >> 4, 3);

    auto* speed = dynamic_cast<LightSlider*>(dlg->GetControl(LightingPage::SpeedSlider));
    const CRect speedTrack = speed->GetTrackRect();
    // A press near the track's left end gives speed 1, and while the thumb is held the text uses
    // U+FF1A instead of ": ".
    Press(CPoint(speedTrack.left + 2, speedTrack.CenterPoint().y));
    EXPECT_EQ(Title(LightingPage::SpeedText), LanguageText(279) + L"\xFF1A"
                                                                  L"1");
    MoveTo(CPoint(speedTrack.right + 200, speedTrack.CenterPoint().y)); // beyond the end
    // Past the end the speed stays at 3, its highest value.
    EXPECT_EQ(Title(LightingPage::SpeedText), LanguageText(279) + L"\xFF1A"
                                                                  L"3");
    Release(CPoint(speedTrack.right + 200, speedTrack.CenterPoint().y));
    EXPECT_EQ(Record(1).speed, 3);
    EXPECT_EQ(Sent().lightBrightSpeed & 0x0F, 3);
}

TEST_F(LightingPageFixture, ResetAsksFirstAndCancellingChangesNothing)
{
    Open();
    Choose(3);
    // This preset stores 0x06FF00 in the first slot, the value the cancelled reset must leave
    // alone.
    ClickControl(LightingPage::FirstPreset + 4);
    Settle();
    // Snapshot of the mouse before reset, read directly so that nothing queued runs.
    const SimMemory mouse = link->Sim()->Memory();
    // The reset's question box is answered with a refusal.
    dialogs.answer = false;
    ClickControl(LightingPage::ResetButton);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, LanguageText(275));
    EXPECT_EQ(dialogs.boxes[0].title, LanguageText(276));
    EXPECT_EQ(Record(3).color_value[0], 0x06FF00);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Sent(), mouse);

    // An accepted reset restores the default records, makes effect 1 active, selects it in the
    // effect box and queues one write.
    dialogs.answer = true;
    ClickControl(LightingPage::ResetButton);
    EXPECT_EQ(Record(3).color_value[0], 16711920) << "the default records are back";
    EXPECT_EQ(SettingsStore::Instance().GetActiveLightMode(profile), 1);
    EXPECT_EQ(dynamic_cast<MComboBox*>(dlg->GetControl(LightingPage::EffectBox))->GetCurData(), 1);
    EXPECT_EQ(Queue(), std::vector<DeviceTask>{DeviceTask::WriteLighting});
    EXPECT_EQ(Sent().lightMode, 1);
}

TEST_F(LightingPageFixture, AModelWithoutLightingGetsNoRecords)
{
    // Starts on the model=201 scenario with model 201; its profile must end up with no lighting
    // records.
    Start("model=201", 201);
    ClickSelectedCard();
    const int talonProfile = dlg->Session().profile;
    ASSERT_GT(talonProfile, 0);
    EXPECT_EQ(SettingsStore::Instance().CountLightRecords(talonProfile), 0);
    // A stray notification from its hidden page sends nothing.
    dlg->OnMessage(LightingPage::BrightnessSlider, NOTIFY_CLICK, 0, 0);
    dlg->OnMessage(LightingPage::FirstPreset, NOTIFY_CLICK, 0, 0);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(LightingPageFixture, ALanguageSwitchRenamesTheEffectsAndKeepsTheChoice)
{
    Open();
    Choose(3);
    Settle();
    // The refresh message makes the page re-read its texts in the 2052 language, which must keep
    // effect 3 chosen and its palette shown.
    SetCurrentLanguage(2052);
    ws::SendMessage(dlg->GetSafeHwnd(), mainids::LanguageRefresh, 0, 0);
    ws::PumpMessages();
    auto* box = dynamic_cast<MComboBox*>(dlg->GetControl(LightingPage::EffectBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetItemText(box->FindData(3)), LanguageText(282));
    EXPECT_EQ(box->GetCurData(), 3);
    EXPECT_EQ(Title(LightingPage::Title), LanguageText(265));
    // The brightness text is the stored level times 25, followed by %.
    EXPECT_EQ(Title(LightingPage::BrightnessText),
              LanguageText(278) + L": " + std::to_wstring(Record(3).brightness * 25) + L"%");
    EXPECT_TRUE(Visible(LightingPage::Palette));
    EXPECT_TRUE(Queue().empty()) << "re-reading the texts sends nothing to the mouse";
    // The language goes back to 1033 once the checks are done.
    SetCurrentLanguage(1033);
}

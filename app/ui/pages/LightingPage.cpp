/*
 * Builds the lighting panel, fills its effect list from the profile's light records, and shows
 * only the rows the chosen effect's config_func asks for. Each edit reads the current record,
 * changes it, writes it back with UpdateLightRecord, then queues a lighting write and shows the
 * saving tip; the page never waits for the mouse. The page shares three pieces of state. m_effect
 * is the shown mode, or -1. m_configFunc decides which rows and what background height apply.
 * m_shownColour is the colour last put in the R, G, B boxes, so an edit that changes nothing sends
 * nothing.
 */
#include "app/ui/pages/LightingPage.h"

#include "app/device/DeviceTaskWorker.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/Dialogs.h"
#include "app/ui/pages/LightingRules.h"
#include "trellis/controls/CArea.h"
#include "trellis/controls/CColorButton.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MEdit.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"
#include "trellis/widgets/LightSlider.h"
#include "trellis/widgets/MPalette.h"

#include <vector>

using namespace DUI;

namespace {

// Language texts.
constexpr int kTitleText = 265;
// Language text ids, read through LanguageText.
constexpr int kEffectText = 266;
constexpr int kParameterText = 267;
constexpr int kBrightnessLabel = 268;
constexpr int kSpeedLabel = 269;
constexpr int kPresetText = 270;
constexpr int kPaletteText = 271;
constexpr int kSlotText = 272;
constexpr int kResetText = 275;
constexpr int kResetTitle = 276;
constexpr int kBrightnessPrefix = 278;
constexpr int kSpeedPrefix = 279;

constexpr ARGB kTitleColour = 0xFFFFFFFF;
constexpr ARGB kLabelColour = 0xFFFFFFFF;
const COLORREF kPreviewColour(0xD027FB);
const COLORREF kChannelBack(0x535837);
constexpr int kChannelDigits = 3;
// Indexed by id - FirstPreset and id - FirstSlot, so the preset ids may span at most eight and the
// slot ids at most seven.
constexpr int kPresets[] = {0x0000FF, 0xFF00F0, 0xFF0C00, 0xFCFF00, 0x06FF00, 0x00DEFF, 0x0048FF, 0xFFFFFF};
constexpr int kSlotDefaults[] = {0x0000FF, 0xFF00F0, 0xFF0C00, 0xFCFF00, 0x06FF00, 0x00DEFF, 0x0048FF};
// Kept in R, G, B order so that index i matches RedLabel + i and the channel order of
// LightingRules::Red, Green and Blue.
constexpr unsigned kChannelBoxes[] = {LightingPage::RedBox, LightingPage::GreenBox, LightingPage::BlueBox};

// Where the page's area starts in the client area, and its width, at scale 1.
constexpr int kAreaLeft = 230;
constexpr int kAreaTop = 80;
constexpr int kAreaWidth = 500;

// Pairs a control with its language text. kTexts is applied both in Build and on a language
// change, so a label listed here stays translated.
struct TextEntry
{
    unsigned id;
    int text;
};
constexpr TextEntry kTexts[] = {
    {LightingPage::Title, kTitleText},
    {LightingPage::EffectLabel, kEffectText},
    {LightingPage::ParameterCaption, kParameterText},
    {LightingPage::BrightnessLabel, kBrightnessLabel},
    {LightingPage::SpeedLabel, kSpeedLabel},
    {LightingPage::PresetLabel, kPresetText},
    {LightingPage::SlotLabel, kSlotText},
    {LightingPage::PaletteCaption, kPaletteText},
};

// The one-colour group: its frame, presets, palette, preview and the R, G, B boxes.
const std::initializer_list<unsigned> kOneColourGroup = {
    LightingPage::ColourFrame, LightingPage::PresetLabel, LightingPage::PaletteCaption,
    LightingPage::Palette,     LightingPage::Preview,     LightingPage::RedLabel,
    LightingPage::GreenLabel,  LightingPage::BlueLabel,   LightingPage::RedBox,
    LightingPage::GreenBox,    LightingPage::BlueBox};

} // namespace

// Every control is created with an empty rectangle for Layout to place. The values given here are
// defaults that ShowLightEffect overwrites from the record once an effect is shown.
void LightingPage::Build(MTabLayout& panel, PageContext& context)
{
    m_panel = &panel;
    m_context = &context;
    if (auto* back = static_cast<MPicture*>(panel.CreateArea(L"MPicture", Background, CRect(), L"", 1, 1))) {
        back->SetImage(L"img_area_bkg.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME_MID, 10);
        back->SetShowModeMID(10, 50, 260, 10);
    }
    if (auto* band = static_cast<MPicture*>(panel.CreateArea(L"MPicture", CaptionBand, CRect(), L"", 1, 1))) {
        band->SetImage(L"img_area_caption.png", 1);
        band->SetShowMode(SHOW_MODE_FRAME, 10);
    }
    for (unsigned id : {EffectFrame, ParameterFrame, ColourFrame})
        if (auto* frame = static_cast<MPicture*>(panel.CreateArea(L"MPicture", id, CRect(), L"", 1, 1))) {
            frame->SetImage(L"img_area_content.png", 1);
            frame->SetShowMode(SHOW_MODE_FRAME, 10);
        }
    auto text = [&](unsigned id, ARGB colour, int size) {
        if (auto* t = static_cast<MText*>(panel.CreateArea(L"MText", id, CRect(), L"", 1, 0))) {
            t->SetTextColor(Color(colour));
            t->SetFontWidth(size);
        }
    };
    text(Title, kTitleColour, 18);
    text(EffectLabel, kLabelColour, 16);
    for (unsigned id : {ParameterCaption, BrightnessLabel, BrightnessText, SpeedLabel, SpeedText, PresetLabel,
                        SlotLabel, PaletteCaption})
        text(id, kLabelColour, 14);
    if (auto* box = static_cast<MComboBox*>(panel.CreateControl(L"MComboBox", EffectBox, CRect()))) {
        box->SetImage(L"img_combobox.png", 4);
        box->SetFont(Manager::GetFontName(), 14, FontStyleRegular);
        box->SetAlignment(DT_CENTER, DT_VCENTER);
    }
    if (auto* reset = static_cast<CImageButton*>(panel.CreateControl(L"CImageButton", ResetButton, CRect())))
        reset->SetImage(L"btn_reset.png", 4);
    struct SliderSetup
    {
        unsigned id;
        int minimum, maximum, position;
    };
    // Brightness runs 0..4 and starts at 3; speed runs 1..3 and starts at 2.
    for (SliderSetup setup : {SliderSetup{BrightnessSlider, 0, 4, 3}, SliderSetup{SpeedSlider, 1, 3, 2}})
        if (auto* slider =
                static_cast<LightSlider*>(panel.CreateControl(L"LightSlider", setup.id, CRect()))) {
            slider->SetThumbImage(L"img_slider_bar.png");
            slider->SetMinProgress(setup.minimum);
            slider->SetMaxProgress(setup.maximum);
            slider->SetProgress(setup.position);
        }
    for (unsigned id = FirstPreset; id <= LastPreset; ++id)
        if (auto* button = static_cast<CColorButton*>(panel.CreateControl(L"CColorButton", id, CRect()))) {
            button->SetGroupName(L"DEFAULTCOLOR");
            button->SetColor(COLORREF(uint32_t(kPresets[id - FirstPreset])));
        }
    for (unsigned id = FirstSlot; id <= LastSlot; ++id)
        if (auto* button = static_cast<CColorButton*>(panel.CreateControl(L"CColorButton", id, CRect()))) {
            button->SetGroupName(L"COLORVALUE");
            button->SetColor(COLORREF(uint32_t(kSlotDefaults[id - FirstSlot])));
        }
    // The seven slots start hidden and appear only when ShowLightEffect finds an effect that uses
    // them.
    ShowGroup(false, {SlotLabel});
    ShowRange(false, FirstSlot, LastSlot);
    if (auto* palette = static_cast<MPalette*>(panel.CreateControl(L"MPalette", Palette, CRect()))) {
        palette->SetThumbImage(L"img_palette_thumb.png");
        // The R, G, B boxes follow the pointer while the map is dragged.
        palette->SetReportMapDrag(true);
    }
    if (auto* preview = static_cast<CArea*>(panel.CreateArea(L"CArea", Preview, CRect(), L"", 1, 0)))
        preview->SetTransparent(0, 0, kPreviewColour);
    const wchar_t* channelNames[] = {L"R", L"G", L"B"};
    for (unsigned i = 0; i < 3; ++i) {
        if (auto* label =
                static_cast<MText*>(panel.CreateArea(L"MText", RedLabel + i, CRect(), channelNames[i], 1, 0)))
            label->SetTextColor(Color(kLabelColour));
        if (auto* box =
                static_cast<MEdit*>(panel.CreateControl(L"MEdit", kChannelBoxes[i], CRect(), L"255"))) {
            box->SetImage(L"img_edit.png", 4);
            box->SetNumberOnly(1);
            box->SetLimitText(kChannelDigits);
            box->SetEditBKColor(kChannelBack);
            box->SetAlignment(DT_CENTER, DT_VCENTER);
        }
    }
    // Texts are set at build time too, so the page reads correctly before any language change.
    for (const TextEntry& entry : kTexts)
        SetText(entry.id, LanguageText(entry.text));
}

void LightingPage::Layout(const CRect& client, float scale)
{
    if (!m_panel) return;
    m_client = client;
    // A zero or negative scale is taken as 1, so no rectangle collapses or flips.
    m_scale = scale > 0 ? scale : 1.0f;
    const int x0 = client.left + kAreaLeft, y0 = client.top + kAreaTop;
    // Design units (scale 1) from the area's top left corner.
    auto place = [&](unsigned id, int l, int t, int r, int b) {
        if (MControl* c = m_panel->GetControl(id))
            c->SetRect(CRect(x0 + int(l * m_scale), y0 + int(t * m_scale), x0 + int(r * m_scale),
                             y0 + int(b * m_scale)));
    };
    const int w = kAreaWidth;
    place(CaptionBand, 0, 0, w, 50);
    place(Title, 20, 12, w - 20, 40);
    place(EffectFrame, 10, 60, w - 10, 160);
    place(EffectLabel, 30, 68, w - 80, 96);
    place(ResetButton, w - 60, 68, w - 36, 92);
    place(EffectBox, 30, 104, w - 30, 144);
    place(ParameterFrame, 10, 168, w - 10, 420);
    place(ParameterCaption, 30, 176, w - 30, 200);
    place(BrightnessLabel, 30, 206, 200, 230);
    place(BrightnessText, 200, 206, w - 30, 230);
    place(BrightnessSlider, 20, 234, w - 20, 264);
    place(SpeedLabel, 30, 272, 200, 296);
    place(SpeedText, 200, 272, w - 30, 296);
    place(SpeedSlider, 20, 300, w - 20, 330);
    place(SlotLabel, 30, 344, w - 30, 368);
    // Seven 26-unit squares, 40 units apart.
    for (unsigned id = FirstSlot; id <= LastSlot; ++id) {
        // Slot k starts at 30 + 40k, so the seventh slot (k = 6) spans 270..296 and fits inside
        // the frame's right edge.
        const int left = 30 + 40 * int(id - FirstSlot);
        place(id, left, 378, left + 26, 404);
    }
    place(ColourFrame, 10, 430, w - 10, 648);
    place(PaletteCaption, 30, 438, 250, 462);
    place(Palette, 30, 470, 250, 620);
    if (auto* palette = dynamic_cast<MPalette*>(m_panel->GetControl(Palette)))
        palette->SetPalletHeight(std::max(1, int(150 * m_scale)));
    for (unsigned i = 0; i < 3; ++i) {
        const int top = 470 + 40 * int(i);
        place(RedLabel + i, 262, top, 282, top + 30);
        place(kChannelBoxes[i], 284, top, 344, top + 30);
    }
    place(PresetLabel, 360, 438, w - 20, 462);
    // Two rows of four presets.
    for (unsigned id = FirstPreset; id <= LastPreset; ++id) {
        // Preset k = 5 lands in the second row, second column: left 390, top 500.
        const int k = int(id - FirstPreset), left = 360 + 30 * (k % 4), top = 470 + 30 * (k / 4);
        place(id, left, top, left + 24, top + 24);
    }
    place(Preview, 360, 540, 474, 590);
    // Runs last, and after every effect change, because the background height depends on
    // m_configFunc.
    PlaceBackground();
}

// Uses the m_client and m_scale kept by the last Layout, so ShowLightEffect can resize the
// background without a full layout. Before any Layout, m_client is whatever it was built with.
void LightingPage::PlaceBackground()
{
    MControl* back = m_panel ? m_panel->GetControl(Background) : nullptr;
    if (!back) return;
    const int x0 = m_client.left + kAreaLeft, y0 = m_client.top + kAreaTop;
    back->SetRect(CRect(x0, y0, x0 + int(kAreaWidth * m_scale),
                        y0 + int(LightingRules::BackgroundHeight(m_configFunc) * m_scale)));
}

bool LightingPage::Lighting() const
{
    const DeviceSession& session = m_context->session;
    // Lighting is offered only with a device description that has lighting and a profile number
    // above 0.
    return session.description && session.description->hasLighting && session.profile > 0;
}

void LightingPage::Load()
{
    LoadLightingPage();
}

// Without lighting, the box is left empty and every effect row is hidden. Default records are
// created before loading, so a profile that has none still lists effects. Each item carries its
// record's mode as data, and the stored active mode picks the selection.
void LightingPage::LoadLightingPage()
{
    if (!m_panel || !m_context) return;
    auto* box = dynamic_cast<MComboBox*>(m_panel->GetControl(EffectBox));
    if (!box) return;
    box->DelAllItems();
    if (!Lighting()) {
        m_effect = -1;
        m_configFunc = 0;
        ShowLightEffect();
        return;
    }
    SettingsStore& store = m_context->store;
    const int profile = m_context->session.profile;
    store.CreateDefaultLightRecords(profile, m_context->session.description->lightEffects);
    std::vector<LightRecord> records;
    store.LoadLightRecords(profile, records);
    for (const LightRecord& record : records)
        box->AddItem(LanguageText(record.reserved), record.mode);
    box->SelectData(store.GetActiveLightMode(profile));
    ShowLightEffect();
}

void LightingPage::ShowLightEffect()
{
    // Shows the record of the selected effect, stores that mode as the active one and gives it to
    // the worker.
    auto* box = dynamic_cast<MComboBox*>(m_panel->GetControl(EffectBox));
    LightRecord record;
    const bool found = box && box->GetCurSel() >= 0 && Lighting() &&
                       m_context->store.GetLightRecord(m_context->session.profile, box->GetCurData(), record);
    if (!found) {
        // Nothing to show: only the caption, the effect box and the reset button remain.
        if (!box || box->GetCurSel() < 0) m_effect = -1;
        if (m_effect < 0) {
            m_configFunc = 0;
            for (unsigned id : {BrightnessLabel, BrightnessText, BrightnessSlider, SpeedLabel, SpeedText,
                                SpeedSlider, ParameterFrame, ParameterCaption, SlotLabel})
                ShowGroup(false, {id});
            ShowRange(false, FirstSlot, LastSlot);
            ShowGroup(false, kOneColourGroup);
            ShowRange(false, FirstPreset, LastPreset);
            PlaceBackground();
        }
        return;
    }
    m_effect = record.mode;
    m_context->store.SetActiveLightMode(m_context->session.profile, m_effect);
    // Task 8 sends the effect the window shows, also after a read-back named another one.
    m_context->worker.SetLightMode(m_effect);
    m_configFunc = record.config_func;
    const LightingRules::Rows rows = LightingRules::RowsFor(m_configFunc);

    ShowGroup(rows.brightness, {BrightnessLabel, BrightnessText, BrightnessSlider});
    if (rows.brightness) {
        if (auto* slider = dynamic_cast<LightSlider*>(m_panel->GetControl(BrightnessSlider)))
            slider->SetProgress(record.brightness);
        SetText(BrightnessText,
                LightingRules::BrightnessText(LanguageText(kBrightnessPrefix), record.brightness));
    }
    ShowGroup(rows.speed, {SpeedLabel, SpeedText, SpeedSlider});
    if (rows.speed) {
        if (auto* slider = dynamic_cast<LightSlider*>(m_panel->GetControl(SpeedSlider)))
            slider->SetProgress(record.speed);
        SetText(SpeedText, LightingRules::SpeedText(LanguageText(kSpeedPrefix), record.speed, false));
    }
    // Slot colours come from color_value[0..6], and the first slot is checked so that the next
    // colour chosen goes to it.
    if (rows.sevenColours)
        for (unsigned id = FirstSlot; id <= LastSlot; ++id)
            if (auto* slot = dynamic_cast<CColorButton*>(m_panel->GetControl(id))) {
                slot->SetColor(COLORREF(uint32_t(record.color_value[id - FirstSlot])));
                slot->SetControlCheck(id == FirstSlot ? 1 : 0);
            }
    ShowGroup(rows.sevenColours, {SlotLabel});
    ShowRange(rows.sevenColours, FirstSlot, LastSlot);
    // The one-colour rows show color_value[0] in the boxes, the preview and the palette marker
    // alike.
    if (rows.oneColour) {
        ShowChannels(record.color_value[0]);
        if (auto* preview = dynamic_cast<CArea*>(m_panel->GetControl(Preview)))
            preview->SetTransparent(0, 0, COLORREF(uint32_t(record.color_value[0])));
        ShowOnPalette(record.color_value[0]);
    }
    ShowGroup(rows.oneColour, kOneColourGroup);
    ShowRange(rows.oneColour, FirstPreset, LastPreset);
    ShowGroup(rows.parameterFrame, {ParameterFrame, ParameterCaption});
    PlaceBackground();
}

// The preview follows the colour even when there is no record to store it in.
// LightingRules::ApplyColour gets the slot colours as shown and the checked slot, and decides how
// the colour enters the record.
void LightingPage::ApplyLightColour(int colour)
{
    if (auto* preview = dynamic_cast<CArea*>(m_panel->GetControl(Preview)))
        preview->SetTransparent(0, 0, COLORREF(uint32_t(colour)));
    LightRecord record;
    if (!CurrentRecord(record)) return;
    int slots[7] = {};
    for (unsigned id = FirstSlot; id <= LastSlot; ++id)
        if (auto* slot = dynamic_cast<CColorButton*>(m_panel->GetControl(id)))
            slots[id - FirstSlot] = int(slot->GetColor().value);
    const int checked = CheckedSlot();
    LightingRules::ApplyColour(record, colour, slots, checked);
    // & binds tighter than &&, so this reads as (config_func & SevenColours) && checked >= 0. The
    // checked slot's button is recoloured to match what was stored.
    if (record.config_func & LightingRules::SevenColours && checked >= 0)
        if (auto* slot = dynamic_cast<CColorButton*>(m_panel->GetControl(FirstSlot + unsigned(checked))))
            slot->SetColor(COLORREF(uint32_t(colour)));
    m_context->store.UpdateLightRecord(m_effect, record);
    Committed();
}

// Fails when no effect is shown, when lighting is off, or when the store has no record for the
// shown mode; callers then change nothing.
bool LightingPage::CurrentRecord(LightRecord& record)
{
    return m_effect >= 0 && Lighting() &&
           m_context->store.GetLightRecord(m_context->session.profile, m_effect, record);
}

// Returns the index 0..6 of the first checked slot, or -1 if none is checked.
int LightingPage::CheckedSlot()
{
    for (unsigned id = FirstSlot; id <= LastSlot; ++id)
        if (auto* slot = dynamic_cast<CColorButton*>(m_panel->GetControl(id)); slot && slot->GetCheck() == 1)
            return int(id - FirstSlot);
    return -1;
}

void LightingPage::Committed()
{
    // Queues the write and returns at once; the tip is the only feedback the user gets.
    m_context->worker.Enqueue(DeviceTask::WriteLighting);
    m_context->dialogs.ShowSavingTip();
}

bool LightingPage::OnMessage(int id, int code, WPARAM wParam, LPARAM)
{
    // Ids outside Background..BlueBox go unhandled, so other pages can use them.
    if (!m_context || id < int(Background) || id > int(BlueBox)) return false;
    const unsigned control = unsigned(id);
    if (control == EffectBox) {
        // ShowLightEffect stores the new mode first; the write is queued only if a record was
        // found.
        if (code == NOTIFY_CLICK) {
            ShowLightEffect();
            if (m_effect >= 0) Committed();
        }
    } else if (control == BrightnessSlider) {
        // While dragging, wParam carries the position and only the text follows it; the record is
        // stored when the slider reports a click on release.
        if (code == NOTIFY_SCROLL)
            SetText(BrightnessText,
                    LightingRules::BrightnessText(LanguageText(kBrightnessPrefix), int(wParam)));
        else if (code == NOTIFY_CLICK)
            OnBrightnessReleased();
    } else if (control == SpeedSlider) {
        if (code == NOTIFY_SCROLL)
            SetText(SpeedText, LightingRules::SpeedText(LanguageText(kSpeedPrefix), int(wParam), true));
        else if (code == NOTIFY_CLICK)
            OnSpeedReleased();
    } else if (control >= FirstPreset && control <= LastPreset) {
        if (code == NOTIFY_CLICK) OnPreset(control);
    } else if (control == Palette) {
        OnPalette(code);
    } else if (control == RedBox || control == GreenBox || control == BlueBox) {
        // The boxes report their end of editing; a typed value is taken then.
        if (code == NOTIFY_VALUE_EDITED || code == NOTIFY_EDIT_END) OnChannelEdited(control);
    } else if (control == ResetButton) {
        if (code == NOTIFY_CLICK) OnReset();
    } else if (control < FirstSlot || control > LastSlot) {
        // Pictures and texts say nothing; ids they share with other pages are not this page's.
        return false;
    }
    // The colour slots need nothing beyond their own group check: the checked slot takes the
    // next colour chosen.
    return true;
}

// Reads the slider's final position into the current record, refreshes its text, stores the record
// and queues the write.
void LightingPage::OnBrightnessReleased()
{
    auto* slider = dynamic_cast<LightSlider*>(m_panel->GetControl(BrightnessSlider));
    LightRecord record;
    if (!slider || !CurrentRecord(record)) return;
    record.brightness = slider->GetProgress();
    SetText(BrightnessText,
            LightingRules::BrightnessText(LanguageText(kBrightnessPrefix), record.brightness));
    m_context->store.UpdateLightRecord(m_effect, record);
    Committed();
}

// Unlike brightness, the speed text is not rewritten here; it keeps the value last set during the
// drag.
void LightingPage::OnSpeedReleased()
{
    auto* slider = dynamic_cast<LightSlider*>(m_panel->GetControl(SpeedSlider));
    LightRecord record;
    if (!slider || !CurrentRecord(record)) return;
    record.speed = slider->GetProgress();
    m_context->store.UpdateLightRecord(m_effect, record);
    Committed();
}

void LightingPage::OnPreset(unsigned id)
{
    // A preset updates the boxes and the palette marker before the colour is stored, so all three
    // views agree.
    auto* button = dynamic_cast<CColorButton*>(m_panel->GetControl(id));
    if (!button) return;
    const int colour = int(button->GetColor().value);
    ShowChannels(colour);
    ShowOnPalette(colour);
    ApplyLightColour(colour);
}

void LightingPage::OnPalette(int code)
{
    auto* palette = dynamic_cast<MPalette*>(m_panel->GetControl(Palette));
    if (!palette) return;
    // A palette colour matches no preset, so every preset check is cleared.
    for (unsigned id = FirstPreset; id <= LastPreset; ++id)
        if (auto* preset = dynamic_cast<CColorButton*>(m_panel->GetControl(id)); preset && preset->GetCheck())
            preset->SetControlCheck(0);
    const int colour = int(palette->GetSelectColor().value);
    ShowChannels(colour);
    // Any palette notice, a drag included, refreshes the boxes; only a click stores and sends the
    // colour.
    if (code == NOTIFY_CLICK) ApplyLightColour(colour);
}

void LightingPage::OnChannelEdited(unsigned id)
{
    int channels[3] = {};
    // All three boxes are read, because the colour needs every channel. If any box is missing,
    // nothing is applied.
    for (unsigned i = 0; i < 3; ++i) {
        auto* box = dynamic_cast<MEdit*>(m_panel->GetControl(kChannelBoxes[i]));
        if (!box) return;
        const std::wstring text = box->GetEditText();
        channels[i] = LightingRules::ClampChannel(text);
        const std::wstring clamped = std::to_wstring(channels[i]);
        // Only the box that reported the edit is rewritten with its clamped value; the others stay
        // as typed.
        if (text != clamped && kChannelBoxes[i] == id) {
            box->SetEditText(clamped);
            box->UpdateControl(1, 0);
        }
    }
    const int colour = LightingRules::ColourFromChannels(channels[0], channels[1], channels[2]);
    // Closing a box without a new value sends nothing to the mouse.
    if (colour == m_shownColour) return;
    m_shownColour = colour;
    ShowOnPalette(colour);
    ApplyLightColour(colour);
}

void LightingPage::ShowOnPalette(int colour)
{
    // The marker follows a colour chosen elsewhere, so a drag starts from what is shown.
    if (auto* palette = dynamic_cast<MPalette*>(m_panel->GetControl(Palette)))
        palette->SetSelectColor(COLORREF(uint32_t(colour)));
}

// Does nothing without lighting or when the user cancels. The profile's records are deleted, and
// LoadLightingPage creates defaults again before the write is queued; no saving tip is shown.
void LightingPage::OnReset()
{
    if (!Lighting()) return;
    if (!m_context->dialogs.ShowMessageBox(LanguageText(kResetText), LanguageText(kResetTitle),
                                           Dialogs::OkCancel))
        return;
    m_context->store.DeleteLightRecords(m_context->session.profile);
    LoadLightingPage();
    m_context->worker.Enqueue(DeviceTask::WriteLighting);
}

void LightingPage::ShowChannels(int colour)
{
    // Rewrites only a box whose text differs, so an unchanged box is not redrawn.
    m_shownColour = colour;
    const int values[3] = {LightingRules::Red(colour), LightingRules::Green(colour),
                           LightingRules::Blue(colour)};
    for (unsigned i = 0; i < 3; ++i)
        if (auto* box = dynamic_cast<MEdit*>(m_panel->GetControl(kChannelBoxes[i]))) {
            const std::wstring text = std::to_wstring(values[i]);
            if (box->GetEditText() == text) continue;
            box->SetEditText(text);
            box->UpdateControl(1, 0);
        }
}

void LightingPage::OnLanguageChanged()
{
    if (!m_panel) return;
    for (const TextEntry& entry : kTexts)
        SetText(entry.id, LanguageText(entry.text));
    // The effect names and the value texts come from the language too.
    LoadLightingPage();
}

// Only controls whose visibility actually differs are changed. Missing ids are skipped.
void LightingPage::ShowGroup(bool show, std::initializer_list<unsigned> ids)
{
    for (unsigned id : ids)
        if (MControl* c = m_panel->GetControl(id); c && (c->IsVisible() != 0) != show)
            c->SetVisible(show ? 1 : 0);
}

void LightingPage::ShowRange(bool show, unsigned first, unsigned last)
{
    for (unsigned id = first; id <= last; ++id)
        ShowGroup(show, {id});
}

// Controls without a font take no title and are skipped, as is text equal to what is already
// shown.
void LightingPage::SetText(unsigned id, const std::wstring& text)
{
    if (auto* c = dynamic_cast<MControlFont*>(m_panel->GetControl(id)); c && c->GetTitle() != text)
        c->SetTitle(text);
}

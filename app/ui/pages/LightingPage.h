#pragma once
// The lighting page (panel 54): the effect of the active profile and the parameters that
// effect offers (brightness, speed, one colour from presets, palette or R/G/B boxes, and for
// one effect a set of seven colours). Every committed change is written into the effect's
// record at once and task 8 sends the active record to the mouse.
#include "app/store/LightRecord.h"
#include "app/ui/pages/Page.h"

#include <string>

class LightingPage : public Page
{
public:
    enum ControlId : unsigned
    {
        Background = 192,
        CaptionBand = 193,
        Title = 194,
        EffectFrame = 195,
        EffectLabel = 196,
        EffectBox = 197,
        ParameterFrame = 198,
        ColourFrame = 199,
        ParameterCaption = 200,
        ResetButton = 201,
        BrightnessLabel = 202,
        BrightnessText = 203,
        BrightnessSlider = 204,
        SpeedLabel = 205,
        SpeedText = 206,
        SpeedSlider = 207,
        PresetLabel = 208,
        FirstPreset = 209,
        LastPreset = 216,
        SlotLabel = 217,
        FirstSlot = 218,
        LastSlot = 224,
        PaletteCaption = 225,
        Palette = 226,
        Preview = 227,
        RedLabel = 228,
        GreenLabel = 229,
        BlueLabel = 230,
        RedBox = 231,
        GreenBox = 232,
        BlueBox = 233,
    };
    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    void Load() override;
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    void OnLanguageChanged() override;
    // The effect list and the shown effect from the active profile's lighting records.
    void LoadLightingPage();

    // The effect shown (its mode), -1 when none.
    int CurrentEffect() const { return m_effect; }

private:
    void ShowLightEffect();
    void ApplyLightColour(int colour);
    void OnBrightnessReleased();
    void OnSpeedReleased();
    void OnPreset(unsigned id);
    void OnPalette(int code);
    void OnChannelEdited(unsigned id);
    void OnReset();
    void Committed();
    void PlaceBackground();
    void ShowChannels(int colour);
    void ShowOnPalette(int colour);
    void ShowGroup(bool show, std::initializer_list<unsigned> ids);
    void ShowRange(bool show, unsigned first, unsigned last);
    void SetText(unsigned id, const std::wstring& text);
    int CheckedSlot();
    bool CurrentRecord(LightRecord& record);
    bool Lighting() const;

    DUI::MTabLayout* m_panel = nullptr;
    PageContext* m_context = nullptr;
    DUI::CRect m_client;
    float m_scale = 1.0f;
    int m_effect = -1;     // mode of the effect shown
    int m_configFunc = 0;  // its parameter bits
    int m_shownColour = 0; // the colour the R, G, B boxes show
};

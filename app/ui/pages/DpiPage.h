#pragma once
// The DPI and performance page (panel 52): the DPI stages (count, values, colours, the selected
// stage) with the wide slider, the report rate, lift-off distance, sensor options, button
// response time, sleep time and the power options. Every edit is stored at once in the active
// profile and handed to the task worker with the task that writes its group to the mouse; the
// page never waits for the mouse. The worker's read, reset and DPI-button steps arrive as
// device updates and refill the page.
#include "app/device/DeviceTask.h"
#include "app/ui/pages/Page.h"
#include "platform/ui/Color.h"

namespace DUI {
class DPIControl;
class DPISlider;
class ReporteCtrl;
class NumberEdit;
class MComboBox;
} // namespace DUI

class DpiPage : public Page
{
public:
    enum ControlId : unsigned
    {
        Background = 109,
        Caption = 110,
        Title = 111,
        DpiFrame = 112,
        DpiLabel = 113,
        DpiHelp = 114,
        DpiReset = 115,
        Stages = 116,
        Slider = 117,
        ApplyButton = 118,
        CountLabel = 119,
        CountList = 120,
        RateFrame = 121,
        RateLabel = 122,
        RateHelp = 123,
        RateReset = 124,
        Rates = 125,
        LiftOffFrame = 126,
        LiftOffLabel = 127,
        LiftOffHelp = 128,
        LiftOff1mm = 129,
        LiftOff2mm = 130,
        SensorFrame = 131,
        SensorLabel = 132,
        SensorHelp = 133,
        SensorOption1 = 134,
        SensorOption2 = 135,
        SensorOption3 = 136,
        ResponseFrame = 137,
        ResponseLabel = 138,
        ResponseTime = 139,
        PowerFrame = 140,
        PowerLabel = 141,
        PowerNote = 142,
        WakeOnMove = 143,
        LightsOffOnMove = 144,
        SleepList = 145,
        SystemFrame = 146,
        SystemLabel = 147,
        SystemIcon = 148,
        MouseSettingsButton = 149,
    };
    static constexpr int kMaxStages = 6;

    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    // Fills every control from the active profile (LoadDpiPage).
    void Load() override;
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    void OnLanguageChanged() override;

    // ---- what the device link reports (the session holds the sensor range and rates) ----
    void ShowSensorRange();
    void ShowReportRates();
    void ShowStage(int stage, int dpi, platform::ui::ColorRef colour);
    void ShowStageCount(int count);
    // The mouse's own DPI button chose a stage.
    void ShowStageIndex(int index);
    void ShowSlider(int sliderValue);

    // Rebuilds the stage cards from the stored count, values and colours.
    void RebuildDpiStages();
    // A stage's stored DPI, snapped to one the sensor keeps (and stored so) once the sensor is known.
    int StoredStageDpi(int stage);
    // The stage count and the stage last handed to the mouse.
    int StageCount() const { return m_count; }
    int SentStage() const { return m_sentStage; }

private:
    void OnStageChosen();
    void OnStageColour();
    void OnEditorOpened();
    void OnEditorClosing();
    void OnSlider(int code, int value);
    void OnCountChosen();
    void OnDpiReset();
    void OnRateChosen(int item);
    void OnRateReset();
    void OnLiftOff();
    void OnSensorOption();
    void OnResponseTime(bool typed);
    void OnPowerOption(unsigned id);
    // Stage `stage` became the selected one by the user: it goes to the mouse (and the pop-ups
    // show) only when it is not the stage the mouse already has.
    bool RememberStage(int stage);
    void StoreStageValue(int stage, int dpi);
    void PlaceSlider(int stage);
    void ApplySensorRange();
    void RebuildRates();
    void ShowSections();
    void Enqueue(DeviceTask task);
    void SavingTip();

    int Profile() const;
    int Setting(const wchar_t* key) const;
    void Store(const std::wstring& key, int value);
    bool Checked(unsigned id) const;
    void SetChecked(unsigned id, bool checked);
    void SetText(unsigned id, const std::wstring& text);

    DUI::MTabLayout* m_panel = nullptr;
    PageContext* m_context = nullptr;
    DUI::DPIControl* m_stages = nullptr;
    DUI::DPISlider* m_slider = nullptr;
    DUI::ReporteCtrl* m_rates = nullptr;
    DUI::NumberEdit* m_response = nullptr;
    DUI::MComboBox* m_countList = nullptr;
    DUI::MComboBox* m_sleepList = nullptr;
    int m_count = kMaxStages;
    int m_sentStage = 0;
    int m_rateLevel = 0; // how many rates the list holds now
    bool m_showLiftOff = true;
    bool m_showSensor = true;
};

/*
 * Runs the DPI page: it builds the page's controls on a tab panel, places them from the panel's
 * rectangle, loads the current profile's stored settings into them and turns user events into
 * stored settings and queued device tasks. Build creates every control with placeholder content.
 * Load then refreshes sections, sensor range, response time, report rates, stage count and cards,
 * sensor flags, lift-off and power options from the session and the store. Setting and Store reach
 * the store only while the session has a positive profile. OnMessage dispatches by control id;
 * most handlers store a value, enqueue a DeviceTask on the shared worker and show the saving tip,
 * and m_sentStage remembers the stage last sent so that choosing it again sends nothing.
 */
#include "app/ui/pages/DpiPage.h"

#include "app/device/CommandFrames.h"
#include "app/device/DeviceTaskWorker.h"
#include "app/device/SensorTable.h"
#include "app/documents/DeviceDescription.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/Dialogs.h"
#include "app/ui/pages/DpiStageRules.h"
#include "trellis/controls/CCheckButton.h"
#include "trellis/controls/CHelpButton.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/CRadioButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/widgets/DPIControl.h"
#include "trellis/widgets/DPISlider.h"
#include "trellis/widgets/NumberEdit.h"
#include "trellis/widgets/ReporteCtrl.h"

#include <cwchar>
#include <cwctype>
#include <optional>

using namespace DUI;

namespace {

// Language texts.
constexpr int kPageTitle = 250;
constexpr int kConfirmResetText = 258;
constexpr int kConfirmResetTitle = 253;
constexpr int kMinutesText = 537;
constexpr int kNoMouseSettingsText = 902;
constexpr int kNoticeTitle = 57;
// The sensor help: one line per option with what it costs, texts in this order.
constexpr int kSensorHelpTexts[] = {503, 505, 506, 509, 507, 508, 511, 512};
// Eight %ls slots, one per entry of kSensorHelpTexts, in three groups of four, two and two lines
// separated by blank lines.
constexpr const wchar_t* kSensorHelpFormat = L"%ls\n%ls\n%ls\n%ls\n\n%ls\n%ls\n\n%ls\n%ls";

// One label to apply: the control id, the language text for it, and whether the text goes into the
// control's tooltip instead of its title.
struct TextEntry
{
    unsigned id;
    int text;
    bool tooltip;
};
// Applied by OnLanguageChanged; an id the panel does not have is skipped.
constexpr TextEntry kTexts[] = {
    {DpiPage::Title, kPageTitle, false},  {DpiPage::DpiLabel, 251, false},
    {DpiPage::DpiHelp, 252, false},       {DpiPage::DpiReset, 253, true},
    {DpiPage::ApplyButton, 254, false},   {DpiPage::CountLabel, 260, false},
    {DpiPage::RateLabel, 255, false},     {DpiPage::RateHelp, 256, false},
    {DpiPage::RateReset, 257, true},      {DpiPage::LiftOffLabel, 501, false},
    {DpiPage::LiftOffHelp, 502, false},   {DpiPage::SensorLabel, 503, false},
    {DpiPage::SensorOption1, 515, false}, {DpiPage::SensorOption2, 516, false},
    {DpiPage::SensorOption3, 517, false}, {DpiPage::ResponseLabel, 525, false},
    {DpiPage::PowerLabel, 531, false},    {DpiPage::PowerNote, 532, false},
    {DpiPage::WakeOnMove, 533, false},    {DpiPage::LightsOffOnMove, 534, false},
    {DpiPage::SystemLabel, 535, false},   {DpiPage::MouseSettingsButton, 536, false},
};

// The stages the cards show before anything was read: values and COLORREF colours.
constexpr std::pair<int, int> kPlaceholderStages[] = {{800, 0x0009F1},  {1600, 0xEF6B00}, {2400, 0x4CF500},
                                                      {3200, 0x20A3FF}, {6400, 0xFFFF00}, {26000, 0xC9018F}};
// Minute values kept as the sleep list's item data; the visible item texts are written by
// OnLanguageChanged.
constexpr int kSleepMinutes[] = {1, 2, 3, 5, 10, 20, 30};
// "sensor_flag": option 1, 2 and 3 in these bits.
constexpr int kSensorBits[] = {4, 8, 16};
// "The mouse has no setting for this option."
constexpr int kNotOnMouseText = 904;
// kSensorBoxes[i] is the check box for bit kSensorBits[i], so both arrays must keep the same order
// and length.
constexpr unsigned kSensorBoxes[] = {DpiPage::SensorOption1, DpiPage::SensorOption2, DpiPage::SensorOption3};

constexpr ARGB kColour1 = 0xFFFFFFFF; // titles, section labels and values
constexpr ARGB kNumberText = 0xFFFFFFFF;
// The report-rate card selected while no mouse is chosen (250 Hz).
constexpr int kPlaceholderRate = 1;

// Page layout at the design size (the page is 1100 x 658).
constexpr int kCaptionHeight = 50;
constexpr int kInset = 10;
// Vertical bands relative to the page top: for a page at y = 0 the DPI frame spans 58 to 290 and
// the report-rate frame 298 to 396.
constexpr int kDpiTop = 58, kDpiBottom = 290;
constexpr int kRateTop = 298, kRateBottom = 396;
constexpr int kLowerTop = 404;
constexpr int kLowerGap = 8;
// Widths of the lower boxes: lift-off, sensor, response time, power, system settings.
constexpr int kLowerWidths[] = {170, 210, 220, 290, 158};
constexpr int kCardsHeight = 84;
constexpr int kHelpSize = 20;

// The leading number of a text ("" and "abc" have none).
std::optional<int> NumberIn(const std::wstring& text)
{
    // Leading whitespace is skipped before the digits.
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    long value = 0;
    size_t digits = 0;
    // At most nine digits are read, so the value always fits an int; anything after them is
    // ignored, so " 800dpi" gives 800 and "12345678901" gives 123456789.
    for (; i < text.size() && std::iswdigit(text[i]) && digits < 9; ++i, ++digits)
        value = value * 10 + (text[i] - L'0');
    if (digits == 0) return std::nullopt;
    return int(value);
}

} // namespace

int DpiPage::Profile() const
{
    // Profile 0 stands for no context as well as no chosen mouse.
    return m_context ? m_context->session.profile : 0;
}

int DpiPage::Setting(const wchar_t* key) const
{
    // Without a positive profile every setting reads as 0, so callers treat 0 as the default.
    return Profile() > 0 ? m_context->store.GetSettingInt(Profile(), key) : 0;
}

void DpiPage::Store(const std::wstring& key, int value)
{
    // Writes made without a positive profile are dropped.
    if (Profile() > 0) m_context->store.SetSettingInt(Profile(), key, value);
}

void DpiPage::Enqueue(DeviceTask task)
{
    // Needs m_context; only called from handlers reached after OnMessage checked it.
    m_context->worker.Enqueue(task);
}

void DpiPage::SavingTip()
{
    m_context->dialogs.ShowSavingTip();
}

void DpiPage::SetText(unsigned id, const std::wstring& text)
{
    // Does nothing if the control is missing or has no title.
    if (auto* c = dynamic_cast<MControlFont*>(m_panel->GetControl(id))) c->SetTitle(text);
}

bool DpiPage::Checked(unsigned id) const
{
    auto* check = dynamic_cast<CCheckButton*>(m_panel->GetControl(id));
    // Only check state 1 counts as checked.
    return check && check->GetCheck() == 1;
}

void DpiPage::SetChecked(unsigned id, bool checked)
{
    if (auto* check = dynamic_cast<CCheckButton*>(m_panel->GetControl(id))) check->SetCheck(checked ? 1 : 0);
}

// ---------------------------------------------------------------- building

void DpiPage::Build(MTabLayout& panel, PageContext& context)
{
    // Raw pointers kept for every later call, so the panel and the context must outlive the page.
    m_panel = &panel;
    m_context = &context;
    // CreateControl is cast to the type named by its class string; a null result only leaves that
    // control out.
    if (auto* back = static_cast<MPicture*>(panel.CreateControl(L"MPicture", Background, CRect()))) {
        back->SetImage(L"img_area_bkg.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME_MID, 10);
        back->SetShowModeMID(10, 50, 260, 10);
    }
    if (auto* caption = static_cast<MPicture*>(panel.CreateControl(L"MPicture", Caption, CRect()))) {
        caption->SetImage(L"img_area_caption.png", 1);
        caption->SetShowMode(SHOW_MODE_FRAME, 10);
    }
    // The seven content frames share one image; their rectangles come from Layout.
    for (unsigned id :
         {DpiFrame, RateFrame, LiftOffFrame, SensorFrame, ResponseFrame, PowerFrame, SystemFrame})
        if (auto* frame = static_cast<MPicture*>(panel.CreateControl(L"MPicture", id, CRect()))) {
            frame->SetImage(L"img_area_content.png", 1);
            frame->SetShowMode(SHOW_MODE_FRAME, 10);
        }
    if (auto* title = static_cast<MText*>(panel.CreateControl(L"MText", Title, CRect()))) {
        title->SetTextColor(kColour1);
        title->SetFontWidth(18);
    }
    for (unsigned id : {DpiLabel, CountLabel, RateLabel, LiftOffLabel, SensorLabel, ResponseLabel,
                        SystemLabel, PowerLabel, PowerNote})
        if (auto* text = static_cast<MText*>(panel.CreateControl(L"MText", id, CRect()))) {
            // Section headings get font width 16, the other labels 14.
            const bool section = id == DpiLabel || id == CountLabel || id == RateLabel || id == PowerLabel;
            text->SetTextColor(kColour1);
            text->SetFontWidth(section ? 16 : 14);
            if (id == CountLabel) text->SetAlignment(DT_RIGHT);
        }
    for (unsigned id : {DpiHelp, RateHelp, LiftOffHelp, SensorHelp})
        if (auto* help = static_cast<MControlFont*>(panel.CreateControl(L"CHelpButton", id, CRect())))
            help->SetImage(L"img_help.png", 4);
    for (unsigned id : {DpiReset, RateReset})
        if (auto* reset = static_cast<CImageButton*>(panel.CreateControl(L"CImageButton", id, CRect())))
            reset->SetImage(L"btn_reset.png", 4);
    // The cards start with all six placeholder stages until RebuildDpiStages replaces them.
    m_stages = static_cast<DPIControl*>(panel.CreateControl(L"DPIControl", Stages, CRect()));
    if (m_stages)
        for (const auto& [dpi, colour] : kPlaceholderStages)
            m_stages->AddItem(dpi, colour);
    for (unsigned id : {ApplyButton, MouseSettingsButton})
        if (auto* button = static_cast<MButton*>(panel.CreateControl(L"MButton", id, CRect()))) {
            button->SetImage(L"img_button.png", 4);
            button->SetFontWidth(14);
            button->SetAlignment(DT_CENTER, DT_VCENTER);
        }
    m_countList = static_cast<MComboBox*>(panel.CreateControl(L"MComboBox", CountList, CRect()));
    if (m_countList) {
        m_countList->SetImage(L"img_combobox.png", 4);
        m_countList->SetFontWidth(14);
        m_countList->SetAlignment(DT_CENTER);
        // Items 1 to kMaxStages whose item data equals their number, with the largest selected
        // until Load.
        for (int n = 1; n <= kMaxStages; ++n)
            m_countList->AddItem(std::to_wstring(n), n);
        m_countList->SelectData(kMaxStages);
    }
    m_slider = static_cast<DPISlider*>(panel.CreateControl(L"DPISlider", Slider, CRect()));
    if (m_slider) {
        m_slider->SetTextColor(kColour1);
        m_slider->SetImage(L"img_dpi_bar.png", 1);
        m_slider->SetBkgImage(L"img_area_bkg.png");
    }
    m_rates = static_cast<ReporteCtrl*>(panel.CreateControl(L"ReporteCtrl", Rates, CRect()));
    if (m_rates) m_rates->SetTextColor(kColour1);
    // Both radios share one group name, so checking one is meant to uncheck the other.
    for (unsigned id : {LiftOff1mm, LiftOff2mm})
        if (auto* radio = static_cast<CRadioButton*>(panel.CreateControl(L"CRadioButton", id, CRect()))) {
            radio->SetTitle(id == LiftOff1mm ? L"1.0mm" : L"2.0mm");
            radio->SetImage(L"btn_radiobox.png", 8);
            radio->SetGroupName(L"IDC_PER_STC_LOD");
            radio->SetFontWidth(14);
        }
    // 1.0 mm is the lift-off shown until Load reads the stored height.
    SetChecked(LiftOff1mm, true);
    for (unsigned id : {SensorOption1, SensorOption2, SensorOption3, WakeOnMove, LightsOffOnMove})
        if (auto* check = static_cast<CCheckButton*>(panel.CreateControl(L"CCheckButton", id, CRect()))) {
            check->SetImage(L"btn_checkbox.png", 8);
            check->SetFontWidth(14);
        }
    // The third option starts checked and stays as stored after Load.
    SetChecked(SensorOption3, true);
    // The third option has no place in the mouse's lift-off command: it is shown, as stored,
    // but cannot be changed, and its tooltip says why.
    if (MControl* ripple = panel.GetControl(SensorOption3)) ripple->SetControlEnabled(0);
    m_response = static_cast<NumberEdit*>(panel.CreateControl(L"NumberEdit", ResponseTime, CRect()));
    if (m_response) {
        m_response->SetTextColor(kNumberText);
        m_response->SetImage(L"img_edit.png", 4);
    }
    m_sleepList = static_cast<MComboBox*>(panel.CreateControl(L"MComboBox", SleepList, CRect()));
    if (m_sleepList) {
        m_sleepList->SetImage(L"img_combobox.png", 4);
        m_sleepList->SetFontWidth(14);
        m_sleepList->SetAlignment(DT_CENTER);
        // Item texts are empty here; OnLanguageChanged fills them in.
        for (int minutes : kSleepMinutes)
            m_sleepList->AddItem(L"", minutes);
    }
    if (auto* icon = static_cast<MPicture*>(panel.CreateControl(L"MPicture", SystemIcon, CRect())))
        icon->SetImage(L"icon\\icon_mouse_settings.png", 1);
    // Texts, the rate cards and the slider range are set once here so the page is complete before
    // any mouse is chosen.
    OnLanguageChanged();
    RebuildRates();
    ApplySensorRange();
}

void DpiPage::OnLanguageChanged()
{
    // Safe to call before Build: without a panel it does nothing.
    if (!m_panel) return;
    for (const TextEntry& entry : kTexts) {
        MControl* c = m_panel->GetControl(entry.id);
        if (!c) continue;
        // Tooltip entries (the two reset buttons) get no title.
        if (entry.tooltip)
            c->SetTooltip(LanguageText(entry.text));
        else if (auto* font = dynamic_cast<MControlFont*>(c))
            font->SetTitle(LanguageText(entry.text));
    }
    // The third sensor option's tooltip is not in kTexts, so it is set here on every language
    // change.
    if (MControl* ripple = m_panel->GetControl(SensorOption3))
        ripple->SetTooltip(LanguageText(kNotOnMouseText));
    std::wstring help[std::size(kSensorHelpTexts)];
    for (size_t i = 0; i < std::size(kSensorHelpTexts); ++i)
        help[i] = LanguageText(kSensorHelpTexts[i]);
    // swprintf writes at most the buffer's 2048 characters, terminator included.
    wchar_t text[2048];
    std::swprintf(text, std::size(text), kSensorHelpFormat, help[0].c_str(), help[1].c_str(), help[2].c_str(),
                  help[3].c_str(), help[4].c_str(), help[5].c_str(), help[6].c_str(), help[7].c_str());
    SetText(SensorHelp, text);
    // Each sleep item reads as its number, a space and the language's word for minutes, e.g. "5 "
    // followed by that word.
    if (m_sleepList) {
        const std::wstring minutes = LanguageText(kMinutesText);
        for (int i = 0; i < int(std::size(kSleepMinutes)); ++i)
            m_sleepList->SetItemText(i, std::to_wstring(kSleepMinutes[i]) + L" " + minutes);
    }
}

void DpiPage::Layout(const CRect&, float)
{
    // Both arguments are ignored: positions come from the panel's own rectangle, which lets
    // ShowSections call this with an empty rectangle.
    if (!m_panel) return;
    const CRect a = m_panel->GetRect();
    const int x = a.left, y = a.top, right = a.right;
    auto place = [this](unsigned id, CRect r) {
        if (MControl* c = m_panel->GetControl(id)) c->SetRect(r);
    };
    place(Background, a);
    place(Caption, CRect(x, y, right, y + kCaptionHeight));
    place(Title, CRect(x + 20, y, right - 20, y + kCaptionHeight));

    // DPI stages.
    const int left = x + kInset, inner = x + 30;
    place(DpiFrame, CRect(left, y + kDpiTop, right - kInset, y + kDpiBottom));
    place(DpiLabel, CRect(inner, y + kDpiTop + 8, inner + 200, y + kDpiTop + 36));
    place(DpiHelp,
          CRect(inner + 204, y + kDpiTop + 12, inner + 204 + kHelpSize, y + kDpiTop + 12 + kHelpSize));
    place(CountLabel, CRect(right - 330, y + kDpiTop + 8, right - 222, y + kDpiTop + 36));
    place(CountList, CRect(right - 212, y + kDpiTop + 6, right - 132, y + kDpiTop + 38));
    place(DpiReset, CRect(right - 60, y + kDpiTop + 8, right - 32, y + kDpiTop + 36));
    // With y = 0 the cards start at 104 and span kMaxStages card pitches from the inner margin.
    const int cardsTop = y + kDpiTop + 46;
    place(Stages,
          CRect(inner, cardsTop, inner + DPIControl::kCardPitch * kMaxStages, cardsTop + kCardsHeight));
    place(ApplyButton, CRect(right - 180, cardsTop + 26, right - 40, cardsTop + 58));
    // The slider sits 10 below the cards and ends 8 above the DPI frame's bottom.
    const int sliderTop = cardsTop + kCardsHeight + 10;
    place(Slider, CRect(inner - 10, sliderTop, right - 30, y + kDpiBottom - 8));

    // Report rate.
    place(RateFrame, CRect(left, y + kRateTop, right - kInset, y + kRateBottom));
    place(RateLabel, CRect(inner, y + kRateTop + 8, inner + 200, y + kRateTop + 36));
    place(RateHelp,
          CRect(inner + 204, y + kRateTop + 12, inner + 204 + kHelpSize, y + kRateTop + 12 + kHelpSize));
    place(RateReset, CRect(right - 60, y + kRateTop + 8, right - 32, y + kRateTop + 36));
    place(Rates, CRect(inner - 10, y + kRateTop + 44, right - 30, y + kRateTop + 88));

    // The lower row of boxes.
    // A section the model does not have leaves no gap: the boxes after it move left.
    int boxLeft = left;
    // One rectangle per lower box, in kLowerWidths order.
    CRect box[std::size(kLowerWidths)];
    for (size_t i = 0; i < std::size(kLowerWidths); ++i) {
        box[i] = CRect(boxLeft, y + kLowerTop, boxLeft + kLowerWidths[i], a.bottom - kInset);
        // A hidden lift-off or sensor box still gets a rectangle but does not advance boxLeft;
        // with lift-off hidden, the sensor box starts at x + 10, where lift-off would have been.
        const bool shown = (i != 0 || m_showLiftOff) && (i != 1 || m_showSensor);
        if (shown) boxLeft += kLowerWidths[i] + kLowerGap;
    }
    // A label beside a help button stops 36 short of the box edge; the button sits 32 from the
    // edge.
    auto label = [&](unsigned id, const CRect& b, unsigned help) {
        place(id, CRect(b.left + 14, b.top + 8, b.right - (help ? 36 : 10), b.top + 34));
        if (help)
            place(help, CRect(b.right - 32, b.top + 11, b.right - 32 + kHelpSize, b.top + 11 + kHelpSize));
    };
    // Rows default to height 26, indented 14 from the box's left edge and 10 from its right.
    auto row = [&](unsigned id, const CRect& b, int top, int height = 26) {
        place(id, CRect(b.left + 14, b.top + top, b.right - 10, b.top + top + height));
    };
    place(LiftOffFrame, box[0]);
    label(LiftOffLabel, box[0], LiftOffHelp);
    row(LiftOff1mm, box[0], 48);
    row(LiftOff2mm, box[0], 82);
    place(SensorFrame, box[1]);
    label(SensorLabel, box[1], SensorHelp);
    row(SensorOption1, box[1], 48);
    row(SensorOption2, box[1], 82);
    row(SensorOption3, box[1], 116);
    place(ResponseFrame, box[2]);
    label(ResponseLabel, box[2], 0);
    place(ResponseTime, CRect(box[2].left + 14, box[2].top + 48, box[2].left + 134, box[2].top + 78));
    place(PowerFrame, box[3]);
    label(PowerLabel, box[3], 0);
    row(PowerNote, box[3], 38, 44);
    place(SleepList, CRect(box[3].left + 14, box[3].top + 86, box[3].left + 154, box[3].top + 116));
    row(WakeOnMove, box[3], 124);
    row(LightsOffOnMove, box[3], 156);
    place(SystemFrame, box[4]);
    label(SystemLabel, box[4], 0);
    place(SystemIcon, CRect(box[4].left + 14, box[4].top + 48, box[4].left + 46, box[4].top + 80));
    place(MouseSettingsButton, CRect(box[4].left + 14, box[4].top + 96, box[4].right - 14, box[4].top + 128));
    // The power note is switched to several lines on every layout.
    if (auto* note = dynamic_cast<MText*>(m_panel->GetControl(PowerNote))) note->EnableMultiLine(1);
}

// ---------------------------------------------------------------- loading

void DpiPage::ApplySensorRange()
{
    if (!m_slider || !m_context) return;
    // The slider runs from 1 to the session's slider maximum, with the sensor's range texts at its
    // ends.
    const SensorRange range = SensorRangeOf(m_context->session.sensorCode);
    m_slider->SetMinProgress(1);
    m_slider->SetMaxProgress(m_context->session.sliderMaximum);
    m_slider->SetDPIDesc(range.minimumText, range.maximumText);
}

void DpiPage::RebuildRates()
{
    if (!m_rates || !m_context) return;
    const auto rates = DpiStageRules::OfferedReportRates(m_context->session.reportRateCount);
    // The rate cards are rebuilt only when the number offered changes; m_rateLevel holds the count
    // last shown.
    if (int(rates.size()) != m_rateLevel) {
        m_rates->DeleteAllItems();
        for (const DpiStageRules::ReportRate& rate : rates)
            m_rates->AddItem(rate.text, rate.code, 0);
        m_rateLevel = int(rates.size());
    }
    // Before a mouse is chosen the placeholder cards show the second rate selected; after, a
    // stored rate the mouse does not offer selects nothing.
    if (Profile() <= 0) {
        m_rates->SetSelectItem(kPlaceholderRate);
        return;
    }
    // Clearing first means a stored rate with no matching card leaves no card selected.
    m_rates->SetSelectItem(-1);
    m_rates->SetSelectItemValue(Setting(L"report_rate"));
}

void DpiPage::ShowSections()
{
    const DeviceDescription* description = m_context ? m_context->session.description.get() : nullptr;
    // Without a description (no mouse chosen yet) every section shows.
    const bool liftOff = !description || description->showLiftOff;
    const bool sensor = !description || description->showSensor;
    // Layout runs again only when a section's visibility flips, since only then do the lower boxes
    // move.
    const bool moved = liftOff != m_showLiftOff || sensor != m_showSensor;
    m_showLiftOff = liftOff;
    m_showSensor = sensor;
    if (moved) Layout(CRect(), 1.0f);
    for (unsigned id : {LiftOffFrame, LiftOffLabel, LiftOffHelp, LiftOff1mm, LiftOff2mm})
        if (MControl* c = m_panel->GetControl(id)) c->SetVisible(liftOff ? 1 : 0);
    // The box that opens the desktop's mouse settings shows only where the desktop has them.
    const bool mouseSettings = m_context && m_context->shell.HasMouseSettings();
    for (unsigned id : {SystemFrame, SystemLabel, SystemIcon, MouseSettingsButton})
        if (MControl* c = m_panel->GetControl(id)) c->SetVisible(mouseSettings ? 1 : 0);
    for (unsigned id : {SensorFrame, SensorLabel, SensorHelp, SensorOption1, SensorOption2, SensorOption3})
        if (MControl* c = m_panel->GetControl(id)) c->SetVisible(sensor ? 1 : 0);
}

void DpiPage::Load()
{
    // Load does nothing before Build or without a context.
    if (!m_panel || !m_context) return;
    ShowSections();
    ApplySensorRange();
    if (m_response) m_response->SetEditText(std::to_wstring(Setting(L"button_respondtime")));
    RebuildRates();
    // The count list is set before RebuildDpiStages, which takes the count from the list's current
    // selection.
    if (m_countList) m_countList->SelectData(std::clamp(Setting(L"dpi_count"), 1, kMaxStages));
    RebuildDpiStages();
    // Each option box shows whether its bit is set in the stored flag.
    const int sensorFlag = Setting(L"sensor_flag");
    for (size_t i = 0; i < std::size(kSensorBoxes); ++i)
        SetChecked(kSensorBoxes[i], (sensorFlag & kSensorBits[i]) != 0);
    // Any stored height other than 2, including an unset 0, shows 1.0 mm.
    const bool twoMillimetres = Setting(L"liftoff_height") == 2;
    SetChecked(LiftOff1mm, !twoMillimetres);
    SetChecked(LiftOff2mm, twoMillimetres);
    if (m_sleepList) m_sleepList->SelectData(Setting(L"sleep_light"));
    SetChecked(WakeOnMove, Setting(L"move_wakeup") == 1);
    SetChecked(LightsOffOnMove, Setting(L"move_closelight") == 1);
}

void DpiPage::RebuildDpiStages()
{
    if (!m_stages || !m_context) return;
    // The list's selection decides the count when it has one; otherwise the stored count, clamped
    // to 1 through kMaxStages.
    const int count = m_countList && m_countList->GetCurSel() >= 0
                          ? m_countList->GetCurData()
                          : std::clamp(Setting(L"dpi_count"), 1, kMaxStages);
    m_stages->ClearList();
    // With a profile the cards show stored values, snapped to the sensor, and stored colours;
    // without one, the first count placeholder stages.
    if (Profile() > 0) {
        for (int stage = 0; stage < count; ++stage)
            m_stages->AddItem(StoredStageDpi(stage), Setting(DpiColourKey(stage).c_str()));
    } else {
        for (int stage = 0; stage < count; ++stage)
            m_stages->AddItem(kPlaceholderStages[stage].first, kPlaceholderStages[stage].second);
    }
    // DpiStageRules decides which stage to select from the stored index and the count.
    const int index = DpiStageRules::IndexOnLoad(Setting(L"dpi_index"), count);
    m_stages->SetSelectItem(index);
    m_count = count;
    // The loaded stage counts as already sent, so clicking it again queues nothing.
    m_sentStage = index;
    PlaceSlider(index);
}

int DpiPage::StoredStageDpi(int stage)
{
    const std::wstring key = DpiValueKey(stage);
    const int stored = Setting(key.c_str());
    // Defaults of a device description, files and imports may hold values the sensor cannot
    // keep (12800 on sensor 17 would come back from the mouse as 20000). Once the sensor is
    // known they are snapped as a typed value is, and the store takes the snapped value, so
    // the card, the store and the mouse show one number.
    const int sensor = m_context->session.sensorCode;
    // With sensor code 0 (unknown) or a stored value of 0 or less the value is returned unchanged
    // and nothing is written.
    if (sensor == 0 || stored <= 0) return stored;
    const int snapped = SnapDpi(sensor, stored);
    // The store is written only when snapping changed the value.
    if (snapped != stored) Store(key, snapped);
    return snapped;
}

void DpiPage::PlaceSlider(int stage)
{
    // The slider position is converted from the card's DPI for the session's sensor.
    if (m_slider && m_stages)
        m_slider->SetProgress(DpiToSliderValue(m_context->session.sensorCode, m_stages->GetDPIValue(stage)));
}

void DpiPage::ShowSensorRange()
{
    if (!m_panel || !m_context) return;
    // The range comes first because the cards are rebuilt and the slider placed against the new
    // sensor.
    ApplySensorRange();
    RebuildDpiStages();
}

void DpiPage::ShowReportRates()
{
    if (!m_panel || !m_context) return;
    RebuildRates();
}

void DpiPage::ShowStage(int stage, int dpi, platform::ui::ColorRef colour)
{
    if (!m_stages) return;
    // Updates the card only; nothing is stored or sent.
    m_stages->SetDPIValue(stage, dpi);
    m_stages->SetDPIColorValue(stage, int(colour.value));
}

void DpiPage::ShowStageCount(int count)
{
    if (!m_panel || !m_context) return;
    // The list is set first so RebuildDpiStages takes this count.
    if (m_countList) m_countList->SelectData(std::clamp(count, 1, kMaxStages));
    RebuildDpiStages();
}

void DpiPage::ShowStageIndex(int index)
{
    // The stage the mouse has now is the one it was sent.
    if (m_stages && index >= 0 && index < m_stages->GetItemCount()) {
        // An index outside the current cards is ignored.
        m_stages->SetSelectItem(index);
        m_sentStage = index;
    }
}

void DpiPage::ShowSlider(int sliderValue)
{
    // Moves the slider only; the card and the store are untouched.
    if (m_slider) m_slider->SetProgress(sliderValue);
}

// ---------------------------------------------------------------- events

bool DpiPage::OnMessage(int id, int code, WPARAM wParam, LPARAM)
{
    // Returning false lets the message go elsewhere before Build has run.
    if (!m_context || !m_panel) return false;
    const bool click = code == NOTIFY_CLICK;
    switch (id) {
    // The cards report a click on a card, a press on its colour band, and the opening and closing
    // of the value editor.
    case Stages:
        if (code == NOTIFY_CLICK) OnStageChosen();
        if (code == NOTIFY_ITEM_PRESS) OnStageColour();
        if (code == NOTIFY_EDIT_BEGIN) OnEditorOpened();
        if (code == NOTIFY_EDIT_END) OnEditorClosing();
        // Every id this page owns returns true, even for codes it does not act on.
        return true;
    case Slider:
        // Scroll codes come while dragging, with the position in wParam; a click comes on release.
        if (code == NOTIFY_SCROLL || click) OnSlider(code, int(wParam));
        return true;
    case ApplyButton:
        if (click) {
            Enqueue(DeviceTask::WriteDpi);
            SavingTip();
        }
        return true;
    case CountList:
        if (click) OnCountChosen();
        return true;
    case DpiReset:
        if (click) OnDpiReset();
        return true;
    case RateReset:
        if (click) OnRateReset();
        return true;
    case Rates:
        if (click) OnRateChosen(int(wParam));
        return true;
    case LiftOff1mm:
    case LiftOff2mm:
        if (click) OnLiftOff();
        return true;
    case SensorOption1:
    case SensorOption2:
    case SensorOption3:
        if (click) OnSensorOption();
        return true;
    case ResponseTime:
        if (code == NOTIFY_EDIT_END) OnResponseTime(true);
        if (click) OnResponseTime(false);
        return true;
    case SleepList:
    case WakeOnMove:
    case LightsOffOnMove:
        if (click) OnPowerOption(unsigned(id));
        return true;
    case MouseSettingsButton:
        // When the desktop cannot open its mouse settings, a notice explains it.
        if (click && !m_context->shell.OpenMouseSettings())
            m_context->dialogs.ShowMessageBox(LanguageText(kNoMouseSettingsText), LanguageText(kNoticeTitle));
        return true;
    // Ids the page does not own are left unhandled.
    default:
        return false;
    }
}

bool DpiPage::RememberStage(int stage)
{
    // Returns true only when the stage differs from the one last sent, and then remembers it.
    if (stage == m_sentStage) return false;
    m_sentStage = stage;
    return true;
}

void DpiPage::StoreStageValue(int stage, int dpi)
{
    // Card and store are updated together so they show one number.
    m_stages->SetDPIValue(stage, dpi);
    Store(DpiValueKey(stage), dpi);
}

void DpiPage::OnStageChosen()
{
    const int stage = m_stages->GetSelectItem();
    // The index is stored and the slider moved even when the stage is unchanged; only a new stage
    // queues writes and shows the tips.
    Store(L"dpi_index", stage);
    PlaceSlider(stage);
    if (!RememberStage(stage)) return;
    Enqueue(DeviceTask::WriteDpi);
    Enqueue(DeviceTask::WriteDpiColours);
    m_context->dialogs.ShowDpiTip(m_stages->GetDPIValue(stage));
    SavingTip();
}

void DpiPage::OnStageColour()
{
    // The card whose colour band was pressed, not necessarily the selected one.
    const int stage = m_stages->GetColorItem();
    if (stage < 0 || stage >= m_stages->GetItemCount()) return;
    // The band's click selects its stage as the body's does: the stage shown selected is the one
    // stored and sent, whatever the colour chooser answers.
    Store(L"dpi_index", stage);
    PlaceSlider(stage);
    // A new stage queues WriteDpi before the colour chooser opens.
    const bool moved = RememberStage(stage);
    if (moved) Enqueue(DeviceTask::WriteDpi);
    const platform::ui::ColorRef chosen =
        m_context->dialogs.ChooseColor(platform::ui::ColorRef(uint32_t(m_stages->GetDPIColorValue(stage))));
    // A chooser answer of 0 counts as no choice: the colour stays and no colour write is queued.
    if (chosen.value != 0) {
        m_stages->SetDPIColorValue(stage, int(chosen.value));
        Store(DpiColourKey(stage), int(chosen.value));
        Enqueue(DeviceTask::WriteDpiColours);
    } else if (!moved) {
        return;
    }
    m_context->dialogs.ShowDpiTip(m_stages->GetDPIValue(stage));
    SavingTip();
}

void DpiPage::OnEditorOpened()
{
    // Opening the editor on another stage sends that stage, but queues no colour write.
    const int stage = m_stages->GetSelectItem();
    Store(L"dpi_index", stage);
    PlaceSlider(stage);
    if (!RememberStage(stage)) return;
    Enqueue(DeviceTask::WriteDpi);
    m_context->dialogs.ShowDpiTip(m_stages->GetDPIValue(stage));
    SavingTip();
}

void DpiPage::OnEditorClosing()
{
    const int stage = m_stages->GetSelectItem();
    if (stage < 0 || stage >= m_stages->GetItemCount()) return;
    // Nothing typed keeps the value; anything else becomes a value the sensor has.
    const std::optional<int> typed = NumberIn(m_stages->GetEditText());
    const int dpi = typed ? DpiStageRules::TypedToDpi(m_context->session.sensorCode, *typed)
                          : m_stages->GetDPIValue(stage);
    // The card's text is replaced with the resulting number, so a typed value shows as snapped.
    m_stages->SetTitle(std::to_wstring(dpi));
    // Compared with the store before StoreStageValue overwrites it.
    const bool changed = dpi != Setting(DpiValueKey(stage).c_str());
    StoreStageValue(stage, dpi);
    PlaceSlider(stage);
    const bool moved = RememberStage(stage);
    // An editor closed on the value it had writes nothing, so it says nothing about saving.
    if (!changed && !moved) return;
    Enqueue(DeviceTask::WriteDpi);
    Enqueue(DeviceTask::WriteDpiColours);
    // The DPI tip appears only when the stage changed; a value change alone shows only the saving
    // tip.
    if (moved) m_context->dialogs.ShowDpiTip(dpi);
    SavingTip();
}

void DpiPage::OnSlider(int code, int value)
{
    const int stage = m_stages->GetSelectItem();
    if (stage < 0 || stage >= m_stages->GetItemCount()) return;
    // On a click the slider's own position is used instead of wParam.
    if (code != NOTIFY_SCROLL) value = m_slider->GetProgress();
    const int dpi = DpiStageRules::SliderToDpi(m_context->session.sensorCode, value);
    // While dragging the card and the store follow the slider; only the release queues WriteDpi.
    if (dpi != m_stages->GetDPIValue(stage)) StoreStageValue(stage, dpi);
    if (code != NOTIFY_CLICK) return;
    Enqueue(DeviceTask::WriteDpi);
    SavingTip();
}

void DpiPage::OnCountChosen()
{
    if (!m_countList || m_countList->GetCurSel() < 0) return;
    // The chosen count is clamped to 1 through kMaxStages before it is stored.
    const int count = std::clamp(m_countList->GetCurData(), 1, kMaxStages);
    Store(L"dpi_count", count);
    int index = Setting(L"dpi_index");
    // The stored index is rewritten only when IndexForCount moves it, e.g. an index past the new
    // last stage.
    if (index != DpiStageRules::IndexForCount(index, count)) {
        index = DpiStageRules::IndexForCount(index, count);
        Store(L"dpi_index", index);
    }
    RebuildDpiStages();
    // The rebuilt cards are set to this index, whatever RebuildDpiStages chose from the store.
    m_stages->SetSelectItem(index);
    PlaceSlider(index);
    // The new index counts as sent, since WriteDpi follows at once.
    m_sentStage = index;
    Enqueue(DeviceTask::WriteDpi);
    SavingTip();
}

void DpiPage::OnDpiReset()
{
    // Nothing happens unless the user confirms with OK.
    if (!m_context->dialogs.ShowMessageBox(LanguageText(kConfirmResetText), LanguageText(kConfirmResetTitle),
                                           Dialogs::OkCancel))
        return;
    Enqueue(DeviceTask::ResetDpi);
    SavingTip();
}

void DpiPage::OnRateChosen(int item)
{
    if (!m_rates || item < 0 || item >= m_rates->GetItemCount()) return;
    // The card's key value is the rate code; it is stored under both the wired and the wireless
    // key.
    const int code = m_rates->GetItemKeyValue(item);
    Store(L"report_rate", code);
    Store(L"report_rate_wireless", code);
    Enqueue(DeviceTask::WriteReportRate);
    SavingTip();
}

void DpiPage::OnRateReset()
{
    const auto& session = m_context->session;
    // Needs a mouse's description and a positive profile; otherwise the reset is ignored.
    if (!session.description || Profile() <= 0) return;
    // The reset keeps the rates the mouse offers: only what it reports changes them.
    DeviceDescription description = *session.description;
    ResetReportRateToDeviceDefault(description, session.selectedDevice, Profile());
    if (m_rates) {
        // The cards reselect from the store's report rate after the reset, selecting none if no
        // card matches.
        m_rates->SetSelectItem(-1);
        m_rates->SetSelectItemValue(Setting(L"report_rate"));
    }
    Enqueue(DeviceTask::WriteReportRate);
    SavingTip();
}

void DpiPage::OnLiftOff()
{
    // Stores 2 when the 2.0 mm radio is checked, otherwise 1.
    Store(L"liftoff_height", Checked(LiftOff2mm) ? 2 : 1);
    Enqueue(DeviceTask::WriteLiftOffSensor);
    SavingTip();
}

void DpiPage::OnSensorOption()
{
    // Bits of the flag that no box shows stay as stored.
    int flag = Setting(L"sensor_flag");
    for (size_t i = 0; i < std::size(kSensorBoxes); ++i)
        flag = Checked(kSensorBoxes[i]) ? flag | kSensorBits[i] : flag & ~kSensorBits[i];
    Store(L"sensor_flag", flag);
    Enqueue(DeviceTask::WriteLiftOffSensor);
    SavingTip();
}

void DpiPage::OnResponseTime(bool typed)
{
    if (!m_response) return;
    const std::wstring text = m_response->GetEditText();
    // Unreadable text falls back to the stored time, and the result is clamped by DpiStageRules.
    const int value =
        DpiStageRules::ClampResponseTime(NumberIn(text).value_or(Setting(L"button_respondtime")));
    // The edit is rewritten only when it differs, so " 12" becomes "12".
    if (std::to_wstring(value) != text) m_response->SetEditText(std::to_wstring(value));
    const bool changed = value != Setting(L"button_respondtime");
    Store(L"button_respondtime", value);
    // A typed time goes to the mouse as a stepped one does, once it differs from the stored one.
    if (typed && !changed) return;
    Enqueue(DeviceTask::WritePower);
    SavingTip();
}

void DpiPage::OnPowerOption(unsigned id)
{
    if (id == SleepList) {
        // Without a selected item nothing is stored or sent.
        if (!m_sleepList || m_sleepList->GetCurSel() < 0) return;
        Store(L"sleep_light", m_sleepList->GetCurData());
    } else {
        // The check boxes store 1 or 0 under their own keys.
        Store(id == WakeOnMove ? L"move_wakeup" : L"move_closelight", Checked(id) ? 1 : 0);
    }
    Enqueue(DeviceTask::WritePower);
    SavingTip();
}

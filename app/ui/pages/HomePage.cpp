/*
 * Builds the home panel's logo, device card list, arrow buttons and no-device notice, then keeps
 * the notice's text, font and place in step with a diagnosis string. Build creates every control
 * with an empty rectangle. Positions come from the main layout table, or from Layout while a
 * diagnosis is set. ShowDiagnosis stores the string, refreshes the text through OnLanguageChanged,
 * and re-places the notice from the last client rectangle that Layout saw.
 */
#include "app/ui/pages/HomePage.h"

#include "app/documents/AppConfig.h"
#include "app/documents/LanguageText.h"
#include "app/ui/MainIds.h"
#include "app/ui/MainLayout.h"
#include "platform/Text.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/widgets/CDeviceList.h"

using namespace DUI;
using namespace mainids;

namespace {

constexpr ARGB kNoticeText = 0xFFFFFFFF;
constexpr int kNoticeFontPx = 20;
// The access diagnosis carries a command line: a wider, taller notice in a smaller font.
constexpr int kDiagnosisFontPx = 15;
constexpr int kDiagnosisWidth = 900;
constexpr int kDiagnosisHeight = 150;
// Language text ids, read through LanguageText.
constexpr int kVersionCaption = 15;
constexpr int kNoDeviceText = 56;
constexpr int kPreviousTooltip = 85;
constexpr int kNextTooltip = 86;

} // namespace

void HomePage::Build(MTabLayout& panel, PageContext&)
{
    m_panel = &panel;
    if (auto* logo = static_cast<MPicture*>(panel.CreateArea(L"MPicture", Logo, CRect(), L"", 1, 1)))
        logo->SetImage(L"logo.png", 1);
    // dynamic_cast leaves m_list null if the created control is not a CDeviceList; every later use
    // checks for that.
    m_list = dynamic_cast<CDeviceList*>(panel.CreateControl(L"CDeviceList", DeviceList, CRect()));
    if (m_list) {
        m_list->SetImage(L"area_device.png", 1);
        m_list->SetBatteryBkg(L"icon\\icon_battery_bkg.png");
        m_list->SetBatteryIcon(L"icon\\icon_batteryvalue.png", L"icon\\icon_charge.png");
        m_list->SetDevModeImage(L"device_mode.png");
        // Cards show the mouse pictures of the skin, by the configuration's "device\<image>".
        for (const ModelEntry& model : AppConfig::Instance().Models())
            m_list->AddDevice(model.name, model.deviceType, platform::FromUtf8(SkinFilePath(model.picture)));
    }
    if (auto* previous =
            static_cast<CImageButton*>(panel.CreateControl(L"CImageButton", PreviousDevice, CRect())))
        previous->SetImage(L"img_btn_pre.png", 4);
    if (auto* next = static_cast<CImageButton*>(panel.CreateControl(L"CImageButton", NextDevice, CRect())))
        next->SetImage(L"img_btn_next.png", 4);
    if (auto* frame =
            static_cast<MPicture*>(panel.CreateArea(L"MPicture", NoDeviceFrame, CRect(), L"", 0, 1))) {
        frame->SetImage(L"img_area3.png", 1);
        frame->SetShowMode(SHOW_MODE_FRAME, 10);
    }
    if (auto* notice = static_cast<MText*>(panel.CreateArea(L"MText", NoDeviceText, CRect(), L"", 0, 0))) {
        notice->SetTextColor(kNoticeText);
        notice->SetFontWidth(kNoticeFontPx);
        notice->SetAlignment(DT_CENTER);
        notice->EnableMultiLine(1);
    }
    // Sets the first texts, the notice included, with the same code a language switch runs.
    OnLanguageChanged();
}

void HomePage::OnLanguageChanged()
{
    if (!m_panel) return;
    if (m_list) m_list->SetVersionDesc(LanguageText(kVersionCaption));
    if (MControl* previous = m_panel->GetControl(PreviousDevice))
        previous->SetTooltip(LanguageText(kPreviousTooltip));
    if (MControl* next = m_panel->GetControl(NextDevice)) next->SetTooltip(LanguageText(kNextTooltip));
    if (auto* notice = dynamic_cast<MControlFont*>(m_panel->GetControl(NoDeviceText))) {
        // A diagnosis is shown as given, not looked up. A language switch only translates the
        // plain notice, and the smaller font follows whichever text is shown.
        notice->SetFontWidth(m_diagnosis.empty() ? kNoticeFontPx : kDiagnosisFontPx);
        notice->SetTitle(m_diagnosis.empty() ? LanguageText(kNoDeviceText) : m_diagnosis);
    }
}

void HomePage::Layout(const CRect& client, float scale)
{
    // Client and scale are kept before the early return so that ShowDiagnosis can re-place the
    // notice later.
    m_client = client;
    m_scale = scale;
    if (!m_panel || m_diagnosis.empty()) return; // the main layout table places the plain notice
    // At scale 1.5 the notice is 1350 by 225 and starts 300 down. In a 1600-wide client starting
    // at 0 it is centred at left 125.
    const int w = int(kDiagnosisWidth * scale), h = int(kDiagnosisHeight * scale), top = int(200 * scale);
    const int left = client.left + (client.Width() - w) / 2;
    for (unsigned id : {NoDeviceFrame, NoDeviceText})
        if (MControl* c = m_panel->GetControl(id)) c->SetRect(CRect(left, top, left + w, top + h));
    // The text is inset from the frame by 20 and 10 unscaled pixels on each side.
    if (MControl* text = m_panel->GetControl(NoDeviceText))
        text->SetRect(CRect(left + 20, top + 10, left + w - 20, top + h - 10));
}

void HomePage::ShowDiagnosis(const std::wstring& diagnosis)
{
    // An unchanged diagnosis returns at once, so repeated reports cause no relayout.
    if (diagnosis == m_diagnosis) return;
    m_diagnosis = diagnosis;
    OnLanguageChanged();
    // An empty client means Layout has not run yet; its first call places the notice instead.
    if (!m_client.IsRectEmpty()) {
        // Back to the table's place for the plain notice, or the wider one for the diagnosis.
        const MainLayout layout = MainLayout::Compute(m_client);
        // The table's rectangles go on first, so clearing the diagnosis restores the plain
        // notice's place. Layout then overrides them while a diagnosis is set.
        for (unsigned id : {NoDeviceFrame, NoDeviceText})
            if (MControl* c = m_panel->GetControl(id)) c->SetRect(layout.rect.at(id));
        Layout(m_client, m_scale);
    }
}

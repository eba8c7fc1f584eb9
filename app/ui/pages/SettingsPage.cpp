#include "app/ui/pages/SettingsPage.h"

#include "app/documents/LanguageText.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"

using namespace DUI;

namespace {

constexpr int kCaptionText = 11;
constexpr ARGB kCaptionColour = 0xFFFFFFFF;

} // namespace

void SettingsPage::Build(MTabLayout& panel, PageContext& context)
{
    m_panel = &panel;
    m_context = &context;
    if (auto* back = static_cast<MPicture*>(panel.CreateArea(L"MPicture", Background, CRect(), L"", 1, 1))) {
        back->SetImage(L"img_area_bkg.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME_MID, 0);
        back->SetShowModeMID(10, 50, 260, 10);
    }
    if (auto* button = static_cast<CImageButton*>(panel.CreateControl(L"CImageButton", ReturnButton, CRect())))
        button->SetImage(L"img_return.png", 4);
    if (auto* caption = static_cast<MText*>(panel.CreateArea(L"MText", Caption, CRect(), L"", 1, 0))) {
        caption->SetTextColor(kCaptionColour);
        caption->SetFontWidth(18);
    }
    OnLanguageChanged();
}

void SettingsPage::Layout(const CRect&, float)
{
    if (!m_panel) return;
    const CRect area = m_panel->GetRect();
    if (MControl* back = m_panel->GetControl(Background)) back->SetRect(area);
    if (MControl* button = m_panel->GetControl(ReturnButton))
        button->SetRect(CRect(area.left + 20, area.top + 14, area.left + 52, area.top + 46));
    if (MControl* caption = m_panel->GetControl(Caption))
        caption->SetRect(CRect(area.left + 64, area.top + 14, area.left + 464, area.top + 46));
}

bool SettingsPage::OnMessage(int id, int code, WPARAM, LPARAM)
{
    if (id != ReturnButton) return false;
    if (code == NOTIFY_CLICK && m_context) m_context->nav.CloseSettingsPage();
    return true;
}

void SettingsPage::OnLanguageChanged()
{
    if (!m_panel) return;
    if (auto* caption = dynamic_cast<MControlFont*>(m_panel->GetControl(Caption)))
        caption->SetTitle(LanguageText(kCaptionText));
}

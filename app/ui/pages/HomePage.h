#pragma once
// The home page (panel 49): the list of known mice as cards, the arrows that move through it,
// and the notice shown while no mouse is attached. Choosing a card is the main window's to act
// on (it switches to the device pages).
#include "app/ui/pages/Page.h"

namespace DUI {
class CDeviceList;
}

class HomePage : public Page
{
public:
    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    void Load() override {}
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override { return false; }
    void OnLanguageChanged() override;
    // Why an attached mouse cannot be used, shown in the notice (empty: the plain notice).
    void ShowDiagnosis(const std::wstring& diagnosis);

    DUI::CDeviceList* List() { return m_list; }

private:
    DUI::MTabLayout* m_panel = nullptr;
    DUI::CDeviceList* m_list = nullptr;
    std::wstring m_diagnosis; // why an attached mouse cannot be used (empty: none attached)
    DUI::CRect m_client;
    float m_scale = 1.0f;
};

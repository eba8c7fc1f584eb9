#pragma once
// The settings page (panel 56): it lies over the whole window below the caption and is left by
// its return button or any tab.
#include "app/ui/pages/Page.h"

class SettingsPage : public Page
{
public:
    enum ControlId : unsigned
    {
        Background = 272,
        ReturnButton = 273,
        Caption = 274,
    };

    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    void Load() override {}
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    void OnLanguageChanged() override;

private:
    DUI::MTabLayout* m_panel = nullptr;
    PageContext* m_context = nullptr;
};

#pragma once
// A page whose controls have not been built yet: its panel exists and is laid out by the main
// window, and it answers no notification.
#include "app/ui/pages/Page.h"

class BlankPage : public Page
{
public:
    void Build(DUI::MTabLayout& panel, PageContext& context) override {}
    void Layout(const DUI::CRect& client, float scale) override {}
    void Load() override {}
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override { return false; }
    void OnLanguageChanged() override {}
};

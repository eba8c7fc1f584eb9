#pragma once
// The settings page (panel 56): interface language, start with the session (and whether that
// start stays in the tray), what closing the window does, restoring factory settings, the
// desktop's mouse settings and the product's links. It lies over the whole window below the
// caption and is left by its return button or any tab.
#include "app/ui/pages/Page.h"

#include <vector>

class SettingsPage : public Page
{
public:
    enum ControlId : unsigned
    {
        MouseSettingsButton = 149,
        Background = 272,
        ReturnButton = 273,
        Caption = 274,
        StatusText = 275,
        RestoreButton = 277,
        LanguageLabel = 278,
        LanguageList = 279,
        StartupLabel = 280,
        StartWithSession = 281,
        StartInTray = 282,
        Separator1 = 283,
        Separator2 = 284,
        ClosingLabel = 285,
        CloseHides = 286,
        CloseExits = 287,
        InfoText = 288,
        WebsiteLink = 289,
        FeedbackLink = 290,
        QuestionsLink = 291,
    };

    // The languages the list offers, in its order: those the configuration offers whose
    // language file is present.
    static std::vector<int> OfferedLanguages();
    // The language's own name as the list shows it.
    static std::wstring LanguageName(int languageId);

    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    void Load() override;
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    void OnLanguageChanged() override;

private:
    void OnLanguageChosen();
    void OnStartWithSession();
    void OnStartInTray();
    void WriteAutostart();
    void ShowStatus(int textId);
    void SetText(unsigned id, const std::wstring& text);
    bool Checked(unsigned id);
    void SetChecked(unsigned id, bool checked);

    DUI::MTabLayout* m_panel = nullptr;
    PageContext* m_context = nullptr;
    int m_statusText = 0; // language id of the status line, 0 = the default text
};

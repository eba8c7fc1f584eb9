#pragma once
// The device page (panel 55, tab item 7): the mouse's firmware with the result of the online
// version check, the program's own version, and restoring factory settings.
#include "app/ui/pages/Page.h"

class DevicePage : public Page
{
public:
    enum ControlId : unsigned
    {
        Background = 192,
        Caption = 193,
        Title = 194,
        FirmwareFrame = 237,
        DriverFrame = 238,
        RestoreFrame = 239,
        RestoreRound = 242,
        FirmwareTitle = 243,
        DriverTitle = 244,
        RestoreTitle = 245,
        FirmwareLine = 246,
        DriverLine = 247,
        FirmwareUpdate = 248,
        DriverUpdate = 249,
        RestoreDefaults = 250,
    };
    void Build(DUI::MTabLayout& panel, PageContext& context) override;
    void Layout(const DUI::CRect& client, float scale) override;
    void Load() override;
    bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    void OnLanguageChanged() override;
    // The firmware line and the update button, from the session's release and check outcome.
    void ShowFirmware();

    // What the firmware line says for the session's state.
    static std::wstring FirmwareLineText(const DeviceSession& session);

private:
    void SetText(unsigned id, const std::wstring& text);

    DUI::MTabLayout* m_panel = nullptr;
    PageContext* m_context = nullptr;
    std::vector<DUI::MControl*> m_frames; // the three content frames with their round outlines
};

/*
 * Builds the About window: a dark dialog with a close cross, the logo, two grey centred lines that
 * both show the version text, and the website line along the bottom. Run creates and centres it
 * modally over the owner, InitUI lays every control out from the client size, and the close cross,
 * Esc and Enter all end it through DoOK.
 */
#include "app/ui/dialogs/AboutDlg.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"

#include <cstdio>

using namespace DUI;

namespace {

constexpr int kVersionLabelText = 16;
constexpr int kWebsiteText = 2;
constexpr ARGB kGreyText = 0xFF969696;

} // namespace

std::wstring AboutDlg::VersionLineText(const std::wstring& label, int releaseNumber)
{
    wchar_t hex[16];
    // Only the low 16 bits are printed, as lower-case hex without leading zeros.
    std::swprintf(hex, 16, L"%x", unsigned(releaseNumber) & 0xFFFFu);
    const std::wstring version = hex;
    // With fewer than two digits the whole string serves as the last part: release 0 prints "0",
    // so the line reads "v0.0"; release 0x2A prints "2a" and reads "v2.2a".
    const std::wstring last = version.size() >= 2 ? version.substr(version.size() - 2) : version;
    return label + L": v" + version.substr(0, 1) + L"." + last;
}

void AboutDlg::Run(MWindow* owner)
{
    RunCentred(*this, owner, L"About Window", kWidth, kHeight);
}

void AboutDlg::InitUI(CRect client)
{
    UseDarkBackground(*this);
    const int w = client.Width(), h = client.Height();
    AddCloseButton(*this, CloseButton, CRect(w - 40, 15, w - 21, 34));
    // Each Create call may return null, so every control is set up only when it was made.
    if (auto* logo =
            static_cast<MPicture*>(CreateArea(L"MPicture", Logo, CRect(w / 2 - 130, 80, w / 2 + 130, 120)))) {
        logo->SetImage(L"logo.png", 1);
        logo->SetShowMode(SHOW_MODE_NORMAL, 0);
    }
    // Both version lines get the same text.
    const std::wstring version = VersionLineText(LanguageText(kVersionLabelText), m_releaseNumber);
    const CRect lines[] = {CRect(w / 2 - 100, 150, w / 2 + 100, 185),
                           CRect(w / 2 - 100, 185, w / 2 + 100, 220)};
    const unsigned ids[] = {VersionLine, VersionLine2};
    for (int i = 0; i < 2; ++i)
        if (auto* text = static_cast<MText*>(CreateArea(L"MText", ids[i], lines[i], version))) {
            text->SetTextColor(Color(kGreyText));
            text->SetAlignment(DT_CENTER, DT_VCENTER);
        }
    if (auto* site = static_cast<MText*>(CreateArea(L"MText", WebsiteText, CRect(10, h - 40, w - 10, h - 5),
                                                    LanguageText(kWebsiteText)))) {
        site->SetTextColor(Color(kGreyText));
        site->SetAlignment(DT_CENTER, DT_VCENTER);
    }
}

int AboutDlg::OnMessage(unsigned id, unsigned code, unsigned, int)
{
    // Only a click on the close cross is handled; returning 0 leaves every other notification
    // unhandled.
    if (id != CloseButton || code != NOTIFY_CLICK) return 0;
    DoOK();
    return 1;
}

LRESULT AboutDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Esc and Enter close the window the same way the cross does; any other message goes to
    // MDialog.
    if (msg == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
        DoOK();
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

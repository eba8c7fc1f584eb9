/*
 * Helpers that build the controls the small dialogs share and run a dialog modally, centred on its
 * owner. Each Add function creates one control or area through the dialog, skins it with the
 * skin's pictures and returns it. When creation fails it returns null without touching anything,
 * so callers check the pointer before using it.
 */
#include "app/ui/dialogs/DialogParts.h"

#include "app/documents/LanguageText.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MProgress.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"

using namespace DUI;

namespace {

constexpr int kButtonFrames = 4;
constexpr int kCloseTooltipText = 5;

} // namespace

UINT RunCentred(MDialog& dialog, MWindow* owner, const std::wstring& name, int width, int height,
                DWORD exStyle)
{
    // A null owner gives a window without a parent; when Create fails, ShowModal is never reached.
    if (!dialog.Create(owner ? owner->GetSafeHwnd() : 0, name, kDialogStyle, exStyle,
                       CRect(0, 0, width, height)))
        return kNotShown;
    // Centring comes after creation because the window is made at (0, 0) with only its size.
    dialog.CenterWindow(owner);
    // ShowModal returns once the dialog ends through DoOK or DoCancel, and its value is the modal
    // result.
    return dialog.ShowModal(SW_SHOW);
}

MControl* AddTextButton(MDialog& dialog, unsigned id, CRect rect, const std::wstring& text, int textSize)
{
    auto* button = static_cast<MButton*>(dialog.CreateControl(L"MButton", id, rect, text));
    if (!button) return nullptr;
    // The button picture holds kButtonFrames (4) frames side by side in one file.
    button->SetImage(L"img_button.png", kButtonFrames);
    button->SetFont(Manager::GetFontName(), textSize, FontStyleRegular);
    button->SetAlignment(DT_CENTER, DT_VCENTER);
    return button;
}

MText* AddCentredText(MDialog& dialog, unsigned id, CRect rect, const std::wstring& text, ARGB colour)
{
    auto* line = static_cast<MText*>(dialog.CreateArea(L"MText", id, rect, text));
    if (!line) return nullptr;
    line->SetTextColor(Color(colour));
    line->SetAlignment(DT_CENTER, DT_VCENTER);
    return line;
}

MProgress* AddProgressBar(MDialog& dialog, unsigned id, CRect rect, int maximum, bool control)
{
    // MProgress2 (a control) stops at its maximum; a plain MProgress (an area) wraps.
    auto* bar = static_cast<MProgress*>(control ? dialog.CreateControl(L"MProgress2", id, rect)
                                                : dialog.CreateArea(L"MProgress", id, rect));
    if (!bar) return nullptr;
    // The maximum is set before the pictures; callers pass their own, as the DPI tip does with
    // 16000.
    bar->SetMaxProgress(maximum);
    bar->SetBackGroundImage(L"img_progress_bkg.png");
    bar->SetForeGroundImage(L"img_progress_fore.png");
    return bar;
}

void UseDarkBackground(MDialog& dialog)
{
    dialog.GetPaintManager().SetBackColor(COLORREF(0x1A1A1A), COLORREF(0x969696));
}

MControl* AddCloseButton(MDialog& dialog, unsigned id, CRect rect)
{
    auto* button = static_cast<CImageButton*>(dialog.CreateControl(L"CImageButton", id, rect));
    if (!button) return nullptr;
    button->SetImage(L"sysbtn_close.png", kButtonFrames);
    // The tooltip is language text 5, so it follows the chosen language.
    button->SetTooltip(LanguageText(kCloseTooltipText));
    return button;
}

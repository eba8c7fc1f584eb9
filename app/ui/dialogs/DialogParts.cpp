#include "app/ui/dialogs/DialogParts.h"

#include "app/documents/LanguageText.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/core/Manager.h"

using namespace DUI;

namespace {

constexpr int kButtonFrames = 4;
constexpr int kCloseTooltipText = 5;

} // namespace

MControl* AddTextButton(MDialog& dialog, unsigned id, CRect rect, const std::wstring& text, int textSize)
{
    auto* button = static_cast<MButton*>(dialog.CreateControl(L"MButton", id, rect, text));
    if (!button) return nullptr;
    button->SetImage(L"img_button.png", kButtonFrames);
    button->SetFont(Manager::GetFontName(), textSize, FontStyleRegular);
    button->SetAlignment(DT_CENTER, DT_VCENTER);
    return button;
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
    button->SetTooltip(LanguageText(kCloseTooltipText));
    return button;
}

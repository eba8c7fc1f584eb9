#pragma once
// Pieces every small dialog of the application shares: its window style and its two kinds of
// button (the skinned text button and the close cross).
#include "trellis/core/MDialog.h"

#include <string>

namespace DUI {
class MText;
class MProgress;
} // namespace DUI

// A visible pop-up that clips its children and siblings.
inline constexpr DUI::DWORD kDialogStyle =
    DUI::WS_POPUP | DUI::WS_VISIBLE | DUI::WS_CLIPCHILDREN | DUI::WS_CLIPSIBLINGS;

// Creates the dialog's window over owner (centred on it), runs it modally and returns the
// modal result; kNotShown when the window could not be created.
inline constexpr DUI::UINT kNotShown = 0xFFFFFFFF;
DUI::UINT RunCentred(DUI::MDialog& dialog, DUI::MWindow* owner, const std::wstring& name, int width,
                     int height, DUI::DWORD exStyle = DUI::WS_EX_TOOLWINDOW);
// An "MButton" on the four-frame "img_button.png".
DUI::MControl* AddTextButton(DUI::MDialog& dialog, unsigned id, DUI::CRect rect, const std::wstring& text,
                             int textSize = 14);
// A centred one-line text in colour.
DUI::MText* AddCentredText(DUI::MDialog& dialog, unsigned id, DUI::CRect rect, const std::wstring& text,
                           DUI::ARGB colour);
// A progress bar 0..maximum on the skin's bar pictures.
DUI::MProgress* AddProgressBar(DUI::MDialog& dialog, unsigned id, DUI::CRect rect, int maximum = 100,
                               bool control = false);
// The plain dark background with a grey frame of the dialogs that have no picture of their own.
void UseDarkBackground(DUI::MDialog& dialog);
// A "CImageButton" on "sysbtn_close.png" with the "Close" tooltip.
DUI::MControl* AddCloseButton(DUI::MDialog& dialog, unsigned id, DUI::CRect rect);

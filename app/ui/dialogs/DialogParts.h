#pragma once
// Pieces every small dialog of the application shares: its window style and its two kinds of
// button (the skinned text button and the close cross).
#include "trellis/core/MDialog.h"

#include <string>

// A visible pop-up that clips its children and siblings.
inline constexpr DUI::DWORD kDialogStyle =
    DUI::WS_POPUP | DUI::WS_VISIBLE | DUI::WS_CLIPCHILDREN | DUI::WS_CLIPSIBLINGS;

// An "MButton" on the four-frame "img_button.png".
DUI::MControl* AddTextButton(DUI::MDialog& dialog, unsigned id, DUI::CRect rect, const std::wstring& text,
                             int textSize = 14);
// The plain dark background with a grey frame of the dialogs that have no picture of their own.
void UseDarkBackground(DUI::MDialog& dialog);
// A "CImageButton" on "sysbtn_close.png" with the "Close" tooltip.
DUI::MControl* AddCloseButton(DUI::MDialog& dialog, unsigned id, DUI::CRect rect);

#pragma once
// The in-place number box the device widgets open over a value: centred digits only, a
// length limit, the widget's font and colours, the whole text selected and the keyboard taken.
#include "trellis/controls/CEditWnd.h"

#include <memory>

namespace DUI {

struct NumberEditorLook
{
    int limit = 0;
    platform::ui::FontSpec font;
    ARGB text = 0xFFFFFFFF;
    ARGB back = 0;
};

// Creates the box on first use, places it over `rect` (window client coordinates) with `text`
// and shows it focused.
void OpenNumberEditor(std::unique_ptr<CEditWnd>& box, CEditWndOwner* owner, PaintManager* manager, CRect rect,
                      const NumberEditorLook& look, const std::wstring& text);

} // namespace DUI

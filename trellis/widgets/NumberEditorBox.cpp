/*
 * Opens a centred, digits-only edit window over the given rectangle, styled by the look, filled
 * with the text, fully selected and focused. The caller's window is reused when it already exists.
 */
#include "trellis/widgets/NumberEditorBox.h"

#include "trellis/controls/ControlDraw.h"

namespace DUI {

void OpenNumberEditor(std::unique_ptr<CEditWnd>& box, CEditWndOwner* owner, PaintManager* manager, CRect rect,
                      const NumberEditorLook& look, const std::wstring& text)
{
    EditWndStyle style;
    style.align = DT_CENTER;
    style.numbersOnly = true;
    style.limit = look.limit;
    style.font = look.font;
    style.text = look.text;
    style.back = look.back;
    style.selectionBack = SelectColor();
    // A new window is made only when the caller's pointer is empty, and the owner is set at that
    // point.
    if (!box) box = std::make_unique<CEditWnd>(owner);
    box->Create(manager, rect, style);
    box->SetStyle(style);
    box->MoveWindow(rect);
    box->SetWindowText(text);
    box->ShowWindow(true);
    box->SetSel(0, -1);
    box->SetFocus();
}

} // namespace DUI

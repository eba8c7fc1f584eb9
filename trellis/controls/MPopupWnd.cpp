/*
 * Forwards a notification with id 0 to the parent object, trying MControl and then MDialog; any
 * other parent, or none, gets 0.
 */
#include "trellis/controls/MPopupWnd.h"

namespace DUI {

int MPopupWnd::SendMessageToParent(unsigned code, unsigned wParam, int lParam)
{
    if (auto* control = dynamic_cast<MControl*>(m_pParentObject))
        return control->OnMessage(0, code, wParam, lParam);
    if (auto* dialog = dynamic_cast<MDialog*>(m_pParentObject))
        return dialog->OnMessage(0, code, wParam, lParam);
    return 0;
}

} // namespace DUI

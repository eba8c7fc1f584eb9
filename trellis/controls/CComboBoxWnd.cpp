#include "trellis/controls/CComboBoxWnd.h"

#include "trellis/controls/CComboBoxList.h"

namespace DUI {

namespace {
// The list sits inside the drop-down's frame: 3 pixels in from the sides, 6 from top and bottom.
CRect ListRect(CRect client)
{
    client.DeflateRect(3, 6);
    return client;
}
} // namespace

void CComboBoxWnd::InitUI(CRect client)
{
    m_list = dynamic_cast<CComboBoxList*>(CreateControl(L"CComboBoxList", kListId, ListRect(client)));
    if (m_list) m_list->SetImage(L"img_list_bkg.png", 2);
}

void CComboBoxWnd::UISize(CRect client)
{
    if (m_list) m_list->SetRect(ListRect(client));
}

int CComboBoxWnd::OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    // The combo's owner may rebuild any list or open a modal dialog for a choice, and the
    // drop-down is destroyed while such a dialog runs. So the choice is not handed up from
    // inside the list's click: the drop-down hides, posts the choice to itself ahead of its
    // close, and hands it up as the very last thing it does for that message.
    if (id == kListId && code == NOTIFY_CLICK && !m_closing) {
        ShowWindow(SW_HIDE);
        PostMessageW(kChoiceMessage, wParam, 0);
        CloseWindow();
    }
    return 0;
}

LRESULT CComboBoxWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The keyboard of an open drop-down moves through its list.
    if (msg == WM_KEYDOWN && wParam != VK_ESCAPE && m_list && m_list->OnControlKeyDown(UINT(wParam), 1, 0))
        return 0;
    if (msg == kChoiceMessage) {
        // Nothing of this object may be touched after the call: it can be gone by then.
        return SendMessageToParent(NOTIFY_CLICK, unsigned(wParam), CComboBoxList::kChoiceTag);
    }
    if (msg == WM_DESTROY) m_list = nullptr;
    return MPopupWnd::OnWindowMessage(msg, wParam, lParam);
}

void CComboBoxWnd::OnPopupClosed()
{
    m_list = nullptr;
    SendMessageToParent(kClosedCode, 0, 0);
}

} // namespace DUI

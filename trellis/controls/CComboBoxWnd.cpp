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
    if (id == kListId && code == NOTIFY_CLICK) {
        SendMessageToParent(NOTIFY_CLICK, wParam, CComboBoxList::kChoiceTag);
        CloseWindow();
    }
    return 0;
}

LRESULT CComboBoxWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The keyboard of an open drop-down moves through its list.
    if (msg == WM_KEYDOWN && wParam != VK_ESCAPE && m_list && m_list->OnControlKeyDown(UINT(wParam), 1, 0))
        return 0;
    if (msg == WM_DESTROY) m_list = nullptr;
    return MPopupWnd::OnWindowMessage(msg, wParam, lParam);
}

void CComboBoxWnd::OnPopupClosed()
{
    m_list = nullptr;
    SendMessageToParent(kClosedCode, 0, 0);
}

} // namespace DUI

#include "trellis/controls/PopupWindow.h"

namespace DUI {

namespace ws = platform::ui;

PopupWindow::PopupWindow()
{
    // Opaque until made layered where the window system shows per-pixel alpha.
    m_manager.SetOpaqueBackground(1);
}

void PopupWindow::CloseWindow()
{
    if (!IsWindow() || m_closing) return;
    m_closing = true;
    PostMessageW(WM_CLOSE);
}

int PopupWindow::SetLayeredWindow(int layered)
{
    const int on = layered && ws::HasAlphaWindows() ? 1 : 0;
    m_manager.SetLayeredWindow(on);
    return on;
}

int PopupWindow::SetupBackTranslucent()
{
    return SetLayeredWindow(1);
}

LRESULT PopupWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCACTIVATE:
        // Deactivation is how a pop-up hears of a press outside it and of its owner going
        // to the background: it closes without a choice.
        if (!wParam) CloseWindow();
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            CloseWindow();
            return 0;
        }
        break;
    default:
        break;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

int PopupWindow::PostNcDestroy()
{
    OnPopupClosed();
    if (m_autoDelete) delete this;
    return 0;
}

} // namespace DUI

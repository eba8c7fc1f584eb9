#pragma once
// The common part of the pop-up menu and the pop-up host: a caption-less host window of the
// window system's pop-up kind (override-redirect on X11, never in the task bar) that closes
// itself when it loses its owner (a press outside it, the owner's deactivation) and on Esc.
// Per-pixel alpha is used only where the window system shows it; elsewhere it stays opaque.
#include "trellis/core/MDialog.h"

namespace DUI {

class PopupWindow : public MDialog
{
public:
    PopupWindow();

    // Posts WM_CLOSE: the window goes away after the current message.
    virtual void CloseWindow();
    // Layered (per-pixel alpha) only where the window system composites; 0 when refused.
    int SetLayeredWindow(int layered);
    // Makes the window see-through where the skin is RGB(241, 241, 241) (layered windows only).
    int SetupBackTranslucent();
    // A pop-up made on the heap and left to itself deletes itself when its window is gone.
    void SetAutoDelete(bool on) { m_autoDelete = on; }
    bool IsAutoDelete() const { return m_autoDelete; }

    static constexpr COLORREF kTransparentKey = RGB(241, 241, 241);

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PostNcDestroy() override;

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Popup; }
    // Called once the window is gone (before an auto-delete).
    virtual void OnPopupClosed() {}

    bool m_autoDelete = false;
    bool m_closing = false;
};

} // namespace DUI

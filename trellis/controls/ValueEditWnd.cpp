/*
 * Opens and closes the in-place number editor of a ColorButtonEx. The host converts the button's
 * screen rectangle into client coordinates of the paint window and creates the editor only when
 * the button has none yet, then reuses it. The editor reports its own close back to the button,
 * either as a commit or as a cancel.
 */
#include "trellis/controls/ValueEditWnd.h"

#include "trellis/controls/ColorButtonEx.h"
#include "trellis/core/PaintManager.h"

namespace DUI {

namespace ws = platform::ui;

namespace {

// Installed when the library loads; a program (or a test) may put its own in place.
ValueEditWndHost g_defaultHost;
// Runs during static initialisation and installs this host only when ValueEditHost::Get() returns
// none, so a host set earlier stays in place.
const bool g_installed = [] {
    if (!ValueEditHost::Get()) ValueEditHost::Set(&g_defaultHost);
    return true;
}();

} // namespace

ValueEditWnd::ValueEditWnd(ColorButtonEx& owner) : CEditWnd(nullptr), m_button(owner)
{
    // The editor listens to its own close, which routes Escape and commit closes to OnEditWndClose
    // below.
    SetOwner(this);
}

bool ValueEditWnd::Open(CRect clientRect, const std::wstring& text)
{
    PaintManager* manager = m_button.GetManager();
    if (!manager || !manager->GetPaintWnd()) return false;
    EditWndStyle style;
    style.align = DT_CENTER;
    style.font = m_button.GetDefaultFont();
    style.text = m_button.GetEditTextColor();
    style.back = m_button.GetEditBKColor();
    // Room for any int with its sign.
    style.limit = 11;
    if (!Create(manager, clientRect, style)) return false;
    SetWindowText(text);
    ShowWindow(true);
    SetSel(0, -1);
    SetFocus();
    return true;
}

void ValueEditWnd::Close()
{
    ShowWindow(false);
}

void ValueEditWnd::OnEditWndClose(CEditWnd&, EditCloseReason reason)
{
    // A close that arrives when the button is no longer editing is ignored, so the button never
    // gets a second commit or hide.
    if (!m_button.IsEditing()) return;
    if (reason == EditCloseReason::Escape)
        m_button.HideEdit();
    else
        m_button.CommitEdit(GetWindowText());
}

bool ValueEditWndHost::Open(ColorButtonEx& owner, CRect screenRect, const std::wstring& text)
{
    PaintManager* manager = owner.GetManager();
    if (!manager || !manager->GetPaintWnd()) return false;
    ValueEditWnd* wnd = owner.GetEditWindow();
    // The first open creates the editor and hands it to the button; later opens reuse that window.
    if (!wnd) {
        wnd = new ValueEditWnd(owner);
        owner.SetEditWindow(wnd);
    }
    CPoint topLeft = ws::ScreenToClient(manager->GetPaintWnd(), screenRect.TopLeft());
    return wnd->Open(CRect(topLeft, screenRect.GetSize()), text);
}

void ValueEditWndHost::Close(ColorButtonEx& owner)
{
    if (ValueEditWnd* wnd = owner.GetEditWindow()) wnd->Close();
}

} // namespace DUI

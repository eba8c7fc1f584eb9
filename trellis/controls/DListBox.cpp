/*
 * Adds text rows and in-place renaming to RowListBox. A rename is tracked by m_editing (the row,
 * or -1) and by m_editText with m_editTextSet (the text waiting to be committed). ShowEdit opens a
 * CEditWnd over the selected row; when it closes, OnEditWndClose hands its text to CommitEditText
 * and calls HideEdit(1), which writes a changed text into the row and reports it. With no paint
 * manager, ShowEdit only marks the row, and the owner supplies the text through CommitEditText
 * before calling HideEdit.
 */
#include "trellis/controls/DListBox.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/Manager.h"

namespace DUI {

DListBox::DListBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : RowListBox(parent, id, rect, visible, enabled, kDefaultItemHeight)
{
    // Both selection colours start as the accent colour.
    m_selColor = Manager::GetSelectColor();
    m_selHotColor = Manager::GetSelectColor();
    SetTabStop(0);
}

DListBox::~DListBox() = default;

int DListBox::AddString(const std::wstring& text, int image)
{
    return AddString(text, 0, image);
}

int DListBox::AddString(const std::wstring& text, int data, int image)
{
    return InsertString(-1, text, image, data);
}

int DListBox::InsertString(int index, const std::wstring& text, int image, int data)
{
    ListItem item;
    item.text = text;
    item.data = data;
    item.image = image;
    return InsertRow(index, std::move(item));
}

int DListBox::SetEditImage(const std::wstring& fileName)
{
    m_editImage = LoadSkinImage(fileName);
    return m_editImage ? 1 : 0;
}

int DListBox::OnControlLButtonDown(unsigned, CPoint point)
{
    // Presses while disabled or outside the list are not handled here.
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    const int row = RowAt(point);
    if (row >= 0) {
        SetCurSel(row);
        // A non-forced close: pressing the row being renamed keeps its editor open, pressing
        // another row commits and closes it.
        HideEdit(0);
    }
    UpdateControl(1, 0);
    return 1;
}

int DListBox::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    const int row = RowAt(point);
    if (row >= 0) {
        SetCurSel(row);
        // The click is reported on release, and only over a row.
        SendMessageW(NOTIFY_CLICK, 0, 0);
    }
    UpdateControl(1, 0);
    return 1;
}

int DListBox::OnControlLButtonDblClk(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int row = RowAt(point);
    if (row >= 0) SetCurSel(row);
    return 1;
}

int DListBox::OnControlRButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    const int row = RowAt(point);
    // A right press on a row first force-closes any open rename, committing it, then opens a new
    // one on that row.
    if (m_editEnabled && row >= 0) {
        HideEdit(1);
        SetCurSel(row);
        ShowEdit();
    }
    UpdateControl(1, 0);
    return 1;
}

int DListBox::OnControlRButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // wParam is m_hot and is sent even when the pointer is not over a row.
    SendMessageW(NOTIFY_RCLICK, unsigned(m_hot), 0);
    UpdateControl(1, 0);
    return 1;
}

int DListBox::SetControlFocus(int focus)
{
    // Taking the focus away commits a pending rename: owners do that before reading the texts.
    if (!focus) HideEdit(1);
    return MPanel::SetControlFocus(focus);
}

int DListBox::ShowEdit()
{
    if (!m_editEnabled || !IsEnabled() || m_sel < 0) return 0;
    m_editing = m_sel;
    // Cleared so that text left over from an earlier rename is not committed to this row.
    m_editTextSet = false;
    EnsureVisible(m_editing);
    if (!m_pManager) return 1; // not in a window yet: the rename is driven by CommitEditText
    EditWndStyle style;
    style.font = ControlFont(*this);
    style.text = kEditText;
    style.back = kEditBack;
    style.align = DT_CENTER;
    // The editor is created once and reused; each rename recreates it on the manager, restyles it
    // and moves it over the row.
    if (!m_edit) m_edit = std::make_unique<CEditWnd>(this);
    CRect row = GetItemRect(m_editing);
    // Inside the row's last line, which the strip keeps as the rows' separator.
    row.bottom -= 1;
    m_edit->Create(m_pManager, row, style);
    m_edit->SetStyle(style);
    m_edit->MoveWindow(row);
    m_edit->SetWindowText(GetItemText(m_editing));
    m_edit->ShowWindow(true);
    m_edit->SetSel(-1, -1);
    m_edit->SetFocus();
    return 1;
}

void DListBox::OnEditWndClose(CEditWnd& wnd, EditCloseReason reason)
{
    if (m_editing < 0) return;
    if (reason == EditCloseReason::Escape)
        CommitEditText(GetItemText(m_editing));
    else
        CommitEditText(wnd.GetWindowText());
    HideEdit(1);
}

void DListBox::CommitEditText(const std::wstring& text)
{
    m_editText = text;
    m_editTextSet = true;
}

void DListBox::HideEdit(int force)
{
    if (m_editing < 0) return;
    // Unless forced, the editor stays open while the selection is still on the edited row.
    if (!force && m_sel == m_editing) return;
    const int row = m_editing;
    // Cleared before the steps below, so OnEditWndClose or HideEdit called again during them
    // returns at once.
    m_editing = -1;
    if (m_edit && m_edit->IsWindowVisible()) {
        // Closed from outside the box (another row pressed, the focus taken): what was typed counts.
        if (!m_editTextSet) CommitEditText(m_edit->GetWindowText());
        m_edit->ShowWindow(false);
    }
    // Only a text that differs from the row is written and reported; the pending text is cleared
    // on every path that gets this far.
    if (m_editTextSet && m_editText != GetItemText(row)) {
        ModifyItemString(row, m_editText);
        SendMessageW(NOTIFY_EDIT_END, 0, row);
        UpdateControl(1, 0);
    }
    m_editTextSet = false;
}

TRELLIS_CONTROL_V(DListBox, FactoryBoth);

} // namespace DUI

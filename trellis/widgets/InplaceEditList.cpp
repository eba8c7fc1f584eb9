#include "trellis/widgets/InplaceEditList.h"

#include "trellis/controls/ControlDraw.h"

#include <cmath>

namespace DUI {

InplaceEditList::InplaceEditList(MObject* parent, unsigned id, CRect rect, int visible, int enabled,
                                 int itemHeight)
    : RowListBox(parent, id, rect, visible, enabled, itemHeight), m_baseHeight(itemHeight)
{
    SetTabStop(0);
}

InplaceEditList::~InplaceEditList()
{
    // Quietly: an edit still open when the list goes is reported to no one.
    m_editing = -1;
    m_edit.reset();
}

void InplaceEditList::SetScaleValue(float scale)
{
    m_scale = scale > 0 ? scale : 1.0f;
    SetItemHeight(int(std::lround(m_baseHeight * m_scale)));
}

bool InplaceEditList::OpenEditor(EditWndStyle style, const std::wstring& text)
{
    if (!m_editEnabled || !IsEnabled() || m_sel < 0 || !m_pManager) return false;
    EnsureVisible(m_sel);
    m_editing = m_sel;
    style.font = ControlFont(*this);
    style.selectionBack = SelectColor();
    if (!m_edit) m_edit = std::make_unique<CEditWnd>(this);
    m_edit->Create(m_pManager, EditorRect(m_editing), style);
    m_edit->SetStyle(style);
    m_edit->MoveWindow(EditorRect(m_editing));
    if (style.limit > 0) m_edit->SetLimitText(style.limit);
    m_edit->SetWindowText(text);
    m_edit->ShowWindow(true);
    m_edit->SetSel(-1, -1);
    m_edit->SetFocus();
    UpdateControl(1, 0);
    return true;
}

int InplaceEditList::CloseEditor(std::wstring& text)
{
    const int row = m_editing;
    m_editing = -1;
    if (row < 0 || !m_edit || !m_edit->IsWindowVisible()) return -1;
    text = m_edit->GetWindowText();
    m_edit->ShowWindow(false);
    UpdateControl(1, 0);
    return row;
}

void InplaceEditList::SetControlRect(CRect rect)
{
    RowListBox::SetControlRect(rect);
    if (m_editing >= 0 && m_edit) m_edit->MoveWindow(EditorRect(m_editing));
}

int InplaceEditList::SetControlFocus(int focus)
{
    // Taking the focus away ends an edit still open: owners do that before reading the rows.
    if (!focus) HideEdit();
    return RowListBox::SetControlFocus(focus);
}

void InplaceEditList::SetControlEnabled(int enabled)
{
    if (!enabled) HideEdit();
    RowListBox::SetControlEnabled(enabled);
}

int InplaceEditList::OnControlScroll(int bar, unsigned direction, CPoint point)
{
    // The box does not scroll with the rows: the edit ends when the list moves under it.
    HideEdit();
    return RowListBox::OnControlScroll(bar, direction, point);
}

} // namespace DUI

/*
 * Lists named rows whose names can be changed in place, each row optionally carrying an icon at
 * its right edge. It supplies InplaceEditList's editor rectangle and closing step. ShowEdit opens
 * the box over the selected row with that row's name, and HideEdit takes the text back, writing it
 * into the row and sending NOTIFY_EDIT_END only when it changed. The mouse handlers select rows,
 * tell a release on the icon from one on the name, and open the editor on a double click away from
 * the icon.
 */
#include "trellis/widgets/MacroList.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/NotifyCodes.h"

namespace DUI {

namespace {

constexpr Argb kTextColour = 0xFFB8D3EF;
// The name starts this far in from the row's left edge; the editor leaves room for the icon.
constexpr int kTextIndent = 15;
constexpr int kEditorRightGap = 50;
// The editor's band is the font size and this much, centred in the row.
constexpr int kEditorExtra = 6;
constexpr Argb kEditorText = 0xFFFFFFFF;
constexpr Argb kEditorBack = 0xFF050505;
// The icon keeps this far from the row's right edge.
constexpr int kIconGap = 10;
constexpr int kIconFrames = 4;

} // namespace

MacroList::MacroList(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : InplaceEditList(parent, id, rect, visible, enabled, kDefaultItemHeight)
{
    m_textColor = Color(kTextColour);
    m_uAlignment = DT_LEFT;
}

int MacroList::AddString(const std::wstring& text)
{
    // An index of -1 appends the row, with no image and data 0.
    return InsertString(-1, text, -1, 0);
}

int MacroList::AddString(const std::wstring& text, int data)
{
    return InsertString(-1, text, -1, data);
}

int MacroList::InsertString(int index, const std::wstring& text, int image, int data)
{
    ListItem item;
    item.text = text;
    item.data = data;
    item.image = image;
    return InsertRow(index, std::move(item));
}

int MacroList::SetEditImage(const std::wstring& fileName)
{
    m_editImage = LoadSkinImage(fileName);
    UpdateControl(1, 0);
    return m_editImage ? 1 : 0;
}

CRect MacroList::EditIconRect(int index) const
{
    const CRect row = GetItemRect(index);
    // An empty rectangle means there is no icon picture or no row rectangle to place it in, so
    // PtInRect on it never matches.
    if (!m_editImage || row.IsRectEmpty()) return {};
    const int w = m_editImage->Width() / kIconFrames, h = m_editImage->Height();
    const int top = row.top + (row.Height() - h) / 2;
    return CRect(row.right - kIconGap - w, top, row.right - kIconGap, top + h);
}

CRect MacroList::EditorRect(int index) const
{
    CRect r = GetItemRect(index);
    const int band = GetFontWidth() + kEditorExtra;
    // The band is the font size plus kEditorExtra, centred vertically in the row.
    const int top = r.top + (r.Height() - band) / 2;
    return CRect(r.left + kTextIndent, top, r.right - kEditorRightGap, top + band);
}

int MacroList::ShowEdit()
{
    EditWndStyle style;
    style.limit = kNameLimit;
    style.text = kEditorText;
    style.back = kEditorBack;
    return OpenEditor(style, GetItemText(m_sel)) ? 1 : 0;
}

void MacroList::HideEdit()
{
    std::wstring text;
    const int row = CloseEditor(text);
    // The row is left alone and nothing is reported when the box was not open or the name is
    // unchanged.
    if (row < 0 || text == GetItemText(row)) return;
    ModifyItemString(row, text);
    // lParam carries the renamed row.
    SendMessageW(NOTIFY_EDIT_END, 0, row);
}

void MacroList::OnEditWndClose(CEditWnd& wnd, EditCloseReason reason)
{
    // Escape keeps the name the row had.
    if (reason == EditCloseReason::Escape && m_editing >= 0) wnd.SetWindowText(GetItemText(m_editing));
    HideEdit();
}

int MacroList::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    const int row = RowAt(point);
    if (row >= 0) {
        // Pressing another row closes the box first, committing its text to the row it was opened
        // on before the selection moves. Pressing the row being edited keeps the box open.
        if (row != m_editing) HideEdit();
        SetCurSel(row);
    }
    UpdateControl(1, 0);
    return 1;
}

int MacroList::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    const int row = RowAt(point);
    if (row < 0) return 1;
    SetCurSel(row);
    // A release on the icon reports NOTIFY_ITEM_PRESS instead of NOTIFY_CLICK.
    SendMessageW(EditIconRect(row).PtInRect(point) ? NOTIFY_ITEM_PRESS : NOTIFY_CLICK, 0, 0);
    return 1;
}

int MacroList::OnControlLButtonDblClk(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int row = RowAt(point);
    if (row < 0) return 1;
    SetCurSel(row);
    // A double click on the icon selects the row but never opens the editor.
    if (m_editEnabled && !EditIconRect(row).PtInRect(point)) ShowEdit();
    return 1;
}

int MacroList::OnControlRButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // wParam is RowAt's result cast to unsigned, as it stands.
    SendMessageW(NOTIFY_RCLICK, unsigned(RowAt(point)), 0);
    return 1;
}

void MacroList::DrawRow(Surface& target, CRect row, int index, const ListItem& item, bool highlighted)
{
    CRect face = row;
    // The face stops one pixel short of the row's bottom, leaving a line between rows.
    face.bottom -= 1;
    DrawSkinFrameStretched(target, *this, face, highlighted ? 1 : 0);
    if (index == m_editing) return; // the editor shows the name
    CRect text = row;
    text.left += kTextIndent;
    text.right -= kEditorRightGap;
    DrawControlText(target, *this, text, item.text, m_textColor, kTextLeft | kTextVCenter | kTextSingleLine);
    if (!m_editImage) return;
    const int w = m_editImage->Width() / kIconFrames, h = m_editImage->Height();
    // The icon frame is 3 when disabled, 1 on the hot row and 0 otherwise.
    const int frame = !IsEnabled() ? 3 : index == m_hot ? 1 : 0;
    const int x = row.right - kIconGap - w, y = row.top + (row.Height() - h) / 2;
    DrawImage(target, *m_editImage, platform::ui::Rect{x, y, x + w, y + h},
              platform::ui::Rect{frame * w, 0, (frame + 1) * w, h});
}

TRELLIS_CONTROL_VE(MacroList, FactoryBoth);

} // namespace DUI

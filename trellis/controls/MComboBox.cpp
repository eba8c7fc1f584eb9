/*
 * Keeps a combo box's items and selection under a recursive lock, shows the chosen text as the
 * control's title, and drives a pop-up list window. A release on the face calls OnReleasedInside.
 * It then opens a CComboBoxWnd below the control with a copy of the items, or closes the list when
 * the press found it open. The list reports a choice back through OnMessage, which selects it and
 * forwards NOTIFY_CLICK; a closed code from the pop-up only drops the pointer. Title and tooltip
 * updates happen outside the lock.
 */
#include "trellis/controls/MComboBox.h"

#include "trellis/controls/CComboBoxList.h"
#include "trellis/controls/CComboBoxWnd.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/PopupPlacement.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/PaintManager.h"

#include <algorithm>

namespace DUI {

using Guard = std::lock_guard<std::recursive_mutex>;

MComboBox::MComboBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1)
{
    // Titles are centred unless changed, and the face starts normal or disabled to match the
    // enabled flag.
    m_uAlignment = DT_CENTER;
    m_push.Set(enabled ? PushBehaviour::kNormal : PushBehaviour::kDisabled);
}

MComboBox::~MComboBox()
{
    // Takes down an open pop-up so it does not outlive the combo it was created for.
    CloseDropDown();
}

int MComboBox::DropDownHeight(int count)
{
    // Rows are clamped to 0..kVisibleRows: 3 items give 102, 20 items give 252, and none or a
    // negative count gives 12.
    return std::min(std::max(count, 0), kVisibleRows) * kRowHeight + kDropFrame;
}

int MComboBox::AddItem(const std::wstring& text, int data, const std::wstring& image, Color color)
{
    return InsertItem(-1, text, data, image, color);
}

int MComboBox::InsertItem(int index, const std::wstring& text, int data, const std::wstring& image,
                          Color color)
{
    Guard g(m_itemLock);
    const int count = int(m_items.size());
    // Appending works only through -1, and an index equal to count is refused; on an empty list
    // only -1 is accepted.
    if (index < -1 || index > count - 1) return -1;
    if (index == -1) index = count;
    m_items.insert(m_items.begin() + index, ComboItem{text, image, color, data, CRect()});
    // A selection at or after the insertion point moves with its item: selection 2 and an insert
    // at 1 make it 3.
    if (m_sel >= index) ++m_sel;
    return index;
}

int MComboBox::DeleteItem(int index)
{
    bool titleGone = false;
    {
        Guard g(m_itemLock);
        if (index < 0 || index >= int(m_items.size())) return 0;
        m_items.erase(m_items.begin() + index);
        // Removing the selected item clears the selection and the title. Removing one before it
        // shifts it down, so selection 4 and a delete at 2 give 3.
        if (m_sel == index) {
            m_sel = -1;
            titleGone = true;
        } else if (m_sel > index) {
            --m_sel;
        }
    }
    // SetTitle runs after the lock is released.
    if (titleGone) SetTitle(L"");
    return 1;
}

void MComboBox::DelAllItems()
{
    {
        Guard g(m_itemLock);
        m_items.clear();
        m_sel = -1;
    }
    SetTitle(L"");
}

int MComboBox::GetItemCount() const
{
    Guard g(m_itemLock);
    return int(m_items.size());
}

int MComboBox::SetItemText(int index, const std::wstring& text)
{
    {
        Guard g(m_itemLock);
        if (index < 0 || index >= int(m_items.size())) return 0;
        m_items[index].text = text;
    }
    // Only a change to the selected item's text reaches the face and its tooltip.
    if (index == m_sel) {
        SetTitle(text);
        UpdateTitleTooltip();
    }
    return 1;
}

std::wstring MComboBox::GetItemText(int index) const
{
    Guard g(m_itemLock);
    return index >= 0 && index < int(m_items.size()) ? m_items[index].text : std::wstring();
}

int MComboBox::SetItemData(int index, int data)
{
    Guard g(m_itemLock);
    if (index < 0 || index >= int(m_items.size())) return 0;
    m_items[index].data = data;
    return 1;
}

int MComboBox::GetItemData(int index) const
{
    Guard g(m_itemLock);
    return index >= 0 && index < int(m_items.size()) ? m_items[index].data : 0;
}

int MComboBox::SetCurSel(int index)
{
    std::wstring title;
    {
        Guard g(m_itemLock);
        // An index of -1 is accepted and gives an empty title.
        if (index < -1 || index >= int(m_items.size())) return 0;
        m_sel = index;
        if (index >= 0) title = m_items[index].text;
    }
    SetTitle(title);
    UpdateTitleTooltip();
    UpdateControl(1, 0);
    return 1;
}

void MComboBox::UpdateTitleTooltip()
{
    // A chosen text that has to give up its end to an ellipsis is shown whole in the tooltip.
    const std::wstring title = GetControlTitle();
    const bool elided = FitSingleLine(title, GetFontSpec(), GetTextRect().Width()).elided;
    // m_titleTooltip remembers that this code set the tooltip, so a title that fits only clears a
    // tooltip this code put there.
    if (elided)
        SetTooltip(title);
    else if (m_titleTooltip)
        SetTooltip(L"");
    m_titleTooltip = elided;
}

int MComboBox::FindData(int data) const
{
    Guard g(m_itemLock);
    // The first item with matching data wins.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].data == data) return int(i);
    return -1;
}

int MComboBox::SelectData(int data)
{
    const int index = FindData(data);
    // When no item matches, this returns 0 and leaves the selection alone.
    return index < 0 ? 0 : SetCurSel(index);
}

void MComboBox::SetBackImage(const std::wstring& fileName)
{
    m_backImage = fileName;
    // Clearing the ID makes OpenDropDown load this file; a nonzero resource ID from the other
    // overload takes precedence.
    m_backId = 0;
}

void MComboBox::SetBackImage(UINT id, const std::wstring& type)
{
    m_backId = id;
    m_backType = type;
}

void MComboBox::SetScrollResID(UINT vertical, UINT horizontal)
{
    m_scrollV = vertical;
    m_scrollH = horizontal;
}

void MComboBox::SetTextColorEx(Color title, Color active)
{
    SetTextColor(title);
    // The base combo colours its title only for normal and disabled; these two colours are read by
    // MComboBox2's SliceTitleColor.
    m_hoverColor = active;
    m_pressedColor = active;
    UpdateControl(1, 0);
}

CRect MComboBox::GetTextRect() const
{
    CRect r = m_textRect;
    // m_textRect is relative to the control, and an empty one means the control inset by 3 pixels.
    // The result is in m_rect's coordinates: for m_rect (10, 20, 110, 50) it is (13, 23, 107, 47).
    if (r.IsRectEmpty()) {
        r = CRect(0, 0, m_rect.Width(), m_rect.Height());
        r.DeflateRect(3, 3);
    }
    r.OffsetRect(m_rect.left, m_rect.top);
    return r;
}

int MComboBox::OpenDropDown()
{
    if (m_dropDown) return 1;
    PaintManager* manager = GetManager();
    if (!manager || !manager->GetPaintWnd()) return 0;
    const int count = GetItemCount();
    const CRect screen = ClientToScreenRect(*this, m_rect);
    // The pop-up matches the control's width, sits kDropGap pixels below it on screen, and is as
    // tall as DropDownHeight for the current count.
    const CRect at = PlaceBelow(screen, CSize(m_rect.Width(), DropDownHeight(count)), kDropGap);
    auto* drop = new CComboBoxWnd(this);
    drop->SetAutoDelete(true);
    if (m_backId)
        drop->LoadBKImage(m_backId, m_backType);
    else
        drop->LoadBKImage(m_backImage);
    drop->SetBackMode(BACK_MODE_FRAME, 6);
    // Scroll resources are passed on only when at least one of them is set.
    if (m_scrollV || m_scrollH) drop->SetScrollResID(m_scrollV, m_scrollH);
    if (!drop->Create(manager->GetPaintWnd(), L"ComboWnd", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      WS_EX_TOOLWINDOW, at)) {
        // A failed Create is cleaned up here, and nothing is recorded as open.
        delete drop;
        return 0;
    }
    m_dropDown = drop;
    if (CComboBoxList* list = drop->GetList()) {
        list->SetFont(m_strFontName, m_nFontWidth, m_fontStyle);
        list->SetTextColor(m_textColor);
        list->SetAlignment(m_uAlignment, DT_VCENTER);
        {
            Guard g(m_itemLock);
            // The list gets a copy of the items taken under the lock. Later changes to m_items do
            // not reach an open list, and OnMessage checks for that.
            for (const ComboItem& item : m_items)
                list->AddItem(item.text, item.data, item.image);
        }
        list->SetCurSel(m_sel);
        list->EnsureVisible(m_sel);
    }
    // SW_SHOWNA shows the list without activating it.
    drop->ShowWindow(SW_SHOWNA);
    UpdateControl(0, 0);
    return 1;
}

void MComboBox::CloseDropDown()
{
    CComboBoxWnd* drop = m_dropDown;
    if (!drop) return;
    // The pointer is cleared before destruction, so a re-entrant call or the pop-up's closed
    // notification finds nothing left to close.
    m_dropDown = nullptr;
    drop->SetParent(nullptr);
    drop->DestroyWindow();
}

void MComboBox::SetControlEnabled(int enabled)
{
    // An unchanged state returns at once, and disabling also closes an open list.
    if ((IsEnabled() != 0) == (enabled != 0)) return;
    MControlFont::SetControlEnabled(enabled);
    m_push.Set(enabled ? PushBehaviour::kNormal : PushBehaviour::kDisabled);
    if (!enabled) CloseDropDown();
    UpdateControl(0, 0);
}

int MComboBox::OnControlMouseMove(unsigned, CPoint point)
{
    // While pressed, the face keeps its pressed look until the release decides.
    if (!IsEnabled() || m_push.State() == PushBehaviour::kPressed) return 0;
    const bool changed = m_push.Set(m_rect.PtInRect(point) ? PushBehaviour::kHover : PushBehaviour::kNormal);
    if (changed) UpdateControl(0, 0);
    return changed ? 1 : 0;
}

int MComboBox::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled() || !m_rect.PtInRect(point)) return 0;
    // Records whether the list was open when the press began, which the release uses.
    m_pressWhileOpen = m_dropDown != nullptr;
    if (m_push.Set(PushBehaviour::kPressed)) UpdateControl(0, 0);
    return 1;
}

int MComboBox::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const bool inside = m_rect.PtInRect(point);
    const bool wasPressed = m_push.State() == PushBehaviour::kPressed;
    if (m_push.Set(inside ? PushBehaviour::kHover : PushBehaviour::kNormal)) UpdateControl(0, 0);
    const bool toggleClosed = m_pressWhileOpen;
    m_pressWhileOpen = false;
    // A release outside the face, or one without a press, only resets the look.
    if (!inside || !wasPressed) return 1;
    OnReleasedInside();
    // The press that found the list open has already closed it (the press outside the list);
    // its release must not open it again.
    if (toggleClosed) {
        CloseDropDown();
        return 1;
    }
    OpenDropDown();
    return 1;
}

int MComboBox::OnMessage(unsigned, unsigned code, unsigned wParam, int lParam)
{
    if (code == NOTIFY_CLICK && lParam == CComboBoxList::kChoiceTag) {
        // The items may have changed since the drop-down showed them.
        if (int(wParam) >= GetItemCount()) return 0;
        SetCurSel(int(wParam));
        // Last: the owner may rebuild or delete this combo while it handles the choice.
        SendMessageW(NOTIFY_CLICK, wParam, 0);
    } else if (code == CComboBoxWnd::kClosedCode) {
        // The pop-up has closed itself, so only the pointer is dropped and nothing is destroyed
        // here.
        m_dropDown = nullptr;
        UpdateControl(0, 0);
    }
    return 0;
}

ARGB MComboBox::SliceTitleColor(int slice) const
{
    return slice == PushBehaviour::kDisabled ? m_disabledColor.GetValue() : m_textColor.GetValue();
}

void MComboBox::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 4, ShownSlice(), [this](Surface& s, CRect area, int slice) {
        CRect source;
        if (m_pImage && m_nFrameWidth > 0) {
            // The slice is clamped to the frames the skin has: three frames and slice 3 use frame
            // 2, and a frame count of 0 counts as 1.
            const int frame = std::clamp(slice, 0, std::max(1, m_nFrameCount) - 1);
            DrawNineGrid(s, *m_pImage, area,
                         CRect(frame * m_nFrameWidth, 0, (frame + 1) * m_nFrameWidth, m_nFrameHeight), 6, 6,
                         RightInset(), 6);
        }
        const std::wstring title = GetControlTitle();
        if (title.empty()) return;
        CRect text = GetTextRect();
        // The text rectangle is in m_rect's coordinates and is moved into the strip slice being
        // painted.
        text.OffsetRect(area.left - m_rect.left, area.top - m_rect.top);
        DrawControlText(s, *this, text, title, SliceTitleColor(slice),
                        AlignmentFormat(*this) | kTextSingleLine);
    });
}

TRELLIS_CONTROL_VE(MComboBox, FactoryBoth);

} // namespace DUI

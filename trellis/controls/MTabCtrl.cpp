/*
 * Keeps a row or column of image tabs, each optionally tied to a page, and shows only the selected
 * tab's page. Every change to the tabs ends in PlaceItems, which sets each tab's rect;
 * RefreshItems also repairs the selected and hot indices and page visibility. Mouse moves hit-test
 * those rects for a hot tab, and a press selects it. Drawing renders three layers of the strip and
 * copies the hot and selected tabs over the base.
 */
#include "trellis/controls/MTabCtrl.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/MTabLayout.h"
#include "trellis/core/ControlFactory.h"

#include <algorithm>
#include <mutex>

namespace DUI {

MTabCtrl::MTabCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1)
{
}

MTabCtrl::~MTabCtrl() = default;

const TabItemInfo* MTabCtrl::GetItemInfo(int index) const
{
    // Any index outside [0, count) gives null, which GetItemID and GetItemVisible turn into 0.
    return index >= 0 && index < GetItemCount() ? &m_items[index] : nullptr;
}

unsigned MTabCtrl::GetItemID(int index) const
{
    const TabItemInfo* item = GetItemInfo(index);
    return item ? item->id : 0;
}

void MTabCtrl::SetItemText(int index, const std::wstring& text)
{
    if (index >= 0 && index < GetItemCount()) m_items[index].text = text;
}

int MTabCtrl::GetItemVisible(int index) const
{
    const TabItemInfo* item = GetItemInfo(index);
    return item ? item->visible : 0;
}

void MTabCtrl::SetItemVisible(int index, int visible)
{
    if (index < 0 || index >= GetItemCount()) return;
    m_items[index].visible = visible ? 1 : 0;
    RefreshItems();
}

void MTabCtrl::SetLeftRightPading(int left, int right)
{
    m_padLeft = left;
    m_padRight = right;
}

void MTabCtrl::SetTopBottomPading(int top, int bottom)
{
    m_padTop = top;
    m_padBottom = bottom;
}

int MTabCtrl::InsertItem(unsigned id, const std::wstring& text, const std::wstring& imageFile, MControl* page,
                         int frameCount, int width)
{
    TabItemInfo item;
    item.id = id;
    item.text = text;
    item.page = page;
    // A count below 1 falls back to three frames; a 300-pixel strip with 3 frames gives frames 100
    // wide.
    item.frameCount = frameCount == -1 || frameCount < 1 ? 3 : frameCount;
    item.image = LoadSkinImage(imageFile);
    if (item.image) {
        item.frameWidth = item.image->Width() / item.frameCount;
        item.frameHeight = item.image->Height();
    }
    item.ownWidth = width ? width : item.frameWidth;
    item.rect = CRect(m_rect.left, m_rect.top, m_rect.left + item.ownWidth, m_rect.bottom);
    m_items.push_back(item);
    // The size is recomputed for the new count first, then a layout runs that also places hidden
    // tabs; the call always returns 1.
    ApplyItemSize();
    PlaceItems(true);
    UpdateControl(1, 0);
    return 1;
}

void MTabCtrl::ApplyItemSize()
{
    // Replays the stored request so a change in tab count re-divides the space; refreshing is left
    // to the caller.
    if (m_type == TAB_HORIZONTAL)
        SetItemWidth(m_requestedWidth, m_minWidth, 0);
    else
        SetItemHeight(m_requestedHeight, m_minHeight, 0);
}

bool MTabCtrl::OwnsPage(const MControl* page)
{
    // A page that is not among this control's children is left alone on delete.
    if (!page) return false;
    std::lock_guard<std::recursive_mutex> guard(m_controlLock);
    return std::find(m_controls.begin(), m_controls.end(), page) != m_controls.end();
}

void MTabCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount()) return;
    MControl* page = m_items[index].page;
    m_items.erase(m_items.begin() + index);
    if (OwnsPage(page)) RemoveControl(page);
    // Later tabs moved down by one: keep the same tab selected. A deleted selected tab leaves
    // the index in place; past the end the layout moves it to the last visible tab.
    if (m_selected > index) --m_selected;
    ApplyItemSize();
    RefreshItems();
}

// Tabs start at the padding corner and run right or stack down. A zero item width or tab height
// falls back to the first placed tab's own width and frame height. Outside insertion, hidden tabs
// get an empty rect and stacked tabs are one pixel apart. Example: padding 5 and width 80 give
// lefts at +5, +85 and +165.
void MTabCtrl::PlaceItems(bool inserting)
{
    int x = m_rect.left + m_padLeft, y = m_rect.top + m_padTop;
    int firstWidth = 0, firstHeight = 0;
    for (TabItemInfo& item : m_items) {
        if (!item.visible && !inserting) {
            item.rect = CRect();
            continue;
        }
        if (!firstWidth) {
            firstWidth = item.ownWidth;
            firstHeight = item.frameHeight;
        }
        if (m_type == TAB_HORIZONTAL) {
            const int w = m_itemWidth ? m_itemWidth : firstWidth;
            const int h = m_tabHeight ? m_tabHeight : firstHeight;
            item.rect = CRect(x, y, x + w, y + h);
            x += w;
        } else {
            const int w = m_tabWidth ? m_tabWidth : firstWidth;
            const int h = m_tabHeight ? m_tabHeight : firstHeight;
            item.rect = CRect(x, y, x + w, y + h);
            y += h + (inserting ? 0 : 1);
        }
    }
}

void MTabCtrl::ShowPages()
{
    // Only pages whose visibility must change are touched, so repeated calls cause no redraws.
    for (int i = 0; i < GetItemCount(); ++i) {
        MControl* page = m_items[i].page;
        if (!page) continue;
        const int show = i == m_selected ? 1 : 0;
        if ((page->IsVisible() != 0) != (show != 0)) {
            page->SetVisible(show);
            // A page-sized background alone holds megabytes of drawn pixels: a page out of
            // sight gives its faces back, and they are drawn again when it shows.
            if (!show) page->ReleaseFaceCaches();
            page->UpdateControl(1, 1);
        }
    }
}

void MTabCtrl::RefreshItems()
{
    PlaceItems(false);
    const int count = GetItemCount();
    // A selection past the end moves to the last visible tab, or to -1 if none is visible: with
    // tab 2 of three hidden, selection 3 becomes 1.
    if (m_selected >= count) {
        m_selected = -1;
        for (int i = count - 1; i >= 0; --i)
            if (m_items[i].visible) {
                m_selected = i;
                break;
            }
    }
    if (m_hot >= count) m_hot = -1;
    ShowPages();
    UpdateControl(1, 0);
}

void MTabCtrl::SetItemWidth(int width, int minWidth, int refresh)
{
    m_requestedWidth = width;
    m_minWidth = minWidth;
    if (m_items.empty()) return;
    int value = width;
    if (minWidth > 0) {
        // With a minimum, the width is the even padded share, kept between the minimum and the
        // request. Example: 400 wide, padding 10 and 10, three tabs share 126; request 150 and
        // minimum 80 give 126, request 100 gives 100, and six tabs raise 63 to 80.
        const int available = (m_rect.Width() - m_padLeft - m_padRight) / GetItemCount();
        value = std::clamp(available, minWidth, std::max(minWidth, width));
    }
    if (value == m_itemWidth) return;
    m_itemWidth = value;
    if (refresh) RefreshItems();
}

void MTabCtrl::SetItemHeight(int height, int minHeight, int refresh)
{
    m_requestedHeight = height;
    m_minHeight = minHeight;
    if (m_items.empty()) return;
    int value = height;
    if (minHeight > 0) {
        const int available = (m_rect.Height() - m_padTop - m_padBottom) / GetItemCount();
        value = std::clamp(available, minHeight, std::max(minHeight, height));
    }
    if (value == m_itemHeight) return;
    m_itemHeight = value;
    if (refresh) RefreshItems();
}

int MTabCtrl::SetSelectItem(int index)
{
    // Reselecting is a no-op; -1 clears the selection and other bad indices are ignored. The
    // previous index is returned.
    if (index == m_selected) return m_selected;
    if (index < -1 || index >= GetItemCount()) return m_selected;
    m_previous = m_selected;
    m_selected = index;
    m_hot = -1;
    // The owner hears of the new index before the pages switch.
    SendMessageW(NOTIFY_PRESS, static_cast<unsigned>(index), 0);
    ShowPages();
    UpdateControl(0, 0);
    return m_previous;
}

void MTabCtrl::SetTabCtrlVisible(int visible)
{
    // Sets visibility only, without ShowPages' redraw and cache release.
    for (int i = 0; i < GetItemCount(); ++i)
        if (MControl* page = m_items[i].page) page->SetVisible(visible && i == m_selected ? 1 : 0);
}

MControl* MTabCtrl::CreatePanel(const std::wstring& className, unsigned id, CRect rect)
{
    // Any other class name gives null. The page becomes a child, so DeleteItem can remove it.
    if (className != L"MTabLayout") return nullptr;
    auto* page = new MTabLayout(this, id, rect, 0);
    if (m_pManager) page->SetManager(m_pManager);
    AddChild(1, page);
    return page;
}

int MTabCtrl::OnBaseMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    // Pages made by CreatePanel report through the tab control to its owner.
    return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

int MTabCtrl::OnControlUpdate(CRect rect, int redraw, MControl* control)
{
    // The update is passed upward as this control's own, and only while it is visible.
    if (!control) return 0;
    if (redraw) control->SetUpdate(0, 0);
    if (IsVisible() && m_pParent) m_pParent->OnControlUpdate(rect, 0, this);
    return 0;
}

int MTabCtrl::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int before = m_hot;
    if (m_rect.PtInRect(point)) {
        // While the pointer stays inside the hot tab, only the tooltip is refreshed and no redraw
        // is asked for.
        if (m_hot >= 0 && m_hot < GetItemCount() && m_items[m_hot].rect.PtInRect(point)) {
            if (!m_items[m_hot].text.empty()) SetTooltip(m_items[m_hot].text, m_items[m_hot].rect);
            return 0;
        }
        m_hot = -1;
        ClearTooltip();
        for (int i = 0; i < GetItemCount(); ++i)
            if (m_items[i].visible && m_items[i].rect.PtInRect(point)) {
                m_hot = i;
                break;
            }
    } else {
        m_hot = -1;
        ClearTooltip();
    }
    if (m_hot == before) return 0;
    UpdateControl(0, 0);
    return 1;
}

int MTabCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    // Uses the hot tab from the last mouse move, rechecked against the point.
    if (m_hot >= 0 && m_hot < GetItemCount() && m_items[m_hot].rect.PtInRect(point)) {
        SetSelectItem(m_hot);
        UpdateControl(0, 0);
    }
    return 1;
}

int MTabCtrl::OnControlLButtonUp(unsigned, CPoint)
{
    UpdateControl(0, 0);
    return 1;
}

void MTabCtrl::DrawControl(HDC dc, CRect)
{
    if (!dc || m_rect.IsRectEmpty()) return;
    // Vertical tabs draw the frame numbered like the layer, capped at the last frame; horizontal
    // tabs use frame 1 only on layer 1. A vertical tab with 2 frames draws frame 1 on layers 1 and
    // 2.
    PaintStateStrip(*this, dc, 3, 0, [this](Surface& s, CRect area, int layer) {
        for (const TabItemInfo& item : m_items) {
            if (!item.visible || !item.image || item.rect.IsRectEmpty()) continue;
            int frame = layer;
            if (m_type == TAB_HORIZONTAL) frame = layer == 1 && item.frameCount > 1 ? 1 : 0;
            frame = std::min(frame, item.frameCount - 1);
            const int fw = item.frameWidth, fh = item.frameHeight;
            int x, y;
            if (m_type == TAB_VERTICAL) {
                x = area.left + m_padLeft;
                y = area.top + item.rect.top - m_rect.top;
            } else {
                // The frame is centred in its tab: a 100-pixel tab and a 60-pixel frame start 20
                // pixels in.
                x = area.left + item.rect.left - m_rect.left + (item.rect.Width() - fw) / 2;
                y = area.top + m_padTop + 10;
            }
            DrawImage(s, *item.image, CRect(x, y, x + fw, y + fh), CRect(frame * fw, 0, frame * fw + fw, fh));
        }
    });
    // Hot and selected tabs come from their layers: vertical strips show selection in the third.
    HDC cache = GetMemDC();
    if (!cache) return;
    const int w = m_rect.Width();
    auto copyTab = [&](int index, int layer) {
        if (index < 0 || index >= GetItemCount() || m_items[index].rect.IsRectEmpty()) return;
        const CRect tab = m_items[index].rect;
        // Layers lie side by side in the cache, one control width each, so the source is the tab's
        // offset shifted by layer times width.
        const CRect source(layer * w + tab.left - m_rect.left, tab.top - m_rect.top,
                           layer * w + tab.right - m_rect.left, tab.bottom - m_rect.top);
        platform::ui::Blit(*dc, tab.left, tab.top, *cache, source);
    };
    // The selected tab is copied last, so its face wins over the hot face.
    copyTab(m_hot, 1);
    copyTab(m_selected, m_type == TAB_VERTICAL ? 2 : 1);
}

TRELLIS_CONTROL_VE(MTabCtrl, FactoryBoth);

} // namespace DUI

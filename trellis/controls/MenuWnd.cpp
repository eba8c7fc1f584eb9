/*
 * Builds a pop-up menu window whose items are MenuItem controls in its paint manager, stacked top
 * to bottom by SetMenuPoint. Any change to items, fonts or the hover image re-runs that layout,
 * which also resizes the window around the anchor point once the window exists. Item notices come
 * to OnMessage, which posts them to the owner window and closes the menu on a click. The arrow
 * keys move a keyboard hot item, and Enter or Space clicks it.
 */
#include "trellis/controls/MenuWnd.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/MenuItem.h"
#include "trellis/controls/PopupPlacement.h"

#include <mutex>

namespace DUI {

namespace ws = platform::ui;

MenuWnd::MenuWnd(MObject* parent) : m_pParentObject(parent)
{
    // The application makes its menus with new and forgets them: closing deletes them.
    m_autoDelete = true;
}

int MenuWnd::Create(HWND owner, CPoint at, unsigned notifyMessage, int width)
{
    // A width of 0 or less keeps the current width.
    m_width = width > 0 ? width : m_width;
    return Create(owner, at, notifyMessage);
}

int MenuWnd::Create(HWND owner, CPoint at, unsigned notifyMessage)
{
    // An open menu stays as it is and reports success.
    if (IsWindow()) return 1;
    m_notifyMessage = notifyMessage;
    m_target = owner;
    m_anchor = at;
    m_manager.SetBackColor(RGB(11, 23, 21), RGB(10, 15, 18));
    // The window starts square at the menu width; SetMenuPoint then sizes it to the items.
    const CRect rect = PlaceAtPoint(at, CSize(m_width, m_width));
    if (!MWindow::Create(owner, L"Menu Window", 0x0000080B, WS_EX_TOOLWINDOW, rect)) return 0;
    ModifyExStyle(0, WS_EX_TOOLWINDOW);
    SetMenuPoint();
    // The window is shown without taking activation.
    ShowWindow(SW_SHOWNA);
    return 1;
}

int MenuWnd::Create(HWND owner, CPoint at, unsigned notifyMessage, const std::wstring& backImage, int, int,
                    enumBackMode mode)
{
    m_manager.LoadBKImage(backImage);
    m_manager.SetBackMode(mode, 4);
    return Create(owner, at, notifyMessage);
}

void MenuWnd::SetItemFont(const std::wstring& name, int size, FontStyle style)
{
    m_fontName = name;
    m_fontSize = size;
    m_fontStyle = style;
    // Items added later get the same font in AddItem.
    for (MenuItem* item : GetItems())
        item->SetFont(name, size, style);
    SetMenuPoint();
}

int MenuWnd::SetHoverImage(const std::wstring& fileName)
{
    m_hoverImage = LoadSkinImage(fileName);
    SetMenuPoint();
    return m_hoverImage ? 1 : 0;
}

MenuItem* MenuWnd::AddItem(const std::wstring& text, unsigned id, const std::wstring& imageFile,
                           bool separator)
{
    // The item is made through the control factory by class name; this returns null if that fails.
    auto* item = dynamic_cast<MenuItem*>(CreateControl(L"MenuItem", id, CRect(), text, 1, 1));
    if (!item) return nullptr;
    item->SetFont(m_fontName, m_fontSize, m_fontStyle);
    item->SetSeparator(separator ? 1 : 0);
    if (!imageFile.empty()) item->SetImage(imageFile, 4);
    SetMenuPoint();
    return item;
}

int MenuWnd::AddMenu(const std::wstring& text, unsigned id, const std::wstring& imageFile, int, int)
{
    AddItem(text, id, imageFile, false);
    // Always returns -1.
    return -1;
}

int MenuWnd::AddMenu(const std::wstring& text, unsigned id, int, int, int)
{
    // Program resources are files on this platform; a resource id names no picture here.
    AddItem(text, id, L"", false);
    return -1;
}

int MenuWnd::AddSeparator(unsigned id, const std::wstring& imageFile)
{
    AddItem(L"", id, imageFile, true);
    return -1;
}

std::vector<MenuItem*> MenuWnd::GetItems()
{
    std::vector<MenuItem*> items;
    // The lock is held only while copying; callers get a snapshot and work on the items unlocked.
    std::lock_guard<std::recursive_mutex> lock(m_manager.ControlLock());
    for (MControl* c : m_manager.GetControls())
        if (c->IsClass(L"MenuItem"))
            if (auto* item = dynamic_cast<MenuItem*>(c)) items.push_back(item);
    return items;
}

MenuItem* MenuWnd::FindItem(const std::wstring& key)
{
    // Matches on the item's value, which is its title unless SetValue changed it; the first match
    // wins.
    for (MenuItem* item : GetItems())
        if (item->GetValue() == key) return item;
    return nullptr;
}

void MenuWnd::SetItemTitle(const std::wstring& key, const std::wstring& title)
{
    if (MenuItem* item = FindItem(key)) item->SetTitle(title);
}

void MenuWnd::SetItemVisible(const std::wstring& key, int visible)
{
    if (MenuItem* item = FindItem(key)) {
        item->SetVisible(visible);
        SetMenuPoint();
    }
}

void MenuWnd::SetItemEnable(const std::wstring& key, int enabled)
{
    if (MenuItem* item = FindItem(key)) item->SetEnabled(enabled);
}

void MenuWnd::SetItemCheck(const std::wstring& key, int check)
{
    if (MenuItem* item = FindItem(key)) {
        // The item is made checkable first because SetCheck ignores other items; a disabled item
        // still keeps its check.
        item->SetCheckable(1);
        item->SetCheck(check);
    }
}

void MenuWnd::SetMenuPoint()
{
    // Visible rows stack from the top margin: items take the item height, separators four pixels,
    // and hidden items an empty rect. Example: margin 4, height 24, then item, separator, item
    // give rows at 4, a line at 29 and a row at 32, and y ends at 56 before the bottom margin.
    int y = m_topMargin;
    std::vector<MControl*> children;
    {
        std::lock_guard<std::recursive_mutex> lock(m_manager.ControlLock());
        children = m_manager.GetControls();
    }
    for (MControl* child : children) {
        auto* item = child->IsClass(L"MenuItem") ? dynamic_cast<MenuItem*>(child) : nullptr;
        if (!item) {
            // Non-MenuItem children with the separator id are placed as thin lines too.
            if (child->GetControlID() == kSeparatorId) {
                child->SetRect(CRect(m_indent + 4, y + 1, m_width - 9, y + 2));
                y += 4;
            }
            continue;
        }
        if (!item->IsVisible()) {
            item->SetRect(CRect());
            continue;
        }
        if (item->IsSeparator()) {
            item->SetRect(CRect(m_indent + 1, y + 1, m_width - 1, y + 2));
            y += 4;
            continue;
        }
        item->SetIndent(m_indent);
        item->SetFrameWidth(m_frameWidth);
        item->SetHoverColor(m_hoverColor);
        item->SetHoverImage(m_hoverImage);
        item->SetRect(CRect(2, y, m_width - 2, y + m_itemHeight));
        item->SetUpdate(0, 0);
        y += m_itemHeight;
    }
    // Before the window exists, only the item rects are set.
    if (!IsWindow()) return;
    MoveWindow(PlaceAtPoint(m_anchor, CSize(m_width, y + m_bottomMargin)), 1);
    m_manager.Invalidate();
}

int MenuWnd::SendMessageToParent(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    return m_pParentObject ? m_pParentObject->OnBaseMessage(id, code, wParam, lParam) : 0;
}

void MenuWnd::OnItemHovered(MenuItem* item)
{
    // Keeps one hover face at a time between mouse and keyboard.
    if (m_hot && m_hot != item) m_hot->SetHot(false);
    m_hot = item;
}

void MenuWnd::MoveHot(int step)
{
    std::vector<MenuItem*> items;
    for (MenuItem* item : GetItems())
        if (item->IsVisible() && item->IsEnabled() && !item->IsSeparator()) items.push_back(item);
    if (items.empty()) return;
    int at = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == m_hot) at = int(i);
    const int n = int(items.size());
    // Movement wraps around. When the hot item is not among the rows, down starts at the first row
    // and up at the last. Example: with four rows and hot at 0, up gives (0-1+4)%4 = 3.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    if (m_hot) m_hot->SetHot(false);
    m_hot = items[next];
    m_hot->SetHot(true);
}

int MenuWnd::OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    // Every item notice is posted, with the item id as lParam, not only clicks.
    if (m_notifyMessage && m_target) ws::PostMessage(m_target, m_notifyMessage, wParam, LPARAM(id));
    if (code == NOTIFY_CLICK) CloseWindow();
    return 0;
}

LRESULT MenuWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN) {
        switch (wParam) {
        case VK_DOWN:
            MoveHot(1);
            return 0;
        case VK_UP:
            MoveHot(-1);
            return 0;
        case VK_RETURN:
        case VK_SPACE:
            // Handled as a click on the hot item, which also closes the menu.
            if (m_hot && m_hot->IsVisible() && m_hot->IsEnabled())
                OnMessage(m_hot->GetControlID(), NOTIFY_CLICK, 0, 0);
            return 0;
        default:
            break;
        }
    }
    // The hot pointer is dropped as the window goes away.
    if (msg == WM_NCDESTROY || msg == WM_DESTROY) m_hot = nullptr;
    return PopupWindow::OnWindowMessage(msg, wParam, lParam);
}

} // namespace DUI

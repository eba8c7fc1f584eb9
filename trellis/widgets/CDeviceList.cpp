/*
 * Keeps every known device as an Item and rebuilds on demand the list of online items (cable or
 * receiver state above 0); selection, hover and card positions all index that online list. Setters
 * find an item by its device type, change it and ask for a repaint. Getters rebuild the online
 * list first so they see the current states. Each drawing lays out one card per online item and
 * stores the rectangle in the item. Mouse handling hit-tests those stored rectangles, so hover and
 * clicks follow what was last drawn, and a release on a hovered card makes it the selection and
 * sends NOTIFY_CLICK.
 */
#include "trellis/widgets/CDeviceList.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/MRender.h"
#include "trellis/core/Manager.h"

#include <algorithm>

namespace DUI {

namespace {

// Card decoration: the picture keeps clear of the card's edges and of the name line below it.
constexpr int kPictureInset = 50;
constexpr int kPictureInsetBottom = 60;
constexpr int kModeIconSize = 20;
constexpr Argb kHoverFill = 0x82050505;
constexpr Argb kCardText = 0xFFFFFFFF;
constexpr int kLabelFontPx = 16;
constexpr int kNameFontPx = 25;

// Keeps the aspect ratio: the full width of the area when the picture is relatively wider,
// else the full height; centred in the other direction.
CRect FitPicture(const CRect& area, int pw, int ph)
{
    // Returns an empty rectangle when the picture or the area has no size; DrawCard checks for
    // that and skips the picture.
    if (pw <= 0 || ph <= 0 || area.Width() <= 0 || area.Height() <= 0) return CRect();
    const double pictureRatio = double(pw) / ph, areaRatio = double(area.Width()) / area.Height();
    int w, h;
    // Example: area 500 x 320 (ratio 1.5625) and picture 400 x 200 (ratio 2). The picture is
    // relatively wider, so w = 500 and h = 250, and y is offset by (320 - 250) / 2 = 35.
    if (pictureRatio > areaRatio) {
        w = area.Width();
        h = int(w / pictureRatio);
    } else {
        h = area.Height();
        w = int(h * pictureRatio);
    }
    const int x = area.left + (area.Width() - w) / 2, y = area.top + (area.Height() - h) / 2;
    return CRect(x, y, x + w, y + h);
}

} // namespace

CDeviceList::CDeviceList(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled)
{
    // With scrolling off, LayoutCards has to fit every card inside the control itself.
    SetEnableScroll(0);
}

CDeviceList::~CDeviceList() = default;

void CDeviceList::Repaint()
{
    // A redraw is requested only once m_pManager is set, so setters called before that only change
    // data.
    if (m_pManager) UpdateControl(1, 0);
}

CDeviceList::Item* CDeviceList::FindItem(int deviceType)
{
    // Linear search that returns the first match, so if two items share a device type, the
    // type-based setters only ever reach the first one.
    for (Item& item : m_items)
        if (item.deviceType == deviceType) return &item;
    return nullptr;
}

void CDeviceList::RebuildOnline()
{
    // Rebuilt from scratch in item order, because the state setters do not keep m_online up to
    // date.
    m_online.clear();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Online()) m_online.push_back(i);
}

int CDeviceList::AddDevice(const std::wstring& name, int deviceType, const std::wstring& imagePath)
{
    Item item;
    item.name = name;
    item.deviceType = deviceType;
    // DrawCard draws the picture only when this pointer is non-null.
    item.picture = MRender::LoadImageFromFileEx(imagePath, 0, 0);
    int index;
    // A new item starts with both states 0, so it is offline and gets no card until one of its
    // states is set above 0. The returned index counts all items, not online ones.
    m_items.push_back(std::move(item));
    index = int(m_items.size()) - 1;
    Repaint();
    return index;
}

void CDeviceList::ClearList()
{
    {
        m_items.clear();
        m_online.clear();
        m_hover = -1;
        // The selection resets to 0, not -1, so GetSelectDevice picks the first online item once
        // devices come online again.
        m_selected = 0;
    }
    // The cards always fit the control: no content is left scrolled.
    SetVirtualHeight(0);
    SetVirtualWidth(0);
    Repaint();
}

void CDeviceList::SetAllDeviceState(int state)
{
    {
        // State 0 takes every item offline and any positive state brings every item online, since
        // both links are set.
        for (Item& item : m_items)
            item.cableState = item.receiverState = state;
    }
    Repaint();
}

void CDeviceList::SetDeviceState(int deviceType, int mode, int state)
{
    {
        Item* item = FindItem(deviceType);
        // An unknown type or a mode other than 0 or 1 returns without a repaint.
        if (!item || (mode != 0 && mode != 1)) return;
        (mode == 0 ? item->cableState : item->receiverState) = state;
    }
    Repaint();
}

int CDeviceList::GetDeviceState(int deviceType)
{
    const Item* item = FindItem(deviceType);
    return item ? (item->cableState | item->receiverState) : 0;
}

void CDeviceList::SetDeviceVersion(int deviceType, int version)
{
    {
        // An unknown type changes nothing but still repaints.
        if (Item* item = FindItem(deviceType)) item->version = version;
    }
    Repaint();
}

void CDeviceList::SetDeviceBattery(int deviceType, int charging, int level)
{
    {
        Item* item = FindItem(deviceType);
        // An unknown type returns without a repaint, unlike SetDeviceVersion.
        if (!item) return;
        item->charging = charging;
        item->batteryLevel = level;
    }
    Repaint();
}

int CDeviceList::GetOnlineDevCount()
{
    RebuildOnline();
    return int(m_online.size());
}

void CDeviceList::SetSelectDevice(int deviceType)
{
    {
        RebuildOnline();
        // The selection is a position in the online list. Example: with online types {5, 9},
        // asking for 9 gives 1 and asking for 7 falls back to 0. With nothing online it becomes
        // -1.
        m_selected = m_online.empty() ? -1 : 0;
        for (size_t i = 0; i < m_online.size(); ++i)
            if (m_items[m_online[i]].deviceType == deviceType) {
                m_selected = int(i);
                break;
            }
    }
    Repaint();
}

int CDeviceList::GetSelectDevice()
{
    RebuildOnline();
    if (m_online.empty()) return 0;
    // The stored position is clamped because items may have gone offline since it was set.
    // Example: m_selected 3 with two online gives index 1, and -1 gives 0.
    const size_t index = std::min<size_t>(std::max(m_selected, 0), m_online.size() - 1);
    return m_items[m_online[index]].deviceType;
}

int CDeviceList::GetItemDeviceType(int index)
{
    RebuildOnline();
    // index is a position in the online list; anything outside it gives 0.
    if (index < 0 || index >= int(m_online.size())) return 0;
    return m_items[m_online[index]].deviceType;
}

int CDeviceList::SetSelectItem(int index)
{
    {
        RebuildOnline();
        // With nothing online, the selection stays as it was and is returned unchanged. Otherwise
        // index is stored without a range check.
        if (m_online.empty()) return m_selected;
        m_selected = index;
    }
    Repaint();
    return index;
}

void CDeviceList::SetSelectIndex(int delta)
{
    {
        RebuildOnline();
        const int count = int(m_online.size());
        if (count == 0) return;
        int next = m_selected + delta;
        // Wraps at the ends rather than taking a modulus. With count 3: from 2 with +1 the result
        // is 0, from 0 with -1 it is 2, but from 0 with +5 it is also 0.
        if (next < 0) next = count - 1;
        if (next > count - 1) next = 0;
        m_selected = next;
    }
    Repaint();
}

int CDeviceList::GetSelectItem()
{
    return m_selected;
}

int CDeviceList::GetItemCount()
{
    return int(m_items.size());
}

int CDeviceList::GetHoverItem()
{
    return m_hover;
}

int CDeviceList::SetDevModeImage(const std::wstring& path)
{
    m_modeImage = LoadSkinImage(path);
    Repaint();
    // Returns 1 only when the strip loaded. Until then, cards show the text label without the mode
    // mark.
    return m_modeImage ? 1 : 0;
}

void CDeviceList::SetBatteryBkg(const std::wstring& fileName)
{
    m_batteryBkg = fileName;
}

void CDeviceList::SetBatteryIcon(const std::wstring& level, const std::wstring& charging)
{
    m_batteryLevel = level;
    m_batteryCharging = charging;
}

void CDeviceList::SetVersionDesc(const std::wstring& caption)
{
    m_versionCaption = caption;
}

std::vector<CRect> CDeviceList::LayoutCards(int w, int h, int n)
{
    std::vector<CRect> cards;
    if (n <= 0) return cards;
    // When n > 1, 30 pixels per gap are taken from w and the rest is shared out, while the step
    // uses kCardGap. Example: w 1000, n 2 gives width (1000 - 60 + 30) / 2 = 485 and step 505.
    const int width = n > 1 ? (w - 30 * n + 30) / n : kSingleCardWidth;
    const int step = width + kCardGap;
    // Centres the row of cards. For the example above, x0 = (1000 - 1010 + 20) / 2 = 5, so the
    // cards span 5..490 and 510..995. A single 600-wide card in w 1000 spans 200..800.
    const int x0 = (w - n * step + kCardGap) / 2;
    const int y0 = (h - kCardHeight) / 2;
    for (int i = 0; i < n; ++i)
        cards.emplace_back(x0 + i * step, y0, x0 + i * step + width, y0 + kCardHeight);
    return cards;
}

std::vector<CRect> CDeviceList::CardRects()
{
    std::vector<CRect> out;
    // Uses m_online as last rebuilt, without rebuilding it, so the rectangles match the last
    // drawing.
    for (size_t index : m_online) {
        CRect r = m_items[index].card;
        r.OffsetRect(m_rect.left, m_rect.top);
        out.push_back(r);
    }
    return out;
}

void CDeviceList::DrawCard(platform::ui::Surface& s, const Item& item, bool hovered, const FontSpec& regular,
                           const FontSpec& bold)
{
    const CRect& card = item.card;
    if (hovered)
        DrawRoundRect(s, card.left, card.top, card.Width(), card.Height(), 6, 6, kHoverFill,
                      Manager::GetSelectColor().GetValue(), 2.0);
    if (item.picture) {
        const CRect area(card.left + kPictureInset, card.top + kPictureInset, card.right - kPictureInset,
                         card.bottom - kPictureInsetBottom);
        const CRect fit = FitPicture(area, item.picture->Width(), item.picture->Height());
        if (!fit.IsRectEmpty())
            DrawImage(s, *item.picture, fit, CRect(0, 0, item.picture->Width(), item.picture->Height()));
    }
    // Any cable state above 0 selects the cable label and mark, even when the receiver is also
    // connected.
    const bool cable = item.cableState > 0;
    if (m_modeImage) {
        // The strip holds cable, receiver and offline marks; the card shows the link it names.
        const int frameWidth = m_modeImage->Width() / 3;
        // Only frames 0 and 1 are used here, since offline items are never given a card.
        const int frame = cable ? 0 : 1;
        const int x = card.right - 90, y = card.top + 25;
        DrawImage(s, *m_modeImage, CRect(x, y, x + kModeIconSize, y + kModeIconSize),
                  CRect(frame * frameWidth, 0, (frame + 1) * frameWidth, m_modeImage->Height()));
    }
    DrawText(s, CRect(card.right - 65, card.top + 20, card.right - 5, card.top + 50), cable ? L"USB" : L"2.4G",
             regular, kCardText, kTextLeft | kTextVCenter | kTextSingleLine);
    if (!item.name.empty()) {
        const int h = m_rect.Height(), w = m_rect.Width();
        // The name line is placed from the control's size rather than the card's: 60 to 30 pixels
        // above the control's bottom, and 160 narrower than the control.
        DrawText(s, CRect(card.left + 30, h - 60, card.left + 30 + w - 160, h - 30), item.name, bold, kCardText,
                 kTextCenter | kTextVCenter | kTextSingleLine);
    }
}

void CDeviceList::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        FontSpec regular = ControlFont(*this);
        regular.sizePx = kLabelFontPx;
        regular.style = FontStyleRegular;
        FontSpec bold = regular;
        bold.sizePx = kNameFontPx;
        bold.style = FontStyleBold;
        // The online list is rebuilt here, and each card rectangle is written back into its item
        // for HitTest and CardRects to read.
        RebuildOnline();
        const std::vector<CRect> cards = LayoutCards(area.Width(), area.Height(), int(m_online.size()));
        for (size_t i = 0; i < m_online.size(); ++i) {
            Item& item = m_items[m_online[i]];
            item.card = cards[i];
            // m_hover counts positions in the online list, the same as i.
            DrawCard(s, item, int(i) == m_hover, regular, bold);
        }
    });
}

int CDeviceList::HitTest(CPoint point)
{
    // Reads the online list and card rectangles left by the last drawing, converting each card to
    // window coordinates.
    for (size_t i = 0; i < m_online.size(); ++i) {
        CRect card = m_items[m_online[i]].card;
        card.OffsetRect(m_rect.left, m_rect.top);
        if (card.PtInRect(point)) return int(i);
    }
    return -1;
}

int CDeviceList::OnControlMouseMove(unsigned flags, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int before = GetHoverItem();
    if (m_rect.PtInRect(point)) {
        // Staying on the card already hovered only restores the hand cursor and skips the repaint.
        if (before >= 0 && HitTest(point) == before) {
            SetCursorEx(L"hand");
            return 0;
        }
        SetCursorEx(L"arrow");
        const int hover = HitTest(point);
        m_hover = hover;
        if (hover >= 0) SetCursorEx(L"hand");
    } else {
        SetCursorEx(L"arrow");
        m_hover = -1;
    }
    // A repaint is requested and 1 returned only when the hover index changed.
    if (GetHoverItem() != before) {
        UpdateControl(1, 0);
        return 1;
    }
    return 0;
}

int CDeviceList::OnControlLButtonDown(unsigned, CPoint)
{
    if (!IsEnabled()) return 0;
    // A press only sets the cursor; the selection changes on release.
    if (GetHoverItem() >= 0) SetCursorEx(L"hand");
    return 1;
}

int CDeviceList::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    if (m_hover < 0) return 1;
    // Hover and selection are both online-list positions, so the hover index is copied directly.
    // NOTIFY_CLICK carries no index, so the owner reads the choice back with GetSelectItem or
    // GetSelectDevice.
    m_selected = m_hover;
    SendMessageW(NOTIFY_CLICK, 0, 0);
    SetCursorEx(L"arrow");
    return 1;
}

int CDeviceList::OnBaseMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    // A press or click with wParam 8 also repaints the list. Every message is then forwarded to
    // the parent, and 0 is returned when there is none.
    if ((code == NOTIFY_PRESS || code == NOTIFY_CLICK) && wParam == 8) UpdateControl(1, 0);
    return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

TRELLIS_CONTROL_VE(CDeviceList, FactoryPanel);

} // namespace DUI

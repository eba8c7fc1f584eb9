#pragma once
// The home page's list of known mice: one large card per connected mouse with its picture, its
// name and its connection (cable or receiver); a click on a card chooses that mouse.
//
// The list knows the mice only by the device type numbers the application gives it. Which are
// connected, in which mode, and their battery come from the device link. Selection, hover and
// every index refer to the online items (cable or receiver state above 0), not to all items.
#include "trellis/controls/MPanel.h"

#include <vector>

namespace DUI {

class CDeviceList : public MPanel
{
public:
    static constexpr int kCardHeight = 430;
    static constexpr int kSingleCardWidth = 600;
    static constexpr int kCardGap = 20;

    struct Item
    {
        std::wstring name;
        int deviceType = 0;
        int cableState = 0;
        int receiverState = 0;
        int batteryLevel = 0;
        int charging = 0;
        int version = 0;
        ImagePtr picture;
        CRect card; // relative to the control, set by each drawing
        bool Online() const { return cableState > 0 || receiverState > 0; }
    };

    CDeviceList(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);
    ~CDeviceList() override;

    // Returns the new item's index among all items. The picture is a file path.
    int AddDevice(const std::wstring& name, int deviceType, const std::wstring& imagePath);
    void ClearList();
    void SetAllDeviceState(int state);
    // mode 0 sets the cable state, mode 1 the receiver state; other modes change nothing.
    void SetDeviceState(int deviceType, int mode, int state);
    // Cable state bit-or receiver state; 0 for a type the list does not hold.
    int GetDeviceState(int deviceType);
    void SetDeviceVersion(int deviceType, int version);
    void SetDeviceBattery(int deviceType, int charging, int level);
    int GetOnlineDevCount();
    void SetSelectDevice(int deviceType);
    int GetSelectDevice();
    int GetItemDeviceType(int index);
    int SetSelectItem(int index);
    void SetSelectIndex(int delta);
    int GetSelectItem();
    int GetItemCount();
    int GetHoverItem();
    int SetDevModeImage(const std::wstring& path);
    void SetBatteryBkg(const std::wstring& fileName);
    void SetBatteryIcon(const std::wstring& level, const std::wstring& charging);
    void SetVersionDesc(const std::wstring& caption);
    // Card rectangles of the online items as the last drawing placed them, in window coordinates.
    std::vector<CRect> CardRects();
    // Where the cards go in a control of w x h for n online items (relative to the control).
    static std::vector<CRect> LayoutCards(int w, int h, int n);

    const wchar_t* GetClassNameW() override { return L"CDeviceList"; }
    void DrawControl(HDC dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnBaseMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;

private:
    void RebuildOnline();
    Item* FindItem(int deviceType);
    void Repaint();
    void DrawCard(platform::ui::Surface& target, const Item& item, bool hovered, const FontSpec& regular,
                  const FontSpec& bold);
    int HitTest(CPoint point);
    std::vector<Item> m_items;
    std::vector<size_t> m_online; // indexes into m_items
    int m_hover = -1;
    int m_selected = 0;
    ImagePtr m_modeImage;
    std::wstring m_batteryBkg, m_batteryLevel, m_batteryCharging;
    std::wstring m_versionCaption = L"Version";
};

} // namespace DUI

/*
 * Computes every control's rectangle from the client rectangle, mostly as fixed pixel offsets from
 * the client edges. The scale, derived from the client height, affects only the key-edit panel's
 * corner and the no-device notice. WindowRect centres the design size on a work area and shrinks
 * it to fit.
 */
#include "app/ui/MainLayout.h"

#include "app/ui/MainIds.h"

#include <algorithm>

using platform::ui::Rect;
using platform::ui::Size;
using namespace mainids;

MainLayout MainLayout::Compute(const Rect& client, Size mousePicture)
{
    MainLayout out;
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    const int W = R - L;
    // Example: a client 394 high gives a scale of 394 / 788 = 0.5.
    const float s = float(B - T) / float(kDesignHeight);
    out.scale = s;
    auto& r = out.rect;
    r[Background] = client;
    // A width of 1 or less leaves MousePicture out of the map, so UISize does not move it.
    // Otherwise its right edge sits 150 from the right and its top at 120.
    if (mousePicture.cx > 1)
        r[MousePicture] = Rect(R - mousePicture.cx - 150, 120, R - 150, 120 + mousePicture.cy);
    r[CaptionBar] = Rect(1, 1, R - 1, 50);
    r[Title] = Rect(W / 2 - 300, 10, W / 2 + 300, 40);
    r[FooterBar] = Rect(1, B - 50, R - 1, B - 1);
    r[CloseButton] = Rect(R - 50, 10, R - 20, 40);
    r[MinimizeButton] = Rect(R - 82, 10, R - 52, 40);
    r[SettingsButton] = Rect(R - 114, 10, R - 84, 40);
    r[MaximizeButton] = Rect(R - 146, 10, R - 116, 40);
    r[FooterText] = Rect(25, B - 38, 225, B - 12);
    r[FooterLink] = Rect(W / 2 - 400, B - 38, W / 2 + 400, B - 12);
    r[ConnectionState] = Rect(25, 11, 125, 38);
    r[Battery] = Rect(175, 8, 270, 38);
    r[ProfileButton] = Rect(R - 170, B - 38, R - 20, B - 12);
    r[RestoreDefaultsButton] = Rect(R - 370, B - 38, R - 180, B - 12);
    r[TabBackground] = Rect(20, 70, 100, 640);
    r[TabStrip] = Rect(25, 75, 95, 635);
    for (unsigned panel : {ButtonPanel, DpiPanel, MacroPanel, LightingPanel, DevicePanel})
        r[panel] = Rect(180, 80, R - 20, B - 50);
    r[HomePanel] = Rect(20, 80, R - 20, B - 50);
    // At scale 1 the key-edit panel starts at (430, 130); at 0.5 it starts at (305, 105). Its
    // width is always 600.
    const int keyLeft = 180 + int(250 * s), keyTop = 80 + int(50 * s);
    r[KeyEditPanel] = Rect(keyLeft, keyTop, keyLeft + 600, B - 50);
    r[SettingsPanel] = Rect(1, 50, R - 1, B - 40);
    r[DeviceList] = Rect(300, 200, R - 300, B - 100);
    // Centred across the width. With W 1300 and scale 1 the notice is 500 by 80, with its left
    // edge at L + 400 and its top at 200.
    const int noticeWidth = int(500 * s), noticeHeight = int(80 * s), noticeTop = int(200 * s);
    const Rect notice(L + (W - noticeWidth) / 2, noticeTop, L + (W - noticeWidth) / 2 + noticeWidth,
                      noticeTop + noticeHeight);
    r[NoDeviceFrame] = notice;
    r[NoDeviceText] = notice;
    // The list's arrows sit beside it, halfway down.
    const int middle = (200 + B - 100) / 2;
    r[PreviousDevice] = Rect(250, middle - 24, 282, middle + 24);
    r[NextDevice] = Rect(R - 282, middle - 24, R - 250, middle + 24);
    r[Logo] = Rect(40, 90, 240, 130);
    return out;
}

Rect MainLayout::WindowRect(const Rect& workArea)
{
    // max(1, …) keeps each side at least 1 for an empty or inverted area; min caps it at the
    // design size.
    const int w = std::min(kDesignWidth, std::max(1, workArea.Width()));
    const int h = std::min(kDesignHeight, std::max(1, workArea.Height()));
    // Example: a 1920 by 1040 area gives 1300 by 788 at left + 310, top + 126. An area smaller
    // than the design size is filled exactly, with offset 0.
    const int x = workArea.left + (workArea.Width() - w) / 2;
    const int y = workArea.top + (workArea.Height() - h) / 2;
    return Rect(x, y, x + w, y + h);
}

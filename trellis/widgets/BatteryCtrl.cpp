/*
 * Draws a battery gauge: a background picture, up to four level segments cut from the level
 * picture (a red block instead below 25), and a charging mark to the right of the background.
 * SetImage and SetBatteryIcon load skin pictures, and SetBatteryInfo stores the level and the
 * charging flag; each change asks for a repaint through UpdateControl. DrawControl reads all three
 * pictures and both values on each paint and leaves out any picture that failed to load.
 */
#include "trellis/widgets/BatteryCtrl.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

namespace {

// The level picture has a 3-pixel rim on each side and 2 pixels between segments.
constexpr int kSegmentOrigin = 4;
constexpr int kSegmentGap = 2;
// Fill colour of the single block drawn for a level below 25.
constexpr Argb kLowBattery = 0xFFFF0000;

} // namespace

BatteryCtrl::BatteryCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 0)
{
    SetFontWidth(14);
}

int BatteryCtrl::SetImage(const std::wstring& fileName, int)
{
    m_background = LoadSkinImage(fileName);
    UpdateControl(1, 0);
    // Returns 1 only when the picture loaded, but repaints either way.
    return m_background ? 1 : 0;
}

int BatteryCtrl::SetBatteryIcon(const std::wstring& levelImage, const std::wstring& chargingImage)
{
    m_levelImage = LoadSkinImage(levelImage);
    m_chargingImage = LoadSkinImage(chargingImage);
    UpdateControl(1, 0);
    return m_levelImage && m_chargingImage ? 1 : 0;
}

void BatteryCtrl::SetBatteryInfo(int level, int charging)
{
    // Unchanged values return early, so repeated reports cost no repaint.
    if (level == m_level && charging == m_charging) return;
    m_level = level;
    m_charging = charging;
    UpdateControl(1, 0);
}

// Examples: 80 gives 4, 60 gives 3, 30 gives 2, 10 gives 1, -1 gives 0; levels above 100 still
// give 4.
int BatteryCtrl::SegmentsForLevel(int level)
{
    if (level < 0) return 0;
    if (level >= 75) return 4;
    if (level >= 50) return 3;
    if (level >= 25) return 2;
    return 1;
}

void BatteryCtrl::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 1, 0, [this](Surface& s, CRect area, int) {
        int backgroundWidth = 0;
        if (m_background) {
            backgroundWidth = m_background->Width();
            DrawImage(s, *m_background,
                      CRect(area.left, area.top, area.left + backgroundWidth, area.top + m_background->Height()),
                      CRect(0, 0, backgroundWidth, m_background->Height()));
        }
        const int segments = SegmentsForLevel(m_level);
        if (m_levelImage && segments > 0) {
            // Six rim pixels are removed and the rest is split into four: a 46-pixel picture gives
            // 10-pixel segments.
            const int w = (m_levelImage->Width() - 6) / 4, h = m_levelImage->Height();
            const int y = area.top + kSegmentOrigin;
            // Below 25, one segment-sized block is filled in red instead of drawing picture
            // segments.
            if (m_level < 25) {
                FillRect(s, CRect(area.left + kSegmentOrigin, y, area.left + kSegmentOrigin + w, y + h),
                         kLowBattery);
            } else {
                for (int k = 0; k < segments; ++k) {
                    // Segment k starts at 4 + k * (w + 2): with w = 10, segments start at 4, 16,
                    // 28 and 40.
                    const int x = kSegmentOrigin + k * (w + kSegmentGap);
                    // The last segment of the picture sits against its rim: take it from further left.
                    const int sourceX = k == 3 ? x - 5 : x;
                    DrawImage(s, *m_levelImage, CRect(area.left + x, y, area.left + x + w, y + h),
                              CRect(sourceX, 0, sourceX + w, h));
                }
            }
        }
        // The mark shows only when charging is exactly 1.
        if (m_chargingImage && m_charging == 1) {
            const int cw = m_chargingImage->Width(), ch = m_chargingImage->Height();
            // The mark sits one pixel right of the background and is centred vertically; with no
            // background it starts at area.left + 1.
            const int x = area.left + backgroundWidth + 1, y = area.top + (area.Height() - ch) / 2;
            DrawImage(s, *m_chargingImage, CRect(x, y, x + cw, y + ch), CRect(0, 0, cw, ch));
        }
    });
}

TRELLIS_CONTROL_VE(BatteryCtrl, FactoryWindow);

} // namespace DUI

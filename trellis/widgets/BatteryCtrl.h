#pragma once
// The battery of the selected wireless mouse: a four-segment gauge on its background picture,
// one red block when low, and a charging mark beside it.
#include "trellis/core/MControlFont.h"

namespace DUI {

class BatteryCtrl : public MControlFont
{
public:
    BatteryCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    // The background picture (a skin file).
    int SetImage(const std::wstring& fileName, int frameCount) override;
    using MControlFont::SetImage;
    int SetBatteryIcon(const std::wstring& levelImage, const std::wstring& chargingImage);
    // Repaints only when the level or the charging flag changed.
    void SetBatteryInfo(int level, int charging);
    int GetBatteryLevel() const { return m_level; }
    int GetCharging() const { return m_charging; }
    // How many level segments a level shows: 4, 3, 2, 1 (the red block) or 0 (negative).
    static int SegmentsForLevel(int level);

    const wchar_t* GetClassNameW() override { return L"BatteryCtrl"; }
    void DrawControl(HDC dc, CRect clip) override;

private:
    ImagePtr m_background;
    ImagePtr m_levelImage;
    ImagePtr m_chargingImage;
    int m_level = 100;
    int m_charging = 0;
};

} // namespace DUI

#include "app/shell/BatteryAlert.h"

bool BatteryAlert::Update(int level, bool charging, bool wireless)
{
    // A level of 0 is what an offline mouse reports; anything above 100 is not a level.
    if (level <= 0 || level > 100) return false;
    if (charging || level > kRearmLevel) {
        m_warned = false;
        return false;
    }
    // A mouse on its cable is powered by it; its battery is no concern.
    if (!wireless || m_warned || level > kLowLevel) return false;
    m_warned = true;
    return true;
}

#pragma once
// When to warn about a low battery: once when a wireless mouse's battery falls to the low
// level while discharging, then not again until the battery has been charged.
class BatteryAlert
{
public:
    // At or below this level the battery counts as low.
    static constexpr int kLowLevel = 15;
    // The warning is armed again only above this level (or once charging is seen), so a level
    // that wavers around the threshold does not warn again and again.
    static constexpr int kRearmLevel = 20;

    // One battery report. True when a warning should be shown now.
    bool Update(int level, bool charging, bool wireless);

private:
    bool m_warned = false;
};

#pragma once
// A combo-like colour field: the combo skin with a swatch of its colour in the text area; it
// behaves as a push button (NOTIFY_PRESS, NOTIFY_CLICK) and shows its pressed face while the
// owner reports its chooser open (SetIsOpen).
#include "trellis/controls/PushBehaviour.h"
#include "trellis/core/MControlFont.h"

namespace DUI {

class CColorCombo : public MControlFont
{
public:
    CColorCombo(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

    void SetAreaColor(Color color);
    Color GetAreaColor() const { return m_area; }
    void SetIsOpen(bool open);
    bool IsOpen() const { return m_open; }
    int GetState() const { return m_push.State(); }

    void DrawControl(HDC dc, CRect clip) override;
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    Color m_area{0xFFFFFFFF};
    bool m_open = false;
    PushBehaviour m_push{true};
};

} // namespace DUI

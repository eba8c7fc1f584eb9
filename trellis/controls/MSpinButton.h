#pragma once
// The spin box as a container: a CSpinButton filling the panel, under the panel's id, so a
// page can hold it where only panels go; its value interface is passed through.
#include "trellis/controls/MPanel.h"

namespace DUI {

class CSpinButton;

class MSpinButton : public MPanel
{
public:
    MSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    void SetRange(int minimum, int maximum);
    int SetPos(int value);
    int GetPos() const;
    void SetStep(int step);
    CSpinButton* GetSpin() const { return m_spin; }

    void InitControl(PaintManager* manager) override;
    void SetControlRect(CRect rect) override;
    int SetControlFocus(int focus) override;

private:
    CSpinButton* m_spin = nullptr;
};

} // namespace DUI

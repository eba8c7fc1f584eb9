/*
 * Holds one CSpinButton that spans the whole panel and carries the panel's id. Range, position,
 * step, focus and resizing are forwarded to it, and InitControl passes the panel's manager down
 * after the panel's own setup.
 */
#include "trellis/controls/MSpinButton.h"

#include "trellis/controls/CSpinButton.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

MSpinButton::MSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled)
{
    m_bTabStop = 1;
    // The spin is created visible whatever the panel's flag, with the same id and rect, and is
    // owned as a child through AddChild.
    m_spin = new CSpinButton(this, id, rect, 1, enabled);
    AddChild(1, m_spin);
}

void MSpinButton::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    m_spin->SetManager(manager);
}

void MSpinButton::SetRange(int minimum, int maximum)
{
    m_spin->SetRange(minimum, maximum);
}

int MSpinButton::SetPos(int value)
{
    return m_spin->SetPos(value);
}

int MSpinButton::GetPos() const
{
    return m_spin->GetPos();
}

void MSpinButton::SetStep(int step)
{
    m_spin->SetStep(step);
}

void MSpinButton::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    if (m_spin) m_spin->SetControlRect(rect);
}

int MSpinButton::SetControlFocus(int focus)
{
    return m_spin->SetControlFocus(focus);
}

TRELLIS_CONTROL_VE(MSpinButton, FactoryBoth);

} // namespace DUI

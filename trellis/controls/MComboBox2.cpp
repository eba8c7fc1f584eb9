/*
 * Adds a checked state to the combo box, shared as a group with MComboBox2 and MButton2 controls
 * of m_group: a release inside checks this one and unchecks the others. While checked and enabled,
 * the face shows the pressed slice, and the title colour follows the hover, pressed and disabled
 * states.
 */
#include "trellis/controls/MComboBox2.h"

#include "trellis/core/ControlFactory.h"

namespace DUI {

MComboBox2::MComboBox2(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MComboBox(parent, id, rect, visible, enabled)
{
}

void MComboBox2::SetControlCheck(int check)
{
    // The flag is stored as 0 or 1, and a redraw happens only when it changes.
    if (m_checked.exchange(check ? 1 : 0) != (check ? 1 : 0)) UpdateControl(0, 0);
}

int MComboBox2::SetCheck(int check)
{
    // A disabled control keeps its check and just reports it.
    if (!IsEnabled()) return m_checked;
    const int before = m_checked;
    SetControlCheck(check);
    if (before != m_checked) ResetGroupCheck();
    return m_checked;
}

void MComboBox2::ResetGroupCheck()
{
    ResetOthers(*this, m_group, {L"MComboBox2", L"MButton2"}, false);
}

void MComboBox2::OnReleasedInside()
{
    SetControlCheck(1);
    ResetGroupCheck();
}

ARGB MComboBox2::SliceTitleColor(int slice) const
{
    switch (slice) {
    case PushBehaviour::kHover:
        return m_hoverColor.GetValue();
    case PushBehaviour::kPressed:
        return m_pressedColor.GetValue();
    case PushBehaviour::kDisabled:
        return m_disabledColor.GetValue();
    default:
        return m_textColor.GetValue();
    }
}

int MComboBox2::ShownSlice() const
{
    const int state = m_push.State();
    // A checked, enabled control looks pressed, while a disabled one always shows its own slice.
    return m_checked && state != PushBehaviour::kDisabled ? int(PushBehaviour::kPressed) : state;
}

TRELLIS_CONTROL_VE(MComboBox2, FactoryPanel);

} // namespace DUI

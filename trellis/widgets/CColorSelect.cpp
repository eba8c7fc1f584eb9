/*
 * Shows seven preset colour swatches in a row, centred vertically in the panel and placed left to
 * right. The selection is the swatches' check state: SetColorIndex checks one swatch and clears
 * the rest, and GetColorIndex reports the first checked one. SetSelectColor finds a swatch by
 * colour, and a press on a swatch goes to the parent as NOTIFY_COLOR_CHANGE under the panel's own
 * id.
 */
#include "trellis/widgets/CColorSelect.h"

#include "trellis/controls/CColorButton.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

namespace {
// Red, orange, yellow, green, cyan, blue, magenta: the lighting colours people reach for first.
const COLORREF kPresets[CColorSelect::kCount] = {RGB(255, 0, 0),  RGB(255, 128, 0), RGB(255, 255, 0),
                                                 RGB(0, 255, 0),  RGB(0, 255, 255), RGB(0, 0, 255),
                                                 RGB(255, 0, 255)};
} // namespace

CColorSelect::CColorSelect(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled)
{
    for (int i = 0; i < kCount; ++i) {
        // Swatch i has id kFirstId + i; OnMessage maps ids back to indexes by subtracting
        // kFirstId.
        m_swatches[i] = new CColorButton(this, kFirstId + i, CRect(), 1, enabled);
        m_swatches[i]->SetColor(kPresets[i]);
        m_swatches[i]->SetGroupName(L"clr_select_group");
        AddChild(1, m_swatches[i]);
    }
    SetEnableScroll(0);
    PlaceSwatches();
}

void CColorSelect::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    // Every swatch receives the same manager, null included.
    for (CColorButton* swatch : m_swatches)
        swatch->SetManager(manager);
}

void CColorSelect::PlaceSwatches()
{
    // Swatches are centred vertically: each one starts (height - kSwatch) / 2 below the panel's
    // top.
    const int top = m_rect.top + (m_rect.Height() - kSwatch) / 2;
    for (int i = 0; i < kCount; ++i) {
        // Swatch i starts i * (kSwatch + kGap) from the panel's left edge.
        const int left = m_rect.left + i * (kSwatch + kGap);
        m_swatches[i]->SetRect(CRect(left, top, left + kSwatch, top + kSwatch));
    }
}

void CColorSelect::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    PlaceSwatches();
}

CColorButton* CColorSelect::GetSwatch(int index) const
{
    return index >= 0 && index < kCount ? m_swatches[index] : nullptr;
}

void CColorSelect::SetColorIndex(int index)
{
    // An index outside 0 to 6, such as -1, clears every swatch.
    for (int i = 0; i < kCount; ++i)
        m_swatches[i]->SetControlCheck(i == index ? 1 : 0);
}

int CColorSelect::GetColorIndex() const
{
    for (int i = 0; i < kCount; ++i)
        if (m_swatches[i]->GetCheck()) return i;
    return -1;
}

COLORREF CColorSelect::GetSelectColor() const
{
    const int index = GetColorIndex();
    // With no swatch checked, the result is a default COLORREF.
    return index < 0 ? COLORREF() : m_swatches[index]->GetColor();
}

void CColorSelect::SetSelectColor(COLORREF color)
{
    int found = -1;
    // The first swatch with an equal colour wins; with no match, found stays -1 and every swatch
    // is cleared.
    for (int i = 0; i < kCount && found < 0; ++i)
        if (m_swatches[i]->GetColor() == color) found = i;
    SetColorIndex(found);
}

void CColorSelect::SetSelItemColor(int index, COLORREF color)
{
    // An index out of range is ignored.
    if (CColorButton* swatch = GetSwatch(index)) swatch->SetColor(color);
}

int CColorSelect::OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    // Ids below kFirstId give a negative index, which the range test below rejects.
    const int index = int(id) - int(kFirstId);
    if (code == NOTIFY_PRESS && index >= 0 && index < kCount) {
        // A swatch press is not forwarded to MPanel: the parent gets the index as wParam and the
        // colour value as lParam, and without a parent the press returns 0.
        return m_pParent ? m_pParent->OnBaseMessage(m_uID, NOTIFY_COLOR_CHANGE, unsigned(index),
                                                    int(m_swatches[index]->GetColor().value))
                         : 0;
    }
    return MPanel::OnMessage(id, code, wParam, lParam);
}

TRELLIS_CONTROL_V(CColorSelect, FactoryBoth);

} // namespace DUI

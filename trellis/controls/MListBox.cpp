/*
 * Draws each row of the DListBox design: a stretched skin face (frame 1 when highlighted), then,
 * when the item's image index is valid in the image list, its icon at the left before the text.
 */
#include "trellis/controls/MListBox.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/MImageList.h"

namespace DUI {

MListBox::MListBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : DListBox(parent, id, rect, visible, enabled)
{
}

void MListBox::DrawRow(Surface& target, CRect row, int, const ListItem& item, bool highlighted)
{
    CRect face = row;
    // The face stops 1 pixel short of the row bottom, leaving a line between rows.
    face.bottom -= 1;
    DrawSkinFrameStretched(target, *this, face, highlighted ? 1 : 0);
    CRect text = row;
    if (m_imageList && item.image >= 0 && item.image < m_imageList->GetImageCount()) {
        CSize icon = m_imageList->GetIconSize();
        // Without a drawing size the icon is a square a little smaller than the row.
        if (icon.cx <= 0 || icon.cy <= 0) icon = CSize(row.Height() - 8, row.Height() - 8);
        const int top = row.top + (row.Height() - icon.cy) / 2;
        m_imageList->DrawItemIcon(&target, CRect(row.left + 8, top, row.left + 8 + icon.cx, top + icon.cy),
                                  item.image);
        // The text starts after an 8-pixel margin, the icon and an 8-pixel gap: a 20-pixel icon
        // moves the text 36 pixels right.
        text.left += 16 + icon.cx;
    }
    DrawControlText(target, *this, text, item.text, m_textColor, AlignmentFormat(*this) | kTextSingleLine);
}

TRELLIS_CONTROL_V(MListBox, FactoryBoth);

} // namespace DUI

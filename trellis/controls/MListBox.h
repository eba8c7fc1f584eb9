#pragma once
// The list box with icons: DListBox's design, each row showing the icon of its image-list entry
// at its left end before the text.
#include "trellis/controls/DListBox.h"

namespace DUI {

class MListBox : public DListBox
{
public:
    MListBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

protected:
    void DrawRow(platform::ui::Surface& target, CRect row, int index, const ListItem& item,
                 bool highlighted) override;
};

} // namespace DUI

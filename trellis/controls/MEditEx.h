#pragma once
// A one-line rich edit in the edit box's skin (img_edit.png, four faces: normal, hover,
// focused, disabled) with its text inset from the frame and a tip while empty.
#include "trellis/controls/MRichEdit.h"

namespace DUI {

class MEditEx : public MRichEdit
{
public:
    MEditEx(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);
    void InitControl(PaintManager* manager) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    // Face shown: 0 normal, 1 hover, 2 focused, 3 disabled.
    int GetFace();

protected:
    CRect TextRect() const override;
    void DrawFrame(HDC dc, CRect clip) override;

private:
    bool m_hover = false;
};

} // namespace DUI

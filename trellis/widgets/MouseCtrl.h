#pragma once
// The mouse picture's call-outs on the button page: for every button a line from the button's
// point on the picture to its label, a dot, and the label with the button's name. Only labels
// react to the pointer: pressing or releasing on one tells the owner NOTIFY_PRESS /
// NOTIFY_CLICK with its index (nothing when no label is under the pointer). Points are given
// relative to the control and multiplied by the scale.
#include "trellis/widgets/KeyItemPanel.h"

namespace DUI {

struct MouseCallout
{
    std::wstring text;
    int keyValue = 0;
    int side = 0;
    CPoint button;
    CPoint label;
};

class MouseCtrl : public KeyItemPanel<MouseCallout>
{
public:
    // Side 1 puts the label to the right of its label point; any other side to the left of the
    // button point.
    static constexpr int kLabelRight = 1;
    static constexpr int kLabelWidth = 106; // scaled
    static constexpr int kLabelHalfHeight = 13;
    static constexpr int kDotSize = 6;
    static constexpr int kLabelCorner = 6;
    static constexpr ARGB kLitText = 0xFF050505;

    MouseCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    int AddItem(const std::wstring& text, int keyValue, int side, CPoint buttonPoint, CPoint labelPoint);
    std::wstring GetItemText(int index) { return ItemString(index, &MouseCallout::text); }
    // Repaints only when the text changes.
    void SetItemText(int index, const std::wstring& text) { SetItemString(index, &MouseCallout::text, text); }

    // The label of a call-out, relative to the control. A lit label on the left reaches two
    // pixels further towards its button point, so the highlight meets the line.
    static CRect LabelRect(int side, CPoint buttonPoint, CPoint labelPoint, float scale, bool lit);
    // Label rectangles of every call-out as the state now places them (window coordinates).
    std::vector<CRect> LabelRects();
    // The call-out whose label is under a point relative to the control, -1 for none.
    int LabelAt(CPoint local);

    const wchar_t* GetClassNameW() override { return L"MouseCtrl"; }
    void DrawControl(HDC dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    CRect LabelRectAt(int index) const;
    // The label under a window point, -1 for none.
    int HitTest(CPoint point);
};

} // namespace DUI

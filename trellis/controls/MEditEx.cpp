#include "trellis/controls/MEditEx.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

namespace DUI {

namespace {
// Corner of the skin's nine-grid, and the text's distance from the frame.
constexpr int kCorner = 10;
constexpr int kInset = 8;
} // namespace

MEditEx::MEditEx(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MRichEdit(parent, id, rect, visible, enabled)
{
    m_multiLine = 0;
    ApplyStyle();
    SetControlRect(rect);
}

void MEditEx::InitControl(PaintManager* manager)
{
    if (!m_pImage) SetImage(L"img_edit.png", 4);
    MRichEdit::InitControl(manager);
}

CRect MEditEx::TextRect() const
{
    CRect r = GetRect();
    r.DeflateRect(kInset, 2);
    return r;
}

int MEditEx::GetFace()
{
    if (!IsEnabled()) return 3;
    if (m_box->HasFocus()) return 2;
    return m_hover ? 1 : 0;
}

int MEditEx::OnControlMouseMove(unsigned, CPoint point)
{
    bool hover = GetRect().PtInRect(point);
    if (hover == m_hover) return 0;
    m_hover = hover;
    UpdateControl(0, 0);
    return 1;
}

void MEditEx::DrawFrame(HDC dc, CRect)
{
    // Four faces drawn once into the strip; the text is drawn live over the face shown.
    PaintStateStrip(*this, dc, 4, GetFace(), [this](Surface& s, CRect area, int face) {
        DrawSkinFrameNineGrid(s, *this, area, face, kCorner);
    });
}

TRELLIS_CONTROL_VE(MEditEx, FactoryBoth);

} // namespace DUI

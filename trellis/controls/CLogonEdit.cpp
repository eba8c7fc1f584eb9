/*
 * Draws a single-line rich edit as an underline with an optional icon at the left. TextRect gives
 * the text box's area: the control less its underline and, when an icon is set, less the icon
 * width plus kIconGap. SetIconImage re-lays out m_box when one exists. DrawFrame draws the
 * underline thicker and in the selection colour while the box has focus.
 */
#include "trellis/controls/CLogonEdit.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/PaintManager.h"

namespace DUI {

namespace {
constexpr Argb kLine = 0xFF4A4E57;
constexpr Argb kDisabledLine = 0xFF33363C;
// Room between the glyph and the text.
constexpr int kIconGap = 8;
} // namespace

CLogonEdit::CLogonEdit(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MRichEdit(parent, id, rect, visible, enabled)
{
    // Single-line mode is set before ApplyStyle, so the applied style includes it.
    m_multiLine = 0;
    ApplyStyle();
    SetControlRect(rect);
}

int CLogonEdit::SetIconImage(const std::wstring& fileName, int frameCount)
{
    // Without a paint manager no icon is loaded and the result is 0.
    m_icon = m_pManager ? m_pManager->AddImgResInfo(fileName, frameCount) : nullptr;
    if (m_box) m_box->MoveWindow(TextRect());
    UpdateControl(0, 0);
    return m_icon ? 1 : 0;
}

CRect CLogonEdit::TextRect() const
{
    CRect r = GetRect();
    r.bottom -= 2; // the underline
    if (m_icon) r.left += m_icon->frameWidth + kIconGap;
    return r;
}

void CLogonEdit::DrawFrame(HDC dc, CRect)
{
    const CRect r = GetRect();
    const bool focused = m_box->HasFocus();
    // Disabled takes precedence over focus: a disabled control shows kDisabledLine even when
    // focused.
    Argb line = !IsEnabled() ? kDisabledLine : focused ? SelectColor() : kLine;
    FillRect(*dc, CRect(r.left, r.bottom - (focused ? 2 : 1), r.right, r.bottom), line);
    if (m_icon && m_icon->image) {
        // Centres the icon in the height above the 2-pixel underline; for example, a 30-pixel
        // height and a 16-pixel icon give y = top + 6.
        int y = r.top + (r.Height() - 2 - m_icon->frameHeight) / 2;
        DrawImage(*dc, *m_icon->image, CRect(r.left, y, r.left + m_icon->frameWidth, y + m_icon->frameHeight),
                  CRect(0, 0, m_icon->frameWidth, m_icon->frameHeight));
    }
}

TRELLIS_CONTROL_VE(CLogonEdit, FactoryBoth);

} // namespace DUI

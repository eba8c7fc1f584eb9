/*
 * Turns the rich edit into a number box with two stacked buttons in a column at its right edge.
 * m_value is changed only through SetPos, which clamps it to [m_min, m_max], rewrites the text
 * through ShowValue and sends NOTIFY_SPIN_CHANGE when the value moved. Every stepping path (arrow
 * and page keys, a button press, the wheel) first calls TakeTypedValue, so a number typed but not
 * yet taken becomes the base of the step. The mouse handlers keep m_hot and m_pressed, and
 * DrawFrame reads them to pick the frame colour and the button faces.
 */
#include "trellis/controls/CSpinButton.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/PaintManager.h"

#include <cwchar>

namespace DUI {

namespace {
// The buttons' column: as wide as the button pictures, with this gap to the text and the edge.
constexpr int kButtonWidth = 16;
constexpr int kGap = 4;
constexpr Argb kFrame = 0xFF3A3E46;
constexpr Argb kFrameHot = 0xFF5A5F69;
constexpr Argb kFill = 0xFF1A1C21;
} // namespace

CSpinButton::CSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MRichEdit(parent, id, rect, visible, enabled)
{
    // Single line, centred, at most 11 characters; the style is applied before the rect is set,
    // and the first value is then shown.
    m_multiLine = 0;
    m_para.align = DT_CENTER;
    // A number: digits and a sign.
    m_limit = 11;
    ApplyStyle();
    SetControlRect(rect);
    ShowValue();
}

void CSpinButton::InitControl(PaintManager* manager)
{
    MRichEdit::InitControl(manager);
    // Four faces per strip, used by DrawFrame as 0 normal, 1 hot, 2 pressed, 3 disabled.
    m_up = manager->AddImgResInfo(L"img_spin_up.png", 4);
    m_down = manager->AddImgResInfo(L"img_spin_down.png", 4);
}

void CSpinButton::SetRange(int minimum, int maximum)
{
    // Bounds given in either order are accepted: SetRange(10, 1) gives [1, 10]; the current value
    // is then re-clamped, so 50 becomes 10 and is reported.
    m_min = std::min(minimum, maximum);
    m_max = std::max(minimum, maximum);
    SetPos(m_value);
}

void CSpinButton::GetRange(int& minimum, int& maximum) const
{
    minimum = m_min;
    maximum = m_max;
}

int CSpinButton::SetPos(int value)
{
    value = std::clamp(value, m_min, m_max);
    // The text is refreshed even when the value did not change, which puts back a rejected typed
    // text; only a real change is reported.
    bool changed = value != m_value;
    m_value = value;
    ShowValue();
    if (changed) SendMessageW(NOTIFY_SPIN_CHANGE, unsigned(m_value), 0);
    return m_value;
}

void CSpinButton::ShowValue()
{
    std::wstring text = std::to_wstring(m_value);
    // An equal text is left as it is rather than set again.
    if (GetWindowText() != text) SetWindowText(text);
}

void CSpinButton::Step(int direction)
{
    // The page keys pass 10 or -10, so with a step of 5 PageUp adds 50 before SetPos clamps.
    SetPos(m_value + direction * m_step);
}

void CSpinButton::TakeTypedValue()
{
    std::wstring text = GetWindowText();
    wchar_t* end = nullptr;
    long v = std::wcstol(text.c_str(), &end, 10);
    // Anything but a whole number puts the old value back.
    if (text.empty() || !end || *end != L'\0') {
        ShowValue();
        return;
    }
    // Clamped as a long first, so a number too big for int is brought into range before the cast.
    SetPos(int(std::clamp<long>(v, m_min, m_max)));
    ShowValue();
}

CRect CSpinButton::ButtonRect(int button) const
{
    const CRect r = GetRect();
    int mid = r.top + r.Height() / 2;
    // A column kButtonWidth wide, kGap from the right edge and 2 pixels inside top and bottom,
    // split at the middle: for a rect 0..100 by 0..24 it is x 80..96, up y 2..12, down y 12..22.
    CRect col(r.right - kGap - kButtonWidth, r.top + 2, r.right - kGap, r.bottom - 2);
    return button == 1 ? CRect(col.left, col.top, col.right, mid)
                       : CRect(col.left, mid, col.right, col.bottom);
}

int CSpinButton::ButtonAt(CPoint point) const
{
    if (ButtonRect(1).PtInRect(point)) return 1;
    if (ButtonRect(2).PtInRect(point)) return 2;
    return 0;
}

CRect CSpinButton::TextRect() const
{
    CRect r = GetRect();
    // Leaves room for the button column and its two gaps (16 + 2 * 4 = 24 pixels), then insets 4
    // and 2 pixels.
    r.right -= kButtonWidth + 2 * kGap;
    r.DeflateRect(4, 2);
    return r;
}

bool CSpinButton::OnBoxKeyDown(unsigned vk)
{
    // Handled keys return true so the box does not also act on them; every other key goes on to
    // the box.
    if (vk == VK_UP || vk == VK_DOWN) {
        TakeTypedValue();
        Step(vk == VK_UP ? 1 : -1);
        return true;
    }
    if (vk == VK_PRIOR || vk == VK_NEXT) {
        TakeTypedValue();
        Step(vk == VK_PRIOR ? 10 : -10);
        return true;
    }
    return false;
}

void CSpinButton::OnEditWndClose(CEditWnd&, EditCloseReason reason)
{
    // Escape drops the typing and shows the stored value; any other close reason takes the typed
    // number.
    if (reason == EditCloseReason::Escape)
        ShowValue();
    else
        TakeTypedValue();
}

int CSpinButton::OnControlMouseMove(unsigned, CPoint point)
{
    // A disabled control has no hot button; it repaints and returns 1 only when the hot button
    // changes.
    int hot = IsEnabled() ? ButtonAt(point) : 0;
    if (hot == m_hot) return 0;
    m_hot = hot;
    UpdateControl(0, 0);
    return 1;
}

int CSpinButton::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    m_pressed = ButtonAt(point);
    // A press outside both buttons returns 0 and is left to the text part; each press steps once,
    // and m_pressed keeps the pressed face until the button comes up.
    if (!m_pressed) return 0;
    TakeTypedValue();
    Step(m_pressed == 1 ? 1 : -1);
    UpdateControl(0, 0);
    return 1;
}

int CSpinButton::OnControlLButtonUp(unsigned, CPoint)
{
    if (!m_pressed) return 0;
    m_pressed = 0;
    UpdateControl(0, 0);
    return 1;
}

int CSpinButton::OnControlScroll(int, unsigned direction, CPoint point)
{
    if (!IsEnabled() || !GetRect().PtInRect(point)) return 0;
    TakeTypedValue();
    // Wheel direction 0 steps up and any other steps down, and only while the point is over the
    // control.
    Step(direction == 0 ? 1 : -1);
    return 1;
}

void CSpinButton::DrawFrame(HDC dc, CRect)
{
    const CRect r = GetRect();
    const bool focused = m_box->HasFocus();
    // The frame colour is chosen in order: disabled, focused (accent), hot, normal.
    DrawRoundRect(*dc, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1, 4, 4, kFill,
                  !IsEnabled() ? 0xFF2A2C31
                  : focused    ? SelectColor()
                  : m_hot      ? kFrameHot
                               : kFrame);
    for (int b = 1; b <= 2; ++b) {
        ImgResInfo* img = b == 1 ? m_up : m_down;
        if (!img || !img->image) continue;
        int face = !IsEnabled() ? 3 : m_pressed == b ? 2 : m_hot == b ? 1 : 0;
        // A strip with fewer frames falls back to its last one; each face is drawn at its natural
        // size at the button's left edge, centred vertically.
        face = std::min(face, img->frameCount - 1);
        CRect br = ButtonRect(b);
        CRect dst(br.left, br.top + (br.Height() - img->frameHeight) / 2, br.left + img->frameWidth,
                  br.top + (br.Height() - img->frameHeight) / 2 + img->frameHeight);
        DrawImage(*dc, *img->image, dst,
                  CRect(face * img->frameWidth, 0, (face + 1) * img->frameWidth, img->frameHeight));
    }
}

TRELLIS_CONTROL_VE(CSpinButton, FactoryBoth);

} // namespace DUI

/*
 * Implements a checkable colour swatch that belongs to a named group and shows a number in a band
 * across its lower part. m_choice holds the hover, press and check state: a press checks this
 * swatch and resets the rest of the group, and a release reports NOTIFY_CLICK and, over the band,
 * opens the ValueEditHost editor. The editor answers through CommitEdit, which turns an accepted
 * whole number into the value and the title, and HideEdit, which sends NOTIFY_EDIT_END. m_editing
 * stops the editor from being opened twice or closed twice.
 */
#include "trellis/controls/ColorButtonEx.h"

#include "trellis/core/ControlFactory.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/ValueEditHost.h"
#include "trellis/controls/ValueEditWnd.h"

#include <cwchar>

namespace DUI {

ColorButtonEx::ColorButtonEx(MObject* parent, unsigned id, CRect rect, const std::wstring& title, int visible,
                             int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1)
{
    SetTextColor(0xFFB8D3EF);
    // wcstol stops at the first non-digit, so "12px" gives 12 and a non-numeric title gives 0.
    m_value = static_cast<int>(std::wcstol(title.c_str(), nullptr, 10));
    m_choice.Enabled(*this, enabled);
}

ColorButtonEx::~ColorButtonEx()
{
    // The editor goes with its button, quietly.
    m_editing = false;
    // The window handed over by SetEditWindow is deleted with the button; clearing m_editing first
    // means no NOTIFY_EDIT_END goes out from here.
    delete m_editWindow;
}

void ColorButtonEx::SetColor(Argb color)
{
    // Setting the colour it already has does not repaint.
    if (color == m_color) return;
    m_color = color;
    UpdateControl(1, 0);
}

void ColorButtonEx::SetValue(int value)
{
    m_value = value;
    // The title is rewritten so that GetTitleEx, which prefers the title, shows the new value.
    SetTitle(std::to_wstring(value));
}

std::wstring ColorButtonEx::GetTitleEx() const
{
    const std::wstring& title = m_strTitle;
    return title.empty() ? std::to_wstring(m_value) : title;
}

void ColorButtonEx::SetTextRect(CRect rect)
{
    m_textRect = rect;
    UpdateControl(1, 0);
}

void ColorButtonEx::CalcTextRect(int height)
{
    const CRect r = GetRect();
    SetTextRect(CRect(0, r.Height() - height, r.Width(), r.Height()));
}

CRect ColorButtonEx::TextBand() const
{
    const CRect r = GetRect();
    CRect band = m_textRect;
    // With no text rect set, the band is the bottom third: for a control 90 high that is y 60..90.
    // It is then moved by the control's origin.
    if (band.IsRectEmpty()) band = CRect(0, r.Height() * 2 / 3, r.Width(), r.Height());
    band.OffsetRect(r.left, r.top);
    return band;
}

FontSpec ColorButtonEx::GetDefaultFont() const
{
    return ControlFont(*this);
}

int ColorButtonEx::ShowEdit()
{
    ValueEditHost* host = ValueEditHost::Get();
    // Refuses while already editing or when there is no host; m_editText is filled first so the
    // editor opens on the number shown, placed in screen coordinates.
    if (m_editing || !host) return 0;
    m_editText = GetTitleEx();
    if (!host->Open(*this, ClientToScreenRect(*this, TextBand()), m_editText)) return 0;
    m_editing = true;
    SendMessageW(NOTIFY_EDIT_BEGIN, 0, 0);
    return 1;
}

void ColorButtonEx::HideEdit()
{
    if (!m_editing) return;
    m_editing = false;
    if (ValueEditHost* host = ValueEditHost::Get()) host->Close(*this);
    SendMessageW(NOTIFY_EDIT_END, 0, 0);
}

void ColorButtonEx::CommitEdit(const std::wstring& text)
{
    // An unchanged text skips the parse; a partial number such as "7a" is dropped; the editor is
    // closed in every case.
    if (text != GetTitleEx()) {
        wchar_t* end = nullptr;
        const long value = std::wcstol(text.c_str(), &end, 10);
        // Only a whole number replaces the value; anything else is dropped.
        if (!text.empty() && end && *end == L'\0') {
            m_editText = text;
            SetValue(static_cast<int>(value));
            SendMessageW(NOTIFY_VALUE_EDITED, 0, 0);
        }
    }
    HideEdit();
}

void ColorButtonEx::SetControlCheck(int check)
{
    m_choice.SetCheck(*this, check);
}

int ColorButtonEx::SetCheck(int check)
{
    // Ignored while disabled, but it still returns the current check.
    if (IsEnabled()) SetControlCheck(check);
    return GetCheck();
}

void ColorButtonEx::ResetGroupCheck()
{
    // Only controls of class ColorButtonEx in m_group are passed for resetting.
    ResetOthers(*this, m_group, {L"ColorButtonEx"}, true);
}

void ColorButtonEx::SetControlEnabled(int enabled)
{
    // Compares truth values, so going from enabled 1 to enabled 2 does nothing; disabling also
    // closes an open editor.
    if ((enabled != 0) == (IsEnabled() != 0)) return;
    MControlFont::SetControlEnabled(enabled);
    if (!enabled) HideEdit();
    m_choice.Enabled(*this, enabled);
}

int ColorButtonEx::OnControlMouseMove(unsigned, CPoint point)
{
    return m_choice.Move(*this, point);
}

int ColorButtonEx::OnControlLButtonDown(unsigned, CPoint point)
{
    // The swatch is checked on the press itself, before any release.
    if (!m_choice.Press(*this, point)) return 0;
    m_choice.SetCheck(*this, 1);
    ResetGroupCheck();
    SendMessageW(NOTIFY_PRESS, 0, 0);
    return 1;
}

int ColorButtonEx::OnControlLButtonUp(unsigned, CPoint point)
{
    // A release that m_choice does not count as a click is still consumed while enabled.
    if (!m_choice.Release(*this, point)) return IsEnabled() ? 1 : 0;
    SendMessageW(NOTIFY_CLICK, 0, 0);
    // A click on the number band edits the number in place.
    if (m_showEdit && TextBand().PtInRect(point)) ShowEdit();
    return 1;
}

void ColorButtonEx::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, 4, m_choice.State(), [this](Surface& s, CRect area, int slice) {
        // Faces 1 and 2 get a white ring, face 2 twice as thick; face 3 is the disabled face with
        // grey fill, ring and text.
        const Argb ring = slice == 1 || slice == 2 ? 0xFFFFFFFF : (slice == 3 ? 0xFF3A3D44 : 0xFF5A5E66);
        DrawRoundRect(s, area.left + 1, area.top + 1, area.Width() - 2, area.Height() - 2, 4, 4,
                      slice == 3 ? 0xFF2A2C31 : m_color, ring, slice == 2 ? 2.0 : 1.0);
        CRect band = TextBand();
        // TextBand is in the same coordinates as GetRect; subtracting the control's origin and
        // adding the slice's origin moves it into this slice of the cache.
        band.OffsetRect(area.left - GetRect().left, area.top - GetRect().top);
        FillRect(s, CRect(band.left + 2, band.top, band.right - 2, band.bottom - 2), 0xA0101114);
        DrawControlText(s, *this, band, GetTitleEx(), slice == 3 ? kDisabledText : GetTextColor(),
                        kTextCenter | kTextVCenter | kTextSingleLine);
    });
}

TRELLIS_CONTROL_TVE(ColorButtonEx, FactoryPanel);

} // namespace DUI

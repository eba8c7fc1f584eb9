/*
 * A number box that stores its number as text in the title, with a plus and a minus image button
 * as children and an optional in-place editor over the text band. InitControl creates the buttons
 * once, and PlaceButtons pins them to the ends whenever the rectangle changes. Button clicks
 * arrive through OnMessage: they close any edit and then Step the number within
 * kMinimum..kMaximum. m_editing pairs each NOTIFY_EDIT_BEGIN with exactly one NOTIFY_EDIT_END.
 * Disabling, hiding, losing focus, stepping or the editor closing all end an edit through
 * HideEdit.
 */
#include "trellis/widgets/NumberEdit.h"
#include "trellis/widgets/NumberEditorBox.h"

#include "trellis/controls/CImageButton.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace DUI {

namespace {

// Skin faces of the box, in strip order.
enum Face
{
    // The order must match the frames in the skin strip. FaceCount sets both the image count and
    // the frame count passed to PaintStateStrip.
    FaceNormal,
    FaceHover,
    FacePressed,
    FaceDisabled,
    FaceCount
};
constexpr int kSkinCorner = 6;
// The step buttons: their size and their distance from the box's ends.
constexpr int kButtonSize = 15;
// For example, a box 25 high puts both buttons at top+5, with plus from left+2 to left+17.
constexpr int kButtonInset = 2;
// The number keeps clear of the buttons.
constexpr int kTextInset = 17;
// Two digits hold every response time the mouse knows.
constexpr int kEditLimit = 2;
constexpr Argb kNumberText = 0xFF050505;

// The number a text holds: leading digits only ("7x" is 7, "" is 0), never out of int range.
int NumberOf(const std::wstring& text)
{
    // Worked examples: "-12" gives -12, "12a3" gives 12 and "-" gives 0. Digits stop being added
    // once the value reaches a million, so the result is at most 9,999,999.
    long value = 0;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative) i = 1;
    for (; i < text.size() && std::iswdigit(text[i]) && value < 1000000; ++i)
        value = value * 10 + (text[i] - L'0');
    return int(negative ? -value : value);
}

} // namespace

NumberEdit::NumberEdit(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled)
{
    SetEnableScroll(0);
    SetTextColor(kNumberText);
    SetImageCount(FaceCount);
    // The box starts with "0", and the stored text is never checked against the range.
    m_strTitle = L"0";
}

NumberEdit::~NumberEdit()
{
    // Nobody is told about an edit that ends with its control.
    m_editing = false;
    // m_editing is cleared first, so any HideEdit reached while the editor is destroyed returns
    // without notifying.
    m_edit.reset();
}

void NumberEdit::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    if (m_strImagePath.empty() && !m_pImage) SetImage(L"img_edit.png", FaceCount);
    // The plus button's presence guards creation, so calling InitControl again adds no duplicate
    // buttons. New buttons take the box's enabled state and an empty rectangle until PlaceButtons
    // runs.
    if (!GetControl(PlusButton)) {
        const std::pair<unsigned, const wchar_t*> buttons[] = {{PlusButton, L"img_btn_addvalue.png"},
                                                               {MinusButton, L"img_btn_subtract.png"}};
        for (const auto& [id, image] : buttons) {
            auto* button = new CImageButton(this, id, CRect(), L"", 1, IsEnabled());
            button->SetManager(manager);
            button->SetImage(image, 4);
            AddChild(1, button);
        }
    }
    PlaceButtons();
}

void NumberEdit::PlaceButtons()
{
    // Both buttons are centred vertically, and the minus button mirrors the plus button's inset
    // from the right edge.
    const int top = m_rect.top + (m_rect.Height() - kButtonSize) / 2;
    if (MControl* plus = GetControl(PlusButton))
        plus->SetRect(CRect(m_rect.left + kButtonInset, top, m_rect.left + kButtonInset + kButtonSize,
                            top + kButtonSize));
    if (MControl* minus = GetControl(MinusButton))
        minus->SetRect(CRect(m_rect.right - kButtonInset - kButtonSize, top, m_rect.right - kButtonInset,
                             top + kButtonSize));
}

void NumberEdit::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    PlaceButtons();
    // An open editor moves with the box so it stays over the text band.
    if (m_editing && m_edit) m_edit->MoveWindow(EditRect());
}

void NumberEdit::SetEditText(const std::wstring& text)
{
    // Setting the same text causes no repaint. Any text is accepted, and an open editor shows it
    // at once.
    if (text == m_strTitle) return;
    m_strTitle = text;
    if (m_editing && m_edit) m_edit->SetWindowText(text);
    UpdateControl(1, 0);
}

std::wstring NumberEdit::GetEditText() const
{
    // While the editor is shown, what has been typed is not yet in the title, so it is read from
    // the editor.
    if (m_editing && m_edit && m_edit->IsWindowVisible()) return m_edit->GetWindowText();
    return m_strTitle;
}

FontSpec NumberEdit::GetDefaultFont() const
{
    return m_hasEditFont ? m_editFont : ControlFont(*this);
}

CRect NumberEdit::GetTextRect() const
{
    // Worked example: a box 30 high with font width 14 gives a band 20 high, so the rectangle is
    // (17,5,width-17,25).
    if (!m_textRect.IsRectEmpty()) return m_textRect;
    // One line of the font, centred between the buttons.
    const int band = GetFontWidth() + 6;
    const int top = (m_rect.Height() - band) / 2;
    return CRect(kTextInset, top, m_rect.Width() - kTextInset, top + band);
}

CRect NumberEdit::EditRect() const
{
    CRect r = GetTextRect();
    r.OffsetRect(m_rect.left, m_rect.top);
    return r;
}

void NumberEdit::Step(int delta)
{
    // Worked examples: "20" plus 1 clamps back to "20", so nothing changes and nothing is sent.
    // "abc" minus 1 becomes "0" and notifies. A typed "25" plus 1 becomes "20".
    const int next = std::clamp(NumberOf(m_strTitle) + delta, kMinimum, kMaximum);
    const std::wstring text = std::to_wstring(next);
    if (text == m_strTitle) return;
    m_strTitle = text;
    UpdateControl(1, 0);
    SendMessageW(NOTIFY_CLICK, 0, 0);
}

int NumberEdit::OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    if ((id == PlusButton || id == MinusButton) && code == NOTIFY_CLICK && IsEnabled()) {
        // Closing the edit first commits the typed text to the title, so the step counts from what
        // the user typed.
        HideEdit();
        Step(id == PlusButton ? 1 : -1);
    }
    // The owner hears the buttons too, under their own ids.
    return MPanel::OnMessage(id, code, wParam, lParam);
}

void NumberEdit::ShowEdit()
{
    if (!IsEnabled() || !m_pManager) return;
    // A second request while the editor is showing only refocuses it, so no second
    // NOTIFY_EDIT_BEGIN is sent.
    if (m_editing && m_edit && m_edit->IsWindowVisible()) {
        m_edit->SetFocus();
        return;
    }
    m_editing = true;
    m_bFocused = 1;
    // The editor opens with the title, which may be out of range. An existing editor window is
    // reused.
    OpenNumberEditor(
        m_edit, this, m_pManager, EditRect(),
        {kEditLimit, GetDefaultFont(), GetEditTextColor(), platform::ui::ArgbFromColorRef(m_editBack)},
        m_strTitle);
    SendMessageW(NOTIFY_EDIT_BEGIN, 0, 0);
}

void NumberEdit::HideEdit()
{
    // One end per begin.
    if (!m_editing) return;
    // The flag is cleared before the owner is notified, so a nested HideEdit returns early.
    m_editing = false;
    // The typed text is read only from a visible editor. NOTIFY_EDIT_END is sent even when there
    // is none.
    if (m_edit && m_edit->IsWindowVisible()) {
        const std::wstring text = m_edit->GetWindowText();
        if (text != m_strTitle) {
            m_strTitle = text;
            UpdateControl(1, 0);
        }
        // The editor is hidden, not destroyed, so the next ShowEdit reuses it.
        m_edit->ShowWindow(false);
    }
    SendMessageW(NOTIFY_EDIT_END, 0, 0);
}

void NumberEdit::OnEditWndClose(CEditWnd& wnd, EditCloseReason reason)
{
    // Escape gives back the number the box opened with.
    if (reason == EditCloseReason::Escape) wnd.SetWindowText(m_strTitle);
    // After Escape the editor holds the title again, so HideEdit finds no change to commit.
    HideEdit();
}

void NumberEdit::SetControlEnabled(int enabled)
{
    MPanel::SetControlEnabled(enabled);
    // Disabling ends any edit and also disables both step buttons.
    if (!enabled) HideEdit();
    for (unsigned id : {PlusButton, MinusButton})
        if (MControl* button = GetControl(id)) button->SetEnabled(enabled);
    UpdateControl(1, 0);
}

void NumberEdit::SetControlVisible(int visible)
{
    // The edit is ended before the base hides the box.
    if (!visible) HideEdit();
    MPanel::SetControlVisible(visible);
}

int NumberEdit::SetControlFocus(int focus)
{
    if (!focus) {
        m_bFocused = 0;
        HideEdit();
    }
    return MPanel::SetControlFocus(focus);
}

int NumberEdit::FaceState() const
{
    // Disabled wins over pressed, and pressed wins over hover.
    if (!IsEnabled()) return FaceDisabled;
    if (m_pressed) return FacePressed;
    return m_hover ? FaceHover : FaceNormal;
}

int NumberEdit::OnControlMouseMove(unsigned flags, CPoint point)
{
    MPanel::OnControlMouseMove(flags, point);
    const bool hover = IsEnabled() && m_rect.PtInRect(point);
    // While the pointer stays over the box this keeps returning 1 without repainting.
    if (hover == m_hover) return hover ? 1 : 0;
    m_hover = hover;
    UpdateControl(0, 0);
    return 1;
}

int NumberEdit::OnControlLButtonDown(unsigned, CPoint point)
{
    // Only a press inside the text band opens the editor. Presses elsewhere in the box return 0.
    if (!IsEnabled() || !EditRect().PtInRect(point)) return 0;
    m_pressed = true;
    UpdateControl(0, 0);
    ShowEdit();
    return 1;
}

int NumberEdit::OnControlLButtonUp(unsigned, CPoint)
{
    // A release counts only after a press this box accepted. It just clears the pressed face and
    // sends nothing.
    if (!m_pressed) return 0;
    m_pressed = false;
    UpdateControl(0, 0);
    return 1;
}

int NumberEdit::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers)
{
    // Space commits what is typed as a click would, without closing the box.
    if (vk != VK_SPACE || modifiers != 0 || !m_editing) return 0;
    // The owner receives a press followed by a click, the same order a step button would give.
    SendMessageW(NOTIFY_PRESS, 0, 0);
    SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

void NumberEdit::DrawControl(HDC dc, CRect)
{
    PaintStateStrip(*this, dc, FaceCount, FaceState(), [this](Surface& s, CRect area, int face) {
        if (GetSkinImage()) DrawSkinFrameNineGrid(s, *this, area, face, kSkinCorner);
        CRect text = GetTextRect();
        text.OffsetRect(area.left, area.top);
        // The disabled face always draws its text in kDisabledText, ignoring the text colour.
        DrawControlText(s, *this, text, m_strTitle,
                        face == FaceDisabled ? Color(kDisabledText) : GetTextColor(),
                        kTextCenter | kTextVCenter | kTextSingleLine);
    });
}

TRELLIS_CONTROL_VE(NumberEdit, FactoryPanel);

} // namespace DUI

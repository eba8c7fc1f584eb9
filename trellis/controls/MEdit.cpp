/*
 * Implements a skinned edit control that paints its own text and lays an in-place CEditWnd over
 * the text band only while the user types. ShowEdit creates the box once and then reuses it, loads
 * the stored text m_strTitle into it, and sends NOTIFY_EDIT_BEGIN. HideEdit copies the box text
 * back into m_strTitle, hides the box and sends NOTIFY_EDIT_END. m_editing pairs the two calls, so
 * each begin gets exactly one end. Focus changes, clicks, disabling, hiding and read-only mode all
 * open or close the box through these two methods. Style() gathers every flag into one
 * EditWndStyle, and each setter pushes it to a box that already exists. An optional icon, loaded
 * through the paint manager, sits at the right end; m_iconState selects its frame: 0 idle, 1
 * hover, 2 pressed.
 */
#include "trellis/controls/MEdit.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/PaintManager.h"

namespace DUI {

namespace {

// The skin strip's frames are drawn as a nine-grid with corners of this size.
constexpr int kSkinCorner = 10;
// The computed text band keeps this far from the left and right edges (the skin's frame).
constexpr int kTextInset = 6;
// The icon button ends this far left of the control's right edge.
constexpr int kIconRightGap = 9;
// Placeholder and disabled text.
constexpr Argb kTipText = 0xFFB4B4B4;
constexpr Argb kDisabledEditText = 0xFF808080;
// The mask a new box shows in password mode: a black circle.
constexpr wchar_t kDefaultMask = 0x25CF;

} // namespace

// The title argument becomes the tip, and the base class gets an empty title, so m_strTitle starts
// empty and the tip shows until text is set.
MEdit::MEdit(MObject* parent, UINT id, CRect rect, const std::wstring& title, int visible, int enabled)
    : MControlFont(parent, id, rect, std::wstring(), visible, enabled, 1), m_tip(title), m_mask(kDefaultMask),
      m_editBack(RGB(0x22, 0x25, 0x27))
{
    m_bTabStop = 1;
    m_state = enabled ? EDIT_STATE_NORMAL : EDIT_STATE_DISABLED;
}

MEdit::~MEdit()
{
    // The box goes first, quietly: nobody is told about an edit that ends with its control.
    m_editing = 0;
    m_edit.reset();
}

void MEdit::InitControl(PaintManager* manager)
{
    // The default skin (4 frames) is used only when neither a path nor an image was given.
    // LoadIcon needs m_pManager, so an icon file named by SetIconImage before that point is loaded
    // here.
    if (m_strImagePath.empty() && !m_pImage) SetImage(L"img_edit.png", 4);
    LoadIcon();
}

void MEdit::SetEditText(const std::wstring& text)
{
    // Setting the same text does nothing. While the box is open this only changes the stored text:
    // HideEdit later compares it with the box text and keeps the box's text when they differ.
    if (text == m_strTitle) return;
    m_strTitle = text;
    // No repaint now, but the next one must not show the old text.
    m_bUpdate = 0;
}

std::wstring MEdit::GetEditText() const
{
    // While the box is open and visible, its content is the current text; m_strTitle catches up
    // only in HideEdit.
    if (m_edit && m_edit->IsWindowVisible()) return m_edit->GetWindowText();
    return m_strTitle;
}

void MEdit::SetTipInfo(const std::wstring& tip)
{
    if (tip == m_tip) return;
    m_tip = tip;
    UpdateControl(1, 0);
}

void MEdit::SetTextRect(CRect rect)
{
    m_textRect = rect;
    // An open box is moved with the band so it keeps covering the text.
    if (m_editing && m_edit) m_edit->MoveWindow(EditRect());
    UpdateControl(1, 0);
}

void MEdit::CalcTextRect(int height)
{
    const CRect r = GetRect();
    // Example: a control 200 wide and 30 high with height 18 gives top 6 and the band
    // (6,6)-(194,24), relative to the control; EditRect later offsets it to window coordinates.
    int top = (r.Height() - height) / 2;
    SetTextRect(CRect(kTextInset, top, r.Width() - kTextInset, top + height));
}

CRect MEdit::EditRect() const
{
    const CRect r = GetRect();
    // An explicit text rectangle wins outright: the icon clipping and the vertical centring below
    // are skipped.
    if (!m_textRect.IsRectEmpty()) {
        CRect t = m_textRect;
        t.OffsetRect(r.left, r.top);
        return t;
    }
    CRect e(r.left + kTextInset, r.top, r.right - kTextInset, r.bottom);
    // The band stops 2 pixels left of the icon, so typed text never runs under it.
    if (m_icon && !m_iconRect.IsRectEmpty()) e.right = std::min(e.right, m_iconRect.left - 2);
    if (m_multiLine) {
        e.DeflateRect(0, kTextInset);
    } else {
        // One line, centred: the font size plus 2, or the shaped line's height when that is
        // taller (descenders must not be cut).
        int h = std::max(m_nFontWidth + 2, int(platform::ui::FontLineHeight(ControlFont(*this)) + 0.5));
        // The band is never taller than the control, so its top cannot rise above the control's
        // top.
        h = std::min(h, r.Height());
        // Example: a control 30 high with h 16 gives a top 7 pixels below the control's top.
        e.top = r.top + (r.Height() - h) / 2;
        e.bottom = e.top + h;
    }
    return e;
}

CRect MEdit::DrawTextRect() const
{
    // Painted text uses the box's own rectangle, so the text does not jump when the box opens over
    // it.
    return EditRect();
}

int MEdit::SetIconImage(const std::wstring& fileName, int frameCount)
{
    m_iconFile = fileName;
    // A frame count of 0 or less is stored as 1.
    m_iconFrames = std::max(1, frameCount);
    // Cleared first, so a failed load leaves no stale icon and the call returns 0.
    m_icon = nullptr;
    LoadIcon();
    UpdateControl(1, 0);
    // Returns 0 also when no manager exists yet; InitControl loads the icon later.
    return m_icon ? 1 : 0;
}

void MEdit::LoadIcon()
{
    if (m_iconFile.empty() || !m_pManager) return;
    m_icon = m_pManager->AddImgResInfo(m_iconFile, m_iconFrames);
    LayoutIcon();
}

void MEdit::LayoutIcon()
{
    // Without an icon the rectangle is empty, so icon hit tests fail and DrawControl skips the
    // icon.
    if (!m_icon) {
        m_iconRect = CRect();
        return;
    }
    const CRect r = GetRect();
    int w = m_icon->frameWidth, h = m_icon->frameHeight;
    int right = r.right - kIconRightGap;
    int top = r.top + (r.Height() - h) / 2;
    // Example: control right edge 300, top 100, height 30, icon 16x16: right is 291, and the icon
    // sits at (275,107)-(291,123).
    m_iconRect = CRect(right - w, top, right, top + h);
}

void MEdit::SetControlRect(CRect rect)
{
    // The base class is updated first so GetRect returns the new rectangle for the icon and box
    // layout below.
    MControlFont::SetControlRect(rect);
    LayoutIcon();
    if (m_editing && m_edit) m_edit->MoveWindow(EditRect());
}

void MEdit::EnablePassWord(int on)
{
    m_password = on ? 1 : 0;
    if (m_edit) m_edit->SetStyle(Style());
    UpdateControl(1, 0);
}

void MEdit::SetPassWordChar(wchar_t ch)
{
    // A zero character restores the default mask.
    m_mask = ch ? ch : kDefaultMask;
    if (m_edit) m_edit->SetPasswordChar(m_mask);
    UpdateControl(1, 0);
}

void MEdit::EnableMultLine(int on)
{
    m_multiLine = on ? 1 : 0;
    if (m_edit) m_edit->SetStyle(Style());
    UpdateControl(1, 0);
}

void MEdit::SetReadOnly(int on)
{
    m_readOnly = on ? 1 : 0;
    if (m_edit) m_edit->SetReadOnly(m_readOnly);
    // Turning read-only on closes an open box; HideEdit keeps what was typed.
    if (m_readOnly) HideEdit();
}

void MEdit::SetNumberOnly(int on)
{
    m_numberOnly = on ? 1 : 0;
    if (m_edit) m_edit->SetStyle(Style());
}

void MEdit::SetLimitText(int limit)
{
    // Negative limits are stored as 0.
    m_limit = std::max(0, limit);
    if (m_edit) m_edit->SetLimitText(m_limit);
}

void MEdit::SetEditBKColor(COLORREF color)
{
    m_editBack = color;
    // Any explicit colour also switches the box's own background on.
    m_hasEditBack = true;
    if (m_edit) m_edit->SetStyle(Style());
}

void MEdit::SetEditBKColor(long value)
{
    // A negative value switches the own background off; m_editBack keeps its last colour for a
    // later call.
    if (value < 0) {
        m_hasEditBack = false;
        if (m_edit) m_edit->SetStyle(Style());
        return;
    }
    SetEditBKColor(COLORREF(uint32_t(value)));
}

void MEdit::SetEditWindow(CEditWnd* window)
{
    // Handing over the pointer already owned must not reach reset, which would delete the window
    // being kept. Any other pointer becomes owned, and the previous box is deleted.
    if (window == m_edit.get()) return;
    m_edit.reset(window);
}

std::wstring MEdit::GetTitleEx() const
{
    if (!m_password) return m_strTitle;
    // Password mode draws one mask character per character: three characters draw as three masks.
    return std::wstring(m_strTitle.size(), m_mask);
}

EditWndStyle MEdit::Style() const
{
    EditWndStyle s;
    s.multiLine = m_multiLine;
    s.password = m_password;
    s.numbersOnly = m_numberOnly;
    s.readOnly = m_readOnly;
    s.enabled = IsEnabled();
    s.chars = m_charMessage != 0;
    s.align = m_uAlignment;
    s.mask = m_mask;
    s.limit = m_limit;
    s.font = ControlFont(*this);
    s.text = m_textColor.GetValue();
    // Without a background of its own, 0 is passed, and DrawControl shows the bare editing face
    // under the box.
    s.back = m_hasEditBack ? platform::ui::ArgbFromColorRef(m_editBack, 255) : 0;
    s.selectionBack = SelectColor();
    return s;
}

void MEdit::SetState(int state)
{
    // Re-setting the same state causes no repaint.
    if (state == m_state) return;
    m_state = state;
    UpdateControl(0, 0);
}

void MEdit::ShowEdit()
{
    // The box is refused while read-only, while disabled, and before a paint manager exists.
    if (m_readOnly || !IsEnabled() || !m_pManager) return;
    // A second call while the box is open must not reload m_strTitle, which would discard typed
    // text.
    if (m_editing && m_edit && m_edit->IsWindowVisible()) {
        // Already open: keep what the user typed, just make sure it has the keyboard.
        m_edit->SetFocus();
        return;
    }
    if (!m_edit) m_edit = std::make_unique<CEditWnd>(this);
    m_edit->Create(m_pManager, EditRect(), Style());
    m_edit->SetStyle(Style());
    m_edit->MoveWindow(EditRect());
    m_edit->SetLimitText(m_limit);
    m_edit->SetWindowText(m_strTitle);
    m_edit->ShowWindow(true);
    m_edit->SetSel(-1, -1);
    // m_editing is set before the repaint below so DrawControl chooses the bare face 4.
    m_editing = 1;
    SetState(EDIT_STATE_EDITING);
    UpdateControl(0, 0); // the face without text shows under a see-through box
    m_edit->SetFocus();
    // The begin notice comes only after the box is open and holds focus.
    SendMessageW(NOTIFY_EDIT_BEGIN, 0, 0);
}

void MEdit::HideEdit()
{
    // One end per begin: closing a box that is not open tells nobody anything.
    if (!m_editing) return;
    m_editing = 0;
    bool changed = false;
    // Only a visible box's text is committed; without one the stored text stays.
    if (m_edit && m_edit->IsWindowVisible()) {
        std::wstring text = m_edit->GetWindowText();
        changed = text != m_strTitle;
        if (changed) m_strTitle = text;
        m_edit->ShowWindow(false);
    }
    // The state is assigned directly, without SetState, because the single repaint below covers
    // it.
    m_state = IsEnabled() ? EDIT_STATE_NORMAL : EDIT_STATE_DISABLED;
    // Only a changed text rebuilds the faces; otherwise the face of the new state is shown.
    UpdateControl(changed ? 1 : 0, 0);
    SendMessageW(NOTIFY_EDIT_END, 0, 0);
}

void MEdit::OnEditWndClose(CEditWnd& wnd, EditCloseReason reason)
{
    // Escape gives back the text the box opened with.
    if (reason == EditCloseReason::Escape) wnd.SetWindowText(m_strTitle);
    // After Escape the box again holds m_strTitle, so HideEdit sees no change, keeps the old text
    // and rebuilds no faces.
    HideEdit();
}

void MEdit::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    // Disabling closes the box first, committing its text, before the box window is disabled.
    if (!enabled) HideEdit();
    if (m_edit) m_edit->EnableWindow(enabled != 0);
    // Hover is dropped here with no repaint of its own.
    m_state = enabled ? EDIT_STATE_NORMAL : EDIT_STATE_DISABLED;
}

void MEdit::SetControlVisible(int visible)
{
    // The box is closed, and its text committed, before the control itself is hidden.
    if (!visible) HideEdit();
    MControlFont::SetControlVisible(visible);
}

int MEdit::SetControlFocus(int focus)
{
    if (focus) {
        // Focus is refused, returning 0, for a disabled or hidden control.
        if (!IsEnabled() || !IsVisible()) return 0;
        m_bFocused = 1;
        SetState(EDIT_STATE_EDITING);
        ShowEdit();
    } else {
        m_bFocused = 0;
        HideEdit();
        // The base class is told only about losing focus; gaining it is handled entirely here.
        MControlFont::SetControlFocus(0);
    }
    UpdateControl(0, 0);
    return focus ? 1 : 0;
}

int MEdit::OnControlMouseMove(unsigned, CPoint pt)
{
    // Hover is not tracked while the box is open.
    if (!IsEnabled() || m_editing) return 0;
    int state = GetRect().PtInRect(pt) ? EDIT_STATE_HOVER : EDIT_STATE_NORMAL;
    int icon = m_icon && m_iconRect.PtInRect(pt) ? 1 : 0;
    // Moving over the icon while the button is held keeps the pressed frame 2 instead of the hover
    // frame 1.
    if (m_pressed && icon) icon = 2;
    // A repaint happens only when the face or the icon frame changes.
    bool changed = state != m_state || icon != m_iconState;
    m_state = state;
    m_iconState = icon;
    if (changed) UpdateControl(0, 0);
    return 1;
}

int MEdit::OnControlLButtonDown(unsigned, CPoint pt)
{
    if (!IsEnabled() || !GetRect().PtInRect(pt)) return 0;
    m_pressed = true;
    // A press on the icon closes the box, committing its text, and sends NOTIFY_ITEM_PRESS instead
    // of starting to edit.
    if (m_icon && m_iconRect.PtInRect(pt)) {
        m_iconState = 2;
        HideEdit();
        UpdateControl(0, 0);
        SendMessageW(NOTIFY_ITEM_PRESS, 0, 0);
        return 1;
    }
    // A press anywhere else focuses the control and opens the box.
    m_bFocused = 1;
    SetState(EDIT_STATE_EDITING);
    ShowEdit();
    SendMessageW(NOTIFY_PRESS, 0, 0);
    return 1;
}

int MEdit::OnControlLButtonUp(unsigned, CPoint pt)
{
    // The press flag is cleared before any early return, so a release anywhere ends the press.
    bool pressed = m_pressed;
    m_pressed = false;
    if (!IsEnabled()) return 0;
    // A release outside the control resets the icon and, when not editing, the hover face, and
    // sends no click.
    if (!GetRect().PtInRect(pt)) {
        m_iconState = 0;
        if (!m_editing) m_state = EDIT_STATE_NORMAL;
        UpdateControl(0, 0);
        return 1;
    }
    // A release on the icon shows its hover frame and sends NOTIFY_EDIT_BUTTON before the
    // NOTIFY_CLICK below.
    if (m_icon && m_iconRect.PtInRect(pt)) {
        m_iconState = 1;
        HideEdit();
        UpdateControl(0, 0);
        SendMessageW(NOTIFY_EDIT_BUTTON, 0, 0);
    }
    // A click is sent only when the press also began inside the control.
    if (pressed) SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

int MEdit::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers)
{
    // Only Space with no modifiers while the box is open counts, and it sends a press followed by
    // a click; every other key returns 0.
    if (vk != VK_SPACE || modifiers != 0 || !m_editing) return 0;
    SendMessageW(NOTIFY_PRESS, 0, 0);
    SendMessageW(NOTIFY_CLICK, 0, 0);
    return 1;
}

int MEdit::OnControlSetCursor(unsigned flags, CPoint pt)
{
    if (!IsEnabled() || !GetRect().PtInRect(pt)) return 0;
    // Over the icon the base class picks the cursor; the rest of the control gets an I-beam.
    if (m_icon && m_iconRect.PtInRect(pt)) return MControlFont::OnControlSetCursor(flags, pt);
    platform::ui::SetCursor(platform::ui::Cursor::IBeam);
    return 1;
}

void MEdit::DrawControl(HDC dc, CRect)
{
    // Faces 0-3 by state with the text; face 4 is the editing face without text, shown under a
    // see-through box (with a background of its own the box hides the text anyway).
    const bool bare = m_editing && m_edit && m_edit->IsWindowVisible() && !m_hasEditBack;
    // The strip holds 5 faces, and only the face for the current state (or face 4) is shown. Face
    // 4 reuses the editing skin frame but draws no text.
    PaintStateStrip(*this, dc, 5, bare ? 4 : m_state, [this](Surface& s, CRect area, int slice) {
        DrawSkinFrameNineGrid(s, *this, area, slice == 4 ? int(EDIT_STATE_EDITING) : slice, kSkinCorner);
        if (slice == 4) return;
        const std::wstring shown = GetTitleEx();
        if (shown.empty() && m_tip.empty()) return;
        // Disabled text is grey; an empty text shows the tip in the tip colour; any other text
        // uses the control's text colour.
        Color color = slice == EDIT_STATE_DISABLED ? Color(kDisabledEditText)
                      : shown.empty()              ? Color(kTipText)
                                                   : m_textColor;
        CRect t = DrawTextRect();
        // DrawTextRect is in window coordinates; shifting it by the slice origin minus the control
        // origin places it inside this slice of the strip.
        t.OffsetRect(area.left - GetRect().left, area.top - GetRect().top);
        unsigned format = m_multiLine ? (kTextWordBreak | platform::ui::kTextEditControl)
                                      : (kTextSingleLine | kTextVCenter | platform::ui::kTextEndEllipsis);
        // Only centre and right alignment add a flag; any other value draws left-aligned.
        if (m_uAlignment == DT_CENTER) format |= kTextCenter;
        if (m_uAlignment == DT_RIGHT) format |= kTextRight;
        DrawControlText(s, *this, t, shown.empty() ? m_tip : shown, color, format);
    });
    if (m_icon && m_icon->image && !m_iconRect.IsRectEmpty()) {
        // The frame is clamped to the image: icon state 2 on a 2-frame icon draws frame 1.
        int frame = std::clamp(m_iconState, 0, m_icon->frameCount - 1);
        // Frames lie side by side in one row, so frame f is the source column starting at f times
        // the frame width.
        DrawImage(
            *dc, *m_icon->image, m_iconRect,
            CRect(frame * m_icon->frameWidth, 0, (frame + 1) * m_icon->frameWidth, m_icon->frameHeight));
    }
}

TRELLIS_CONTROL_TVE(MEdit, FactoryBoth);

} // namespace DUI

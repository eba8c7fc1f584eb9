/*
 * Holds the mouse's DPI stages as value/colour pairs and draws each stage as a card at a fixed
 * pitch, keeping one rendered face per card. The mouse handlers track hover, press and selection.
 * A press only marks a card; a release on the same card selects it and then either opens the
 * number editor over the value or reports a band click. ShowEdit opens the editor and HideEdit
 * closes it: HideEdit tells the owner first, then parses the typed text into the selected stage.
 * m_closing stops a nested close that starts from the owner's handler.
 */
#include "trellis/widgets/DPIControl.h"
#include "trellis/widgets/NumberEditorBox.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"

#include <cwchar>
#include <cwctype>

namespace DUI {

namespace {

constexpr Argb kCardFill = 0xFF231C14;
constexpr Argb kLabelText = 0xFF050505;
constexpr Argb kValueText = 0xFFFFFFFF;
constexpr Argb kSelectedValueText = 0xFFFF1C14;
constexpr int kCornerRadius = 10;
constexpr double kOutlineWidth = 2.0;
// The band reaches a little into the body, whose top edge it covers.
constexpr int kBandDrawnHeight = 45;
constexpr int kBodyTop = 38;
// The stage label at the top of the band, the value lower down in the body.
constexpr int kLabelTop = 5;
constexpr int kLabelHeight = 25;
constexpr int kValueTop = 35;
// The value area that opens the editor, inside the card.
constexpr int kValueLeftInset = 24;
constexpr int kValueRightInset = 21;
constexpr int kValueAreaTop = 51;
constexpr int kValueAreaBottom = 71;
// The editor's own colours: the selected value's red on the card colour.
constexpr Argb kEditorText = 0xFFFF1C14;
constexpr Argb kEditorBack = 0xFF231C14;

// Leading digits of the editor's text as a number; false when there is none.
bool ReadNumber(const std::wstring& text, int& value)
{
    // Skips leading whitespace, then reads at most nine digits so the number fits an int; a sign
    // or any other character ends the number. For example, "  1200dpi" gives 1200 and "-5" gives
    // false.
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    long number = 0;
    size_t digits = 0;
    for (; i < text.size() && std::iswdigit(text[i]) && digits < 9; ++i, ++digits)
        number = number * 10 + (text[i] - L'0');
    if (digits == 0) return false;
    value = int(number);
    return true;
}

} // namespace

DPIControl::DPIControl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled)
{
    // The bold 16-wide font set here is what GetDefaultFont hands to the card texts and to the
    // editor.
    SetEnableScroll(0);
    SetFontWidth(16);
    SetFontStyle(FontStyleBold);
}

DPIControl::~DPIControl()
{
    // Nobody is told about an edit that ends with its control.
    m_editing = false;
    m_edit.reset();
}

int DPIControl::AddItem(int dpi, int colour)
{
    int index = 0;
    // Only the low 24 bits (the BBGGRR bytes) are kept, both here and in SetDPIColorValue, so
    // GetDPIColorValue never returns the top byte.
    m_stages.push_back({dpi, colour & 0xFFFFFF});
    index = int(m_stages.size()) - 1;
    Repaint();
    return index;
}

void DPIControl::ClearList()
{
    // An open edit is committed to its stage before the stages go. m_selected goes back to 0 even
    // when the list is empty; ShowEdit's range check keeps that from opening an editor.
    HideEdit();
    m_stages.clear();
    m_hover = -1;
    m_hoverPart = PartNone;
    m_selected = 0;
    Repaint();
}

void DPIControl::SetDPIValue(int index, int dpi)
{
    {
        // An unchanged value returns without a repaint, as does an index outside the stages.
        if (index < 0 || index >= int(m_stages.size()) || m_stages[size_t(index)].dpi == dpi) return;
        m_stages[size_t(index)].dpi = dpi;
    }
    Repaint();
}

void DPIControl::SetDPIColorValue(int index, int colour)
{
    {
        if (index < 0 || index >= int(m_stages.size()) ||
            m_stages[size_t(index)].colour == (colour & 0xFFFFFF))
            return;
        m_stages[size_t(index)].colour = colour & 0xFFFFFF;
    }
    Repaint();
}

int DPIControl::GetDPIValue(int index) const
{
    // An out-of-range index answers the range limits instead of failing; HideEdit and ShowEdit
    // read through this call.
    if (index < 0) return kValueBeforeFirst;
    if (index >= int(m_stages.size())) return kValuePastLast;
    return m_stages[size_t(index)].dpi;
}

int DPIControl::GetDPIColorValue(int index) const
{
    if (index < 0 || index >= int(m_stages.size())) return 0;
    return m_stages[size_t(index)].colour;
}

int DPIControl::GetItemCount() const
{
    return int(m_stages.size());
}

void DPIControl::SetSelectItem(int index)
{
    HideEdit();
    // HideEdit runs even when the index does not change. No range check is made, so an index
    // outside the stages is stored and simply marks no card when drawing.
    if (index == m_selected) return;
    m_selected = index;
    Repaint();
}

CRect DPIControl::GetCardRect(int index) const
{
    // Cards run left to right from the control's left edge at full height; for example, card 2
    // starts 260 pixels in and is 110 wide, which leaves 20-pixel gaps between cards.
    const int x = m_rect.left + kCardPitch * index;
    return CRect(x, m_rect.top, x + kCardWidth, m_rect.bottom);
}

CRect DPIControl::GetValueRect(int index) const
{
    const int x = m_rect.left + kCardPitch * index;
    // For card 0 this is x 24 to 89 and y 51 to 71, measured from the control's top-left corner.
    return CRect(x + kValueLeftInset, m_rect.top + kValueAreaTop, x + kCardWidth - kValueRightInset,
                 m_rect.top + kValueAreaBottom);
}

FontSpec DPIControl::GetDefaultFont() const
{
    return FontSpec{L"Arial", GetFontWidth(), int(GetFontStyle())};
}

bool DPIControl::IsEditing() const
{
    // True only while the flag is set, the editor exists and its window is shown; HideEdit hides
    // the window and keeps m_edit.
    return m_editing && m_edit && m_edit->IsWindowVisible();
}

std::wstring DPIControl::GetEditText() const
{
    return IsEditing() ? m_edit->GetWindowText() : std::wstring();
}

void DPIControl::SetControlTitle(const std::wstring& title)
{
    m_strTitle = title;
    if (m_edit) m_edit->SetWindowText(title);
}

void DPIControl::ShowEdit()
{
    // Needs an enabled control with a manager and a selected stage inside the list.
    if (!IsEnabled() || !m_pManager || m_selected < 0 || m_selected >= GetItemCount()) return;
    // If the editor is already open, it only gets the focus back.
    if (IsEditing()) {
        m_edit->SetFocus();
        return;
    }
    m_strTitle = std::to_wstring(GetDPIValue(m_selected));
    m_editing = true;
    m_bFocused = 1;
    OpenNumberEditor(m_edit, this, m_pManager, GetValueRect(m_selected),
                     {kEditLimit, GetDefaultFont(), kEditorText, kEditorBack}, m_strTitle);
    SendMessageW(NOTIFY_EDIT_BEGIN, 0, 0);
}

void DPIControl::HideEdit()
{
    // m_closing blocks re-entry: if the owner's end handler hides the editor or takes the focus,
    // the nested call returns at once.
    if (!IsEditing() || m_closing) return;
    m_closing = true;
    // The owner hears it first and may put its own text in place (SetTitle reaches the editor).
    SendMessageW(NOTIFY_EDIT_END, 0, 0);
    const int stage = m_selected;
    // The title goes back to the stored value. The typed text is used only when it differs from
    // that value and starts with a number: "800" typed over 400 makes the stage 800, while empty
    // text or letters leave 400.
    m_strTitle = std::to_wstring(GetDPIValue(stage));
    const std::wstring typed = m_edit->GetWindowText();
    int value = 0;
    if (typed != m_strTitle && ReadNumber(typed, value)) {
        SetDPIValue(stage, value);
        m_strTitle = std::to_wstring(value);
    }
    m_edit->ShowWindow(false);
    m_editing = false;
    m_closing = false;
    Repaint();
}

void DPIControl::OnEditWndClose(CEditWnd& wnd, EditCloseReason reason)
{
    // Escape gives back the value the editor opened with.
    if (reason == EditCloseReason::Escape) wnd.SetWindowText(std::to_wstring(GetDPIValue(m_selected)));
    // After Escape the editor's text equals the title HideEdit computes, so the stage keeps its
    // value; any other close reason commits what was typed.
    HideEdit();
}

int DPIControl::SetControlFocus(int focus)
{
    // Losing the focus ends an edit and commits its text.
    if (!focus) {
        m_bFocused = 0;
        HideEdit();
    }
    return MPanel::SetControlFocus(focus);
}

void DPIControl::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    // An open editor follows the selected card's value area when the control moves or resizes.
    if (IsEditing()) m_edit->MoveWindow(GetValueRect(m_selected));
}

void DPIControl::SetControlVisible(int visible)
{
    // The edit is closed and committed before the base class hides the control.
    if (!visible) HideEdit();
    MPanel::SetControlVisible(visible);
}

int DPIControl::StageAt(CPoint point) const
{
    const int count = GetItemCount();
    // Returns the first card that holds the point; a point in a gap between cards gives -1.
    for (int i = 0; i < count; ++i)
        if (GetCardRect(i).PtInRect(point)) return i;
    return -1;
}

DPIControl::Part DPIControl::PartAt(int stage, CPoint point) const
{
    const CRect card = GetCardRect(stage);
    if (stage < 0 || !card.PtInRect(point)) return PartNone;
    // The top kBandHeight pixels of a card are the band and the rest is the body, so y 39 from the
    // top is band and y 40 is body.
    return point.y < card.top + kBandHeight ? PartBand : PartBody;
}

int DPIControl::OnControlMouseMove(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int hover = StageAt(point);
    const int part = PartAt(hover, point);
    SetCursorEx(hover >= 0 ? L"hand" : L"arrow");
    // Repaints only when the stage or part under the pointer changes; the handler returns 1
    // whenever the pointer is over a card.
    if (hover == m_hover && part == m_hoverPart) return hover >= 0 ? 1 : 0;
    m_hover = hover;
    m_hoverPart = part;
    Repaint();
    return 1;
}

int DPIControl::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!IsEnabled()) return 0;
    const int stage = StageAt(point);
    m_hover = stage;
    m_hoverPart = PartAt(stage, point);
    // A press outside the cards clears the hover and is not taken.
    if (stage < 0) return 0;
    // A press only marks the card: the selection (what the page stores and the mouse has) moves
    // when the release completes the click on the same card.
    if (stage != m_selected) HideEdit();
    // The pressed card is kept until the release. Pressing a different card has already committed
    // any edit to the previously selected stage.
    m_pressed = stage;
    Repaint();
    return 1;
}

int DPIControl::OnControlLButtonUp(unsigned, CPoint point)
{
    // m_pressed is cleared before any early return, so an old press can never complete a later
    // click.
    const int pressed = m_pressed;
    m_pressed = -1;
    if (!IsEnabled() || pressed < 0) return 0;
    const int stage = StageAt(point);
    // Only a release on the card that was pressed is a click.
    if (stage != pressed) {
        Repaint();
        return 1;
    }
    if (stage != m_selected) HideEdit();
    m_selected = stage;
    // A release inside the value area opens the editor, and still goes on to report the click as a
    // band or body press.
    if (GetValueRect(stage).PtInRect(point) && !IsEditing()) ShowEdit();
    if (PartAt(stage, point) == PartBand) {
        // m_colourStage is set before the notice so the owner's handler can read it through
        // GetColorItem.
        m_colourStage = stage;
        Repaint();
        SendMessageW(NOTIFY_ITEM_PRESS, 0, 0);
    } else {
        Repaint();
        SendMessageW(NOTIFY_CLICK, 0, 0);
    }
    return 1;
}

void DPIControl::Repaint()
{
    // A hidden control skips drawing; the cached faces stay as they are until the next paint.
    if (IsVisible()) UpdateControl(1, 0);
}

void DPIControl::DrawCard(Surface& s, int index, const CardLook& look, int h) const
{
    // Each card is drawn into its own surface at the origin, and DrawControl places it.
    const int x = 0, y = 0, w = kCardWidth;
    const Argb select = SelectColor();
    const Argb band = platform::ui::ArgbFromColorRef(COLORREF(uint32_t(look.colour)));
    // The outline uses the select colour only for the selected card; otherwise it matches the fill
    // and cannot be seen.
    DrawRoundRect(s, x + 1, y + 1, w - 2, h - 2, kCornerRadius, kCornerRadius, kCardFill,
                  look.selected ? select : kCardFill, kOutlineWidth);
    // Band: rounded top corners, square bottom ones.
    DrawRoundRect(s, x + 2, y + 2, w - 4, kBandDrawnHeight, kCornerRadius, kCornerRadius, band);
    // This fill squares off the band's bottom corners (y 35 to 47); the body, drawn next from y
    // 38, covers its lower part.
    FillRect(s, CRect(x + 2, y + kBandDrawnHeight - kCornerRadius, x + w - 2, y + kBandDrawnHeight + 2),
             band);
    // Body: square top corners, rounded bottom ones.
    DrawRoundRect(s, x + 2, y + kBodyTop, w - 4, h - kBodyTop - 2, kCornerRadius, kCornerRadius, kCardFill);
    FillRect(s, CRect(x + 2, y + kBodyTop, x + w - 2, y + kBodyTop + kCornerRadius), kCardFill);
    // The hovered part gets an outline in the select colour.
    if (look.hoverPart == PartBand)
        DrawRoundRect(s, x + 2, y + 2, w - 4, kBodyTop - 2, kCornerRadius, kCornerRadius, 0, select,
                      kOutlineWidth);
    if (look.hoverPart == PartBody)
        DrawRoundRect(s, x + 2, y + kBodyTop, w - 4, h - kBodyTop - 2, kCornerRadius, kCornerRadius, 0,
                      select, kOutlineWidth);
    const FontSpec font = GetDefaultFont();
    wchar_t text[32];
    // Stage labels count from 1.
    std::swprintf(text, 32, L"DPI %d", index + 1);
    DrawText(s, CRect(x, y + kLabelTop, x + w, y + kLabelTop + kLabelHeight), text, font, kLabelText,
             kTextCenter | kTextVCenter | kTextSingleLine);
    std::swprintf(text, 32, L"%d", look.dpi);
    DrawText(s, CRect(x, y + kValueTop, x + w, y + h), text, font,
             look.selected ? kSelectedValueText : kValueText, kTextCenter | kTextVCenter | kTextSingleLine);
}

void DPIControl::DrawControl(HDC dc, CRect)
{
    std::vector<Stage> stages;
    // Drawing works on a copy of the stages; the face cache is still the shared m_cards.
    stages = m_stages;
    PaintStateStrip(*this, dc, 1, 0, [&](Surface& s, CRect area, int) {
        const int h = area.Height();
        m_cards.resize(stages.size());
        for (int i = 0; i < int(stages.size()); ++i) {
            const CardLook look{stages[size_t(i)].dpi, stages[size_t(i)].colour, i == m_selected,
                                i == m_hover ? m_hoverPart : int(PartNone)};
            // A card is drawn again only when what it shows changed: a drag of the slider
            // changes one value many times a second.
            CardFace& card = m_cards[size_t(i)];
            // A face is redrawn when it is missing, when the strip height changed, or when its
            // look differs.
            if (!card.face || card.face->Height() != h || !(card.look == look)) {
                card.face = std::make_unique<Surface>(kCardWidth, h);
                card.look = look;
                DrawCard(*card.face, i, look, h);
            }
            // Each cached face is blitted at its card's pitch offset inside the strip area.
            Blit(s, area.left + kCardPitch * i, area.top, *card.face, CRect(0, 0, kCardWidth, h), true);
        }
    });
}

TRELLIS_CONTROL_VE(DPIControl, FactoryPanel);

} // namespace DUI

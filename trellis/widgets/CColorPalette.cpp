/*
 * Builds the colour editor's parts as child controls in the constructor, lays them out at fixed
 * offsets in Place, and keeps them in step through Show. m_colour is the one shared colour; Show
 * writes it into every part except those the change came from, and sets m_syncing so OnMessage
 * ignores the notifications parts send while being set. OnMessage turns each part's notification
 * into a colour and a source mask, then forwards it to MPanel. Parts receive the paint manager
 * only in InitControl, which shows the colour again.
 */
#include "trellis/widgets/CColorPalette.h"

#include "trellis/controls/CArea.h"
#include "trellis/controls/CColorButton.h"
#include "trellis/controls/MEdit.h"
#include "trellis/controls/MSpinButton.h"
#include "trellis/controls/MText.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/widgets/MPalette.h"

#include <cwchar>

namespace DUI {

namespace {

constexpr ARGB kLabelColour = 0xFFB9BDC6;
// The preset row: the colours people reach for first, then white.
const COLORREF kPresets[CColorPalette::kPresetCount] = {RGB(255, 0, 0),   RGB(255, 128, 0),  RGB(255, 255, 0),
                                                        RGB(0, 255, 0),   RGB(0, 255, 255),  RGB(0, 0, 255),
                                                        RGB(255, 0, 255), RGB(255, 255, 255)};
// The hex box accepts at most six characters, and ParseHex requires exactly six.
constexpr int kHexDigits = 6;
// Layout at natural size (pixels from the control's top left corner).
constexpr int kPaletteWidth = 250, kPaletteHeight = 150;
// The label and box column starts 264 pixels from the left edge.
constexpr int kColumn = kPaletteWidth + 14; // the labels and boxes beside the palette
// Rows are 32 apart: R, G, B and # at 0, 32, 64 and 96, and the swatch from 128 down to the
// palette's bottom at 150.
constexpr int kLabelWidth = 18, kBoxWidth = 90, kBoxHeight = 26, kRowPitch = 32;
// Eight 20-pixel presets on a 26-pixel pitch span 0 to 202.
constexpr int kSwatchSize = 20, kSwatchPitch = 26;

// Returns -1 for any character that is not a hexadecimal digit, which makes ParseHex fail.
int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

} // namespace

CColorPalette::CColorPalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled), m_colour(RGB(255, 0, 0))
{
    SetEnableScroll(0);
    // Each part is both a child and an entry in m_parts, so InitControl can hand every part the
    // manager.
    auto add = [this](MControl* part) {
        AddChild(1, part);
        m_parts.push_back(part);
        return part;
    };
    // Parts start with empty rectangles; Place, called at the end of the constructor, sets them.
    m_palette = static_cast<MPalette*>(add(new MPalette(this, PaletteId, CRect(), 1, enabled)));
    m_palette->SetThumbImage(L"img_palette_thumb.png");
    m_palette->SetReportMapDrag(true);
    // The current-colour swatch is created with enabled 0, whatever enabled the palette has.
    m_swatch = static_cast<CArea*>(add(new CArea(this, CurrentSwatch, CRect(), 1, 0)));
    for (int i = 0; i < kPresetCount; ++i) {
        m_presets[i] =
            static_cast<CColorButton*>(add(new CColorButton(this, FirstPreset + i, CRect(), 1, enabled)));
        m_presets[i]->SetColor(kPresets[i]);
        m_presets[i]->SetGroupName(L"clr_sel_group");
    }
    const wchar_t* labels[] = {L"R", L"G", L"B", L"#"};
    // Labels take the ids RedLabel to HexLabel in the order R, G, B, #; Place finds them again by
    // these ids.
    for (unsigned i = 0; i < 4; ++i) {
        auto* label = static_cast<MText*>(add(new MText(this, RedLabel + i, CRect(), labels[i], 1)));
        label->SetTextColor(Color(kLabelColour));
    }
    for (int i = 0; i < 3; ++i) {
        m_spins[i] =
            static_cast<MSpinButton*>(add(new MSpinButton(this, RedSpin + unsigned(i), CRect(), 1, enabled)));
        m_spins[i]->SetRange(0, 255);
    }
    // The "rrggbb" text is replaced with the current colour's digits by Show at the end of the
    // constructor.
    m_hex = static_cast<MEdit*>(add(new MEdit(this, HexEdit, CRect(), L"rrggbb", 1, enabled)));
    m_hex->SetImage(L"img_edit.png", 4);
    m_hex->SetLimitText(kHexDigits);
    m_hex->SetAlignment(DT_CENTER, DT_VCENTER);
    Place();
    Show(m_colour, 0);
}

CColorButton* CColorPalette::GetPreset(int index) const
{
    return index >= 0 && index < kPresetCount ? m_presets[index] : nullptr;
}

void CColorPalette::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    if (!manager) return; // the spin boxes load their pictures through the window's cache
    for (MControl* part : m_parts)
        part->SetManager(manager);
    Show(m_colour, 0);
}

void CColorPalette::SetControlRect(CRect rect)
{
    // Parts are placed from m_rect, so they are moved after the base class updates it.
    MPanel::SetControlRect(rect);
    Place();
}

void CColorPalette::Place()
{
    const int l = m_rect.left, t = m_rect.top;
    m_palette->SetRect(CRect(l, t, l + kPaletteWidth, t + kPaletteHeight));
    for (int i = 0; i < kPresetCount; ++i) {
        // Presets sit 14 pixels below the palette, at top + 164.
        const int x = l + i * kSwatchPitch, y = t + kPaletteHeight + 14;
        m_presets[i]->SetRect(CRect(x, y, x + kSwatchSize, y + kSwatchSize));
    }
    const int x = l + kColumn;
    for (unsigned i = 0; i < 4; ++i) {
        const int y = t + int(i) * kRowPitch;
        if (MControl* label = GetControl(RedLabel + i))
            label->SetRect(CRect(x, y, x + kLabelWidth, y + kBoxHeight));
        // Each box starts 4 pixels after its label: from x + 22 to x + 112.
        const CRect box(x + kLabelWidth + 4, y, x + kLabelWidth + 4 + kBoxWidth, y + kBoxHeight);
        if (i < 3)
            m_spins[i]->SetRect(box);
        else
            m_hex->SetRect(box);
    }
    // The swatch is as wide as a label and its box and fills the space from the fifth row to the
    // palette's bottom.
    m_swatch->SetRect(CRect(x, t + 4 * kRowPitch, x + kLabelWidth + 4 + kBoxWidth, t + kPaletteHeight));
}

std::wstring CColorPalette::HexText(COLORREF colour)
{
    // Six digits and the terminator fit in 8.
    wchar_t text[8];
    // Lowercase digits: RGB(255, 128, 0) gives "ff8000".
    std::swprintf(text, 8, L"%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

bool CColorPalette::ParseHex(const std::wstring& text, COLORREF& colour)
{
    // "ff8000" passes this test, but "ff800" and "#ff8000" fail it.
    if (text.size() != kHexDigits) return false;
    int v[kHexDigits];
    for (int i = 0; i < kHexDigits; ++i)
        if ((v[i] = HexValue(text[size_t(i)])) < 0) return false;
    // Digits pair up as high * 16 + low: "ff8000" gives red 255, green 128 and blue 0.
    colour = RGB(uint8_t(v[0] * 16 + v[1]), uint8_t(v[2] * 16 + v[3]), uint8_t(v[4] * 16 + v[5]));
    return true;
}

void CColorPalette::SetSelectColor(COLORREF colour)
{
    Show(colour, 0);
}

COLORREF CColorPalette::SpinColour() const
{
    // Each channel is narrowed to 8 bits; the 0 to 255 spin range keeps positions within that.
    return RGB(uint8_t(m_spins[0]->GetPos()), uint8_t(m_spins[1]->GetPos()), uint8_t(m_spins[2]->GetPos()));
}

void CColorPalette::Show(COLORREF colour, unsigned sources)
{
    m_colour = colour;
    m_syncing = true;
    if (!(sources & FromPalette)) m_palette->SetSelectColor(colour);
    if (!(sources & FromSpins)) {
        m_spins[0]->SetPos(GetRValue(colour));
        m_spins[1]->SetPos(GetGValue(colour));
        m_spins[2]->SetPos(GetBValue(colour));
    }
    // Even when the box was the source, its text is rewritten if it differs from the lowercase
    // form, so a typed "FF8000" becomes "ff8000".
    if (!(sources & FromHex) || m_hex->GetEditText() != HexText(colour)) {
        m_hex->SetEditText(HexText(colour));
        m_hex->UpdateControl(1, 0);
    }
    m_syncing = false;
    // The swatch is always updated, whatever the sources.
    m_swatch->SetTransparent(0, 0, colour);
}

int CColorPalette::OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam)
{
    // Echoes from parts being set during Show return 0 and are not forwarded to MPanel.
    if (m_syncing) return 0;
    // A palette change unchecks every checked preset, because the new colour need not match one.
    if (id == PaletteId && (code == NOTIFY_COLOR_CHANGE || code == NOTIFY_SCROLL || code == NOTIFY_CLICK)) {
        Show(m_palette->GetSelectColor(), FromPalette);
        for (CColorButton* preset : m_presets)
            if (preset->GetCheck()) preset->SetControlCheck(0);
    } else if (id >= RedSpin && id <= BlueSpin && code == NOTIFY_SPIN_CHANGE) {
        Show(SpinColour(), FromSpins);
    } else if (id >= FirstPreset && id <= LastPreset && code == NOTIFY_PRESS) {
        // A preset sets every part, the palette included, since the mask is 0.
        Show(m_presets[id - FirstPreset]->GetColor(), 0);
    } else if (id == HexEdit && (code == NOTIFY_VALUE_EDITED || code == NOTIFY_EDIT_END)) {
        COLORREF typed;
        // Anything but six hexadecimal digits puts the current colour's digits back.
        if (ParseHex(m_hex->GetEditText(), typed))
            Show(typed, FromHex);
        else
            Show(m_colour, FromPalette | FromSpins);
    }
    // Every notification received outside Show, handled above or not, is forwarded to MPanel.
    return MPanel::OnMessage(id, code, wParam, lParam);
}

TRELLIS_CONTROL_VE(CColorPalette, FactoryBoth);

} // namespace DUI

#pragma once
// A composite colour editor: a palette, a swatch of the current colour, eight preset swatches,
// red, green and blue spin boxes (0 to 255) and a hexadecimal box ("rrggbb"). Each part follows
// the others: a palette change updates the spins and the box, a spin or a preset sets the
// palette and the box, six hexadecimal digits typed in the box set the palette and the spins.
// Every notification of a part is passed on to the owner under the part's id.
#include "trellis/controls/MPanel.h"

#include <vector>

namespace DUI {

class CArea;
class CColorButton;
class MEdit;
class MPalette;
class MSpinButton;

class CColorPalette : public MPanel
{
public:
    enum PartId : unsigned
    {
        PaletteId = 620,
        CurrentSwatch = 622,
        FirstPreset = 631,
        LastPreset = 638,
        RedLabel = 650,
        GreenLabel = 651,
        BlueLabel = 652,
        HexLabel = 653,
        RedSpin = 654,
        GreenSpin = 655,
        BlueSpin = 656,
        HexEdit = 657,
    };
    static constexpr int kPresetCount = 8;
    // The room the parts take at their natural size; a smaller control cuts them off.
    static constexpr int kNaturalWidth = 380;
    static constexpr int kNaturalHeight = 196;

    CColorPalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    COLORREF GetSelectColor() const { return m_colour; }
    // Shows the colour in every part; no notification.
    void SetSelectColor(COLORREF colour);
    // "rrggbb" of a colour, and the colour of six hexadecimal digits (false for anything else).
    static std::wstring HexText(COLORREF colour);
    static bool ParseHex(const std::wstring& text, COLORREF& colour);

    MPalette* GetPalette() const { return m_palette; }
    MSpinButton* GetSpin(int channel) const
    {
        return channel >= 0 && channel < 3 ? m_spins[channel] : nullptr;
    }
    MEdit* GetHexEdit() const { return m_hex; }
    CColorButton* GetPreset(int index) const;

    void InitControl(PaintManager* manager) override;
    void SetControlRect(CRect rect) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;

private:
    enum Source
    {
        FromPalette = 1,
        FromSpins = 2,
        FromHex = 4,
    };
    // Shows the colour in every part but those it came from.
    void Show(COLORREF colour, unsigned sources);
    COLORREF SpinColour() const;
    void Place();

    COLORREF m_colour;
    MPalette* m_palette = nullptr;
    CArea* m_swatch = nullptr;
    CColorButton* m_presets[kPresetCount] = {};
    MSpinButton* m_spins[3] = {};
    MEdit* m_hex = nullptr;
    std::vector<MControl*> m_parts;
    // Setting the spins from here makes them report; those echoes are not the user's.
    bool m_syncing = false;
};

} // namespace DUI

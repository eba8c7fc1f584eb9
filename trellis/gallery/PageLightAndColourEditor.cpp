// Gallery page: the stepped light sliders (value texts in four scripts, percent and plain
// levels, held and disabled) and the composite colour editor.
#include "GalleryPage.h"
#include "PageControls.h"
#include "trellis/widgets/CColorPalette.h"
#include "trellis/widgets/LightSlider.h"

using namespace DUI;

namespace {

LightSlider* Slider(MDialog& dlg, UINT id, CRect rect, int minimum, int maximum, int value)
{
    auto* slider = static_cast<LightSlider*>(dlg.CreateControl(L"LightSlider", id, rect));
    if (!slider) return nullptr;
    slider->SetThumbImage(L"img_slider_bar.png");
    slider->SetMinProgress(minimum);
    slider->SetMaxProgress(maximum);
    slider->SetProgress(value);
    return slider;
}

void BuildLightAndColourEditor(MDialog& dlg, const CRect& area)
{
    UINT id = 100;
    const int top = area.top + 16;
    gallery::Label(dlg, id++, CRect(20, top, 400, top + 24), L"LightSlider", 0xFFB9BDC6);
    // Out of 100 (the text shows percent), one column per script; the last one disabled.
    for (int c = 0; c < 4; ++c) {
        const int left = 20 + c * 240;
        if (LightSlider* s =
                Slider(dlg, id++, CRect(left, top + 30, left + 220, top + 80), 0, 100, 25 * (c + 1))) {
            s->SetShowText(1);
            s->SetTextColor(0xFFE6E9ED); // the near-black default is made for light panels
            s->SetTitle(gallery::Word(c, 3) + L" ");
            if (c == 3) s->SetEnabled(0);
        }
    }
    // Brightness (0..4) and speed (1..3) as the lighting page has them; the second one held.
    gallery::Label(dlg, id++, CRect(20, top + 96, 400, top + 120), L"Levels 0-4 and 1-3", 0xFFB9BDC6);
    Slider(dlg, id++, CRect(20, top + 126, 460, top + 156), 0, 4, 3);
    if (LightSlider* s = Slider(dlg, id++, CRect(500, top + 126, 940, top + 156), 1, 3, 2))
        gallery::Pose(s, 2);

    gallery::Label(dlg, id++, CRect(20, top + 176, 400, top + 200), L"CColorPalette", 0xFFB9BDC6);
    const COLORREF colours[] = {RGB(250, 55, 62), RGB(46, 168, 255)};
    for (int c = 0; c < 2; ++c) {
        const int left = 20 + c * 480;
        if (auto* editor = static_cast<CColorPalette*>(
                dlg.CreateControl(L"CColorPalette", id++,
                                  CRect(left, top + 206, left + CColorPalette::kNaturalWidth,
                                        top + 206 + CColorPalette::kNaturalHeight))))
            editor->SetSelectColor(colours[c]);
    }
}

} // namespace

TRELLIS_GALLERY_PAGE(34, L"Light sliders and colour editor", BuildLightAndColourEditor);

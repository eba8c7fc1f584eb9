// Gallery pages: list boxes (one scrolled, one with icons) and a help mark with its balloon
// open; the colour pickers (palette, hue bar, colour wheel, swatch row), enabled and disabled.
#include "GalleryPage.h"
#include "PageControls.h"

#include "trellis/controls/CHelpButton.h"
#include "trellis/controls/CKeyboardTips.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/DListBox.h"
#include "trellis/controls/LoadingWnd.h"
#include "trellis/controls/MAirBladder.h"
#include "trellis/controls/MListBox.h"
#include "trellis/core/MImageList.h"
#include "trellis/widgets/CColorSelect.h"
#include "trellis/widgets/CirclePalette.h"
#include "trellis/widgets/MPalette.h"
#include "trellis/widgets/PaletteBar.h"

#include "platform/Text.h"

#include <memory>

namespace {

using namespace DUI;

void BuildLists(MDialog& dlg, const CRect& area)
{
    UINT id = 100;
    const int top = area.top + 20;
    gallery::Label(dlg, id++, CRect(20, top, 260, top + 24), L"DListBox (scrolled)", 0xFFB9BDC6);
    if (auto* list = static_cast<DListBox*>(
            dlg.CreateControl(L"DListBox", id++, CRect(20, top + 30, 260, top + 246)))) {
        list->SetImage(L"img_list_bkg.png", 2);
        // Twelve rows cycle through four scripts and three words. For example, i = 5 gives the
        // second script's form of the second word, followed by the number 6.
        for (int i = 0; i < 12; ++i)
            list->AddString(gallery::Word(i % 4, i / 4) + L" " + std::to_wstring(i + 1), i, -1);
        list->SetCurSel(3);
        // Two scroll steps at the centre, after selecting row 3, so the picture shows a list that
        // is already scrolled.
        list->OnScroll(1, 1, list->GetRect().CenterPoint());
        list->OnScroll(1, 1, list->GetRect().CenterPoint());
    }

    gallery::Label(dlg, id++, CRect(300, top, 560, top + 24), L"MListBox (icons)", 0xFFB9BDC6);
    // Static because the list keeps a pointer to it through SetImageList after the page is built.
    // It is filled only while empty, so visiting the page again adds no duplicate images.
    static MImageList icons;
    if (icons.GetImageCount() == 0) {
        const wchar_t* files[] = {L"icon\\tab_home.png", L"icon\\tab_mousedpi.png", L"icon\\tab_macro.png",
                                  L"icon\\tab_light.png"};
        for (int i = 0; i < 4; ++i)
            icons.AddImage(platform::FromUtf8(SkinFilePath(files[i])), i, 4);
        icons.SetDrawImgSize(24, 24);
    }
    if (auto* list = static_cast<MListBox*>(
            dlg.CreateControl(L"MListBox", id++, CRect(300, top + 30, 560, top + 210)))) {
        list->SetImage(L"img_list_bkg.png", 2);
        list->SetImageList(&icons);
        list->SetAlignment(DT_LEFT, DT_VCENTER);
        for (int i = 0; i < 4; ++i)
            list->AddString(gallery::Word(i, 3), i, i);
        // Moves the pointer over row 1 so that row is drawn hovered.
        list->OnMouseMove(0, list->GetItemRect(1).CenterPoint());
    }

    gallery::Label(dlg, id++, CRect(600, top, 960, top + 24), L"CHelpButton with its balloon", 0xFFB9BDC6);
    // The title holds the balloon text. Posing the button hovered is what brings up the window's
    // balloon, which is created on first use. Its window is then handed to the screenshot list.
    if (auto* help = static_cast<CHelpButton*>(dlg.CreateControl(
            L"CHelpButton", id++, CRect(600, top + 40, 620, top + 60),
            gallery::Word(0, 1) + L" \u00b7 " + gallery::Word(1, 1) + L" \u00b7 " + gallery::Word(3, 1)))) {
        help->SetImage(L"img_help.png", 4);
        gallery::Pose(help, 1);
        if (MAirBladder* balloon = dlg.GetPaintManager().GetAirBladder())
            gallery::ShowInScreenshot(balloon->GetSafeHwnd());
    }

    // Keyboard tips and the loading window: windows of their own, made for this page.
    static std::unique_ptr<CKeyboardTips> tips;
    // Static storage keeps both windows alive after the builder returns. Assigning a new object
    // deletes the one from an earlier visit, whose window BuildPage has already destroyed.
    static std::unique_ptr<LoadingWnd> loading;
    tips = std::make_unique<CKeyboardTips>();
    loading = std::make_unique<LoadingWnd>();
    gallery::Label(dlg, id++, CRect(600, top + 100, 960, top + 124), L"CKeyboardTips", 0xFFB9BDC6);
    CPoint at(600, top + 130);
    // These are top-level windows, so their positions are converted from client to screen
    // coordinates.
    dlg.ClientToScreen(at);
    if (tips->Create(dlg.GetSafeHwnd())) {
        tips->SetAirBladderMsg(L"Ctrl + Shift + " + gallery::Word(0, 2),
                               gallery::Word(1, 2) + L" \u00b7 " + gallery::Word(2, 2), gallery::Word(3, 2),
                               at);
        gallery::ShowInScreenshot(tips->GetSafeHwnd());
    }
    gallery::Label(dlg, id++, CRect(600, top + 250, 960, top + 274), L"LoadingWnd", 0xFFB9BDC6);
    CRect box(600, top + 280, 900, top + 470);
    dlg.ClientToScreen(box);
    // Registered only when the window was created.
    if (loading->CreateDlg(dlg.GetSafeHwnd(), box)) gallery::ShowInScreenshot(loading->GetSafeHwnd());
}

void BuildPickers(MDialog& dlg, const CRect& area)
{
    UINT id = 100;
    const int top = area.top + 20;
    for (int c = 0; c < 2; ++c) {
        // The second column, 330 pixels to the right, shows the same palette in blue and disabled.
        const int left = 20 + c * 330;
        gallery::Label(dlg, id++, CRect(left, top, left + 300, top + 24),
                       c ? L"MPalette disabled" : L"MPalette", 0xFFB9BDC6);
        if (auto* palette = static_cast<MPalette*>(
                dlg.CreateControl(L"MPalette", id++, CRect(left, top + 30, left + 300, top + 190)))) {
            palette->SetThumbImage(L"img_palette_thumb.png");
            palette->SetSelectColor(c ? RGB(40, 120, 250) : RGB(250, 55, 62));
            if (c) palette->SetEnabled(0);
        }
    }
    // The holder spans the whole area. PaletteBar is created through it rather than through the
    // dialog; if the holder is missing, only the bar's label appears.
    MTabLayout* holder = gallery::Holder(dlg, id++, area);
    gallery::Label(dlg, id++, CRect(20, top + 220, 380, top + 244), L"PaletteBar", 0xFFB9BDC6);
    if (holder)
        if (auto* bar = static_cast<PaletteBar*>(
                holder->CreateControl(L"PaletteBar", id++, CRect(20, top + 250, 390, top + 274))))
            bar->SetSelectColor(Color(0xFF2EA8FF));
    gallery::Label(dlg, id++, CRect(20, top + 300, 380, top + 324), L"CColorSelect", 0xFFB9BDC6);
    // Selects swatch index 2 so the row shows a chosen colour.
    if (auto* row = static_cast<CColorSelect*>(
            dlg.CreateControl(L"CColorSelect", id++, CRect(20, top + 330, 220, top + 360))))
        row->SetColorIndex(2);
    gallery::Label(dlg, id++, CRect(680, top, 960, top + 24), L"CirclePalette", 0xFFB9BDC6);
    if (auto* wheel = static_cast<CirclePalette*>(
            dlg.CreateControl(L"CirclePalette", id++, CRect(690, top + 30, 890, top + 230))))
        wheel->SetSelectColor(RGB(0, 200, 255));
}

} // namespace

// Pages() sorts by these numbers, so the lists page (21) comes before every page numbered 30.
// Pages with an equal number keep their registration order.
TRELLIS_GALLERY_PAGE(21, L"Lists and balloons", BuildLists);
TRELLIS_GALLERY_PAGE(30, L"Colour pickers", BuildPickers);

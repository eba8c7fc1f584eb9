// Gallery page: the rich edit box with formatted text in the four scripts, its framed and
// underlined variants, and the spin boxes.
#include "GalleryPage.h"
#include "PageControls.h"

#include "trellis/controls/CLogonEdit.h"
#include "trellis/controls/CSpinButton.h"
#include "trellis/controls/MEditEx.h"
#include "trellis/controls/MRichEdit.h"
#include "trellis/controls/MSpinButton.h"

namespace {

using namespace DUI;

void BuildRichEdits(MDialog& dlg, const CRect& area)
{
    UINT id = 100;
    const int left = area.left + 20, first = area.left + 190;
    int y = area.top + 16;
    // Captures y and id by reference, so each label uses the current row position and takes the
    // next id.
    auto row = [&](const std::wstring& name, int height) {
        gallery::Label(dlg, id++, CRect(left, y, first - 10, y + height), name, 0xFFB9BDC6);
    };

    row(L"MRichEdit", 120);
    // Two rich edits sit side by side, each 370 wide with 20 pixels between them.
    if (auto* rich = static_cast<MRichEdit*>(
            dlg.CreateControl(L"MRichEdit", id++, CRect(first, y, first + 370, y + 120)))) {
        rich->SetBackColor(0xFF1A1C21);
        std::wstring text;
        // Each line reads "word 3 — word 2, word 1" in one script, giving four lines before the
        // wrapping sentence.
        for (int i = 0; i < 4; ++i)
            text +=
                gallery::Word(i, 3) + L" \u2014 " + gallery::Word(i, 2) + L", " + gallery::Word(i, 1) + L"\n";
        rich->SetWindowText(text + L"A long line wraps at the edge of the box without cutting a word.");
        // Selects exactly the first word of the text, whose length is that of Word(0, 3), so the
        // selection highlight shows.
        rich->SetSel(0, long(gallery::Word(0, 3).size()));
    }
    if (auto* bold = static_cast<MRichEdit*>(
            dlg.CreateControl(L"MRichEdit", id++, CRect(first + 390, y, first + 760, y + 120)))) {
        bold->SetBackColor(0xFF1A1C21);
        // Starting from the default format keeps every field not set below.
        RichCharFormat f = bold->GetDefaultCharFormat();
        f.style = platform::ui::kFontBold | platform::ui::kFontItalic;
        f.sizePx = 18;
        f.color = 0xFFE8B04A;
        bold->SetDefaultCharFormat(f);
        RichParaFormat p;
        p.align = DT_CENTER;
        bold->SetParaFormat(p);
        bold->SetWindowText(gallery::Word(1, 3) + L"\n" + gallery::Word(2, 3) + L"\n" + gallery::Word(3, 3));
    }
    y += 136;

    row(L"MEditEx", 32);
    // Boxes are 180 wide on a 196 pitch, leaving 16 pixels between them.
    const int gap = 196, width = 180;
    for (int i = 0; i < 4; ++i) {
        auto* ex = static_cast<MEditEx*>(
            dlg.CreateControl(L"MEditEx", id++, CRect(first + i * gap, y, first + i * gap + width, y + 32)));
        if (!ex) continue;
        // Even boxes hold text; odd boxes stay empty and show their tip text.
        if (i % 2 == 0)
            ex->SetWindowText(gallery::Word(i, 0));
        else
            ex->SetTipText(gallery::Word(i, 1));
        // A simulated mouse move to the centre of the second box gives it the hover look.
        if (i == 1) ex->OnControlMouseMove(0, ex->GetRect().CenterPoint());
        if (i == 3) ex->SetEnabled(0);
    }
    y += 48;

    row(L"CLogonEdit", 32);
    for (int i = 0; i < 2; ++i) {
        auto* logon = static_cast<CLogonEdit*>(dlg.CreateControl(
            L"CLogonEdit", id++, CRect(first + i * gap, y, first + i * gap + width, y + 32)));
        if (!logon) continue;
        if (i == 0)
            logon->SetTipText(gallery::Word(1, 1));
        else {
            // The second logon box is in password mode before its text is set.
            logon->SetPassword(1);
            logon->SetWindowText(L"secret");
        }
    }
    y += 48;

    row(L"Spin boxes", 32);
    if (auto* spin = static_cast<CSpinButton*>(
            dlg.CreateControl(L"CSpinButton", id++, CRect(first, y, first + 120, y + 32)))) {
        // Range 100 to 26000 with a step of 50, starting at 1600.
        spin->SetRange(100, 26000);
        spin->SetStep(50);
        spin->SetPos(1600);
    }
    if (auto* spin = static_cast<CSpinButton*>(
            dlg.CreateControl(L"CSpinButton", id++, CRect(first + 140, y, first + 260, y + 32)))) {
        spin->SetRange(0, 10);
        spin->SetPos(4);
        // A simulated mouse move to a point 12 pixels from the right and 8 from the top gives the
        // hover look.
        spin->OnControlMouseMove(0, CPoint(spin->GetRect().right - 12, spin->GetRect().top + 8));
    }
    if (auto* spin = static_cast<MSpinButton*>(
            dlg.CreateControl(L"MSpinButton", id++, CRect(first + 280, y, first + 400, y + 32)))) {
        // The range reaches below zero, and the position starts at -5.
        spin->SetRange(-20, 20);
        spin->SetPos(-5);
    }
    if (auto* spin = static_cast<CSpinButton*>(
            dlg.CreateControl(L"CSpinButton", id++, CRect(first + 420, y, first + 540, y + 32)))) {
        // No range is set here, so position 12 depends on the control's default range.
        spin->SetPos(12);
        spin->SetEnabled(0);
    }
}

} // namespace

TRELLIS_GALLERY_PAGE(31, L"Rich edit and spin boxes", BuildRichEdits);

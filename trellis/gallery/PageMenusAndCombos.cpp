// Gallery page: combo boxes in their four states, a combo with its drop-down open and a pop-up
// menu open beside it (both are windows of their own; the screenshot draws them over the page).
#include "GalleryPage.h"
#include "PageControls.h"

#include "trellis/controls/CColorCombo.h"
#include "trellis/controls/CComboBoxWnd.h"
#include "trellis/controls/MComboBox.h"
#include "trellis/controls/MComboBox2.h"
#include "trellis/controls/MenuItem.h"
#include "trellis/controls/MenuWnd.h"

namespace {

using namespace DUI;

// Item order follows the script index, which is also each item's data, so selecting item c shows
// the word in script c.
void FillCombo(MComboBox* combo, int word)
{
    for (int script = 0; script < 4; ++script)
        combo->AddItem(gallery::Word(script, word), script);
}

void BuildMenusAndCombos(MDialog& dlg, const CRect& area)
{
    // Row names sit in a column starting at left, and the four state columns start at first, each
    // colWidth wide; controls take 170 of those 190 pixels, leaving a 20-pixel gap between
    // columns.
    const int left = area.left + 20, first = area.left + 200, colWidth = 190;
    UINT id = 100;
    gallery::StateHeads(dlg, id, area, first, colWidth);
    // Without a holder no control can be created, so the page keeps only the headings drawn above.
    MTabLayout* holder = gallery::Holder(dlg, id++, area);
    if (!holder) return;

    int y = area.top + 40;
    const wchar_t* rows[] = {L"MComboBox", L"MComboBox2", L"CColorCombo"};
    // Three rows, one per combo class, each with four state columns.
    for (int r = 0; r < 3; ++r) {
        gallery::Label(dlg, id++, CRect(left, y, first - 10, y + 32), rows[r], 0xFFB9BDC6);
        for (int c = 0; c < 4; ++c) {
            const int x = first + c * colWidth;
            // The row's class name picks the control; the casts below choose its setup by the
            // class that was actually created, and a null control matches neither cast.
            MControl* control = holder->CreateControl(rows[r], id++, CRect(x, y, x + 170, y + 32));
            if (auto* combo = dynamic_cast<MComboBox*>(control)) {
                combo->SetImage(L"img_combobox.png", 4);
                FillCombo(combo, r);
                // Column c selects item c, so each state column shows the row's word in a
                // different script.
                combo->SetCurSel(c);
                // Only a control that is an MComboBox2 passes this cast, and only its first column
                // gets the check.
                if (auto* function = dynamic_cast<MComboBox2*>(combo); function && c == 0)
                    function->SetCheck(1);
            } else if (auto* colour = dynamic_cast<CColorCombo*>(control)) {
                colour->SetImage(L"img_combobox.png", 4);
                // One swatch colour for each state column, taken by the column index.
                const ARGB swatches[] = {0xFFFA373E, 0xFF2EA8FF, 0xFF3CCB6A, 0xFFFFC53D};
                colour->SetAreaColor(swatches[c]);
            }
            gallery::Pose(control, c);
        }
        // Rows advance by their 32-pixel height plus a 16-pixel gap.
        y += 48;
    }

    // A combo of twenty items with its list open (eight rows show, the rest scroll).
    gallery::Label(dlg, id++, CRect(left, y + 10, first - 10, y + 42), L"Drop-down open", 0xFFB9BDC6);
    auto* open = static_cast<MComboBox*>(
        holder->CreateControl(L"MComboBox", id++, CRect(first, y + 10, first + 170, y + 42)));
    if (open) {
        open->SetImage(L"img_combobox.png", 4);
        for (int i = 0; i < 20; ++i)
            open->AddItem(gallery::Word(i % 4, i / 4) + L" " + std::to_wstring(i + 1), i);
        open->SetCurSel(2);
        // The list is a window of its own, so it is marked for the screenshot only when opening
        // succeeded.
        if (open->OpenDropDown()) gallery::ShowInScreenshot(open->GetDropDown()->GetSafeHwnd());
    }

    // A pop-up menu: plain items, a separator, a checked item and a disabled one.
    gallery::Label(dlg, id++, CRect(first + 2 * colWidth, y + 10, first + 3 * colWidth, y + 42), L"MenuWnd",
                   0xFFB9BDC6);
    auto* menu = new MenuWnd(&dlg);
    // The menu is a window of its own, so its corner below the third column's label is converted
    // from dialog client coordinates to screen coordinates.
    CPoint at(first + 2 * colWidth, y + 46);
    dlg.ClientToScreen(at);
    if (menu->Create(dlg.GetSafeHwnd(), at, 0, 170)) {
        for (int script = 0; script < 4; ++script)
            menu->AddMenu(gallery::Word(script, 2), 200 + script);
        // The separator divides the four script items from the two items that follow.
        menu->AddSeparator(MenuWnd::kSeparatorId);
        menu->AddMenu(gallery::Word(0, 1), 210);
        menu->AddMenu(gallery::Word(0, 3), 211);
        // Items are addressed by their text, so these words must match the texts added above.
        menu->SetItemCheck(gallery::Word(0, 1), 1);
        menu->SetItemEnable(gallery::Word(0, 3), 0);
        // Word(1, 2) is the second of the four script items; marking it hot shows the hover look
        // without a mouse.
        if (MenuItem* hover = menu->FindItem(gallery::Word(1, 2))) hover->SetHot(true);
        gallery::ShowInScreenshot(menu->GetSafeHwnd());
    }
}

} // namespace

TRELLIS_GALLERY_PAGE(20, L"Menus and combo boxes", BuildMenusAndCombos);

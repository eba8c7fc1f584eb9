// Gallery page: edit boxes in their states and modes, one script per column, one box open
// with a selection and the caret.
#include "GalleryPage.h"
#include "PageControls.h"

#include "trellis/controls/MEdit.h"

namespace {

using namespace DUI;

MEdit* Edit(MDialog& dlg, UINT id, CRect rect, const std::wstring& tip, const std::wstring& text)
{
    auto* edit = static_cast<MEdit*>(dlg.CreateControl(L"MEdit", id, rect, tip));
    if (edit) edit->SetEditText(text);
    return edit;
}

void BuildEdits(MDialog& dlg, const CRect& area)
{
    UINT id = 100;
    const int left = area.left + 20, first = area.left + 190, width = 180, gap = 196;
    int y = area.top + 16;
    auto row = [&](const std::wstring& name) {
        gallery::Label(dlg, id++, CRect(left, y, first - 10, y + 32), name, 0xFFB9BDC6);
    };
    const wchar_t* headers[] = {L"normal", L"hover", L"editing", L"disabled"};
    for (int i = 0; i < 4; ++i)
        gallery::Label(dlg, id++, CRect(first + i * gap, y, first + i * gap + width, y + 20), headers[i]);
    y += 26;

    // States, the text of each column in its own script.
    row(L"MEdit");
    MEdit* editing = nullptr;
    for (int i = 0; i < 4; ++i) {
        CRect r(first + i * gap, y, first + i * gap + width, y + 32);
        MEdit* e = Edit(dlg, id++, r, L"", gallery::Word(i, 3) + L" 42");
        if (i == 2)
            editing = e;
        else
            gallery::Pose(e, i);
    }
    y += 48;

    // Placeholders (tips) in the four scripts.
    row(L"Tip text");
    for (int i = 0; i < 4; ++i) {
        CRect r(first + i * gap, y, first + i * gap + width, y + 32);
        MEdit* e = Edit(dlg, id++, r, gallery::Word(i, 1), L"");
        gallery::Pose(e, i == 2 ? 0 : i);
    }
    y += 48;

    // Modes: password, centred numbers, icon button, multi-line.
    row(L"Modes");
    if (MEdit* e = Edit(dlg, id++, CRect(first, y, first + width, y + 32), L"", L"hunter2"))
        e->EnablePassWord(1);
    if (MEdit* e = Edit(dlg, id++, CRect(first + gap, y, first + gap + width, y + 32), L"", L"1600")) {
        e->SetNumberOnly(1);
        e->SetAlignment(DT_CENTER);
    }
    if (MEdit* e = Edit(dlg, id++, CRect(first + 2 * gap, y, first + 2 * gap + width, y + 32),
                        gallery::Word(0, 2), L"")) {
        e->SetIconImage(L"icon/icon_arrow_up.png", 4);
        gallery::Pose(e, 1);
        e->OnControlMouseMove(0, e->GetIconRect().CenterPoint());
    }
    if (MEdit* e = Edit(dlg, id++, CRect(first + 3 * gap, y, first + 3 * gap + width, y + 56), L"",
                        gallery::Word(1, 3) + L" " + gallery::Word(2, 3) + L" " + gallery::Word(3, 3))) {
        e->EnableMultLine(1);
    }
    y += 72;

    // The open box last, so nothing created after it takes the keyboard: part of the word
    // selected, the caret at the end of the selection.
    if (editing) {
        editing->ShowEdit();
        if (CEditWnd* box = editing->GetEditWindow()) box->SetSel(0, int(gallery::Word(2, 3).size()));
    }
}

} // namespace

TRELLIS_GALLERY_PAGE(30, L"Edit boxes", BuildEdits);

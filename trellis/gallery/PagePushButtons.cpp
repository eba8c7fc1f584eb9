// Gallery page: the push-button family in its four states (normal, hover, pressed, disabled).
#include "GalleryPage.h"
#include "PageControls.h"

#include "trellis/controls/CIconButton.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/CTextButton.h"
#include "trellis/controls/CTimerButton.h"
#include "trellis/controls/DownloadButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MButton2.h"
#include "trellis/controls/UpgradeButton.h"

namespace {

using namespace DUI;

void BuildPushButtons(MDialog& dlg, const CRect& area)
{
    const int left = area.left + 20, first = area.left + 200, colWidth = 190;
    UINT id = 100;
    gallery::StateHeads(dlg, id, area, first, colWidth);
    MTabLayout* holder = gallery::Holder(dlg, id++, area);
    if (!holder) return;

    // One button class per row, with its skin image, the image's frame count and the row height.
    struct Row
    {
        const wchar_t* cls;
        const wchar_t* image;
        int frames;
        int height;
    };
    // CTextButton has no image, so SetImage is skipped for it; LongPressButton's row is taller at
    // 48 pixels.
    const Row rows[] = {
        {L"MButton", L"img_button.png", 4, 32},        {L"MButton2", L"img_button2.png", 4, 32},
        {L"MButton3", L"img_button2.png", 4, 32},      {L"CIconButton", L"img_button.png", 4, 32},
        {L"CTimerButton", L"img_button.png", 4, 32},   {L"UpgradeButton", L"img_button.png", 4, 32},
        {L"DownloadButton", L"img_button.png", 4, 32}, {L"CTextButton", nullptr, 0, 24},
        {L"CImageButton", L"sysbtn_close.png", 4, 32}, {L"LongPressButton", L"img_btn_next.png", 4, 48},
    };
    int y = area.top + 40;
    for (const Row& row : rows) {
        gallery::Label(dlg, id++, CRect(left, y, first - 10, y + row.height), row.cls, 0xFFB9BDC6);
        for (int c = 0; c < 4; ++c) {
            // Image-only buttons are 32 wide and centred in the 170-pixel column: (170 - 32) / 2
            // puts them 69 pixels in.
            int width = 170;
            if (!std::wstring(row.cls).compare(L"CImageButton"))
                width = 32;
            else if (!std::wstring(row.cls).compare(L"LongPressButton"))
                width = 32;
            const int x = first + c * colWidth + (170 - width) / 2;
            MControl* control = holder->CreateControl(row.cls, id++, CRect(x, y, x + width, y + row.height),
                                                      gallery::Word(c));
            // Anything that is not an MControlFont, including a failed creation, is skipped
            // entirely, Pose included.
            auto* font = dynamic_cast<MControlFont*>(control);
            if (!font) continue;
            if (row.image) font->SetImage(row.image, row.frames);
            if (auto* icon = dynamic_cast<CIconButton*>(control)) {
                icon->SetIconImage(L"icon\\icon_rec.png", 4);
                // The text runs from 28 pixels to the right edge, and the icon sits between 12 and
                // 26.
                icon->SetTextRect(CRect(28, 0, width, row.height), CRect(12, 0, 26, row.height));
            }
            // Only the first state column shows a running timer.
            if (auto* timer = dynamic_cast<CTimerButton*>(control); timer && c == 0) timer->SetRun(1);
            // Columns 0 and 2 show the upgrade status as set, columns 1 and 3 as cleared.
            if (auto* upgrade = dynamic_cast<UpgradeButton*>(control)) upgrade->SetUpgradeStatus(c % 2 == 0);
            // Only the second column shows download progress, at 40.
            if (auto* download = dynamic_cast<DownloadButton*>(control); download && c == 1)
                download->SetDownloadProcess(40);
            if (auto* text = dynamic_cast<CTextButton*>(control)) text->SetAlignment(DT_CENTER, DT_VCENTER);
            // The MButton3 row gets its class's check in the first column; the name test keeps the
            // plain MButton2 row unchecked.
            if (auto* check = dynamic_cast<MButton2*>(control);
                check && c == 0 && std::wstring(row.cls) == L"MButton3")
                check->SetCheck(1);
            gallery::Pose(control, c);
        }
        // Each row advances by its height plus 14: 46 pixels for 32-high rows, 62 for the 48-high
        // row.
        y += row.height + 14;
    }
}

} // namespace

TRELLIS_GALLERY_PAGE(10, L"Push buttons", BuildPushButtons);

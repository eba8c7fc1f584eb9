// The composite colour editor: every part follows a change made in any other, notifications of
// the parts reach the owner (but not the echoes of the editor's own updates), and bad
// hexadecimal text puts the current colour back.
#include "trellis/controls/CColorButton.h"
#include "trellis/controls/ControlHarness.h"
#include "trellis/controls/MEdit.h"
#include "trellis/controls/MSpinButton.h"
#include "trellis/core/MDialog.h"
#include "trellis/widgets/CColorPalette.h"
#include "trellis/widgets/MPalette.h"

#include <gtest/gtest.h>

using namespace DUI;
using testing_controls::Event;
using testing_controls::RecordingOwner;

TEST(ColorPaletteEditor, HexTextBothWays)
{
    EXPECT_EQ(CColorPalette::HexText(RGB(250, 55, 62)), L"fa373e");
    EXPECT_EQ(CColorPalette::HexText(RGB(0, 0, 0)), L"000000");
    const std::pair<const wchar_t*, int> parsed[] = {
        {L"fa373e", int(RGB(250, 55, 62).value)},
        {L"00FF80", int(RGB(0, 255, 128).value)},
        {L"ffffff", 0xFFFFFF},
        {L"fff", -1},
        {L"1234567", -1},
        {L"12345g", -1},
        {L"", -1},
        {L"-12345", -1},
    };
    for (const auto& [text, colour] : parsed) {
        COLORREF out(0x123456);
        EXPECT_EQ(CColorPalette::ParseHex(text, out), colour >= 0)
            << testing::PrintToString(std::wstring(text));
        if (colour >= 0) {
            EXPECT_EQ(int(out.value), colour);
        }
    }
}

namespace {

// The editor at its natural size in a headless window (its spin boxes need the window's
// picture cache).
struct EditorFixture : ::testing::Test
{
    EditorFixture()
    {
        dlg.Create(0, L"editor", WS_POPUP, 0, CRect(0, 0, 420, 240));
        editor = new CColorPalette(
            &owner, 40, CRect(0, 0, CColorPalette::kNaturalWidth, CColorPalette::kNaturalHeight), 1);
        editor->SetManager(&dlg.GetPaintManager());
        dlg.GetPaintManager().AddControl(1, editor);
        editor->SetSelectColor(RGB(250, 55, 62));
        owner.Clear();
    }
    ~EditorFixture() override { dlg.DestroyWindow(); }
    std::vector<int> Spins() const
    {
        return {editor->GetSpin(0)->GetPos(), editor->GetSpin(1)->GetPos(), editor->GetSpin(2)->GetPos()};
    }
    MDialog dlg;
    RecordingOwner owner;
    CColorPalette* editor = nullptr; // owned by the window
};

} // namespace

TEST_F(EditorFixture, EachPartSetsTheOthers)
{
    EXPECT_EQ(Spins(), (std::vector<int>{250, 55, 62}));
    EXPECT_EQ(editor->GetHexEdit()->GetEditText(), L"fa373e");

    // A spin the user turned: the palette, the box and the colour follow.
    editor->GetSpin(1)->SetPos(200);
    EXPECT_EQ(editor->GetSelectColor().value, RGB(250, 200, 62).value);
    EXPECT_EQ(editor->GetHexEdit()->GetEditText(), L"fac83e");
    EXPECT_EQ(owner.events, (std::vector<Event>{{CColorPalette::GreenSpin, NOTIFY_SPIN_CHANGE, 200, 0}}))
        << "only the user's change is passed on, not the editor's own updates";

    // A preset.
    owner.Clear();
    CColorButton* blue = editor->GetPreset(5);
    blue->OnLButtonDown(0, blue->GetRect().CenterPoint());
    blue->OnLButtonUp(0, blue->GetRect().CenterPoint());
    EXPECT_EQ(editor->GetSelectColor().value, RGB(0, 0, 255).value);
    EXPECT_EQ(Spins(), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(editor->GetPalette()->GetSelectColor().value, RGB(0, 0, 255).value);
    EXPECT_EQ(owner.Of(NOTIFY_PRESS).size(), 1u);

    // A press on the palette's map: the spins and the box show the picked colour, the preset's
    // check goes.
    owner.Clear();
    MPalette* palette = editor->GetPalette();
    palette->OnLButtonDown(0, CPoint(palette->GetMapRect().left + 40, palette->GetMapRect().top + 60));
    palette->OnLButtonUp(0, CPoint(palette->GetMapRect().left + 40, palette->GetMapRect().top + 60));
    const COLORREF picked = palette->GetSelectColor();
    EXPECT_EQ(editor->GetSelectColor().value, picked.value);
    EXPECT_EQ(Spins(), (std::vector<int>{GetRValue(picked), GetGValue(picked), GetBValue(picked)}));
    EXPECT_EQ(editor->GetHexEdit()->GetEditText(), CColorPalette::HexText(picked));
    EXPECT_EQ(blue->GetCheck(), 0);
    EXPECT_EQ(owner.Of(NOTIFY_CLICK).size(), 1u);
}

TEST_F(EditorFixture, TypedHexSetsTheColourAndAnythingElseIsPutBack)
{
    MEdit* hex = editor->GetHexEdit();
    hex->SetEditText(L"00FF80");
    editor->OnBaseMessage(CColorPalette::HexEdit, NOTIFY_EDIT_END, 0, 0);
    EXPECT_EQ(editor->GetSelectColor().value, RGB(0, 255, 128).value);
    EXPECT_EQ(Spins(), (std::vector<int>{0, 255, 128}));

    for (const wchar_t* bad : {L"12", L"zzzzzz", L""}) {
        hex->SetEditText(bad);
        editor->OnBaseMessage(CColorPalette::HexEdit, NOTIFY_EDIT_END, 0, 0);
        EXPECT_EQ(hex->GetEditText(), L"00ff80");
        EXPECT_EQ(editor->GetSelectColor().value, RGB(0, 255, 128).value);
    }
}

// Painting and resources: background and border, layered transparency, the image cache,
// nine-grid and colour helpers, overlapping repaint, images that are missing or too large.
#include "CoreTestSupport.h"

#include "platform/Text.h"
#include "platform/ui/Draw.h"
#include "trellis/core/MImageList.h"
#include "trellis/core/MRender.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace coretest;
using Painting = HeadlessTest;

namespace {

// Writes a PNG of w x h pixels, each pixel from colorAt(x, y).
template <typename F> void WritePng(const std::string& path, int w, int h, F colorAt)
{
    // Fills the surface pixel by pixel and saves it. A failed save is a fatal failure, but ASSERT
    // returns only from this helper, so the calling test keeps running.
    ws::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.SetPixel(x, y, colorAt(x, y));
    ASSERT_TRUE(s.SavePng(path));
}

std::unique_ptr<ws::Surface> Frame(HWND h)
{
    // Pumps pending messages first so that queued paints are done before the window is captured.
    ws::PumpMessages();
    return ws::CaptureWindow(h);
}

} // namespace

TEST_F(Painting, WithoutBackgroundImageTheBorderIsOnePixel)
{
    TestDialog dlg;
    HWND h = Open(dlg, 40, 30);
    // In a 40 x 30 window the outer ring takes the second colour, RGB(200,100,50), whose bytes C8
    // 64 32 end each border pixel. The first colour, 0A 14 1E, fills from (1,1) to (38,28).
    dlg.GetPaintManager().SetBackColor(RGB(10, 20, 30), RGB(200, 100, 50));
    dlg.GetPaintManager().Invalidate();
    auto f = Frame(h);
    EXPECT_EQ(f->GetPixel(0, 0), 0xFEC86432u);
    EXPECT_EQ(f->GetPixel(39, 15), 0xFEC86432u);
    EXPECT_EQ(f->GetPixel(20, 29), 0xFEC86432u);
    EXPECT_EQ(f->GetPixel(1, 1), 0xFE0A141Eu);
    EXPECT_EQ(f->GetPixel(38, 28), 0xFE0A141Eu);

    // A repaint of one corner rewrites the border and the inside there and nothing else.
    dlg.GetPaintManager().SetBackColor(RGB(1, 2, 3), RGB(4, 5, 6));
    // Only the corner 30..40 by 20..30 is redrawn. (39,25) and (35,29) are on the border there and
    // take 04 05 06, and (35,25) is inside and takes 01 02 03. (39,15) and (20,15) lie outside the
    // corner and keep the old colours.
    dlg.GetPaintManager().InvalidateRect(CRect(30, 20, 40, 30), 0);
    f = Frame(h);
    EXPECT_EQ(f->GetPixel(39, 25), 0xFE040506u);
    EXPECT_EQ(f->GetPixel(35, 29), 0xFE040506u);
    EXPECT_EQ(f->GetPixel(35, 25), 0xFE010203u);
    EXPECT_EQ(f->GetPixel(39, 15), 0xFEC86432u);
    EXPECT_EQ(f->GetPixel(20, 15), 0xFE0A141Eu);
}

TEST_F(Painting, LayeredWindowKeepsUntouchedPixelsTransparent)
{
    // The left half of the image is opaque green and the right half all zero. The image is not
    // stretched, since (15,5) still reads 0 in a 40 x 30 window.
    WritePng(skins.File("bg.png"), 20, 10, [](int x, int) { return x < 10 ? 0xFF00FF00u : 0u; });
    TestDialog dlg;
    // The layered flag is set before Open creates the window, which then carries WS_EX_LAYERED.
    dlg.SetLayeredWindow(1);
    HWND h = Open(dlg, 40, 30);
    ASSERT_EQ(dlg.LoadBKImage(L"bg.png"), 1);
    Probe* p = AddProbe(dlg, 1, CRect(30, 20, 35, 25));
    p->fill = 0xFF000000; // pure black drawn by a control stays black, not transparent
    auto f = Frame(h);
    // Pixels that neither the background nor a control touched, like (25,25) below the 20 x 10
    // image, stay 0, while the control's black at (32,22) stays opaque.
    EXPECT_EQ(f->GetPixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(f->GetPixel(15, 5), 0u);
    EXPECT_EQ(f->GetPixel(25, 25), 0u);
    EXPECT_EQ(f->GetPixel(32, 22), 0xFF000000u);
    EXPECT_TRUE(ws::GetWindowExStyle(h) & WS_EX_LAYERED);
}

TEST_F(Painting, BackgroundNineGridModeStretchesTheCentreOnly)
{
    // A 9 x 9 image with 3-pixel corners in red, edges in green and the centre in blue.
    WritePng(skins.File("frame.png"), 9, 9, [](int x, int y) {
        bool edgeX = x < 3 || x >= 6, edgeY = y < 3 || y >= 6;
        return edgeX && edgeY ? 0xFFFF0000u : (edgeX || edgeY ? 0xFF00FF00u : 0xFF0000FFu);
    });
    TestDialog dlg;
    HWND h = Open(dlg, 60, 40);
    dlg.LoadBKImage(L"frame.png");
    dlg.SetBackMode(BACK_MODE_FRAME, 3);
    dlg.GetPaintManager().Invalidate();
    auto f = Frame(h);
    // Drawn over 60 x 40 with margin 3, the corners stay 3 x 3 (0..2, and 57..59 by 37..39), the
    // edges stay green along the border and the centre is blue.
    EXPECT_EQ(f->GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(f->GetPixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(f->GetPixel(57, 37), 0xFFFF0000u);
    EXPECT_EQ(f->GetPixel(30, 1), 0xFF00FF00u);
    EXPECT_EQ(f->GetPixel(1, 20), 0xFF00FF00u);
    EXPECT_EQ(f->GetPixel(30, 20), 0xFF0000FFu);
}

TEST(NineGrid, CornersAreNeverScaledAndEdgesStretchOneWay)
{
    // A 12 x 12 source: 4-pixel corners red, edges green, centre blue, framed inside a
    // 1-pixel-wide border of another frame that must never bleed in.
    ws::Surface src(14, 12);
    // Columns 0 and 13 stay yellow, and the grid drawn from columns 1..12 must never show them.
    src.Clear(0xFFFFFF00);
    for (int y = 0; y < 12; ++y)
        for (int x = 1; x < 13; ++x) {
            int lx = x - 1;
            bool ex = lx < 4 || lx >= 8, ey = y < 4 || y >= 8;
            src.SetPixel(x, y, ex && ey ? 0xFFFF0000u : (ex || ey ? 0xFF00FF00u : 0xFF0000FFu));
        }
    auto img = ws::Image::FromSurface(src);
    ws::Surface dst(50, 30);
    // Reads the 12 x 12 region starting at column 1, with 4-pixel corners, into 50 x 30. The
    // corners cover 0..3 and 46..49 by 0..3 and 26..29, and the centre covers 4..45 by 4..25.
    MRender::DrawImageFrame(&dst, img.get(), CRect(0, 0, 50, 30), 1, 0, 12, 12, 4);
    struct Probe
    {
        int x, y;
        ARGB color;
    } probes[] = {{0, 0, 0xFFFF0000},   {3, 3, 0xFFFF0000},   {4, 4, 0xFF0000FF},   {46, 0, 0xFFFF0000},
                  {49, 29, 0xFFFF0000}, {0, 26, 0xFFFF0000},  {25, 0, 0xFF00FF00},  {25, 29, 0xFF00FF00},
                  {0, 15, 0xFF00FF00},  {49, 15, 0xFF00FF00}, {25, 15, 0xFF0000FF}, {45, 25, 0xFF0000FF}};
    // Edge pixels at x 0 and 49 read red or green, never the yellow of the source's extra columns.
    for (const auto& p : probes)
        EXPECT_EQ(dst.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;
    // A destination smaller than the corners shrinks them instead of overlapping.
    ws::Surface tiny(6, 6);
    // In 6 x 6, two 4-pixel corners would overlap, yet both outer corners still read red.
    MRender::DrawImageFrame(&tiny, img.get(), CRect(0, 0, 6, 6), 1, 0, 12, 12, 4);
    EXPECT_EQ(tiny.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(tiny.GetPixel(5, 5), 0xFFFF0000u);
}

TEST(ColorHelpers, CheckAlphaColorRaisesOnlyBlack)
{
    struct Case
    {
        DWORD in, out;
    } cases[] = {{0xFF000000, 0xFF000001}, {0x00000000, 0x00000001}, {0x80000000, 0x80000001},
                 {0xFF000001, 0xFF000001}, {0xFF010000, 0xFF010000}, {0x00FFFFFF, 0x00FFFFFF}};
    // Only an all-zero colour part is changed, with its low byte raised to 1 whatever the alpha.
    // Any non-zero colour bit leaves the value alone.
    for (const auto& c : cases) {
        DWORD v = c.in;
        MRender::CheckAlphaColor(v);
        EXPECT_EQ(v, c.out);
    }
    // COLORREF keeps red in its low byte, so RGB(1,2,3) becomes 0xFF010203 with full alpha.
    // Converting back drops the 0x80 alpha.
    EXPECT_EQ(Color::FromCOLORREF(RGB(1, 2, 3)).GetValue(), 0xFF010203u);
    EXPECT_EQ(Color(0x80102030).ToCOLORREF(), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(MRender::GetOriginPoint(100, 50, 20, 10, 1, 4), CPoint(40, 20));
    EXPECT_EQ(MRender::GetOriginPoint(CRect(10, 10, 110, 60), 20, 10, 2, 8), CPoint(90, 52));
}

TEST_F(Painting, ImageCacheKeepsTheFirstFrameCount)
{
    WritePng(skins.File("strip.png"), 100, 10, [](int, int) { return 0xFF808080u; });
    TestDialog dlg;
    Open(dlg);
    auto* a = new Probe(&dlg, 1, CRect(0, 0, 10, 10), L"", 1, 1);
    auto* b = new Probe(&dlg, 2, CRect(0, 0, 10, 10), L"", 1, 1);
    // Without a paint manager, SetImage fails with 0.
    EXPECT_EQ(a->SetImage(L"strip.png", 3), 0); // no manager yet
    a->SetManager(&dlg.GetPaintManager());
    b->SetManager(&dlg.GetPaintManager());
    dlg.GetPaintManager().AddControl(1, a);
    dlg.GetPaintManager().AddControl(1, b);
    // 100 pixels in 3 frames give 33-pixel frames. b's request for 4 frames finds the cached entry
    // and keeps 3, so b is also 33 wide rather than 25.
    EXPECT_EQ(a->SetImage(L"strip.png", 3), 1);
    EXPECT_EQ(b->SetImage(L"strip.png", 4), 1);
    EXPECT_EQ(a->GetImageSize(), CSize(33, 10));
    EXPECT_EQ(b->GetImageSize(), CSize(33, 10));
    EXPECT_EQ(b->GetImageCount(), 3);
    EXPECT_EQ(a->GetSkinImage(), b->GetSkinImage()); // decoded once
    // Lookup is by exact name; a missing file changes nothing.
    EXPECT_EQ(b->SetImage(L"STRIP.png", 2), 0);
    EXPECT_EQ(b->GetImageCount(), 3);
    EXPECT_EQ(dlg.GetPaintManager().AddImgResInfo(L"strip.png", 0)->frameCount, 3);
}

TEST_F(Painting, BadImagesGiveNothing)
{
    {
        // A valid PNG signature followed by garbage.
        std::ofstream(skins.File("corrupt.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    }
    // A PNG whose header claims 20000 x 10 pixels is refused before decoding.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0,
                                  13,   'I', 'H', 'D', 'R',  0,    0,    0x4E, 0x20, 0, 0,
                                  0,    10,  8,   6,   0,    0,    0,    0,    0,    0, 0};
    std::ofstream(skins.File("huge.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(huge), sizeof huge);
    // A 16384-pixel-wide image still loads, unlike the huge header above.
    WritePng(skins.File("edge.png"), 16384, 1, [](int, int) { return 0xFF000000u; });
    EXPECT_EQ(ws::Image::LoadPng(skins.File("huge.png")), nullptr);
    EXPECT_EQ(ws::Image::LoadPng(skins.File("corrupt.png")), nullptr);
    EXPECT_EQ(ws::Image::LoadPng(skins.File("missing.png")), nullptr);
    EXPECT_NE(ws::Image::LoadPng(skins.File("edge.png")), nullptr);
    TestDialog dlg;
    HWND h = Open(dlg, 50, 50);
    // AddImgResInfo returns null for each bad name, the empty one included, and LoadBKImage
    // returns 0 for a missing file.
    for (const wchar_t* name : {L"corrupt.png", L"huge.png", L"missing.png", L""})
        EXPECT_EQ(dlg.GetPaintManager().AddImgResInfo(name, 1), nullptr);
    EXPECT_EQ(dlg.LoadBKImage(L"missing.png"), 0);
    auto f = Frame(h); // falls back to the two colours
    EXPECT_EQ(f->GetPixel(0, 0), 0xFEFF5019u);
    EXPECT_EQ(f->GetPixel(10, 10), 0xFE0A0B0Cu);
}

TEST_F(Painting, ContentChangeRebuildsOverlappingControlsAbove)
{
    TestDialog dlg;
    HWND h = Open(dlg);
    Probe* below = AddProbe(dlg, 1, CRect(10, 10, 60, 60));
    Probe* above = AddProbe(dlg, 2, CRect(50, 50, 100, 100));
    Probe* apart = AddProbe(dlg, 3, CRect(200, 10, 250, 60));
    ws::PumpMessages();
    // Each control is marked as needing an update. Updating below then clears its own flag and
    // that of above, which overlaps it at 50..60, but not the flag of apart.
    below->SetUpdate(1, 0);
    above->SetUpdate(1, 0);
    apart->SetUpdate(1, 0);
    int apartDraws = apart->draws;
    below->UpdateControl(1);
    EXPECT_EQ(below->GetUpdate(), 0);
    EXPECT_EQ(above->GetUpdate(), 0);
    EXPECT_EQ(apart->GetUpdate(), 1);
    CRect invalid;
    ASSERT_TRUE(ws::GetUpdateRect(h, invalid));
    // The window's invalid area is the union of the two overlapping rectangles, 10..100 in both
    // directions.
    EXPECT_EQ(invalid, CRect(10, 10, 100, 100));
    ws::PumpMessages();
    EXPECT_EQ(apart->draws, apartDraws); // outside the repainted rectangle
    auto f = ws::CaptureWindow(h);
    // (55,55), in the overlap, shows the Probe fill colour after the rebuild.
    EXPECT_EQ(f->GetPixel(55, 55), 0xFF3060C0u);
}

TEST_F(Painting, ZeroSizedAndMinimisedWindowsPaintNothing)
{
    TestDialog dlg;
    // A rectangle with zero width and height gives a window whose capture is 0 pixels wide.
    HWND h = dlg.Create(0, L"z", WS_POPUP, 0, CRect(10, 10, 10, 10));
    dlg.ShowWindow(SW_SHOW);
    AddProbe(dlg, 1, CRect(0, 0, 10, 10));
    ws::PumpMessages();
    EXPECT_EQ(ws::CaptureWindow(h)->Width(), 0);
    dlg.MoveWindow(CRect(10, 10, 60, 60));
    // After growing to 50 x 50 and being minimised, the window is still unpainted at (5,5).
    dlg.ShowWindow(SW_MINIMIZE);
    ws::PumpMessages();
    EXPECT_EQ(ws::CaptureWindow(h)->GetPixel(5, 5), 0u);
}

TEST_F(Painting, OverlayMessageDrawsOverControls)
{
    TestDialog dlg;
    HWND h = Open(dlg, 200, 100);
    AddProbe(dlg, 1, CRect(0, 0, 200, 100));
    // The message box spans 20..180 by 20..80 over a probe that fills the window. (5,5) lies
    // outside the box and keeps the probe's colour, (20,50) is on the outline and (24,24) is
    // inside the box's fill.
    dlg.SetMessage(L"Saving", CRect(20, 20, 180, 80), 16);
    auto f = Frame(h);
    EXPECT_EQ(f->GetPixel(5, 5), 0xFF3060C0u);
    EXPECT_EQ(f->GetPixel(20, 50), 0xFF6D6D6Du); // 2-pixel outline
    EXPECT_EQ(f->GetPixel(24, 24), 0xFF141414u);
    int white = 0;
    // The low byte is blue. More than 20 pixels brighter than 200 inside the box show that the
    // text was drawn.
    for (int y = 22; y < 78; ++y)
        for (int x = 22; x < 178; ++x)
            if ((f->GetPixel(x, y) & 0xFF) > 200) ++white;
    EXPECT_GT(white, 20); // the text
    // An empty message removes the overlay, and (24,24) shows the probe again.
    dlg.SetMessage(L"", CRect(), 16);
    f = Frame(h);
    EXPECT_EQ(f->GetPixel(24, 24), 0xFF3060C0u);
}

TEST_F(Painting, TextInTheSameFontMeasuresConsistently)
{
    FontSpec font;
    font.family = L"Segoe UI";
    font.sizePx = 14;
    // Two words with a space measure wider than twice one word and keep the same height, so the
    // widths add up while the line height does not depend on the text.
    CSize one = MRender::GetTextBounds(font, L"Korvane");
    CSize two = MRender::GetTextBounds(font, L"Korvane Korvane");
    EXPECT_GT(one.cx, 20);
    EXPECT_GT(two.cx, one.cx * 2);
    EXPECT_EQ(one.cy, two.cy);
    FontSpec unknown = font;
    unknown.family = L"No Such Font 123";
    EXPECT_GT(MRender::GetTextBounds(unknown, L"Korvane").cx, 0); // falls back, never fails
    EXPECT_TRUE(ws::FontFamilyExists(L"Segoe UI"));               // through the shipped aliases
    EXPECT_FALSE(ws::FontFamilyExists(L"No Such Font 123"));
    CRect calc(0, 0, 0, 0);
    // With no surface and DT_CALCRECT the call only measures: it returns a positive value and
    // widens calc from zero. An empty string returns 0.
    EXPECT_GT(MRender::DrawTextW(nullptr, calc, L"Hi", RGB(0, 0, 0), nullptr, DT_CALCRECT | DT_SINGLELINE),
              0);
    EXPECT_GT(calc.Width(), 0);
    EXPECT_EQ(MRender::DrawTextW(nullptr, calc, L"", RGB(0, 0, 0), nullptr, 0), 0);
}

TEST_F(Painting, ImageListIndicesAndDrawing)
{
    WritePng(skins.File("icon.png"), 8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
    MImageList list;
    std::wstring path = platform::FromUtf8(skins.File("icon.png"));
    // An empty path gives -1. The first image, id 10 with 2 frames, goes in at index 0.
    EXPECT_EQ(list.AddImage(L"", 1, 1), -1);
    EXPECT_EQ(list.AddImage(path, 10, 2), 0);
    // Inserting at 0 puts id 11 first and moves id 10 to index 1. Positions 5 and -2 lie outside
    // the two-entry list and give -1.
    EXPECT_EQ(list.InsertImage(0, path, 11, 1), 0);
    EXPECT_EQ(list.InsertImage(5, path, 12, 1), -1);
    EXPECT_EQ(list.InsertImage(-2, path, 12, 1), -1);
    EXPECT_EQ(list.GetImageCount(), 2);
    // The 8-pixel-wide file split into 2 frames gives 4-pixel frames.
    EXPECT_EQ(list.GetImageDataByID(10)->frameWidth, 4);
    EXPECT_EQ(list.GetImagePathByID(11), path);
    ws::Surface s(20, 20);
    // Index 1 is now the two-frame id 10, so only its red left frame is spread over the 20 x 20
    // rectangle.
    list.DrawItemIcon(&s, CRect(0, 0, 20, 20), 1); // frame 0 only: red all over
    EXPECT_EQ(s.GetPixel(18, 10), 0xFFFF0000u);
    list.DelAllImages();
    EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(Transitions, FadesRunBetweenTheTwoPercentages)
{
    ws::Surface dst(10, 20), src(10, 20);
    dst.Clear(0xFF000000);
    src.Clear(0xFFFFFFFF);
    // From 0 % to 100 %: the first row shows the source fully, the last not at all.
    int last = MRender::DrawVerticalTransition(&dst, &src, CRect(0, 0, 10, 20), CRect(0, 0, 10, 20), 0, 100);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(dst.GetPixel(5, 0), 0xFFFFFFFFu);
    EXPECT_EQ(dst.GetPixel(5, 19), 0xFF000000u);
    uint32_t mid = dst.GetPixel(5, 10) & 0xFF;
    EXPECT_GT(mid, 100u);
    EXPECT_LT(mid, 160u);
    ws::Surface d2(20, 10);
    d2.Clear(0xFF000000);
    // With 100 then 0, column 0 stays black and column 9 is fully white. The source is 10 wide, so
    // column 15 of the 20-wide target is left alone.
    MRender::DrawHorizontalTransition(&d2, &src, CRect(0, 0, 20, 10), CRect(0, 0, 10, 10), 100, 0);
    EXPECT_EQ(d2.GetPixel(0, 5), 0xFF000000u); // reversed order rises instead
    EXPECT_EQ(d2.GetPixel(9, 5), 0xFFFFFFFFu);
    EXPECT_EQ(d2.GetPixel(15, 5), 0xFF000000u); // beyond the source: untouched
}

TEST(Transitions, GradientUsesTheMeanAlphaAndSkipsTransparent)
{
    ws::Surface s(10, 10);
    s.Clear(0xFF000000);
    // Both colours have alpha 0, so the pixel stays black.
    MRender::DrawGradient(&s, CRect(0, 0, 10, 10), 0x00FFFFFF, 0x00FFFFFF, true, 16);
    EXPECT_EQ(s.GetPixel(5, 5), 0xFF000000u);
    MRender::DrawGradient(&s, CRect(0, 0, 10, 10), 0xFFFFFFFF, 0x00FFFFFF, true, 16); // mean alpha 127
    // White at alpha 255 and at alpha 0 averages to 127, about half white over black, so the blue
    // byte lies between 110 and 145.
    uint32_t v = s.GetPixel(5, 5) & 0xFF;
    EXPECT_GT(v, 110u);
    EXPECT_LT(v, 145u);
    MRender::DrawColor(&s, CRect(0, 0, 10, 10), 0x00FF0000); // alpha 0: nothing
    EXPECT_EQ(s.GetPixel(5, 5) & 0xFF, v);
}

// Controls that draw the same file share one decoded image; a file rewritten since is decoded
// again, and a missing one gives none.
TEST(SharedImages, OneDecodedCopyPerFileUntilItChanges)
{
    TempFolder folder;
    const std::string file = folder.File("face.png");
    ASSERT_TRUE(ws::Surface(4, 3).SavePng(file));
    const std::wstring path = platform::FromUtf8(file);
    // A second load of the same unchanged file returns the same pointer.
    ImagePtr first = MRender::LoadImageFromFile(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(MRender::LoadImageFromFile(path), first);

    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a later modification time
    ASSERT_TRUE(ws::Surface(5, 2).SavePng(file));
    // After the rewrite the path decodes again into a new 5 x 2 image, while first still holds the
    // old 4-pixel-wide one.
    ImagePtr rewritten = MRender::LoadImageFromFile(path);
    ASSERT_TRUE(rewritten);
    EXPECT_NE(rewritten, first);
    EXPECT_EQ(rewritten->Width(), 5);
    EXPECT_EQ(first->Width(), 4) << "a holder keeps what it drew";

    // A missing file yields an empty pointer.
    EXPECT_FALSE(MRender::LoadImageFromFile(platform::FromUtf8(folder.File("missing.png"))));
}

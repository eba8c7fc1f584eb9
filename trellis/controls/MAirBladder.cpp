/*
 * Shows a text balloon in a non-activating layered popup next to an anchor point, and registers a
 * BalloonHost so that balloon requests from controls reach their window's PaintManager.
 * SetAirBladderMsg measures the text, sizes and moves the window with PlaceFor and starts the hide
 * timer. Show toggles visibility, and the timer message hides the balloon again. Paint draws the
 * nine-grid skin, or a rounded rectangle when there is no skin, and then the text centred
 * vertically.
 */
#include "trellis/controls/MAirBladder.h"

#include "trellis/controls/BalloonHost.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/core/MRender.h"
#include "trellis/core/Manager.h"
#include "trellis/core/PaintManager.h"

#include <algorithm>

namespace DUI {

namespace ws = platform::ui;

namespace {

// Behind the tip skin where the window system shows no per-pixel alpha (its rounded corners).
constexpr Argb kOpaqueBehind = 0xFF181A1E;

// The buttons' balloons go to the paint manager of the window they live in.
class PaintManagerBalloons : public BalloonHost
{
public:
    // Hands the text, anchor, type and mode to the owner's manager, then asks it to show the
    // balloon for the owner's control ID. A control with no manager gets nothing.
    void Show(MControl& owner, const std::wstring& text, CPoint anchor, int type, int mode) override
    {
        if (PaintManager* manager = owner.GetManager()) {
            manager->SetAirBladderMsg(text, anchor, type, mode);
            manager->ShowAirBladder(1, int(owner.GetControlID()));
        }
    }
    void Hide(MControl& owner) override
    {
        if (PaintManager* manager = owner.GetManager()) manager->ShowAirBladder(0, int(owner.GetControlID()));
    }
};

PaintManagerBalloons g_balloons;
// The comma expression registers g_balloons as the BalloonHost during static initialisation and
// leaves true.
const bool g_installed = (BalloonHost::Set(&g_balloons), true);

} // namespace

MAirBladder::MAirBladder() = default;

HWND MAirBladder::Create(HWND owner)
{
    if (IsWindow()) return m_hWnd;
    // The window starts hidden at 1 × 1, and SetAirBladderMsg later gives it its real place.
    // WS_EX_NOACTIVATE keeps it from taking focus.
    MWindow::Create(owner, L"AirBladder Window", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, CRect(0, 0, 1, 1));
    LoadBKImage(L"img_tip_bk.png");
    LoadArrowLImage(L"img_tip_arrow_left.png");
    LoadArrowRImage(L"img_tip_arrow_right.png");
    LoadArrowTImage(L"img_tip_arrow_top.png");
    // The library's embedded face (Open Sans Semibold) is an installed font on this platform.
    m_fontFamily =
        ws::FontFamilyExists(L"Open Sans Semibold") ? L"Open Sans Semibold" : Manager::GetFontName();
    (void)g_installed;
    return m_hWnd;
}

int MAirBladder::LoadBKImage(const std::wstring& fileName)
{
    m_back = LoadSkinImage(fileName);
    return m_back ? 1 : 0;
}

int MAirBladder::LoadArrowLImage(const std::wstring& fileName)
{
    m_arrowLeft = LoadSkinImage(fileName);
    return m_arrowLeft ? 1 : 0;
}

int MAirBladder::LoadArrowRImage(const std::wstring& fileName)
{
    m_arrowRight = LoadSkinImage(fileName);
    return m_arrowRight ? 1 : 0;
}

int MAirBladder::LoadArrowTImage(const std::wstring& fileName)
{
    m_arrowTop = LoadSkinImage(fileName);
    return m_arrowTop ? 1 : 0;
}

FontSpec MAirBladder::Font() const
{
    FontSpec font;
    // An empty family, as before Create, falls back to the manager's font name.
    font.family = m_fontFamily.empty() ? Manager::GetFontName() : m_fontFamily;
    font.sizePx = kFontSize;
    return font;
}

CRect MAirBladder::PlaceFor(CPoint a, int w, int h, AIRBLADDER_TYPE type, int mode)
{
    switch (type) {
    case AIRBLADDER_BELOW_RIGHT:
        // Each case adds margins to the text size; below-right at (100, 200) for an 80 × 17 text
        // gives (100, 200, 220, 237).
        return CRect(a.x, a.y, a.x + w + 40, a.y + h + 20);
    case AIRBLADDER_LEFT_OF:
        return CRect(a.x - w - 40, a.y - 27, a.x, a.y + h - 7);
    case AIRBLADDER_BELOW:
        return CRect(a.x - 25, a.y, a.x + w + 15, a.y + h + 30);
    case AIRBLADDER_ABOVE:
        // The two halves are taken so that the width stays exactly w + 30 when it is odd: w 81
        // gives a.x − 55 to a.x + 56.
        return CRect(a.x - (w + 30) / 2, a.y - h - 20, a.x + (w + 30) - (w + 30) / 2, a.y);
    case AIRBLADDER_BESIDE:
        // As tall as the text and its 10-pixel margins, from 10 pixels above the point; a
        // balloon at a control's left edge (mode 2) opens to the left of the point.
        if (mode == 2) return CRect(a.x - w - 40, a.y - 10, a.x, a.y + h + 10);
        return CRect(a.x, a.y - 10, a.x + w + 40, a.y + h + 10);
    default:
        // No type, or an unknown one, gives an empty rectangle.
        return CRect();
    }
}

void MAirBladder::SetAirBladderMsg(const std::wstring& text, POINT anchor, AIRBLADDER_TYPE type, int mode)
{
    // Skipping an unchanged message also keeps it from restarting the hide timer, so repeating the
    // same call does not keep the balloon up.
    if (m_hasMessage && text == m_text && CPoint(anchor) == m_anchor && type == m_type && mode == m_mode)
        return;
    m_hasMessage = true;
    m_text = text;
    m_anchor = anchor;
    m_type = type;
    m_mode = mode;
    const FontSpec font = Font();
    // This is the height of one line with ascender and descender. The text height is that times
    // the line count, while the width comes from measuring the whole text.
    const CSize one = MRender::GetTextBounds(font, L"Ag");
    m_lines = 1 + int(std::count(text.begin(), text.end(), L'\n'));
    const CSize extent = ws::MeasureText(text, font, DT_LEFT);
    m_centred = m_lines == 1 || type == AIRBLADDER_ABOVE;
    const CRect place = PlaceFor(anchor, extent.cx, m_lines * one.cy, type, mode);
    // Without a window the message is still stored for later painting, but nothing is placed.
    if (!IsWindow()) return;
    MoveWindow(place, 1);
    // Balloons above the point stay until hidden; the others hide kHideAfterMs later.
    if (type != AIRBLADDER_ABOVE)
        SetTimer(kHideTimer, kHideAfterMs);
    else
        KillTimer(kHideTimer);
    InvalidateRect(nullptr, 0);
}

void MAirBladder::Show(bool show)
{
    if (!IsWindow()) return;
    const bool shown = IsWindowVisible();
    // Showing an already visible balloon does not restart its timer.
    if (show == shown) return;
    if (show) {
        if (m_type != AIRBLADDER_ABOVE) SetTimer(kHideTimer, kHideAfterMs);
        ShowWindow(SW_SHOWNA);
    } else {
        KillTimer(kHideTimer);
        ShowWindow(SW_HIDE);
    }
}

void MAirBladder::CloseWindow()
{
    Show(false);
}

void MAirBladder::Paint()
{
    auto face = BeginWholePaint(m_hWnd, kOpaqueBehind);
    if (!face) return;
    ws::Surface& s = *face;
    const CRect client = s.Bounds();
    if (m_back) {
        // The skin is inset by one pixel on the right and bottom, and its 6-pixel corners keep
        // their shape at any size.
        const CRect back(0, 0, client.Width() - 1, client.Height() - 1);
        DrawNineGrid(s, *m_back, back, CRect(0, 0, m_back->Width(), m_back->Height()), 6, 6, 6, 6);
    } else {
        DrawRoundRect(s, 0.5, 0.5, client.Width() - 1.5, client.Height() - 1.5, 6, 6, 0xF0202428, 0xFF5A616B);
    }
    if (!m_text.empty()) {
        const FontSpec font = Font();
        const int lineHeight = MRender::GetTextBounds(font, L"Ag").cy;
        const int height = m_lines * lineHeight;
        // The text is centred vertically as a block, pushed down one pixel per extra line, and
        // kept 8 pixels in from each side. Two 17-pixel lines in a 54-pixel window give top 11 and
        // bottom 47.
        const CRect text(8, (client.Height() - height) / 2 + m_lines - 1, client.Width() - 8,
                         (client.Height() - height) / 2 + m_lines - 1 + height + 2);
        ws::DrawText(s, text, m_text, font, 0xFFFFFFFF, (m_centred ? DT_CENTER : DT_LEFT) | DT_TOP);
    }
    ws::UpdateLayeredWindow(m_hWnd, s);
}

LRESULT MAirBladder::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_TIMER:
        // Show(false) also kills the timer, so it fires once.
        if (wParam == kHideTimer) Show(false);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return CallPreviousProc(msg, wParam, lParam);
    }
}

} // namespace DUI

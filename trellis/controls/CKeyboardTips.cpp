/*
 * Shows a non-activating tooltip window with up to three centred text lines over a nine-grid
 * background image. SetAirBladderMsg stores the texts and anchor, sizes the window with AutoFit,
 * places it with PlaceAtPoint and shows it without activation. Paint draws into a whole-window
 * surface and pushes it with UpdateLayeredWindow. AutoFit and Paint skip empty lines the same way,
 * so their heights agree. Create must come first; texts set before it are stored but not shown.
 */
#include "trellis/controls/CKeyboardTips.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/PopupPlacement.h"
#include "trellis/core/Manager.h"

#include <algorithm>

namespace DUI {

namespace ws = platform::ui;

namespace {
// Padding around the text block and the gap between lines, in pixels.
constexpr int kPadX = 16, kPadY = 10, kLineGap = 4;
constexpr Argb kOpaqueBehind = 0xFF181A1E;
} // namespace

HWND CKeyboardTips::Create(HWND owner)
{
    // A second call returns the existing handle without creating another window.
    if (IsWindow()) return m_hWnd;
    MWindow::Create(owner, L"KeyboardTips Window", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                    CRect(0, 0, 1, 1));
    LoadBKImage(L"img_tip_bk.png");
    return m_hWnd;
}

int CKeyboardTips::LoadBKImage(const std::wstring& fileName)
{
    m_back = LoadSkinImage(fileName);
    return m_back ? 1 : 0;
}

FontSpec CKeyboardTips::LineFont(int line) const
{
    FontSpec font;
    font.family = Manager::GetFontName();
    font.sizePx = line == 0 ? kTitleSize : kDetailSize;
    font.style = line == 0 ? FontStyleBold : FontStyleRegular;
    return font;
}

CSize CKeyboardTips::AutoFit() const
{
    int width = 0, height = 0, lines = 0;
    for (int i = 0; i < 3; ++i) {
        if (m_texts[i].empty()) continue;
        const CSize s = ws::MeasureText(m_texts[i], LineFont(i), DT_SINGLELINE);
        width = std::max(width, s.cx);
        // The gap is added before every line but the first: lines of 20 and 16 pixels give 40,
        // which becomes 60 with the vertical padding.
        height += s.cy + (lines++ ? kLineGap : 0);
    }
    return CSize(width + 2 * kPadX, height + 2 * kPadY);
}

void CKeyboardTips::SetAirBladderMsg(const std::wstring& text1, const std::wstring& text2,
                                     const std::wstring& text3, POINT anchor)
{
    // Unchanged texts and anchor, with a message already set, return early and skip the move and
    // repaint.
    if (m_hasMessage && text1 == m_texts[0] && text2 == m_texts[1] && text3 == m_texts[2] &&
        CPoint(anchor) == m_anchor)
        return;
    m_hasMessage = true;
    m_texts[0] = text1;
    m_texts[1] = text2;
    m_texts[2] = text3;
    m_anchor = anchor;
    // Before Create the texts are kept but nothing is shown.
    if (!IsWindow()) return;
    MoveWindow(PlaceAtPoint(anchor, AutoFit()), 1);
    ShowWindow(SW_SHOWNA);
    InvalidateRect(nullptr, 0);
}

void CKeyboardTips::CloseWindow()
{
    if (IsWindow()) ShowWindow(SW_HIDE);
}

void CKeyboardTips::Paint()
{
    auto face = BeginWholePaint(m_hWnd, kOpaqueBehind);
    if (!face) return;
    ws::Surface& s = *face;
    const CRect client = s.Bounds();
    if (m_back)
        DrawNineGrid(s, *m_back, CRect(0, 0, client.Width() - 1, client.Height() - 1),
                     CRect(0, 0, m_back->Width(), m_back->Height()), 6, 6, 6, 6);
    int y = kPadY;
    for (int i = 0; i < 3; ++i) {
        if (m_texts[i].empty()) continue;
        const FontSpec font = LineFont(i);
        const int h = ws::MeasureText(m_texts[i], font, DT_SINGLELINE).cy;
        // The title line is drawn white and the detail lines in a lighter grey.
        ws::DrawText(s, CRect(0, y, client.Width(), y + h), m_texts[i], font, i ? 0xFFC8CDD4 : 0xFFFFFFFF,
                     DT_CENTER | DT_SINGLELINE);
        y += h + kLineGap;
    }
    ws::UpdateLayeredWindow(m_hWnd, s);
}

LRESULT CKeyboardTips::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        Paint();
        return 0;
    }
    // Background erase is reported handled because Paint covers the whole window.
    if (msg == WM_ERASEBKGND) return 1;
    return CallPreviousProc(msg, wParam, lParam);
}

} // namespace DUI

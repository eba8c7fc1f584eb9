/*
 * Shows a borderless popup with a logo over an animated spinner and a four-state close button,
 * redrawn into a layered surface on each paint. CreateDlg loads the GIF frames and the logo,
 * creates the window and starts a timer. Every second timer tick advances m_frame, wrapping at the
 * frame count, and invalidates. Paint picks the frame, lays out the pictures and pushes the
 * surface with UpdateLayeredWindow. Mouse messages move m_closeState between normal, hover and
 * pressed, and a release that follows a press on the close rectangle destroys the window.
 */
#include "trellis/controls/LoadingWnd.h"

#include "trellis/controls/ControlDraw.h"

#include <cstring>

namespace DUI {

namespace ws = platform::ui;

namespace {
constexpr Argb kBack = 0xFF15171B;
constexpr Argb kBorder = 0xFF3A414C;
} // namespace

// A second call returns the existing handle without reloading anything. The spinner and logo are
// loaded before the window exists so the first paint can use them. The call returns 0 when
// creation fails.
HWND LoadingWnd::CreateDlg(HWND owner, CRect rect)
{
    if (IsWindow()) return m_hWnd;
    LoadGifImage(L"loading\\loading.gif");
    m_logo = LoadSkinImage(L"logo\\logo_loading.png");
    MWindow::Create(owner, L"Loading Window", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    WS_EX_TOOLWINDOW, rect);
    if (!IsWindow()) return 0;
    m_close = LoadSkinImage(L"img_sys_close.png");
    SetTimer(kTimer, kTickMs);
    return m_hWnd;
}

int LoadingWnd::LoadBKImage(const std::wstring& fileName)
{
    m_back = LoadSkinImage(fileName);
    return m_back ? 1 : 0;
}

void LoadingWnd::SetBackMode(int mode, int corner)
{
    m_backMode = mode;
    m_backCorner = corner;
}

int LoadingWnd::LoadAnimateImage(const std::wstring& fileName, int index)
{
    // Only slots 0 to 18 of m_images exist; any other index loads nothing and returns 0.
    if (index < 0 || index >= 19) return 0;
    m_images[index] = LoadSkinImage(fileName);
    return m_images[index] ? 1 : 0;
}

int LoadingWnd::LoadGifImage(const std::wstring& fileName)
{
    // Old frames are dropped first, so a failed load leaves no GIF frames and only numbered
    // pictures, if any, are drawn.
    m_gifFrames.clear();
    if (!m_gif.Load(SkinFilePath(fileName))) return 0;
    for (int i = 0; i < m_gif.Count(); ++i) {
        auto frame = std::make_unique<ws::Surface>(m_gif.Width(), m_gif.Height());
        uint8_t* data = frame->Data();
        // Rows are copied one at a time because the surface's stride may be wider than the packed
        // Width × 4 bytes of a frame row.
        for (int y = 0; y < m_gif.Height(); ++y)
            std::memcpy(data + y * frame->Stride(), m_gif.At(i).pixels.data() + size_t(y) * m_gif.Width(),
                        size_t(m_gif.Width()) * 4);
        frame->MarkDirty();
        m_gifFrames.push_back(std::move(frame));
    }
    return 1;
}

int LoadingWnd::FrameCount() const
{
    // Without GIF frames the animation still cycles through kFrameCount positions.
    return m_gifFrames.empty() ? kFrameCount : int(m_gifFrames.size());
}

void LoadingWnd::CloseWindow()
{
    if (IsWindow()) DestroyWindow();
}

CRect LoadingWnd::CloseRect() const
{
    CRect client;
    GetClientRect(client);
    // This is a kCloseSize square 6 pixels in from the top and right edges; for a 300-pixel-wide
    // client it is (270, 6, 294, 30).
    return CRect(client.right - kCloseSize - 6, 6, client.right - 6, 6 + kCloseSize);
}

void LoadingWnd::Paint()
{
    auto face = BeginWholePaint(m_hWnd, kBack);
    if (!face) return;
    ws::Surface& s = *face;
    const CRect client = s.Bounds();
    if (m_back)
        DrawNineGrid(s, *m_back, client, CRect(0, 0, m_back->Width(), m_back->Height()), m_backCorner,
                     m_backCorner, m_backCorner, m_backCorner);
    else
        DrawRoundRect(s, 0.5, 0.5, client.Width() - 1, client.Height() - 1, 10, 10, kBack, kBorder);
    // The spinner in the middle, the logo centred above it.
    const ws::Surface* anim = m_gifFrames.empty() ? nullptr : m_gifFrames[m_frame % m_gifFrames.size()].get();
    const ImagePtr picture = m_images[m_frame % 19];
    const int aw = anim ? anim->Width() : picture ? picture->Width() : 0;
    const int ah = anim ? anim->Height() : picture ? picture->Height() : 0;
    // The spinner sits 16 pixels below centre and the logo ends 12 pixels above it. A 300 × 200
    // client with a 40 × 40 frame gives ax 130 and ay 96, and a 100 × 30 logo lands at (100, 54).
    const int ax = (client.Width() - aw) / 2, ay = (client.Height() - ah) / 2 + 16;
    if (m_logo) {
        const int lx = (client.Width() - m_logo->Width()) / 2, ly = ay - m_logo->Height() - 12;
        DrawImage(s, *m_logo, CRect(lx, ly, lx + m_logo->Width(), ly + m_logo->Height()),
                  CRect(0, 0, m_logo->Width(), m_logo->Height()));
    }
    // A numbered picture for the current frame wins over the GIF frame.
    if (picture)
        DrawImage(s, *picture, CRect(ax, ay, ax + aw, ay + ah), CRect(0, 0, aw, ah));
    else if (anim)
        DrawImage(s, *anim, CRect(ax, ay, ax + aw, ay + ah), CRect(0, 0, aw, ah));
    if (m_close) {
        // The close skin is a strip of four equal frames picked by m_closeState; a 96-pixel strip
        // in hover (1) draws source x 24 to 48.
        const int fw = m_close->Width() / 4;
        DrawImage(s, *m_close, CloseRect(),
                  CRect(m_closeState * fw, 0, (m_closeState + 1) * fw, m_close->Height()));
    }
    ws::UpdateLayeredWindow(m_hWnd, s);
}

LRESULT LoadingWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt(ws::GetXParam(lParam), ws::GetYParam(lParam));
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_TIMER:
        // Other timers and odd ticks change nothing; at 18 ms per tick the frame moves every 36
        // ms.
        if (wParam == kTimer && ++m_tick % kTicksPerFrame == 0) {
            m_frame = (m_frame + 1) % FrameCount();
            InvalidateRect(nullptr, 0);
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const bool over = CloseRect().PtInRect(pt);
        // Off the button the state is normal, and a press makes it pressed, which survives moves
        // over the button. Everything else over it is hover. Leaving during a press drops the
        // state to normal, so coming back shows hover, and a release then does not close.
        const int state = !over                                        ? 0
                          : msg == WM_LBUTTONDOWN                      ? 2
                          : (msg == WM_MOUSEMOVE && m_closeState == 2) ? 2
                                                                       : 1;
        // This uses the state from before this message, so only a release that follows a press on
        // the button closes.
        const bool clicked = msg == WM_LBUTTONUP && over && m_closeState == 2;
        if (state != m_closeState) {
            m_closeState = state;
            InvalidateRect(nullptr, 0);
        }
        if (clicked) CloseWindow();
        return 0;
    }
    case WM_ERASEBKGND:
        // Returning 1 stops the default erase; Paint fills the whole surface.
        return 1;
    default:
        return CallPreviousProc(msg, wParam, lParam);
    }
}

} // namespace DUI

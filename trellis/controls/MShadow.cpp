/*
 * Draws a dialog's drop shadow in a separate layered, click-through, non-activating popup created
 * with the dialog's window as its parent. Create builds that popup, records it in the shared
 * window-to-shadow map under g_mapLock, and hooks the dialog's MWindow. The hook lets
 * OnHookedMessage re-render on moves, resizes and show changes, and detach when the dialog's
 * window is destroyed. Update places the popup from the dialog's rectangle, fills a surface with
 * either the nine-grid picture or a computed soft rectangle, and pushes it to the layered window.
 * The setters check their range, store the value, and re-render through Changed.
 */
#include "trellis/controls/MShadow.h"

#include "trellis/controls/ControlDraw.h"
#include "trellis/core/PaintManager.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace DUI {

namespace ws = platform::ui;

namespace {
std::mutex g_mapLock;
} // namespace

// Its pixels come only from UpdateLayeredWindow, so WM_PAINT just validates the area without
// drawing.
class MShadow::ShadowWindow : public MWindow
{
public:
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_PAINT) {
            ws::ValidateRect(m_hWnd);
            return 0;
        }
        return CallPreviousProc(msg, wParam, lParam);
    }

protected:
    platform::ui::WindowKind WindowKindForCreate() override { return platform::ui::WindowKind::Tooltip; }
};

MShadow::MShadow() = default;

// Removes the hook and the map entry so no hooked message or map lookup reaches a destroyed
// shadow.
MShadow::~MShadow()
{
    Detach();
}

bool MShadow::Initialize(uintptr_t, bool)
{
    return true;
}

std::map<HWND, MShadow*>& MShadow::GetShadowMap()
{
    // Shared by every shadow; Create and Detach change it only while holding g_mapLock.
    static std::map<HWND, MShadow*> map;
    return map;
}

HWND MShadow::GetShadowWnd() const
{
    return m_window ? m_window->GetSafeHwnd() : 0;
}

// Each channel is scaled by alpha / 255 with integer truncation. For example, red 200 at alpha 128
// gives 25600 / 255 = 100, stored under alpha in the top byte.
uint32_t MShadow::PreMultiply(COLORREF color, BYTE alpha)
{
    const auto pm = [alpha](uint8_t c) { return uint32_t(c) * alpha / 255; };
    return (uint32_t(alpha) << 24) | (pm(GetRValue(color)) << 16) | (pm(GetGValue(color)) << 8) |
           pm(GetBValue(color));
}

bool MShadow::Create(PaintManager* manager)
{
    // An existing window returns true at once. With showing off, disabled, or no manager or paint
    // window, it returns false.
    if (!m_show || m_disabled || !manager || !manager->GetPaintWnd() || m_window) return m_window != nullptr;
    // Without a compositor a shadow would be an opaque dark slab round the dialog.
    if (!ws::HasAlphaWindows()) return false;
    m_parent = manager->GetPaintWnd();
    m_parentWindow = manager->GetMDialog();
    m_window = std::make_unique<ShadowWindow>();
    // Starts at 1 x 1; Update gives it its real place and size.
    m_window->Create(m_parent, L"ShadowWnd", WS_POPUP, WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE,
                     CRect(0, 0, 1, 1));
    if (!m_window->IsWindow()) {
        m_window.reset();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(g_mapLock);
        // A later shadow for the same parent replaces the entry; Detach erases it only while it
        // still points at this shadow.
        GetShadowMap()[m_parent] = this;
    }
    if (m_parentWindow) m_parentWindow->AddHook(this);
    m_parentVisible = ws::IsWindowVisible(m_parent);
    Update(m_parent);
    return true;
}

// Repeating it finds nothing left to undo: the hook pointer is null, the entry is gone and the
// window is reset.
void MShadow::Detach()
{
    if (m_parentWindow) m_parentWindow->RemoveHook(this);
    m_parentWindow = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mapLock);
        auto it = GetShadowMap().find(m_parent);
        if (it != GetShadowMap().end() && it->second == this) GetShadowMap().erase(it);
    }
    m_window.reset();
    m_parent = 0;
}

void MShadow::Update(HWND parent)
{
    if (!m_window || !m_window->IsWindow() || !parent) return;
    const bool hide =
        !m_show || m_disabled || !ws::IsWindowVisible(parent) || ws::IsIconic(parent) || ws::IsZoomed(parent);
    if (hide) {
        m_window->ShowWindow(SW_HIDE);
        return;
    }
    const CRect owner = ws::GetWindowRect(parent);
    // The shadow reaches `size` beyond the dialog on every side plus the blur.
    const int grow = m_size + m_sharpness;
    CRect place = owner;
    place.OffsetRect(m_offsetX, m_offsetY);
    place.InflateRect(grow, grow);
    // A negative size can shrink the place to nothing, e.g. size -35 and sharpness 0 on a
    // 60-pixel-wide dialog.
    if (place.Width() <= 0 || place.Height() <= 0) {
        m_window->ShowWindow(SW_HIDE);
        return;
    }
    ws::Surface s(place.Width(), place.Height());
    if (m_image) {
        DrawNineGrid(s, *m_image, s.Bounds(), CRect(0, 0, m_image->Width(), m_image->Height()), m_corner.left,
                     m_corner.top, m_corner.right, m_corner.bottom);
    } else {
        // A box-blurred rectangle: alpha falls linearly over 2 x sharpness across each edge.
        const CRect solid(grow, grow, place.Width() - grow, place.Height() - grow);
        const double ramp = std::max(1, 2 * m_sharpness);
        // Coverage of the pixel centre, ramped across each edge. With sharpness 5 (ramp 10) and an
        // edge at 5, pixel 0 gets 0.05 and pixel 9 gets 0.95. With darkness 150, pixel 0 therefore
        // gets alpha lround(7.5) = 8.
        const auto cover = [ramp](int p, int lo, int hi) {
            const double c = p + 0.5;
            return std::clamp((c - (lo - ramp / 2)) / ramp, 0.0, 1.0) *
                   std::clamp(((hi + ramp / 2) - c) / ramp, 0.0, 1.0);
        };
        s.Flush();
        uint8_t* data = s.Data();
        for (int y = 0; y < s.Height(); ++y) {
            // Rows are addressed by Stride, not by width times four.
            auto* row = reinterpret_cast<uint32_t*>(data + y * s.Stride());
            const double cy = cover(y, solid.top, solid.bottom);
            for (int x = 0; x < s.Width(); ++x) {
                const double a = m_darkness * cy * cover(x, solid.left, solid.right);
                row[x] = PreMultiply(m_color, BYTE(std::lround(a)));
            }
        }
        s.MarkDirty();
    }
    m_window->MoveWindow(place, 0);
    ws::UpdateLayeredWindow(m_window->GetSafeHwnd(), s);
    // SW_SHOWNA shows the shadow without taking activation from the dialog.
    if (!m_window->IsWindowVisible()) m_window->ShowWindow(SW_SHOWNA);
}

void MShadow::OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        Update(hwnd);
        break;
    case WM_SHOWWINDOW:
        m_parentVisible = wParam != 0;
        // A hide is applied at once rather than through Update.
        if (m_window && !wParam)
            m_window->ShowWindow(SW_HIDE);
        else
            Update(hwnd);
        break;
    case WM_NCDESTROY:
        Detach();
        break;
    default:
        break;
    }
}

int MShadow::Changed()
{
    // A hidden shadow picks up new values at its next Update. The result is always 1, so each
    // setter returns 1 once it has stored its value.
    if (m_window && m_window->IsWindowVisible()) Update(m_parent);
    return 1;
}

void MShadow::ShowShadow(int show)
{
    m_show = show ? 1 : 0;
    if (m_window) Update(m_parent);
}

void MShadow::DisableShadow(int disable)
{
    m_disabled = disable ? 1 : 0;
    if (m_window) Update(m_parent);
}

int MShadow::SetSize(int size)
{
    if (size < -35 || size > 35) return 0;
    m_size = size;
    return Changed();
}

int MShadow::SetSharpness(unsigned value)
{
    if (value > 35) return 0;
    m_sharpness = int(value);
    return Changed();
}

int MShadow::SetDarkness(unsigned value)
{
    if (value > 255) return 0;
    m_darkness = int(value);
    return Changed();
}

int MShadow::SetPosition(int x, int y)
{
    if (x < -35 || x > 35 || y < -35 || y > 35) return 0;
    m_offsetX = x;
    m_offsetY = y;
    return Changed();
}

int MShadow::SetColor(COLORREF color)
{
    m_color = color;
    return Changed();
}

// A file that fails to load leaves the previous picture; a loaded picture replaces the computed
// blur in Update.
int MShadow::SetImage(const std::wstring& fileName)
{
    ImagePtr image = LoadSkinImage(fileName);
    if (!image) return 0;
    m_image = std::move(image);
    return Changed();
}

int MShadow::SetImage(unsigned)
{
    // Program resources are files on this platform: a resource id names no picture.
    return 0;
}

int MShadow::SetShadowCorner(RECT corner)
{
    if (corner.left < 0 || corner.top < 0 || corner.right < 0 || corner.bottom < 0) return 0;
    m_corner = corner;
    return Changed();
}

// Copies the look only; the show and disable flags, the window and the parent stay as they were.
int MShadow::CopyShadow(const MShadow& other)
{
    m_darkness = other.m_darkness;
    m_sharpness = other.m_sharpness;
    m_size = other.m_size;
    m_offsetX = other.m_offsetX;
    m_offsetY = other.m_offsetY;
    m_color = other.m_color;
    m_image = other.m_image;
    m_corner = other.m_corner;
    return Changed();
}

} // namespace DUI

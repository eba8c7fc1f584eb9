#pragma once
// The drop shadow of a dialog: a click-through window below the dialog showing a blurred
// silhouette (or a stretched shadow picture) that follows the dialog as it moves, resizes,
// shows and hides. Only where the window system shows per-pixel alpha; elsewhere Create
// leaves the shadow out and the setters only store their values.
#include "trellis/core/MWindow.h"

#include <map>
#include <memory>

namespace DUI {

class PaintManager;

class MShadow : public WindowHook
{
public:
    MShadow();
    ~MShadow() override;
    MShadow(const MShadow&) = delete;
    MShadow& operator=(const MShadow&) = delete;

    // Nothing to register on this platform; kept for callers that start with it.
    static bool Initialize(uintptr_t instance, bool force = false);
    // Creates the shadow for the manager's window (only when showing is on and the window
    // system composites); true when a shadow window exists afterwards.
    bool Create(PaintManager* manager);
    // Renders the shadow for the parent's current place and size.
    void Update(HWND parent);
    void ShowShadow(int show);
    int IsShowShadow() const { return m_show; }
    void DisableShadow(int disable);
    int IsDisableShadow() const { return m_disabled; }

    // Each returns 0 for a value out of its range and changes nothing.
    int SetSize(int size);            // -35 .. 35
    int SetSharpness(unsigned value); // 0 .. 35
    int SetDarkness(unsigned value);  // 0 .. 255
    int SetPosition(int x, int y);    // -35 .. 35 each
    int SetColor(COLORREF color);
    int SetImage(const std::wstring& fileName);
    int SetImage(unsigned resourceId);
    int SetShadowCorner(RECT corner);
    int CopyShadow(const MShadow& other);
    // The colour as a premultiplied 32-bit pixel of the given alpha.
    static uint32_t PreMultiply(COLORREF color, BYTE alpha);
    // Which shadow follows which window.
    static std::map<HWND, MShadow*>& GetShadowMap();

    HWND GetShadowWnd() const;
    HWND GetParentWnd() const { return m_parent; }
    int GetSize() const { return m_size; }
    int GetSharpness() const { return m_sharpness; }
    int GetDarkness() const { return m_darkness; }

    void OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    class ShadowWindow;
    void Detach();
    // Re-renders when the shadow window exists and shows.
    int Changed();

    std::unique_ptr<ShadowWindow> m_window;
    HWND m_parent = 0;
    MWindow* m_parentWindow = nullptr;
    int m_show = 1;
    int m_disabled = 0;
    bool m_parentVisible = false;
    int m_darkness = 150;
    int m_sharpness = 5;
    int m_size = 0;
    int m_offsetX = 5;
    int m_offsetY = 5;
    COLORREF m_color{0};
    ImagePtr m_image;
    CRect m_corner;
};

} // namespace DUI

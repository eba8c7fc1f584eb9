#pragma once
// Something drawn over all controls of a host window that takes input of its own: the
// in-place edit boxes. The window system here has no child windows, so an editor laid over a
// windowless control is a layer of the host window instead: the host paints it after its
// controls, hands it the keyboard (keys, characters, input-method composition) while it has
// the focus, and the mouse while the pointer is over it or a press began on it.
#include "trellis/core/Types.h"

namespace DUI {

class InplaceLayer
{
public:
    virtual ~InplaceLayer() = default;
    // Client rectangle; an empty or hidden layer is neither drawn nor hit.
    virtual CRect GetLayerRect() = 0;
    virtual bool IsLayerVisible() = 0;
    virtual void DrawLayer(HDC dc, CRect clip) = 0;
    // Non-zero when the message was taken.
    virtual LRESULT OnLayerMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The keyboard came or went (another layer took it, the window lost it, the layer was removed).
    virtual void OnLayerFocus(bool focused) = 0;
};

} // namespace DUI

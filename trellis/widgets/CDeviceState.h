#pragma once
// The connection state label of the main window: the skin picture stretched over the control
// and the title centred on one line.
#include "trellis/core/MControlFont.h"

namespace DUI {

class CDeviceState : public MControlFont
{
public:
    CDeviceState(MObject* parent, unsigned id, CRect rect, const std::wstring& title, int visible,
                 int enabled = 1);

    const wchar_t* GetClassNameW() override { return L"CDeviceState"; }
    void DrawControl(HDC dc, CRect clip) override;
};

} // namespace DUI

#pragma once
// The button page's list of the mouse's buttons: one row per button with its name and the
// function it has now. A press or release inside the list selects the row under the pointer
// (none in the gaps) and tells the owner: NOTIFY_PRESS / NOTIFY_CLICK with the row's index, or
// -1 when no row was hit. The control holds no settings: the page fills and updates it.
#include "trellis/widgets/KeyItemPanel.h"

namespace DUI {

struct MouseKeyItem
{
    std::wstring name;
    std::wstring description;
    int keyValue = 0;
};

class MouseKeyCtrl : public KeyItemPanel<MouseKeyItem>
{
public:
    static constexpr int kRowHeight = 30; // scaled
    static constexpr int kRowGap = 10;    // not scaled
    static constexpr int kNameLeft = 10;  // scaled
    static constexpr int kDescLeft = 80;  // scaled; the name ends here
    static constexpr ARGB kDefaultTextColor = 0xFFB8D3EF;

    MouseKeyCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    // Returns the new row's index.
    int AddItem(const std::wstring& name, const std::wstring& description, int keyValue);
    std::wstring GetItemKeyName(int index) { return ItemString(index, &MouseKeyItem::name); }
    std::wstring GetItemKeyDesc(int index) { return ItemString(index, &MouseKeyItem::description); }
    // The first row with this key value takes the description; always repaints.
    void SetItemKeyDesc(int keyValue, const std::wstring& description);
    // Repaints only when the name changes.
    void SetItemText(int index, const std::wstring& name) { SetItemString(index, &MouseKeyItem::name, name); }

    // Where row `index` lies, relative to the control.
    static CRect RowRect(int index, int width, float scale);
    // The row under a point relative to the control, -1 for none.
    int RowAt(CPoint local);

    const wchar_t* GetClassNameW() override { return L"MouseKeyCtrl"; }
    void DrawControl(HDC dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    int SelectUnderPointer(CPoint point);
    void OnItemsCleared() override { ClearTooltip(); }
};

} // namespace DUI

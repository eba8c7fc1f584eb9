#pragma once
// The list inside a combo box's drop-down: rows of 30 pixels; a release on a row reports
// NOTIFY_CLICK with the row and lParam 19 (the drop-down's choice).
#include "trellis/controls/RowListBox.h"

namespace DUI {

class CComboBoxList : public RowListBox
{
public:
    static constexpr int kRowHeight = 30;
    static constexpr int kChoiceTag = 19;

    CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

    int AddItem(const std::wstring& text, int data, const std::wstring& image);
    void SetHotTextColor(Color color) { m_hotText = color; }

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;

protected:
    void DrawRow(platform::ui::Surface& target, CRect row, int index, const ListItem& item,
                 bool highlighted) override;

private:
    Color m_hotText{0xFFFFFFFF};
    bool m_pressed = false;
};

} // namespace DUI

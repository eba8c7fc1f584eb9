#pragma once
// A row of selectable cards, one per report rate. A press on a card reports code 1 and its
// release code 2, each with the card's index; the owner keeps the meaning of each card in its
// key value.
#include "trellis/controls/MPanel.h"

#include <string>
#include <vector>

namespace DUI {

class ReporteCtrl : public MPanel
{
public:
    static constexpr int kCardWidth = 100;
    static constexpr int kCardPitch = 120;
    static constexpr int kFirstCardLeft = 10;

    ReporteCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    const wchar_t* GetClassNameW() override { return L"ReporteCtrl"; }

    int AddItem(const std::wstring& text, int keyValue, int colour = 0);
    void DeleteAllItems();
    int GetItemCount() const;
    void SetSelectItem(int index);
    int GetSelectItem() const { return m_selected; }
    // Selects the first item with that key value; no change when none has it.
    void SetSelectItemValue(int keyValue);
    // 0 outside the list.
    int GetItemKeyValue(int index) const;
    std::wstring GetItemKeyName(int index) const;
    // Repaints only when the text changes.
    void SetItemText(int index, const std::wstring& text);
    void SetScaleValue(float scale);
    int GetHoverItem() const { return m_hover; }
    // The card of an item (window coordinates).
    CRect GetCardRect(int index) const;

    void DrawControl(HDC dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    // A quick second click is a second press.
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override
    {
        return OnControlLButtonDown(flags, point);
    }

private:
    struct Item
    {
        std::wstring text;
        int keyValue = 0;
        int colour = 0; // kept for the owner; not drawn
    };

    int ItemAt(CPoint point) const;
    void Repaint();

    // Guards the items for the whole of each read or write.
    std::vector<Item> m_items;
    int m_hover = -1;
    int m_selected = -1;
    int m_pressed = -1;
    float m_scale = 1.0f;
};

} // namespace DUI

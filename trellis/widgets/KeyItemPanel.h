#pragma once
// What the button page's two widgets share: their items (one per mouse button, each with its
// key value), the hovered and the selected item, the scale, and a repaint after every change.
// Like every control they live on the window thread alone (the device link's steps reach them
// as calls made there), so nothing here takes a lock.
#include "trellis/controls/MPanel.h"

#include <vector>

namespace DUI {

template <class Item> class KeyItemPanel : public MPanel
{
public:
    KeyItemPanel(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
        : MPanel(parent, id, rect, visible, enabled)
    {
        SetEnableScroll(0);
    }

    void DeleteAllItems()
    {
        {
            m_items.clear();
            m_hover = m_selected = -1;
        }
        OnItemsCleared();
        Repaint();
    }
    void SetSelectItem(int index)
    {
        {
            m_selected = index;
        }
        Repaint();
    }
    int GetSelectItem()
    {
        return m_selected;
    }
    int GetHoverItem()
    {
        return m_hover;
    }
    int GetItemCount()
    {
        return int(m_items.size());
    }
    // 0 outside the list.
    int GetItemKeyValue(int index)
    {
        return Valid(index) ? m_items[size_t(index)].keyValue : 0;
    }
    void SetScaleValue(float scale)
    {
        {
            if (scale <= 0 || scale == m_scale) return;
            m_scale = scale;
        }
        Repaint();
    }
    float GetScaleValue()
    {
        return m_scale;
    }
    void SetControlRect(CRect rect) override
    {
        MPanel::SetControlRect(rect);
        Repaint();
    }

protected:
    int Append(Item item)
    {
        int index;
        m_items.push_back(std::move(item));
        index = int(m_items.size()) - 1;
        Repaint();
        return index;
    }
    // Changes one item's text field; repaints only when it changed.
    void SetItemString(int index, std::wstring Item::*field, const std::wstring& text)
    {
        {
            if (!Valid(index) || m_items[size_t(index)].*field == text) return;
            m_items[size_t(index)].*field = text;
        }
        Repaint();
    }
    std::wstring ItemString(int index, std::wstring Item::*field)
    {
        return Valid(index) ? m_items[size_t(index)].*field : std::wstring();
    }
    // Hover and selection become `item` (as a press or release inside the control decides).
    void SetHover(int item, bool select)
    {
        {
            m_hover = item;
            if (select) m_selected = item;
        }
        Repaint();
    }
    bool Valid(int index) const { return index >= 0 && index < int(m_items.size()); }
    virtual void OnItemsCleared() {}
    void Repaint() { UpdateControl(1, 0); }
    std::vector<Item> m_items;
    int m_hover = -1;
    int m_selected = -1;
    float m_scale = 1.0f;
};

} // namespace DUI

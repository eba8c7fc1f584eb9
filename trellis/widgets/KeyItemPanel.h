#pragma once
// What the button page's two widgets share: their items (one per mouse button, each with its
// key value) under a lock of their own, the hovered and the selected item, the scale, and a
// repaint after every change. The worker thread may fill them while the window draws.
#include "trellis/controls/MPanel.h"

#include <mutex>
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
            std::lock_guard<std::mutex> lock(m_lock);
            m_items.clear();
            m_hover = m_selected = -1;
        }
        OnItemsCleared();
        Repaint();
    }
    void SetSelectItem(int index)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_selected = index;
        }
        Repaint();
    }
    int GetSelectItem()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_selected;
    }
    int GetHoverItem()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_hover;
    }
    int GetItemCount()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return int(m_items.size());
    }
    // 0 outside the list.
    int GetItemKeyValue(int index)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return ValidLocked(index) ? m_items[size_t(index)].keyValue : 0;
    }
    void SetScaleValue(float scale)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (scale <= 0 || scale == m_scale) return;
            m_scale = scale;
        }
        Repaint();
    }
    float GetScaleValue()
    {
        std::lock_guard<std::mutex> lock(m_lock);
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
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_items.push_back(std::move(item));
            index = int(m_items.size()) - 1;
        }
        Repaint();
        return index;
    }
    // Changes one item's text field; repaints only when it changed.
    void SetItemString(int index, std::wstring Item::*field, const std::wstring& text)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!ValidLocked(index) || m_items[size_t(index)].*field == text) return;
            m_items[size_t(index)].*field = text;
        }
        Repaint();
    }
    std::wstring ItemString(int index, std::wstring Item::*field)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return ValidLocked(index) ? m_items[size_t(index)].*field : std::wstring();
    }
    // Hover and selection become `item` (as a press or release inside the control decides).
    void SetHover(int item, bool select)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_hover = item;
            if (select) m_selected = item;
        }
        Repaint();
    }
    bool ValidLocked(int index) const { return index >= 0 && index < int(m_items.size()); }
    virtual void OnItemsCleared() {}
    void Repaint() { UpdateControl(1, 0); }

    std::mutex m_lock;
    std::vector<Item> m_items;
    int m_hover = -1;
    int m_selected = -1;
    float m_scale = 1.0f;
};

} // namespace DUI

#pragma once
// The skinned pop-up menu: a pop-up window of MenuItem rows laid out top to bottom. The owner
// creates it at a screen point, adds items, and hears of the choice through the notification
// message posted to its window: (message, 0, chosen item id). The menu closes itself after a
// choice, on Esc, on a press outside it and when its owner loses activation; a menu made with
// new deletes itself then.
#include "trellis/controls/PopupWindow.h"

#include <vector>

namespace DUI {

class MenuItem;

class MenuWnd : public PopupWindow
{
public:
    explicit MenuWnd(MObject* parent = nullptr);

    // Its MObject part has no class name of its own.
    const wchar_t* GetClassNameW() override { return nullptr; }

    // The menu's top-left at `at` (screen), square width x width until items are added; it
    // opens to the other side of `at` where the screen ends. 1 when the window exists.
    int Create(HWND owner, CPoint at, unsigned notifyMessage, int width);
    int Create(HWND owner, CPoint at, unsigned notifyMessage);
    int Create(HWND owner, CPoint at, unsigned notifyMessage, const std::wstring& backImage, int, int,
               enumBackMode mode);

    int AddMenu(const std::wstring& text, unsigned id, const std::wstring& imageFile = L"", int = 0, int = 0);
    int AddMenu(const std::wstring& text, unsigned id, int resourceId, int, int);
    int AddSeparator(unsigned id, const std::wstring& imageFile = L"");
    // Items are addressed by their key: the text they were added with.
    void SetItemTitle(const std::wstring& key, const std::wstring& title);
    void SetItemVisible(const std::wstring& key, int visible);
    void SetItemEnable(const std::wstring& key, int enabled);
    void SetItemCheck(const std::wstring& key, int check);
    MenuItem* FindItem(const std::wstring& key);
    std::vector<MenuItem*> GetItems();
    // Lays the items out and fits the window to them.
    void SetMenuPoint();
    int SendMessageToParent(unsigned id, unsigned code, unsigned wParam, int lParam);

    void SetParent(MObject* parent) { m_pParentObject = parent; }
    MObject* GetParent() const { return m_pParentObject; }
    void SetItemFont(const std::wstring& name, int size, FontStyle style);
    void SetItemHeight(int height) { m_itemHeight = height; }
    void SetMenuWidth(int width) { m_width = width; }
    int GetMenuWidth() const { return m_width; }
    void SetIndent(int indent) { m_indent = indent; }
    void SetFrameWidth(int width) { m_frameWidth = width; }
    void SetMargins(int top, int bottom)
    {
        m_topMargin = top;
        m_bottomMargin = bottom;
    }
    void SetHoverColor(Color color) { m_hoverColor = color; }
    int SetHoverImage(const std::wstring& fileName);
    unsigned GetNotifyMessage() const { return m_notifyMessage; }

    // The row under the keyboard's choice moved to `item` (pointer or arrow keys).
    void OnItemHovered(MenuItem* item);

    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    static constexpr int kDefaultItemHeight = 25;
    static constexpr int kDefaultWidth = 300;
    static constexpr UINT kSeparatorId = UINT(-1);

private:
    MenuItem* AddItem(const std::wstring& text, unsigned id, const std::wstring& imageFile, bool separator);
    void MoveHot(int step);

    MObject* m_pParentObject;
    unsigned m_notifyMessage = 0;
    HWND m_target = 0;
    CPoint m_anchor;
    std::wstring m_fontName = L"Arial";
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyleRegular;
    int m_itemHeight = kDefaultItemHeight;
    int m_width = kDefaultWidth;
    int m_indent = 5;
    int m_frameWidth = 0;
    int m_topMargin = 6;
    int m_bottomMargin = 6;
    ImagePtr m_hoverImage;
    Color m_hoverColor{0xFF3D5350};
    std::vector<MenuWnd*> m_subMenus;
    MenuItem* m_hot = nullptr;
};

} // namespace DUI

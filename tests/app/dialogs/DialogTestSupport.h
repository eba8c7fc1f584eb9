#pragma once
// A shown owner window on the headless window system and a way to act inside a modal loop: the
// owner's timer fires while the dialog runs, and the action injects real input into the dialog.
#include "app/documents/LanguageText.h"
#include "platform/ui/SanitizerDefaults.h"
#include "trellis/core/MDialog.h"

#include <functional>
#include <vector>

namespace dialog_tests {

namespace ws = platform::ui;

class OwnerWindow : public DUI::MDialog
{
public:
    OwnerWindow()
    {
        DUI::PaintManager::SetPaintPauseMs(0);
        Create(0, L"owner", DUI::WS_POPUP, 0, DUI::CRect(100, 100, 1100, 800));
        ShowWindow(DUI::SW_SHOW);
        ws::PumpMessages();
    }
    // Runs action once the modal loop that starts next is running.
    void WhileModal(std::function<void()> action)
    {
        m_action = std::move(action);
        SetTimer(kActionTimer, 1);
    }
    // Messages of one number posted to this window (the profile pop-up's answers).
    struct Post
    {
        DUI::WPARAM wParam;
        DUI::LPARAM lParam;
    };
    void Record(unsigned message) { m_recorded = message; }
    std::vector<Post> posts;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override
    {
        if (m_recorded && msg == m_recorded) {
            posts.push_back({wParam, lParam});
            return 0;
        }
        return MDialog::OnWindowMessage(msg, wParam, lParam);
    }
    // Runs action once the window in front has this title (a nested modal box has opened).
    void WhenFront(std::wstring title, std::function<void()> action)
    {
        m_frontTitle = std::move(title);
        WhileModal(std::move(action));
    }
    void OnTimer(DUI::UINT id) override
    {
        if (id != kActionTimer) return;
        if (!m_frontTitle.empty() && ws::GetWindowText(ws::GetActiveWindow()) != m_frontTitle) return;
        m_frontTitle.clear();
        KillTimer(kActionTimer);
        ws::PumpMessages(); // the dialog's first paint
        if (auto action = std::move(m_action)) action();
    }

private:
    static constexpr DUI::UINT kActionTimer = 77;
    std::function<void()> m_action;
    unsigned m_recorded = 0;
    std::wstring m_frontTitle;
};

// The dialog window in front (the one a modal loop just showed).
inline ws::WindowId Front()
{
    return ws::GetActiveWindow();
}

inline void ClickAt(ws::WindowId window, DUI::CPoint point)
{
    ws::InjectMouseMove(window, point);
    ws::InjectMouseButton(window, point, 0, true);
    ws::InjectMouseButton(window, point, 0, false);
}

inline void PressKey(unsigned vk)
{
    ws::InjectKey(vk, true);
    ws::InjectKey(vk, false);
}

} // namespace dialog_tests

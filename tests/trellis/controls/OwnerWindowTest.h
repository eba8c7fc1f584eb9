#pragma once
// A fixture for pop-ups: a shown headless dialog (the owner) of a given client rectangle on
// screen, no pause after paints, destroyed (with everything it owns) after the test.
#include "trellis/core/MDialog.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace testing_controls {

template <class Dialog> class OwnerWindowTest : public ::testing::Test
{
protected:
    explicit OwnerWindowTest(DUI::CRect screen) : m_screen(screen) {}
    void SetUp() override
    {
        ASSERT_TRUE(platform::ui::InitWindowSystem(platform::ui::Backend::Headless));
        DUI::PaintManager::SetPaintPauseMs(0);
        ASSERT_NE(dlg.Create(0, L"owner", DUI::WS_POPUP, 0, m_screen), DUI::HWND(0));
        dlg.ShowWindow(DUI::SW_SHOW);
        platform::ui::PumpMessages();
    }
    void TearDown() override
    {
        // A test's fake clock is gone with the test body: back to the real one first.
        platform::SetClock(nullptr);
        dlg.DestroyWindow();
        platform::ui::PumpMessages();
        DUI::PaintManager::SetPaintPauseMs(15);
    }

    Dialog dlg;

private:
    DUI::CRect m_screen;
};

} // namespace testing_controls

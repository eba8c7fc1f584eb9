// The dialog host: hooks in order, the close protocol and modal loops, Tab order, window
// dragging and maximising, control timers and the shared timer.
#include "CoreTestSupport.h"
#include "ThreadWakeUps.h"

#include "platform/Clock.h"

#include <thread>

using namespace coretest;
using WindowHost = HeadlessTest;

// Creating the dialog runs the init hook once but no size hook; the first show delivers one size,
// the full 320x240 client, and with this style the caption rect also covers the whole window.
TEST_F(WindowHost, CreationCallsInitUIThenSizeOnShow)
{
    TestDialog dlg;
    HWND h = dlg.Create(0, L"t", WS_POPUP, 0, CRect(0, 0, 320, 240));
    ASSERT_NE(h, HWND(0));
    EXPECT_EQ(dlg.initCalls, 1);
    EXPECT_TRUE(dlg.sizes.empty());
    dlg.ShowWindow(SW_SHOW);
    ASSERT_EQ(dlg.sizes.size(), 1u);
    EXPECT_EQ(dlg.sizes[0], CRect(0, 0, 320, 240));
    EXPECT_EQ(dlg.GetPaintManager().GetCaptionRect(), CRect(0, 0, 320, 240));
    EXPECT_EQ(dlg.Create(0), h); // a live window is returned as it is
    // WS_POPUP alone is asked for, and the test expects the host not to add a caption or a sizing
    // frame.
    EXPECT_EQ(dlg.GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
}

// Each close action is called before ShowModal starts, so the loop finds the close already pending
// and returns its code: OK 1, Cancel and Close 2, Yes 6, No 7.
TEST_F(WindowHost, ShowModalReturnsTheCloseCode)
{
    struct Case
    {
        // Pointer to a member of MDialog that takes no arguments, called through the dialog with
        // .* below.
        void (MDialog::*action)();
        UINT expected;
    } cases[] = {{&MDialog::DoOK, 1},
                 {&MDialog::DoCancel, 2},
                 {&MDialog::DoClose, 2},
                 {&MDialog::DoYes, 6},
                 {&MDialog::DoNo, 7}};
    for (const auto& c : cases) {
        TestDialog dlg;
        dlg.Create(0, L"m", WS_POPUP, 0, CRect(0, 0, 100, 100));
        (dlg.*c.action)();
        EXPECT_EQ(dlg.ShowModal(), c.expected);
        // The modal loop destroys the window and runs the close hook exactly once, whichever
        // action ended it.
        EXPECT_FALSE(dlg.IsWindow());
        EXPECT_EQ(dlg.closes, 1);
    }
    // A dialog that was never created has nothing to run a loop on, and ShowModal gives all bits
    // set.
    TestDialog none;
    EXPECT_EQ(none.ShowModal(), 0xFFFFFFFFu);
}

TEST_F(WindowHost, SystemCloseEndsTheModalLoopWithZeroAndReenablesTheOwner)
{
    TestDialog owner;
    Open(owner);
    // The owner is disabled while the loop runs: a message handled inside the loop sees it.
    struct Watch : TestDialog
    {
        bool ownerDisabled = false;
        HWND owner = 0;
        // Records the owner's state at the moment this message is handled, which only a message
        // handled inside ShowModal can observe while the loop runs.
        LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            if (msg == WM_USER + 1) ownerDisabled = !ws::IsWindowEnabled(owner);
            return TestDialog::OnWindowMessage(msg, wParam, lParam);
        }
    };
    Watch w;
    w.owner = owner.GetSafeHwnd();
    w.Create(owner.GetSafeHwnd(), L"m", WS_POPUP, 0, CRect(0, 0, 100, 100));
    // Posted before ShowModal starts; the test expects it to be handled inside the loop, so
    // ownerDisabled tells whether the owner was disabled then.
    w.PostMessageW(WM_USER + 1);
    ws::InjectCloseRequest(w.GetSafeHwnd()); // what the window system sends for its close button
    EXPECT_EQ(w.ShowModal(), 0u);
    EXPECT_TRUE(w.ownerDisabled);
    // Once the loop has ended with the window system's close, the owner must be enabled again.
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(w.closes, 1);
}

TEST_F(WindowHost, AltF4ClosesAModalDialogWithZero)
{
    TestDialog dlg;
    dlg.Create(0, L"m", WS_POPUP, 0, CRect(0, 0, 100, 100));
    dlg.ShowWindow(SW_SHOW);
    // Left Alt down, F4 down and up, Alt up, all queued before ShowModal so the loop itself
    // receives the shortcut.
    ws::InjectKey(VK_LMENU, true);
    ws::InjectKey(VK_F4, true);
    ws::InjectKey(VK_F4, false);
    ws::InjectKey(VK_LMENU, false);
    EXPECT_EQ(dlg.ShowModal(), 0u);
    EXPECT_FALSE(dlg.IsWindow());
}

TEST_F(WindowHost, QuitInsideAModalLoopEndsTheOuterLoopToo)
{
    TestDialog dlg;
    dlg.Create(0, L"m", WS_POPUP, 0, CRect(0, 0, 100, 100));
    // The quit is already queued when the loop starts: ShowModal gives 0 and leaves the window
    // alive.
    ws::PostQuitMessage(3);
    EXPECT_EQ(dlg.ShowModal(), 0u);
    EXPECT_TRUE(dlg.IsWindow());
    MSG msg;
    EXPECT_FALSE(ws::GetMessage(msg)); // the quit was posted again for the outer loop
    EXPECT_EQ(msg.wParam, 3u);
    // The quit ended the loop without destroying the window, so the test does it.
    dlg.DestroyWindow();
}

TEST_F(WindowHost, TabMovesFocusAmongTabStopsWithWrap)
{
    TestDialog dlg;
    HWND h = Open(dlg);
    Probe* a = AddProbe(dlg, 1, CRect(0, 0, 10, 10));
    Probe* b = AddProbe(dlg, 2, CRect(20, 0, 30, 10));
    Probe* c = AddProbe(dlg, 3, CRect(40, 0, 50, 10));
    Probe* d = AddProbe(dlg, 4, CRect(60, 0, 70, 10));
    // All four are tab stops, but c is disabled and d hidden, so only a and b qualify.
    a->SetTabStop(1);
    b->SetTabStop(1);
    c->SetTabStop(1);
    d->SetTabStop(1);
    c->SetEnabled(0);
    d->SetVisible(0);
    PaintManager& pm = dlg.GetPaintManager();
    // Builds a WM_KEYDOWN for Tab and feeds it to PreTranslateMessage, which returns 1 when it
    // consumed the key; Shift is held by injecting the key around the call.
    auto tab = [&](bool shift) {
        MSG m;
        m.window = h;
        m.message = WM_KEYDOWN;
        m.wParam = VK_TAB;
        if (shift) ws::InjectKey(VK_LSHIFT, true);
        int r = dlg.PreTranslateMessage(m);
        if (shift) ws::InjectKey(VK_LSHIFT, false);
        return r;
    };
    EXPECT_EQ(tab(false), 1);
    EXPECT_EQ(pm.GetFocusControl(), a);
    EXPECT_EQ(tab(false), 1);
    EXPECT_EQ(pm.GetFocusControl(), b);
    EXPECT_EQ(tab(false), 1); // c disabled, d hidden: wraps to a
    EXPECT_EQ(pm.GetFocusControl(), a);
    EXPECT_EQ(tab(true), 1);
    EXPECT_EQ(pm.GetFocusControl(), b);
    // Tab to a (focus), to b (blur), wrap to a (focus), Shift+Tab to b (blur).
    EXPECT_EQ(a->log, (std::vector<std::wstring>{L"focus", L"blur", L"focus", L"blur"}));

    pm.SetFocusControl(nullptr);
    EXPECT_EQ(tab(true), 1); // no focus: Shift+Tab takes the last qualifying control
    EXPECT_EQ(pm.GetFocusControl(), b);

    // Nothing qualifies: Tab is not consumed.
    pm.SetFocusControl(nullptr);
    // With both remaining tab stops cleared no control qualifies, focused or not.
    a->SetTabStop(0);
    b->SetTabStop(0);
    EXPECT_EQ(tab(false), 0);
    ws::InjectKey(VK_LCONTROL, true);
    EXPECT_EQ(tab(false), 0); // Ctrl+Tab is left alone
    ws::InjectKey(VK_LCONTROL, false);
}

TEST_F(WindowHost, DraggingAFreeSpotMovesTheWindow)
{
    TestDialog dlg;
    HWND h = Open(dlg);
    // The probe covers only (0,0)-(50,50), so a press at (150,100) lands on free space.
    AddProbe(dlg, 1, CRect(0, 0, 50, 50));
    CRect before = ws::GetWindowRect(h);
    ws::InjectMouseMove(h, CPoint(150, 100));
    ws::InjectMouseButton(h, CPoint(150, 100), 0, true);
    ws::PumpMessages();
    // The drag's later positions are screen points, taken from the press point, so the window
    // moves by exactly the 40,25 the pointer went.
    CPoint start = ws::ClientToScreen(h, CPoint(150, 100));
    ws::InjectMouseMove(start + CPoint(40, 25));
    ws::InjectMouseButton(start + CPoint(40, 25), 0, false);
    ws::PumpMessages();
    CRect after = ws::GetWindowRect(h);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 25);

    // A click on a control does not move the window.
    ws::InjectMouseMove(h, CPoint(10, 10));
    ws::InjectMouseButton(h, CPoint(10, 10), 0, true);
    ws::InjectMouseMove(ws::ClientToScreen(h, CPoint(60, 60)));
    ws::InjectMouseButton(ws::ClientToScreen(h, CPoint(60, 60)), 0, false);
    ws::PumpMessages();
    EXPECT_EQ(ws::GetWindowRect(h), after);

    // With dragging off, the same free-spot drag that moved it before must leave it in place.
    dlg.EnableWndDrag(0);
    ws::InjectMouseMove(h, CPoint(150, 100));
    ws::InjectMouseButton(h, CPoint(150, 100), 0, true);
    ws::InjectMouseMove(ws::ClientToScreen(h, CPoint(190, 140)));
    ws::InjectMouseButton(ws::ClientToScreen(h, CPoint(190, 140)), 0, false);
    ws::PumpMessages();
    EXPECT_EQ(ws::GetWindowRect(h), after);
}

TEST_F(WindowHost, MaximiseFillsTheWorkAreaWithinTheMaximumSize)
{
    TestDialog dlg;
    HWND h = Open(dlg);
    // OnMaximize toggles: the first call fills the work area and the size hook gets a client rect
    // of that size.
    dlg.OnMaximize();
    ws::PumpMessages();
    EXPECT_EQ(ws::GetWindowRect(h), ws::GetWorkArea());
    EXPECT_EQ(dlg.sizes.back(), CRect(0, 0, ws::GetWorkArea().Width(), ws::GetWorkArea().Height()));
    // The second call puts back the rect Open gave it.
    dlg.OnMaximize(); // restores
    EXPECT_EQ(ws::GetWindowRect(h), CRect(100, 100, 400, 300));
    MINMAXINFO mmi;
    // The minimum size set here comes back as minTrackSize from WM_GETMINMAXINFO, and maxSize is
    // the work area's size.
    dlg.GetPaintManager().SetWindowMixSize(200, 150);
    ws::SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.minTrackSize, CPoint(200, 150));
    EXPECT_EQ(mmi.maxSize, CPoint(ws::GetWorkArea().Width(), ws::GetWorkArea().Height()));
}

TEST_F(WindowHost, CenteringFollowsTheOwnerAndStaysInTheWorkArea)
{
    TestDialog owner;
    HWND o = Open(owner); // (100, 100) - (400, 300)
    TestDialog child;
    HWND c = child.Create(o, L"c", WS_POPUP, 0, CRect(0, 0, 100, 50));
    child.CenterWindow();
    // The owner's centre is (250,200); a 100x50 child centred on it spans (200,175)-(300,225).
    EXPECT_EQ(ws::GetWindowRect(c), CRect(200, 175, 300, 225));

    const CRect work = ws::GetWorkArea();
    // The owner now runs past the work area's bottom right corner, so centring on it would push
    // the child out; it is pushed back to end at the work area's right and bottom edges.
    owner.MoveWindow(work.right - 50, work.bottom - 40, 300, 200, 0);
    child.CenterWindow(&owner);
    EXPECT_EQ(ws::GetWindowRect(c), CRect(work.right - 100, work.bottom - 50, work.right, work.bottom));

    owner.ShowWindow(SW_HIDE); // a hidden owner gives way to the work area
    child.CenterWindow();
    // Integer division, as the host's centring is expected to round down here.
    const CPoint mid(work.left + (work.Width() - 100) / 2, work.top + (work.Height() - 50) / 2);
    EXPECT_EQ(ws::GetWindowRect(c), CRect(mid.x, mid.y, mid.x + 100, mid.y + 50));
}

TEST_F(WindowHost, ControlTimersUseCyclingIdsAndRestartStoppedRecords)
{
    // Timers only fire when AdvanceMs moves the fake clock, so each pump sees an exact number of
    // due ticks.
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    TestDialog dlg;
    Open(dlg);
    Probe* p = AddProbe(dlg, 1, CRect(0, 0, 10, 10));
    Probe* q = AddProbe(dlg, 2, CRect(20, 0, 30, 10));
    PaintManager& pm = dlg.GetPaintManager();
    EXPECT_EQ(pm.SetTimer(p, 5, 100), 1);
    // A second start for the same control and id while it runs returns 0 and keeps the 100 ms
    // interval.
    EXPECT_EQ(pm.SetTimer(p, 5, 10), 0); // running: the first one stays
    // The same event id on another control is a separate timer.
    EXPECT_EQ(pm.SetTimer(q, 5, 100), 1);
    clock.AdvanceMs(100);
    ws::PumpMessages();
    EXPECT_EQ(p->ticks, 1);
    EXPECT_EQ(q->ticks, 1);
    EXPECT_EQ(pm.KillTimer(p, 5), 1);
    clock.AdvanceMs(100);
    ws::PumpMessages();
    EXPECT_EQ(p->ticks, 1);
    EXPECT_EQ(q->ticks, 2);
    EXPECT_EQ(pm.SetTimer(p, 5, 100), 1); // restarted with its old id
    clock.AdvanceMs(100);
    ws::PumpMessages();
    EXPECT_EQ(p->ticks, 2);
    // Without an event id every timer of the control stops: q ticked at 100, 200 and 300 ms and
    // nothing after the 500 ms advance.
    pm.KillTimer(p);
    pm.KillTimer(q);
    clock.AdvanceMs(500);
    ws::PumpMessages();
    EXPECT_EQ(p->ticks, 2);
    EXPECT_EQ(q->ticks, 3);
}

TEST_F(WindowHost, FirstControlTimerIdIs17)
{
    TestDialog dlg;
    HWND h = Open(dlg);
    Probe* p = AddProbe(dlg, 1, CRect(0, 0, 10, 10));
    // No clock advance is needed: the test sends WM_TIMER itself, and only the window event the
    // manager gave this timer reaches the probe.
    dlg.GetPaintManager().SetTimer(p, 1, 1000);
    // Only the manager's event 17 reaches the probe.
    ws::SendMessage(h, WM_TIMER, 16, 0);
    EXPECT_EQ(p->ticks, 0);
    ws::SendMessage(h, WM_TIMER, 17, 0);
    EXPECT_EQ(p->ticks, 1);
}

TEST_F(WindowHost, SharedTimerTicksVisibleRunningControlsOnTheWindowThread)
{
    TestDialog dlg;
    Open(dlg);
    Probe* on = AddProbe(dlg, 1, CRect(0, 0, 10, 10));
    Probe* off = AddProbe(dlg, 2, CRect(20, 0, 30, 10));
    Probe* hidden = AddProbe(dlg, 3, CRect(40, 0, 50, 10));
    // on runs and is visible, off is registered but not running, hidden runs but is not visible;
    // only on may tick.
    on->SetRunTimer(1);
    hidden->SetRunTimer(1);
    hidden->SetVisible(0);
    on->AddMTimer();
    off->AddMTimer();
    hidden->AddMTimer();
    UINT id = dlg.SetMTimer(2);
    ASSERT_NE(id, 0u);
    // The id from SetMTimer maps back to the dialog's paint manager, which is the CMTimer behind
    // it.
    EXPECT_EQ(CMTimer::GetMTimer(id), static_cast<CMTimer*>(&dlg.GetPaintManager()));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Real time here: up to 5 s of pumping until on has ticked three times.
    while (on->ticks < 3 && std::chrono::steady_clock::now() < until) {
        ws::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(on->ticks, 3);
    EXPECT_EQ(off->ticks, 0);
    EXPECT_EQ(hidden->ticks, 0);
    // After KillMTimer the manager reports the timer as not running.
    dlg.KillMTimer(id);
    EXPECT_FALSE(dlg.GetPaintManager().GetTimerIsRun(id));
    dlg.DestroyWindow(); // destroys controls while the timer thread is still alive
}

// The shared timer sleeps (paused, the timer thread without a deadline) while no control can
// use its ticks, and wakes for the first that can: registered, started, or shown again.
TEST_F(WindowHost, SharedTimerSleepsWhileNoControlCanUseItsTicks)
{
    TestDialog dlg;
    Open(dlg);
    PaintManager& manager = dlg.GetPaintManager();
    const UINT id = dlg.SetMTimer(2);
    ASSERT_NE(id, 0u);
    // Straight after SetMTimer, with no control registered, the timer is paused.
    EXPECT_TRUE(manager.IsTimerPaused(id)) << "no control registered";

    Probe* probe = AddProbe(dlg, 1, CRect(0, 0, 10, 10));
    probe->AddMTimer();
    EXPECT_TRUE(manager.IsTimerPaused(id)) << "registered, not started";
    probe->SetRunTimer(1);
    EXPECT_FALSE(manager.IsTimerPaused(id)) << "started";

    // Pumps the window thread every 2 ms until done holds or 5 s pass, then gives done's final
    // value.
    auto pumpUntil = [](auto done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            ws::PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    EXPECT_TRUE(pumpUntil([&] { return probe->ticks >= 2; }));

    dlg.ShowWindow(SW_HIDE);
    EXPECT_TRUE(pumpUntil([&] { return manager.IsTimerPaused(id); })) << "the window hidden";
    const int ticks = probe->ticks;
    // Counts the wake-ups of the thread named trellis-timer before and after a 100 ms sleep while
    // hidden.
    const long wakeUps = ThreadWakeUps("trellis-timer");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ws::PumpMessages();
    EXPECT_EQ(probe->ticks, ticks);
    // At most one wake-up is allowed across the 100 ms.
    EXPECT_LE(ThreadWakeUps("trellis-timer") - wakeUps, 1) << "a sleeping timer thread woke";

    dlg.ShowWindow(SW_SHOW);
    EXPECT_TRUE(pumpUntil([&] { return probe->ticks > ticks; })) << "shown again";
    dlg.KillMTimer(id);
    dlg.DestroyWindow();
}

namespace {

// The test never pumps a window, so these callbacks arrive from another thread: ticks is atomic
// and names is guarded by m, which the test locks to read them.
class CountingTimer : public CMTimer
{
public:
    void OnMTimer(unsigned) override { ++ticks; }
    void OnMTimer(unsigned, const std::wstring& name) override
    {
        std::lock_guard<std::mutex> lock(m);
        names.push_back(name);
    }
    std::atomic<int> ticks{0};
    std::mutex m;
    std::vector<std::wstring> names;
};

} // namespace

TEST(SharedTimer, NamedApplicationTimersAndKillBookkeeping)
{
    CountingTimer t;
    // The third argument marks an application timer, as IsAppTimer shows; the first is the
    // interval in ms, 1 here and 50 for b.
    unsigned a = t.SetTimer(1, L"app", 1);
    unsigned b = t.SetTimer(50, L"plain", 0);
    EXPECT_TRUE(t.IsAppTimer(a));
    EXPECT_FALSE(t.IsAppTimer(b));
    EXPECT_EQ(t.GetTimerName(b), L"plain");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (t.ticks < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Killing by name finds the application timer and returns 1.
    EXPECT_EQ(t.KillTimer(L"app"), 1);
    {
        std::lock_guard<std::mutex> lock(t.m);
        ASSERT_FALSE(t.names.empty());
        EXPECT_EQ(t.names.front(), L"app");
    }
    // Snapshot the count, then give 20 ms for any late tick.
    int after = t.ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(t.ticks - after, 1); // only the 50 ms timer may still tick
    EXPECT_EQ(t.KillTimer(b), 0);
    // No timer is found for b any more once KillTimer has been called on it.
    EXPECT_EQ(CMTimer::GetMTimer(b), nullptr);
}

TEST_F(WindowHost, TooltipShowsAfterTheRestDelayAndHidesWhenThePointerLeaves)
{
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    TestDialog dlg;
    HWND h = Open(dlg);
    // Probe 7 has a tooltip; probe 8, beside it, has none.
    Probe* p = AddProbe(dlg, 7, CRect(10, 10, 60, 40));
    AddProbe(dlg, 8, CRect(100, 10, 150, 40));
    p->SetTooltip(L"Saves the profile");
    PaintManager& pm = dlg.GetPaintManager();
    ws::InjectMouseMove(h, CPoint(20, 20));
    ws::PumpMessages();
    // Resting on probe 7 picks its tooltip at once, but it stays hidden until the 600 ms advance.
    EXPECT_EQ(pm.GetTooltipCtrlID(), 7);
    EXPECT_EQ(pm.GetTooltipText(), L"Saves the profile");
    EXPECT_FALSE(pm.IsTooltipShown());
    clock.AdvanceMs(600);
    ws::PumpMessages();
    EXPECT_TRUE(pm.IsTooltipShown());
    ws::InjectMouseMove(h, CPoint(120, 20)); // onto a control without a tooltip
    ws::PumpMessages();
    EXPECT_FALSE(pm.IsTooltipShown());
    // Leaving a tooltip control clears the picked control as well as hiding the tooltip.
    EXPECT_EQ(pm.GetTooltipCtrlID(), 0);
    ws::InjectMouseMove(h, CPoint(20, 20)); // back: shown again after the delay
    ws::PumpMessages();
    clock.AdvanceMs(600);
    ws::PumpMessages();
    EXPECT_TRUE(pm.IsTooltipShown());
    ws::InjectMouseMove(CPoint(5, 5)); // off the window
    ws::PumpMessages();
    EXPECT_FALSE(pm.IsTooltipShown());
}

TEST_F(WindowHost, CaretBlinksOnlyWhileItsOwnerHasTheFocus)
{
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    TestDialog dlg;
    // A 100x60 client that the black owner probe covers fully, so any white pixel is the caret.
    HWND h = Open(dlg, 100, 60);
    Probe* owner = AddProbe(dlg, 1, CRect(0, 0, 100, 60));
    owner->fill = 0xFF000000;
    owner->SetTextColor(Color(0xFFFFFFFF));
    owner->SetControlFocus(1);
    ws::SetFocus(h);
    PaintManager& pm = dlg.GetPaintManager();
    pm.CreateCaret(nullptr, 2, 16);
    pm.SetCaretPos(owner, 40, 20);
    // A 2x16 caret at (40,20): pixel (41,30) is inside it and should be white, (43,30) just past
    // its right edge stays black.
    pm.ShowCaret(1);
    ws::PumpMessages();
    auto f = ws::CaptureWindow(h);
    // The alpha byte is forced on before comparing, so only the caret's colour counts.
    EXPECT_EQ(f->GetPixel(41, 30) | 0xFF000000, 0xFFFFFFFFu);
    EXPECT_EQ(f->GetPixel(43, 30), 0xFF000000u);
    // One blink period later the caret is in its off phase; a second period brings it back.
    clock.AdvanceMs(ws::GetCaretBlinkTime());
    ws::PumpMessages();
    EXPECT_EQ(ws::CaptureWindow(h)->GetPixel(41, 30), 0xFF000000u); // off phase
    clock.AdvanceMs(ws::GetCaretBlinkTime());
    ws::PumpMessages();
    EXPECT_EQ(ws::CaptureWindow(h)->GetPixel(41, 30) | 0xFF000000, 0xFFFFFFFFu);
    // With the owner's focus gone the caret is drawn off and stays off even after five blink
    // periods.
    owner->SetControlFocus(0);
    pm.Invalidate();
    ws::PumpMessages();
    EXPECT_EQ(ws::CaptureWindow(h)->GetPixel(41, 30), 0xFF000000u);
    clock.AdvanceMs(5 * ws::GetCaretBlinkTime());
    ws::PumpMessages();
    EXPECT_EQ(ws::CaptureWindow(h)->GetPixel(41, 30), 0xFF000000u);
}

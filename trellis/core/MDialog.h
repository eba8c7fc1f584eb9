/*
 * MDialog is both a host window (MWindow) and the root object of its control tree (MObject). On
 * the window side it receives messages and hands them to hooks and then to its PaintManager. On
 * the object side it receives control notifications and repaint requests from its controls. The
 * operations section is mostly one-line forwarders to m_manager, so the dialog's controls, timers,
 * tooltips and background all live in the manager. The shadow is optional and owned by a
 * unique_ptr that stays empty until a shadow method is first called.
 */
#pragma once
// The skinned, caption-less host window in which windowless controls live. Application
// windows derive from it and override its hooks; it owns the PaintManager that holds the
// controls and does the input routing and painting.
#include "trellis/core/MWindow.h"
#include "trellis/core/PaintManager.h"

namespace DUI {

class MShadow;

class MDialog : public MWindow, public MObject
{
public:
    MDialog();
    ~MDialog() override;

    // --- MWindow ---
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(const MSG& msg) override;
    int OnInitDialog() override;
    void OnDestroyMessage(HWND hwnd) override;

    // --- MObject ---
    const wchar_t* GetClassNameW() override { return L"MDialog"; }
    // Passes a notification from a control, named by its ID and code, on to OnMessage.
    int OnBaseMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    // A control's repaint request climbs to here and is answered by the manager.
    int OnControlUpdate(CRect rect, int redraw, MControl* control) override;

    // --- hooks, in the order the host calls them ---
    virtual POINT GetAirBladderPoint(MControl* control, UINT type);
    virtual void OnMinimize();
    virtual void OnMaximize();
    // Called once from OnInitDialog with the client rect, after the manager is bound to the
    // window; controls are meant to be created here.
    virtual void InitUI(CRect client) {}
    // Called from OnSize only when the window is not minimized and the client area is larger than
    // 1x1; the caption rect is reset right after it.
    virtual void UISize(CRect client) {}
    // Receives every control notification forwarded by OnBaseMessage.
    virtual int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) { return 0; }
    // Reached through kUserCloseMessage; the default reposts it as WM_CLOSE with the same wParam
    // and lParam.
    virtual int OnUserCloseWindow(WPARAM wParam, LPARAM lParam);
    // The default rewrites the window style.
    virtual int OnCreate(void* createStruct);
    virtual int OnSize(UINT type, int cx, int cy);
    virtual int OnMouseMove(UINT flags, CPoint pt) { return 0; }
    virtual int OnMouseLeave(UINT flags, int) { return 0; }
    virtual int OnMouseHover(UINT flags, int) { return 0; }
    virtual int OnMouseWheel(UINT flags, short delta, CPoint pt) { return 0; }
    virtual int OnLButtonDown(UINT flags, CPoint pt) { return 0; }
    virtual int OnLButtonUp(UINT flags, CPoint pt) { return 0; }
    virtual int OnLButtonDblClk(UINT flags, CPoint pt) { return 0; }
    virtual int OnRButtonDown(UINT flags, CPoint pt) { return 0; }
    virtual int OnRButtonUp(UINT flags, CPoint pt) { return 0; }
    virtual int OnRButtonDblClk(UINT flags, CPoint pt) { return 0; }
    virtual int OnKeyDown(UINT vk, UINT repeat, UINT flags) { return 0; }
    virtual int OnNcHitTest(CPoint pt) { return 0; }
    virtual int OnGetMinMaxInfo(MINMAXINFO* info) { return 0; }
    virtual int OnNcCalcSize(int, void*) { return 0; }
    virtual int OnNcActivate(int active) { return 0; }
    // Return values of these and the other message hooks are discarded by OnWindowMessage; the
    // message still goes to the manager afterwards.
    virtual int OnWindowPosChanging(WINDOWPOS* pos) { return 1; }
    virtual int OnWindowPosChanged(WINDOWPOS* pos) { return 1; }
    virtual int OnPaint() { return 0; }
    virtual void OnTimer(UINT id) {}
    virtual int OnNcPaint() { return 0; }
    // Returning 1 does not consume WM_CLOSE: the manager and then the previous procedure still
    // receive it.
    virtual int OnClose() { return 1; }
    virtual int OnDestroy() { return 0; }
    // Runs from OnDestroyMessage after the manager has freed its data.
    virtual int PostNcDestroy() { return 0; }

    // --- operations ---
    MControl* CreateControl(const std::wstring& className, UINT id, CRect rect,
                            const std::wstring& title = L"", int visible = 1, int enabled = 1);
    MControl* CreateArea(const std::wstring& className, UINT id, CRect rect, const std::wstring& title = L"",
                         int visible = 1, int enabled = 1);
    // Looks up among the controls the manager holds.
    MControl* GetControl(UINT id) { return m_manager.GetControl(id); }
    std::vector<MControl*>& GetControls() { return m_manager.GetControls(); }
    void SetFocusControl(MControl* control) { m_manager.SetFocusControl(control); }
    // The returned ID is the one to give back to KillMTimer.
    UINT SetMTimer(UINT ms) { return m_manager.SetMTimer(ms); }
    void KillMTimer(UINT id) { m_manager.KillMTimer(id); }
    void DoOK();
    void DoCancel();
    void DoClose();
    void DoYes();
    void DoNo();
    void SetLayeredWindow(int layered) { m_manager.SetLayeredWindow(layered); }
    void SetBackMode(enumBackMode mode, int value) { m_manager.SetBackMode(mode, value); }
    int LoadBKImage(const std::wstring& fileName) { return m_manager.LoadBKImage(fileName); }
    int LoadBKImage(UINT id, const std::wstring& type) { return m_manager.LoadBKImage(id, type); }
    void SetScrollResID(UINT vertical, UINT horizontal) { m_manager.SetScrollResID(vertical, horizontal); }
    void EnableWndDrag(int enable) { m_manager.EnableWndDrag(enable); }
    void SetCaptionRect(CRect rect) { m_manager.SetCaptionRect(rect); }
    void SetTooltip(const std::wstring& text, CRect rect) { m_manager.SetTooltip(text, rect); }
    void ClearTooltip() { m_manager.ClearTooltip(); }
    void SetTooltipCtrlID(int id) { m_manager.SetTooltipCtrlID(id); }
    int GetTooltipCtrlID() const { return m_manager.GetTooltipCtrlID(); }
    void SetMessage(const std::wstring& text, CRect rect, int fontSize)
    {
        m_manager.SetMessage(text, rect, fontSize);
    }
    void SetProgress(int percent, const std::wstring& text, CRect rect)
    {
        m_manager.SetProgress(percent, text, rect);
    }
    // A balloon at a screen point (mode 3); a point with a zero coordinate is refused (0).
    int SetAirBladderMsg(const std::wstring& text, POINT point, int type);
    // The drop shadow (left out where the window system does not composite). The setters
    // return 0 for values out of range.
    int CreateShadow(int show, bool force = false);
    int SetSize(int size);
    int SetSharpness(unsigned sharpness);
    int SetDarkness(unsigned darkness);
    int SetPosition(int x, int y);
    int SetShadowColor(COLORREF color);
    int SetShadowImage(const std::wstring& fileName);
    void SetShadowShow(int show);
    // Null until a shadow method has been called.
    MShadow* GetShadow() const { return m_shadow.get(); }
    PaintManager& GetPaintManager() { return m_manager; }
    // Refreshed by OnInitDialog and by every OnSize that is not minimized.
    const CRect& GetCurrentClientRect() const { return m_rcClient; }

    // The close message that DoOK/DoCancel/DoYes/DoNo post.
    static constexpr UINT kUserCloseMessage = 1090;

protected:
    // Creates the shadow on first call; every shadow method goes through here.
    MShadow& Shadow();

    // Owns the control tree, so the controls live only as long as the dialog.
    PaintManager m_manager;
    CRect m_rcClient;
    std::unique_ptr<MShadow> m_shadow;
};

} // namespace DUI

#pragma once
// A number box with up and down buttons at its right end (img_spin_up.png and
// img_spin_down.png, four faces each): the buttons, the Up and Down keys and the wheel step
// the value inside its range; typed numbers are taken on Enter or when the box loses the
// keyboard. Every change of the value is reported with NOTIFY_SPIN_CHANGE (wParam = value).
#include "trellis/controls/MRichEdit.h"

namespace DUI {

struct ImgResInfo;

class CSpinButton : public MRichEdit
{
public:
    CSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    void SetRange(int minimum, int maximum);
    void GetRange(int& minimum, int& maximum) const;
    // Clamped to the range; returns the value taken.
    int SetPos(int value);
    int GetPos() const { return m_value; }
    void SetStep(int step) { m_step = step > 0 ? step : 1; }
    int GetStep() const { return m_step; }
    // 1 up, 2 down, 0 none: the button under a point.
    int ButtonAt(CPoint point) const;

    void InitControl(PaintManager* manager) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlScroll(int bar, unsigned direction, CPoint point) override;

protected:
    CRect TextRect() const override;
    void DrawFrame(HDC dc, CRect clip) override;
    bool OnBoxKeyDown(unsigned vk) override;
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;

private:
    CRect ButtonRect(int button) const;
    void Step(int direction);
    void TakeTypedValue();
    void ShowValue();

    int m_value = 0;
    int m_min = 0;
    int m_max = 100;
    int m_step = 1;
    int m_hot = 0;     // button under the pointer
    int m_pressed = 0; // button held down
    ImgResInfo* m_up = nullptr;
    ImgResInfo* m_down = nullptr;
};

} // namespace DUI

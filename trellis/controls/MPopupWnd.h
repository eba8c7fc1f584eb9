#pragma once
// The generic pop-up host: a pop-up window with its own controls that reports to a parent
// object (usually the control that opened it) through the parent's OnMessage.
#include "trellis/controls/PopupWindow.h"

namespace DUI {

class MPopupWnd : public PopupWindow
{
public:
    explicit MPopupWnd(MObject* parent = nullptr) : m_pParentObject(parent) {}

    void SetParent(MObject* parent) { m_pParentObject = parent; }
    MObject* GetParent() const { return m_pParentObject; }
    // parent->OnMessage(0, code, wParam, lParam); 0 without a parent.
    int SendMessageToParent(unsigned code, unsigned wParam, int lParam);

protected:
    MObject* m_pParentObject;
};

} // namespace DUI

#pragma once
// The drop-down of a combo box: a pop-up holding one CComboBoxList (id 88). A choice in the list
// hides and closes the drop-down and reaches the combo as OnMessage(0, NOTIFY_CLICK, row, 19)
// once the click that made it has been handled; when the drop-down is gone the combo hears
// OnMessage(0, 22, 0, 0).
#include "trellis/controls/MPopupWnd.h"

namespace DUI {

class CComboBoxList;

class CComboBoxWnd : public MPopupWnd
{
public:
    static constexpr UINT kListId = 88;
    static constexpr unsigned kClosedCode = 22;
    // Carries a choice (wParam = row) from the list's click to the combo, posted to the drop-down.
    static constexpr UINT kChoiceMessage = WM_APP + 0x3F19;

    explicit CComboBoxWnd(MObject* combo) : MPopupWnd(combo) {}

    CComboBoxList* GetList() const { return m_list; }

    void InitUI(CRect client) override;
    void UISize(CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPopupClosed() override;

private:
    CComboBoxList* m_list = nullptr;
};

} // namespace DUI

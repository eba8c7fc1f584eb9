#pragma once
// The in-place number editor of ColorButtonEx: an edit box over the button's number band.
// Enter or a click elsewhere hands the text to the button (CommitEdit, which keeps only a
// whole number), Escape closes without a change. The library installs it as the button's
// editor when it loads (ValueEditHost), unless a program installed its own.
#include "trellis/controls/CEditWnd.h"
#include "trellis/controls/ValueEditHost.h"

namespace DUI {

class ColorButtonEx;

class ValueEditWnd : public CEditWnd, private CEditWndOwner
{
public:
    explicit ValueEditWnd(ColorButtonEx& owner);

    // Opens over `clientRect` of the owner's window with `text`, all of it selected.
    bool Open(CRect clientRect, const std::wstring& text);
    void Close();

private:
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;

    ColorButtonEx& m_button;
};

// The editor host every ColorButtonEx uses by default.
class ValueEditWndHost : public ValueEditHost
{
public:
    bool Open(ColorButtonEx& owner, CRect screenRect, const std::wstring& text) override;
    void Close(ColorButtonEx& owner) override;
};

} // namespace DUI

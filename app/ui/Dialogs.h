#pragma once
// The small windows pages open: message boxes for now; the other dialogs join here.
#include <string>

namespace DUI {
class MWindow;
}

class Dialogs
{
public:
    enum Buttons
    {
        Ok = 0,
        OkCancel = 1
    };
    virtual ~Dialogs() = default;
    // Shows a modal message box over the owner; true when confirmed.
    virtual bool ShowMessageBox(const std::wstring& text, const std::wstring& title, Buttons buttons = Ok) = 0;
};

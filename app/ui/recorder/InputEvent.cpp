#include "app/ui/recorder/InputEvent.h"

std::wstring MacroButtonName(int code)
{
    switch (code) {
    case MacroButtonLeft:
        return L"LB";
    case MacroButtonRight:
        return L"RB";
    case MacroButtonMiddle:
        return L"MB";
    case MacroButtonBackward:
        return L"Backward";
    case MacroButtonForward:
        return L"Forward";
    default:
        return {};
    }
}

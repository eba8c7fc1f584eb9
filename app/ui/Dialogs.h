#pragma once
// The small windows a page or the main window opens: message boxes, the saving and DPI tips,
// the preset-colour chooser and the file dialogs. Pages reach them only through this object, so
// tests can stand in for every window with a recording double.
#include "platform/ui/Color.h"

#include <string>
#include <vector>

namespace DUI {
class MWindow;
}

// What a file dialog asks for: one filter ("Profile (*.xml)" with "*.xml"), the extension a
// name typed without one receives, and for saving whether an existing file needs a yes first.
struct FileDialogRequest
{
    enum Mode
    {
        Open,
        Save
    };
    Mode mode = Open;
    std::wstring title;
    std::wstring filterName;    // "Profile (*.xml)"
    std::wstring filterPattern; // "*.xml"
    std::wstring defaultExtension = L"xml";
    std::wstring suggestedName; // save: the name the box starts with
    std::wstring folder;        // where to start; empty = the user's home
};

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
    virtual bool ShowMessageBox(const std::wstring& text, const std::wstring& title,
                                Buttons buttons = Ok) = 0;
    // After settings went to the mouse: the saving tip, when the model's description wants it.
    virtual void ShowSavingTip() {}
    // A new DPI chosen on the mouse or the page: the DPI tip, when the description wants it.
    virtual void ShowDpiTip(int dpi) {}
    // The preset-colour chooser; 0 when it was closed without a choice.
    virtual platform::ui::ColorRef ChooseColor(platform::ui::ColorRef current) { return {}; }
    // The full path chosen, empty when the user cancelled.
    virtual std::wstring AskFile(const FileDialogRequest& request) { return {}; }
    virtual void ShowAbout() {}
    // The mouse went away or came back: the pop-ups that spoke of its state (the saving tip)
    // are put away.
    virtual void CloseTransientPopups() {}
    // The macro page's key capture: a key (or a click on its field) pressed in a small dialog;
    // false, with code 0, when nothing was captured.
    virtual bool AskMacroKey(int& code, std::wstring& name) { return false; }
};

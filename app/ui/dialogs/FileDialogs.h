#pragma once
// Open and save dialogs: the desktop's file chooser portal where the session has one, else the
// program's own dialog. Either way a saved name gets the default extension when it has none,
// and an existing file is only replaced after a yes.
#include "app/ui/Dialogs.h"

// The chosen path, empty when cancelled.
std::wstring AskFile(const FileDialogRequest& request, DUI::MWindow* owner);

#pragma once
// The desktop's own file chooser through the XDG desktop portal
// (org.freedesktop.portal.FileChooser on the session bus). The call waits for the portal's
// answer while the program's windows keep painting; the owner stays disabled meanwhile.
#include "app/ui/Dialogs.h"

#include <string>

class PortalFileChooser
{
public:
    enum class Status
    {
        Chosen,
        Cancelled,
        Unavailable // no session bus, no portal, or a portal without a file chooser
    };

    // owner: the window to keep disabled (may be null).
    Status Ask(const FileDialogRequest& request, DUI::MWindow* owner, std::wstring& path);

    // How long a portal may take to start and answer the call itself (not the user's choice).
    static constexpr int kCallTimeoutMs = 25000;
};

#include "app/ui/dialogs/FileDialogs.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/CUIMessageBox.h"
#include "app/ui/dialogs/FileDialogModel.h"
#include "app/ui/dialogs/PortalFileChooser.h"
#include "app/ui/dialogs/TrellisFileDlg.h"
#include "platform/Text.h"

#include <filesystem>

namespace {

constexpr int kReplaceText = 646;

} // namespace

std::wstring AskFile(const FileDialogRequest& request, DUI::MWindow* owner)
{
    std::wstring chosen;
    switch (PortalFileChooser().Ask(request, owner, chosen)) {
    case PortalFileChooser::Status::Cancelled:
        return {};
    case PortalFileChooser::Status::Unavailable: {
        TrellisFileDlg dialog(request);
        return dialog.Run(owner); // asks before replacing by itself
    }
    case PortalFileChooser::Status::Chosen:
        break;
    }
    if (request.mode == FileDialogRequest::Open) return chosen;
    // The portal asked about the name as typed; with the extension added it may name another
    // file, which needs its own question.
    const std::string typed = platform::ToUtf8(chosen);
    const std::string path = FileDialogModel::WithExtension(typed, request.defaultExtension);
    std::error_code error;
    if (path != typed && std::filesystem::exists(path, error) &&
        ShowMessageBox(LanguageText(kReplaceText), owner, platform::FromUtf8(path),
                       CUIMessageBox::Confirmation) != CUIMessageBox::ResultOk)
        return {};
    return platform::FromUtf8(path);
}

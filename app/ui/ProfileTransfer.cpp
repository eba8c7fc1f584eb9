#include "app/ui/ProfileTransfer.h"

#include "app/documents/ExchangeFiles.h"
#include "app/documents/LanguageText.h"
#include "app/ui/Dialogs.h"
#include "platform/Text.h"

#include <fstream>

namespace {

constexpr int kImportText = 26;
constexpr int kExportText = 27;
constexpr int kUnreadableText = 640;
constexpr int kNotAProfileText = 641;
constexpr int kWriteFailedText = 642;

FileDialogRequest ProfileRequest(FileDialogRequest::Mode mode, const std::wstring& suggestedName)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = LanguageText(mode == FileDialogRequest::Open ? kImportText : kExportText);
    request.filterName = mode == FileDialogRequest::Open ? L"MouseKey (*.xml)" : L"Profile (*.xml)";
    request.filterPattern = L"*.xml";
    request.defaultExtension = L"xml";
    std::wstring name = suggestedName;
    for (wchar_t& c : name)
        if (c == L'/') c = L'_'; // a profile name is one file name, never a folder path
    request.suggestedName = name.empty() ? std::wstring() : name + L".xml";
    return request;
}

} // namespace

ProfileTransfer::Outcome ProfileTransfer::Import(int currentProfile, bool hasLighting)
{
    const std::wstring path = m_dialogs.AskFile(ProfileRequest(FileDialogRequest::Open, L""));
    if (path.empty()) return Cancelled;
    const std::string file = platform::ToUtf8(path);
    Outcome outcome = Done;
    if (!std::ifstream(file, std::ios::binary).good())
        outcome = Unreadable;
    else if (!ImportProfile(file, currentProfile, hasLighting))
        outcome = NotAProfile;
    Report(outcome, kImportText);
    return outcome;
}

ProfileTransfer::Outcome ProfileTransfer::Export(int profile, int currentProfile,
                                                 const std::wstring& shownName, bool hasLighting)
{
    const std::wstring path = m_dialogs.AskFile(ProfileRequest(FileDialogRequest::Save, shownName));
    if (path.empty()) return Cancelled;
    const Outcome outcome =
        ExportProfile(platform::ToUtf8(path), profile, currentProfile, shownName, hasLighting) ? Done
                                                                                               : WriteFailed;
    Report(outcome, kExportText);
    return outcome;
}

void ProfileTransfer::Report(Outcome outcome, int titleText)
{
    int text = 0;
    switch (outcome) {
    case Unreadable:
        text = kUnreadableText;
        break;
    case NotAProfile:
        text = kNotAProfileText;
        break;
    case WriteFailed:
        text = kWriteFailedText;
        break;
    default:
        return;
    }
    m_dialogs.ShowMessageBox(LanguageText(text), LanguageText(titleText), Dialogs::Ok);
}

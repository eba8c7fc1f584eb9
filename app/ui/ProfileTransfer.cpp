/*
 * Runs profile import and export for the profile pop-up. Each asks the user for an .xml file
 * through the Dialogs seam, hands the path as UTF-8 to ImportProfile or ExportProfile, and maps
 * the resulting ExchangeError to an Outcome. Report then shows one message box for any failure. An
 * empty path from the dialog means Cancelled, and nothing else runs. A successful import with
 * adjustments gets a second box listing them.
 */
#include "app/ui/ProfileTransfer.h"

#include "app/documents/ExchangeFiles.h"
#include "app/documents/LanguageText.h"
#include "app/ui/Dialogs.h"
#include "platform/Text.h"

#include <filesystem>

namespace {

constexpr int kImportText = 26;
constexpr int kExportText = 27;
constexpr int kUnreadableText = 640;
constexpr int kNotAProfileText = 641;
constexpr int kWriteFailedText = 642;
constexpr int kStoreFailedText = 651;

ProfileTransfer::Outcome OutcomeOf(ExchangeError error)
{
    // File access errors become Unreadable and content errors become NotAProfile. The final return
    // covers any value outside the listed enumerators.
    switch (error) {
    case ExchangeError::None:
        return ProfileTransfer::Done;
    case ExchangeError::Missing:
    case ExchangeError::NotAFile:
    case ExchangeError::TooLarge:
    case ExchangeError::Unreadable:
        return ProfileTransfer::Unreadable;
    case ExchangeError::Malformed:
    case ExchangeError::WrongKind:
    case ExchangeError::Nothing:
        return ProfileTransfer::NotAProfile;
    case ExchangeError::Store:
        return ProfileTransfer::StoreFailed;
    case ExchangeError::Write:
        return ProfileTransfer::WriteFailed;
    }
    return ProfileTransfer::WriteFailed;
}

FileDialogRequest ProfileRequest(FileDialogRequest::Mode mode, const std::wstring& suggestedName)
{
    FileDialogRequest request;
    request.mode = mode;
    // Open gets the import title and filter name, Save gets the export ones, and both filter on
    // *.xml.
    request.title = LanguageText(mode == FileDialogRequest::Open ? kImportText : kExportText);
    request.filterName = mode == FileDialogRequest::Open ? L"MouseKey (*.xml)" : L"Profile (*.xml)";
    request.filterPattern = L"*.xml";
    request.defaultExtension = L"xml";
    std::wstring name = suggestedName;
    // Example: "Work/Play" is suggested as "Work_Play.xml". An empty name suggests no file name at
    // all.
    for (wchar_t& c : name)
        if (c == L'/') c = L'_'; // a profile name is one file name, never a folder path
    request.suggestedName = name.empty() ? std::wstring() : name + L".xml";
    return request;
}

} // namespace

ProfileTransfer::Outcome ProfileTransfer::Import(int currentProfile, bool hasLighting,
                                                 const std::vector<KeyAssignmentRecord>& factoryButtons)
{
    // An import suggests no file name.
    const std::wstring path = m_dialogs.AskFile(ProfileRequest(FileDialogRequest::Open, L""));
    if (path.empty()) return Cancelled;
    const std::string file = platform::ToUtf8(path);
    ExchangeReport report;
    const bool imported = ImportProfile(file, currentProfile, hasLighting, nullptr, &report, factoryButtons);
    // A failed import whose report still says None is counted as Malformed. It then reports
    // NotAProfile, where OutcomeOf(None) would have given Done.
    const Outcome outcome =
        imported ? Done
                 : OutcomeOf(report.error == ExchangeError::None ? ExchangeError::Malformed : report.error);
    // For Done and Cancelled, Report shows nothing.
    Report(outcome, kImportText, file);
    // The box starts with the file's name, followed by one adjustment note per line.
    if (imported && !report.adjustments.empty()) {
        // Taken, but not all as the file had it: the user is told what differs.
        std::wstring text = platform::FromUtf8(std::filesystem::path(file).filename().string());
        for (const std::string& note : report.adjustments)
            text += L"\n" + platform::FromUtf8(note);
        m_dialogs.ShowMessageBox(text, LanguageText(kImportText), Dialogs::Ok);
    }
    return outcome;
}

ProfileTransfer::Outcome ProfileTransfer::Export(int profile, int currentProfile,
                                                 const std::wstring& shownName, bool hasLighting)
{
    const std::wstring path = m_dialogs.AskFile(ProfileRequest(FileDialogRequest::Save, shownName));
    if (path.empty()) return Cancelled;
    const std::string file = platform::ToUtf8(path);
    ExchangeReport report;
    const bool exported = ExportProfile(file, profile, currentProfile, shownName, hasLighting, &report);
    // In the same way, a failed export with no error recorded counts as WriteFailed.
    const Outcome outcome =
        exported ? Done
                 : OutcomeOf(report.error == ExchangeError::None ? ExchangeError::Write : report.error);
    Report(outcome, kExportText, file);
    return outcome;
}

void ProfileTransfer::Report(Outcome outcome, int titleText, const std::string& file)
{
    int text = 0;
    switch (outcome) {
    case Unreadable:
        text = kUnreadableText;
        break;
    case NotAProfile:
        text = kNotAProfileText;
        break;
    case StoreFailed:
        text = kStoreFailedText;
        break;
    case WriteFailed:
        text = kWriteFailedText;
        break;
    // Done and Cancelled end here without a box.
    default:
        return;
    }
    // The file's own name tells the user which file was meant.
    const std::wstring name = platform::FromUtf8(std::filesystem::path(file).filename().string());
    m_dialogs.ShowMessageBox(LanguageText(text) + L"\n" + name, LanguageText(titleText), Dialogs::Ok);
}

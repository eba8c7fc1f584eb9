/*
 * Keeps the state of the program's own file dialog: the request, its filter as a UTF-8 glob, the
 * current folder and that folder's sorted listing. SetFolder checks that a folder can be opened
 * before changing anything, then calls Reload to rebuild the entries. GoUp and Accept move between
 * folders through SetFolder, and Accept also turns a typed name into a chosen path for open or
 * save. AskFile uses WithExtension too, so both dialogs add extensions the same way.
 */
#include "app/ui/dialogs/FileDialogModel.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fnmatch.h>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // A missing or empty HOME falls back to the root.
    return home && *home ? home : "/";
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    // The error_code overload turns failures (a missing path, no permission) into false instead of
    // an exception.
    return fs::is_directory(path, error);
}

} // namespace

FileDialogModel::FileDialogModel(const FileDialogRequest& request)
    : m_request(request), m_pattern(platform::ToUtf8(request.filterPattern))
{
    // An empty filter matches every file.
    if (m_pattern.empty()) m_pattern = "*";
    const std::string start = request.folder.empty() ? HomeFolder() : platform::ToUtf8(request.folder);
    // Tries the requested folder, then home, then the root.
    if (!SetFolder(start) && !SetFolder(HomeFolder())) SetFolder("/");
}

bool FileDialogModel::SetFolder(const std::string& folder)
{
    std::error_code error;
    // weakly_canonical resolves "." and "..": "/home/a/../b" becomes "/home/b". A failure in
    // either call leaves error set and the folder is refused.
    fs::path path = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error || !IsFolder(path)) return false;
    // Opening the folder once rejects an unreadable one before m_folder changes.
    fs::directory_iterator probe(path, fs::directory_options::skip_permission_denied, error);
    if (error) return false;
    m_folder = path.string();
    Reload();
    return true;
}

void FileDialogModel::Reload()
{
    std::vector<Entry> folders, files;
    std::error_code error;
    for (fs::directory_iterator it(m_folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue; // hidden, as desktop file dialogs show them
        std::error_code kindError;
        // A directory-status error counts the entry as a file, which is then matched against the
        // filter; folders are never filtered.
        if (it->is_directory(kindError))
            folders.push_back({name, true});
        else if (fnmatch(m_pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            files.push_back({name, false});
    }
    const auto byName = [](const Entry& a, const Entry& b) {
        // strcasecmp ignores ASCII case only, comparing the remaining bytes as they are.
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    m_entries.clear();
    // Only the root has no relative part, so ".." heads every listing except the root's.
    if (fs::path(m_folder).has_relative_path()) m_entries.push_back({"..", true});
    m_entries.insert(m_entries.end(), folders.begin(), folders.end());
    m_entries.insert(m_entries.end(), files.begin(), files.end());
}

bool FileDialogModel::GoUp()
{
    const fs::path parent = fs::path(m_folder).parent_path();
    // At "/" the parent equals the folder itself, so GoUp returns false there.
    return parent != fs::path(m_folder) && SetFolder(parent.string());
}

std::string FileDialogModel::WithExtension(const std::string& path, const std::wstring& extension)
{
    if (extension.empty()) return path;
    const std::string name = fs::path(path).filename().string();
    const size_t dot = name.rfind('.');
    // A name that already has an extension is kept as is: "a.txt" stays. A leading dot does not
    // count, so ".cfg" becomes ".cfg.xml" for "xml".
    if (dot != std::string::npos && dot > 0 && dot + 1 < name.size()) return path;
    // "a" becomes "a.xml", and "a." also becomes "a.xml" because no second dot is added.
    return (name.empty() || name.back() != '.' ? path + "." : path) + platform::ToUtf8(extension);
}

FileDialogModel::Accepted FileDialogModel::Accept(const std::wstring& typed, std::string& path)
{
    std::string name = platform::ToUtf8(typed);
    // Only trailing spaces and tabs are trimmed; leading ones stay part of the name.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    if (name.empty()) return Accepted::Invalid;
    if (name == "..") return GoUp() ? Accepted::EnteredFolder : Accepted::Invalid;
    // "~/x" becomes the home folder followed by "/x".
    if (name[0] == '~') name = HomeFolder() + name.substr(1);
    fs::path full = name[0] == '/' ? fs::path(name) : fs::path(m_folder) / name;
    // A name that is a folder is entered in either mode.
    if (IsFolder(full)) return SetFolder(full.string()) ? Accepted::EnteredFolder : Accepted::Invalid;
    std::error_code error;
    if (m_request.mode == FileDialogRequest::Open) {
        if (!fs::is_regular_file(full, error)) return Accepted::Invalid;
        path = full.string();
        return Accepted::Chosen;
    }
    path = WithExtension(full.string(), m_request.defaultExtension);
    // A save is refused when its parent folder does not exist, or when the name with its extension
    // is itself a folder.
    if (!IsFolder(fs::path(path).parent_path())) return Accepted::Invalid;
    if (IsFolder(path)) return Accepted::Invalid;
    // An existing file is not replaced here: NeedsOverwrite leaves the question to the caller.
    return fs::exists(path, error) ? Accepted::NeedsOverwrite : Accepted::Chosen;
}

#pragma once
// What the program's own file dialog shows and decides, without any window: the current folder,
// its sub-folders and the files that match the filter, and what a typed or chosen name means
// (enter a folder, choose a file, ask before replacing one, or nothing).
#include "app/ui/Dialogs.h"

#include <string>
#include <vector>

class FileDialogModel
{
public:
    struct Entry
    {
        std::string name; // ".." for the parent folder
        bool folder = false;
    };
    enum class Accepted
    {
        Chosen,         // path holds the file
        EnteredFolder,  // the name was a folder; the list shows it now
        NeedsOverwrite, // save: path exists and needs a yes first
        Invalid         // nothing to do (empty name, missing file when opening, unreadable folder)
    };

    explicit FileDialogModel(const FileDialogRequest& request);

    // Shows folder; false (and nothing changes) when it cannot be listed.
    bool SetFolder(const std::string& folder);
    const std::string& Folder() const { return m_folder; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool GoUp();
    // Acts on a name typed or chosen: relative to the folder, or absolute, "~" for home.
    Accepted Accept(const std::wstring& name, std::string& path);
    const FileDialogRequest& Request() const { return m_request; }

    // The name with the default extension added when it has none (a final ".xml" or any other).
    static std::string WithExtension(const std::string& path, const std::wstring& extension);

private:
    void Reload();

    FileDialogRequest m_request;
    std::string m_pattern;
    std::string m_folder;
    std::vector<Entry> m_entries;
};

#pragma once
// Profile import and export from the profile pop-up: the file dialog, the exchange file, and a
// message box for every failure. A cancelled dialog or a failed read changes nothing in the
// store; a failed write leaves any existing file as it was.
#include <string>
#include <vector>

#include "app/store/KeyAssignmentRecord.h"

class Dialogs;

class ProfileTransfer
{
public:
    enum Outcome
    {
        Done,
        Cancelled,
        Unreadable,  // missing or unreadable file
        NotAProfile, // not XML, another kind of document, or nothing in it
        StoreFailed, // the settings database could not take it
        WriteFailed
    };

    explicit ProfileTransfer(Dialogs& dialogs) : m_dialogs(dialogs) {}

    // Imports a chosen file into currentProfile (renamed after the file). factoryButtons: the
    // model's factory button functions, so that no import leaves the mouse without a left click.
    // What the import left out or changed is listed in a message box.
    Outcome Import(int currentProfile, bool hasLighting,
                   const std::vector<KeyAssignmentRecord>& factoryButtons = {});
    // Exports profile (its key assignments) and currentProfile's other settings under shownName.
    Outcome Export(int profile, int currentProfile, const std::wstring& shownName, bool hasLighting);

private:
    void Report(Outcome outcome, int titleText, const std::string& file);

    Dialogs& m_dialogs;
};

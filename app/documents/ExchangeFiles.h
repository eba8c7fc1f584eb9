#pragma once
// The exchange files a user saves and loads: a profile (key assignments, lighting, DPI levels
// and performance settings), one macro, or all macros. The operations take the file path; the
// file dialogs belong to the window. Every write goes through the settings store of the
// selected model; a file that cannot be read changes nothing and is never written to.
#include <string>
#include <vector>

#include "app/store/KeyAssignmentRecord.h"

class DocumentObserver;

// Why an export or import did not happen, one cause each.
enum class ExchangeError
{
    None,
    Missing,    // the file does not exist
    NotAFile,   // a folder
    TooLarge,   // larger than an import reads
    Unreadable, // no permission, read error
    Malformed,  // empty or not well-formed XML
    WrongKind,  // a document, but not the kind asked for
    Nothing,    // a document of the right kind that holds nothing to import
    Store,      // the settings database could not take it (busy, damaged, ...)
    Write,      // the export could not be written
};

// What an export or import did: the cause and a one-line message naming the file when it
// failed, and the values an import had to change or leave out to fit their ranges. An import
// that fails changes nothing.
struct ExchangeReport
{
    ExchangeError error = ExchangeError::None;
    std::string message;
    std::vector<std::string> adjustments;
};

// Writes the profile file: the key assignments of `profile`, and the lighting (when the model
// has lighting), DPI levels and performance settings of `currentProfile`, under `profileName`.
bool ExportProfile(const std::string& path, int profile, int currentProfile, const std::wstring& profileName,
                   bool hasLighting, ExchangeReport* report = nullptr);

// Reads a profile file into `currentProfile`, all of it in one transaction: renames it after
// the file (its name without the folder and the last four characters), replaces its key
// assignments, updates the lighting records it has (when the model has lighting) and sets
// the DPI and performance settings the file carries; then asks for the whole profile to be
// written to the mouse (task 5). Values outside their ranges are clamped or left out and
// listed in the report, and so are elements the import does not know and names with control
// characters (removed). False, with nothing changed, when the file cannot be read, is not a
// profile file, carries no settings or the store cannot take it.
// factoryButtons: the model's factory button functions. Key items that would leave no button
// with a left click are left out (and listed), so the factory left click stays.
bool ImportProfile(const std::string& path, int currentProfile, bool hasLighting,
                   DocumentObserver* observer = nullptr, ExchangeReport* report = nullptr,
                   const std::vector<KeyAssignmentRecord>& factoryButtons = {});

// The single-macro file of macro `macroId`; false when there is no such macro or it cannot be saved.
bool ExportMacro(const std::string& path, int macroId, ExchangeReport* report = nullptr);
// The all-macros file of every macro in row id order.
bool ExportAllMacros(const std::string& path, ExchangeReport* report = nullptr);

// Creates a new macro, with its events, from a single-macro file in one transaction; its
// id, 0 when nothing was created.
int ImportMacro(const std::string& path, DocumentObserver* observer = nullptr,
                ExchangeReport* report = nullptr);
// Creates one new macro per `macro_item` of an all-macros file, all in one transaction, and
// appends their ids. False, with nothing created, when the file cannot be read, is not an
// all-macros file, holds no macro or the store cannot take it.
bool ImportAllMacros(const std::string& path, std::vector<int>& newIds, DocumentObserver* observer = nullptr,
                     ExchangeReport* report = nullptr);

// The profile name an import gives: the file name without its folder and last four characters.
std::wstring ProfileNameFromFile(const std::string& path);

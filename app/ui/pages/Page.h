#pragma once
// The contract every page of the main window keeps. A page creates its controls on its panel,
// lays them out when the window's size changes, fills them from the store and the session,
// answers the control notifications it owns and re-reads its texts when the language changes.
//
// Adding a page: derive from Page in its own pages/<Name>Page.{h,cpp}, and add one row to the
// page table of MainWindowControls.cpp.
#include "trellis/controls/MTabLayout.h"

class SettingsStore;
class DeviceTaskWorker;
struct DeviceSession;
class Dialogs;
class DesktopShell;

// What the main window lets a page do to the window itself.
class MainWindowNav
{
public:
    virtual ~MainWindowNav() = default;
    // Leaves the settings page for the view under it.
    virtual void CloseSettingsPage() = 0;
    // Shows the pages of the device chosen on the home page's list.
    virtual void ChooseListedDevice() = 0;
    // The macros were added, renamed or deleted: the pages that list them list them afresh.
    virtual void MacrosChanged() {}
};

// Handed to every page; never looked up through globals.
struct PageContext
{
    SettingsStore& store;
    DeviceTaskWorker& worker; // pages store a setting, then Enqueue(task)
    DeviceSession& session;
    Dialogs& dialogs;
    DesktopShell& shell;
    MainWindowNav& nav;
};

class Page
{
public:
    virtual ~Page() = default;
    // Creates the page's controls on its panel (window coordinates, as every control has).
    virtual void Build(DUI::MTabLayout& panel, PageContext& context) = 0;
    // Places the controls inside the panel's rectangle; scale = client height / 788.
    virtual void Layout(const DUI::CRect& client, float scale) = 0;
    // Fills the controls from the store and the session.
    virtual void Load() = 0;
    // True when the id is this page's (the notification is then handled).
    virtual bool OnMessage(int id, int code, DUI::WPARAM wParam, DUI::LPARAM lParam) = 0;
    // Re-applies every language text.
    virtual void OnLanguageChanged() = 0;
    // A keyboard message of the main window (key down or up, typed text), before its controls
    // see it; true when the page took it.
    virtual bool OnKeyMessage(unsigned message, DUI::WPARAM wParam, DUI::LPARAM lParam) { return false; }
};

// The program's own file dialog: what it lists, what names mean, and the whole dialog driven by
// keys and clicks.
#include "DialogTestSupport.h"
#include "TempFolder.h"
#include "app/ui/dialogs/FileDialogModel.h"
#include "app/ui/dialogs/TrellisFileDlg.h"
#include "platform/Text.h"
#include "trellis/controls/DListBox.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace DUI;
using namespace dialog_tests;

namespace {

// Fixture folder: two folders (one hidden), two XML files whose extensions differ in case, a text
// file and a hidden XML file, so one listing exercises the filter, the hiding rule and the
// ordering.
class FileDialogFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetCurrentLanguage(1033);
        std::filesystem::create_directories(folder.Path() + "/Backups");
        std::filesystem::create_directories(folder.Path() + "/.hidden");
        for (const char* name : {"work.xml", "Game.XML", "notes.txt", ".secret.xml"})
            std::ofstream(folder.File(name)) << "<profile/>";
    }
    // The filter is *.xml in the fixture's folder, with an optional suggested name.
    FileDialogRequest Request(FileDialogRequest::Mode mode, std::wstring suggested = L"")
    {
        FileDialogRequest r;
        r.mode = mode;
        r.filterName = L"Profile (*.xml)";
        r.filterPattern = L"*.xml";
        r.folder = platform::FromUtf8(folder.Path());
        r.suggestedName = std::move(suggested);
        return r;
    }
    // Folders get a trailing "/" so that folders and files can be compared in one flat list.
    std::vector<std::string> Names(const FileDialogModel& model)
    {
        std::vector<std::string> names;
        for (const auto& e : model.Entries())
            names.push_back(e.name + (e.folder ? "/" : ""));
        return names;
    }
    TempFolder folder;
};

} // namespace

TEST_F(FileDialogFolder, ListsFoldersFirstThenMatchingFilesAndNoHiddenOnes)
{
    FileDialogModel model(Request(FileDialogRequest::Open));
    // Game.XML passes the *.xml filter despite its upper-case extension, while notes.txt, .hidden
    // and .secret.xml are left out, and ".." comes before the real folders.
    EXPECT_EQ(Names(model), (std::vector<std::string>{"../", "Backups/", "Game.XML", "work.xml"}));
    ASSERT_TRUE(model.GoUp());
    EXPECT_EQ(model.Folder(), std::filesystem::path(folder.Path()).parent_path().string());
    // SetFolder returns false for a path that does not exist.
    EXPECT_FALSE(model.SetFolder(folder.File("missing"))) << "a folder that is not there changes nothing";
}

TEST_F(FileDialogFolder, NamesMeanWhatUsersExpect)
{
    struct Case
    {
        const char* name;
        FileDialogRequest::Mode mode;
        std::wstring typed;
        FileDialogModel::Accepted result;
        std::string path; // relative to the folder
    } cases[] = {
        {"open an existing file", FileDialogRequest::Open, L"work.xml", FileDialogModel::Accepted::Chosen,
         "work.xml"},
        {"open a missing file", FileDialogRequest::Open, L"gone.xml", FileDialogModel::Accepted::Invalid, ""},
        {"a folder opens", FileDialogRequest::Open, L"Backups", FileDialogModel::Accepted::EnteredFolder, ""},
        {"an empty name", FileDialogRequest::Save, L"  ", FileDialogModel::Accepted::Invalid, ""},
        {"save gets the extension", FileDialogRequest::Save, L"new", FileDialogModel::Accepted::Chosen,
         "new.xml"},
        {"save keeps its own extension", FileDialogRequest::Save, L"new.txt",
         FileDialogModel::Accepted::Chosen, "new.txt"},
        {"save over a file asks", FileDialogRequest::Save, L"work", FileDialogModel::Accepted::NeedsOverwrite,
         "work.xml"},
        {"save into a missing folder", FileDialogRequest::Save, L"nowhere/x.xml",
         FileDialogModel::Accepted::Invalid, ""},
    };
    // Each case gets a fresh model, so entering Backups in one case cannot change the folder for
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileDialogModel model(Request(c.mode));
        std::string path;
        EXPECT_EQ(model.Accept(c.typed, path), c.result);
        // path is checked only where one is expected. For "save over a file asks", "work" gains
        // .xml, finds work.xml existing, and still fills path along with NeedsOverwrite.
        if (!c.path.empty()) EXPECT_EQ(path, folder.File(c.path));
    }
}

TEST_F(FileDialogFolder, KeyboardAndMouseDriveTheOwnDialog)
{
    struct Case
    {
        const char* name;
        FileDialogRequest::Mode mode;
        std::wstring suggested;
        std::function<void(TrellisFileDlg&)> act;
        std::string result; // relative; empty = cancelled
    } cases[] = {
        {"type a name and Enter", FileDialogRequest::Save, L"",
         [](TrellisFileDlg&) {
             ws::InjectText(L"exported");
             PressKey(VK_RETURN);
         },
         "exported.xml"},
        {"arrows to a file, Enter", FileDialogRequest::Open, L"",
         [](TrellisFileDlg&) {
             // The rows are "..", Backups/, Game.XML and work.xml, and the first Down lands on row
             // 0, so three presses reach Game.XML at row 2.
             PressKey(VK_DOWN); // ..
             PressKey(VK_DOWN); // Backups/
             PressKey(VK_DOWN); // Game.XML
             PressKey(VK_RETURN);
         },
         "Game.XML"},
        {"double click a file", FileDialogRequest::Open, L"",
         [](TrellisFileDlg& dlg) {
             // Row 3 is work.xml in the listing order, and two clicks at its centre make the
             // double click.
             auto* list = dynamic_cast<DListBox*>(dlg.GetControl(TrellisFileDlg::List));
             ClickAt(dlg.GetSafeHwnd(), list->GetItemRect(3).CenterPoint());
             ClickAt(dlg.GetSafeHwnd(), list->GetItemRect(3).CenterPoint());
         },
         "work.xml"},
        {"into a folder, back out with Backspace, then a file", FileDialogRequest::Open, L"",
         [](TrellisFileDlg&) {
             // Enter on a typed folder name enters that folder, and Backspace goes back up to the
             // fixture folder before the file name is typed.
             ws::InjectText(L"Backups");
             PressKey(VK_RETURN);
             PressKey(VK_BACK);
             ws::InjectText(L"work.xml");
             PressKey(VK_RETURN);
         },
         "work.xml"},
        {"Esc cancels", FileDialogRequest::Save, L"x.xml", [](TrellisFileDlg&) { PressKey(VK_ESCAPE); }, ""},
        {"the cancel button", FileDialogRequest::Save, L"x.xml",
         [](TrellisFileDlg& dlg) {
             // A click on the cancel button returns an empty result, as Esc does, even though a
             // name was suggested.
             ClickAt(dlg.GetSafeHwnd(),
                     dlg.GetControl(TrellisFileDlg::CancelButton)->GetRect().CenterPoint());
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerWindow owner;
        TrellisFileDlg dialog(Request(c.mode, c.suggested));
        // The action must be set before Run, because its timer fires inside the modal loop that
        // Run starts; Run returns the chosen full path, or empty when cancelled.
        owner.WhileModal([&] { c.act(dialog); });
        const std::wstring chosen = dialog.Run(&owner);
        EXPECT_EQ(platform::ToUtf8(chosen), c.result.empty() ? "" : folder.File(c.result));
    }
}

TEST_F(FileDialogFolder, ReplacingAFileNeedsAYes)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        OwnerWindow owner;
        TrellisFileDlg dialog(Request(FileDialogRequest::Save, L"work.xml"));
        owner.WhileModal([&] {
            // With work.xml suggested, Enter hits an existing file and opens the replace question.
            PressKey(VK_RETURN);
            // The question is a modal box of its own; answer it from inside its loop.
            owner.WhenFront(L"MessageBox", [&] {
                PressKey(yes ? VK_RETURN : VK_ESCAPE);
                // After a no, the file dialog (titled "Save") is still open and has to be left
                // with Esc, so the result is empty; after a yes, Run returns the path.
                if (!yes) owner.WhenFront(L"Save", [] { PressKey(VK_ESCAPE); }); // then leave the dialog
            });
        });
        EXPECT_EQ(platform::ToUtf8(dialog.Run(&owner)), yes ? folder.File("work.xml") : "");
    }
}

#pragma once
// The program's own open and save dialog, for desktops without a file-chooser portal: the
// folder, its sub-folders and the matching files, a name box, OK and Cancel. Keyboard: the
// arrows move in the list, Enter opens a folder or takes the name, Backspace on an empty name
// goes up one folder, Esc cancels; typing writes the name. Saving over an existing file asks.
#include "app/ui/dialogs/FileDialogModel.h"
#include "trellis/core/MDialog.h"

class TrellisFileDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        TitleText = 31,
        CloseButton = 32,
        FolderText = 33,
        List = 34,
        NameLabel = 35,
        NameBox = 36,
        NameText = 37,
        FilterText = 38,
        OkButton = 39,
        CancelButton = 40
    };
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 440;

    explicit TrellisFileDlg(const FileDialogRequest& request);

    // Runs the dialog over owner; the chosen path, empty when cancelled.
    std::wstring Run(DUI::MWindow* owner);

    const FileDialogModel& Model() const { return m_model; }
    const std::wstring& Name() const { return m_name; }

    void InitUI(DUI::CRect client) override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

private:
    void ShowFolder();
    void ShowName();
    void MoveSelection(int delta);
    void OnSelectionChanged();
    // Enter or a double click: the selected folder opens, otherwise the name is taken.
    void Activate();
    void Take(const std::wstring& name);
    bool OnKey(unsigned vk);

    FileDialogModel m_model;
    std::wstring m_name;
    std::wstring m_result;
    int m_lastClickRow = -1;
    int64_t m_lastClickMs = 0;
};

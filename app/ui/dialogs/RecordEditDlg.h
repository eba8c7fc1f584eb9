#pragma once
// The small dialog that captures one key for the macro page's insert menu: while its key field
// is open, the next key pressed (anywhere, when the session lets the recorder hear the whole
// display) or a mouse button clicked on the field is taken, and its name shown. The confirm
// button closes with what was captured; the close cross and Esc outside the field close
// without it.
#include "app/ui/recorder/InputRecorder.h"
#include "trellis/core/MDialog.h"

#include <string>

class RecordEditDlg : public DUI::MDialog
{
public:
    enum ControlId : unsigned
    {
        Title = 31,
        CloseButton = 32,
        KeyLabel = 33,
        KeyField = 34,
        ConfirmButton = 35,
    };
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 150;
    // What the key field shows at most.
    static constexpr int kNameLimit = 10;

    explicit RecordEditDlg(std::wstring title = L"") : m_title(std::move(title)) {}
    ~RecordEditDlg() override;

    // Runs the dialog over owner; true with the captured key when it closed by confirming.
    bool Run(DUI::MWindow* owner, int& code, std::wstring& name);

    int CapturedCode() const { return m_code; }
    const std::wstring& CapturedName() const { return m_name; }
    bool Capturing() const { return m_recorder.Active(); }
    InputRecorder& Recorder() { return m_recorder; }

    void InitUI(DUI::CRect client) override;
    int OnInitDialog() override;
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT msg, DUI::WPARAM wParam, DUI::LPARAM lParam) override;

private:
    void StartCapture();
    void OnCaptured(const InputEvent& event, std::optional<platform::ui::Point> screen);
    void ShowName(const std::wstring& name);
    void SetText(unsigned id, const std::wstring& text);

    std::wstring m_title;
    int m_code = 0;
    std::wstring m_name;
    bool m_confirmed = false;
    InputRecorder m_recorder;
};

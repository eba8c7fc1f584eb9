/*
 * Runs the one-key capture dialog. Opening the key field starts the InputRecorder with a callback
 * into OnCaptured, and closing the field releases it. OnCaptured keeps keyboard events and mouse
 * clicks inside the field, storing their code and name and showing the name. While the recorder is
 * active, window messages reach it first. Run gives back the capture only when the confirm button
 * closed the dialog and a nonzero code was taken.
 */
#include "app/ui/dialogs/RecordEditDlg.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/DialogParts.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/controls/MEdit.h"
#include "trellis/controls/MText.h"

using namespace DUI;

namespace {

constexpr int kKeyText = 394;
constexpr int kConfirmText = 22;
constexpr ARGB kWhite = 0xFFFFFFFF;
// The field's background while it is open.
const COLORREF kFieldBack(0x535837);
constexpr int kFieldFrames = 4;

} // namespace

RecordEditDlg::~RecordEditDlg()
{
    // Also covers a dialog destroyed while still capturing, without passing through Run's release.
    m_recorder.Release();
}

bool RecordEditDlg::Run(MWindow* owner, int& code, std::wstring& name)
{
    // The outputs are cleared first, so every false return leaves code 0 and an empty name.
    code = 0;
    name.clear();
    if (RunCentred(*this, owner, L"RecordEditDlg", kWidth, kHeight) == kNotShown) return false;
    // Capture stops once the dialog has closed, whichever way it closed.
    m_recorder.Release();
    // Closing by the cross or Esc leaves m_confirmed false. Confirming with nothing captured
    // leaves m_code 0. Both return false.
    if (!m_confirmed || m_code == 0) return false;
    code = m_code;
    name = m_name;
    return true;
}

void RecordEditDlg::InitUI(CRect client)
{
    UseDarkBackground(*this);
    const int w = client.Width(), h = client.Height();
    AddCentredText(*this, Title, CRect(w / 2 - 100, 10, w / 2 + 100, 40), m_title, kWhite);
    AddCloseButton(*this, CloseButton, CRect(w - 40, 15, w - 10, 45));
    if (auto* label = static_cast<MText*>(CreateControl(L"MText", KeyLabel, CRect(25, 60, 125, 90))))
        label->SetTextColor(Color(kWhite));
    SetText(KeyLabel, LanguageText(kKeyText));
    if (auto* field = static_cast<MEdit*>(CreateControl(L"MEdit", KeyField, CRect(125, 60, 325, 90)))) {
        field->SetImage(L"img_edit.png", kFieldFrames);
        field->SetTextColor(Color(kWhite));
        field->SetEditBKColor(kFieldBack);
        field->SetLimitText(kNameLimit);
        // The field shows the captured key's name; typing does not write into it.
        field->EnableCharMessage(0);
        field->SetAlignment(DT_CENTER, DT_VCENTER);
    }
    AddTextButton(*this, ConfirmButton, CRect(w / 2 - 60, h - 45, w / 2 + 60, h - 12),
                  LanguageText(kConfirmText));
}

int RecordEditDlg::OnInitDialog()
{
    const int result = MDialog::OnInitDialog();
    if (MControl* field = GetControl(KeyField)) SetFocusControl(field);
    return result;
}

void RecordEditDlg::SetText(unsigned id, const std::wstring& text)
{
    if (auto* c = dynamic_cast<MControlFont*>(GetControl(id))) c->SetTitle(text);
}

void RecordEditDlg::ShowName(const std::wstring& name)
{
    auto* field = dynamic_cast<MEdit*>(GetControl(KeyField));
    if (!field) return;
    // A 12-character key name shows its first 10. Both the open edit window and the control's own
    // text are set, so the field agrees whether or not the editor is open.
    const std::wstring shown = name.substr(0, kNameLimit);
    if (CEditWnd* box = field->GetEditWindow(); box && box->IsWindowVisible()) box->SetWindowText(shown);
    field->SetEditText(shown);
    field->UpdateControl(1, 0);
}

void RecordEditDlg::StartCapture()
{
    // The field is emptied, so an earlier name does not stay while the next key is awaited.
    ShowName(L"");
    // The callback holds this. The recorder is released on edit end, in Run and in the destructor.
    m_recorder.Start(GetSafeHwnd(), [this](const InputEvent& e, std::optional<platform::ui::Point> screen) {
        OnCaptured(e, screen);
    });
}

void RecordEditDlg::OnCaptured(const InputEvent& event, std::optional<platform::ui::Point> screen)
{
    if (event.kind == InputKind::Mouse) {
        // A click counts only on the field itself: the buttons of the dialog stay buttons.
        MControl* field = GetControl(KeyField);
        // The click's screen point is tested against the field's rectangle in screen coordinates.
        // Clicks with no position or outside the field are dropped.
        if (!field || !screen ||
            !ClientToScreenRect(*field, field->GetRect()).PtInRect(CPoint(screen->x, screen->y)))
            return;
    } else if (event.kind != InputKind::Keyboard) {
        return;
    }
    // Events without a name do not replace an earlier capture.
    if (event.name.empty()) return;
    m_code = event.code;
    m_name = event.name;
    ShowName(event.name);
}

int RecordEditDlg::OnMessage(unsigned id, unsigned code, unsigned, int)
{
    switch (id) {
    case KeyField:
        if (code == NOTIFY_EDIT_BEGIN) StartCapture();
        if (code == NOTIFY_EDIT_END) m_recorder.Release();
        return 1;
    case ConfirmButton:
        if (code == NOTIFY_CLICK) {
            m_confirmed = true;
            DoOK();
        }
        return 1;
    case CloseButton:
        if (code == NOTIFY_CLICK) DoCancel();
        return 1;
    default:
        return 0;
    }
}

LRESULT RecordEditDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // What the recorder consumes returns 0 here and reaches neither the Esc handling nor the base
    // dialog.
    if (m_recorder.Active() && m_recorder.OnWindowMessage(msg, wParam, lParam)) return 0;
    // Esc while capturing is not a cancel; if the recorder did not consume it, it goes to the base
    // dialog.
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE && !m_recorder.Active()) {
        DoCancel();
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

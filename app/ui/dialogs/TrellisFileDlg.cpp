/*
 * Built-in file dialog driven by FileDialogModel. The model owns the folder, its entries and the
 * decision on a name, while the dialog shows them and keeps the typed name in m_name. Rows are
 * added in the model's entry order, so a row index is an entry index. Take hands a name to the
 * model: a folder is entered and the list rebuilt, an existing file on save asks before replacing,
 * and a chosen path closes the dialog into m_result. Double clicks are detected from two timed
 * clicks on one row.
 */
#include "app/ui/dialogs/TrellisFileDlg.h"

#include "app/documents/LanguageText.h"
#include "app/ui/dialogs/CUIMessageBox.h"
#include "app/ui/dialogs/DialogParts.h"
#include "platform/Text.h"
#include "trellis/controls/CArea.h"
#include "trellis/controls/DListBox.h"
#include "trellis/controls/MText.h"
#include "trellis/core/Manager.h"

#include <chrono>

using namespace DUI;
namespace ws = platform::ui;

namespace {

constexpr int kOpenText = 643;
constexpr int kSaveText = 644;
constexpr int kNameText = 645;
constexpr int kReplaceText = 646;
constexpr int kCancelText = 25;
constexpr int kRowHeight = 28;
constexpr int kTextSize = 14;
constexpr int kListFrames = 2;
// Rows a Page Up / Page Down moves.
constexpr int kPageRows = 10;
constexpr ARGB kGreyText = 0xFF969696;
const COLORREF kNameBoxColour(0x3A3A3A);

// The steady clock keeps double-click timing unaffected by changes to the wall clock.
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Shared label setup: the dialog's font at kTextSize, left aligned and vertically centred, white
// unless a colour is given.
MText* AddText(MDialog& dialog, unsigned id, CRect rect, const std::wstring& text, ARGB colour = 0xFFFFFFFF)
{
    auto* label = static_cast<MText*>(dialog.CreateArea(L"MText", id, rect, text));
    if (!label) return nullptr;
    label->SetFont(Manager::GetFontName(), kTextSize, FontStyleRegular);
    label->SetTextColor(Color(colour));
    label->SetAlignment(DT_LEFT, DT_VCENTER);
    return label;
}

} // namespace

// The typed name starts as the request's suggested name.
TrellisFileDlg::TrellisFileDlg(const FileDialogRequest& request)
    : m_model(request), m_name(request.suggestedName)
{
}

std::wstring TrellisFileDlg::Run(MWindow* owner)
{
    // The request's title wins; without one, the Open or Save text is used, by the same rule
    // InitUI applies.
    const std::wstring title =
        m_model.Request().title.empty()
            ? LanguageText(m_model.Request().mode == FileDialogRequest::Open ? kOpenText : kSaveText)
            : m_model.Request().title;
    if (!Create(owner ? owner->GetSafeHwnd() : 0, title, kDialogStyle, WS_EX_TOOLWINDOW,
                CRect(0, 0, kWidth, kHeight)))
        return {};
    CenterWindow(owner);
    // Typed characters arrive as text input, including those an input method composes.
    ws::StartTextInput(GetSafeHwnd(), CRect(120, kHeight - 85, kWidth - 20, kHeight - 55));
    ShowModal(SW_SHOW);
    // Text input ends once the modal loop returns, however the dialog closed.
    ws::StopTextInput();
    return m_result;
}

void TrellisFileDlg::InitUI(CRect client)
{
    UseDarkBackground(*this);
    const int w = client.Width(), h = client.Height();
    const bool open = m_model.Request().mode == FileDialogRequest::Open;
    std::wstring title = m_model.Request().title;
    if (title.empty()) title = LanguageText(open ? kOpenText : kSaveText);
    if (MText* t = AddText(*this, TitleText, CRect(20, 10, w - 50, 40), title))
        t->SetFontStyle(FontStyleBold);
    AddCloseButton(*this, CloseButton, CRect(w - 40, 10, w - 10, 40));
    AddText(*this, FolderText, CRect(20, 42, w - 20, 70), L"", kGreyText);
    if (auto* list =
            static_cast<DListBox*>(CreateControl(L"DListBox", List, CRect(20, 72, w - 20, h - 95)))) {
        list->SetImage(L"img_list_bkg.png", kListFrames);
        list->SetItemHeight(kRowHeight);
        list->SetFont(Manager::GetFontName(), kTextSize, FontStyleRegular);
        list->SetAlignment(DT_LEFT, DT_VCENTER);
    }
    AddText(*this, NameLabel, CRect(20, h - 85, 120, h - 55), LanguageText(kNameText));
    if (auto* box = static_cast<CArea*>(CreateArea(L"CArea", NameBox, CRect(120, h - 85, w - 20, h - 55)))) {
        box->SetTransparent(0, 0, kNameBoxColour);
        box->SetFrame(1, Color(kGreyText));
    }
    // The name text sits 6 px inside the name box's frame.
    AddText(*this, NameText, CRect(126, h - 85, w - 26, h - 55), L"");
    AddText(*this, FilterText, CRect(20, h - 45, w - 240, h - 13), m_model.Request().filterName, kGreyText);
    AddTextButton(*this, OkButton, CRect(w - 230, h - 45, w - 130, h - 13),
                  LanguageText(open ? kOpenText : kSaveText));
    AddTextButton(*this, CancelButton, CRect(w - 120, h - 45, w - 20, h - 13), LanguageText(kCancelText));
    ShowFolder();
    ShowName();
}

void TrellisFileDlg::ShowFolder()
{
    if (auto* folder = dynamic_cast<MControlFont*>(GetControl(FolderText)))
        folder->SetTitle(platform::FromUtf8(m_model.Folder()));
    auto* list = dynamic_cast<DListBox*>(GetControl(List));
    if (!list) return;
    list->DeleteAllItems();
    for (const FileDialogModel::Entry& entry : m_model.Entries())
        list->AddString(platform::FromUtf8(entry.name) + (entry.folder ? L"/" : L""));
    // A new listing starts with no selection. The click memory is reset, so a click in the old
    // listing cannot pair with one in the new.
    list->SetCurSel(-1);
    m_lastClickRow = -1;
    InvalidateRect(nullptr, 0);
}

void TrellisFileDlg::ShowName()
{
    // The appended bar serves as the caret after the typed name.
    if (auto* text = dynamic_cast<MControlFont*>(GetControl(NameText))) text->SetTitle(m_name + L"|");
}

void TrellisFileDlg::MoveSelection(int delta)
{
    auto* list = dynamic_cast<DListBox*>(GetControl(List));
    if (!list || list->GetItemCount() == 0) return;
    // With no selection, a move down starts at the first row and a move up at the last. From row
    // 3, Page Up gives -7, clamped to 0. From row 20 in 25 rows, Page Down gives 30, clamped to
    // 24.
    int row = list->GetCurSel() < 0 ? (delta > 0 ? 0 : list->GetItemCount() - 1) : list->GetCurSel() + delta;
    row = std::clamp(row, 0, list->GetItemCount() - 1);
    list->SetCurSel(row);
    list->EnsureVisible(row);
    OnSelectionChanged();
}

void TrellisFileDlg::OnSelectionChanged()
{
    auto* list = dynamic_cast<DListBox*>(GetControl(List));
    const int row = list ? list->GetCurSel() : -1;
    if (row < 0 || row >= int(m_model.Entries().size())) return;
    const FileDialogModel::Entry& entry = m_model.Entries()[size_t(row)];
    // Selecting a file copies its name into m_name; selecting a folder leaves the typed name as it
    // is.
    if (!entry.folder) {
        m_name = platform::FromUtf8(entry.name);
        ShowName();
    }
    InvalidateRect(nullptr, 0);
}

void TrellisFileDlg::Activate()
{
    auto* list = dynamic_cast<DListBox*>(GetControl(List));
    const int row = list ? list->GetCurSel() : -1;
    // A selected folder is entered by its own name. Otherwise the name in m_name is taken, which
    // already holds a selected file's name.
    if (row >= 0 && row < int(m_model.Entries().size()) && m_model.Entries()[size_t(row)].folder) {
        Take(platform::FromUtf8(m_model.Entries()[size_t(row)].name));
        return;
    }
    Take(m_name);
}

void TrellisFileDlg::Take(const std::wstring& name)
{
    std::string path;
    switch (m_model.Accept(name, path)) {
    case FileDialogModel::Accepted::EnteredFolder:
        // In Open mode, a typed name that led into a folder is cleared. In Save mode it stays, so
        // the same name can be saved in the new folder.
        if (!m_name.empty() && name == m_name && m_model.Request().mode == FileDialogRequest::Open)
            m_name.clear();
        ShowFolder();
        ShowName();
        return;
    case FileDialogModel::Accepted::NeedsOverwrite:
        // Declining the replace leaves the dialog open with the name kept.
        if (::ShowMessageBox(LanguageText(kReplaceText), this, platform::FromUtf8(path),
                             CUIMessageBox::Confirmation) != CUIMessageBox::ResultOk)
            return;
        // A confirmed replace is taken like a plain choice.
        [[fallthrough]];
    case FileDialogModel::Accepted::Chosen:
        m_result = platform::FromUtf8(path);
        DoOK();
        return;
    // The dialog stays open; nothing is shown for an invalid name.
    case FileDialogModel::Accepted::Invalid:
        return;
    }
}

int TrellisFileDlg::OnMessage(unsigned id, unsigned code, unsigned, int)
{
    switch (id) {
    case List:
        if (code == NOTIFY_CLICK) {
            auto* list = dynamic_cast<DListBox*>(GetControl(List));
            const int row = list ? list->GetCurSel() : -1;
            const int64_t now = NowMs();
            // A click on row 4 at 1000 ms, then again at 1300 ms with a double-click time of 500,
            // counts as a second click. The row memory then resets, so a third click starts over.
            const bool second =
                row >= 0 && row == m_lastClickRow && now - m_lastClickMs <= int64_t(ws::GetDoubleClickTime());
            m_lastClickRow = second ? -1 : row;
            m_lastClickMs = now;
            // The selection is handled before Activate, so a file's name is already in m_name when
            // it is taken.
            OnSelectionChanged();
            if (second) Activate();
        }
        return 1;
    case OkButton:
        if (code == NOTIFY_CLICK) Take(m_name);
        return 1;
    case CancelButton:
    case CloseButton:
        if (code == NOTIFY_CLICK) DoCancel();
        return 1;
    default:
        return 0;
    }
}

bool TrellisFileDlg::OnKey(unsigned vk)
{
    switch (vk) {
    case VK_UP:
        MoveSelection(-1);
        return true;
    case VK_DOWN:
        MoveSelection(1);
        return true;
    case VK_PRIOR:
        MoveSelection(-kPageRows);
        return true;
    case VK_NEXT:
        MoveSelection(kPageRows);
        return true;
    case VK_RETURN: {
        // A name typed since the last move in the list wins over the list's selection.
        auto* list = dynamic_cast<DListBox*>(GetControl(List));
        if (list && list->GetCurSel() >= 0 && m_model.Entries()[size_t(list->GetCurSel())].folder)
            Activate();
        else
            Take(m_name);
        return true;
    }
    case VK_ESCAPE:
        DoCancel();
        return true;
    case VK_BACK:
        // Backspace on an empty name goes up one folder; otherwise it removes the last typed
        // character.
        if (m_name.empty()) {
            if (m_model.GoUp()) ShowFolder();
        } else {
            m_name.pop_back();
            ShowName();
        }
        return true;
    default:
        return false;
    }
}

LRESULT TrellisFileDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Keys OnKey handles stop here; the rest go on to the base dialog.
    if (msg == WM_KEYDOWN && OnKey(unsigned(wParam))) return 0;
    if (msg == WM_CHAR) {
        const wchar_t ch = wchar_t(wParam);
        // Control characters and DEL are not typed into the name, but every WM_CHAR is consumed
        // here.
        if (ch >= 0x20 && ch != 0x7F) {
            // Typing takes the name back from the list, so Enter uses what was typed.
            if (auto* list = dynamic_cast<DListBox*>(GetControl(List))) list->SetCurSel(-1);
            m_name.push_back(ch);
            ShowName();
            InvalidateRect(nullptr, 0);
        }
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

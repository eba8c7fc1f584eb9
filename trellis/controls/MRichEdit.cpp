/*
 * Implements a rich edit control on top of MPanel whose text lives in Box, a CEditWnd kept over
 * TextRect for the control's whole life. Every text, selection, clipboard and undo call works on
 * that box's TextEditor model. Formatting is one default character format plus one paragraph
 * alignment; Style() folds these, the flags and the zoom into an EditWndStyle, and ApplyStyle
 * pushes it to the box. Changes from the user and from the API both pass through OnEditWndChange,
 * which marks the text modified and sends EN_CHANGE when the event mask asks for it. TxSendMessage
 * maps a few edit messages onto these methods. StreamIn and StreamOut convert to and from RTF or
 * UTF-8 text, and LoadRtf and SaveRtf use them for files.
 */
#include "trellis/controls/MRichEdit.h"

#include "platform/Text.h"
#include "trellis/controls/ControlDraw.h"
#include "trellis/core/ControlFactory.h"
#include "trellis/core/PaintManager.h"

#include <fstream>
#include <sstream>

namespace DUI {

namespace ws = platform::ui;

namespace {

// Window messages TxSendMessage answers (the ones callers of a rich edit send most).
constexpr UINT kGetTextLength = 0x000E;
constexpr UINT kGetSel = 0x00B0;
constexpr UINT kSetSel = 0x00B1;
constexpr UINT kCanUndo = 0x00C6;
constexpr UINT kUndo = 0x00C7;
constexpr UINT kGetLineCount = 0x00BA;
constexpr UINT kSetReadOnly = 0x00CF;
constexpr UINT kLimitText = 0x00C5;
constexpr UINT kRedo = 0x0454;
// Placeholder colour.
constexpr ARGB kTipColor = 0xFF8A8F98;

} // namespace

// The edit box kept open over the rich edit: seen only while the control and its parents are,
// and always where the control is.
class MRichEdit::Box : public CEditWnd
{
public:
    // The box keeps a reference to its owner; the owner holds the box in m_box and destroys it
    // first in its destructor, so the reference never outlives the control.
    Box(MRichEdit& owner) : CEditWnd(&owner), m_owner(owner) {}
    bool IsLayerVisible() override
    {
        return CEditWnd::IsLayerVisible() && m_owner.IsVisible() && m_owner.IsParentVisible();
    }
    LRESULT OnLayerMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Key presses reach the owner first, and only while the box has focus; a nonzero
        // OnBoxKeyDown consumes the key.
        if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && HasFocus() &&
            m_owner.OnBoxKeyDown(unsigned(wParam)))
            return 1;
        return CEditWnd::OnLayerMessage(msg, wParam, lParam);
    }

private:
    MRichEdit& m_owner;
};

MRichEdit::MRichEdit(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible, enabled), m_box(std::make_unique<Box>(*this))
{
    m_bTabStop = 1;
    // The default character format starts from the control's font and text colour.
    m_format.face = m_strFontName;
    m_format.sizePx = m_nFontWidth;
    m_format.color = m_textColor.GetValue();
    m_box->SetStyle(Style());
    // The box is positioned here; its window is created later, in InitControl, once a manager
    // exists.
    m_box->MoveWindow(TextRect());
}

MRichEdit::~MRichEdit()
{
    // The box goes first, while every member it may reach through its owner reference still
    // exists.
    m_box.reset();
}

void MRichEdit::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    m_box->Create(manager, TextRect(), Style());
    // The box window is shown only if the control is visible.
    m_box->ShowWindow(IsVisible() != 0);
}

ws::TextEditor& MRichEdit::Editor() const
{
    return m_box->Editor();
}

EditWndStyle MRichEdit::Style() const
{
    EditWndStyle s;
    s.multiLine = m_multiLine;
    s.password = m_password;
    s.mask = m_mask;
    s.readOnly = m_readOnly;
    s.enabled = IsEnabled();
    s.wantTab = m_wantTab;
    s.ownerDraws = true;
    // The long limit is cut to the int range the style holds.
    s.limit = int(std::min<long>(m_limit, 0x7FFFFFFF));
    s.align = m_para.align;
    s.font.family = m_format.face;
    int size = m_format.sizePx;
    // Zoom scales only the font size, with 0/0 meaning none: size 16 at 3/2 becomes 24, and at
    // 1/64 becomes 0, raised to 1.
    if (m_zoomNum > 0 && m_zoomDen > 0) size = std::max(1, size * m_zoomNum / m_zoomDen);
    s.font.sizePx = size;
    s.font.style = m_format.style;
    s.text = m_format.color;
    // The box gets no background; DrawControl paints m_back itself.
    s.back = 0;
    s.selectionBack = SelectColor();
    return s;
}

void MRichEdit::ApplyStyle()
{
    m_box->SetStyle(Style());
    // Word wrap is not part of the style and is set on the editor directly.
    Editor().SetWordWrap(m_wordWrap != 0);
    UpdateControl(1, 0);
}

bool MRichEdit::ShowsTip() const
{
    // The tip shows only for an empty text, with a tip set, while the box lacks focus.
    return Editor().Text().empty() && !m_tip.empty() && !m_box->HasFocus();
}

void MRichEdit::OnEditWndChange(CEditWnd&)
{
    m_modified = 1;
    if (m_eventMask & ENM_CHANGE) OnTxNotify(EN_CHANGE, nullptr);
    OnTxViewChanged();
}

// --- text and selection ---

void MRichEdit::SetWindowText(const std::wstring& text)
{
    m_box->SetWindowText(text);
    // The modified flag is cleared after the box takes the text, so text set in code never counts
    // as a user change.
    m_modified = 0;
    UpdateControl(1, 0);
}

std::wstring MRichEdit::GetWindowText() const
{
    return Editor().Text();
}

void MRichEdit::SetSel(long start, long end)
{
    const long n = GetTextLength();
    // A negative start collapses the selection to a caret at its end, clamped to the length: a
    // selection of 2 to 5 becomes a caret at 5.
    if (start < 0) {
        long at = std::min(n, std::max<long>(0, long(Editor().Model().SelEnd())));
        m_box->SetSel(int(at), int(at));
    } else {
        // Both ends are clamped to the text length; a negative end is passed on as -1.
        m_box->SetSel(int(std::min(start, n)), end < 0 ? -1 : int(std::min(end, n)));
    }
    if (m_eventMask & ENM_SELCHANGE) OnTxNotify(EN_SELCHANGE, nullptr);
}

void MRichEdit::GetSel(long& start, long& end) const
{
    start = long(Editor().Model().SelStart());
    end = long(Editor().Model().SelEnd());
}

void MRichEdit::ReplaceSel(const std::wstring& text, int canUndo)
{
    ws::TextEditModel& m = Editor().Model();
    m.Replace(m.SelStart(), m.SelEnd(), text);
    // With canUndo 0 the whole undo history is dropped, not just this step.
    if (!canUndo) m.ClearUndo();
    OnEditWndChange(*m_box);
    // The caret lands after the inserted text.
    m_box->SetSel(int(m.Caret()), int(m.Caret()));
}

std::wstring MRichEdit::GetSelText() const
{
    return Editor().Model().SelectedText();
}

void MRichEdit::SetSelNone()
{
    SetSel(-1, 0);
}

void MRichEdit::InsertText(long pos, const std::wstring& text)
{
    ws::TextEditModel& m = Editor().Model();
    // A negative position, or one past the end, appends: 99 in a 10-character text inserts at 10.
    size_t at = pos < 0 ? m.Text().size() : std::min<size_t>(size_t(pos), m.Text().size());
    m.Replace(at, at, text);
    OnEditWndChange(*m_box);
    m_box->SetSel(int(m.Caret()), int(m.Caret()));
}

void MRichEdit::AppendText(const std::wstring& text)
{
    InsertText(-1, text);
}

std::wstring MRichEdit::GetTextRange(long start, long end) const
{
    const std::wstring& t = Editor().Text();
    long n = long(t.size());
    // Example: for the text hello, a range of 1 to -1 returns ello, and 4 to 2 returns an empty
    // string.
    if (end < 0 || end > n) end = n;
    start = std::clamp<long>(start, 0, n);
    if (end <= start) return {};
    return t.substr(size_t(start), size_t(end - start));
}

long MRichEdit::GetTextLength() const
{
    return long(Editor().Text().size());
}

int MRichEdit::GetLineCount() const
{
    // The layout is synced with the model before it is read, since edits may not have reflowed it
    // yet.
    Editor().Layout().Sync(Editor().Model());
    return Editor().Layout().LineCount();
}

std::wstring MRichEdit::GetLine(int line) const
{
    if (line < 0 || line >= GetLineCount()) return {};
    ws::TextEditLayout& l = Editor().Layout();
    return GetTextRange(long(l.LineStartIndex(line)), long(l.LineEndIndex(line)));
}

long MRichEdit::LineIndex(int line) const
{
    // A negative line means the caret's line; a line past the last one returns -1.
    if (line < 0) line = LineFromChar(long(Editor().Model().Caret()));
    if (line >= GetLineCount()) return -1;
    return long(Editor().Layout().LineStartIndex(line));
}

int MRichEdit::LineLength(long charIndex) const
{
    int line = LineFromChar(charIndex < 0 ? long(Editor().Model().Caret()) : charIndex);
    ws::TextEditLayout& l = Editor().Layout();
    size_t s = l.LineStartIndex(line), e = l.LineEndIndex(line);
    // A wrapped line's length leaves out the break (a line break or the space it wraps at).
    const std::wstring& t = Editor().Text();
    // Trailing newline characters are not counted in the length.
    while (e > s && e <= t.size() && (t[e - 1] == L'\n'))
        --e;
    return int(e - s);
}

void MRichEdit::LineScroll(int lines, int chars)
{
    ws::TextEditor& e = Editor();
    int lh = std::max(1, e.Layout().LineHeight());
    ws::Point off = e.ScrollOffset();
    // A horizontal step is half the font size, at least 1 pixel: with a 16-pixel font, 3 chars
    // scroll 24 pixels.
    e.ScrollTo({off.x + chars * std::max(1, m_format.sizePx / 2), off.y + lines * lh});
    UpdateControl(0, 0);
    OnTxViewChanged();
}

int MRichEdit::LineFromChar(long charIndex) const
{
    Editor().Layout().Sync(Editor().Model());
    if (charIndex < 0) charIndex = long(Editor().Model().Caret());
    return Editor().Layout().LineOfIndex(size_t(std::min(charIndex, GetTextLength())));
}

CPoint MRichEdit::PosFromChar(long charIndex) const
{
    ws::TextEditor& e = Editor();
    ws::Point o = e.TextOrigin();
    // The index is clamped to the text. The result is the caret's top-left in window coordinates:
    // text rectangle plus text origin plus caret rectangle.
    ws::Rect c = e.Layout().CaretRect(size_t(std::clamp<long>(charIndex, 0, GetTextLength())));
    CRect t = TextRect();
    return CPoint(t.left + o.x + c.left, t.top + o.y + c.top);
}

// --- formatting ---

void MRichEdit::SetDefaultCharFormat(const RichCharFormat& format)
{
    m_format = format;
    // A size of 0 or less falls back to the control's font size.
    if (m_format.sizePx <= 0) m_format.sizePx = m_nFontWidth;
    ApplyStyle();
}

void MRichEdit::SetParaFormat(const RichParaFormat& para)
{
    m_para = para;
    ApplyStyle();
}

void MRichEdit::SetTextColor(Color color)
{
    MPanel::SetTextColor(color);
    m_format.color = color.GetValue();
    // ApplyStyle needs the box, so a call made before m_box exists only stores the colour.
    if (m_box) ApplyStyle();
}

// --- clipboard and history ---

void MRichEdit::Copy()
{
    Editor().Copy();
}

void MRichEdit::Cut()
{
    // The change event runs only when the editor reports that the text changed, not for a cut with
    // nothing selected.
    if (Editor().Cut() & ws::kEditText) OnEditWndChange(*m_box);
    UpdateControl(0, 0);
}

void MRichEdit::Paste()
{
    if (Editor().Paste() & ws::kEditText) OnEditWndChange(*m_box);
    UpdateControl(0, 0);
}

void MRichEdit::Clear()
{
    if (Editor().Model().DeleteSelection()) OnEditWndChange(*m_box);
    UpdateControl(0, 0);
}

void MRichEdit::Undo()
{
    if (Editor().Undo() & ws::kEditText) OnEditWndChange(*m_box);
    UpdateControl(0, 0);
}

void MRichEdit::Redo()
{
    if (Editor().Redo() & ws::kEditText) OnEditWndChange(*m_box);
    UpdateControl(0, 0);
}

int MRichEdit::CanUndo() const
{
    return Editor().Model().CanUndo() ? 1 : 0;
}

int MRichEdit::CanRedo() const
{
    return Editor().Model().CanRedo() ? 1 : 0;
}

int MRichEdit::CanPaste() const
{
    // Read-only mode, or an empty clipboard, gives 0.
    return !m_readOnly && !ws::GetClipboardText().empty() ? 1 : 0;
}

// --- zoom and events ---

int MRichEdit::SetZoom(int numerator, int denominator)
{
    if (numerator == 0 && denominator == 0) {
        m_zoomNum = m_zoomDen = 0;
    } else {
        // The range a rich edit accepts: between 1/64 and 64.
        if (numerator <= 0 || denominator <= 0 || numerator > 64 * denominator ||
            denominator > 64 * numerator)
            return 0;
        m_zoomNum = numerator;
        m_zoomDen = denominator;
    }
    ApplyStyle();
    return 1;
}

void MRichEdit::GetZoom(int& numerator, int& denominator) const
{
    numerator = m_zoomNum;
    denominator = m_zoomDen;
}

long MRichEdit::SetEventMask(long mask)
{
    long old = m_eventMask;
    // The previous mask is returned so a caller can restore it.
    m_eventMask = mask;
    return old;
}

// --- streaming ---

long MRichEdit::StreamIn(int format, const std::string& data)
{
    if (format & SF_RTF) {
        RtfDocument doc;
        // The document is seeded with the current format, so RTF that sets nothing keeps it.
        doc.format = m_format;
        doc.align = m_para.align;
        m_lastRead = ReadRtf(data, doc);
        // Only NotRtf falls back to plain text; any other read status still loads whatever was
        // parsed and leaves the status in m_lastRead.
        if (m_lastRead == RtfReadStatus::NotRtf) {
            // Not RTF after all: taken as plain text, as a rich edit does.
            m_lastRead = RtfReadStatus::Ok;
            return StreamIn(SF_TEXT, data);
        }
        // The format is applied before the text so the new text is laid out in it.
        m_format = doc.format;
        m_para.align = doc.align;
        ApplyStyle();
        SetWindowText(doc.text);
        return long(Editor().Text().size());
    }
    m_lastRead = RtfReadStatus::Ok;
    // Plain text is taken as UTF-8.
    SetWindowText(platform::FromUtf8(data));
    return long(Editor().Text().size());
}

std::string MRichEdit::StreamOut(int format) const
{
    if (format & SF_RTF) {
        RtfDocument doc;
        doc.text = Editor().Text();
        doc.format = m_format;
        doc.align = m_para.align;
        // One character format and one alignment cover the whole text.
        return WriteRtf(doc);
    }
    return platform::ToUtf8(Editor().Text());
}

int MRichEdit::LoadRtf(const std::wstring& path)
{
    std::ifstream in(platform::ToUtf8(path), std::ios::binary);
    if (!in) return 0;
    std::ostringstream data;
    data << in.rdbuf();
    StreamIn(SF_RTF, data.str());
    // The result is 1 only for a read status of Ok, so a plain-text file also returns 1 through
    // the NotRtf fallback.
    return m_lastRead == RtfReadStatus::Ok ? 1 : 0;
}

int MRichEdit::SaveRtf(const std::wstring& path) const
{
    // Written beside the target first, so a failed write never leaves half a file.
    const std::string target = platform::ToUtf8(path), temp = target + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return 0;
        out << StreamOut(SF_RTF);
        // The flush and the stream check catch a write that failed partway, and the temporary file
        // is then deleted.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return 0;
        }
    }
    // The target is replaced only by a fully written file; if the rename fails, the temporary file
    // is removed.
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return 0;
    }
    return 1;
}

// --- flags ---

void MRichEdit::SetMultiLine(int on)
{
    m_multiLine = on ? 1 : 0;
    ApplyStyle();
}

void MRichEdit::SetWantTab(int on)
{
    m_wantTab = on ? 1 : 0;
    ApplyStyle();
}

void MRichEdit::SetReadOnly(int on)
{
    m_readOnly = on ? 1 : 0;
    m_box->SetReadOnly(m_readOnly);
    UpdateControl(0, 0);
}

void MRichEdit::SetWordWrap(int on)
{
    m_wordWrap = on ? 1 : 0;
    ApplyStyle();
}

void MRichEdit::SetPassword(int on)
{
    m_password = on ? 1 : 0;
    ApplyStyle();
}

void MRichEdit::SetPasswordChar(wchar_t mask)
{
    // A zero mask character restores the default mask.
    m_mask = mask ? mask : wchar_t(0x25CF);
    ApplyStyle();
}

void MRichEdit::SetLimitText(long limit)
{
    // 0 restores the default rather than removing every limit.
    m_limit = limit > 0 ? limit : 32767;
    // The box receives the limit cut to the int range.
    m_box->SetLimitText(int(std::min<long>(m_limit, 0x7FFFFFFF)));
}

void MRichEdit::SetTipText(const std::wstring& tip)
{
    m_tip = tip;
    UpdateControl(0, 0);
}

void MRichEdit::SetBackColor(ARGB color)
{
    m_back = color;
    UpdateControl(0, 0);
}

LRESULT MRichEdit::TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT:
        SetWindowText(lParam ? std::wstring(reinterpret_cast<const wchar_t*>(lParam)) : std::wstring());
        return 1;
    case kGetTextLength:
        return GetTextLength();
    case kGetSel: {
        long s, e;
        GetSel(s, e);
        // The end goes in the high 16 bits and the start in the low 16: a selection of 3 to 7
        // gives (7 << 16) | 3.
        return LRESULT((uint32_t(e) << 16) | (uint32_t(s) & 0xFFFF));
    }
    case kSetSel:
        // wParam is read through intptr_t so a -1 start stays negative.
        SetSel(long(intptr_t(wParam)), long(lParam));
        return 0;
    case kCanUndo:
        return CanUndo();
    case kUndo:
        Undo();
        return 1;
    case kRedo:
        Redo();
        return 1;
    case kGetLineCount:
        return GetLineCount();
    case kSetReadOnly:
        SetReadOnly(int(wParam));
        return 1;
    case kLimitText:
        SetLimitText(long(wParam));
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    default:
        // Any other message goes straight to the box.
        return m_box->OnLayerMessage(msg, wParam, lParam);
    }
}

// --- control hooks ---

void MRichEdit::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    if (m_box) m_box->MoveWindow(TextRect());
}

void MRichEdit::SetControlVisible(int visible)
{
    MPanel::SetControlVisible(visible);
    // The box is shown only once its window has been created.
    if (m_box) m_box->ShowWindow(visible != 0 && m_box->IsWindow());
}

void MRichEdit::SetControlEnabled(int enabled)
{
    MPanel::SetControlEnabled(enabled);
    if (m_box) m_box->EnableWindow(enabled != 0);
}

int MRichEdit::SetControlFocus(int focus)
{
    if (focus) {
        if (!IsEnabled() || !IsVisible()) return 0;
        m_bFocused = 1;
        m_box->SetFocus();
    } else {
        m_bFocused = 0;
        // Layer focus is released only when the box actually holds it.
        if (m_box->HasFocus() && m_pManager) m_pManager->SetLayerFocus(nullptr);
        MPanel::SetControlFocus(0);
    }
    UpdateControl(0, 0);
    return focus ? 1 : 0;
}

int MRichEdit::OnControlScroll(int, unsigned direction, CPoint point)
{
    if (!m_multiLine || !GetRect().PtInRect(point)) return 0;
    // Three lines a notch, as text views scroll.
    LineScroll(direction == 0 ? -3 : 3);
    return 1;
}

void MRichEdit::DrawControl(HDC dc, CRect clip)
{
    CRect area;
    // Nothing is drawn without a context, or when the control lies outside the clip.
    if (!dc || !area.IntersectRect(GetRect(), clip)) return;
    // A nonzero m_back fills the visible part first; the frame and text draw over it.
    if (m_back) dc->Clear(area, m_back);
    DrawFrame(dc, clip);
    // The tip replaces the box content entirely, so the box draws nothing while it shows.
    if (ShowsTip()) {
        CRect t = TextRect();
        FontSpec f = ControlFont(*this);
        DrawText(*dc, t, m_tip, f, kTipColor,
                 m_multiLine ? kTextWordBreak : (kTextSingleLine | kTextVCenter));
        return;
    }
    CRect t;
    // The box draws its text clipped to where the text rectangle meets the clip.
    if (t.IntersectRect(TextRect(), clip)) m_box->DrawContent(dc, t);
}

TRELLIS_CONTROL_VE(MRichEdit, FactoryBoth);

} // namespace DUI

#pragma once
// The multi-line text box drawn in place (no text service to host here): the text entry of
// the in-place edit box kept open over the control for as long as it is shown, with the
// rich-edit interface on top: selection and lines, one character format and one paragraph
// alignment for the whole text, clipboard and history, zoom, and RTF in and out.
#include "trellis/controls/CEditWnd.h"
#include "trellis/controls/MPanel.h"
#include "trellis/controls/RtfText.h"

#include <memory>

namespace DUI {

// Stream formats of StreamIn / StreamOut.
constexpr int SF_TEXT = 0x0001;
constexpr int SF_RTF = 0x0002;
// Event mask bits: which changes OnTxNotify hears about.
constexpr long ENM_CHANGE = 0x00000001;
constexpr long ENM_SELCHANGE = 0x00080000;
// Notification codes passed to OnTxNotify.
constexpr unsigned EN_CHANGE = 0x0300;
constexpr unsigned EN_SELCHANGE = 0x0702;

struct RichParaFormat
{
    unsigned align = 0; // DT_LEFT / DT_CENTER / DT_RIGHT
};

class MRichEdit : public MPanel, protected CEditWndOwner
{
public:
    MRichEdit(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);
    ~MRichEdit() override;

    // --- text and selection (character positions) ---
    void SetWindowText(const std::wstring& text);
    std::wstring GetWindowText() const;
    // end -1: to the end; start -1: no selection (the caret at the end of the selection).
    void SetSel(long start, long end);
    void GetSel(long& start, long& end) const;
    void ReplaceSel(const std::wstring& text, int canUndo = 1);
    std::wstring GetSelText() const;
    void SetSelAll() { SetSel(0, -1); }
    void SetSelNone();
    void InsertText(long pos, const std::wstring& text);
    void AppendText(const std::wstring& text);
    std::wstring GetTextRange(long start, long end) const;
    long GetTextLength() const;
    std::wstring GetLine(int line) const;
    int GetLineCount() const;
    // First character of a line (-1: the caret's line); -1 for a line that does not exist.
    long LineIndex(int line = -1) const;
    // Length of the line that holds the character.
    int LineLength(long charIndex = -1) const;
    void LineScroll(int lines, int chars = 0);
    int LineFromChar(long charIndex) const;
    // Top-left of the character in client coordinates.
    CPoint PosFromChar(long charIndex) const;

    // --- formatting (one character format and one alignment for the whole text) ---
    RichCharFormat GetDefaultCharFormat() const { return m_format; }
    void SetDefaultCharFormat(const RichCharFormat& format);
    RichCharFormat GetSelectionCharFormat() const { return m_format; }
    void SetSelectionCharFormat(const RichCharFormat& format) { SetDefaultCharFormat(format); }
    void SetWordCharFormat(const RichCharFormat& format) { SetDefaultCharFormat(format); }
    RichParaFormat GetParaFormat() const { return m_para; }
    void SetParaFormat(const RichParaFormat& para);

    // --- clipboard and history ---
    void Copy();
    void Cut();
    void Paste();
    void Clear(); // deletes the selection
    void Undo();
    void Redo();
    int CanUndo() const;
    int CanRedo() const;
    int CanPaste() const;

    // --- zoom, modify flag, events, URLs ---
    // numerator / denominator between 1/64 and 64; 0, 0 turns zoom off.
    int SetZoom(int numerator, int denominator);
    void GetZoom(int& numerator, int& denominator) const;
    int GetModify() const { return m_modified; }
    void SetModify(int modified = 1) { m_modified = modified; }
    long SetEventMask(long mask);
    long GetEventMask() const { return m_eventMask; }
    void SetAutoURLDetect(int on) { m_autoUrl = on; }
    int GetAutoURLDetect() const { return m_autoUrl; }

    // --- streaming ---
    // Replaces the text with `data` (SF_TEXT: UTF-8 text; SF_RTF: RTF); the characters taken.
    long StreamIn(int format, const std::string& data);
    std::string StreamOut(int format) const;
    int LoadRtf(const std::wstring& path);
    int SaveRtf(const std::wstring& path) const;
    RtfReadStatus GetLastReadStatus() const { return m_lastRead; }

    // --- flags ---
    void SetMultiLine(int on);
    void SetWantTab(int on);
    void SetWantReturn(int on) { m_wantReturn = on; }
    void SetWantCtrlReturn(int on) { m_wantCtrlReturn = on; }
    void SetRichText(int on) { m_richText = on; }
    void SetReadOnly(int on);
    int IsReadOnly() const { return m_readOnly; }
    void SetWordWrap(int on);
    void SetPassword(int on);
    void SetPasswordChar(wchar_t mask);
    void SetLimitText(long limit);
    long GetLimitText() const { return m_limit; }
    void SetTipText(const std::wstring& tip);
    void SetBackColor(ARGB color); // 0: none (what is below shows)

    // --- text-service callbacks ---
    virtual LRESULT TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void OnTxViewChanged() {}
    virtual void OnTxNotify(unsigned code, void* data) {}

    void DrawControl(HDC dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    void SetControlVisible(int visible) override;
    void SetControlEnabled(int enabled) override;
    int SetControlFocus(int focus) override;
    void InitControl(PaintManager* manager) override;
    void SetTextColor(Color color) override;
    int OnControlScroll(int bar, unsigned direction, CPoint point) override;

protected:
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override {}
    void OnEditWndChange(CEditWnd& wnd) override;
    // The box: frame drawn by the variants around it, text drawn here.
    virtual CRect TextRect() const { return GetRect(); }
    // Draws the variant's own frame and tip under the text.
    virtual void DrawFrame(HDC dc, CRect clip) {}
    // A key for the box before it edits with it; true when the variant took it.
    virtual bool OnBoxKeyDown(unsigned vk) { return false; }
    EditWndStyle Style() const;
    void ApplyStyle();
    platform::ui::TextEditor& Editor() const;
    bool ShowsTip() const;

    class Box;
    std::unique_ptr<CEditWnd> m_box; // a Box
    RichCharFormat m_format;
    RichParaFormat m_para;
    int m_zoomNum = 0, m_zoomDen = 0;
    int m_modified = 0;
    long m_eventMask = 0;
    int m_autoUrl = 0;
    int m_multiLine = 1;
    int m_wantTab = 0;
    int m_wantReturn = 1;
    int m_wantCtrlReturn = 0;
    int m_richText = 1;
    int m_readOnly = 0;
    int m_wordWrap = 1;
    int m_password = 0;
    wchar_t m_mask = 0x25CF;
    long m_limit = 32767; // what a new rich edit holds until told otherwise
    std::wstring m_tip;
    ARGB m_back = 0;
    RtfReadStatus m_lastRead = RtfReadStatus::Ok;
};

} // namespace DUI

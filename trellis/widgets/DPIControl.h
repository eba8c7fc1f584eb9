#pragma once
// The DPI stages of the mouse as a row of cards: each card has the stage's indicator colour as a
// band on top and its DPI value below, which can be edited in place. A click on a band asks the
// owner for a colour (code 9), a click on a body selects the stage (code 2); the editor reports
// opening (30) and closing (29, before the control takes the typed number, so that the owner
// can replace it). The control knows nothing of sensors: the owner checks the values.
#include "trellis/controls/CEditWnd.h"
#include "trellis/controls/MPanel.h"

#include "platform/ui/Surface.h"

#include <memory>
#include <vector>

namespace DUI {

class DPIControl : public MPanel, private CEditWndOwner
{
public:
    // Card geometry: cards are this wide and this far apart; the band is the top of a card.
    static constexpr int kCardWidth = 110;
    static constexpr int kCardPitch = 130;
    static constexpr int kBandHeight = 40;
    // What GetDPIValue answers for an index before the first and past the last stage.
    static constexpr int kValueBeforeFirst = 50;
    static constexpr int kValuePastLast = 26000;
    // The editor takes five digits.
    static constexpr int kEditLimit = 5;

    enum Part
    {
        PartNone = -1,
        PartBand = 0,
        PartBody = 1
    };

    DPIControl(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);
    ~DPIControl() override;

    const wchar_t* GetClassNameW() override { return L"DPIControl"; }

    // Appends a stage; returns its index. colour is a COLORREF value (0x00BBGGRR).
    int AddItem(int dpi, int colour);
    void ClearList();
    // Ignored for an index outside the stages.
    void SetDPIValue(int index, int dpi);
    void SetDPIColorValue(int index, int colour);
    int GetDPIValue(int index) const;
    int GetDPIColorValue(int index) const;
    int GetItemCount() const;
    // Hides the editor first.
    void SetSelectItem(int index);
    int GetSelectItem() const { return m_selected; }
    int GetColorItem() const { return m_colourStage; }
    int GetHoverItem() const { return m_hover; }
    int GetHoverPart() const { return m_hoverPart; }

    // The card of a stage and the area of its value that opens the editor (window coordinates).
    CRect GetCardRect(int index) const;
    CRect GetValueRect(int index) const;

    // Opens the editor over the selected stage's value (code 30).
    void ShowEdit();
    // Closes it: code 29, then a changed number becomes the stage's value.
    void HideEdit();
    bool IsEditing() const;
    // The control's text, without touching the editor.
    void SetEditText(const std::wstring& text) { m_strTitle = text; }
    // The editor's text while it is open, else empty.
    std::wstring GetEditText() const;
    void SetEditWindow(CEditWnd* window) { m_edit.reset(window); }
    std::wstring GetTitleEx() const { return m_strTitle; }
    FontSpec GetDefaultFont() const;
    COLORREF GetEditBKColor() const { return COLORREF(0xFFFFFF); }
    COLORREF GetEditTextColor() const { return COLORREF(0xFFFFFF); }

    // The title is the number the editor shows: setting it also sets the editor's text.
    void SetControlTitle(const std::wstring& title) override;
    void DrawControl(HDC dc, CRect clip) override;
    int SetControlFocus(int focus) override;
    void SetControlRect(CRect rect) override;
    void SetControlVisible(int visible) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    // A quick second click is a second press.
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override
    {
        return OnControlLButtonDown(flags, point);
    }

private:
    struct Stage
    {
        int dpi = 0;
        int colour = 0;
    };

    // What one card shows; its face is kept until that changes.
    struct CardLook
    {
        int dpi = 0;
        int colour = 0;
        bool selected = false;
        int hoverPart = PartNone;
        bool operator==(const CardLook&) const = default;
    };
    struct CardFace
    {
        CardLook look;
        std::unique_ptr<platform::ui::Surface> face;
    };

    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;
    void DrawCard(platform::ui::Surface& surface, int index, const CardLook& look, int height) const;
    int StageAt(CPoint point) const;
    Part PartAt(int stage, CPoint point) const;
    void Repaint();

    // Window thread only, as every control.
    std::vector<Stage> m_stages;
    int m_hover = -1;
    int m_hoverPart = PartNone;
    int m_selected = 0;
    int m_colourStage = -1;
    int m_pressed = -1;
    std::unique_ptr<CEditWnd> m_edit;
    bool m_editing = false;
    bool m_closing = false;        // HideEdit is running (the owner's code-29 handler may call back)
    std::vector<CardFace> m_cards; // window thread only (drawing)
};

} // namespace DUI

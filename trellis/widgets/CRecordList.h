#pragma once
// The event list of a macro: a row per key or button event and per delay, each with its row
// number, an icon by kind and its text. A row carries its type (1 delay, 2/3 key down/up, 4/5
// button down/up), value (key, button or milliseconds) and time stamp; the down and up of one
// key share a time stamp when the owner edits them as one. A press selects a row and every row
// of its time stamp (NOTIFY_PRESS with the row), a release on a row reports NOTIFY_CLICK, a
// right click NOTIFY_RCLICK with the row. With in-place editing on, a double click opens an
// empty editor over the row's text (NOTIFY_EDIT_BEGIN) that the owner fills with SetEditText;
// closing it reports NOTIFY_EDIT_END with the row.
#include "trellis/widgets/InplaceEditList.h"

#include <vector>

namespace DUI {

class MImageList;

struct RecordItem
{
    std::wstring text;
    int type = 0;
    int value = 0;
    int time = 0;
    CRect rect; // as shown now (window coordinates)
};

class CRecordList : public InplaceEditList
{
public:
    static constexpr int kDefaultItemHeight = 36;
    static constexpr int kDelayType = 1;

    CRecordList(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);

    int AddString(const std::wstring& text, int type, int value, int time);
    // index -1 appends; an index outside -1 .. count is refused with -1.
    int InsertString(int index, const std::wstring& text, int type, int value, int time);
    // Rows whose type is not a delay.
    int GetEventCount() const;
    // From the selected row down, the first delay row; -1 when none or nothing is selected.
    int GetSelectEvent() const;
    // The time of the last row; false when the list is empty.
    bool UpdateDelayTime(int ms);
    // From the last row up, every row of this type and value gets the time; the down row of an
    // up event (type 3 -> 2, 5 -> 4) with the same value also gets it and ends the search.
    void UpdateTimeStamp(int type, int value, int time);
    // The row's time stamp; 0 outside the list.
    int GetRecrodTimeStamp(int index) const;
    void SetTimeStampSelect(int time);
    int GetTimeStampSelect() const { return m_selTime; }
    // Deletes every row of the time stamp; how many went.
    int DeleteTimeStamp(int time);
    // Every row of the time stamp and type gets the text and value.
    void SetRecordInfo(int time, int type, const std::wstring& text, int value);
    bool SetRecordInfo(int index, const std::wstring& text, int type, int value, int time);
    bool GetRecordInfo(int index, std::wstring& text, int& type, int& value, int& time) const;
    void SetEditText(const std::wstring& text);
    std::wstring GetEditText() const;
    // Opens the editor on the selected row; 1 when it opened.
    int ShowEdit();
    void HideEdit() override;
    int MoveTop(int index);
    int MoveBottom(int index);
    std::vector<RecordItem> GetRecordItems() const;
    void SetImageList(MImageList* list) { m_imageList = list; }
    // Event icons, `frames` side by side: a pair (normal, selected) per kind.
    int SetItemImage(const std::wstring& fileName, int frames);
    int SetMoreImage(const std::wstring& fileName);

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
    int OnControlRButtonUp(unsigned flags, CPoint point) override;

    // CEditWndOwner
    void OnEditWndClose(CEditWnd& wnd, EditCloseReason reason) override;

    // The icon frame of a row (before the selected step).
    static int IconFrame(int type);

protected:
    void DrawRow(platform::ui::Surface& target, CRect row, int index, const ListItem& item,
                 bool highlighted) override;

    CRect EditorRect(int index) const override;

private:
    MImageList* m_imageList = nullptr;
    ImagePtr m_itemImage;
    int m_itemFrames = 8;
    ImagePtr m_moreImage;
    int m_selTime = 0;
};

} // namespace DUI

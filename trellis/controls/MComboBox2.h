#pragma once
// The function combo box of the button page: a combo box that is also a member of the shared
// MButton2/MComboBox2 group. A release on it checks it and unchecks the group's other members
// before its list opens; while checked it shows its pressed face.
#include "trellis/controls/GroupMember.h"
#include "trellis/controls/MComboBox.h"

#include <atomic>

namespace DUI {

class MComboBox2 : public MComboBox, public GroupMember
{
public:
    MComboBox2(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

    const wchar_t* GetClassNameW() override { return L"MComboBox2"; }

    // Ignored while disabled; a change resets the group.
    int SetCheck(int check);
    int GetCheck() const override { return m_checked; }
    void SetControlCheck(int check) override;
    void SetGroupName(const std::wstring& name) { m_group = name; }
    std::wstring GetGroupName() const override { return m_group; }
    void ResetGroupCheck();

protected:
    void OnReleasedInside() override;
    int RightInset() const override { return 32; }
    ARGB SliceTitleColor(int slice) const override;
    int ShownSlice() const override;

private:
    std::atomic<int> m_checked{0};
    std::wstring m_group = L"MouseFunction";
};

} // namespace DUI

#pragma once
// A one-line rich edit for sign-in forms: no box, a line under the text that takes the accent
// colour while the field has the keyboard, an optional glyph at its left end (SetIconImage,
// first frame) and a tip while empty.
#include "trellis/controls/MRichEdit.h"

namespace DUI {

struct ImgResInfo;

class CLogonEdit : public MRichEdit
{
public:
    CLogonEdit(MObject* parent, unsigned id, CRect rect, int visible, int enabled = 1);
    int SetIconImage(const std::wstring& fileName, int frameCount);

protected:
    CRect TextRect() const override;
    void DrawFrame(HDC dc, CRect clip) override;

private:
    ImgResInfo* m_icon = nullptr;
};

} // namespace DUI

// RTF from anywhere (a file the user opens, a paste): the reader must never crash, read out of
// bounds or hand back more text than its cap, and what it reads must write out and read back
// to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "trellis/controls/RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DUI::RtfDocument doc;
    DUI::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), doc);
    if (doc.text.size() > DUI::kRtfMaxText) abort();
    DUI::RtfDocument again;
    if (DUI::ReadRtf(DUI::WriteRtf(doc), again) != DUI::RtfReadStatus::Ok) abort();
    // Control characters other than line breaks and tabs are not written; everything else is.
    std::wstring expected;
    for (wchar_t c : doc.text)
        if (c == L'\n' || c == L'\t' || uint32_t(c) >= 0x20) expected += c;
    if (again.text != expected) abort();
    return 0;
}

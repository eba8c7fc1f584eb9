#pragma once
// Rich Text Format for the rich edit box: written from, and read into, what the box can show
// (its text, one character format and one paragraph alignment). The reader skips control
// words and destinations it does not know, and stops cleanly on truncated input or groups
// nested deeper than it follows; it never reads outside the input.
#include "platform/ui/Color.h"

#include <string>
#include <string_view>

namespace DUI {

struct RichCharFormat
{
    std::wstring face = L"Segoe UI";
    int sizePx = 14;
    int style = 0; // platform::ui::kFontBold | kFontItalic | kFontUnderline
    platform::ui::Argb color = 0xFFFFFFFF;
};

struct RtfDocument
{
    std::wstring text; // line breaks as '\n'
    RichCharFormat format;
    unsigned align = 0; // DT_LEFT / DT_CENTER / DT_RIGHT
};

enum class RtfReadStatus
{
    Ok,
    NotRtf,    // does not start with {\rtf
    Truncated, // ended inside a group: what came before it is kept
    TooDeep    // groups nested past the limit: reading stopped there, what came before is kept
};

// Groups nested deeper than this end the reading (a real document needs a handful).
constexpr int kRtfMaxDepth = 64;
// Text beyond this many characters is dropped.
constexpr size_t kRtfMaxText = 1 << 20;

RtfReadStatus ReadRtf(std::string_view data, RtfDocument& out);
std::string WriteRtf(const RtfDocument& doc);

} // namespace DUI

#pragma once
// The macro page's rules that need no window: how a stored macro name is shown in the current
// language, the ranges of the option fields and the name a copy gets.
#include <string>

// A name beginning with the default word ("Custom" or "自定义") shows `customText` in its
// place; a name ending with "Copy" or "复制" shows the part before it, a blank and `copyText`.
// The stored name never changes.
std::wstring ShownMacroName(const std::wstring& stored, const std::wstring& customText,
                            const std::wstring& copyText);

// The play count: what the mouse's one-byte count field holds, 1..255 on every model (a larger
// count was once accepted and silently sent as 255).
constexpr int kMaxPlayCount = 255;
int ClampPlayCount(int count);
// The range the play count field tells its user.
std::wstring PlayCountRangeText();
// The fixed delay between recorded events, in milliseconds.
int ClampFixedDelay(int ms);
// A delay row's milliseconds.
int ClampEventDelay(int ms);
// The leading decimal number of an option field's text; `empty` when the text holds none.
int FieldNumber(const std::wstring& text, int empty);
// The stored name of a copy of `name` ("<name> Copy"), shortened to fit `maxLength`.
std::wstring CopyName(const std::wstring& name, size_t maxLength);

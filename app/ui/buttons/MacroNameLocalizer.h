#pragma once
// Macro names carry the word of the language they were made in ("Custom 3", "自定义3 复制").
// Shown in another language, the leading "custom" word becomes that language's own word and a
// trailing "copy" word is put in that language's copy format. The stored name never changes.
#include <string>

// name as shown for the language (Windows language id); customWord is the language's own text
// for the leading word (the language file's text 351). Languages other than Chinese (both),
// English, Japanese and Russian leave the name as stored.
std::wstring LocaliseMacroName(const std::wstring& name, int language, const std::wstring& customWord);

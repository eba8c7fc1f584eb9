#include "app/ui/LocalizedNames.h"

#include "app/documents/LanguageText.h"

namespace {

constexpr int kProfileWord = 61;
const wchar_t* const kDefaultProfileWords[] = {L"Profile", L"配置"};

} // namespace

std::wstring LocalizeProfileName(const std::wstring& name)
{
    for (const wchar_t* word : kDefaultProfileWords) {
        const std::wstring prefix = word;
        if (name.rfind(prefix, 0) != 0) continue;
        // Only the word itself: "Profiles" or "Profile9" are names the user chose.
        const std::wstring rest = name.substr(prefix.size());
        if (!rest.empty() && rest[0] != L' ') continue;
        // The rest keeps its own blank, so the word is not followed by two.
        return LanguageText(kProfileWord) + rest;
    }
    return name;
}

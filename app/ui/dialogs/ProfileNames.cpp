/*
 * Replaces a default word at the start of a stored profile name with language text 61 and a blank.
 * Any other name comes back unchanged.
 */
#include "app/ui/dialogs/ProfileNames.h"

#include "app/documents/LanguageText.h"

namespace {

constexpr int kProfileWordText = 61;
const std::wstring kDefaultWords[] = {L"Profile", L"配置"};

} // namespace

std::wstring ShownProfileName(const std::wstring& storedName)
{
    for (const std::wstring& word : kDefaultWords)
        if (storedName.compare(0, word.size(), word) == 0)
            return LanguageText(kProfileWordText) + L" " + storedName.substr(word.size());
    return storedName;
}

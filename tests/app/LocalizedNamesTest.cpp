// Default profile names follow the interface language; the user's own names stay as typed.
#include "app/documents/LanguageText.h"
#include "app/ui/LocalizedNames.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalizedNames, DefaultProfileNamesTakeTheCurrentWord)
{
    SetCurrentLanguage(2052);
    const std::wstring word = LanguageText(61);
    ASSERT_FALSE(word.empty());
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Profile 2", word + L" 2"}, {L"配置 3", word + L" 3"}, {L"Profile", word},
        {L"Profiles", L"Profiles"},   {L"My Profile 1", L"My Profile 1"}, {L"", L""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(LocalizeProfileName(stored), shown);
    SetCurrentLanguage(1033);
}

} // namespace

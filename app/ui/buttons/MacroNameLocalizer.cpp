#include "app/ui/buttons/MacroNameLocalizer.h"

#include <vector>

namespace {

constexpr int kTraditionalChinese = 1028;
constexpr int kEnglish = 1033;
constexpr int kJapanese = 1041;
constexpr int kRussian = 1049;
constexpr int kSimplifiedChinese = 2052;

// The word each language starts a new macro's name with (Russian: the first nine letters).
constexpr const wchar_t* kCustomSimplified = L"自定义";
constexpr const wchar_t* kCustomTraditional = L"自定義";
constexpr const wchar_t* kCustomEnglish = L"Custom";
constexpr const wchar_t* kCustomJapanese = L"カスタム";
constexpr const wchar_t* kCustomRussian = L"Пользоват";

// The word each language ends a copied macro's name with.
constexpr const wchar_t* kCopySimplified = L"复制";
constexpr const wchar_t* kCopyTraditional = L"複製";
constexpr const wchar_t* kCopyEnglish = L"Copy";
constexpr const wchar_t* kCopyRussian = L"Копировать";

struct LanguageWords
{
    int language;
    std::vector<const wchar_t*> customWords; // of the other languages, in the order checked
    std::vector<const wchar_t*> copyWords;   // likewise
    const wchar_t* copyFormat;               // what "%s" + this language's copy word looks like
};

const std::vector<LanguageWords>& Languages()
{
    static const std::vector<LanguageWords> table = {
        {kTraditionalChinese,
         {kCustomSimplified, kCustomEnglish, kCustomJapanese, kCustomRussian},
         {kCopySimplified, kCopyEnglish, kCopyRussian},
         L" 複製"},
        {kEnglish,
         {kCustomSimplified, kCustomTraditional, kCustomJapanese, kCustomRussian},
         {kCopySimplified, kCopyTraditional, kCopyRussian},
         L" Copy"},
        {kJapanese,
         {kCustomSimplified, kCustomEnglish, kCustomTraditional, kCustomRussian},
         {kCopySimplified, kCopyEnglish, kCopyRussian},
         L" 複製"},
        {kRussian,
         {kCustomSimplified, kCustomEnglish, kCustomTraditional, kCustomJapanese},
         {kCopySimplified, kCopyEnglish},
         L" Копировать"},
        {kSimplifiedChinese,
         {kCustomEnglish, kCustomTraditional, kCustomJapanese, kCustomRussian},
         {kCopyEnglish, kCopyTraditional, kCopyRussian},
         L" 复制"},
    };
    return table;
}

bool StartsWith(const std::wstring& text, const std::wstring& word)
{
    return text.size() >= word.size() && text.compare(0, word.size(), word) == 0;
}

bool EndsWith(const std::wstring& text, const std::wstring& word)
{
    return text.size() >= word.size() && text.compare(text.size() - word.size(), word.size(), word) == 0;
}

} // namespace

std::wstring LocaliseMacroName(const std::wstring& name, int language, const std::wstring& customWord)
{
    const LanguageWords* words = nullptr;
    for (const LanguageWords& entry : Languages())
        if (entry.language == language) words = &entry;
    if (!words) return name;

    std::wstring shown = name;
    for (const wchar_t* word : words->customWords) {
        const std::wstring w(word);
        if (StartsWith(shown, w)) {
            shown = customWord + shown.substr(w.size());
            break;
        }
    }
    for (const wchar_t* word : words->copyWords) {
        const std::wstring w(word);
        if (!EndsWith(shown, w)) continue;
        // The text before the word's first occurrence, its blank kept: a name that holds the
        // word twice keeps only what precedes the first one.
        shown = shown.substr(0, shown.find(w)) + words->copyFormat;
        break;
    }
    return shown;
}

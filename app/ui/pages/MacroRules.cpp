/*
 * Window-free rules of the macro page: a stored name is rewritten for display by swapping a
 * leading default word and a trailing copy word for the current language's texts, option field
 * text is read as a number, play counts and delays are clamped to fixed ranges, and a copy's
 * stored name is built within a length limit. The functions share no state beyond the constant
 * word tables.
 */
#include "app/ui/pages/MacroRules.h"

#include <algorithm>
#include <climits>

namespace {

const std::wstring kCustomWords[] = {L"Custom", L"\x81EA\x5B9A\x4E49"};
const std::wstring kCopyWords[] = {L"Copy", L"\x590D\x5236"};
const std::wstring kCopySuffix = L" Copy";

bool StartsWith(const std::wstring& s, const std::wstring& prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::wstring& s, const std::wstring& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::wstring ShownMacroName(const std::wstring& stored, const std::wstring& customText,
                            const std::wstring& copyText)
{
    // Both rewrites can apply to one name, and each loop stops at its first matching word.
    std::wstring name = stored;
    for (const std::wstring& word : kCustomWords)
        if (StartsWith(name, word)) {
            name = customText + name.substr(word.size());
            break;
        }
    for (const std::wstring& word : kCopyWords)
        if (EndsWith(name, word)) {
            std::wstring before = name.substr(0, name.size() - word.size());
            // The blank before the word is the one the join puts back.
            while (!before.empty() && before.back() == L' ')
                before.pop_back();
            name = before + L" " + copyText;
            break;
        }
    return name;
}

int ClampPlayCount(int count)
{
    return std::clamp(count, 1, kMaxPlayCount);
}

std::wstring PlayCountRangeText()
{
    return L"1 - " + std::to_wstring(kMaxPlayCount);
}

int ClampFixedDelay(int ms)
{
    return std::clamp(ms, 1, 10000);
}

int ClampEventDelay(int ms)
{
    return std::clamp(ms, 1, 10000);
}

int FieldNumber(const std::wstring& text, int empty)
{
    size_t i = 0;
    while (i < text.size() && text[i] == L' ')
        ++i;
    long long value = 0;
    bool any = false;
    // Parsing stops at the first non-digit after leading blanks: "  42ms" gives 42, while "-5" or
    // "" give `empty`.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        any = true;
        // The value is capped at INT_MAX before the next digit is added, so a long run of digits
        // never overflows.
        value = std::min<long long>(INT_MAX, value * 10 + (text[i] - L'0'));
    }
    return any ? int(value) : empty;
}

std::wstring CopyName(const std::wstring& name, size_t maxLength)
{
    // With maxLength 8 the five-character suffix leaves room 3, so "Macro" becomes "Mac Copy"; at
    // maxLength 5 or less the result is the suffix alone.
    const size_t room = maxLength > kCopySuffix.size() ? maxLength - kCopySuffix.size() : 0;
    return name.substr(0, std::min(name.size(), room)) + kCopySuffix;
}

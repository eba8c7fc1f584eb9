/*
 * Turns the bytes of a language file into text and looks up one key in it. DecodeIniText picks the
 * encoding from a byte-order mark, then tries UTF-8, and otherwise falls back to a single-byte
 * page whose 0x80..0x9F range comes from the table below. IniLookup then scans the decoded text
 * line by line. It compares section and key names with only ASCII letters folded.
 */
#include "app/documents/IniText.h"

#include "platform/Text.h"

namespace {

// Windows-1252 characters 0x80..0x9F; the rest of the page maps to the same code points.
constexpr wchar_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The blanks Trim strips from both ends; any other character, including other Unicode spaces,
// stays part of the text.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

std::wstring_view Trim(std::wstring_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds only ASCII A..Z, so accented capitals and their small letters compare as different.
wchar_t Fold(wchar_t c)
{
    if (c >= L'A' && c <= L'Z') return c - L'A' + L'a';
    return c;
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

} // namespace

std::wstring DecodeIniText(std::string_view bytes)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE)
        return platform::FromUtf16LE(bytes.data() + 2, (bytes.size() - 2) & ~size_t(1));
    if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
        // Big-endian text becomes little-endian by swapping each byte pair, so one decoder serves
        // both orders.
        std::string swapped(bytes.substr(2, (bytes.size() - 2) & ~size_t(1)));
        for (size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return platform::FromUtf16LE(swapped.data(), swapped.size());
    }
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return platform::FromUtf8(bytes.substr(3));
    // Without a mark, text that is valid UTF-8 is read as UTF-8; only otherwise is each byte taken
    // as one single-byte character.
    if (platform::IsValidUtf8(bytes)) return platform::FromUtf8(bytes);
    std::wstring text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes)
        text += (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : wchar_t(c);
    return text;
}

std::wstring IniLookup(std::wstring_view text, std::wstring_view section, std::wstring_view key,
                       size_t maxLength)
{
    const std::wstring_view wantedSection = Trim(section);
    const std::wstring_view wantedKey = Trim(key);
    bool inSection = false;
    bool sectionSeen = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of(L"\r\n", pos);
        if (end == std::wstring_view::npos) end = text.size();
        const std::wstring_view line = Trim(text.substr(pos, end - pos));
        // A CR LF pair leaves an empty piece between CR and LF, which the empty check below skips.
        pos = end + 1;
        if (line.empty()) continue;
        // Once the wanted section has been entered, the next header of any name ends the search,
        // so a key standing only after that header reads as missing.
        if (line.front() == L'[') {
            // Only the first section of a name is read; a later one of the same name is not.
            if (sectionSeen) return {};
            const size_t close = line.find(L']');
            // A header without a closing bracket matches no section, so the keys under it are
            // skipped.
            inSection = close != std::wstring_view::npos &&
                        SameIgnoringCase(Trim(line.substr(1, close - 1)), wantedSection);
            sectionSeen = inSection;
            continue;
        }
        if (!inSection) continue;
        const size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos) continue;
        // Lines without '=' are skipped, and the first matching key returns, so a later duplicate
        // key is never read.
        if (!SameIgnoringCase(Trim(line.substr(0, equals)), wantedKey)) continue;
        std::wstring_view quoted = Trim(line.substr(equals + 1));
        // A value in matching quotes loses them (a text may start or end with blanks that way).
        if (quoted.size() >= 2 && (quoted.front() == L'"' || quoted.front() == L'\'') &&
            quoted.back() == quoted.front())
            quoted = quoted.substr(1, quoted.size() - 2);
        std::wstring value(quoted);
        // The cut comes after the quotes are removed: with maxLength 3, the value "abcd" gives
        // abc.
        if (value.size() > maxLength) value.resize(maxLength);
        return value;
    }
    return {};
}

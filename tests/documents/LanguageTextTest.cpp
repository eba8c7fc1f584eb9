/*
 * Checks how LanguageText finds numbered texts in per-language files in the program folder's
 * "language" subfolder: the encodings those files come in, how sections, keys, blanks and quotes
 * are matched, the length cut, switching with the current language, and that broken files give
 * empty texts. The fixture points the program folder at a temporary folder and sets language 1033
 * for each test; TearDown resets the folder and restores the language saved in SetUp, so no test
 * leaks its state into another.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/documents/LanguageText.h"
#include "documents/DocumentTestSupport.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

class LanguageTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program folder is set before the language subfolder is made so LanguageFilePath
        // resolves inside the temporary folder.
        platform::SetProgramFolder(m_folder.Path());
        std::filesystem::create_directories(m_folder.File("language"));
        m_savedLanguage = CurrentLanguage();
        SetCurrentLanguage(1033);
    }
    void TearDown() override
    {
        platform::SetProgramFolder("");
        SetCurrentLanguage(m_savedLanguage);
    }
    // Writes raw bytes to the file LanguageFilePath gives for the id, replacing any earlier file
    // for that language.
    void WriteLanguage(int id, const std::string& bytes) { WriteFile(LanguageFilePath(id), bytes); }

    TempFolder m_folder;
    int m_savedLanguage = 0;
};

// The same body in three encodings must give the same two texts, so the reader has to detect the
// encoding from the bytes alone.
TEST_F(LanguageTextTest, ReadsEveryEncodingTheFilesComeIn)
{
    const std::wstring body = L"[LAN]\r\n17=Version\r\n61=Профиль 配置 โปรไฟล์\r\n";
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"utf-16 le with bom", Utf16LeWithBom(body)},
        {"utf-8", "[LAN]\n17=Version\n61=\xD0\x9F\xD1\x80\xD0\xBE\xD1\x84\xD0\xB8\xD0\xBB\xD1\x8C "
                  "\xE9\x85\x8D\xE7\xBD\xAE "
                  "\xE0\xB9\x82\xE0\xB8\x9B\xE0\xB8\xA3\xE0\xB9\x84\xE0\xB8\x9F\xE0\xB8\xA5\xE0\xB9\x8C\n"},
        {"utf-8 with bom",
         "\xEF\xBB\xBF[LAN]\r\n17=Version\r\n61=\xD0\x9F\xD1\x80\xD0\xBE\xD1\x84\xD0\xB8\xD0\xBB\xD1\x8C "
         "\xE9\x85\x8D\xE7\xBD\xAE "
         "\xE0\xB9\x82\xE0\xB8\x9B\xE0\xB8\xA3\xE0\xB9\x84\xE0\xB8\x9F\xE0\xB8\xA5\xE0\xB9\x8C\r\n"},
    };
    for (const auto& c : cases) {
        WriteLanguage(1033, c.bytes);
        EXPECT_EQ(LanguageText(17), L"Version") << c.what;
        EXPECT_EQ(LanguageText(61), L"Профиль 配置 โปรไฟล์") << c.what;
    }
    // ANSI: bytes that are not UTF-8 are read in the Western page.
    WriteLanguage(1033, "[LAN]\r\n5=Caf\xE9 \x80\r\n");
    EXPECT_EQ(LanguageText(5), L"Café €");
}

// Section names match ignoring case and surrounding blanks, keys and values are trimmed, the first
// duplicate key wins, lines without "=" are skipped, and one matching pair of quotes around a
// value is stripped while a lone or unmatched quote is kept.
TEST_F(LanguageTextTest, MatchesLikeTheProfileReader)
{
    WriteLanguage(1033, "; comment\r\n"
                        "[Other]\r\n"
                        "1=other section\r\n"
                        "[ lan ]\r\n"
                        "  1  =   trimmed value  \t\r\n"
                        "2=first\r\n"
                        "2=second\r\n"
                        "3=\r\n"
                        "no equals sign\r\n"
                        "6=\"quoted\"\r\n"
                        "7= ' blanks kept inside ' \r\n"
                        "8=\"unmatched'\r\n"
                        "9=\"\r\n"
                        "10=\"\"\r\n"
                        "11=say \"hi\"\r\n"
                        "[LAN]\r\n"
                        "4=from a repeated section\r\n"
                        "1=not the first\r\n"
                        "[Other]\r\n"
                        "5=outside\r\n");
    const struct
    {
        int id;
        const wchar_t* section;
        const wchar_t* text;
    } cases[] = {
        {1, L"LAN", L"trimmed value"},
        {2, L"LAN", L"first"},
        {3, L"LAN", L""},
        {4, L"LAN", L""}, // only the first section of a name is read
        {5, L"LAN", L""},
        {99, L"LAN", L""},
        {6, L"LAN", L"quoted"},
        {7, L"LAN", L" blanks kept inside "},
        {8, L"LAN", L"\"unmatched'"},
        {9, L"LAN", L"\""},
        {10, L"LAN", L""},
        {11, L"LAN", L"say \"hi\""},
        {1, L"OTHER", L"other section"},
        {5, L"Other", L""},
        {1, L"missing", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageText(c.id, c.section), c.text) << c.id << " in " << platform::ToUtf8(c.section);
}

// The 300-character value comes back cut to 259 characters, and each text follows the current
// language's file.
TEST_F(LanguageTextTest, CutsLongTextsAndFollowsTheCurrentLanguage)
{
    WriteLanguage(1033, "[LAN]\n7=" + std::string(300, 'x') + "\n8=English\n");
    WriteLanguage(2052, "[LAN]\n8=\xE8\x8B\xB1\xE6\x96\x87\n");
    EXPECT_EQ(LanguageText(7), std::wstring(259, L'x'));
    EXPECT_EQ(LanguageText(8), L"English");
    SetCurrentLanguage(2052);
    EXPECT_EQ(LanguageText(8), L"英文");
    SetCurrentLanguage(1041); // no file
    EXPECT_EQ(LanguageText(8), L"");
}

// Key 2 is in none of these files, so each must read to an empty text without failing.
TEST_F(LanguageTextTest, BrokenFilesGiveEmptyTexts)
{
    const std::string cases[] = {
        "",
        "\xFF\xFE",           // bom alone
        "\xFF\xFE[\x00L\x00", // cut inside a section name
        "\xFF\xFE[\x00L\x00A\x00N\x00]\x00\n\x00"
        "1\x00=\x00\x41", // odd byte count
        "[LAN",
        "[LAN]\n=\n==\n[\n]\n",
        std::string("\0\0\0[LAN]\n1=x", 12),
    };
    for (const std::string& bytes : cases) {
        WriteLanguage(1033, bytes);
        EXPECT_EQ(LanguageText(2), L"");
    }
    WriteLanguage(1033, "[LAN]\r\n1=ok");
    EXPECT_EQ(LanguageText(1), L"ok"); // no line end after the last value
}

} // namespace

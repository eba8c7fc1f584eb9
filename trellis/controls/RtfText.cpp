/*
 * Reads a subset of RTF into one plain-text string with a single character format and alignment,
 * and writes such a document back as RTF. Reader walks the bytes once, keeping a stack of State
 * copies so that a group's '}' undoes what was set inside it. The font and colour tables fill a
 * map and a list that later \f and \cf words look up, and every text character passes through
 * Emit. ReadRtf then joins surrogate pairs, and WriteRtf emits one font, one colour and the text
 * in the subset Reader accepts.
 */
#include "trellis/controls/RtfText.h"

#include "platform/ui/TextRender.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace DUI {

namespace ws = platform::ui;

namespace {

// Pixels and RTF half-points at the 96 pixels per inch the toolkit draws at.
int HalfPointsToPx(long halfPoints)
{
    // Half-points to pixels: \fs24 is 12 pt, and 12 * 96 / 72 = 16 px. PxToHalfPoints(16) gives 24
    // back.
    return int(std::lround(double(halfPoints) / 2.0 * 96.0 / 72.0));
}
long PxToHalfPoints(int px)
{
    return std::lround(double(px) * 72.0 / 96.0 * 2.0);
}

// Windows-1252 bytes 0x80-0x9F; the rest of the code page is Latin-1.
wchar_t FromCp1252(unsigned char b)
{
    static const wchar_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : wchar_t(b);
}

// Destinations whose contents are never text of the document.
bool IsSkippedDestination(const std::string& word)
{
    static const char* const skipped[] = {"info",         "stylesheet", "pict",
                                          "header",       "footer",     "headerl",
                                          "headerr",      "footerl",    "footerr",
                                          "object",       "themedata",  "colorschememapping",
                                          "latentstyles", "listtable",  "listoverridetable",
                                          "rsidtbl",      "generator",  "xmlnstbl",
                                          "mmathPr",      "datastore",  "fldinst",
                                          "filetbl",      "revtbl"};
    for (const char* s : skipped)
        if (word == s) return true;
    return false;
}

struct State
{
    RichCharFormat format;
    unsigned align = 0;
    int font = -1;
    int color = 0;
    int unicodeSkip = 1;
    enum Kind
    {
        Text,
        FontTable,
        ColorTable,
        Skip
    } kind = Text;
};

class Reader
{
public:
    Reader(std::string_view data, RtfDocument& out) : m_data(data), m_out(out) {}

    RtfReadStatus Run()
    {
        // Input that does not start with the opening brace and \rtf is refused with NotRtf, and
        // out.text stays empty.
        if (m_data.substr(0, 5) != "{\\rtf") return RtfReadStatus::NotRtf;
        std::vector<State> stack;
        State state;
        // The caller's format in out is the starting one, used for text that comes before any
        // formatting word.
        state.format = m_out.format;
        bool formatTaken = false;
        size_t skipChars = 0; // characters still to drop after a \u
        while (m_pos < m_data.size()) {
            char c = m_data[m_pos++];
            if (c == '{') {
                // Each '{' saves the current state. The depth cap turns runaway nesting into
                // TooDeep, keeping the text read so far.
                if (int(stack.size()) >= kRtfMaxDepth) return Finish(RtfReadStatus::TooDeep, formatTaken);
                stack.push_back(state);
                continue;
            }
            if (c == '}') {
                if (state.kind == State::FontTable && !m_fontName.empty()) EndFont();
                if (stack.empty()) return Finish(RtfReadStatus::Ok, formatTaken); // the document's own group
                state = stack.back();
                stack.pop_back();
                // Popping back to an empty stack means the group opened by the first '{' has
                // closed: the read ends Ok and anything after it is ignored.
                if (stack.empty()) return Finish(RtfReadStatus::Ok, formatTaken);
                continue;
            }
            // Line breaks in RTF source are layout only, not text.
            if (c == '\r' || c == '\n') continue;
            if (c == '\\') {
                if (m_pos >= m_data.size()) break;
                char n = m_data[m_pos];
                if (n == '\\' || n == '{' || n == '}') {
                    ++m_pos;
                    Emit(state, wchar_t(n), skipChars, formatTaken);
                    continue;
                }
                if (n == '\'') {
                    ++m_pos;
                    // Fewer than two characters after \' ends the read as Truncated, and a pair
                    // that is not hex becomes '?'.
                    if (m_pos + 2 > m_data.size()) break;
                    unsigned v = 0;
                    if (std::sscanf(std::string(m_data.substr(m_pos, 2)).c_str(), "%2x", &v) != 1) v = '?';
                    m_pos += 2;
                    Emit(state, FromCp1252(static_cast<unsigned char>(v)), skipChars, formatTaken);
                    continue;
                }
                if (n == '*') {
                    ++m_pos;
                    // An optional destination: everything up to the end of its group is ignored.
                    state.kind = State::Skip;
                    continue;
                }
                if (n == '~') {
                    ++m_pos;
                    Emit(state, L'\x00A0', skipChars, formatTaken);
                    continue;
                }
                if (!std::isalpha(static_cast<unsigned char>(n))) {
                    ++m_pos; // another control symbol (\-, \_, ...): nothing to show
                    continue;
                }
                std::string word;
                while (m_pos < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data[m_pos])) &&
                       word.size() < 32)
                    word += m_data[m_pos++];
                bool hasArg = false;
                long arg = 0;
                bool neg = false;
                if (m_pos < m_data.size() && m_data[m_pos] == '-') {
                    neg = true;
                    ++m_pos;
                }
                int digits = 0;
                while (m_pos < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data[m_pos]))) {
                    // Only the first ten digits count; the rest are consumed and ignored. For
                    // "\fs24 " the word is fs, arg is 24, and the space is eaten as the delimiter.
                    if (digits < 10) arg = arg * 10 + (m_data[m_pos] - '0');
                    ++digits;
                    ++m_pos;
                    hasArg = true;
                }
                if (neg) arg = -arg;
                if (m_pos < m_data.size() && m_data[m_pos] == ' ') ++m_pos; // the delimiter
                Control(state, word, hasArg, arg, skipChars, formatTaken);
                continue;
            }
            // Inside the font table, plain characters collect into the pending font name, and ';'
            // stores it under the last \f number.
            if (state.kind == State::FontTable) {
                if (c == ';')
                    EndFont();
                else
                    Emit(state, FromCp1252(static_cast<unsigned char>(c)), skipChars, formatTaken);
                continue;
            }
            if (state.kind == State::ColorTable) {
                if (c == ';') {
                    // Each ';' closes one entry with the red, green and blue read since the last
                    // one, fully opaque, and resets them to 0. Because \colortbl cleared the list,
                    // the entry before the first ';' becomes index 0.
                    m_colors.push_back(0xFF000000u | (uint32_t(m_red) << 16) | (uint32_t(m_green) << 8) |
                                       m_blue);
                    m_red = m_green = m_blue = 0;
                }
                continue;
            }
            // Bytes outside escapes are taken as code points of their own value.
            Emit(state, wchar_t(static_cast<unsigned char>(c)), skipChars, formatTaken);
        }
        // Reached when the input runs out before the outer group closes.
        return Finish(RtfReadStatus::Truncated, formatTaken);
    }

private:
    RtfReadStatus Finish(RtfReadStatus status, bool) { return status; }

    void EndFont()
    {
        std::wstring name = m_fontName;
        while (!name.empty() && (name.back() == ' ' || name.back() == ';'))
            name.pop_back();
        while (!name.empty() && name.front() == ' ')
            name.erase(name.begin());
        // A name with no \f number before it, or one left empty after trimming, is dropped; a
        // repeated number replaces the earlier name.
        if (m_fontIndex >= 0 && !name.empty()) m_fonts[m_fontIndex] = name;
        m_fontName.clear();
    }

    void Emit(State& state, wchar_t ch, size_t& skipChars, bool& formatTaken)
    {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        // Font-table characters are gathered before the kind check below, up to 64 per name.
        if (state.kind == State::FontTable && m_fontName.size() < 64) m_fontName += ch;
        if (state.kind != State::Text) return;
        // Characters past kRtfMaxText are dropped while reading goes on, so the status still
        // reflects the whole input.
        if (m_out.text.size() >= kRtfMaxText) return;
        if (!formatTaken) {
            // The box has one format: the one its first character has.
            m_out.format = state.format;
            m_out.align = state.align;
            formatTaken = true;
        }
        m_out.text += ch;
    }

    void Control(State& state, const std::string& w, bool hasArg, long arg, size_t& skipChars,
                 bool& formatTaken)
    {
        // Inside \* groups and skipped destinations every control word is ignored, and Emit drops
        // their text.
        if (state.kind == State::Skip) return;
        if (state.kind == State::FontTable) {
            if (w == "f" && hasArg) {
                m_fontIndex = int(arg);
                m_fontName.clear();
            } else if (w == "u" && hasArg) {
                Emit(state, wchar_t(arg < 0 ? arg + 65536 : arg), skipChars, formatTaken);
                skipChars = size_t(std::max(0, state.unicodeSkip));
            }
            return;
        }
        if (state.kind == State::ColorTable) {
            // A missing number reads as 0, and out-of-range numbers are clamped to 0..255.
            int v = int(std::clamp<long>(arg, 0, 255));
            if (w == "red") m_red = v;
            if (w == "green") m_green = v;
            if (w == "blue") m_blue = v;
            return;
        }
        if (w == "fonttbl") {
            state.kind = State::FontTable;
            m_fontIndex = -1;
        } else if (w == "colortbl") {
            state.kind = State::ColorTable;
            // The first entry (usually empty, before the first ';') is the automatic colour.
            m_colors.clear();
        } else if (IsSkippedDestination(w)) {
            state.kind = State::Skip;
        } else if (w == "par" || w == "line") {
            Emit(state, L'\n', skipChars, formatTaken);
        } else if (w == "tab") {
            Emit(state, L'\t', skipChars, formatTaken);
        } else if (w == "u" && hasArg) {
            long u = arg < 0 ? arg + 65536 : arg;
            Emit(state, wchar_t(u), skipChars, formatTaken);
            skipChars = size_t(std::max(0, state.unicodeSkip));
            return;
        } else if (w == "uc" && hasArg) {
            state.unicodeSkip = int(std::clamp<long>(arg, 0, 8));
        } else if (w == "b") {
            SetBit(state, ws::kFontBold, !hasArg || arg != 0);
        } else if (w == "i") {
            SetBit(state, ws::kFontItalic, !hasArg || arg != 0);
        } else if (w == "ul") {
            SetBit(state, ws::kFontUnderline, !hasArg || arg != 0);
        } else if (w == "ulnone") {
            SetBit(state, ws::kFontUnderline, false);
        } else if (w == "plain") {
            // Only the style bits are reset: size, face and colour set earlier stay.
            state.format.style = 0;
        } else if (w == "fs" && hasArg && arg > 0 && arg < 4000) {
            state.format.sizePx = HalfPointsToPx(arg);
        } else if (w == "f" && hasArg) {
            // An \f number not in the font table leaves the face as it was, so the table has to
            // come before the words that use it.
            auto it = m_fonts.find(int(arg));
            if (it != m_fonts.end()) state.format.face = it->second;
        } else if (w == "cf" && hasArg) {
            // \cf0 (the automatic colour) and numbers past the table leave the colour unchanged.
            if (arg > 0 && size_t(arg) < m_colors.size()) state.format.color = m_colors[size_t(arg)];
        } else if (w == "ql" || w == "qj") {
            state.align = 0;
        } else if (w == "qc") {
            state.align = 1;
        } else if (w == "qr") {
            state.align = 2;
        } else if (w == "pard") {
            // \pard resets only the alignment here; the character format is untouched.
            state.align = 0;
        }
        // Every other control word is one this box cannot show: skipped.
    }

    static void SetBit(State& state, int bit, bool on)
    {
        state.format.style = on ? (state.format.style | bit) : (state.format.style & ~bit);
    }

    std::string_view m_data;
    RtfDocument& m_out;
    size_t m_pos = 0;
    std::map<int, std::wstring> m_fonts;
    int m_fontIndex = -1;
    std::wstring m_fontName;
    std::vector<ws::Argb> m_colors{0};
    int m_red = 0, m_green = 0, m_blue = 0;
};

void AppendEscaped(std::string& out, const std::wstring& text)
{
    for (wchar_t ch : text) {
        uint32_t c = uint32_t(ch);
        // Newlines become \par and tabs \tab, braces and backslash are escaped, and other control
        // characters are dropped.
        if (c == '\n') {
            out += "\\par\n";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (c < 0x20) {
            continue;
        } else if (c <= 0xFFFF) {
            // \u takes a signed 16-bit number; "?" is what readers without Unicode show.
            out += "\\u" + std::to_string(int16_t(uint16_t(c))) + "?";
        } else {
            uint32_t v = c - 0x10000;
            out += "\\u" + std::to_string(int16_t(uint16_t(0xD800 + (v >> 10)))) + "?";
            out += "\\u" + std::to_string(int16_t(uint16_t(0xDC00 + (v & 0x3FF)))) + "?";
        }
    }
}

} // namespace

RtfReadStatus ReadRtf(std::string_view data, RtfDocument& out)
{
    // Only the text is reset: out.format and out.align seed the reader and are replaced once the
    // first character is emitted.
    out.text.clear();
    Reader reader(data, out);
    RtfReadStatus status = reader.Run();
    // \u pairs written for characters beyond the 16-bit range come back as one character.
    std::wstring joined;
    joined.reserve(out.text.size());
    for (size_t i = 0; i < out.text.size(); ++i) {
        uint32_t c = uint32_t(out.text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.text.size()) {
            uint32_t lo = uint32_t(out.text[i + 1]);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                joined += wchar_t(0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) continue; // no code point
        joined += wchar_t(c);
    }
    out.text = std::move(joined);
    return status;
}

std::string WriteRtf(const RtfDocument& doc)
{
    const RichCharFormat& f = doc.format;
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil ";
    std::wstring face;
    // Characters that would end or break the font-table entry are removed from the face name.
    for (wchar_t c : f.face)
        if (c != L';' && c != L'{' && c != L'}' && c != L'\\') face += c;
    AppendEscaped(out, face);
    out += ";}}";
    char color[64];
    // The colour table has the automatic entry first, then the format's colour without its alpha,
    // so the \cf1 written below points at it.
    std::snprintf(color, sizeof color, "{\\colortbl ;\\red%u\\green%u\\blue%u;}", ws::ArgbRed(f.color),
                  ws::ArgbGreen(f.color), ws::ArgbBlue(f.color));
    out += color;
    out += "\n\\pard";
    out += doc.align == 1 ? "\\qc" : doc.align == 2 ? "\\qr" : "\\ql";
    // \plain clears any inherited style before the bold, italic and underline flags are added.
    out += "\\plain\\f0\\fs" + std::to_string(PxToHalfPoints(f.sizePx)) + "\\cf1";
    if (f.style & ws::kFontBold) out += "\\b";
    if (f.style & ws::kFontItalic) out += "\\i";
    if (f.style & ws::kFontUnderline) out += "\\ul";
    out += ' ';
    AppendEscaped(out, doc.text);
    out += "}\n";
    return out;
}

} // namespace DUI

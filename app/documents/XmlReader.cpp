/*
 * Loads an XML document with pugixml and walks it with a two-node cursor: m_parent is the element
 * entered, and m_current is the child found last. Load checks the path with stat, reads the file
 * in 64 KiB pieces up to kMaxXmlFileBytes and parses it, recording a cause and a message when it
 * fails. Every failure empties the document and resets the cursor, so later searches find nothing.
 * FindElem, IntoElem and OutOfElem move the cursor. GetAttrib and the number parsers at the end
 * read the current element's values.
 */
#include "app/documents/XmlReader.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <sys/stat.h>
#include <vector>

#include "platform/Text.h"
#include "platform/Trace.h"

// Always returns false, so callers can end with return Fail(...). After the reset, m_parent is the
// empty document node, so FindElem finds no child.
bool XmlReader::Fail(XmlLoadError error, std::string message)
{
    m_loadError = error;
    m_loadMessage = std::move(message);
    platform::Trace(platform::TraceWarning, "xml: %s", m_loadMessage.c_str());
    m_doc.reset();
    m_parent = m_doc;
    m_current = pugi::xml_node();
    return false;
}

bool XmlReader::Load(const std::string& path)
{
    m_doc.reset();
    m_parent = m_doc;
    m_current = pugi::xml_node();
    m_loadError = XmlLoadError::None;
    m_loadMessage.clear();
    struct stat info;
    // ENOENT and ENOTDIR both mean the path names nothing: either the file is missing or a
    // component of the path is not a folder.
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Fail(XmlLoadError::Missing, path + " does not exist");
        return Fail(XmlLoadError::Unreadable, "cannot read " + path + ": " + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) return Fail(XmlLoadError::NotAFile, path + " is a folder, not a file");
    // Only a regular file has a size worth checking here; any other node is still bounded by the
    // read loop below.
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > kMaxXmlFileBytes)
        return Fail(XmlLoadError::TooLarge, path + " is too large (" + std::to_string(info.st_size >> 20) +
                                                " MiB; at most " + std::to_string(kMaxXmlFileBytes >> 20) +
                                                " MiB are read)");
    // Read in pieces: a pipe or a character device has no size to ask for beforehand.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Fail(XmlLoadError::Unreadable, "cannot read " + path + ": " + std::strerror(errno));
    std::vector<char> bytes;
    char buffer[65536];
    size_t got = 0;
    bool tooLarge = false;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // The piece that would cross the limit is not appended. A file of exactly kMaxXmlFileBytes
        // is still read whole, because the next read then gets 0 bytes.
        if (bytes.size() + got > kMaxXmlFileBytes) {
            tooLarge = true;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    const bool readError = std::ferror(file) != 0;
    // errno is taken before fclose, which may set it again.
    const int readErrno = errno;
    std::fclose(file);
    if (tooLarge)
        return Fail(XmlLoadError::TooLarge, path + " is too large (at most " +
                                                std::to_string(kMaxXmlFileBytes >> 20) + " MiB are read)");
    if (readError)
        return Fail(XmlLoadError::Unreadable, "cannot read " + path + ": " + std::strerror(readErrno));
    if (bytes.empty()) return Fail(XmlLoadError::Malformed, path + " is empty");
    const pugi::xml_parse_result result =
        m_doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        return Fail(XmlLoadError::Malformed, path + " is not a well-formed XML document (" +
                                                 result.description() + " at byte " +
                                                 std::to_string(result.offset) + ")");
    return true;
}

std::string XmlReader::RootName() const
{
    return m_doc.document_element() ? m_doc.document_element().name() : "";
}

bool XmlReader::LoadFromMemory(const void* data, size_t bytes)
{
    m_doc.reset();
    m_parent = m_doc;
    m_current = pugi::xml_node();
    // Applies the same size and emptiness limits as Load but reports only through trace lines;
    // LoadError and LoadMessage keep their earlier values.
    if (bytes > kMaxXmlFileBytes) {
        platform::Trace(platform::TraceWarning, "xml: document too large (%zu bytes)", bytes);
        return false;
    }
    if (bytes == 0) {
        platform::Trace(platform::TraceWarning, "xml: empty document");
        return false;
    }
    return Loaded(m_doc.load_buffer(data, bytes, pugi::parse_default, pugi::encoding_auto), "parse");
}

bool XmlReader::Loaded(const pugi::xml_parse_result& result, const char* what)
{
    if (result) return true;
    platform::Trace(platform::TraceWarning, "xml: %s failed: %s at offset %lld", what, result.description(),
                    static_cast<long long>(result.offset));
    // Emptying the document and resetting the parent leaves the cursor with nothing to find, as
    // after Fail.
    m_doc.reset();
    m_parent = m_doc;
    return false;
}

bool XmlReader::FindElem(const char* name)
{
    if (!m_parent) return false;
    // Continues after the current element, so two calls with the same name find the first and then
    // the second such sibling. Text and comment nodes are skipped.
    pugi::xml_node node = m_current ? m_current.next_sibling() : m_parent.first_child();
    for (; node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && std::string_view(node.name()) == name) {
            m_current = node;
            return true;
        }
    }
    return false;
}

bool XmlReader::IntoElem()
{
    // With no current element, as before any successful FindElem, there is nothing to enter.
    if (!m_current) return false;
    m_parent = m_current;
    m_current = pugi::xml_node();
    return true;
}

bool XmlReader::OutOfElem()
{
    // The document level cannot be left. After leaving, FindElem continues among the left
    // element's siblings, after it.
    if (!m_parent || m_parent == m_doc) return false;
    m_current = m_parent;
    m_parent = m_parent.parent();
    return true;
}

std::vector<std::string> XmlReader::ChildNames() const
{
    std::vector<std::string> names;
    // Lists every child element of the entered element, no matter where the cursor stands among
    // them.
    for (pugi::xml_node child = m_parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) names.emplace_back(child.name());
    return names;
}

std::wstring XmlReader::GetAttrib(const char* name) const
{
    if (!m_current) return {};
    const pugi::xml_attribute attribute = m_current.attribute(name);
    if (!attribute) return {};
    // pugixml holds attribute values as UTF-8, which is turned into wide text here.
    return platform::FromUtf8(attribute.value());
}

int XmlReader::GetAttribInt(const char* name) const
{
    // A value such as "12px" reads as 12; a missing attribute gives an empty text and so 0.
    return DecimalPrefix(GetAttrib(name));
}

namespace {

int Clamp(long long value)
{
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

size_t SkipBlanks(std::wstring_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\r' || text[i] == L'\n'))
        ++i;
    return i;
}

} // namespace

int DecimalPrefix(std::wstring_view text)
{
    size_t i = SkipBlanks(text);
    bool negative = false;
    // A lone sign with no digits after it gives 0.
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Past 2^32 the result is clamped anyway; stop growing so nothing overflows.
        if (value < (1LL << 40)) value = value * 10 + (text[i] - L'0');
    }
    // E.g. "  -123abc" gives -123, and "99999999999" is clamped to INT_MAX.
    return Clamp(negative ? -value : value);
}

int HexValue(std::wstring_view text)
{
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    // The 0x prefix is skipped only when a hex digit follows, so "0x" alone reads its 0, stops at
    // the x and gives 0.
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X') &&
        i + 2 < text.size() && HexDigit(text[i + 2]) >= 0)
        i += 2;
    long long value = 0;
    for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
        if (value < (1LL << 40)) value = value * 16 + HexDigit(text[i]);
    }
    // E.g. "0x1F" and "1f" both give 31, and "-0x10" gives -16.
    return Clamp(negative ? -value : value);
}

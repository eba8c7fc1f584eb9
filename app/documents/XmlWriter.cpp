/*
 * Builds an XML document in memory as a tree of Nodes and writes it out with CR LF line ends.
 * AddElem inserts a new element after the current one among the children of the entered element.
 * AddAttrib appends escaped attributes to the current element, and IntoElem and OutOfElem move the
 * cursor as the reader's do. One template walk, WriteDocument, feeds three sinks: a counter for
 * Size, a string for ToString and a buffered file for Save. Save measures the document first and
 * refuses one over m_sizeLimit.
 */
#include "app/documents/XmlWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/documents/XmlReader.h"
#include "platform/OutputFile.h"
#include "platform/Text.h"
#include "platform/Trace.h"

// Each node owns its children; parent is a plain back pointer, null only for the unnamed root
// whose children are the top-level elements.
struct XmlWriter::Node
{
    std::string name;
    std::string attributes; // ` name="escaped value"` for each attribute, in order
    std::vector<std::unique_ptr<Node>> children;
    Node* parent = nullptr;
};

// m_root has no name and is never written itself. m_parent starts at it, so the first AddElem adds
// a top-level element.
XmlWriter::XmlWriter(std::string header)
    : m_header(std::move(header)), m_root(std::make_unique<Node>()), m_parent(m_root.get()),
      m_sizeLimit(kMaxXmlFileBytes)
{
}

XmlWriter::~XmlWriter() = default;

void XmlWriter::AddElem(const char* name)
{
    auto node = std::make_unique<Node>();
    node->name = name;
    node->parent = m_parent;
    Node* added = node.get();
    auto& siblings = m_parent->children;
    // Appends when nothing is current, as in a fresh writer or just after entering an empty
    // element, or when the current element is last. Otherwise the new element goes right after the
    // current one, which costs a search among the siblings.
    if (!m_current || siblings.empty() || siblings.back().get() == m_current) {
        // The usual case, appending, in constant time.
        siblings.push_back(std::move(node));
    } else {
        auto at = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& n) { return n.get() == m_current; });
        // If the current element is not among the siblings, the new one goes at the end.
        if (at != siblings.end()) ++at;
        siblings.insert(at, std::move(node));
    }
    m_current = added;
}

bool XmlWriter::AddAttrib(const char* name, const std::wstring& value)
{
    // With no element added yet there is nothing to hold the attribute.
    if (!m_current) return false;
    std::string& out = m_current->attributes;
    out += ' ';
    out += name;
    out += "=\"";
    // The value is turned into UTF-8 before escaping, so the escape works on bytes.
    out += EscapeXml(platform::ToUtf8(value));
    out += '"';
    return true;
}

bool XmlWriter::AddAttrib(const char* name, int value)
{
    return AddAttrib(name, std::to_wstring(value));
}

bool XmlWriter::IntoElem()
{
    if (!m_current) return false;
    m_parent = m_current;
    // The cursor lands on the last child, so a following AddElem appends after the existing
    // children.
    m_current = m_parent->children.empty() ? nullptr : m_parent->children.back().get();
    return true;
}

bool XmlWriter::OutOfElem()
{
    // The root level cannot be left.
    if (m_parent == m_root.get()) return false;
    m_current = m_parent;
    m_parent = m_parent->parent;
    return true;
}

std::string EscapeXml(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // The cast keeps UTF-8 lead and trail bytes at 0x80 and above, so they pass through
            // unchanged; a tab becomes &#9;.
            if (static_cast<unsigned char>(c) < 0x20) {
                // A reader turns a raw tab or line break in a value into a blank (and a raw
                // line feed would break the CR LF layout); a reference comes back as itself.
                out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ';';
            } else {
                out += c;
            }
        }
    }
    return out;
}

namespace {

// Counts what would be written.
struct CountingSink
{
    // Runs the same walk as the file output, so Save's size check matches the bytes it writes
    // exactly.
    size_t bytes = 0;
    void Put(const std::string& text) { bytes += text.size(); }
    void Put(const char* text) { bytes += std::strlen(text); }
    void Put(char) { ++bytes; }
};

struct StringSink
{
    std::string out;
    void Put(const std::string& text) { out += text; }
    void Put(const char* text) { out += text; }
    void Put(char c) { out += c; }
};

// Collects the output in blocks and hands each full block to the file.
struct FileSink
{
    explicit FileSink(platform::OutputFile& file) : file(file) { buffer.reserve(kBlock); }
    void Put(const std::string& text) { Append(text.data(), text.size()); }
    void Put(const char* text) { Append(text, std::strlen(text)); }
    void Put(char c) { Append(&c, 1); }
    void Append(const char* data, size_t length)
    {
        buffer.append(data, length);
        // A block is written once the buffer reaches 1 MiB, so one long text can make a single
        // write larger than kBlock.
        if (buffer.size() >= kBlock) Flush();
    }
    bool Flush()
    {
        // After the first failed write, ok stays false and later blocks are dropped without
        // writing.
        ok = ok && file.Write(buffer.data(), buffer.size());
        buffer.clear();
        return ok;
    }
    static constexpr size_t kBlock = 1 << 20;
    platform::OutputFile& file;
    std::string buffer;
    bool ok = true;
};

} // namespace

template <typename Sink> void XmlWriter::Write(const Node& node, Sink& out) const
{
    out.Put('<');
    out.Put(node.name);
    out.Put(node.attributes);
    if (node.children.empty()) {
        // Nodes hold no text, so an element without children is written self-closed, e.g. <a
        // x="1"/>.
        out.Put("/>\r\n");
        return;
    }
    out.Put(">\r\n");
    for (const auto& child : node.children)
        Write(*child, out);
    out.Put("</");
    out.Put(node.name);
    out.Put(">\r\n");
}

template <typename Sink> void XmlWriter::WriteDocument(Sink& out) const
{
    // The header is written as given and followed by CR LF; no indentation is added anywhere.
    out.Put(m_header);
    out.Put("\r\n");
    for (const auto& child : m_root->children)
        Write(*child, out);
}

std::string XmlWriter::ToString() const
{
    StringSink sink;
    WriteDocument(sink);
    return std::move(sink.out);
}

size_t XmlWriter::Size() const
{
    CountingSink sink;
    WriteDocument(sink);
    return sink.bytes;
}

bool XmlWriter::Save(const std::string& path)
{
    m_saveError.clear();
    const size_t size = Size();
    // Size walks the whole tree once more. When the limit is exceeded the file is never opened, so
    // an existing file at path stays as it was.
    if (size > m_sizeLimit) {
        m_saveError = "the document would be " + std::to_string(size) + " bytes, more than the " +
                      std::to_string(m_sizeLimit) + " bytes (" + std::to_string(m_sizeLimit >> 20) +
                      " MiB) an import reads; " + path + " was not written";
    } else {
        platform::OutputFile file;
        if (file.Open(path)) {
            FileSink sink(file);
            WriteDocument(sink);
            // The final Flush writes the last partial block, and Commit is called only when every
            // write succeeded.
            if (sink.Flush() && file.Commit()) return true;
        }
        // Reached when Open, a write or Commit failed; the file's own message is kept.
        m_saveError = file.Error();
    }
    platform::Trace(platform::TraceWarning, "xml: cannot save %s: %s", path.c_str(), m_saveError.c_str());
    return false;
}

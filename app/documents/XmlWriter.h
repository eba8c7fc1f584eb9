#pragma once
// Writing side of the XML engine: builds a document element by element and saves it in the
// exchange format, byte for byte: the header line, one element per line, CR LF line ends, no
// indentation, "/>" directly after the last attribute of an empty element, all values as
// attributes with the five XML characters escaped and control characters (tab, line feed ...)
// written as character references, so that they survive a reading, UTF-8.
//
// Appending is constant time and an element keeps little more than its text, so building and
// saving grow linearly with the document.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class XmlWriter
{
public:
    // The document starts with `header` (written as its own line).
    explicit XmlWriter(std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // Adds an element after the current one (at the current level) and makes it current.
    void AddElem(const char* name);
    // Adds an attribute to the current element; false when there is none.
    bool AddAttrib(const char* name, const std::wstring& value);
    bool AddAttrib(const char* name, int value);
    // Enters the current element (later elements become its children) / leaves it.
    bool IntoElem();
    bool OutOfElem();

    // The whole document as it is saved.
    std::string ToString() const;
    // Writes the document to `path` as platform::OutputFile does ("-" is standard output, a
    // link is followed, a regular file is replaced whole and keeps its permissions). Refuses a
    // document larger than the readers accept (kMaxXmlFileBytes), so that whatever is saved
    // can be read back. False, with SaveError() set and a trace line, when it cannot be written.
    bool Save(const std::string& path);
    const std::string& SaveError() const { return m_saveError; }
    // The size in bytes of the document as it is saved.
    size_t Size() const;
    // The largest document Save writes: the readers' limit unless a test sets a smaller one.
    size_t SizeLimit() const { return m_sizeLimit; }
    void SetSizeLimit(size_t bytes) { m_sizeLimit = bytes; }

private:
    struct Node;
    template <typename Sink> void Write(const Node& node, Sink& out) const;
    template <typename Sink> void WriteDocument(Sink& out) const;

    std::string m_header;
    std::unique_ptr<Node> m_root; // holds the top-level elements as children
    Node* m_parent;
    Node* m_current = nullptr;
    std::string m_saveError;
    size_t m_sizeLimit;
};

// The text with &, <, >, " and ' replaced by their entities and the control characters below
// 0x20 by character references (&#9;, &#10;, &#13; ...).
std::string EscapeXml(const std::string& utf8);

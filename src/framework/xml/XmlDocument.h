#pragma once
// An XML document over pugixml with the old framework's names. XmlNode is a light handle into its document:
// it stays valid while the document lives and reads as a null node (empty texts, no children) when empty.

#include <QString>

#include <memory>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace fw {

class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const XmlNode& o) const { return node_ == o.node_; }

    // The element's tag name ("" for a text node or a null node).
    QString Name() const;
    // The text directly inside the element (its first text or CDATA child); "" when none.
    QString Value() const;
    void SetValue(const QString& text);

    bool HasAttribute(const QString& name) const;
    QString GetAttribute(const QString& name) const;  // "" when absent
    void SetAttribute(const QString& name, const QString& value);

    // Element children only, in document order.
    int ChildCount() const;
    XmlNode Child(int index) const;  // null node out of range
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;
    XmlNode Parent() const;
    XmlNode FirstChildNamed(const QString& name) const;  // exact name
    std::vector<XmlNode> Children() const;

    XmlNode AppendChild(const QString& name);

    // The node and everything in it as XML text (indented).
    QString ToString() const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* n) : node_(n) {}
    pugi::xml_node_struct* node_ = nullptr;
};

// Why a text did not load, in kinds a message can name (the reader's own words stay in ErrorMessage).
enum class XmlError {
    None,
    NoElement,    // empty, or only a declaration, comments or blanks
    Unfinished,   // the text ends inside an element
    TagMismatch,  // an end tag that is not that of the open element
    BadTag,       // a start or end tag, or markup, that does not read
    BadAttribute,
    BadText,      // a comment, CDATA, processing instruction, DOCTYPE or text that does not read
    ManyRoots,    // more than one root
    Unreadable,   // the file could not be opened
    Other,
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parsing replaces the whole document. False on malformed text, with ErrorMessage and ErrorOffset (bytes
    // from the start) saying where; the document is then empty.
    bool LoadXml(const QString& text);
    bool LoadData(const QByteArray& bytes);  // encoding from the declaration or the byte-order mark
    bool LoadFile(const QString& path);
    QString ErrorMessage() const { return error_; }
    long long ErrorOffset() const { return errorOffset_; }
    XmlError ErrorKind() const { return errorKind_; }
    // The line (from 1) of ErrorOffset in the text loaded; 0 when there is none.
    int ErrorLine() const { return errorLine_; }

    // The root element; null when empty.
    XmlNode DocumentElement() const;
    // Makes a new root element, replacing the document's contents.
    XmlNode CreateRoot(const QString& name);

    QString ToString() const;
    bool SaveFile(const QString& path) const;

private:
    bool finish(bool ok, const char* description, long long offset, XmlError kind = XmlError::None,
                const QByteArray* text = nullptr);
    bool finishParse(int status, const char* description, long long offset, const QByteArray& text);
    std::unique_ptr<pugi::xml_document> doc_;
    QString error_;
    long long errorOffset_ = -1;
    XmlError errorKind_ = XmlError::None;
    int errorLine_ = 0;
};

}  // namespace fw

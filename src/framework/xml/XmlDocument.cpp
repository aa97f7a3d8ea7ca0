/*
 * Puts a Qt-style interface over pugixml. XmlDocument owns the tree and XmlNode is a bare pointer
 * into it, so nodes must not be used after their document is reloaded, reset or destroyed. The
 * load methods parse, check for a single root with oneRoot, and end in finish, which records the
 * error state and empties the tree on failure. Navigation among nodes passes over text and
 * comments; text is reached through Value and SetValue. Strings cross the border as UTF-8.
 */
#include "framework/xml/XmlDocument.h"

#include "framework/io/OpenFile.h"

#include <pugixml.hpp>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <sstream>

namespace fw {

namespace {

// A null pointer makes a null pugixml node, whose calls return empty results instead of failing.
// That is why many methods below need no check of node_.
pugi::xml_node wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }
QString fromUtf8(const char* s) { return QString::fromUtf8(s); }
std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// pugixml takes fragments; a document has exactly one root element.
bool oneRoot(const pugi::xml_document& d)
{
    // Elements and text at the top level count as roots; the declaration, comments and processing
    // instructions do not. The final test makes sure that the single root is an element.
    int roots = 0;
    for (pugi::xml_node c = d.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element || c.type() == pugi::node_pcdata) ++roots;
    return roots == 1 && d.document_element();
}

}  // namespace

QString XmlNode::Name() const
{
    const pugi::xml_node n = wrap(node_);
    // pugixml also gives a name to a declaration or processing instruction, so the type is tested
    // to return element names only.
    return n.type() == pugi::node_element ? fromUtf8(n.name()) : QString();
}

QString XmlNode::Value() const
{
    const pugi::xml_node n = wrap(node_);
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return fromUtf8(n.value());
    // Takes the first direct text or CDATA child only: <a>x<b/>y</a> gives "x", and
    // <a><b>x</b></a> gives an empty string for a.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return fromUtf8(c.value());
    return {};
}

void XmlNode::SetValue(const QString& text)
{
    if (!node_) return;
    // Replaces the first text child, the one Value() reads, or adds one when there is none; child
    // elements stay in place.
    wrap(node_).text().set(utf8(text).c_str());
}

bool XmlNode::HasAttribute(const QString& name) const
{
    return bool(wrap(node_).attribute(utf8(name).c_str()));
}

QString XmlNode::GetAttribute(const QString& name) const
{
    // A missing attribute and an empty one both give an empty string; HasAttribute tells them
    // apart.
    return fromUtf8(wrap(node_).attribute(utf8(name).c_str()).value());
}

void XmlNode::SetAttribute(const QString& name, const QString& value)
{
    pugi::xml_node n = wrap(node_);
    if (n.type() != pugi::node_element) return;
    const std::string key = utf8(name);
    pugi::xml_attribute a = n.attribute(key.c_str());
    // An existing attribute is rewritten where it stands and a new one goes last, so setting a
    // name twice does not duplicate it.
    if (!a) a = n.append_attribute(key.c_str());
    a.set_value(utf8(value).c_str());
}

int XmlNode::ChildCount() const
{
    int k = 0;
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++k;
    return k;
}

XmlNode XmlNode::Child(int index) const
{
    if (index < 0) return {};
    // The index counts elements only, since it is decremented just for those: in <a>t<b/><c/></a>,
    // index 1 is c. Each call scans from the first child, so a walk over many children is cheaper
    // with FirstChild and NextSibling.
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && index-- == 0) return XmlNode(c.internal_object());
    return {};
}

XmlNode XmlNode::FirstChild() const
{
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return XmlNode(c.internal_object());
    return {};
}

XmlNode XmlNode::NextSibling() const
{
    if (!node_) return {};
    for (pugi::xml_node c = wrap(node_).next_sibling(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return XmlNode(c.internal_object());
    return {};
}

XmlNode XmlNode::Parent() const
{
    const pugi::xml_node p = wrap(node_).parent();
    // The root element's parent is the document node, which is no element, so the root gives a
    // null node and an upward walk ends there.
    return p.type() == pugi::node_element ? XmlNode(p.internal_object()) : XmlNode();
}

XmlNode XmlNode::FirstChildNamed(const QString& name) const
{
    // Looks at direct children only; when none has the name, the returned node is null.
    return XmlNode(wrap(node_).child(utf8(name).c_str()).internal_object());
}

std::vector<XmlNode> XmlNode::Children() const
{
    std::vector<XmlNode> v;
    for (pugi::xml_node c = wrap(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) v.push_back(XmlNode(c.internal_object()));
    return v;
}

XmlNode XmlNode::AppendChild(const QString& name)
{
    pugi::xml_node n = wrap(node_);
    // Text and null nodes cannot take children; they give back a null node, on which a further
    // AppendChild also does nothing.
    if (n.type() != pugi::node_element) return {};
    return XmlNode(n.append_child(utf8(name).c_str()).internal_object());
}

QString XmlNode::ToString() const
{
    if (!node_) return {};
    std::ostringstream out;
    // Prints this node and what is below it, indented by two spaces.
    wrap(node_).print(out, "  ");
    return QString::fromStdString(out.str());
}

// ---- XmlDocument

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Defined where pugixml is included, because unique_ptr needs the complete document type to delete
// it.
XmlDocument::~XmlDocument() = default;

// The common end of a load: it sets the four error fields together, so nothing of an earlier
// load's error remains, and returns a result the caller can pass on.
bool XmlDocument::finish(bool ok, const char* description, long long offset, XmlError kind, const QByteArray* text)
{
    if (ok) {
        error_.clear();
        errorOffset_ = -1;
        errorKind_ = XmlError::None;
        errorLine_ = 0;
        return true;
    }
    // Drops whatever the parser had built before it stopped, so a failed load leaves an empty
    // document.
    doc_->reset();
    error_ = QString::fromUtf8(description);
    errorOffset_ = offset;
    // A failure never reports None as its kind, even when the caller gave none.
    errorKind_ = kind == XmlError::None ? XmlError::Other : kind;
    errorLine_ = 0;
    if (text && offset >= 0) {
        const qsizetype fin = std::min<qsizetype>(text->size(), qsizetype(offset));
        errorLine_ = 1 + int(std::count(text->constData(), text->constData() + fin, '\n'));
    }
    return false;
}

bool XmlDocument::finishParse(int status, const char* description, long long offset, const QByteArray& text)
{
    XmlError kind = XmlError::Other;
    // A text cut short: the reader stops at its end, or on a tag that the end cuts.
    const bool coupe = offset >= text.size() || text.indexOf('>', qsizetype(std::max(0LL, offset))) < 0;
    switch (pugi::xml_parse_status(status)) {
    case pugi::status_ok: return finish(true, description, offset);
    case pugi::status_no_document_element: kind = XmlError::NoElement; break;
    // The reader names a missing end tag as a mismatch found at the end of the text.
    case pugi::status_end_element_mismatch:
        // "<a>text" stops at the end with no '>' left, so it is Unfinished; in "<a></b></a>" a '>'
        // still follows the error, so it is TagMismatch.
        kind = coupe ? XmlError::Unfinished : XmlError::TagMismatch;
        break;
    case pugi::status_unrecognized_tag:
    case pugi::status_bad_start_element:
    case pugi::status_bad_end_element: kind = coupe ? XmlError::Unfinished : XmlError::BadTag; break;
    case pugi::status_bad_attribute: kind = coupe ? XmlError::Unfinished : XmlError::BadAttribute; break;
    case pugi::status_bad_pi:
    case pugi::status_bad_comment:
    case pugi::status_bad_cdata:
    case pugi::status_bad_doctype:
    case pugi::status_bad_pcdata: kind = XmlError::BadText; break;
    case pugi::status_file_not_found:
    case pugi::status_io_error: kind = XmlError::Unreadable; break;
    default: break;
    }
    return finish(false, description, offset, kind, &text);
}

bool XmlDocument::LoadXml(const QString& text)
{
    // The text is encoded as UTF-8 and pugixml is told so, which makes an encoding named in the
    // XML declaration irrelevant. LoadData instead lets pugixml detect the encoding from the
    // bytes.
    const QByteArray bytes = text.toUtf8();
    const pugi::xml_parse_result r =
        doc_->load_buffer(bytes.constData(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    // pugixml accepts <a/><b/> without error, so a second root has to be caught here. The error
    // kind is worked out before finish runs, since finish empties the tree it depends on.
    if (r && !oneRoot(*doc_))
        return finish(false, "Not exactly one document element", 0,
                      doc_->document_element() ? XmlError::ManyRoots : XmlError::NoElement);
    return finishParse(r.status, r.description(), r.offset, bytes);
}

bool XmlDocument::LoadData(const QByteArray& bytes)
{
    // A DOCTYPE is skipped, never fetched: pugixml reads no external entity.
    const pugi::xml_parse_result r =
        doc_->load_buffer(bytes.constData(), std::size_t(bytes.size()), pugi::parse_default);
    if (r && !oneRoot(*doc_))
        return finish(false, "Not exactly one document element", 0,
                      doc_->document_element() ? XmlError::ManyRoots : XmlError::NoElement);
    return finishParse(r.status, r.description(), r.offset, bytes);
}

bool XmlDocument::LoadFile(const QString& path)
{
    // Regular files only: a FIFO under the name is refused, never waited on.
    QFile file;
    // Offset -1 says that there is no position in a text to report.
    if (!detail::openQFile(path.toStdString(), O_RDONLY, QIODevice::ReadOnly, file))
        return finish(false, "File could not be opened", -1, XmlError::Unreadable);
    return LoadData(file.readAll());
}

XmlNode XmlDocument::DocumentElement() const { return XmlNode(doc_->document_element().internal_object()); }

XmlNode XmlDocument::CreateRoot(const QString& name)
{
    // Empties the document first, so nodes obtained from it earlier must no longer be used.
    doc_->reset();
    // Comes before the root because nodes are written in tree order; with a declaration present,
    // save does not add its own.
    pugi::xml_node decl = doc_->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    return XmlNode(doc_->append_child(utf8(name).c_str()).internal_object());
}

QString XmlDocument::ToString() const
{
    std::ostringstream out;
    doc_->save(out, "  ");
    return QString::fromStdString(out.str());
}

bool XmlDocument::SaveFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The file receives UTF-8, as the declaration from CreateRoot says. Its size is compared in
    // bytes, not characters, so accented text is measured correctly and a short write returns
    // false.
    const QByteArray bytes = ToString().toUtf8();
    return file.write(bytes) == bytes.size();
}

}  // namespace fw

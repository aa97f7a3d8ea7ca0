/*
 * Builds a PlistValue tree from the elements of an XmlDocument. parse checks the wrapper and read
 * does the work, calling itself for each child; a failure at any depth returns nullopt all the way
 * up, so no partial tree comes out. A dictionary keeps its pairs in entries_, in order, while
 * index_ maps each key to its position there. The lookups return pointers into the tree, which
 * stay good only while the value that holds them lives unchanged.
 */
#include "framework/xml/Plist.h"

#include "framework/xml/XmlDocument.h"

#include <cmath>

namespace fw {

namespace {
// Bounds the recursion of read, and so the stack used by deeply nested input. The top value is at
// depth 0; one at depth 257 makes the whole read fail.
constexpr int kMaxDepth = 256;
}

const PlistValue* PlistValue::value(const QString& key) const
{
    if (kind_ != Kind::Dict) return nullptr;
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? nullptr : &entries_[std::size_t(*it)].second;
}

const PlistValue* PlistValue::value(const QString& key, Kind kind) const
{
    const PlistValue* v = value(key);
    return v && v->kind_ == kind ? v : nullptr;
}

int PlistValue::count() const
{
    if (kind_ == Kind::Array) return int(items_.size());
    if (kind_ == Kind::Dict) return int(entries_.size());
    return 0;
}

// Works for arrays only: a dictionary has a count() but yields nullptr here, its pairs being
// reached through entries() or value().
const PlistValue* PlistValue::item(int index) const
{
    if (kind_ != Kind::Array || index < 0 || index >= int(items_.size())) return nullptr;
    return &items_[std::size_t(index)];
}

std::optional<PlistValue> PlistValue::parse(const QByteArray& xml)
{
    XmlDocument doc;
    if (!doc.LoadData(xml)) return std::nullopt;
    const XmlNode root = doc.DocumentElement();
    if (root.Name() != QLatin1String("plist")) return std::nullopt;
    // ChildCount counts elements, so comments beside the value do not matter, while an empty plist
    // or one with two top values is refused.
    if (root.ChildCount() != 1) return std::nullopt;
    return read(root.FirstChild(), 0);
}

// Takes the value element itself, such as a dict; a plist wrapper would be refused as an unknown
// kind.
std::optional<PlistValue> PlistValue::fromNode(const XmlNode& node) { return read(node, 0); }

std::optional<PlistValue> PlistValue::read(const XmlNode& node, int depth)
{
    if (depth > kMaxDepth || node.isNull()) return std::nullopt;
    const QString name = node.Name();
    PlistValue v;
    if (name == QLatin1String("dict")) {
        v.kind_ = Kind::Dict;
        // Children are taken in pairs: k stands on a key, is moved to its value at the end of the
        // body, and the loop then steps to the next key. A last key with no value gives read a
        // null node, which fails the dictionary.
        for (XmlNode k = node.FirstChild(); k; k = k.NextSibling()) {
            if (k.Name() != QLatin1String("key")) return std::nullopt;
            const XmlNode valeur = k.NextSibling();
            std::optional<PlistValue> child = read(valeur, depth + 1);
            if (!child) return std::nullopt;
            const QString key = k.Value();
            // A repeated key: the last one wins, as the writers of these files expect.
            const auto it = v.index_.constFind(key);
            if (it != v.index_.constEnd()) {
                // The entry keeps its first position and takes the new value: a=1, b=2, a=3 reads
                // as a=3, b=2.
                v.entries_[std::size_t(*it)].second = std::move(*child);
            } else {
                v.index_.insert(key, int(v.entries_.size()));
                v.entries_.emplace_back(key, std::move(*child));
            }
            k = valeur;
        }
    } else if (name == QLatin1String("array")) {
        v.kind_ = Kind::Array;
        for (XmlNode c = node.FirstChild(); c; c = c.NextSibling()) {
            std::optional<PlistValue> child = read(c, depth + 1);
            if (!child) return std::nullopt;
            v.items_.push_back(std::move(*child));
        }
    } else if (name == QLatin1String("string")) {
        v.kind_ = Kind::String;
        v.text_ = node.Value();
    } else if (name == QLatin1String("integer")) {
        v.kind_ = Kind::Integer;
        v.text_ = node.Value().trimmed();
        bool ok = false;
        // Decimal only: an empty text, "0x1F" or a number beyond 64 bits fails the whole read.
        v.integer_ = v.text_.toLongLong(&ok);
        if (!ok) return std::nullopt;
        v.real_ = double(v.integer_);
    } else if (name == QLatin1String("real")) {
        v.kind_ = Kind::Real;
        v.text_ = node.Value().trimmed();
        bool ok = false;
        v.real_ = v.text_.toDouble(&ok);  // QString::toDouble reads "." whatever the locale
        if (!ok) return std::nullopt;
        // Converting a double that long long cannot hold is undefined, so the bound sits just
        // under 2^63 (about 9.22e18). Larger values, infinities and NaN give 0, while 3.9 gives 3
        // and -3.9 gives -3; real_ keeps the value itself.
        v.integer_ = std::isfinite(v.real_) && std::fabs(v.real_) < 9.2e18 ? static_cast<long long>(v.real_) : 0;
    } else if (name == QLatin1String("date")) {
        v.kind_ = Kind::Date;
        v.text_ = node.Value().trimmed();
        v.date_ = QDateTime::fromString(v.text_, Qt::ISODate);
        if (!v.date_.isValid()) return std::nullopt;
        // A date with an offset is shifted: 12:00 at +02:00 becomes 10:00 UTC. One without a zone
        // is read as local time first.
        v.date_ = v.date_.toUTC();
    } else if (name == QLatin1String("data")) {
        v.kind_ = Kind::Data;
        v.text_ = node.Value();
        // fromBase64 skips characters outside its alphabet, so line breaks and indentation in the
        // element do no harm, and bad data does not fail the read. text_ keeps the encoded form.
        v.data_ = QByteArray::fromBase64(v.text_.toLatin1());
    } else if (name == QLatin1String("true") || name == QLatin1String("false")) {
        v.kind_ = Kind::Bool;
        v.boolean_ = name == QLatin1String("true");
    } else {
        return std::nullopt;
    }
    return v;
}

}  // namespace fw

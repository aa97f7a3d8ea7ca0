#pragma once
// A reader of XML property lists: <plist> holding dict, array, key, string, integer, real, date, data, true and
// false, into a tree of PlistValue. Dictionary keys keep their order and are found by exact key.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace fw {

class XmlNode;

class PlistValue {
public:
    enum class Kind { Dict, Array, String, Integer, Real, Date, Data, Bool };

    Kind kind() const { return kind_; }
    bool isDict() const { return kind_ == Kind::Dict; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    bool isInteger() const { return kind_ == Kind::Integer; }

    // Dictionary: the value under `key`, or nullptr (also for a value that is no dictionary).
    const PlistValue* value(const QString& key) const;
    // The same, only when the value has the kind asked.
    const PlistValue* value(const QString& key, Kind kind) const;
    const std::vector<std::pair<QString, PlistValue>>& entries() const { return entries_; }

    // Array (and dictionary): number of items, item by index from 0 (nullptr out of range).
    int count() const;
    const PlistValue* item(int index) const;
    const std::vector<PlistValue>& items() const { return items_; }

    QString text() const { return text_; }             // string, and the original text of a number or date
    long long integer() const { return integer_; }      // integer (real: truncated toward zero)
    double real() const { return real_; }
    bool boolean() const { return boolean_; }
    QDateTime date() const { return date_; }            // UTC
    QByteArray data() const { return data_; }

    // The <plist> document's top object; nullopt when the bytes are no XML, no plist, or hold an element of
    // an unknown kind, a key without a value, a number that is no number or nesting deeper than 256.
    static std::optional<PlistValue> parse(const QByteArray& xml);
    static std::optional<PlistValue> fromNode(const XmlNode& node);

private:
    static std::optional<PlistValue> read(const XmlNode& node, int depth);

    Kind kind_ = Kind::String;
    QString text_;
    long long integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    QDateTime date_;
    QByteArray data_;
    std::vector<PlistValue> items_;
    std::vector<std::pair<QString, PlistValue>> entries_;
    QHash<QString, int> index_;
};

}  // namespace fw

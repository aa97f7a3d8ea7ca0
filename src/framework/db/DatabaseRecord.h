#pragma once
// A new row for Database::InsertRecord: named column values kept in the order they were first set. Values are
// always bound as parameters; names are quoted when the statement is made.

#include "framework/core/Variant.h"
#include "framework/db/DbConnection.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace fw {

class DatabaseRecord {
public:
    enum class Kind { Text, Integer, Double, Boolean, Blob };

    // A column slot of the record, stored as its kind says: rec.Column("nom") = "x"; rec.IntegerColumn("id") = 3.
    // Setting a name again replaces its value and keeps its place.
    class ColumnRef {
    public:
        ColumnRef& operator=(const QString& v);
        ColumnRef& operator=(const char* v) { return *this = QString::fromUtf8(v); }
        ColumnRef& operator=(int v) { return setNumber(std::int64_t(v)); }
        ColumnRef& operator=(std::int64_t v) { return setNumber(v); }
        ColumnRef& operator=(double v);
        ColumnRef& operator=(bool v);
        ColumnRef& operator=(const QByteArray& v);
        ColumnRef& operator=(const Variant& v);

        // The value set so far, read back as text (empty when unset).
        QString StringValue() const;
        operator QString() const { return StringValue(); }

    private:
        friend class DatabaseRecord;
        ColumnRef(DatabaseRecord* rec, const QString& name, Kind kind) : rec_(rec), name_(name), kind_(kind) {}
        ColumnRef& setNumber(std::int64_t v);
        ColumnRef& put(dbdetail::SqlValue&& v);
        DatabaseRecord* rec_;
        QString name_;
        Kind kind_;
    };

    ColumnRef Column(const QString& name) { return ColumnRef(this, name, Kind::Text); }
    ColumnRef IntegerColumn(const QString& name) { return ColumnRef(this, name, Kind::Integer); }
    ColumnRef Int64Column(const QString& name) { return ColumnRef(this, name, Kind::Integer); }
    ColumnRef DoubleColumn(const QString& name) { return ColumnRef(this, name, Kind::Double); }
    ColumnRef BooleanColumn(const QString& name) { return ColumnRef(this, name, Kind::Boolean); }
    ColumnRef BlobColumn(const QString& name) { return ColumnRef(this, name, Kind::Blob); }
    // Stores NULL in the column.
    void NullColumn(const QString& name);

    int FieldCount() const { return static_cast<int>(entries_.size()); }
    // 0-based position, in the order the columns were first set.
    QString FieldName(int index) const;
    void Clear() { entries_.clear(); }

    struct Entry {
        QString name;
        dbdetail::SqlValue value;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    void set(const QString& name, dbdetail::SqlValue&& v);
    const Entry* find(const QString& name) const;
    std::vector<Entry> entries_;
};

}  // namespace fw

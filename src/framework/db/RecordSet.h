#pragma once
// The rows of a select, read once from the statement and kept compactly (one 16-byte cell per value, text and
// blobs in one byte arena), with the old framework's cursor: MoveNext/MovePrevious/MoveFirst/MoveLast, EOF, BOF,
// fields by name (letter case ignored) or by 1-based position, and Edit/Update/DeleteRecord written back to the
// row by its rowid when the select reads one table.

#include "framework/core/Variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace fw {

namespace dbdetail {
class Connection;
struct SqlValue;
struct CellView;
class RecordSetBuilder;
}  // namespace dbdetail

class RecordSet;

// One column of the current row. A light handle: copy it freely; it reads the record set's current row when
// asked. A field that does not exist (unknown name, position out of range) reads as nothing and ignores writes.
class DatabaseField {
public:
    DatabaseField() = default;

    bool IsValid() const { return rs_ != nullptr && col_ >= 0; }
    QString Name() const;
    bool IsNull() const;

    // Read with the old conversions: an integer column's text is its digits, a double's is Str's, a text
    // column's numbers read like Val ("12abc" -> 12), booleans accept "true"/"false" in any case and numbers.
    QString StringValue() const;
    int IntegerValue() const;
    std::int64_t Int64Value() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    // The value typed by the column's declared type: a boolean column gives a boolean, integer columns an
    // integer, double columns a double, text a text, NULL nothing.
    Variant Value() const;
    // The stored bytes: text as UTF-8, a blob as is, numbers in their text form.
    QByteArray NativeValue() const;

    // Writes for Edit/Update: they change the current row of the record set and are written back by Update.
    void SetStringValue(const QString& v);
    void SetIntegerValue(std::int64_t v);
    void SetInt64Value(std::int64_t v) { SetIntegerValue(v); }
    void SetDoubleValue(double v);
    void SetBooleanValue(bool v);
    void SetValue(const Variant& v);
    void SetNativeValue(const QByteArray& blob);
    void SetNull();

    DatabaseField& operator=(const QString& v) { SetStringValue(v); return *this; }
    DatabaseField& operator=(const char* v) { SetStringValue(QString::fromUtf8(v)); return *this; }
    DatabaseField& operator=(int v) { SetIntegerValue(v); return *this; }
    DatabaseField& operator=(std::int64_t v) { SetIntegerValue(v); return *this; }
    DatabaseField& operator=(double v) { SetDoubleValue(v); return *this; }
    DatabaseField& operator=(bool v) { SetBooleanValue(v); return *this; }
    DatabaseField& operator=(const Variant& v) { SetValue(v); return *this; }

private:
    friend class RecordSet;
    DatabaseField(RecordSet* rs, int col) : rs_(rs), col_(col) {}
    dbdetail::CellView view() const;
    void set(dbdetail::SqlValue&& v) const;
    RecordSet* rs_ = nullptr;
    int col_ = -1;
};

// The current row of a select read row by row (Database::SQLSelectEach), straight from the statement: the same
// conversions as a DatabaseField's, columns by 1-based position; nothing of it is kept once the row is passed.
// A position out of range reads as nothing.
class DatabaseRow {
public:
    int FieldCount() const { return static_cast<int>(booleans_.size()); }
    // The position of the column of that name (letter case ignored; the first of equal names), 0 when none.
    int FieldIndex(const QString& name) const;
    bool IsNull(int index) const;
    QString StringValue(int index) const;
    int IntegerValue(int index) const;
    std::int64_t Int64Value(int index) const;
    double DoubleValue(int index) const;
    bool BooleanValue(int index) const;
    Variant Value(int index) const;

private:
    friend class dbdetail::RecordSetBuilder;
    explicit DatabaseRow(sqlite3_stmt* st);
    dbdetail::CellView view(int index) const;
    sqlite3_stmt* st_;
    std::vector<bool> booleans_;  // a column declared boolean, by position from 0
    mutable std::vector<QString> names_;  // the columns' names, made at the first lookup
};

class RecordSet {
public:
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // Column by name, letter case ignored; the first of equal names.
    DatabaseField Field(const QString& name);
    // Column by position, counted from 1.
    DatabaseField IdxField(int index);
    // Old framework type code of a column (see FieldSchema), position counted from 0 as the old framework's
    // ColumnType: 3 integer, 5 text, 7 double, 8 date, 12 boolean, 15 blob, 19 int64, 255 unknown...
    int ColumnType(int index) const;
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    int RecordCount() const { return rowCount_; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Past the last row (also true when there is none). The old name EOF is a C library macro, hence EOF_.
    bool EOF_() const { return pos_ >= rowCount_; }
    // Before the first row (also true when there is none).
    bool BOF() const { return pos_ < 0 || rowCount_ == 0; }

    // Edit mode for the current row; field writes are kept until Update, dropped by a move.
    void Edit();
    // Writes the changed fields back to the current row (by rowid). False with the error set when the record
    // set is not editable (a join, an expression column, a view) or the write fails, the row dropped by a
    // trigger's RAISE(IGNORE) or gone from its table among the failures (see ruleRefusalOf).
    bool Update();
    // Deletes the current row from its table and from the record set; the row that followed becomes current.
    bool DeleteRecord();
    void Close();

    // Whether Update/DeleteRecord can write back (one table, rows with rowids).
    bool IsEditable() const { return editable_; }
    // Error of the last Update or DeleteRecord, also reported on the database.
    int ErrorCode() const { return errorCode_; }
    QString ErrorMessage() const { return errorMessage_; }

private:
    friend class DatabaseField;
    friend class dbdetail::RecordSetBuilder;
    RecordSet();

    enum CellKind : std::uint8_t { CNull, CInteger, CDouble, CText, CBlob };
    struct Cell {
        std::uint32_t len = 0;
        std::uint8_t kind = CNull;
        union {
            std::int64_t i;
            double d;
            std::uint64_t off;
        };
        Cell() : i(0) {}
    };
    struct Column {
        QString name;
        QByteArray origin;  // column of the table it comes from (UTF-8), empty for expressions
        int fieldType = 255;
        bool declaredBoolean = false;
    };
    struct Pending {
        int col;
        Cell cell;
    };

    const Cell* cell(int col) const;
    dbdetail::CellView viewOf(const Cell* c) const;
    QByteArray cellBytes(const Cell& c) const;
    Cell storeView(const dbdetail::CellView& v);  // its bytes copied into the arena
    Cell storeValue(const dbdetail::SqlValue& v);
    dbdetail::SqlValue cellValue(const Cell& c) const;
    void appendRow(sqlite3_stmt* st);
    void setField(int col, dbdetail::SqlValue&& v);
    bool fail(int code, const QString& message);
    // Whether the current row is still in its table (by its rowid).
    bool rowThere() const;
    void dropPending();

    std::shared_ptr<dbdetail::Connection> conn_;
    std::vector<Column> columns_;
    std::vector<Cell> cells_;  // row-major
    std::vector<char> arena_;
    std::vector<std::int64_t> rowids_;
    QByteArray table_;  // the one table rows come from (UTF-8), when editable
    int rowCount_ = 0;
    int pos_ = 0;
    bool editable_ = false;
    bool editing_ = false;
    std::vector<Pending> pending_;
    int errorCode_ = 0;
    QString errorMessage_;
};

}  // namespace fw

/*
 * Reads SQLite rows in two ways, copied whole into a record set that can be moved through and
 * edited, or handed one at a time to a callback straight from the running statement. Both ways
 * bring a value to the same CellView before converting it, so text, number and boolean rules agree
 * whichever way a row was read. A record set keeps its cells row after row in one vector, with
 * text and blob bytes in a shared arena that cells refer to by offset. Field writes wait in a
 * pending list until Update sends them by rowid, and a move drops them. Writing back therefore
 * needs the rowid that selectRows tries to add to the query.
 */
#include "framework/db/RecordSet.h"

#include "framework/core/Numbers.h"
#include "framework/db/DbConnection.h"
#include "framework/db/RecordSetBuilder.h"
#include "framework/db/SqlText.h"
#include "framework/db/StorageFailure.h"
#include "framework/db/VariantBinding.h"

#include <sqlite3.h>

#include <cstring>

namespace fw {

using dbdetail::SqlValue;

// ---- DatabaseField -------------------------------------------------------------------------------------

QString DatabaseField::Name() const { return IsValid() ? rs_->columns_[col_].name : QString(); }

// An invalid field and a record set with no current row both count as null, so a caller needn't
// test for them first.
bool DatabaseField::IsNull() const
{
    const auto* c = IsValid() ? rs_->cell(col_) : nullptr;
    return !c || c->kind == RecordSet::CNull;
}

namespace dbdetail {

// A value as stored, wherever it is read from (a record set's cell, a statement's column): the one place the old
// conversions are written.
struct CellView {
    // The kind says which members count: i for an integer, d for a double, bytes and len for text
    // and blobs. A view left as it starts is a null.
    SqlValue::Kind kind = SqlValue::Kind::Null;
    std::int64_t i = 0;
    double d = 0.0;
    // Borrowed, not owned: it points into SQLite's column buffer, an SqlValue or the record set's
    // arena. Convert or copy it before the statement steps again or the arena grows.
    const char* bytes = nullptr;
    int len = 0;
};

}  // namespace dbdetail

namespace {

using dbdetail::CellView;
using Kind = SqlValue::Kind;

// The base of the other text conversions as well. Blob bytes are read as UTF-8 just as text is,
// and a null gives a null QString.
QString stringOf(const CellView& c)
{
    switch (c.kind) {
    case Kind::Integer:
        return QString::number(c.i);
    case Kind::Double:
        return Str(c.d);
    case Kind::Text:
    case Kind::Blob:
        return QString::fromUtf8(c.bytes, c.len);
    default:
        return {};
    }
}

std::int64_t int64Of(const CellView& c)
{
    switch (c.kind) {
    case Kind::Integer:
        return c.i;
    case Kind::Double:
        return toInt64(c.d);
    case Kind::Text:
    case Kind::Blob:
        return ValInt64(stringOf(c));
    default:
        return 0;
    }
}

int integerOf(const CellView& c)
{
    // A double goes to toInt in one step, so it follows that function's rule for doubles instead
    // of passing through 64 bits first.
    if (c.kind == Kind::Double)
        return toInt(c.d);
    return toInt(int64Of(c));
}

double doubleOf(const CellView& c)
{
    switch (c.kind) {
    case Kind::Integer:
        return static_cast<double>(c.i);
    case Kind::Double:
        return c.d;
    case Kind::Text:
    case Kind::Blob:
        return Val(stringOf(c));
    default:
        return 0.0;
    }
}

bool booleanOf(const CellView& c)
{
    switch (c.kind) {
    case Kind::Integer:
        return c.i != 0;
    case Kind::Double:
        return c.d != 0.0;
    case Kind::Text:
    case Kind::Blob: {
        // Text is tried as the words true and false before it is read as a number, so " TRUE " is
        // true, while "0" falls through to Val and is false.
        const QString t = stringOf(c).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return Val(t) != 0.0;
    }
    default:
        return false;
    }
}

Variant valueOf(const CellView& c, bool declaredBoolean)
{
    // Tested before the declared type: a null in a boolean column must stay a null Variant and not
    // turn into false.
    if (c.kind == Kind::Null)
        return Variant();
    if (declaredBoolean)
        return Variant(booleanOf(c));
    switch (c.kind) {
    case Kind::Integer:
        // Integers take the narrower Variant when they fit: 2147483647 is held as an int,
        // 2147483648 as a 64-bit value. Code that looks at the Variant's type can meet both in one
        // column.
        if (c.i >= INT32_MIN && c.i <= INT32_MAX)
            return Variant(static_cast<int>(c.i));
        return Variant(static_cast<std::int64_t>(c.i));
    case Kind::Double:
        return Variant(c.d);
    default:
        return Variant(stringOf(c));
    }
}

// Column col (0-based) of the statement's current row.
CellView columnOf(sqlite3_stmt* st, int col)
{
    CellView c;
    // The type is asked for before the value is read, because SQLite may convert the column in
    // place on a read and the reported type is undefined after such a conversion.
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        c.kind = Kind::Integer;
        c.i = sqlite3_column_int64(st, col);
        break;
    case SQLITE_FLOAT:
        c.kind = Kind::Double;
        c.d = sqlite3_column_double(st, col);
        break;
    case SQLITE_TEXT:
        c.kind = Kind::Text;
        c.bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        // The length is asked for after the text pointer: the column is then already in UTF-8 and
        // the byte count matches that pointer.
        c.len = sqlite3_column_bytes(st, col);
        break;
    case SQLITE_BLOB:
        c.kind = Kind::Blob;
        c.bytes = static_cast<const char*>(sqlite3_column_blob(st, col));
        c.len = sqlite3_column_bytes(st, col);
        break;
    default:
        break;
    }
    return c;
}

}  // namespace

// Turns a stored cell into the common view. The arena address is worked out here from the offset,
// so the view must not be kept across a write that adds bytes to the arena.
dbdetail::CellView RecordSet::viewOf(const Cell* c) const
{
    CellView v;
    if (!c)
        return v;
    switch (c->kind) {
    case CInteger:
        v.kind = Kind::Integer;
        v.i = c->i;
        break;
    case CDouble:
        v.kind = Kind::Double;
        v.d = c->d;
        break;
    case CText:
    case CBlob:
        v.kind = c->kind == CText ? Kind::Text : Kind::Blob;
        v.bytes = arena_.data() + c->off;
        v.len = static_cast<int>(c->len);
        break;
    default:
        break;
    }
    return v;
}

// The field holds a record set and a column, not a value. Each read looks up the current row
// again, so one field object follows the moves and sees pending edits.
CellView DatabaseField::view() const { return IsValid() ? rs_->viewOf(rs_->cell(col_)) : CellView(); }
QString DatabaseField::StringValue() const { return stringOf(view()); }
std::int64_t DatabaseField::Int64Value() const { return int64Of(view()); }
int DatabaseField::IntegerValue() const { return integerOf(view()); }
double DatabaseField::DoubleValue() const { return doubleOf(view()); }
bool DatabaseField::BooleanValue() const { return booleanOf(view()); }
Variant DatabaseField::Value() const { return valueOf(view(), IsValid() && rs_->columns_[col_].declaredBoolean); }

// ---- DatabaseRow -------------------------------------------------------------------------------------------

DatabaseRow::DatabaseRow(sqlite3_stmt* st) : st_(st)
{
    // SQLite has no boolean storage class and gives back plain integers, so the declared column
    // type is the sign Value() needs. It is worked out once here, not again for each row.
    const int n = sqlite3_column_count(st);
    booleans_.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        booleans_.push_back(dbdetail::fieldTypeFromDeclared(sqlite3_column_decltype(st, k)) == 12);
}

// Returns a 1-based index as the value methods take it, or 0 when no column has the name. Passing
// that 0 on is harmless: view() reads it as a null. With duplicate names the first column wins.
int DatabaseRow::FieldIndex(const QString& name) const
{
    // The names made once for the statement, not at every lookup (a loader looks several up).
    if (names_.empty()) {
        names_.reserve(std::size_t(FieldCount()));
        for (int k = 0; k < FieldCount(); ++k)
            names_.push_back(QString::fromUtf8(sqlite3_column_name(st_, k)));
    }
    for (int k = 0; k < FieldCount(); ++k)
        if (names_[std::size_t(k)].compare(name, Qt::CaseInsensitive) == 0)
            return k + 1;
    return 0;
}

CellView DatabaseRow::view(int index) const
{
    // SQLite counts columns from 0 and callers from 1. The range test also keeps
    // sqlite3_column_type from being called with a column that doesn't exist.
    return index >= 1 && index <= FieldCount() ? columnOf(st_, index - 1) : CellView();
}

bool DatabaseRow::IsNull(int index) const { return view(index).kind == Kind::Null; }
QString DatabaseRow::StringValue(int index) const { return stringOf(view(index)); }
int DatabaseRow::IntegerValue(int index) const { return integerOf(view(index)); }
std::int64_t DatabaseRow::Int64Value(int index) const { return int64Of(view(index)); }
double DatabaseRow::DoubleValue(int index) const { return doubleOf(view(index)); }
bool DatabaseRow::BooleanValue(int index) const { return booleanOf(view(index)); }
Variant DatabaseRow::Value(int index) const
{
    // The range is tested again before booleans_ is indexed, since view() protects only its own
    // read.
    return valueOf(view(index), index >= 1 && index <= FieldCount() && booleans_[std::size_t(index - 1)]);
}

// Text and blob bytes come back exactly as stored, with no decoding. Numbers have no bytes of
// their own here, so they give their text: the integer 42 becomes the two bytes "42".
QByteArray DatabaseField::NativeValue() const
{
    const auto* c = IsValid() ? rs_->cell(col_) : nullptr;
    if (!c)
        return {};
    switch (c->kind) {
    case RecordSet::CText:
    case RecordSet::CBlob:
        return rs_->cellBytes(*c);
    case RecordSet::CNull:
        return {};
    default:
        return StringValue().toUtf8();
    }
}

// All the setters end here. Writing to an invalid field does nothing and reports nothing, so a
// misspelt column name shows up only if the caller tests IsValid().
void DatabaseField::set(SqlValue&& v) const
{
    if (IsValid())
        rs_->setField(col_, std::move(v));
}

void DatabaseField::SetStringValue(const QString& v) { set(SqlValue::text(v)); }
void DatabaseField::SetIntegerValue(std::int64_t v) { set(SqlValue::integer(v)); }
void DatabaseField::SetDoubleValue(double v) { set(SqlValue::real(v)); }
// Stored as the integers 1 and 0, which booleanOf reads back as true and false.
void DatabaseField::SetBooleanValue(bool v) { set(SqlValue::integer(v ? 1 : 0)); }
void DatabaseField::SetValue(const Variant& v) { set(dbdetail::sqlValueFromVariant(v)); }
void DatabaseField::SetNativeValue(const QByteArray& blob) { set(SqlValue::blob(blob)); }
void DatabaseField::SetNull() { set(SqlValue::null()); }

// ---- RecordSet ---------------------------------------------------------------------------------------------

RecordSet::RecordSet() = default;
RecordSet::~RecordSet() = default;

// Finds the value a reader should see now: the pending one if the column was written during this
// edit, otherwise the loaded one. The pointer goes stale once cells_ or pending_ changes.
const RecordSet::Cell* RecordSet::cell(int col) const
{
    if (col < 0 || col >= FieldCount() || pos_ < 0 || pos_ >= rowCount_)
        return nullptr;
    if (editing_) {
        for (const Pending& p : pending_)
            if (p.col == col)
                return &p.cell;
    }
    // Cells lie row by row. With 3 columns, row 2 and column 1 are at 2 * 3 + 1 = 7, which is why
    // every row must have exactly columns_.size() cells.
    return &cells_[static_cast<std::size_t>(pos_) * columns_.size() + static_cast<std::size_t>(col)];
}

QByteArray RecordSet::cellBytes(const Cell& c) const
{
    if (c.kind != CText && c.kind != CBlob)
        return {};
    return QByteArray(arena_.data() + c.off, static_cast<qsizetype>(c.len));
}

// Copies the viewed bytes to the end of the arena. The source must lie outside arena_, because the
// insert may move the buffer it would be reading from.
RecordSet::Cell RecordSet::storeView(const CellView& v)
{
    Cell c;
    switch (v.kind) {
    case Kind::Integer:
        c.kind = CInteger;
        c.i = v.i;
        break;
    case Kind::Double:
        c.kind = CDouble;
        c.d = v.d;
        break;
    case Kind::Text:
    case Kind::Blob:
        c.kind = v.kind == Kind::Text ? CText : CBlob;
        // An offset, not a pointer: it stays right when the arena grows and moves. Replaced or
        // deleted values leave their bytes behind until Close.
        c.off = arena_.size();
        c.len = static_cast<std::uint32_t>(v.len);
        if (v.len > 0)
            arena_.insert(arena_.end(), v.bytes, v.bytes + v.len);
        break;
    default:
        break;
    }
    return c;
}

RecordSet::Cell RecordSet::storeValue(const SqlValue& v)
{
    CellView c;
    c.kind = v.kind;
    c.i = v.i;
    c.d = v.d;
    c.bytes = v.bytes.constData();
    c.len = static_cast<int>(v.bytes.size());
    return storeView(c);
}

void RecordSet::appendRow(sqlite3_stmt* st)
{
    // FieldCount leaves out a rowid added as the last column, so that column never becomes a cell.
    // The columns must be filled in before the first row is appended.
    const int n = FieldCount();
    for (int col = 0; col < n; ++col)
        cells_.push_back(storeView(columnOf(st, col)));
    ++rowCount_;
}

// The first column with the name wins, whatever the case of its letters. With no match the field
// is invalid: it reads as null and ignores writes.
DatabaseField RecordSet::Field(const QString& name)
{
    for (int k = 0; k < FieldCount(); ++k)
        if (columns_[k].name.compare(name, Qt::CaseInsensitive) == 0)
            return DatabaseField(this, k);
    return DatabaseField(this, -1);
}

// Counts from 1, unlike ColumnType below, which counts from 0.
DatabaseField RecordSet::IdxField(int index)
{
    return DatabaseField(this, (index >= 1 && index <= FieldCount()) ? index - 1 : -1);
}

int RecordSet::ColumnType(int index) const
{
    // 255 is also the type of a column with no declared type, so it doesn't by itself mean the
    // index was wrong.
    return (index >= 0 && index < FieldCount()) ? columns_[index].fieldType : 255;
}

void RecordSet::dropPending()
{
    editing_ = false;
    pending_.clear();
}

void RecordSet::MoveFirst()
{
    // Every move abandons an edit not yet sent by Update. Otherwise the pending values, which
    // carry no row number, would show up on the new row.
    dropPending();
    pos_ = 0;
}

void RecordSet::MoveLast()
{
    dropPending();
    pos_ = rowCount_ > 0 ? rowCount_ - 1 : 0;
}

void RecordSet::MoveNext()
{
    dropPending();
    // Stops one past the last row, at rowCount_, where there is no current row. MovePrevious stops
    // in the same way at -1, one before the first.
    if (pos_ < rowCount_)
        ++pos_;
}

void RecordSet::MovePrevious()
{
    dropPending();
    if (pos_ >= 0)
        --pos_;
}

void RecordSet::Edit()
{
    if (pos_ >= 0 && pos_ < rowCount_)
        editing_ = true;
}

void RecordSet::setField(int col, SqlValue&& v)
{
    if (pos_ < 0 || pos_ >= rowCount_)
        return;
    // Writing a field without Edit first starts the edit, so the write is not silently lost.
    editing_ = true;
    // The bytes go into the arena now, so the caller's value needn't live until Update.
    const Cell c = storeValue(v);
    // A second write to a column replaces the first, so Update names each column once in its SET
    // list.
    for (Pending& p : pending_)
        if (p.col == col) {
            p.cell = c;
            return;
        }
    pending_.push_back({col, c});
}

// Records the error on both the record set and the connection. It returns false so that callers
// can report and leave in one statement.
bool RecordSet::fail(int code, const QString& message)
{
    errorCode_ = code;
    errorMessage_ = message;
    if (conn_) {
        // The extended code the connection holds for this failure stays (which rule refused the row).
        const int etendu = (conn_->extendedCode & 0xff) == code ? conn_->extendedCode : 0;
        conn_->setError(code, message);
        if (etendu) conn_->extendedCode = etendu;
        if (!conn_->readOnly) dbdetail::noteFailure(*conn_);
    }
    return false;
}

SqlValue RecordSet::cellValue(const Cell& c) const
{
    switch (c.kind) {
    case CInteger:
        return SqlValue::integer(c.i);
    case CDouble:
        return SqlValue::real(c.d);
    case CText: {
        // Filled by hand because the arena already holds UTF-8. SqlValue::text takes a QString,
        // which would mean decoding and encoding again.
        SqlValue v;
        v.kind = SqlValue::Kind::Text;
        v.bytes = cellBytes(c);
        return v;
    }
    case CBlob:
        return SqlValue::blob(cellBytes(c));
    default:
        return SqlValue::null();
    }
}

// Tells whether the current row is still in the table, for a write that succeeded but changed
// nothing. It prepares on the SQLite handle directly, so it doesn't go through the connection's
// own error handling.
bool RecordSet::rowThere() const
{
    if (!conn_ || !conn_->isOpen())
        return false;
    const QByteArray sql = "SELECT 1 FROM " + sqltext::quoteIdentifierUtf8(table_) + " WHERE rowid=?";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn_->db, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(st, 1, rowids_[pos_]);
    const bool la = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return la;
}

// Sends the pending fields as one UPDATE, and changes the loaded row only once the database has
// accepted it. After a failure the pending values stay, so the caller can correct them and call
// again, or move away to drop them.
bool RecordSet::Update()
{
    errorCode_ = 0;
    errorMessage_.clear();
    if (conn_)
        conn_->clearError();
    // Nothing was written, so this succeeds without SQL, even on a record set that can't be
    // updated.
    if (pending_.empty()) {
        editing_ = false;
        return true;
    }
    if (!editable_)
        return fail(SQLITE_MISUSE, QStringLiteral("This record set cannot be updated: it does not read the rows of "
                                                  "one table"));
    if (!conn_ || !conn_->isOpen())
        return fail(SQLITE_MISUSE, QStringLiteral("The database is not connected"));
    QByteArray sql = "UPDATE " + sqltext::quoteIdentifierUtf8(table_) + " SET ";
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        const Column& col = columns_[pending_[k].col];
        // An expression such as a + 1 has no origin column. The real column name is used in the
        // SQL, not col.name, which may be an alias.
        if (col.origin.isEmpty())
            return fail(SQLITE_MISUSE, QStringLiteral("The field %1 is not a column of a table").arg(col.name));
        if (k)
            sql += ", ";
        sql += sqltext::quoteIdentifierUtf8(col.origin) + "=?";
    }
    sql += " WHERE rowid=?";
    sqlite3_stmt* st = conn_->prepare(sql.constData(), static_cast<int>(sql.size()), nullptr);
    if (!st)
        return fail(conn_->errorCode, conn_->errorMessage);
    // SQLite numbers parameters from 1. For pending columns a and b the text is UPDATE t SET a=?,
    // b=? WHERE rowid=?, and after the loop index is 3, the rowid's place.
    int index = 1;
    for (const Pending& p : pending_) {
        dbdetail::bindValue(st, index++, cellValue(p.cell));
    }
    sqlite3_bind_int64(st, index, rowids_[pos_]);
    bool skip = false;
    bool ok = conn_->beforeRun(st, skip) && conn_->runToEnd(st);
    sqlite3_finalize(st);
    // Success with no row changed isn't taken as written: rowsWritten decides, told whether the
    // row has gone. The SELECT in rowThere doesn't alter SQLite's change count.
    if (ok && sqlite3_changes64(conn_->db) == 0)
        ok = conn_->rowsWritten(table_, !rowThere());
    if (!ok)
        return fail(conn_->errorCode, conn_->errorMessage);
    // The pending cells already refer to bytes in the arena, so copying the small Cell structs is
    // enough. This must come before dropPending clears them.
    Cell* row = &cells_[static_cast<std::size_t>(pos_) * columns_.size()];
    for (const Pending& p : pending_)
        row[p.col] = p.cell;
    dropPending();
    return true;
}

bool RecordSet::DeleteRecord()
{
    errorCode_ = 0;
    errorMessage_.clear();
    if (conn_)
        conn_->clearError();
    if (pos_ < 0 || pos_ >= rowCount_)
        return fail(SQLITE_MISUSE, QStringLiteral("There is no current record to delete"));
    if (!editable_)
        return fail(SQLITE_MISUSE, QStringLiteral("This record set cannot delete rows: it does not read the rows of "
                                                  "one table"));
    if (!conn_ || !conn_->isOpen())
        return fail(SQLITE_MISUSE, QStringLiteral("The database is not connected"));
    const QByteArray sql = "DELETE FROM " + sqltext::quoteIdentifierUtf8(table_) + " WHERE rowid=?";
    sqlite3_stmt* st = conn_->prepare(sql.constData(), static_cast<int>(sql.size()), nullptr);
    if (!st)
        return fail(conn_->errorCode, conn_->errorMessage);
    sqlite3_bind_int64(st, 1, rowids_[pos_]);
    bool skip = false;
    bool ok = conn_->beforeRun(st, skip) && conn_->runToEnd(st);
    sqlite3_finalize(st);
    if (ok && sqlite3_changes64(conn_->db) == 0)
        ok = conn_->rowsWritten(table_, !rowThere());
    if (!ok)
        return fail(conn_->errorCode, conn_->errorMessage);
    dropPending();
    // The cells and the rowid go together, or later rows would be written under the wrong rowid.
    // pos_ stays: after deleting row 2 of 5 it is on the former row 3, so a loop must not call
    // MoveNext as well. Deleting the last row leaves no current row.
    const auto n = columns_.size();
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(pos_) * n);
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(n));
    rowids_.erase(rowids_.begin() + pos_);
    --rowCount_;
    return true;
}

// Frees the rows and lets go of the connection. The columns stay, so names and types can still be
// looked up, but every value then reads as null.
void RecordSet::Close()
{
    dropPending();
    cells_.clear();
    cells_.shrink_to_fit();
    arena_.clear();
    arena_.shrink_to_fit();
    rowids_.clear();
    rowCount_ = 0;
    pos_ = 0;
    editable_ = false;
    conn_.reset();
}

// ---- building ----------------------------------------------------------------------------------------------

namespace dbdetail {

// Copies every row out, so the result doesn't depend on the statement afterwards. The caller still
// owns st and must finalize or reset it. If a step fails, the rows read so far are thrown away and
// null is returned with the error on the connection.
std::unique_ptr<RecordSet> RecordSetBuilder::fromStatement(const std::shared_ptr<Connection>& conn,
                                                           sqlite3_stmt* st, bool rowidLast,
                                                           const QByteArray& table)
{
    std::unique_ptr<RecordSet> rs(new RecordSet());
    rs->conn_ = conn;
    // The columns are taken after the first step: a statement kept from before a change of the schema is
    // prepared again by that step, and "select *" may then give more columns than it had.
    int rc = sqlite3_step(st);
    const int total = sqlite3_column_count(st);
    // With rowidLast the last column is kept from the caller. Its 0-based number is count, which
    // the row loop uses to read the rowid.
    const int count = rowidLast ? total - 1 : total;
    rs->columns_.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        RecordSet::Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, k));
        c.origin = QByteArray(sqlite3_column_origin_name(st, k));
        const char* decl = sqlite3_column_decltype(st, k);
        c.fieldType = fieldTypeFromDeclared(decl);
        c.declaredBoolean = c.fieldType == 12;
        rs->columns_.push_back(std::move(c));
    }
    // The first row was already fetched by the step above, so the loop starts from that result and
    // steps only after storing it.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        if (rowidLast)
            rs->rowids_.push_back(sqlite3_column_int64(st, count));
        rs->appendRow(st);
    }
    if (rc != SQLITE_DONE) {
        conn->setErrorFromDb(rc);
        return nullptr;
    }
    // Columns with no declared type (expressions) take the type of the first row's value.
    for (int k = 0; k < rs->FieldCount(); ++k) {
        RecordSet::Column& c = rs->columns_[k];
        if (c.fieldType != 255 || rs->rowCount_ == 0)
            continue;
        // The first row's cells are the first ones in cells_, so k alone finds them. A null there
        // leaves the type at 255, even if later rows hold values.
        switch (rs->cells_[static_cast<std::size_t>(k)].kind) {
        case RecordSet::CInteger: c.fieldType = 19; break;
        case RecordSet::CDouble: c.fieldType = 7; break;
        case RecordSet::CText: c.fieldType = 5; break;
        case RecordSet::CBlob: c.fieldType = 15; break;
        default: break;
        }
    }
    // Being editable rests on having one rowid per row, since Update and DeleteRecord find their
    // row through rowids_.
    rs->editable_ = rowidLast;
    rs->table_ = table;
    return rs;
}

// Builds a record set from values in memory. It has no connection, so Update with pending fields
// and DeleteRecord fail.
std::unique_ptr<RecordSet> RecordSetBuilder::synthetic(const std::vector<SyntheticColumn>& columns,
                                                       const std::vector<std::vector<SqlValue>>& rows)
{
    std::unique_ptr<RecordSet> rs(new RecordSet());
    for (const SyntheticColumn& sc : columns) {
        RecordSet::Column c;
        c.name = sc.name;
        c.fieldType = sc.fieldType;
        c.declaredBoolean = sc.boolean;
        rs->columns_.push_back(std::move(c));
    }
    for (const auto& row : rows) {
        // Runs over the columns, not the row's values, to keep the row width fixed: a short row is
        // filled up with nulls and surplus values are ignored.
        for (std::size_t k = 0; k < columns.size(); ++k)
            rs->cells_.push_back(k < row.size() ? rs->storeValue(row[k]) : RecordSet::Cell());
        ++rs->rowCount_;
    }
    return rs;
}

// One DatabaseRow serves all rows, as it reads whatever row the statement is on. The callback must
// take its values during the call. If a later step fails, the rows before it have already been
// handed over.
bool RecordSetBuilder::eachRow(const std::shared_ptr<Connection>& conn, sqlite3_stmt* st,
                               const std::function<void(const DatabaseRow&)>& row)
{
    const DatabaseRow r(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(r);
    if (rc != SQLITE_DONE) {
        conn->setErrorFromDb(rc);
        return false;
    }
    return true;
}

namespace {

// The first statement of sql, or null with the error set (an empty text is an error too).
sqlite3_stmt* prepareSelect(const std::shared_ptr<Connection>& conn, const QByteArray& sql)
{
    conn->clearError();
    sqlite3_stmt* st = conn->prepare(sql.constData(), static_cast<int>(sql.size()), nullptr);
    // The error was cleared first, so no statement and no error code together mean that there was
    // nothing to prepare, such as an empty text.
    if (!st && conn->errorCode == 0)
        conn->setError(SQLITE_MISUSE, QStringLiteral("The statement is empty"));
    return st;
}

}  // namespace

bool selectEach(const std::shared_ptr<Connection>& conn, const QByteArray& sql,
                const std::function<void(const DatabaseRow&)>& row)
{
    // Finalizes the statement on every way out, including an exception thrown by the callback.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(prepareSelect(conn, sql), sqlite3_finalize);
    if (!st)
        return false;
    bool skip = false;
    return conn->beforeRun(st.get(), skip) && RecordSetBuilder::eachRow(conn, st.get(), row);
}

std::unique_ptr<RecordSet> selectRows(const std::shared_ptr<Connection>& conn, const QByteArray& sql,
                                      const std::vector<SqlValue>* params, bool editable)
{
    sqlite3_stmt* st = prepareSelect(conn, sql);
    if (!st)
        return nullptr;

    // One table read, every column straight from it: ask for the rowid as well so rows can be written back.
    QByteArray table;
    bool withRowid = false;
    const int columns = sqlite3_column_count(st);
    const char* text = sqlite3_sql(st);
    const int textLen = static_cast<int>(std::strlen(text));
    const int listEnd = sqltext::selectListEnd(text, textLen);
    // Adding a column is tried only when the end of the select list was found. Otherwise the query
    // runs as written and its record set can't be edited.
    if (editable && columns > 0 && listEnd > 0 && !sqltext::hasSetKeyword(text, textLen)) {
        bool single = true;
        for (int k = 0; k < columns && single; ++k) {
            const char* t = sqlite3_column_table_name(st, k);
            const char* origin = sqlite3_column_origin_name(st, k);
            // An expression has no table or origin name, so a single one, such as count(*), makes
            // the whole result read-only. So does a column from a second table.
            if (!t || !origin)
                single = false;
            else if (k == 0)
                table = t;
            else if (table != t)
                single = false;
        }
        if (single) {
            // Last, so that ORDER BY 1 and the like keep their meaning.
            QByteArray rewritten =
                QByteArray(text, listEnd) + ", rowid " + QByteArray(text + listEnd, textLen - listEnd);
            // With listEnd at the FROM, SELECT a FROM t ORDER BY 1 becomes SELECT a , rowid FROM t
            // ORDER BY 1. If this doesn't prepare, as for a WITHOUT ROWID table, or the new column
            // isn't from the same table, the first statement is kept.
            sqlite3_stmt* withId = nullptr;
            if (sqlite3_prepare_v2(conn->db, rewritten.constData(), static_cast<int>(rewritten.size()), &withId,
                                   nullptr) == SQLITE_OK &&
                withId && sqlite3_column_count(withId) == columns + 1 &&
                sqlite3_column_table_name(withId, columns) && table == sqlite3_column_table_name(withId, columns)) {
                // The old statement can go only now: text belongs to it, and rewritten and table
                // hold their own copies.
                sqlite3_finalize(st);
                st = withId;
                withRowid = true;
            } else {
                sqlite3_finalize(withId);
            }
        }
    }
    conn->clearError();

    if (params) {
        const int n = sqlite3_bind_parameter_count(st);
        // Surplus values are ignored, and parameters without a value stay unbound, which SQLite
        // treats as NULL.
        for (int k = 0; k < n && k < static_cast<int>(params->size()); ++k) {
            const int rc = bindValue(st, k + 1, (*params)[static_cast<std::size_t>(k)]);
            if (rc != SQLITE_OK) {
                conn->setErrorFromDb(rc);
                sqlite3_finalize(st);
                return nullptr;
            }
        }
    }
    bool skip = false;
    if (!conn->beforeRun(st, skip)) {
        sqlite3_finalize(st);
        return nullptr;
    }
    auto rs = RecordSetBuilder::fromStatement(conn, st, withRowid, table);
    sqlite3_finalize(st);
    return rs;
}

// Runs a query through the connection's kept statements, to save preparing it again. The result
// can't be written back, as no rowid is asked for.
std::unique_ptr<RecordSet> selectKept(const std::shared_ptr<Connection>& conn, const QByteArray& sql,
                                      const std::vector<SqlValue>& params)
{
    conn->clearError();
    bool kept = false;
    sqlite3_stmt* st = conn->keptStatement(sql, kept);
    if (!st) {
        if (conn->errorCode == 0) conn->setError(SQLITE_MISUSE, QStringLiteral("The statement is empty"));
        return nullptr;
    }
    // Reset whatever happens: a kept statement left in the middle of its rows would hold the file's read lock.
    struct Fin {
        sqlite3_stmt* st;
        bool kept;
        ~Fin()
        {
            // A statement the connection didn't keep belongs to this call, so it is finalized
            // here; a kept one must survive for the next run.
            if (!kept) {
                sqlite3_finalize(st);
                return;
            }
            sqlite3_reset(st);
            // A reset leaves bound values in place. Without this, a later run given fewer values
            // would reuse the old ones instead of NULL.
            sqlite3_clear_bindings(st);
        }
    } fin{st, kept};
    const int n = sqlite3_bind_parameter_count(st);
    for (int k = 0; k < n && k < static_cast<int>(params.size()); ++k) {
        const int rc = bindValue(st, k + 1, params[static_cast<std::size_t>(k)]);
        if (rc != SQLITE_OK) {
            conn->setErrorFromDb(rc);
            return nullptr;
        }
    }
    bool skip = false;
    if (!conn->beforeRun(st, skip)) return nullptr;
    // The rows are fully copied before fin resets or finalizes the statement on return.
    return RecordSetBuilder::fromStatement(conn, st, false, QByteArray());
}

}  // namespace dbdetail
}  // namespace fw

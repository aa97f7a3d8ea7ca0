/*
 * Gathers the column values of one row in memory, converting each to the storage kind of the slot
 * it is assigned through. A ColumnRef holds just a record pointer, a name and a kind: its
 * assignments build an SqlValue and hand it through put() to DatabaseRecord::set, so the record
 * must outlive the slot. Names match without regard to case, in reads as in writes. No SQL runs
 * here; the entries wait, in order, for the reader of entries().
 */
#include "framework/db/DatabaseRecord.h"

#include "framework/core/Numbers.h"
#include "framework/db/VariantBinding.h"

namespace fw {

using dbdetail::SqlValue;

namespace {

// The words true and false are tried first, in any case and with spaces around them; other text
// counts as true when Val gives a nonzero number. So " TRUE " is true by its word, while "2" goes
// through Val.
bool textIsTrue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return Val(t) != 0.0;
}

}  // namespace

DatabaseRecord::ColumnRef& DatabaseRecord::ColumnRef::put(SqlValue&& v)
{
    rec_->set(name_, std::move(v));
    return *this;
}

DatabaseRecord::ColumnRef& DatabaseRecord::ColumnRef::operator=(const QString& v)
{
    switch (kind_) {
    case Kind::Text: return put(SqlValue::text(v));
    case Kind::Integer: return put(SqlValue::integer(ValInt64(v)));
    case Kind::Double: return put(SqlValue::real(Val(v)));
    case Kind::Boolean: return put(SqlValue::integer(textIsTrue(v) ? 1 : 0));
    case Kind::Blob: return put(SqlValue::blob(v.toUtf8()));
    }
    return *this;
}

DatabaseRecord::ColumnRef& DatabaseRecord::ColumnRef::setNumber(std::int64_t v)
{
    switch (kind_) {
    case Kind::Text: return put(SqlValue::text(Str(v)));
    case Kind::Integer: return put(SqlValue::integer(v));
    case Kind::Double: return put(SqlValue::real(static_cast<double>(v)));
    case Kind::Boolean: return put(SqlValue::integer(v != 0 ? 1 : 0));
    case Kind::Blob: return put(SqlValue::blob(Str(v).toUtf8()));
    }
    return *this;
}

DatabaseRecord::ColumnRef& DatabaseRecord::ColumnRef::operator=(double v)
{
    switch (kind_) {
    case Kind::Text: return put(SqlValue::text(Str(v)));
    case Kind::Integer: return put(SqlValue::integer(toInt64(v)));
    case Kind::Double: return put(SqlValue::real(v));
    case Kind::Boolean: return put(SqlValue::integer(v != 0.0 ? 1 : 0));
    case Kind::Blob: return put(SqlValue::blob(Str(v).toUtf8()));
    }
    return *this;
}

DatabaseRecord::ColumnRef& DatabaseRecord::ColumnRef::operator=(bool v)
{
    if (kind_ == Kind::Text)
        return put(SqlValue::text(CStr(v)));
    if (kind_ == Kind::Double)
        return put(SqlValue::real(v ? 1.0 : 0.0));
    if (kind_ == Kind::Blob)
        return put(SqlValue::blob(CStr(v).toUtf8()));
    return put(SqlValue::integer(v ? 1 : 0));
}

DatabaseRecord::ColumnRef& DatabaseRecord::ColumnRef::operator=(const QByteArray& v)
{
    if (kind_ == Kind::Blob)
        return put(SqlValue::blob(v));
    // Other kinds read the bytes as UTF-8 and follow the text rules: the bytes "42" for an Integer
    // slot go through ValInt64.
    return *this = QString::fromUtf8(v);
}

DatabaseRecord::ColumnRef& DatabaseRecord::ColumnRef::operator=(const Variant& v)
{
    // Tested before the kind, because each case below stores a typed value and would lose the
    // NULL.
    if (v.IsNull()) {
        rec_->NullColumn(name_);
        return *this;
    }
    switch (kind_) {
    case Kind::Text: return put(SqlValue::text(v.StringValue()));
    case Kind::Integer: return put(SqlValue::integer(v.Int64Value()));
    case Kind::Double: return put(SqlValue::real(v.DoubleValue()));
    case Kind::Boolean: return put(SqlValue::integer(v.BooleanValue() ? 1 : 0));
    case Kind::Blob: return put(SqlValue::blob(v.StringValue().toUtf8()));
    }
    return *this;
}

QString DatabaseRecord::ColumnRef::StringValue() const
{
    // Looked up at each call, so a value set through another slot of the same name is seen. The
    // stored value's kind picks the format, not kind_.
    const Entry* e = rec_->find(name_);
    if (!e)
        return {};
    switch (e->value.kind) {
    case SqlValue::Kind::Integer: return Str(e->value.i);
    case SqlValue::Kind::Double: return Str(e->value.d);
    case SqlValue::Kind::Text:
    case SqlValue::Kind::Blob: return QString::fromUtf8(e->value.bytes);
    case SqlValue::Kind::Null: break;
    }
    return {};
}

void DatabaseRecord::NullColumn(const QString& name) { set(name, SqlValue::null()); }

QString DatabaseRecord::FieldName(int index) const
{
    return (index >= 0 && index < FieldCount()) ? entries_[static_cast<std::size_t>(index)].name : QString();
}

// The result points into entries_: adding a column or calling Clear() can leave it dangling.
const DatabaseRecord::Entry* DatabaseRecord::find(const QString& name) const
{
    for (const Entry& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// Setting "Nom" and then "NOM" leaves one entry, still spelled "Nom", holding the second value.
void DatabaseRecord::set(const QString& name, SqlValue&& v)
{
    for (Entry& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.value = std::move(v);
            return;
        }
    entries_.push_back({name, std::move(v)});
}

}  // namespace fw

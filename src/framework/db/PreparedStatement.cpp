/*
 * Runs one SQL text repeatedly with values bound by position. The constructor prepares the
 * statement and lends its slot to the connection, which can finalize it on closing. Bind and
 * BindType fill two parallel arrays that last from run to run; collect() merges them with the
 * arguments of a call and convert() turns each into an SqlValue. execute() then steps the held
 * statement under the connection's transaction rule, while select() passes the text and values to
 * selectRows. Failures are copied into the object's own error fields, so they survive later use of
 * the connection.
 */
#include "framework/db/PreparedStatement.h"

#include "framework/db/RecordSetBuilder.h"
#include "framework/db/VariantBinding.h"

#include <sqlite3.h>

namespace fw {

using dbdetail::SqlValue;

PreparedStatement::PreparedStatement(std::shared_ptr<dbdetail::Connection> conn, const QByteArray& sql)
    : conn_(std::move(conn)), sql_(sql)
{
    if (!conn_ || !conn_->isOpen()) {
        prepareError_ = SQLITE_MISUSE;
        prepareMessage_ = QStringLiteral("The database is not connected");
        return;
    }
    // Cleared first so that a null statement can be told apart afterwards: an error code means
    // SQLite refused the text, while none means it held no statement, such as a lone comment.
    conn_->clearError();
    slot_.stmt = conn_->prepare(sql_.constData(), static_cast<int>(sql_.size()), nullptr);
    if (!slot_.stmt) {
        prepareError_ = conn_->errorCode ? conn_->errorCode : SQLITE_MISUSE;
        prepareMessage_ = conn_->errorCode ? conn_->errorMessage : QStringLiteral("The statement is empty");
        conn_->setError(prepareError_, prepareMessage_);
        return;
    }
    // The connection keeps this address, so slot_ must stay in place until release() or until the
    // connection closes.
    conn_->adopt(&slot_);
    // SQLite answers the highest parameter number, not how many are written: a text using only ?5
    // gives 5 positions.
    const int n = sqlite3_bind_parameter_count(slot_.stmt);
    bound_.resize(static_cast<std::size_t>(n));
    types_.resize(static_cast<std::size_t>(n));
}

PreparedStatement::~PreparedStatement()
{
    // Already null when the connection closed first: close() finalized the statement and emptied
    // its list, so neither step is repeated.
    if (slot_.stmt) {
        sqlite3_finalize(slot_.stmt);
        slot_.stmt = nullptr;
        if (conn_)
            conn_->release(&slot_);
    }
}

// Positions count from 0, so index 0 feeds ?1. An index out of range is ignored without an error.
void PreparedStatement::Bind(int index, const Variant& value)
{
    if (index >= 0 && index < static_cast<int>(bound_.size()))
        bound_[static_cast<std::size_t>(index)] = Arg(value);
}

void PreparedStatement::Bind(int index, const Variant& value, BindKind type)
{
    BindType(index, type);
    Bind(index, value);
}

void PreparedStatement::Bind(int index, const QByteArray& blob)
{
    if (index >= 0 && index < static_cast<int>(bound_.size()))
        bound_[static_cast<std::size_t>(index)] = Arg(blob);
}

// Kept apart from the value, so the type also governs an argument passed at run time for that
// position, and may be set before or after Bind.
void PreparedStatement::BindType(int index, BindKind type)
{
    if (index >= 0 && index < static_cast<int>(types_.size()))
        types_[static_cast<std::size_t>(index)] = type;
}

SqlValue PreparedStatement::convert(int index, const Arg& a) const
{
    const auto& t = types_[static_cast<std::size_t>(index)];
    if (a.isBlob) {
        if (!t || *t == BindBlob)
            return SqlValue::blob(a.blob);
        // Under any other type the bytes become UTF-8 text; no number is parsed from them.
        return t == BindNull ? SqlValue::null() : SqlValue::text(QString::fromUtf8(a.blob));
    }
    if (!t)
        return dbdetail::sqlValueFromVariant(a.value);
    // A null stays NULL under a declared type, instead of going through that type's conversion.
    if (a.value.IsNull())
        return SqlValue::null();
    switch (*t) {
    case BindNull: return SqlValue::null();
    case BindBlob: return SqlValue::blob(a.value.StringValue().toUtf8());
    case BindBoolean: return SqlValue::integer(a.value.BooleanValue() ? 1 : 0);
    case BindDouble: return SqlValue::real(a.value.DoubleValue());
    case BindInt64: return SqlValue::integer(a.value.Int64Value());
    case BindInteger: return SqlValue::integer(a.value.IntegerValue());
    case BindText: return SqlValue::text(a.value.StringValue());
    }
    return SqlValue::null();
}

// For each position a call argument wins over a bound value, and NULL fills what neither gives.
// With 3 parameters and 1 argument, positions 1 and 2 fall back to bound_. Surplus arguments fail
// the call with SQLITE_RANGE before anything is bound to SQLite.
bool PreparedStatement::collect(const std::vector<Arg>* args, std::vector<SqlValue>& out)
{
    const int n = static_cast<int>(bound_.size());
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        if (args && k < static_cast<int>(args->size()))
            out.push_back(convert(k, (*args)[static_cast<std::size_t>(k)]));
        else if (bound_[static_cast<std::size_t>(k)])
            out.push_back(convert(k, *bound_[static_cast<std::size_t>(k)]));
        else
            out.push_back(SqlValue::null());
    }
    if (args && static_cast<int>(args->size()) > n) {
        errorCode_ = SQLITE_RANGE;
        errorMessage_ = QStringLiteral("%1 values given for %2 parameters").arg(args->size()).arg(n);
        if (conn_)
            conn_->setError(errorCode_, errorMessage_);
        return false;
    }
    return true;
}

void PreparedStatement::takeError()
{
    errorCode_ = conn_ ? conn_->errorCode : SQLITE_MISUSE;
    errorMessage_ = conn_ ? conn_->errorMessage : QStringLiteral("The database is not connected");
}

bool PreparedStatement::execute(const std::vector<Arg>* args)
{
    errorCode_ = 0;
    errorMessage_.clear();
    // A failed preparation is not retried: each run reports the same stored error.
    if (prepareError_) {
        errorCode_ = prepareError_;
        errorMessage_ = prepareMessage_;
        return false;
    }
    if (!slot_.stmt || !conn_ || !conn_->isOpen()) {
        errorCode_ = SQLITE_MISUSE;
        errorMessage_ = QStringLiteral("The database is not connected");
        return false;
    }
    conn_->clearError();
    std::vector<SqlValue> values;
    if (!collect(args, values))
        return false;
    sqlite3_stmt* st = slot_.stmt;
    // SQLite refuses to bind to a statement that was stepped and not reset.
    sqlite3_reset(st);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int rc = dbdetail::bindValue(st, static_cast<int>(k) + 1, values[k]);
        if (rc != SQLITE_OK) {
            conn_->setErrorFromDb(rc);
            takeError();
            return false;
        }
    }
    bool skip = false;
    // A skipped statement, such as a BEGIN inside an open transaction, succeeds without being
    // stepped. valuesWritten() must directly follow the run, as it reads the change count of the
    // latest write.
    const bool ok = conn_->beforeRun(st, skip) && (skip || (conn_->runToEnd(st) && conn_->valuesWritten(st)));
    if (!ok)
        takeError();
    return ok;
}

std::unique_ptr<RecordSet> PreparedStatement::select(const std::vector<Arg>* args)
{
    errorCode_ = 0;
    errorMessage_.clear();
    if (prepareError_) {
        errorCode_ = prepareError_;
        errorMessage_ = prepareMessage_;
        return nullptr;
    }
    if (!conn_ || !conn_->isOpen()) {
        errorCode_ = SQLITE_MISUSE;
        errorMessage_ = QStringLiteral("The database is not connected");
        return nullptr;
    }
    std::vector<SqlValue> values;
    if (!collect(args, values))
        return nullptr;
    // Prepared afresh so the rows can carry their rowids (see selectRows); the held statement stays for runs.
    auto rs = dbdetail::selectRows(conn_, sql_, &values);
    if (!rs)
        takeError();
    return rs;
}

}  // namespace fw

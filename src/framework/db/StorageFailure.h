#pragma once
// Failures of the databases for want of storage: the disk full, the base at its page limit, the file read-only, a
// disk error. A hook of the process hears of each one on any open connection when it happens, before the failing
// call returns, so that no failed write goes untold whatever its caller checks. And what a write refused by a
// rule of the base (a trigger, a constraint, an index) names of that rule.

#include <QString>

#include <filesystem>
#include <functional>

namespace fw {

// Why a database call failed, from its ErrorCode: for want of storage, or (for a typed command) refused by the
// connection's rules, against a table's constraint, with the file held by another connection, or stopped by a
// progress handler. PageLimit (the base at the pages its connection allows, the disk having room) is told apart
// by the connection only (Database::Failure): its code is the full disk's.
enum class DbFailure { None, DiskFull, PageLimit, ReadOnly, DiskError, Refused, Constraint, Busy, Interrupted, Other };
DbFailure dbFailureOf(int errorCode);

// The rule of the base that refused a write (DbFailure::Constraint), from the failure's extended code and
// SQLite's text: a trigger's RAISE (its message), a CHECK (the constraint's name, or its expression), a UNIQUE
// or PRIMARY KEY index (the columns, "table.column, ..."), a NOT NULL column, a foreign key; Other with SQLite's
// text for any other. And what the base lacked for a write of the program's that it was due to make (see
// Database::RowsWritten): a row a trigger dropped with RAISE(IGNORE), which SQLite reports as no failure at
// all (Ignored: the triggers' names, "a, b", and the table), the row to write gone (MissingRow: the table), the
// table to write gone (MissingTable: the table).
struct RuleRefusal {
    enum class Rule { None, Trigger, Check, Unique, NotNull, ForeignKey, Other, Ignored, MissingRow, MissingTable };
    Rule rule = Rule::None;
    QString object;
    QString table;
};
RuleRefusal ruleRefusalOf(int extendedCode, const QString& message);
// The extended code of a trigger's refusal (SQLite's SQLITE_CONSTRAINT_TRIGGER), which a row a trigger dropped
// with RAISE(IGNORE) is given too.
constexpr int kTriggerRefusalCode = 1811;

// Called with the connection's file, what failed, SQLite's code and text. One hook for the process; an empty one
// removes it.
using StorageFailureHook =
    std::function<void(const std::filesystem::path& file, DbFailure failure, int code, const QString& message)>;
void setStorageFailureHook(StorageFailureHook hook);

namespace dbdetail {
class Connection;
// The hook told of the connection's failure just set, when it is one for want of storage.
void noteFailure(const Connection& c);
}  // namespace dbdetail

}  // namespace fw

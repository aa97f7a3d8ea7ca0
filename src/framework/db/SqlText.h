#pragma once
// Small helpers over SQL text: identifier quoting and a look at a statement's leading keywords, enough to keep
// the implicit transaction consistent with explicit BEGIN/COMMIT in a script.

#include <QByteArray>
#include <QString>

namespace fw::sqltext {

// "name" with embedded double quotes doubled: safe for any table or column name, keywords included.
QString quoteIdentifier(const QString& name);
QByteArray quoteIdentifierUtf8(const QByteArray& name);

enum class Kind {
    Select,       // SELECT ...: may be made editable
    Begin,        // BEGIN [DEFERRED|IMMEDIATE|EXCLUSIVE] [TRANSACTION]
    Commit,       // COMMIT / END
    Rollback,     // ROLLBACK (the whole transaction, not TO a savepoint)
    Outside,      // VACUUM, ATTACH, DETACH: cannot run inside a transaction
    Pragma,       // PRAGMA: never opens a transaction by itself
    Other
};

// Classifies the statement starting at text (leading white space and comments skipped).
Kind classify(const char* text, int length);

// Offset of the FROM that ends the select list (outside literals and parentheses), or -1.
int selectListEnd(const char* text, int length);

// True when the statement holds, outside literals, a keyword that makes its rows not map one-to-one to rows of
// a table (DISTINCT, GROUP, UNION, INTERSECT, EXCEPT, WINDOW, OVER, WITH).
bool hasSetKeyword(const char* text, int length);

// The table an INSERT (or REPLACE) of VALUES or DEFAULT VALUES writes, unquoted, its schema left out: each such
// statement is due to write its rows, where one of a SELECT may write none. Empty for any other statement.
QByteArray insertValuesTable(const char* text, int length);

}  // namespace fw::sqltext

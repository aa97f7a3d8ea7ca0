#pragma once
// Internal: makes record sets from a statement (SQLSelect, prepared selects) or from rows computed here
// (TableSchema, FieldSchema), or passes a statement's rows one by one (SQLSelectEach).

#include "framework/db/RecordSet.h"

#include <functional>
#include <memory>

namespace fw::dbdetail {

class RecordSetBuilder {
public:
    // Steps st to the end into a new record set. Returns nullptr with the connection's error set when a step
    // fails. When rowidLast is set, the last result column is the rowid of `table` (not shown as a field) and
    // the record set is editable.
    static std::unique_ptr<RecordSet> fromStatement(const std::shared_ptr<Connection>& conn, sqlite3_stmt* st,
                                                    bool rowidLast, const QByteArray& table);

    // Steps st to the end, passing each row to `row`. False with the connection's error set when a step fails.
    static bool eachRow(const std::shared_ptr<Connection>& conn, sqlite3_stmt* st,
                        const std::function<void(const DatabaseRow&)>& row);

    struct SyntheticColumn {
        QString name;
        int fieldType;
        bool boolean;
    };
    static std::unique_ptr<RecordSet> synthetic(const std::vector<SyntheticColumn>& columns,
                                                const std::vector<std::vector<SqlValue>>& rows);
};

// Runs a select with the transaction rule and, when it reads a single table and editable is set, asks for its
// rowids too so the rows can be edited. Returns nullptr with the error set on failure.
std::unique_ptr<RecordSet> selectRows(const std::shared_ptr<Connection>& conn, const QByteArray& sql,
                                      const std::vector<SqlValue>* params, bool editable = true);
// Runs a read from the connection's kept statement of that text (prepared at its first use) with params bound in
// order, for reading only. Returns nullptr with the error set on failure.
std::unique_ptr<RecordSet> selectKept(const std::shared_ptr<Connection>& conn, const QByteArray& sql,
                                      const std::vector<SqlValue>& params);
// Runs a select with the transaction rule, passing its rows one by one. False with the error set on failure.
bool selectEach(const std::shared_ptr<Connection>& conn, const QByteArray& sql,
                const std::function<void(const DatabaseRow&)>& row);

}  // namespace fw::dbdetail

#pragma once
// Many reads in one transaction: the file is locked and checked once, not at every statement (a project's
// load runs a statement for each slide). Nothing is begun when a transaction is open already or commits are
// deferred: its owner ends it. The one begun here ends with the object.

#include "framework/db/Database.h"

namespace fw {

class ReadTransaction {
public:
    explicit ReadTransaction(Database& db)
        : db_(db), begun_(db.IsConnected() && !db.InTransaction() && !db.commitsDeferred() &&
                          db.SQLExecute(QStringLiteral("BEGIN")))
    {
    }
    ~ReadTransaction()
    {
        if (begun_ && db_.IsConnected() && db_.InTransaction()) db_.SQLExecute(QStringLiteral("COMMIT"));
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool begun_;
};

}  // namespace fw

/*
 * Compares the tables a store has with those it needs, then creates and fills the missing ones,
 * undoing them all if one fails.
 */
#include "stores/StoreTables.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"

#include <QStringList>

namespace StoreTables {

bool completer(fw::Database& db, const std::vector<Table>& tables)
{
    if (!db.IsConnected()) return false;
    // Work pending beforehand is committed so that the rollbacks below undo only what this call
    // makes.
    if (db.InTransaction()) db.Commit();
    auto schema = db.TableSchema();
    if (!schema) return false;
    QStringList presentes;
    for (; !schema->EOF_(); schema->MoveNext()) presentes << schema->IdxField(1).StringValue();
    const auto presente = [&](const QString& nom) {
        for (const QString& p : presentes)
            if (fw::textEquals(p, nom)) return true;
        return false;
    };

    bool fait = false;
    for (const Table& t : tables) {
        // A table already present gets no rows, even when it is empty.
        if (presente(t.nom)) continue;
        if (!db.SQLExecute(t.creation) || (t.lignes && !t.lignes(db))) {
            db.Rollback();
            return false;
        }
        fait = true;
    }
    if (fait && !db.Commit()) {
        db.Rollback();
        return false;
    }
    return true;
}

}  // namespace StoreTables

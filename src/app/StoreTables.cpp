/*
 * Creates the tables a database lacks, with their first rows, in one transaction. The result is
 * the list of names created, empty when none was missing, or nullopt on failure.
 */
#include "app/StoreTables.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"

namespace StoreTables {

std::optional<QStringList> completer(fw::Database& db, const std::vector<Table>& tables)
{
    if (!db.IsConnected()) return std::nullopt;
    // Work already pending is committed first, so that a Rollback below undoes only what this
    // function did.
    if (db.InTransaction()) db.Commit();
    auto schema = db.TableSchema();
    if (!schema) return std::nullopt;
    QStringList presentes;
    for (; !schema->EOF_(); schema->MoveNext()) presentes << schema->IdxField(1).StringValue();
    const auto presente = [&](const QString& nom) {
        for (const QString& p : presentes)
            if (fw::textEquals(p, nom)) return true;
        return false;
    };

    QStringList faites;
    for (const Table& t : tables) {
        if (presente(t.nom)) continue;
        // One failed creation or filling gives up the tables made before it too.
        if (!db.SQLExecute(t.creation) || (t.lignes && !t.lignes(db))) {
            db.Rollback();
            return std::nullopt;
        }
        faites << t.nom;
    }
    if (faites.isEmpty()) return faites;
    if (!db.Commit()) {
        db.Rollback();
        return std::nullopt;
    }
    return faites;
}

}  // namespace StoreTables

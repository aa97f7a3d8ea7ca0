#include "stores/FunctionsStore.h"

#include "stores/ForteTable.h"
#include "stores/StoreTables.h"

#include "framework/db/Database.h"

namespace FunctionsStore {

namespace {
const QString kFichier = QStringLiteral("fonctions");

// Rows of forte, or -1 when the table cannot be read.
int lignesForte(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select count(*) from forte"));
    if (!rs || rs->EOF_()) return -1;
    return rs->IdxField(1).IntegerValue();
}

const QString kCreationForte = QStringLiteral(
    "create table forte(name varchar,primeForm varchar,icVector varchar,invariance varchar,zMate varchar)");

bool insererForte(fw::Database& db)
{
    auto insert = db.Prepare(QStringLiteral(
        "insert into forte(name,primeForm,icVector,invariance,zMate) values (?,?,?,?,?)"));
    for (const ForteTable::SetClass& c : ForteTable::classes())
        if (!insert->SQLExecute(c.name, c.primeForm, c.icVector, c.invariance, c.zMate)) return false;
    return true;
}

}  // namespace

bool remplirForte(fw::Database& db)
{
    // Pending work of the connection, if any, is its own: commit it so the fill can be undone alone.
    if (db.InTransaction()) db.Commit();
    bool ok = true;
    if (lignesForte(db) < 0) ok = db.SQLExecute(kCreationForte);
    ok = ok && db.SQLExecute(QStringLiteral("delete from forte")) && insererForte(db);
    if (!ok || lignesForte(db) != kClassesForte) {
        db.Rollback();
        return false;
    }
    return db.Commit();
}

std::shared_ptr<fw::Database> ouvrir(const fw::FolderItem& dossier)
{
    const fw::FolderItem fichier = dossier.Child(kFichier);
    auto db = std::make_shared<fw::Database>(fichier.path());
    if (!(fichier.Exists() ? db->Connect() : db->CreateDatabaseFile())) return db;
    // Both tables, forte with its classes, in one transaction: a new file and one a kill left short alike.
    StoreTables::completer(
        *db, {{QStringLiteral("fonctions"), QStringLiteral("create table fonctions (id integer,nom varchar)"), {}},
              {QStringLiteral("forte"), kCreationForte, insererForte}});
    if (lignesForte(*db) != kClassesForte) remplirForte(*db);
    return db;
}

}  // namespace FunctionsStore

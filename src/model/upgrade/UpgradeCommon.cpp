#include "model/upgrade/UpgradeCommon.h"

#include "framework/db/Database.h"

#include <QSet>

namespace projet::maj {

namespace {

struct Noms {
    fw::Database* db = nullptr;
    qint64 version = -1;  // of the schema the names were read from
    QSet<QString> tables;  // in lower case
};
thread_local Noms* gNoms = nullptr;

// The list read again when the schema changed since it was read; false when it cannot be read.
bool listeAJour(Noms& n) {
    const qint64 v = n.db->SchemaVersion();
    if (v < 0) return false;
    if (v == n.version) return true;
    auto rs = n.db->TableSchema();  // SQLite's own tables are left out: no stage asks about them
    if (!rs) return false;
    n.tables.clear();
    for (; !rs->EOF_(); rs->MoveNext()) n.tables.insert(rs->IdxField(1).StringValue().toLower());
    n.version = v;
    return true;
}

}  // namespace

ListeTables::ListeTables(fw::Database& db) {
    gNoms = new Noms;
    gNoms->db = &db;
}

ListeTables::~ListeTables() {
    delete gNoms;
    gNoms = nullptr;
}

bool tableExiste(fw::Database& db, const QString& table) {
    if (gNoms && gNoms->db == &db && listeAJour(*gNoms)) return gNoms->tables.contains(table.toLower());
    // The schema listing, not a probing select: a select also fails for a locked or damaged file, and a
    // missing table must not be mistaken for one of those.
    auto p = db.Prepare(
        QStringLiteral("select 1 from main.sqlite_master where type='table' and name=? collate nocase"));
    auto rs = p->SQLSelect(table);
    return rs && rs->RecordCount() > 0;
}

bool colonneExiste(fw::Database& db, const QString& table, const QString& colonne) {
    if (!tableExiste(db, table)) return false;
    auto rs = db.FieldSchema(table);
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (rs->Field(QStringLiteral("ColumnName")).StringValue().compare(colonne, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ajouterColonne(fw::Database& db, const QString& table, const QString& colonne, const QString& type) {
    if (!tableExiste(db, table) || colonneExiste(db, table, colonne)) return true;
    // Fixed names from this program's own schema only.
    return db.SQLExecute(QStringLiteral("Alter table ") + table + QStringLiteral(" add column ") + colonne +
                         QLatin1Char(' ') + type);
}

}  // namespace projet::maj

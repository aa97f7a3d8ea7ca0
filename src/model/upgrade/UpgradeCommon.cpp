#include "model/upgrade/UpgradeCommon.h"

#include "framework/db/Database.h"

namespace projet::maj {

bool tableExiste(fw::Database& db, const QString& table) {
    // The schema listing, not a probing select: a select also fails for a locked or damaged file, and a
    // missing table must not be mistaken for one of those.
    auto p = db.Prepare(QStringLiteral("select 1 from sqlite_master where type='table' and name=? collate nocase"));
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

/*
 * Reads a row back through the project's own connection, so callers can check a fresh insert
 * before committing it.
 */
#include "mainwindow/objects/LignesProjet.h"

#include "stores/AppState.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"

namespace lignes {

bool charger(const QString& table, int id, dict::IdStore<dict::Record>& store, int cleZero)
{
    if (!etatExiste() || !etat().dbProjet) return false;
    auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select * from %1 where id=%2").arg(table).arg(id));
    if (!rs || rs->EOF_()) return false;
    // Made only once a row is found: a failed read leaves any earlier record in place.
    dict::Record& r = store.fresh(id);
    r.reserve(rs->FieldCount());
    if (cleZero >= 0) r.setValue(0, fw::Variant(cleZero));
    for (int i = 1; i <= rs->FieldCount(); ++i) r.setValue(i, rs->IdxField(i).Value());
    return true;
}

QString raisonAbsente(const QString& table)
{
    // Reads the connection's current error, so ask before running another statement.
    if (!etatExiste() || !etat().dbProjet || etat().dbProjet->Error()) return {};
    return tradErreurs::TligneDisparue().arg(table);
}

}  // namespace lignes

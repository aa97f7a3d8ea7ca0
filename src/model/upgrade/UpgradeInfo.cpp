#include "model/upgrade/UpgradeInfo.h"

#include "model/ProjectSettingsDefaults.h"
#include "model/upgrade/UpgradeCommon.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <set>

namespace projet {

bool convertirTaillesFonctions(fw::Database& db) {
    if (!maj::tableExiste(db, QStringLiteral("fonctionGlobale"))) return true;
    auto rs = db.SQLSelect(QStringLiteral("select taille from fonctionGlobale"));
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        fw::DatabaseField f = rs->IdxField(1);
        if (!f.IsNull()) {
            rs->Edit();
            f.SetIntegerValue(fw::toInt(f.IntegerValue() * 2.2));
            if (!rs->Update()) return false;
        }
        fw::loopYield();
    }
    return true;
}

EtatInfo mettreAJourInfo(fw::Database& db, const InfoContexte& contexte) {
    EtatInfo etat;
    auto rs = db.SQLSelect(QStringLiteral("select id from info"));
    if (!rs) {
        etat.ok = false;
        return etat;
    }
    std::set<int> presents;
    for (; !rs->EOF_(); rs->MoveNext()) presents.insert(rs->IdxField(1).IntegerValue());
    rs.reset();

    // One reading of the clock and the account for every appended row.
    const InfoContexte ctx = completerContexte(contexte);
    const QString version = texteVersion(ctx.versionMajeure, ctx.versionMineure, ctx.versionCorrective);

    for (int id = kInfoPremiere; id <= kInfoDerniere; ++id) {
        if (presents.count(id)) continue;
        const QString valeur = id == kInfoVersion ? version : valeurInfoParDefaut(id, ctx);
        if (!insererLigneInfo(db, id, valeur)) {
            etat.ok = false;
            return etat;
        }
        if (id == kInfoVersion) etat.taillesConverties = true;
        if (id == 102) etat.conversionGeometrie = true;
    }

    if (etat.taillesConverties) {
        // A project older than row 90 drew its symbols at a smaller natural size.
        if (!convertirTaillesFonctions(db)) etat.ok = false;
    } else {
        // Every row 90 (a damaged table may hold copies) takes the running version; rows that hold it already
        // are not written again, so that opening a project of this version writes nothing. Asked first: an
        // update, even of no row, opens a write transaction, whose commit waits for every reader of the file
        // to let go (the load's readers, at the opening).
        auto differente = db.Prepare(QStringLiteral("select 1 from info where id=90 and valeur is not ?1 limit 1"));
        auto rs = differente ? differente->SQLSelect(version) : nullptr;
        if (!rs) {
            etat.ok = false;
        } else if (!rs->EOF_()) {
            rs.reset();
            auto p = db.Prepare(QStringLiteral("update info set valeur=?1 where id=90 and valeur is not ?1"));
            if (!p || !p->SQLExecute(version)) etat.ok = false;
        }
    }
    return etat;
}

}  // namespace projet

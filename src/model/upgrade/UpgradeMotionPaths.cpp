/*
 * The slide ids are listed first, then each slide's table and finally sonagramme are walked, with
 * one set of written ids carried through all of them. Any failed read or insert ends the fill at
 * once with false.
 */
#include "model/upgrade/UpgradeMotionPaths.h"

#include "model/ProjectSchema.h"
#include "model/upgrade/UpgradeCommon.h"

#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <unordered_set>
#include <vector>

namespace projet {

namespace {

QString S(const char* t) { return QString::fromLatin1(t); }

bool ecrireChemins(fw::Database& db, const QString& table, std::unordered_set<int>& faits, fw::DatabaseRecord& r) {
    auto rs = db.SQLSelect(S("select id from ") + table);
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const int id = rs->IdxField(1).IntegerValue();
        // The insert's second is false for an id already written: if d1 and d2 both hold 7, only
        // d1's pass adds a row.
        if (faits.insert(id).second) {
            r.Clear();
            r.IntegerColumn(S("id")) = id;
            r.Column(S("tableau")) = cheminEspaceParDefaut();
            if (!db.InsertRecord(S("espace"), r)) return false;
        }
        fw::loopYield();
    }
    return true;
}

bool remplir(fw::Database& db) {
    if (!creerTable(db, S("espace"))) return false;
    std::vector<int> diapos;
    {
        // The inner block releases this record set before the inserts begin.
        auto rs = db.SQLSelect(S("select id from diapositives where ") + S(kDiapositiveValide));
        if (!rs) return false;
        for (; !rs->EOF_(); rs->MoveNext()) diapos.push_back(rs->IdxField(1).IntegerValue());
    }
    std::unordered_set<int> faits;
    fw::DatabaseRecord r;
    for (int id : diapos) {
        const QString table = S("d") + QString::number(id);
        if (maj::tableExiste(db, table) && !ecrireChemins(db, table, faits, r)) return false;
        fw::loopYield();
    }
    if (maj::tableExiste(db, S("sonagramme")) && !ecrireChemins(db, S("sonagramme"), faits, r)) return false;
    return true;
}

}  // namespace

QString cheminEspaceParDefaut() { return S("175;175;0;true"); }

bool creerEspace(fw::Database& db, const std::function<void()>& avancer) {
    // Existence alone decides, so after a failure the caller must roll back: a half-filled table
    // would count as done at the next opening.
    const bool ok = maj::tableExiste(db, S("espace")) || remplir(db);
    maj::avancer(avancer);
    return ok;
}

}  // namespace projet

#include "model/upgrade/UpgradeFunctionTables.h"

#include "model/ProjectDefaultRows.h"
#include "model/ProjectSchema.h"
#include "model/upgrade/UpgradeCommon.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace projet {

namespace {

QString S(const char* t) { return QString::fromLatin1(t); }

constexpr int kDerniereFonction = 50;

bool insererVisible(fw::Database& db, int id, bool visible) {
    fw::DatabaseRecord r;
    r.IntegerColumn(S("id")) = id;
    r.BooleanColumn(S("visible")) = visible;
    return db.InsertRecord(S("fctVisible"), r);
}

// Kinds 1..8 as the old info rows 77..84 showed them.
bool creerFctVisible(fw::Database& db) {
    if (!creerTable(db, S("fctVisible"))) return false;
    std::map<int, QString> valeurs;
    auto rs = db.SQLSelect(S("select id,valeur from info where id>=77 and id<=84"));
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext()) valeurs.emplace(rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue());
    for (int k = 1; k <= 8; ++k) {
        auto it = valeurs.find(76 + k);
        const bool visible = it == valeurs.end() || fw::textEquals(it->second, S("true"));
        if (!insererVisible(db, k, visible)) return false;
    }
    return true;
}

// Every kind a function can have gets its row: readers take the row of a kind without testing it.
bool completerFctVisible(fw::Database& db) {
    auto rs = db.SQLSelect(S("select id from fctVisible"));
    if (!rs) return false;
    std::set<int> presents;
    for (; !rs->EOF_(); rs->MoveNext()) presents.insert(rs->IdxField(1).IntegerValue());
    rs.reset();
    for (int k = 1; k <= kDerniereFonction; ++k) {
        if (presents.count(k)) continue;
        if (!insererVisible(db, k, true)) return false;
        fw::loopYield();
    }
    return true;
}

// The folders the program writes in must let their owner write: what a copy from a read-only medium took
// away is given back, and nothing more. A folder that is a link is never changed (its target may be anyone's
// folder), nor are the rights of the group and of others.
void droitsDossiers(const fw::FolderItem& dossier) {
    namespace fs = std::filesystem;
    if (!dossier.IsValid()) return;
    constexpr fs::perms kProprietaire = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec;
    for (const char* nom : {"SONS", "IMAGES", "TEMP", "VIDEO"}) {
        const fw::FolderItem d = fw::itemInside(dossier, S(nom));
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(d.path(), ec);
        if (!d.IsValid() || ec || !fs::is_directory(st)) continue;
        if ((st.permissions() & kProprietaire) == kProprietaire) continue;
        // A folder we may not change keeps its rights; the opening goes on.
        fs::permissions(d.path(), kProprietaire, fs::perm_options::add, ec);
    }
}

}  // namespace

QString texteAvisGraphiques() {
    return QString::fromUtf8(
        "Dans cette nouvelle version d'Orvalune, les fonctions musicales des anciens ne s'affichent pas "
        "correctement, lisez la FAQ du manuel pour savoir comment r\u00E9soudre le probl\u00E8me.");
}

bool mettreAJourTablesFonctions(fw::Database& db, const OptionsTablesFonctions& o) {
    using maj::tableExiste;

    if (!tableExiste(db, S("fctVisible")) && !creerFctVisible(db)) return false;
    maj::avancer(o.avancer);

    if (!maj::ajouterColonne(db, S("diapositives"), S("contraste"), S("integer"))) return false;
    maj::avancer(o.avancer);

    if (!tableExiste(db, S("graphiques"))) {
        if (o.avis)
            o.avis(texteAvisGraphiques());
        else
            fw::MsgBox(texteAvisGraphiques(), 64);
        if (!creerTable(db, S("graphiques")) || !insererGraphiques(db)) return false;
    }
    maj::avancer(o.avancer);

    if (!completerFctVisible(db)) return false;
    maj::avancer(o.avancer);

    if (!tableExiste(db, S("fctAvancees")) && (!creerTable(db, S("fctAvancees")) || !insererFctAvancees(db)))
        return false;
    // With the sonogram columns that post-it creation writes.
    if (!tableExiste(db, S("postit")) && !creerTable(db, S("postit"))) return false;
    maj::avancer(o.avancer);

    droitsDossiers(o.dossierProjet);
    maj::avancer(o.avancer);
    return true;
}

}  // namespace projet

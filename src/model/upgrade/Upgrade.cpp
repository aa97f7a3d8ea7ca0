/*
 * Runs the upgrade stages one after another in a single transaction and turns the outcome into a
 * result record. The entry point first commits pending work and turns away a database with an
 * object in the way, then hands over to a private stage runner. Success needs both a full run and
 * a final commit; a failed stage, a failed commit or an exception ends in a rollback.
 */
#include "model/upgrade/Upgrade.h"

#include "model/upgrade/UpgradeCommon.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"

namespace projet {

namespace {

QString S(const char* t) { return QString::fromLatin1(t); }

// Stops at the first stage that returns false and leaves the rollback to the caller. A text is put
// in r.erreur here only when a required table is absent.
bool etapes(fw::Database& db, const OptionsMiseAJour& o, ResultatMiseAJour& r) {
    if (!maj::tableExiste(db, S("info")) || !maj::tableExiste(db, S("diapositives"))) {
        r.erreur = S("not a project database: no table info or diapositives");
        return false;
    }

    const EtatInfo info = mettreAJourInfo(db, o.contexte);
    if (!info.ok) return false;
    r.taillesConverties = info.taillesConverties;
    if (o.sonnaAffAnnoFct) {
        (*o.sonnaAffAnnoFct)[0] = 0;
        (*o.sonnaAffAnnoFct)[1] = 0;
    }

    if (!mettreAJourTables(db, o.dossierProjet)) return false;
    if (!deverrouillerDiapositives(db)) return false;
    if (info.conversionGeometrie) {
        if (!convertirGeometrie(db)) return false;
        r.conversionGeometrie = true;
    }
    if (!creerEspace(db, o.avancer)) return false;

    OptionsTablesFonctions of;
    of.dossierProjet = o.dossierProjet;
    of.avancer = o.avancer;
    of.avis = o.avis;
    if (!mettreAJourTablesFonctions(db, of)) return false;

    return completerSchema(db);
}

}  // namespace

ResultatMiseAJour mettreAJourBase(fw::Database& db, const OptionsMiseAJour& options) {
    ResultatMiseAJour r;
    // What the caller left pending is its own: keep it out of a rollback of the upgrade.
    if (!db.Commit()) {
        r.erreur = db.ErrorMessage();
        return r;
    }
    // A view, an index or a virtual table under a table's name: the stages would fail on it, or read it as the
    // table.
    if (const std::optional<ObjetEnTravers> o = objetEnTravers(db)) {
        const bool vue = o->type == QLatin1String("view");
        const bool index = o->type == QLatin1String("index");
        // A view named info gives "a view of the base takes the name info".
        r.erreur = S("a %1 of the base takes the name %2").arg(o->type, o->nom);
        r.raison = tradErreurs::TobjetEnTravers().arg(vue     ? tradErreurs::TobjetVue()
                                                      : index ? tradErreurs::TobjetIndex()
                                                              : tradErreurs::TobjetTableVirtuelle(),
                                                      o->nom, vue ? S("VIEW") : index ? S("INDEX") : S("TABLE"));
        return r;
    }
    try {
        // Gone before either rollback below.
        const maj::ListeTables tables(db);
        // The commit is tried only after every stage succeeded; if it fails, control falls through
        // to the rollback below.
        if (etapes(db, options, r) && db.Commit()) {
            r.ok = true;
            return r;
        }
    } catch (...) {
        db.Rollback();
        throw;
    }
    // Taken before the rollback, itself a database call that could replace the message.
    if (r.erreur.isEmpty()) r.erreur = db.ErrorMessage();
    db.Rollback();
    // The rollback undid both conversions, so neither may be reported as done.
    r.conversionGeometrie = false;
    r.taillesConverties = false;
    return r;
}

}  // namespace projet

// The eight commit timers of the time line. A drag arms its kind's timer; the release (or, failing that, the
// first tick with the button up) writes the dragged times from the model to the row, takes one undo snapshot
// (none for the time selection), brings the inspector and the views up to date, clears the drag state and stops
// the timer. A gesture that changed nothing writes nothing and takes no snapshot; a write that is refused or
// fails puts the model back to the times of the press, so that the model never shows what the table lacks.

#include "mainwindow/scenario/EditionScenario.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/Keyboard.h"

#include <algorithm>
#include <functional>

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

enum class Ecrit { SansLigne, Inchange, Refuse, Ecrit, Echec };

// The row of `select` written by `remplir` when the gesture changed it and the kind's test accepts it, then
// committed. A failed write is rolled back, logged and told.
Ecrit ecrire(const QString& select, bool change, bool accepte, const std::function<void(fw::RecordSet&)>& remplir,
             const char* lieu)
{
    fw::Database* db = base();
    auto rs = db ? db->SQLSelect(select) : nullptr;
    if (!rs || rs->EOF_()) return Ecrit::SansLigne;
    if (!change) return Ecrit::Inchange;
    if (!accepte) return Ecrit::Refuse;
    rs->Edit();
    remplir(*rs);
    if (rs->Update() && db->Commit()) return Ecrit::Ecrit;
    const erreurs::EchecBase e = erreurs::echecDe(*db);
    db->Rollback();
    erreurs::signalerEchecEcriture(e, QString::fromLatin1(lieu));
    return Ecrit::Echec;
}

// Whether the model must go back to the press: the row was not written although the gesture changed it.
bool annuler(Ecrit e) { return e == Ecrit::SansLigne || e == Ecrit::Refuse || e == Ecrit::Echec; }

// The time column of a time object (slide, marker, cursor keyframe) written from key `cle` of its record; the
// model is given the time of the press back when the row was not written.
Ecrit commitDate(dict::Record& r, int cle, double auPress, const QString& select, bool accepte, const char* lieu)
{
    const double t = r.real(cle);
    const Ecrit e = ecrire(select, t != auPress, accepte, [&](fw::RecordSet& rs) { rs.IdxField(1).SetDoubleValue(t); },
                           lieu);
    if (annuler(e)) r.setValue(cle, fw::Variant(auPress));
    return e;
}

// The button is held and the gesture goes on; a forced commit (a new press, the release) does not wait.
bool tenu(const scenario::Edition& ed) { return !ed.forcer && fw::System::MouseDown(); }

// The time at a canvas x of the press, with the geometry in force.
double tempsA(const scenario::Geometrie& g, double x) { return (x + g.decalage) * g.dureeMax / g.largeurZoom; }

}  // namespace

// ---- Slides, markers and cursor keyframes.

void WinGen::tEnrDiapoRedim_Action()
{
    if (tenu(*editionScenario_)) return;
    palette.tEnrDiapoRedim.Mode = 0;
    const int id = fw::toInt(scenarioDiapoRedim[2]);
    dict::Record* r = id > 0 ? dict::dProprietes.find(id) : nullptr;
    if (!r) return;
    const scenario::Edition& ed = *editionScenario_;
    const scenario::Geometrie g = scenario::geometrieEntiere(*this);
    const Ecrit e = commitDate(*r, 6, ed.diapoDebut,
                               QStringLiteral("select debut from diapositives where id=%1").arg(id),
                               g.placable() && tempsA(g, scenarioDiapoRedim[1]) > 0, "WinGen.tEnrDiapoRedim");
    diapoClic = id;
    if (e == Ecrit::Ecrit) historique::addHistorique();
    scenarioDiapoRedim[2] = 0;
    scenarioDiapoRedim[0] = 0;
    aDiapoMAJ();
    // The current slide's start and end are read again whichever slide moved: the dragged one may be the
    // current one, or the next one, whose start ends it. A start dragged past the play head leaves another
    // slide current: the inspector shows that one, as the plan does, and the dragged one is no longer picked.
    diapoFonction = true;
    MdiapoEnCours();
    AffProprDiapo(diapo);
    MannoEnCours();
    cPlan.Refresh();
    cScenario.Refresh();
}

void WinGen::tMarqueurDepla_Action()
{
    if (tenu(*editionScenario_)) return;
    palette.tMarqueurDepla.Mode = 0;
    const int id = marqueurDeplacement[0];
    dict::Record* r = id > 0 ? dict::mProprietes.find(id) : nullptr;
    if (!r) return;
    const scenario::Edition& ed = *editionScenario_;
    const Ecrit e = commitDate(*r, 3, ed.marqueurDate, QStringLiteral("select date from marqueurs where id=%1").arg(id),
                               r->real(3) > 0, "WinGen.tMarqueurDepla");
    AffProprMarqueurs(id);
    if (e == Ecrit::Ecrit) historique::addHistorique();
    marqueurDeplacement[0] = -1;
    cScenario.Refresh();
}

void WinGen::tCurseurDepla_Action()
{
    if (tenu(*editionScenario_)) return;
    palette.tCurseurDepla.Mode = 0;
    const int id = curseurDeplacement[0];
    dict::Record* r = id > 0 ? dict::cProprietes.find(id) : nullptr;
    if (!r) return;
    const scenario::Edition& ed = *editionScenario_;
    const scenario::Geometrie g = scenario::geometrieEntiere(*this);
    const Ecrit e = commitDate(*r, 2, ed.curseurDate, QStringLiteral("select date from curseur where id=%1").arg(id),
                               g.placable() && tempsA(g, curseurDeplacement[1]) > 0, "WinGen.tCurseurDepla");
    AffProprCurseur(curseurSelect);
    if (e == Ecrit::Ecrit) historique::addHistorique();
    curseurDeplacement[0] = 0;
    // The keyframes stay listed in time order, as their readers expect.
    std::stable_sort(dict::curseurListe.begin(), dict::curseurListe.end(),
                     [](int a, int b) { return dict::cProprietes[a].real(2) < dict::cProprietes[b].real(2); });
    dict::curseurActuelSuivant(dict::soundPlayerPosition(-1));
    cScenario.Refresh();
}

// ---- The time selection: info rows 70 and 71, no undo step; the play position brought into it.

void WinGen::TdebutFin_Action()
{
    if (tenu(*editionScenario_)) return;
    palette.TdebutFin.Mode = 0;
    fw::Database* db = base();
    if (!db) return;
    AppState& a = etat();
    bool ecrit = true;
    for (int ligne = 0; ligne < 2 && ecrit; ++ligne) {
        const int id = 70 + ligne;
        // Each end as it stands: the dragged one was put on a tenth by the drag, the other keeps its own
        // value (the end of a sound of 85.856 s stays there, not 85.9).
        const QString texte = fw::Str(a.debutFin[std::size_t(ligne)]);
        auto rs = db->SQLSelect(QStringLiteral("select valeur from info where id=%1").arg(id));
        if (!rs) return;
        if (rs->EOF_()) {
            // A project made without the row still keeps its selection.
            ecrit = db->Prepare(QStringLiteral("insert into info (id,valeur) values (?,?)"))->SQLExecute(id, texte);
            continue;
        }
        rs->Edit();
        rs->IdxField(1).SetStringValue(texte);
        ecrit = rs->Update();
    }
    if (!ecrit || !db->Commit()) {
        const erreurs::EchecBase e = erreurs::echecDe(*db);
        db->Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("WinGen.TdebutFin"));
        return;
    }
    if (!a.m) return;
    const double P = double(a.m->TimeMBS());
    const double A = dict::soundPlayerPosition(a.debutFin[0]), B = dict::soundPlayerPosition(a.debutFin[1]);
    if (P < A || B < P) {
        a.m->TimeMBS(fw::toInt(A));
        positionCurseur();
    }
}

// ---- Annotation and function bars.

namespace {

// An annotation bar of the current slide: `colonnes` 0 both ends, 1 the start, 2 the end.
void commitAnno(WinGen& w, const scenario::Edition& ed, fw::WindowTimer& t, int& id, int colonnes, double xDebut,
                bool decalageEntier, const char* lieu)
{
    t.Mode = 0;
    dict::Record* r = id > 0 ? dict::aProprietes.find(id) : nullptr;
    if (!r) return;
    const double debut = r->real(8), fin = r->real(9);
    const scenario::Geometrie g = decalageEntier ? scenario::geometrieEntiere(w) : scenario::geometrie(w);
    const bool change = (colonnes != 2 && debut != ed.annoDebut) || (colonnes != 1 && fin != ed.annoFin);
    // The bar (or its dragged end) does not start before the current slide.
    const bool accepte = g.placable() && tempsA(g, xDebut) - w.debutDiapoEnCours >= -1e-9;
    const Ecrit e = ecrire(QStringLiteral("select debut,fin from d%1 where id=%2").arg(w.diapo).arg(id), change,
                           accepte,
                           [&](fw::RecordSet& rs) {
                               if (colonnes != 2) rs.IdxField(1).SetDoubleValue(debut);
                               if (colonnes != 1) rs.IdxField(2).SetDoubleValue(fin);
                           },
                           lieu);
    if (annuler(e)) {
        r->setValue(8, fw::Variant(ed.annoDebut));
        r->setValue(9, fw::Variant(ed.annoFin));
    }
    if (e == Ecrit::Ecrit) historique::addHistorique();
    const int anno = id;
    w.AffproprAnnotations(anno);
    id = 0;
    dict::listeAnno(dict::soundPlayerPosition(-1), w.diapo, -1);
    w.cScenario.Refresh();
    w.cPlan.Refresh();
}

// A function bar: both ends written, and the function attached to the slide in which it now starts.
void commitFonction(WinGen& w, const scenario::Edition& ed, fw::WindowTimer& t, int& id, const char* lieu)
{
    t.Mode = 0;
    dict::Record* r = id > 0 ? dict::fProprietes.find(id) : nullptr;
    if (!r) return;
    const double debut = r->real(18), fin = r->real(19);
    int diapo = r->integer(26);
    if (fw::Database* db = base()) {
        auto rs = db->Prepare(QStringLiteral("select id from diapositives where debut<? order by debut DESC"))
                      ->SQLSelect(debut);
        if (rs && !rs->EOF_()) diapo = rs->IdxField(1).IntegerValue();
    }
    const bool change = debut != ed.fonctionDebut || fin != ed.fonctionFin;
    const Ecrit e = ecrire(QStringLiteral("select debut,fin,diapositive from fonctions where id=%1").arg(id), change,
                           true,
                           [&](fw::RecordSet& rs) {
                               rs.IdxField(1).SetDoubleValue(debut);
                               rs.IdxField(2).SetDoubleValue(fin);
                               rs.IdxField(3).SetIntegerValue(diapo);
                           },
                           lieu);
    if (e == Ecrit::Ecrit) {
        r->setValue(26, fw::Variant(diapo));
    } else if (annuler(e)) {
        r->setValue(18, fw::Variant(ed.fonctionDebut));
        r->setValue(19, fw::Variant(ed.fonctionFin));
    }
    const int fonction = id;
    w.AffproprFonctions(fonction, true);
    if (e == Ecrit::Ecrit) historique::addHistorique();
    id = 0;
    dict::listeFonctions(w.diapo);
    w.cScenario.Refresh();
    w.cPlan.Refresh();
}

}  // namespace

void WinGen::tannoScenarioDepla_Action()
{
    if (tenu(*editionScenario_)) return;
    commitAnno(*this, *editionScenario_, palette.tannoScenarioDepla, annoScenarioDrag[0], 0, annoScenarioDrag[2], false,
               "WinGen.tannoScenarioDepla");
}

void WinGen::tannoScenarioRedim_Action()
{
    if (tenu(*editionScenario_)) return;
    commitAnno(*this, *editionScenario_, palette.tannoScenarioRedim, annoScenarioRedim[0],
               annoScenarioRedim[1] == 1 ? 1 : 2, annoScenarioRedim[2], true, "WinGen.tannoScenarioRedim");
}

void WinGen::tfonctionScenarioDepla_Action()
{
    if (tenu(*editionScenario_)) return;
    commitFonction(*this, *editionScenario_, palette.tfonctionScenarioDepla, fonctionScenarioDrag[0],
                   "WinGen.tfonctionScenarioDepla");
}

void WinGen::tfonctionScenarioRedim_Action()
{
    if (tenu(*editionScenario_)) return;
    commitFonction(*this, *editionScenario_, palette.tfonctionScenarioRedim, fonctionScenarioRedim[0],
                   "WinGen.tfonctionScenarioRedim");
}

void WinGen::validerDeplacementsScenario()
{
    // Run as from a tick with the button up, whatever the pointer does now: the gesture is over.
    const std::pair<fw::WindowTimer*, void (WinGen::*)()> commits[] = {
        {&palette.TdebutFin, &WinGen::TdebutFin_Action},
        {&palette.tMarqueurDepla, &WinGen::tMarqueurDepla_Action},
        {&palette.tCurseurDepla, &WinGen::tCurseurDepla_Action},
        {&palette.tEnrDiapoRedim, &WinGen::tEnrDiapoRedim_Action},
        {&palette.tannoScenarioDepla, &WinGen::tannoScenarioDepla_Action},
        {&palette.tannoScenarioRedim, &WinGen::tannoScenarioRedim_Action},
        {&palette.tfonctionScenarioDepla, &WinGen::tfonctionScenarioDepla_Action},
        {&palette.tfonctionScenarioRedim, &WinGen::tfonctionScenarioRedim_Action},
    };
    editionScenario_->forcer = true;
    for (const auto& [minuteur, action] : commits)
        if (minuteur->Mode != 0) (this->*action)();
    editionScenario_->forcer = false;
}

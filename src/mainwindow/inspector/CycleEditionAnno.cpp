#include "mainwindow/inspector/CycleEditionAnno.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/plan/CommitsPlan.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Gesture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <utility>

namespace cycleAnno {

bool cible(const WinGen& w, Cible& c)
{
    if (w.affBlock || !etatExiste()) return false;
    const AppState& a = etat();
    if (a.editionVerrouillee() || !a.dbProjet) return false;
    // The one the pages show, whatever became selected or current since (playback on to another slide, a
    // command), until they are filled again.
    const Cible& affichee = w.manipulateursAnno.affichee;
    if (affichee.id <= 0 || !dict::aProprietes.has(affichee.id)) return false;
    c = affichee;
    return true;
}

void reconstruireEtPeindre(WinGen& w, const Cible& c, bool reconstruire, bool options)
{
    if (c.sonagramme) {
        if (reconstruire) dict::createAnno(0, c.id, 50, false, false, -1, -1, -1);
        w.cSonagramme.Refresh();
        return;
    }
    if (reconstruire) {
        const bool couleur = options && w.inspecteur.CheckBox40.Value();
        const bool transparence = options && w.inspecteur.CheckBox41.Value();
        dict::createAnno(c.diapo, c.id, w.zoomDiapo.value, couleur, transparence, -1, -1, -1);
    }
    w.redessincPlan = true;
    w.cPlan.Refresh();
}

namespace {

bool memeValeur(const fw::DatabaseField& a, const fw::DatabaseField& b)
{
    const QString x = a.StringValue(), y = b.StringValue();
    if (x == y) return true;
    bool nx = false, ny = false;
    const double dx = x.toDouble(&nx), dy = y.toDouble(&ny);
    return nx && ny && dx == dy;
}

}  // namespace

Relu relire(fw::Database& db, const QString& select, fw::RecordSet& ecrit)
{
    auto lu = db.SQLSelect(select);
    if (!lu || db.Error()) return Relu::Illisible;
    if (lu->EOF_()) return Relu::Disparue;
    for (int i = 1; i <= ecrit.FieldCount() && i <= lu->FieldCount(); ++i)
        if (!memeValeur(ecrit.IdxField(i), lu->IdxField(i))) return Relu::Reecrite;
    return Relu::Telle;
}

bool ecrireLigne(const QString& select, const std::function<bool(fw::RecordSet& rs)>& ecrire, const char* lieu,
                 bool* echec, Relu* relu)
{
    if (!etatExiste() || !etat().dbProjet) return false;
    fw::Database& db = *etat().dbProjet;
    auto rs = db.SQLSelect(select);
    // No row for it: nothing to write. A table the base lacks is told as a refused write.
    if (rs && rs->EOF_()) return false;
    if (rs) {
        rs->Edit();
        if (!ecrire(*rs)) return false;
        if (rs->Update() && db.Commit()) {
            if (!relu) return true;
            // The row as the base keeps it: a rule of its own may have rewritten what was written, or taken the
            // row away.
            *relu = relire(db, select, *rs);
            return true;
        }
    }
    const erreurs::EchecBase e = erreurs::echecDe(db);
    db.Rollback();
    // What is being typed ends here: the page shows again what the row holds.
    if (fw::EditField* champ = fw::EditField::typingField()) champ->EndTyping();
    if (echec) *echec = true;
    erreurs::signalerEchecEcriture(e, QString::fromLatin1(lieu));
    return false;
}

bool ecrireColonne(const char* table, int id, const char* colonne, const fw::Variant& valeur, bool* echec, Relu* relu)
{
    if (id <= 0) return false;
    return ecrireLigne(
        QStringLiteral("select %1 from %2 where id=%3").arg(QLatin1String(colonne), QLatin1String(table)).arg(id),
        [&](fw::RecordSet& rs) {
            // Colours keep the project's text form in the tables.
            if (valeur.Type() == fw::Variant::TypeColor) rs.IdxField(1).SetStringValue(valeur.ColorValue().ToText());
            else rs.IdxField(1).SetValue(valeur);
            return true;
        },
        colonne, echec, relu);
}

bool relueGardee(WinGen& w, Relu relu, const QString& lieu)
{
    if (relu != Relu::Disparue && relu != Relu::Illisible) return true;
    if (fw::EditField* champ = fw::EditField::typingField()) champ->EndTyping();
    commitsPlan::echec(w, relu == Relu::Disparue ? tradErreurs::TobjetDisparu() : QString(), lieu);
    return false;
}

bool prendreReecrite(Relu relu, const QString& table, int id, dict::IdStore<dict::Record>& modele,
                     const std::function<void()>& montrer, int cleZero)
{
    if (relu != Relu::Reecrite || !lignes::charger(table, id, modele, cleZero)) return false;
    if (fw::EditField* champ = fw::EditField::typingField()) champ->EndTyping();
    if (montrer) remontrer(montrer);
    return true;
}

void remontrer(const std::function<void()>& remplir)
{
    // In a gesture the page is filled at its end; a refill asked meanwhile for another object (playback on into
    // the next slide, a command) is the one that comes then, not this one.
    WinGen* w = gen::fenetre();
    if (!w || !w->inspecteur.suivreApresSaisie(remplir)) remplir();
}

namespace {

bool& pasDu()
{
    static bool du = false;
    return du;
}

// The keyboard is in one of the inspector's fields: what changes now is being typed.
bool saisieEnCours(const WinGen& w)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !(qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus))) return false;
    for (int k = 0; k < w.ControlCount(); ++k) {
        const fw::Control* c = w.Control(k);
        if (c->widget() != focus) continue;
        for (const fw::Control* p = c->Parent(); p; p = p->Parent())
            if (p == &w.inspecteur.PagePanel1) return true;
        return false;
    }
    return false;
}

}  // namespace

void annuler(WinGen& w, bool geste)
{
    // A gesture of the pages (a drag, arrows or a key held, a pop-up or a dialog up) is one step, taken as it
    // ends (WinGenInspecteur::saisieFinie) or as a command comes in its middle (avantCommande).
    if (fw::Gesture::within(w.inspecteur.PagePanel1) && fw::Gesture::control() != fw::EditField::typingField()) {
        pasDu() = true;
        return;
    }
    if (geste) {
        w.palette.tHistoAnno.Mode = 2;
        return;
    }
    if (saisieEnCours(w)) {
        pasDu() = true;
        return;
    }
    // This step holds whatever was typed before it too.
    pasDu() = false;
    historique::addHistorique();
}

void finirSaisie()
{
    // The state put back is no longer the one a control held meanwhile was showing: it acts on no more.
    fw::Gesture::cut();
    if (fw::EditField* champ = fw::EditField::typingField()) champ->EndTyping();
    solderSaisie();
}

namespace {

// The step a command run during the typing took first for what was typed before it (0: none), while the typing
// goes on.
int& pasAvantCommande()
{
    static int position = 0;
    return position;
}

}  // namespace

void avantCommande()
{
    // The field's own undo covers what is typed after the command alone: Ctrl+Z takes the command back first.
    if (fw::EditField* champ = fw::EditField::typingField()) champ->ForgetUndo();
    // A gesture going on is its own step before the command's, the arrows' run on the window's selection too.
    fw::Gesture::interrupt();
    if (WinGen* w = gen::fenetre()) w->couperFleches();
    if (!pasDu()) return;
    pasDu() = false;
    if (!etatExiste() || !etat().dbProjet) return;
    historique::addHistorique();
    pasAvantCommande() = etat().historiquePosition;
}

bool solderSaisie(quint64 tenue)
{
    // The last step a gesture took, and the hold it was of.
    static quint64 derniereTenue = 0;
    static int dernierPas = 0;
    const int avant = std::exchange(pasAvantCommande(), 0);
    if (!pasDu()) return false;
    pasDu() = false;
    if (!etatExiste() || !etat().dbProjet) return true;
    const AppState& a = etat();
    const bool suite = tenue != 0 && tenue == derniereTenue && a.historiquePosition == dernierPas &&
                       a.historiqueMax == dernierPas;
    // The command run meanwhile took no step of its own: what was typed before and after it is one step, and so is
    // a hold a command cut in two (what its let-go reported before an undo).
    if (suite || (avant > 0 && a.historiquePosition == avant && a.historiqueMax == avant)) historique::reprendreHistorique();
    else historique::addHistorique();
    derniereTenue = tenue;
    dernierPas = a.historiquePosition;
    return true;
}

bool executer(WinGen& w, const Edition& e)
{
    Cible c;
    if (!cible(w, c)) return false;
    const QString& colonnes = c.sonagramme && !e.colonnesSona.isEmpty() ? e.colonnesSona : e.colonnes;
    // No row in the table shown (an id of the other view's table): nothing to edit. A write that failed leaves
    // the page showing what the project holds.
    bool echec = false;
    Relu relu = Relu::Telle;
    if (!ecrireLigne(QStringLiteral("select ") + colonnes + QStringLiteral(" from ") + c.table +
                         QStringLiteral(" where id=") + QString::number(c.id),
                     [&](fw::RecordSet& rs) { return e.ecrire(rs, c); }, e.lieu, &echec, &relu)) {
        if (echec) remontrer([&w, id = c.id] { w.AffproprAnnotations(id); });
        return false;
    }
    if (!relueGardee(w, relu, QString::fromLatin1(e.lieu))) {
        remontrer([&w, id = c.id] { w.AffproprAnnotations(id); });
        return false;
    }
    annuler(w, e.geste);
    if (dict::Record* r = dict::aProprietes.find(c.id); r && e.miroir) e.miroir(*r, c);
    // Rewritten as written: the model holds the row the base kept, and the pages show it.
    prendreReecrite(relu, c.table, c.id, dict::aProprietes, [&w, id = c.id] { w.AffproprAnnotations(id); },
                    c.sonagramme ? 0 : c.diapo);
    // The annotations shown now are the current slide's, whichever slide holds this one.
    if (e.listeAnno) dict::listeAnno(dict::soundPlayerPosition(-1), c.sonagramme ? 0 : w.diapo, -1);
    reconstruireEtPeindre(w, c, c.sonagramme ? e.reconstruireSona : e.reconstruirePlan, e.optionsAffichage);
    if (e.scenario) w.cScenario.Refresh();
    return true;
}

Edition uneColonne(const char* colonne, int cle, const fw::Variant& valeur)
{
    Edition e;
    e.colonnes = QString::fromLatin1(colonne);
    e.lieu = colonne;
    e.ecrire = [valeur](fw::RecordSet& rs, const Cible&) {
        // Colours keep the project's text form in the table, the colour itself in the model.
        if (valeur.Type() == fw::Variant::TypeColor) rs.IdxField(1).SetStringValue(valeur.ColorValue().ToText());
        else rs.IdxField(1).SetValue(valeur);
        return true;
    };
    e.miroir = [cle, valeur](dict::Record& r, const Cible&) { r.setValue(cle, valeur); };
    return e;
}

}  // namespace cycleAnno

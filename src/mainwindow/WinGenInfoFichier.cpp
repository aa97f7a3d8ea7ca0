// The inspector's file-information page: the project's author, notes and linked-sound information (each
// stored in its info row as it is typed), the licence button, and the padlock that locks the project against
// editing with a password.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "dialogs/WinLicence.h"
#include "model/ProjectSettingsDefaults.h"
#include "texts/tradInspecteur.h"

#include "framework/db/Database.h"
#include "framework/ui/EditField.h"

namespace {

// The field's text in its info row, committed at once. Nothing while the window fills its controls itself,
// nor for a locked project. A write that fails is rolled back and told, and the field shows what the row holds:
// the user sees at once that the typing was not kept.
void stocker(WinGen& w, fw::EditField& champ, int ligne)
{
    AppState& a = etat();
    if (w.affBlock || a.editionVerrouillee() || !a.dbProjet) return;
    fw::Database& db = *a.dbProjet;
    if (projet::ecrireLigneInfo(db, ligne, champ.Text()) && db.Commit()) return;
    const erreurs::EchecBase e = erreurs::echecDe(db);
    db.Rollback();
    QString stocke;
    if (auto rs = db.SQLSelect(QStringLiteral("select valeur from info where id=%1").arg(ligne)); rs && !rs->EOF_())
        stocke = rs->IdxField(1).StringValue();
    const bool bloque = w.affBlock;
    w.affBlock = true;
    champ.setText(stocke);
    w.affBlock = bloque;
    erreurs::signalerEchecEcriture(e, QStringLiteral("WinGen.infoFichier:%1").arg(ligne));
}

// Rows 99 and 100 together: both written or none.
bool enregistrerVerrou(bool verrouille, const QString& empreinte)
{
    AppState& a = etat();
    if (!a.dbProjet) return false;
    fw::Database& db = *a.dbProjet;
    if (!projet::ecrireLigneInfo(db, projet::kInfoVerrouillage, verrouille ? QStringLiteral("true") : QStringLiteral("false")) ||
        !projet::ecrireLigneInfo(db, projet::kInfoMotDePasse, empreinte)) {
        db.Rollback();
        return false;
    }
    return db.Commit();
}

}  // namespace

void WinGen::brancherInfoFichier()
{
    WinGenInspecteur& i = inspecteur;
    i.EditField44.TextChange = [this] { stocker(*this, inspecteur.EditField44, 53); };
    i.EditField46.TextChange = [this] { stocker(*this, inspecteur.EditField46, 55); };
    i.EditField48.TextChange = [this] { stocker(*this, inspecteur.EditField48, 54); };
    // The Edit menu's paste goes to the field that last took the focus; never to a password field.
    i.EditField44.GotFocus = [] { etat().quiALeFocus = 1; };
    i.EditField46.GotFocus = [] { etat().quiALeFocus = 3; };
    i.EditField48.GotFocus = [] { etat().quiALeFocus = 14; };
    i.EditField49.GotFocus = [] { etat().quiALeFocus = 0; };
    i.EditField50.GotFocus = [] { etat().quiALeFocus = 0; };
    i.AquaButton46.Action = [this] {
        if (!etat().editionVerrouillee()) WinLicence::instance().Show();
    };
    i.Canvas44.MouseDown = [this](int, int) {
        Canvas44_MouseDown();
        return false;
    };
    i.Canvas44.setKeyUse(fw::Canvas::KeyUse::Button);
    // The padlock: its caption is the password field's, but what it does is lock the file, as its picture shows.
    i.Canvas44.setAccessibleName(tradInspecteur::Tinfo9());
    i.Canvas44.setAccessibleRole(fw::Control::AccessibleRole::Switch, [] { return etat().Verouillage; });
}

void WinGen::afficherInfoFichier(const QString& creation, const QString& modification, const QString& auteur)
{
    // Filling the fields is no edit: their change handlers write nothing meanwhile.
    const bool bloque = affBlock;
    affBlock = true;
    WinGenInspecteur& i = inspecteur;
    if (!creation.isEmpty()) i.StaticText75.setText(creation);
    if (!modification.isEmpty()) i.StaticText76.setText(modification);
    i.EditField44.setText(auteur);
    i.StaticText77.setText(tradInspecteur::Tinfo7() + QStringLiteral(" : ") + timeDoubleString(etat().dureeMax));
    affBlock = bloque;
}

void WinGen::Canvas44_MouseDown()
{
    AppState& a = etat();
    if (!a.WinGenOpen) return;
    const QString saisi = inspecteur.EditField49.Text();
    if (!a.Verouillage) {
        if (saisi.isEmpty() || saisi != inspecteur.EditField50.Text()) return;
        a.definirMDP(saisi);
        // A lock that cannot be stored would be gone at the next opening: the project stays as it was.
        if (!enregistrerVerrou(true, a.MDP)) {
            a.MDP.clear();
            return;
        }
        a.Verouillage = true;
        VerrouillageFenetre(true);
    } else {
        // A lock recorded without a password (a damaged file) opens with an empty field, as it always did.
        if (a.MDP.isEmpty() ? !saisi.isEmpty() : !a.verifierMDP(saisi)) return;
        if (!enregistrerVerrou(false, QString())) return;
        a.Verouillage = false;
        a.MDP.clear();
        VerrouillageFenetre(false);
    }
}

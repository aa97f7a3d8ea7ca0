#pragma once
// Undo and redo by whole copies of the project database. The file `base` is the document and every change is
// written to it at once, so history is a numbered series of snapshots of that file in the package folder TEMP
// (TEMP/0, TEMP/1 ...). etat().historiquePosition is the snapshot equal to the current base, and
// etat().historiqueMax the newest one redo may reach.
//
// A snapshot is a plain file copy taken after a commit (journal DELETE and synchronous FULL make the committed
// file complete). A restore never leaves the project without a readable base: the snapshot is first copied to a
// temporary file beside base and checked, then renamed over base, and the old file stays reachable until the
// restored one has connected.
//
// The model never includes a window header: what these commands need of the main window and of the wait window
// comes through VueCommandes, which the windows assign when they open. Printing, the preview, New/Open and Save
// As use the same hooks.

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace fw {
class Database;
class Picture;
}

namespace projet {

struct VueCommandes {
    using Rendu = std::function<std::shared_ptr<fw::Picture>(double t, int diapo, double debut, double echelle,
                                                             int largeur, int hauteur, int zoom)>;

    std::function<int()> diapo;                        // WinGen.diapo (0 when unassigned)
    // Undo and redo: annoSelect, annoClicAngle, deplacementDiapo(0) = -1, curseurSelect, curseurClicDrag,
    // curseurClicCarre, fonctionSelect, fonctionClicDrag, fonctionGlobaleClic cleared.
    std::function<void()> effacerSelection;
    // Printing: annoSelect, fonctionSelect, curseurSelect, curseurClicDrag to 0 and recherche to false.
    std::function<void()> effacerSelectionImpression;
    std::function<void(int)> pageInspecteur;           // WinGen.PagePanel1.Value
    std::function<void()> rafraichirPlan;              // WinGen.cPlan repaint
    std::function<void()> rafraichirSonagramme;        // WinGen.cSonagramme repaint
    std::function<void()> rafraichirScenario;          // WinGen.cScenario repaint
    std::function<void(double t)> calculDiapo;         // WinGen.calculDiapo
    // After the model was read again from a restored base: the views drop what they keep and show it anew.
    std::function<void()> modeleRecharge;
    std::function<void(double t, bool redessiner)> calculSonagramme;  // WinGen.calculSonagramme
    std::function<bool()> guides;                      // WinGen.CheckBox38 value (false when unassigned)
    std::function<void(bool)> setGuides;
    std::function<int()> zoomDiapo;                    // WinGen.zoomDiapo value (the slide's stored zoom when unassigned)
    std::function<QString(double secondes)> texteTemps;  // WinGen.timeDoubleString
    Rendu dessinCPlan;                                 // WinGen.dessinCPlan (see projet::renduPlan)
    Rendu dessinCSonagramme;                           // WinGen.dessinCSonagramme (see projet::renduSonagramme)
    std::function<void()> fondu;                       // WinGen.disparition.Mode = 2 (fade out, then close)
    std::function<void()> attenteOuvrir;               // WinAttente shown (Tcopie, busy bar)
    std::function<void()> attenteProgression;          // its ProgressBar1 redrawn
    std::function<void()> attenteFermer;               // WinAttente closed
};

// The hooks of this run. Unassigned members do nothing (or give the default named beside them).
VueCommandes& vueCommandes();
// Every hook unassigned again (the main window's close, and tests).
void reinitialiserVueCommandes();

}  // namespace projet

namespace historique {

// App.addHistorique: position + 1, then a copy of base as TEMP/<position>; the maximum becomes the position.
// A pending transaction of etat().dbProjet is committed first, so the snapshot holds the change. Returns whether
// the snapshot was written; a failure never stops the edit and leaves no stale file under that number.
bool addHistorique();
// The same with the file `anterieur` in place of base: a state of the project before the current one (the base
// as it was before an import that a quit stopped), so that the next snapshot, of base, has it as its undo.
bool addHistoriqueAnterieur(const std::filesystem::path& anterieur);
// The snapshot at the position taken again from base, the position and the maximum unchanged: the step just
// taken also holds what followed it (a run of moves that went on after its step). Without a step to take
// again (position 0, or redo steps beyond it) it is addHistorique.
bool reprendreHistorique();
// App.historiqueRetour / App.historiqueRetablir: the snapshot at position - 1 / + 1 back into base, the model
// reloaded and the views asked to repaint. Without that snapshot only the current slide is recomputed. A copy,
// check or reconnection that fails leaves base, the connection and the position as they were. True when the
// snapshot was restored.
// `echec`, when given, receives the file and the reason of a restore that was tried and failed (a full disk, a
// damaged snapshot); it stays empty when there was no snapshot to put back.
struct EchecRemise {
    std::filesystem::path fichier;
    QString raison;
};
bool historiqueRetour(EchecRemise* echec = nullptr);
bool historiqueRetablir(EchecRemise* echec = nullptr);
// App.supprHistorique: every entry of TEMP deleted (whatever its name), and leftovers of an interrupted
// restore beside base. Position and maximum unchanged.
void supprHistorique();
// What the main window's close does with the history: snapshots deleted, position 0.
void fermetureProjet();

// A copy of the committed base under TEMP/<nom> (what is pending is committed first), for a change of several
// steps that must be able to go back to where it started; nullopt when it cannot be written. remettreCopie puts
// it back over base as undo puts a snapshot (model reloaded, views asked to repaint, what is pending rolled back
// first), leaving the history's position alone; false when that fails (base and connection then as they were).
// The copy stays: the caller deletes it.
// `raison`, when given, receives why the copy could not be written.
std::optional<std::filesystem::path> copieDeSecours(const QString& nom, QString* raison = nullptr);
// The folder those copies and the undo snapshots are written to (TEMP of the package).
std::filesystem::path dossierDesCopies();
bool remettreCopie(const std::filesystem::path& copie);

// A command typed in the database browser takes no undo step, and an undo or a redo across it keeps it, as
// it keeps the library: once it has run on base, `commande` runs it again on every snapshot of the history (on
// a copy of each, put in its place once committed, so that a snapshot is never left half written). Where part
// of it does not apply to a snapshot (a slide made later), that part is passed over there. False when some
// snapshot could not take it (a copy, a connection or a commit that failed; logged): an undo to that snapshot
// would take the command back.
bool reporterCommande(const std::function<bool(fw::Database&)>& commande);

// The menu's enabling rule: Undo while the position is above 0, Redo while it is below the maximum.
bool annulerPossible();
bool retablirPossible();

}  // namespace historique

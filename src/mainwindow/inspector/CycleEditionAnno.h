#pragma once
// The one road of every inspector edit of the selected annotation: select only the columns the handler needs
// from the table of the view shown (d<slide> or sonagramme), write them through the record set, commit, take
// the undo snapshot (or leave it to the slider gesture timer), mirror the same values into the model, rebuild
// the annotation's shape and repaint the view.
//
// The annotation is the one the pages were filled with (WinGen::AffproprAnnotations), in the table of the view
// it was shown in. Nothing happens while the window fills its controls (affBlock), while the project is locked,
// with no annotation filled or no row for it in that table. A refused write is rolled back and told: model and
// history stay as the table is.

#include "model/ProjectRecord.h"

#include <QString>

#include <functional>

class WinGen;
namespace fw {
class Database;
class RecordSet;
}

namespace cycleAnno {

// What the view shown makes of the selected annotation's row.
struct Cible {
    bool sonagramme = false;
    int diapo = 0;  // the slide id of the table (0 on the sonogram)
    int id = 0;
    QString table;  // "d<slide>" or "sonagramme"
};

struct Edition {
    // The select's column list; colonnesSona replaces it on the sonogram when given.
    QString colonnes;
    QString colonnesSona;
    // Fills the row's fields (in edit mode, 1-based in the list's order); false leaves the row unwritten and
    // ends the cycle there.
    std::function<bool(fw::RecordSet& rs, const Cible& c)> ecrire;
    // Puts the values written into the annotation's record, once the commit went through.
    std::function<void(dict::Record& r, const Cible& c)> miroir;
    // The drawn sliders leave the snapshot to the gesture timer: one undo step per drag.
    bool geste = false;
    // Rebuild of the shape on the plan, on the sonogram.
    bool reconstruirePlan = true;
    bool reconstruireSona = true;
    // The plan's display options (uniform colour and transparency) passed to the rebuild on the plan.
    bool optionsAffichage = false;
    // The shown annotations recomputed at the play time (a time changed).
    bool listeAnno = false;
    // The time line repainted too.
    bool scenario = false;
    // The place named in the log and in the message when the write is refused.
    const char* lieu = "inspecteur";
};

// The annotation an edit would change now, or nothing when no edit may run (filling, lock, no annotation
// filled, no record in the model).
bool cible(const WinGen& w, Cible& c);

// What the base holds of a row just written, read again by its select.
enum class Relu { Telle, Reecrite, Disparue, Illisible };
// The row just written and committed through `select` (the record set `ecrit`) read again by the same select:
// the one row, so that the read-back costs what the write did.
Relu relire(fw::Database& db, const QString& select, fw::RecordSet& ecrit);

// The first row of `select` put into edit mode, filled by `ecrire`, updated and committed; false when there is
// no row, `ecrire` gave up, or the write was refused (rolled back, logged and told, `lieu` naming it). `relu`,
// when given, says what the base made of the row written (a rule of its own may rewrite or remove it).
bool ecrireLigne(const QString& select, const std::function<bool(fw::RecordSet& rs)>& ecrire, const char* lieu,
                 bool* echec = nullptr, Relu* relu = nullptr);

// One column of row `id` of `table` set to `valeur` (a colour as its text form) through ecrireLigne; false when
// nothing was written. `echec` and `relu` as ecrireLigne's.
bool ecrireColonne(const char* table, int id, const char* colonne, const fw::Variant& valeur, bool* echec = nullptr,
                   Relu* relu = nullptr);

// After a row's write read back: gone as written or unreadable, what is typed ends, the model and the screen are put
// back to what the base holds and the user told, and false comes back (`lieu` naming the write).
bool relueGardee(WinGen& w, Relu relu, const QString& lieu);
// Rewritten as written: record `id` of `modele` made again from the row as `table` holds it (`cleZero` as
// lignes::charger's), what is typed ended and `montrer` run through remontrer, for the page to show it. True
// when it was.
bool prendreReecrite(Relu relu, const QString& table, int id, dict::IdStore<dict::Record>& modele,
                     const std::function<void()>& montrer, int cleZero = -1);
// A page filled again with the object it was filled with (`remplir`), for the row the base holds after a write:
// at once, or at the end of the gesture going on, unless the page is to show another object then.
void remontrer(const std::function<void()>& remplir);

// Runs the cycle; true when the row was written (and everything after it done).
bool executer(WinGen& w, const Edition& e);

// The undo step of a written edit, or the gesture timer's single one for a slider; shared by the inspector
// pages of the other objects. An edit typed into a field of the inspector (the field has the keyboard) owes
// its step instead: a typed value is one step, taken by solderSaisie. So does an edit made during a gesture of
// the pages (fw::Gesture: a drag, arrows or a key held): the gesture is one step, taken as it ends.
void annuler(WinGen& w, bool geste);
// The step owed by what was typed into an inspector field, taken now: the field is left, Return is pressed,
// or an undo or a redo comes. False when none was owed. `tenue`: the hold (fw::Gesture::hold) of the gesture
// that ended, whose rest after a command that took no step joins the step its first part took.
bool solderSaisie(quint64 tenue = 0);
// The typing in a field ended now (an undo or a redo comes), its step taken: the pages may show another object.
// A control held meanwhile lets go and the rest of its hold does nothing (fw::Gesture::cut).
void finirSaisie();
// A command is about to run (a menu's item, its shortcut): a gesture going on and what was typed so far take
// their steps now, so that the command's own step comes after them and holds only the command. Typed on after the command, the rest is a step
// of its own, or, when the command took none, joins the first one.
void avantCommande();

// The common case: one column, one value, the same value in the model (a colour as its text in the row).
Edition uneColonne(const char* colonne, int cle, const fw::Variant& valeur);

// The view of the annotation repainted (plan or sonogram), with the shape rebuilt first when asked.
void reconstruireEtPeindre(WinGen& w, const Cible& c, bool reconstruire, bool options);

}  // namespace cycleAnno

#pragma once
// Editing operations on annotations, guides and post-its that the edit commands call: deletion, the copy
// buffer (table copie for an annotation, App.selectionCopie for a region of a picture) and pasting, the style
// paste and the alignment on a reference. They work on the current slide's table d<N>, or on sonagramme in
// sonogram view; without an open project they do nothing.

#include "model/ProjectRecord.h"
#include "stores/EcrituresRefusees.h"

#include <QString>

namespace fw {
class Database;
}

namespace editionAnno {

// "d<diapo>" or "sonagramme".
QString tableCourante();

// Every guide of both views deleted, list emptied, the view repainted, one undo snapshot; false when the base
// refused (told, nothing deleted).
bool supprGuides();
// A guide of direction sens (1 horizontal, 2 vertical) at `position` (slide units from the canvas's corner) of
// the view shown: its row (next id from info row 38), the model, the repaint and one undo snapshot. Returns the
// new id (0: none).
int addGuide(int sens, int position);
// The style of the source recorded in App.copieStyle pasted onto the annotation `cible` of the view shown:
// mode 1 the colours, border, corners, rotation, transparency, font and line settings; 2 the width, 3 the
// height, 4 both. One commit, one undo step, the views repainted. Nothing when the source or the target is gone.
void colleStyle(int cible);
// With no reference in App.copieStyle the annotation becomes it; otherwise it is moved so that its left, right,
// top or bottom edge (App.outil 6 to 9) lines up with the reference's, with one undo step. A reference no
// longer in the current table leaves the annotation as it is.
void copieAlignement(int id);
// The annotation `id` of `table` (key 0 `diapo`) removed everywhere but the undo history, in two halves for a
// deletion that is whole or not at all. The rows first, committing nothing: its row, its project picture when no
// other row names it (image kinds: the row now, the file queued in supprImage), its attached function, its motion
// path; Absente when the table has no such annotation, Refusee at the first write the base refused (its error
// set, for the caller to roll back); `fonction` receives the attached function's id. Then the model (its record
// and shapes) once they are committed.
enum class Effacement { Absente, Effacee, Refusee };
Effacement effacerBase(fw::Database& db, const QString& table, int id, int& fonction);
void effacerModele(int diapo, int id, int fonction);
// A paste the base refused: nothing of it stays (its rows rolled back, the records the model took for annotation
// `id`, the project picture `idImage` it stored), and the user is told why (`raison` when the program found it
// first). Returns 0, the paste's id.
int collageRefuse(fw::Database& db, const QString& lieu, int id, int idImage = 0, const QString& raison = {});
// The same told by the failure `echec`, taken before the program sought its reason (projet::echecSansId).
int collageRefuse(fw::Database& db, const erreurs::EchecBase& echec, const QString& lieu, int id, int idImage = 0);
// Project picture `idImage`, stored by a write now rolled back, taken back: out of memory and its file removed.
void oublierImageProjet(int idImage);
// Whether a row of an annotation table, of copie or of library still names project picture `image`.
bool imageNommee(fw::Database& db, int image);
// One annotation deleted with its picture, attached function and motion path; `historique` takes an undo step.
bool supprAnno(int id, bool historique);  // whether it was found and deleted
bool supprPostit(int id, bool historique = true);
// Every annotation of the current slide deleted, one undo step at the end.
void supprAnnoDiapo();
// The annotation becomes row 1 of copie (without its attached function). No undo step.
void copieAnno(int id);
// Row 1 of copie pasted as a new annotation at the play time, with one undo step; returns its id (0: none).
int collerAnno();
// The region of App.selectionCopie cut out of its picture into a new project picture shown by a new picture
// annotation, with one undo step; returns the annotation's id (0: nothing pasted, for an empty region or a
// picture no longer in memory).
int collerSelection();
// The buffers that name the closed project's slides and times forgotten (the region, the copy's start).
void fermetureProjet();

// An annotation record moved by (dx, dy): x, y, x2, y2 and the points of a polygon, free drawing or Bézier
// curve (their control offsets are relative and stay). Returns the new point text (column 33).
QString decaler(dict::Record& r, int dx, int dy);
// The point text of an annotation of kind `type` moved by (dx, dy); other kinds' text is returned as it is.
QString pointsDecales(const QString& type, const QString& texte, int dx, int dy);

}  // namespace editionAnno

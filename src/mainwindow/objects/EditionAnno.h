#pragma once
// Editing operations on annotations, guides and post-its that the edit commands call: deletion, the copy
// buffer (table copie for an annotation, App.selectionCopie for a region of a picture) and pasting. They work
// on the current slide's table d<N>, or on sonagramme in sonogram view; without an open project they do nothing.

#include <QString>

namespace editionAnno {

// "d<diapo>" or "sonagramme".
QString tableCourante();

// Every guide deleted, list emptied, plan and sonogram repainted (the caller takes the undo step).
void supprGuides();
// One annotation deleted with its picture, attached function and motion path; `historique` takes an undo step.
bool supprAnno(int id, bool historique);  // whether it was found
bool supprPostit(int id, bool historique = true);
// Every annotation of the current slide deleted, one undo step at the end.
void supprAnnoDiapo();
// The annotation becomes row 1 of copie (without its attached function). No undo step.
void copieAnno(int id);
// Row 1 of copie pasted as a new annotation at the play time, with one undo step; returns its id (0: none).
int collerAnno();
// The region of App.selectionCopie cut out of its picture into a new project picture shown by a new picture
// annotation, with one undo step; returns the annotation's id (0: nothing pasted).
int collerSelection();

}  // namespace editionAnno

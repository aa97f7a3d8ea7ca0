#pragma once
// Writing a musical function the palette composed into the open project: a new row of table fonctions, or the
// edited row rewritten. Each loads the row into the model, builds its symbol, makes it the selected function and
// takes one undo step. Nothing without an open project.

#include "functions/ValeursFonction.h"
#include "model/ProjectRecord.h"

#include <QString>

namespace fonctions {

// Size in pixels of a function's label in "Arial" 18, as its box is measured (the height wrapped at 999).
double largeurTexte(const QString& texte, const QString& police, int taille, bool gras = false, bool italique = false);
double hauteurTexte(const QString& texte, const QString& police, int taille, bool gras = false, bool italique = false);

// A new function: the next id (info row 20), name "Fonction <id>", the style family's colours, a box at the
// given corner sized to the label. Mode 1 leaves it without start time; mode 2 starts it at the play time and
// ends there the latest earlier function of its kind that is still open (kind 1: a structure of its level). On
// the sonogram it spans five seconds from the time under its corner. Dropped on an annotation
// (WinGen.dragCouleur 1), it labels it. The ending, the link, the row and the counter are written in one
// transaction, or not at all. Then it is selected and shown in the inspector. Returns the new id, 0 when
// nothing was written.
int AddFonction(const ValeursFonction& v);

// The edited function's kind, values, style family and search text rewritten, its box resized to the new label
// from its own corner; time, place, colours and links kept. Mode 3: the function `id`, -1 the selected one;
// mode 4: the function the selected annotation carries. Returns the id written, 0 when no row was found.
int modifFonction(const ValeursFonction& v, int id = -1);

// The stored values of a function's record (keys = columns of fonctions), as the palette composes them.
ValeursFonction valeursEnregistrees(const dict::Record& f);

}  // namespace fonctions

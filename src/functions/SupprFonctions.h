#pragma once
// Deleting musical functions. The row goes together with every annotation row's link to it (column fonction
// set back to 0, whichever table holds the annotation), in one transaction, so that no reader finds a link to a
// function that is gone after an undo, a redo or a reopening. Nothing without an open project.

namespace fonctions {

// The function `id`: its row and links, its list entry and symbol, the selection; the inspector back to its
// first page and the views repainted; `historique` takes an undo step (the Delete command takes one for the
// whole selection). Returns whether a row was deleted.
bool supprFonctions(int id, bool historique = true);

// The function the annotation `annotation` of the current view carries (its slide's table, or the sonogram's),
// removed with its link, with one undo step; the annotation stays selected and its inspector is refilled.
// Returns whether the annotation's row was found.
bool supprFonctionAnno(int annotation);

}  // namespace fonctions

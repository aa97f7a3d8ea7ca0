#pragma once
#include "sonogram/PagesSonagramme.h"
// Last loading steps of the opening thread, after the pictures and backgrounds: the sonogram pages, the note
// pictures of the slides, the sonogram's frequency limit and the start position of the movie. Reads
// etat().dbProjet and the package; writes nothing to the project.

namespace projet {

// The four steps in order (chargerPagesSona, chargerNotes, chargerLimiteSona, positionDepart). False when a
// step could not read its table (the others still run).
bool chargerPagesSonagramme();

// Sonogram step. The tiles of a replacement that a crash cut short are put back first (see
// sonagramme::retablirTuiles). The opening bar's maximum becomes the number of items in SONS/1 (always). Both
// page stores are emptied; with etat().SonnaDisponible, the pages SONS/1/<n>.jpg for n = 1, 2 ... are counted
// up to the first missing one, and cachesSonagramme().imageSonagramme reads them when asked (none is read here). Returns the
// pages counted.
int chargerPagesSona();

// Note step: for every slide, every row of d<id> of type "note" gets its picture through
// dict::creationImageNote (scale -1, no sonogram annotation). A slide whose table cannot be read is passed
// over. False when `diapositives` cannot be read.
bool chargerNotes();

// Limit step: etat().SonnaLimite from `limite` of sonaListe row 1; kept when the table or the row is missing.
bool chargerLimiteSona();

// Position step: with etat().debutFinActive the movie etat().m goes to etat().debutFin[0] (in whole units of its
// time scale); then the play line of the main window follows (WinGen.positionCurseur). Without a movie nothing
// moves.
void positionDepart();

}  // namespace projet

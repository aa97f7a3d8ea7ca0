#pragma once
// Operations on the time objects, playback and the sonogram page that the menu commands call (the time line's
// and the inspectors' own code calls them too). Each works on the open project (app().dbProjet and the model
// dict) and on the main window's own state; without an open project it does nothing.

#include <QString>

namespace objetsTemps {

// The next id of a table from its info row (1 slides, 6 markers, 9 pictures, 21 annotations, 24 cursors, 72
// library): the row holds the last id given out; the new one is one more and is written back. 0 without a
// project.
int idSuivant(int ligneInfo);

// The play time in seconds (WinGen.SoundPlayerPosition(-1)); moving the play head seeks the movie.
double tempsLecture();
void allerA(double secondes);

// A new slide at `debut` (picture 0 = none) with its annotation table; refresh takes one undo step.
void addDiapositive(double debut, int image, int x, int y, int w, int h, bool refresh);
// A new marker at the play time, with one undo step.
void addmarqueur();
// A new cursor key at t; x and y of -1 take the latest earlier key's placement.
void addCurseur(double t, int x, int y);

// The play head to the next or previous slide, marker or cursor key in time; nothing when there is none.
void diapoSuivante();
void diapoPrecedente();
void marqueurSuivant();
void marqueurPrecedent();
void curseurSuivant();
void curseurPrecedent();
// The time line scrolled to the play line.
void gotoCurseur();
// The quick-cursor assistant's next step: a cursor key at the play time.
void aCurseurRapide();
// The marker in force at the play time activated: the play head to its time, its page or file opened.
void affMarqueurBouton();
// A given marker activated from its model record, only while the project plays (automatic markers).
void AffMarqueur(int id);

// Deletions. `historique` takes the undo step (the menu's Delete takes one for the whole selection). Each
// clears the selection of its kind; an id that is not in the project changes nothing of the project. Each
// returns whether a row was deleted.
bool supprCurseur(int id, bool historique = true);
bool supprDiapo(int id, bool historique = true);  // only while the project has more than one slide
bool supprMarqueur(int id, bool historique = true);

// Playback: "play", "pause" or "stop" (stop also goes back to 0).
void controleLecture(const QString& commande);
// The full-screen presentation: playback paused, the full-screen window shown.
void pleinEcran();

// The main view switched to the sonogram (true) or the slides (false).
void AffSonagramme(bool actif);
// The play head to the start of the next or previous sonogram page, when it lies within the sound.
void SonaPageSuivantePrec(bool suivante);

}  // namespace objetsTemps

#pragma once
// Operations on the time objects, playback and the sonogram page that the menu commands call (the time line's
// and the inspectors' own code calls them too). Each works on the open project (etat().dbProjet and the model
// dict) and on the main window's own state; without an open project it does nothing.

#include <QString>

namespace erreurs {
struct EchecBase;
}

#include <span>

namespace objetsTemps {

// The drag state a new object of the plan primes from the pointer (in slide units, over cPlan): elements 0 and 1
// where the pointer holds it, 2 and 3 and 4 and 5 its place (x, y), 8 and 9 a and b plus the pointer.
void amorcerGlisser(std::span<double> etat, int x, int y, int a, int b);

// The play time in seconds (WinGen.SoundPlayerPosition(-1)); moving the play head seeks the movie.
double tempsLecture();
void allerA(double secondes);

// A new slide at `debut` (picture 0 = none, placed at x, y at w by h) with its annotation table. The slide it
// cuts in two keeps what ends before `debut`, sees what runs across it end there, and gives what starts after
// it to the new slide (their times counted from the new start). One undo step; refresh also brings the views,
// the selection and the inspector to the new slide. An import of several pictures passes historique false and
// takes its one undo step at its end. Made whole or not at all: false when the base refused a write, told under
// its own headline, or put in `echec` for the caller to tell.
bool addDiapositive(double debut, int image, int x, int y, int w, int h, bool refresh, bool historique = true,
                    erreurs::EchecBase* echec = nullptr);
// A new marker at the play time with its default values, selected and shown in the inspector; one undo step.
void addmarqueur();
// A new cursor at t; an x or y below 0 takes the latest earlier cursor's (100 without one). Size and look come
// from that cursor or the preferences; the new cursor is selected, current, ready to be dragged; one undo step.
void addCurseur(double t, int x, int y);
// A copy of cursor `id` at `date` (every column but id and date unchanged, the same rule as the slide command's
// copies below); `historique` takes the undo step. Returns the new id, 0 when there is no such cursor or the
// write failed (told).
int addCurseurParam(double date, int id, bool historique = true);
// Every cursor of the current slide repeated on each later slide at the same offset from its start, with one
// undo step for the whole command.
void curseursDiapoSuivantes();

// The play head to the next or previous slide, marker or cursor more than 0.1 s away, with the counter, the
// current slide and cursor, the time line and the views following; nothing when there is none (or no movie).
void diapoSuivante();
void diapoPrecedente();
void marqueurSuivant();
void marqueurPrecedent();
void curseurSuivant();
void curseurPrecedent();
// The time line scrolled (within its bar) so that the play head stands in the left half of what it shows.
void gotoCurseur();
// The quick-cursor assistant: its step command (first cursor, marking places, timing them, off), and the key
// "c" of the timing step (the next place's cursor at the play time).
void aCurseurRapide();
void curseurRapide();
// Marker activation by kind: 2 jumps to its position, 3 opens its http or https address, 4 to 6 open the linked
// file with the desktop's application after the user agreed once for the project (a program is never opened;
// a bare name is taken inside the package only). affMarqueurBouton acts on the current marker of playback
// (WinGen.marqueurEnCours, else the latest at or before the play time) from its row; AffMarqueur on the
// model's record, only while the project plays.
void affMarqueurBouton();
void AffMarqueur(int id);

// Deletions. `historique` takes the undo step (the menu's Delete takes one for the whole selection). Each
// clears the selection of its kind; an id that is not in the project changes nothing of the project. A delete
// the base refuses or drops is told, and the object stays. Each returns whether a row was deleted.
bool supprCurseur(int id, bool historique = true);
bool supprDiapo(int id, bool historique = true);  // only while the project has more than one slide
bool supprMarqueur(int id, bool historique = true);

// Playback: "play", "pause" or "stop" (stop also goes back to 0).
void controleLecture(const QString& commande);
// The full-screen presentation: playback paused, the full-screen window shown; `sansVideo` (Shift+Escape)
// leaves the project's video out of this one presentation.
void pleinEcran(bool sansVideo = false);

// The main view switched to the sonogram (true) or the slides (false).
void AffSonagramme(bool actif);
// The play head to the start of the next or previous sonogram page, when it lies within the sound.
void SonaPageSuivantePrec(bool suivante);

}  // namespace objetsTemps

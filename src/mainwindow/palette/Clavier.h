#pragma once
// The main window's keyboard. Every key event of the main window, the video window and the media window goes
// to one dispatcher, which does not decode the key (apart from the letter c): it asks which keys are held at
// the moment of each test, by old Mac key code, and whether Command (Ctrl), Option (Alt) and Shift are held,
// and runs a fixed sequence of tests. Keys a focused text field takes never come here.
//
// The editing keys (arrows, Delete, the end of a shape under construction) are told apart from the dispatcher
// so that each can be run and tested on its own; the window's state is read when each test runs, so what an
// earlier step of the same key changed (a seek, a view switch) is seen by the later ones.
//
// A held key: the commands that step (the arrows' moves, the next marker, cursor, slide or sonogram page,
// Delete) act at each of its repeats; those that toggle or open something (Space's play and pause, Escape's
// presentation, the views' switch, the stop, the quick cursor's timing key) act at the key's own press only.

#include <QString>

#include <functional>

class WinGen;

namespace clavier {

// Old Mac virtual key codes of the keys the commands test.
constexpr int kC = 0x08;
constexpr int kRetour = 0x24;
constexpr int kEspace = 0x31;
constexpr int kEffacer = 0x33;    // BackSpace (the Mac's Delete)
constexpr int kSupprimer = 0x75;  // Delete (forward delete): deletes as BackSpace does
constexpr int kEchap = 0x35;
constexpr int kGauche = 0x7B;
constexpr int kDroite = 0x7C;
constexpr int kBas = 0x7D;
constexpr int kHaut = 0x7E;

// What the dispatcher reads and calls. The program's own set is WinGen::commandesClavier(); a test gives a
// set of its own (a held-key table and a journal of calls).
struct Commandes {
    // The live key state: a key held (at each of its repeats), a key pressed by this very event (its first
    // press only, not a repeat of it nor another key's press while it is held).
    std::function<bool(int code)> touche, appui;
    std::function<bool()> commande, option, majuscule;
    // The program's state, read at each test.
    std::function<int()> etapeCurseurRapide;
    std::function<bool()> videoAffichee, sonagrammeDisponible, sonagrammeAffiche, enLecture, presentation;
    std::function<int()> polygoneEnCours, bezierEnCours;
    // The operations.
    std::function<void()> tempsCurseurRapide;
    std::function<void(const QString& commande)> controleLecture;
    std::function<void()> marqueurSuivant, marqueurPrecedent, curseurSuivant, curseurPrecedent;
    std::function<void()> diapoSuivante, diapoPrecedente;
    std::function<void(bool suivante)> pageSonagramme;
    std::function<void(bool sonagramme)> affSonagramme;
    std::function<void()> synchroVideo;
    std::function<void(int code)> fleche;
    std::function<void()> effacer, finirPolygone, finirBezier;
    std::function<void(bool sansVideo)> pleinEcran;
};

// WinGen.raccourcis with the key text of the event.
void raccourcis(const QString& touche, const Commandes& c);

// ---- The editing keys on the main window (each refused while the project is locked for editing).
// One arrow (kDroite, kGauche, kHaut, kBas): the selected annotation, else cursor position, else function, by 2
// stored units; the row is written and committed at once. The undo step of a run of moves is taken when the
// last arrow is let go (finFleches).
void fleche(WinGen& w, int code);
// An arrow key let go: when no arrow is held any more (or `force`, the window left) and the run moved
// something, one undo snapshot.
void finFleches(WinGen& w, bool force = false);
// Delete: every selected kind of object deleted (cursor position, clicked slide, clicked marker, annotation or
// the picked vertex of a polygon or Bezier curve, function, post-it, media item), then the view repainted.
void effacer(WinGen& w);
// The shape under construction ended: its box stored from its vertices (and on the sonogram a polygon's
// times), or a polygon of fewer than three vertices deleted; one undo step either way.
void finirPolygone(WinGen& w);
void finirBezier(WinGen& w);

// ---- The rules behind them.
// A point list moved by d along x (axeX) or y: each vertex's coordinate plus d, written in its shortest
// form; the other coordinate and a Bezier vertex's control offsets are kept as they were written.
QString decalerPoints(const QString& texte, bool axeX, double d);
// The point list without the vertex at `position` (0-based), the vertex with its control offsets; the same
// list when no vertex is there.
QString retirerSommet(const QString& texte, int position);
// The sonogram time of a stored x: page start + x × scale × page length ÷ canvas width, in that order.
double tempsSonagramme(double x, double echelle, int taillePage, int largeurCanvas, double debutPage);

// The number of vertices of a point list.
int nombreSommets(const QString& texte);

}  // namespace clavier

#pragma once
// Library operations the menu commands and the drops call: adding the selected annotation to the project's
// library and to the global one, pasting a global entry as an annotation, and importing the library of another
// project.

#include <QString>

namespace biblio {

// The annotation `idAnno` of the view shown (the current slide's table, or the sonogram's) as a new entry of
// the project library (its id from info row 72, filed under the NAME of the open library category, "0" for
// none) and of the global library (App.addLibraryGlobale), then the library views repainted. No undo step.
// Nothing without an open project or when the annotation is not in that table.
void addLibrary(int idAnno);

// The times a pasted annotation takes on a slide starting at `debutDiapo`, with the next slide (or the end of
// the sound) at `suivante` and the play position `t`: from t for 5 s, cut at the next slide, relative to the
// slide. A play position outside the slide starts it inside: at the slide's start when t is before it, 5 s
// before the next slide (no earlier than the slide's start) when t is at or past it.
struct Temps {
    double debut = 0, fin = 0;
};
Temps tempsCollage(double debutDiapo, double suivante, double t);

// The global-library entry `idLibrary` pasted as a new annotation at (x, y) of the view shown (the current
// slide's table, or the sonogram's, whose times count from the recording's start): its look and size copied,
// its point list moved to (x, y), a picture entry with a copy of its picture as a new project picture (a
// missing picture is reported and the annotation made without one). One undo snapshot; the new annotation is
// selected and shown. Returns its id (0: nothing pasted).
int collerLibrary(int idLibrary, int x, int y);

// Asks for another project (a folder chooser on the desktop) and copies its library rows, with new ids from
// info row 72, into the open project's library, their pictures as new project pictures; then the inspector
// shows the project pictures page. `paquet` given: that package, without asking.
void importBiblio(const QString& paquet = QString());

// A point list ("x,y;x,y") or a Bézier vertex list ("x,y@dx,dy@dx,dy;...") moved so that its points' top
// left corner lands on (x, y); the control offsets stay as they are.
QString deplacerPoints(const QString& texte, bool bezier, int x, int y);

}  // namespace biblio

#pragma once
// The geometry of a sonogram page, once for the whole program. Page p of length P covers the times
// (p - 1) P < t <= p P (time 0 on page 1); the P seconds span the canvas width W, so a time is at canvas x
// (t - start) W / P; a canvas height Y reads as 1000 L (1 - Y / H) hertz. Annotation geometry on the sonogram
// is held in page units, canvas pixels divided by the display scale s = min(W / 1024, H / 768): x and w are
// derived from the annotation's times at every page, y, h and the y of its points stay as edited.

#include "model/ProjectRecord.h"

#include <QString>

#include <array>
#include <optional>

namespace sonagramme {

// Start and end of page p: (p - 1) P and p P.
std::array<double, 2> datesPage(int page, int taillePage);

// The one rule between page units and times on the page shown, for every road that places or reads an
// annotation there (drops, drags, paste, keys, the inspector): a unit is s canvas pixels, the canvas width W
// spans the page length P from its start.
struct ReglePage {
    double debut = 0.0;   // the page's start, seconds
    int largeur = 0;      // W, canvas pixels
    int taillePage = 0;   // P, seconds
    double echelle = 1.0; // s
    // ((u s) P) / W + start; the page start where the canvas or the page has no size.
    double temps(double unites) const;
    // ((t - start) W / P) / s; 0 where the canvas or the page has no size.
    double unites(double t) const;
};

// Columns 4 (x) and 6 (w) of a sonogram annotation for the page starting at `debutPage`, from its debut
// (column 8) and fin (column 9): canvas x = ((debut - start) W) / P, width = ((fin - start) W) / P - x, both
// divided by s.
void placerAnnotation(dict::Record& r, double debutPage, int largeurCanvas, int taillePage, double echelle);

// The groups a sonogram page draws, for a canvas of largeur x hauteur: every function's, and every sonogram
// annotation's, plain and masked, as dict::MAJAnnoFonctions builds them for that size. The slides' annotations
// keep the groups of the plan's size: no sonogram page draws them, and a project's thousands of them made the
// switch to the sonogram wait.
void construireFormes(int largeur, int hauteur);

// A point list moved across so that its smallest x (each x's whole part) meets X, the annotation's stored x
// made whole: polygons and free drawings "x,y;x,y", Bézier curves "x,y@a,b@c,d;..." whose control offsets stay.
// Nothing changes (no value) when the smallest x is X already or the list is empty. Fields past a point's y,
// and past a vertex's two offsets, are dropped.
std::optional<QString> recalerPoints(const QString& texte, bool bezier, int X);

// WinGen.MAJPolySonaScenario on one record: from its point list (column 33, page units) the box x, y, x2, y2,
// w, h (columns 4, 5, 41, 43, 6, 7, whole numbers) and the times of its left and right edges on the page
// (8 and 9): ((x s) P) / W + start. A list without a point changes nothing.
void bornesPolygone(dict::Record& r, double echelle, int taillePage, int largeurCanvas, double debutPage);

// WinGen.affichageHauteur: the name and octave of the tempered note (la3 = 440 Hz) whose frequency is the
// highest not above f, from the twelve names and the eleven octave numbers; empty below 8.659999 Hz or above
// 16744 Hz.
QString affichageHauteur(int f, const std::array<QString, 12>& noms, const std::array<int, 11>& octaves);

}  // namespace sonagramme

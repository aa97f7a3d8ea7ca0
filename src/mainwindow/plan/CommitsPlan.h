#pragma once
// The deferred commits of the plan's and the sonogram's gestures: an annotation's geometry, the slide's zoom, the
// slide picture's place, and the selected cursor's box moved or resized. A gesture changes the model and the view
// at once and arms its commit (flag, object, 100 ms timer); the commit writes one row, commits, takes one undo
// snapshot and stops its timer once the button is up. The canvas's release writes at once; the timer is the
// fallback for a release the canvas never saw (outside the window, or after a press it did not get).
//
// What a commit writes is the object taken when the gesture armed it, so a click made before the first tick
// (another annotation, another cursor) cannot turn the commit to it. A write that fails, or a row that has gone,
// puts the model back as the project holds it, tells the user and clears the flag.

#include <QString>

class WinGen;

namespace commitsPlan {

// The objects of the armed commits.
struct Armement {
    int anno = 0;                  // annotation id
    bool annoSonagramme = false;   // its table: sonagramme, else d<annoDiapo>
    int annoDiapo = 0;
    int curseurDepla = 0;          // cursor of the move commit
    int curseurDeform = 0;         // cursor of the resize commit
    int diapoZoom = 0;             // slide of the zoom commit
    int diapoFond = 0;             // slide of the picture commit
};

// The box of a point list in whole numbers (fractions dropped): "x,y;x,y" for polygons and drawings,
// "x,y@dx,dy@dx,dy;..." for Bezier curves, whose control offsets play no part. A list without a readable point
// gives an empty box at 0.
struct Boite {
    int x = 0, y = 0, x2 = 0, y2 = 0;
    int w() const { return x2 - x; }
    int h() const { return y2 - y; }
    bool operator==(const Boite&) const = default;
};
Boite boitePoints(const QString& texte);

// The slide unit at which a picture drawn at canvas pixel `pixel` lies at display scale `echelle`: the smallest
// whole number not less than pixel / echelle (101 at 0.75 gives 135, -10 gives -13).
int uniteDepuisPixel(int pixel, double echelle);

// Arming, by the gestures: the flag, the object, the timer's Mode 2.
void armerAnno(WinGen& w);
void armerZoom(WinGen& w);
void armerFond(WinGen& w);
void armerCurseur(WinGen& w, bool taille);

// One tick of each commit, with the mouse button's state at this tick.
void tickAnno(WinGen& w, bool boutonEnfonce);
void tickZoom(WinGen& w, bool boutonEnfonce);
void tickFond(WinGen& w, bool boutonEnfonce);
void tickCurseurDepla(WinGen& w, bool boutonEnfonce);
void tickCurseurDeform(WinGen& w, bool boutonEnfonce);

// The button is up: every armed commit of this file written now.
void relache(WinGen& w);

// The model as the project holds it again after a commit that could not be written (what is pending rolled
// back), and the user told why: `raison`, or when empty the refused write's own (`lieu` names it in the log).
void echec(WinGen& w, const QString& raison, const QString& lieu);

}  // namespace commitsPlan

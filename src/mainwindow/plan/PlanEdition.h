#pragma once
// What the plan canvas's editing handlers share (the handlers themselves are WinGen's cPlan_* members): the
// press and its coordinates, the point lists of polygons and Bezier curves, and the branches of a press.
//
// Coordinates. The handlers get the pointer in canvas pixels; z is the plan scale (WinGen.facteurZoom, asked
// afresh at each use) and (ox, oy) the current slide's picture offset (imageX, imageY). Stored positions of a
// slide's objects are relative to that offset: stored = pixel / z - offset. Whole numbers drop the fraction.

#include "mainwindow/scenario/PeintreScenario.h"
#include "model/ProjectRecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class WinGen;

namespace fw {
class Canvas;
class DragItem;
class MouseCursor;
}

namespace planEdition {

// The current slide's picture offset; false when the current slide has no record (nothing can be placed).
bool decalageImage(double& ox, double& oy);
double zoom();
// The record of an annotation, null for an id of 0 or less or without a record.
const dict::Record* anno(int id);
// The kind of an annotation (column 10 `type`), compared as the system compares texts.
bool estGenre(int id, const char* genre);
// The slide zoom the shapes of the plan are built at (WinGen.zoomDiapo).
int zoomPlan();
// Whether the plan draws the slide's picture: the slides track is shown, the slide asks for its picture and
// the picture is loaded.
bool imageDiapoMontree(int diapo);

// One press (or drag event) of the plan or of the sonogram: the point in canvas pixels, the picture offset read
// for it (none on the sonogram) and the canvas it came from. The same handlers serve both canvases; what
// differs is the table, the shapes' slide and scale, and what each canvas draws.
struct Appui {
    int x = 0, y = 0;
    double ox = 0, oy = 0;
    bool sona = false;
    // The function selected before the press cleared it (its end handle can be grabbed on the sonogram).
    int fonctionAvant = 0;
    // The annotation selected before the press (its handles are drawn, past its box too).
    int annoAvant = 0;
    // What the time line drew as selected before the press: it repaints only what the press changed of that.
    scenario::Selection ligneAvant;
    // The press in whole slide units of the canvas (no picture offset), as the hit tests use it.
    int xs() const;
    int ys() const;
};
// The canvas of the press, its annotation table ("d<slide>" or "sonagramme"), and the slide and scale its
// shapes are built at (the sonogram's: slide 0 at 1:1).
fw::Canvas& toile(WinGen& w, const Appui& a);
QString table(const Appui& a);
void rebatir(const Appui& a, int id);
// Option, or Ctrl where the window manager keeps Alt-clicks for itself: adds a vertex instead of grabbing one,
// and on the bare slide draws a region instead of moving the slide's picture.
bool toucheInsertion();

// One vertex of a point list: its point and, for a Bezier vertex, its two control offsets. A number missing or
// not a number reads as 0.
struct Sommet {
    double x = 0, y = 0, c1x = 0, c1y = 0, c2x = 0, c2y = 0;
};
Sommet lireSommet(const QString& entree);
// The vertices of a point list ("" gives none).
QStringList sommets(const QString& texte);

// What a press grabbed of a point-list shape: the vertex (-1 none) and, for a Bezier curve, its handle (0 the
// vertex, 1 and 2 its control points), both from the same hit.
struct Prise {
    int indice = -1;
    int controle = 0;
};
// Records the points of annotation `id` as they are at the press into the origin tables of the main window and
// returns what the press point (mx, my, whole slide units of the canvas) grabs within 3 pixels; of several
// points under the press the last in the list wins.
Prise relevePolygone(WinGen& w, int id, const QString& texte, double ox, double oy, int mx, int my);
Prise releveBezier(WinGen& w, int id, const QString& texte, double ox, double oy, int mx, int my);
// The annotation whose points the origin tables hold (0: none): a drag rewrites no other shape's points.
int annotationReleve();
// Whether the point-editing flags (polygoneClick, bezierClick) speak of the selected annotation: the last press
// recorded its points. At the end of every gesture flags that speak of another shape are cleared.
bool pointsDeLaSelection(const WinGen& w);
void oublierPointsPerimes(WinGen& w);

// ---- A press (PlanEditionAppui.cpp): the state every press starts from, then one branch in a fixed order
// (free-hand point, vertex of a shape under creation, Option insertion, handles of the selected bubble or
// Bezier curve, search guard, quick-cursor place, hit testing). Always true: the drag and release follow.
bool appui(WinGen& w, Appui a);

// ---- Branches of a press (PlanEdition*.cpp).
void pointMainLibre(WinGen& w, const Appui& a);
void sommetCreation(WinGen& w, const Appui& a, bool bezier);
void insertionSommet(WinGen& w, const Appui& a, bool bezier);
// true when the press took the tail of the selected bubble or a control point of the selected Bezier curve.
bool queueBulle(WinGen& w, const Appui& a);
bool poigneeBezier(WinGen& w, const Appui& a);
// The end of a gesture on canvas `toile`: a handle held is let go and drawn released at once.
void lacherPoignee(WinGen& w, fw::Canvas& toile);
void curseurRapide(WinGen& w, const Appui& a);
// The hit testing from its reset step, through the stages, to the selection follow-up.
void testsSelection(WinGen& w, const Appui& a);
void suiviSelection(WinGen& w, const Appui& a);

// ---- Drags (PlanEditionGlisser.cpp): the selected annotation's body, corner or tail, and the points of a
// picked polygon, drawing or Bezier curve, from what the press recorded and the pointer (mx, my, stored units);
// each writes its read-out into the status label.
void deplacerAnno(WinGen& w, const Appui& a, int id, dict::Record& r, int mx, int my);
// false when nothing moved (another shape's points, Option held).
bool deplacerPoints(WinGen& w, const Appui& a, int id, dict::Record& r, int mx, int my);
// A free-hand stroke's point, kept when it moved on either axis since the last one kept; the canvas repainted.
void traitMainLibre(WinGen& w, const Appui& a, int mx, int my);
// The selected cursor's box moved, or resized from its corner, and its commit timer armed.
void deplacerCurseur(WinGen& w, const Appui& a, int mx, int my);

// ---- Drops (PlanEditionDepot.cpp): the payloads a canvas takes, in their fixed order.
void deposer(WinGen& w, const Appui& a, fw::DragItem& obj);
// The payload kinds a canvas takes: "anno", "creationAnno", "couleur", "guide", "fonction", "imagePlus".
void accepterDepots(fw::Canvas& c);
// `obj` dropped in the middle of what shows of the view shown (the slide or the sonogram), as a drag there
// would drop it: the keyboard's road for what the mouse drags onto the slide. False in the charts' view.
bool deposerAuMilieu(WinGen& w, fw::DragItem& obj);

// The pointer over a canvas with no button held: a cross while a shape is drawn point by point, a plus while
// Option would add a vertex to the selected shape, else the arrow.
void formePointeur(WinGen& w, fw::Canvas& c);

// The two pointers of the plan: a cross while a shape is drawn point by point, a plus while Option would add a
// vertex to the selected one.
std::shared_ptr<const fw::MouseCursor> curseurcroix();
std::shared_ptr<const fw::MouseCursor> curseurplus();

// A palette tool dropped: the object of its kind code ("1" to "13") made in `table` (d<N> or sonagramme) at the
// point x(0), y(0) of that view's stored units (a polygon or Bezier curve at x(4), y(4), and its hint shown);
// a media item goes to slide `diapoMedia` (0: the sonogram) at `dateMedia` (-1 from the plan). Anything else
// makes nothing.
void creerOutil(WinGen& w, const QString& code, const QString& table, const std::function<int(int)>& x,
                const std::function<int(int)>& y, int diapoMedia, double dateMedia);

}  // namespace planEdition

#pragma once
// The annotation shapes: what dict::createAnno hands to every kind branch, the branches' own entry points, the
// note pictures and their rebuild passes, and what the builder reads of the main window (as hooks, so that it
// runs the same in tests and exports). The editing overlays and the keyframe interpolation have their own
// headers (SelectionOverlays.h, BezierOverlay.h, BezierReadjust.h, Interpolation.h).

#include "model/dict.h"

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "framework/shapes/Shapes.h"

#include <QString>

#include <functional>
#include <memory>

namespace fw {
class Picture;
}

namespace dict {

// What the builder reads of the main window beyond VueGen. The main window assigns these when it opens;
// unassigned, the mask colour is black and the mask transparency 100. The backgrounds are drawn at the plan's
// display scale and the sonogram pages are App.sonaFond by page number.
struct OptionsAnno {
    std::function<fw::Color()> couleurMasque;                        // WinGen.SmartColorWell10.getColor
    std::function<int()> transparenceMasque;                         // WinGen.SuperSlider10.value, 0-100
};
OptionsAnno& optionsAnno();

// One kind branch's inputs (worked out by the frame of createAnno).
struct Branche {
    const Record& r;       // the annotation record
    double f;              // drawing factor
    fw::Color fond;        // fill colour
    fw::Color bord;        // border colour
    int opacite;           // 0-100
    fw::Group2D& groupe;   // the annotation group to append to
    std::shared_ptr<fw::FigureShape> figure;  // the call's figure (polygon, free drawing, Bézier)
    int idDiapo;
    int idAnno;
    int variante;
};

// Hundredths of a full turn to radians, with the constant the stored rotations were made with.
inline double rotationRadians(double centiemes) { return centiemes * 6.2831853 / 100.0; }
// The box kinds never go below opacity 10.
inline int opacitePlancher(int t) { return t < 10 ? 10 : t; }
// The box kinds' paint: fill and border colours, the border width times the drawing factor, the opacity (at
// least 10) on both, and no fill with a transparent background (column 22).
void habiller(fw::Object2D& s, const Branche& b);

// Kind branches (one file per family).
void brancheRectangle(const Branche& b);
void brancheOval(const Branche& b);
void brancheTexte(const Branche& b);
void brancheBulle(const Branche& b);
void brancheLigne(const Branche& b);
void brancheLiaison(const Branche& b);
void branchePolygone(const Branche& b);
void brancheDessin(const Branche& b);
void brancheBezier(const Branche& b);
void brancheImage(const Branche& b);
void brancheImagePlus(const Branche& b);
void brancheNote(const Branche& b);
// The Flash mask variant of a picture or a note: a black rounded rectangle of the box's size, Fill at least 10.
void rectangleMasqueFlash(const Branche& b);

// Point size of a text size index 0-17 (the inspector's list "9" ... "80"); 0 outside.
int texteSize(int index);

// A line in the line's own frame, turned into its direction: w, h and bord already scaled to whole numbers.
fw::Group2DPtr dessinLigneSimple(int idAnno, int w, int h, int opacite, const fw::Variant& couleur, int bord);
// The same line from its own settings (orientation, body pattern flecheMilieu, heads flecheDebut and flecheFin),
// for a row that is no annotation of the model (a library entry). `bord` is the border width already quartered:
// the line is 2 x bord thick, at least 1.
fw::Group2DPtr ligneSimple(int orientation, int style, int debut, int fin, int w, int h, int opacite,
                           const fw::Color& couleur, int bord);
// A line's record whose box has a negative width or height (its end dragged past its start) set over the box
// of positive extents that draws the same line: the orientation that joins the same two points, the heads
// swapped when its start is now the other end. False when the box was already the right way round.
bool redresserLigne(Record& r);
// The strokes of a link around a w x h box centred on the origin.
fw::Group2DPtr dessinLiaison(int w, int h, int idAnno, const fw::Variant& couleur, int bord, int opacite,
                             double rotation);

// The picture of a note: the background under the box (slide id > 0) or the sonogram page under it, printed in
// the colour on white, one pixel per unit, into App.imageNote(numero). echelle is the drawing factor of the
// build (-1 = the display's); the cut is always taken at the scale the background picture was drawn at
// (the plan's display scale), so a note built for an export of another size shows the same region.
void creationImageNote(int x, int y, int w, int h, int numero, int idDiapo, const fw::Variant& couleur, int coin,
                       double echelle, int idAnno);

// Rebuild passes of the notes: every note of the project after the slide background changed, each in its own
// view's store; the notes shown on the sonogram when its page is laid out.
void MAJAnnoNote();
void MAJAnnoNoteSpecial();

// ---- Point lists of column `texte`.
// One "x,y" entry: false when a field is missing or empty (a malformed entry is skipped by every reader).
bool lirePoint(const QString& entree, double& x, double& y);
// One Bézier vertex "x,y@ix,iy@ox,oy": false when a group or a number is missing.
struct SommetBezier {
    double x = 0, y = 0, ix = 0, iy = 0, ox = 0, oy = 0;
};
bool lireSommet(const QString& entree, SommetBezier& s);

}  // namespace dict

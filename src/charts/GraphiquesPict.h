#pragma once
// The chart painters of the chart view, chart n of the inspector's chart menu (PopupMenu9) drawn by
// graphique0n. Each makes a new picture of exactly the size asked, which the caller owns and draws unscaled:
// the chart canvas asks for its own size, printing and the picture export for theirs. A painter reads the chart
// view's controls itself, so whatever it draws follows the zoom, scroll and options of that moment.

#include <array>
#include <memory>
#include <vector>

class QString;

namespace fw {
class Picture;
}
namespace dict {
class Record;
}

namespace dict {
class Record;
}

namespace GraphiquesPict {

// Cursor intervals, two-axis chart, structure, formal diagram, circle of fifths, synoptic view. A width
// given as a real is cut to whole pixels.
std::shared_ptr<fw::Picture> graphique01(int largeur, int hauteur);
std::shared_ptr<fw::Picture> graphique02(double largeur, int hauteur);
std::shared_ptr<fw::Picture> graphique03(double largeur, int hauteur);
std::shared_ptr<fw::Picture> graphique04(double largeur, int hauteur);
std::shared_ptr<fw::Picture> graphique05(int largeur, int hauteur);
std::shared_ptr<fw::Picture> graphique06(double largeur, int hauteur);

// Chart 1 (GraphiqueIntervalles.cpp): one point per interval between successive cursor positions, in time
// order, joined by lines; the interval starting at the next cursor position to come marked in the play-head
// colour and kept in view; the point under the pointer labelled with its number and length.
std::shared_ptr<fw::Picture> intervallesCurseurs(int largeur, int hauteur);

// Chart 2 (GraphiqueDeuxAxes.cpp): the shown series of graphiques rows 2 to 7, each one value kind of the
// annotations, cursors or functions plotted against the sound's time, with its lines, figures and legend.
std::shared_ptr<fw::Picture> deuxAxes(double largeur, int hauteur);

// The chart n (1 to 6) at that size; nullptr for any other n.
std::shared_ptr<fw::Picture> graphique(int n, int largeur, int hauteur);

// The step rounding of the charts' values: with a level s above 0, v becomes the nearest whole multiple of
// m / (100 - s) (half away from zero); then it is kept within 0 to m.
double arrondi(double v, int s, double m);

// The points of the cursor interval chart as its last drawing left them (canvas, printing or export alike),
// one column per point: [0] the dot's x before the scroll offset, [1] its y, [2] unused, [3] its rounded value
// in seconds. A point the chart leaves out holds NaN, so that no pointer ever finds it.
extern std::vector<std::array<double, 4>> valeurs;
// Index of the point drawn last; a drawing that draws no point leaves it as it was.
extern int valeursMax;
// The point under the pointer, which the chart labels; -1 for none. Written by the chart view's pointer.
extern int position;

// The lowest point index within 5 pixels (strictly) of the pointer at (x + O, y), among the columns up to
// valeursMax that valeurs holds; -1 when none.
int pointSous(double x, double y);

// Structure (Structures levels and the thematic row) and formal diagram (a row per thematic label).
std::shared_ptr<fw::Picture> structure(double largeur, int hauteur);
std::shared_ptr<fw::Picture> formel(double largeur, int hauteur);
// A thematic function's label in the label-style menu's style: 0 text, alphabetic part and number (valeurA),
// 1 text and alphabetic part, any other the text alone.
QString etiquetteThematique(const dict::Record& f, int style);

// The circle of fifths: the key index (the palette's 0 to 29, or whatever the function holds) of the first
// Tonalité/mode function in the function list whose span holds time t, -1 when none does; and the circle
// picture (1 to 30) of a key index, -1 for an index outside 0 to 29.
int cleA(double t);
int imageDeCle(int cle);
std::shared_ptr<fw::Picture> quintes(int largeur, int hauteur);

// The synoptic view, drawn by `synoptique`. `placeSynoptique` gives an annotation's bar its top and height in a
// plot P high under layout `disposition` (the chart page's Axe Y: 0 place on the slide, 1 kind, 2 transparency,
// 3 layer, with `calques` layers listed); false when the layout has no row for it (a freehand kind, no layer
// listed), which leaves the annotation out.
bool placeSynoptique(const dict::Record& r, int disposition, int P, int calques, int& y0, int& h);
std::shared_ptr<fw::Picture> synoptique(double largeur, int hauteur);

// The picture shown where there is no chart to draw ("graphicGeneric"), loaded once for the run.
const std::shared_ptr<fw::Picture>& graphicGeneric();

}  // namespace GraphiquesPict

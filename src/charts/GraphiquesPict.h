#pragma once
// The chart painters of the chart view, chart n of the inspector's chart menu (PopupMenu9) drawn by
// graphique0n. Each makes a new picture of exactly the size asked, which the caller owns and draws unscaled:
// the chart canvas asks for its own size, printing and the picture export for theirs. A painter reads the chart
// view's controls itself, so whatever it draws follows the zoom, scroll and options of that moment.

#include <memory>

class QString;

namespace fw {
class Picture;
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

// The chart n (1 to 6) at that size; nullptr for any other n.
std::shared_ptr<fw::Picture> graphique(int n, int largeur, int hauteur);

// Structure (Structures levels and the thematic row) and formal diagram (a row per thematic label).
std::shared_ptr<fw::Picture> structure(double largeur, int hauteur);
std::shared_ptr<fw::Picture> formel(double largeur, int hauteur);
// A thematic function's label in the label-style menu's style: 0 text, alphabetic part and number (valeurA),
// 1 text and alphabetic part, any other the text alone.
QString etiquetteThematique(const dict::Record& f, int style);

// The picture shown where there is no chart to draw ("graphicGeneric"), loaded once for the run.
const std::shared_ptr<fw::Picture>& graphicGeneric();

}  // namespace GraphiquesPict

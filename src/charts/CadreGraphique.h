#pragma once
// The frame every analysis chart is drawn in: the chart view's zoom and scroll turned into a drawing wider than
// the picture and a horizontal offset, the time axis, the white page, the play-head bar, the scrolling that keeps
// the play head in view, the placeholder when there is nothing to draw, and the grey border. A painter opens a
// frame (`ouvrir`), draws its chart at drawing x minus `O`, then closes it with the steps its chart takes.
//
// The frame reads the chart view's controls (zoom slider, scroll bar, the chart page's "Affichage du curseur")
// on the main window at every call: a printed or exported chart shows the view's settings of that moment.

#include "framework/core/Color.h"

#include <memory>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

namespace GraphiquesPict {

struct Cadre {
    double W = 0;    // picture width (a real for the charts that take one)
    int H = 0;       // picture height
    int Z = 1;       // zoom factor, 1 to 10
    int S = 0;       // scroll value, 0 to 100
    double DW = 0;   // drawing width, W × Z
    double O = 0;    // scroll offset in pixels, S × (DW − W) / 100
    double D = 0;    // length of the sound, seconds
    double tp = 0;   // play position, seconds
    std::shared_ptr<fw::Picture> picture;

    fw::Graphics& g() const;
    // The drawing x of time t on an axis with these left and right margins (20 and 20 for most time charts,
    // 80 and 20 for the formal diagram); 0 while the sound has no length.
    double x(double t, double gauche = 20, double droite = 20) const;
};

// The head of a painter: zoom and scroll read (unless `zoomable` is false: the picture exactly W by H, nothing
// offset), DW an integer product when `dwEntier`, a new white picture whole(W) by H.
Cadre ouvrir(double largeur, int hauteur, bool dwEntier, bool zoomable = true);

// The play-head bar, when the chart page's "Affichage du curseur" is ticked: 2 pixels wide in the play-head
// colour (preference row 2), from y = 20 down, `hauteurBarre` high, at the play position on the axis.
void barreLecture(Cadre& c, int hauteurBarre, double gauche = 20, double droite = 20);

// Keeps the play head in view: xs is its drawn x; left of 20 or right of W − 20 the scroll bar moves one view's
// share (which repaints the canvas afterwards, with the new offset).
void suivreLecture(const Cadre& c, double xs);

// The placeholder picture centred on (W / 2 + dx, H / 2 + dy) less its half size, for a chart with nothing to
// draw; `reduction` takes that many pixels off the height it is centred in (the synoptic view's plot area).
void placeholder(Cadre& c, double dx = 0, double dy = 0, double reduction = 0);

// The grey border, `largeurBord` wide (W, or DW for the synoptic view, not shifted), and the picture handed over.
// With `plumeEnCours` the border takes the pen the chart left (the two-axis chart's series pen), else 1 pixel.
std::shared_ptr<fw::Picture> fermer(Cadre& c, double largeurBord, bool plumeEnCours = false);
std::shared_ptr<fw::Picture> fermer(Cadre& c);

// The play-head colour, preference row 2.
fw::Color couleurLecture();

}  // namespace GraphiquesPict

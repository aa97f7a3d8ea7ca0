#pragma once
// The editing overlays drawn over the selected annotation, built anew at every paint from the model and the
// main window's editing state (handed in as arguments), and dropped after drawing. Positions are canvas pixels
// relative to where the painter puts the group. The main window's methods of the same names forward here.

#include "framework/core/Color.h"
#include "framework/shapes/Group2D.h"

#include <QString>

#include <array>
#include <memory>

namespace fw {
class OvalShape;
}

namespace dict {

// Preference row `ligne` as a colour, or parDefaut when no application object holds that row.
fw::Color couleurPreference(int ligne, const fw::Color& parDefaut);
// Preference row 1 as a colour (RGB(79, 128, 255) when no application object holds preferences).
fw::Color couleurSelection();
// Fill of a handle that is not highlighted.
inline constexpr fw::Color kPoigneeRepos = fw::Color::RGB(250, 250, 250);
// A round handle of diameter taille at (x, y), filled with the selection colour when allumee.
std::shared_ptr<fw::OvalShape> poigneeSelection(double taille, double x, double y, const fw::Color& sel, bool allumee);

// Frame of a W x H box centred on the origin with its corner handles (1 top left ... 4 bottom left) as the
// annotation's kind allows; handle annoClicAngle is filled with the selection colour. A line's end dragged past
// its start gives a negative W or H: the frame is that of the box it spans, the handle stays at the end.
fw::Group2DPtr dessinAnnoSelection(int W, int H, int index, int annoClicAngle);

// The corner handles of the frame of a W x H box, relative to its centre, and whether the kind shows each.
struct CoinPoignee {
    double x = 0, y = 0;
    bool montre = false;
};
std::array<CoinPoignee, 4> coinsPoignees(const QString& type, int W, int H);
// The frame's own pixel box for an annotation's record on a view of scale z whose slide picture is offset by
// (ox, oy) slide units: its left, top, width and height, and the centre the frame is drawn at.
struct CadrePixels {
    int x = 0, y = 0, w = 0, h = 0, cx = 0, cy = 0;
};
CadrePixels cadrePixels(double x, double y, double w, double h, double ox, double oy, double z);
// Whether the pointer's pixel (px, py) lies on a round handle drawn centred on (cx, cy): within the outer edge
// of its border, at every zoom (the handles keep their size).
bool surPoignee(double cx, double cy, int px, int py);
// One handle per vertex of a polygon at its scaled slide position; vertex polygoneAngle highlighted.
fw::Group2DPtr dessinAnnoPolySelection(int index, double facteurZoom, int polygoneAngle);
// The frame of a free drawing: the box enlarged by half the border width m on every side.
fw::Group2DPtr dessinAnnoDessinSelection(int index, int m, int W, int H);
// Black bands at 70 % around the rubber band outilsSelection (unscaled) times z, over a window WW x WH.
fw::Group2DPtr dessinSelectionPlan(double z, const std::array<int, 4>& outilsSelection, int WW, int WH);
// The 8 x 8 tip handle of a speech bubble, centred on the origin; filled while annoClicAngle is 5.
fw::Group2DPtr dessinAnnoSelectionBulle(int annoClicAngle);

}  // namespace dict

// The wheel over the plan zooms the current slide. Each event changes the zoom in zoomDiapo and the slide's
// record, rebuilds the slide's shapes and repaints; tenrZoom writes the zoom and takes the undo step once per
// period, so a fast wheel costs one write.
//
// A wheel step moves the zoom by a fifth: the zoom is kept with its fraction between events (zoomMolette) and
// shown as its whole part, so five small steps make one in either direction. The zoom stays within the slider's
// range, where the plan scale stays positive; an event that leaves it where it was changes nothing and arms
// nothing.

#include "mainwindow/plan/PlanEdition.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"

#include <algorithm>
#include <cmath>

bool WinGen::cPlan_MouseWheel(int, int, int, int deltaY)
{
    if (etat().editionVerrouillee() || deltaY == 0) return false;
    dict::Record* d = diapo > 0 ? dict::dProprietes.find(diapo) : nullptr;
    if (!d) return false;
    const int avant = zoomDiapo.value;
    // The fraction kept belongs to the zoom shown; a zoom set elsewhere (another slide, the slider) starts anew.
    if (fw::toInt(zoomMolette) != avant) zoomMolette = avant;
    // Counted in whole fifths: adding 0.2 at a time would drift below a whole zoom and truncate a step too far.
    zoomMolette = std::clamp(std::round(zoomMolette * 5.0 - deltaY) / 5.0, double(zoomDiapo.Minimum),
                             double(zoomDiapo.Maximum));
    const int z = fw::toInt(zoomMolette);
    if (z == avant) return false;
    zoomDiapo.value = z;
    zoomDiapo.Refresh();
    commitsPlan::armerZoom(*this);
    // The record first: the functions' shapes take their zoom from it.
    d->setValue(13, fw::Variant(z));
    // Past the levels drawn ahead, the kept picture scaled stands in first (PlanZoomsVoisins.cpp).
    if (!plan::differerZoom(*this, *memoirePlan_)) dict::modifZoomDiapo(diapo, z);
    cPlan.Refresh();
    return false;
}

#pragma once
// Cursor rectangles of the Flash index: a cursor's x, y, w and h, kept in the 1024 x 768 plan relative to the
// picture of the slide it shows on, given in the space of the presentation's 984 x 738 pictures.

#include "model/ProjectRecord.h"

#include <QString>

namespace flash {

// WinExporter.ConvertXYWHCurseurXML: `valeur` times `echelle` over 1024 (horizontal) or 768, as decimal text.
// A position (`curseur` its id, 0 or more) first takes the picture offset (imageX or imageY) of the slide in
// force at the cursor's time, the last one starting at or before it; a size (`curseur` -1) takes none. A
// cursor before every slide, or one the model does not hold, takes no offset.
QString ConvertXYWHCurseurXML(int valeur, int echelle, int curseur, bool horizontal);

// The slide in force at a cursor's time, the last one starting at or before it (of equal starts the first
// listed); null before every slide or for a cursor the model does not hold.
const dict::Record* diapoDuCurseur(int curseur);

// The index's cursor number as the slide pictures are drawn: ConvertXYWHCurseurXML times the zoom factor of
// the slide in force at cursor `curseur`'s time (1 at zoom 50, before every slide or without a slide), a
// `position` also taking that slide's picture offset, a size none.
QString rectangleCurseur(int valeur, int echelle, int curseur, bool horizontal, bool position);

}  // namespace flash

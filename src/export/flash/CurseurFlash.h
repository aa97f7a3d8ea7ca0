#pragma once
// Cursor rectangles of the Flash index: a cursor's x, y, w and h, kept in the 1024 x 768 plan relative to the
// picture of the slide it shows on, given in the space of the presentation's 984 x 738 pictures.

#include <QString>

namespace flash {

// WinExporter.ConvertXYWHCurseurXML: `valeur` times `echelle` over 1024 (horizontal) or 768, as decimal text.
// A position (`curseur` its id, 0 or more) first takes the picture offset (imageX or imageY) of the slide in
// force at the cursor's time, the last one starting at or before it; a size (`curseur` -1) takes none. A
// cursor before every slide, or one the model does not hold, takes no offset.
QString ConvertXYWHCurseurXML(int valeur, int echelle, int curseur, bool horizontal);

}  // namespace flash

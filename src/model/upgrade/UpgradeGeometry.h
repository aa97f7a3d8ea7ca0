#pragma once
// Old projects kept slide positions from the slide's top-left corner; the plan places them from the corner of
// the slide's background picture. This shifts them once by the picture's position (imageX, imageY).

#include <QString>

namespace fw {
class Database;
}

namespace projet {

// Rewrites x, y, x2, y2 of every annotation of every slide table (and texte of polygons), of every function
// placed on a slide, and of every cursor (by the slide shown at the cursor's date). No commit: the caller
// commits the conversion together with the settings row that marks it done, or drops both. False when a
// write fails; the caller then rolls back.
bool convertirGeometrie(fw::Database& db);

// A polygon's point list "x,y;x,y" shifted by (-ox, -oy). A point without "," is kept as it is; an empty
// list stays empty.
QString decalerPolygone(const QString& texte, int ox, int oy);

}  // namespace projet

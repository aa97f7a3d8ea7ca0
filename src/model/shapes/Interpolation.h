#pragma once
// Values of the moving cursor between two keyframes (t1, t2) at time t: the increment is the key difference
// times the elapsed share, added to a base value. Times outside [t1, t2] extrapolate. Equal key times jump:
// before t1 the first value, from t1 on the second. Colour components are held to 0-255.

#include "framework/core/Color.h"
#include "framework/core/Variant.h"

#include <QString>

namespace dict {

// A falling value moves only when decroissant is set; otherwise (and for equal values) the result is y1.
int interpoNombre(double t1, double t2, int y1, int y2, int base, bool decroissant, double t);
// Colours as stored texts; every component follows the line, rising or falling.
fw::Variant interpoCouleur(double t1, double t2, const QString& couleur1, const QString& couleur2,
                           const fw::Color& base, double t);

}  // namespace dict

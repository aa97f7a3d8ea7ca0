// Keyframe interpolation of numbers and colours.

#include "model/shapes/Interpolation.h"

#include "framework/core/Numbers.h"

namespace dict {

namespace {

// The difference times the fraction of the interval gone, (t - t1) / (t2 - t1), never through an infinite
// quotient (t = t1); equal key times give the whole difference from t1 on, nothing before.
double increment(double difference, double t1, double t2, double t)
{
    const double d = t2 - t1;
    if (d == 0) return t >= t1 ? difference : 0.0;
    return difference * ((t - t1) / d);
}

int composante(int a, int b, int s, double t1, double t2, double t)
{
    const double v = a < b ? double(s) + increment(double(b - a), t1, t2, t)
                           : double(s) - increment(double(a - b), t1, t2, t);
    const int c = fw::toInt(v);
    return c < 0 ? 0 : c > 255 ? 255 : c;
}

}  // namespace

int interpoNombre(double t1, double t2, int y1, int y2, int base, bool decroissant, double t)
{
    if (y1 < y2) return fw::toInt(double(base) + increment(double(y2) - double(y1), t1, t2, t));
    if (y2 < y1 && decroissant) return fw::toInt(double(base) - increment(double(y1) - double(y2), t1, t2, t));
    return y1;
}

fw::Variant interpoCouleur(double t1, double t2, const QString& couleur1, const QString& couleur2,
                           const fw::Color& base, double t)
{
    const fw::Color c1 = fw::Variant(couleur1).ColorValue();
    const fw::Color c2 = fw::Variant(couleur2).ColorValue();
    return fw::Variant(fw::Color::RGB(composante(c1.Red(), c2.Red(), base.Red(), t1, t2, t),
                                      composante(c1.Green(), c2.Green(), base.Green(), t1, t2, t),
                                      composante(c1.Blue(), c2.Blue(), base.Blue(), t1, t2, t)));
}

}  // namespace dict

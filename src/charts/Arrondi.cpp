// The step rounding shared by the charts whose values the chart page's "Sensibilité" slider coarsens.

#include "charts/GraphiquesPict.h"

#include <cmath>

namespace GraphiquesPict {

double arrondi(double v, int s, double m)
{
    if (s > 0) {
        const double q = m / (100 - s);
        // No step for a largest value of 0 (or a level past the slider's range): nothing to round to.
        if (q > 0 && std::isfinite(q)) v = std::round(v / q) * q;
    }
    if (v < 0) v = 0;
    if (v > m) v = m;
    return v;
}

}  // namespace GraphiquesPict

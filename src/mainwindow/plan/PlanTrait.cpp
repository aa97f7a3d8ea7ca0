// The free-hand stroke being drawn (step 6): the points gathered so far as a line in the colour, thickness and
// opacity of the free-drawing page, under every annotation. One closed figure that runs out along the points
// and back along them, so that it encloses nothing and shows as the plain line.

#include "mainwindow/plan/PeintrePlan.h"

#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/shapes/FigureShape.h"

#include <algorithm>

namespace plan {

void traitEnCours(Cadre& c)
{
    const std::vector<int>& X = *c.etat.traitX;
    const std::vector<int>& Y = *c.etat.traitY;
    // The two lists grow together; a shorter y list (against that rule) bounds the stroke.
    const std::size_t n = std::min(X.size(), Y.size());
    if (n < 2) return;
    const WinGenInspecteur& i = c.w.inspecteur;
    const double z = c.zoomPlan;

    fw::FigureShape trait;
    trait.BorderColor = i.SmartColorWell26.getColor();
    trait.BorderWidth = std::max(1.0, i.SuperSlider19.value * z);
    trait.Border = std::max(10, int(i.SuperSlider20.value));
    trait.Fill = 0;
    const auto point = [&](std::size_t k) { return std::pair<float, float>(float(X[k] * z), float(Y[k] * z)); };
    for (std::size_t k = 1; k < n; ++k) {
        const auto [x1, y1] = point(k - 1);
        const auto [x2, y2] = point(k);
        trait.AddLine(x1, y1, x2, y2);
    }
    for (std::size_t k = n - 1; k-- > 0;) {
        const auto [x1, y1] = point(k + 1);
        const auto [x2, y2] = point(k);
        trait.AddLine(x1, y1, x2, y2);
    }
    c.g.DrawObject(trait, c.origineXPixel(), c.origineYPixel());
}

}  // namespace plan

// Handles and guide lines of a selected Bézier curve.

#include "model/shapes/BezierOverlay.h"

#include "framework/core/Numbers.h"
#include "framework/shapes/Shapes.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "model/shapes/SelectionOverlays.h"

#include <QStringList>

#include <vector>

namespace dict {

namespace {

// Turns the vertex text of an annotation into a group of guide lines and handles in two passes.
// The first reads the items with lireSommet and stores whole-pixel positions, with both controls
// already made absolute; the second draws from those. An empty text gives an empty group.
struct Points {
    bool valide = false;
    int px = 0, py = 0, c1x = 0, c1y = 0, c2x = 0, c2y = 0;
};

std::shared_ptr<fw::FigureShape> guide(int x1, int y1, int x2, int y2, const fw::Color& sel)
{
    auto f = std::make_shared<fw::FigureShape>();
    f->AddLine(float(x1), float(y1), float(x2), float(y2));
    f->Border = 100;
    f->BorderWidth = 1;
    f->BorderColor = sel;
    return f;
}

}  // namespace

fw::Group2DPtr dessinAnnoBezierSelection(int index, double z, int bezierAngle, int bezierControl)
{
    auto g = std::make_shared<fw::Group2D>();
    const QString texte = aProprietes[index].text(33);
    if (texte.isEmpty()) return g;

    // Every item keeps its number (the one editing changes); a malformed one gets no handle.
    std::vector<Points> v;
    for (const QString& entree : texte.split(u';')) {
        SommetBezier s;
        Points p;
        if (lireSommet(entree, s)) {
            p.valide = true;
            p.px = fw::toInt(s.x * z);
            p.py = fw::toInt(s.y * z);
            // The offset is converted alone and then added to the whole position, the same sum
            // brancheBezier makes: x 10 and ix -4 at zoom 2 give 20 - 8 = 12.
            p.c1x = p.px + fw::toInt(s.ix * z);
            p.c1y = p.py + fw::toInt(s.iy * z);
            p.c2x = p.px + fw::toInt(s.ox * z);
            p.c2y = p.py + fw::toInt(s.oy * z);
        }
        // Pushed even when invalid, so that i still matches bezierAngle: after a malformed second
        // item, the third keeps index 2.
        v.push_back(p);
    }
    const fw::Color sel = couleurSelection();
    const int n = int(v.size()) - 1;
    for (int i = 0; i <= n; ++i) {
        const Points& p = v[std::size_t(i)];
        if (!p.valide) continue;
        // Two items make one open curve, which uses only the outgoing control of vertex 0 and the
        // incoming one of vertex 1. From three on the figure closes and both controls of a vertex
        // count.
        const bool c1 = n >= 2 || i == 1;
        const bool c2 = n >= 2 || i == 0;
        const bool actif = bezierAngle == i;
        if (c1) g->Append(guide(p.px, p.py, p.c1x, p.c1y, sel));
        if (c2) g->Append(guide(p.px, p.py, p.c2x, p.c2y, sel));
        // Handles come after the guides so that they lie over the line ends.
        g->Append(poigneeSelection(6, p.px, p.py, sel, actif));
        if (c1) g->Append(poigneeSelection(6, p.c1x, p.c1y, sel, actif && bezierControl == 1));
        if (c2) g->Append(poigneeSelection(6, p.c2x, p.c2y, sel, actif && bezierControl == 2));
    }
    return g;
}

}  // namespace dict

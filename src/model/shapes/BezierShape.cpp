// "bezier": the vertex list of `texte` (position @ incoming offset @ outgoing offset, vertices joined by ";") as
// cubic curves in slide coordinates times the drawing factor. Positions and offsets are made whole separately
// and then added, exactly as the overlay places its handles. Three vertices or more close into one figure; two
// give one open curve; a malformed vertex is skipped.

#include "model/shapes/AnnoBuilder.h"

#include "framework/core/Numbers.h"

#include <QStringList>

#include <vector>

namespace dict {

namespace {

struct SommetEntier {
    int x, y, ix, iy, ox, oy;
};

std::shared_ptr<fw::CurveShape> courbe(const SommetEntier& a, const SommetEntier& b)
{
    auto c = std::make_shared<fw::CurveShape>();
    c->ControlX(0) = a.x + a.ox;
    c->ControlY(0) = a.y + a.oy;
    c->ControlX(1) = b.x + b.ix;
    c->ControlY(1) = b.y + b.iy;
    c->Order = 2;
    c->X = a.x;
    c->Y = a.y;
    c->X2 = b.x;
    c->Y2 = b.y;
    return c;
}

}  // namespace

void brancheBezier(const Branche& b)
{
    std::vector<SommetEntier> v;
    const QString texte = b.r.text(33);
    if (!texte.isEmpty()) {
        for (const QString& entree : texte.split(u';')) {
            SommetBezier s;
            if (!lireSommet(entree, s)) continue;
            const double f = b.f;
            v.push_back({fw::toInt(s.x * f), fw::toInt(s.y * f), fw::toInt(s.ix * f), fw::toInt(s.iy * f),
                         fw::toInt(s.ox * f), fw::toInt(s.oy * f)});
        }
    }
    const int n = int(v.size()) - 1;
    if (n > 1) {
        fw::FigureShape& fig = *b.figure;
        for (int i = 1; i <= n; ++i) fig.Append(courbe(v[std::size_t(i - 1)], v[std::size_t(i)]));
        fig.Append(courbe(v[std::size_t(n)], v[0]));
        habiller(fig, b);
        b.groupe.Append(b.figure);
    } else if (n == 1) {
        auto c = courbe(v[0], v[1]);
        habiller(*c, b);
        b.groupe.Append(c);
    }
}

}  // namespace dict

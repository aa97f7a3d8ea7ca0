// "liaison": one stroke per chosen side (A top, B right, C bottom, D left) around a box centred on the origin:
// straight segments, or arcs that join the opposite side's corners and bulge out through the named side.

#include "model/shapes/AnnoBuilder.h"

#include "framework/core/Numbers.h"

namespace dict {

fw::Group2DPtr dessinLiaison(int largeur, int hauteur, int idAnno, const fw::Variant& couleurV, int bordArg,
                             int opacite, double rotation)
{
    auto g = std::make_shared<fw::Group2D>();
    const Record& r = aProprietes[idAnno];
    const double b = bordArg < 1 ? 1.0 : double(bordArg);
    const double w = largeur, h = hauteur;
    const bool courbe = r.integer(35) != 0;
    const fw::Color couleur = couleurV.ColorValue();

    struct Cote {
        double x1, y1, x2, y2;  // straight form
        double cx1, cy1, cx2, cy2, kx, ky;  // curved form: ends and control point
    };
    const Cote cotes[4] = {
        {-w / 2 - b / 2, -h / 2, w / 2 + b / 2, -h / 2, -w / 2, h / 2, w / 2, h / 2, 0, -1.5 * h},
        {w / 2, -h / 2 + b / 2, w / 2, h / 2 - b / 2, -w / 2, -h / 2, -w / 2, h / 2, 1.5 * w, 0},
        {-w / 2 - b / 2, h / 2, w / 2 + b / 2, h / 2, -w / 2, -h / 2, w / 2, -h / 2, 0, 1.5 * h},
        {-w / 2, -h / 2 + b / 2, -w / 2, h / 2 - b / 2, w / 2, -h / 2, w / 2, h / 2, -1.5 * w, 0},
    };
    for (int k = 0; k < 4; ++k) {
        if (!r.boolean(36 + k)) continue;
        const Cote& c = cotes[k];
        auto s = std::make_shared<fw::CurveShape>();
        s->BorderColor = couleur;
        s->Border = double(opacite);
        s->BorderWidth = b;
        if (courbe) {
            s->X = c.cx1;
            s->Y = c.cy1;
            s->X2 = c.cx2;
            s->Y2 = c.cy2;
            s->ControlX(0) = c.kx;
            s->ControlY(0) = c.ky;
            s->Order = 1;
        } else {
            s->X = c.x1;
            s->Y = c.y1;
            s->X2 = c.x2;
            s->Y2 = c.y2;
        }
        g->Append(s);
    }
    g->Rotation = rotation;
    return g;
}

void brancheLiaison(const Branche& b)
{
    const int w = fw::toInt(b.r.real(6) * b.f);
    const int h = fw::toInt(b.r.real(7) * b.f);
    const int bord = fw::toInt(b.r.real(13) * b.f);
    b.groupe.Append(
        dessinLiaison(w, h, b.idAnno, fw::Variant(b.fond), bord, b.opacite, rotationRadians(b.r.real(15))));
}

}  // namespace dict

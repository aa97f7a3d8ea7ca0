// The frame of a plain-text symbol: one filled marker in a square cell left of the label box.

#include "functions/Symboles.h"

#include "framework/core/Numbers.h"
#include "framework/shapes/Shapes.h"

#include <utility>
#include <vector>

namespace dict {

fw::Group2DPtr objetFonctions(int largeur, int hauteur, int forme, int fond, const QString& couleur,
                              int largeurTexte, int hauteurTexte)
{
    auto groupe = std::make_shared<fw::Group2D>();
    if (forme < 1 || forme > 17) return groupe;
    const fw::Color c = fw::Color::FromText(couleur);

    // The cell: its right edge one label height left of the label box, its centre 0.2 label height low.
    const int cx = fw::toInt(0 - (double(2 * hauteurTexte) + double(largeurTexte) / 2.0));
    const int cy = fw::toInt(double(hauteurTexte) * 0.2);
    const double W = largeur, H = hauteur;
    const double L = cx - W / 2.0, R = cx + W / 2.0, T = cy - H / 2.0, B = cy + H / 2.0;

    if (forme <= 5) {
        std::shared_ptr<fw::RectShape> r;
        if (forme <= 3) r = std::make_shared<fw::RectShape>();
        else r = std::make_shared<fw::OvalShape>();
        r->Fill = fond;
        r->FillColor = c;
        r->X = cx;
        r->Y = cy;
        const bool demiLargeur = forme == 2 || forme == 3 || forme == 5;
        const bool demiHauteur = forme == 2 || forme == 5;
        r->Width = demiLargeur ? W / 2.0 : W;
        r->Height = demiHauteur ? H / 2.0 : H;
        groupe->Append(r);
        return groupe;
    }

    using P = std::pair<double, double>;
    const P lt{L, T}, rt{R, T}, lb{L, B}, rb{R, B}, ct{cx, T}, cb{cx, B}, lc{L, cy}, rc{R, cy}, cc{cx, cy};
    // The outline of each code from 6 on, the first point repeated at the end.
    std::vector<P> pts;
    switch (forme) {
    case 6: pts = {lt, rt, cb, lt}; break;
    case 7: pts = {lt, rc, lb, lt}; break;
    case 8: pts = {rt, rb, lc, rt}; break;
    case 9: pts = {ct, rb, lb, ct}; break;
    case 10: pts = {lt, rt, lb, lt}; break;
    case 11: pts = {lt, rt, rb, lt}; break;
    case 12: pts = {lt, rb, lb, lt}; break;
    case 13: pts = {rt, rb, lb, rt}; break;
    case 14: pts = {lt, ct, cc, rc, rb, lb, lt}; break;
    case 15: pts = {lt, rt, rc, cc, cb, lb, lt}; break;
    case 16: pts = {ct, rt, rb, lb, lc, cc, ct}; break;
    default: pts = {lt, rt, rb, cb, cc, lc, lt}; break;  // 17
    }
    auto fig = std::make_shared<fw::FigureShape>();
    fig->Fill = fond;
    fig->FillColor = c;
    fig->Border = 0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        fig->AddLine(float(pts[i].first), float(pts[i].second), float(pts[i + 1].first), float(pts[i + 1].second));
    groupe->Append(fig);
    return groupe;
}

}  // namespace dict

// "ligne": a straight line across or along the box in five styles with optional heads, built in the line's own
// frame (start at -L/2, end at +L/2 on the x axis) and turned into its direction by the group's rotation.
// Every piece is filled; the thickness e comes from the border width.

#include "model/shapes/AnnoBuilder.h"

#include "framework/core/Numbers.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dict {

namespace {

using Chaine = std::vector<QPointF>;

// The head chains of the solid style: start head at x = -L/2 (from the upper edge to the lower one), end head
// at x = +L/2 (from the lower edge to the upper one).
Chaine teteDebut(int code, double L, double e)
{
    const double x = -L / 2.0;
    switch (code) {
    case 1: return {{x, -e / 2}, {x, -2 * e}, {x - 4 * e, 0}, {x, 2 * e}, {x, e / 2}};
    case 2: return {{x, -e / 2}, {x, -2 * e}, {x - e, -2 * e}, {x - e, 2 * e}, {x, 2 * e}, {x, e / 2}};
    case 3: return {{x, -e / 2}, {x, -2 * e}, {x - 4 * e, -2 * e}, {x - 4 * e, 2 * e}, {x, 2 * e}, {x, e / 2}};
    default: return {};
    }
}

Chaine teteFin(int code, double L, double e)
{
    const double x = L / 2.0;
    switch (code) {
    case 1: return {{x, e / 2}, {x, 2 * e}, {x + 4 * e, 0}, {x, -2 * e}, {x, -e / 2}};
    case 2: return {{x, e / 2}, {x, 2 * e}, {x + e, 2 * e}, {x + e, -2 * e}, {x, -2 * e}, {x, -e / 2}};
    case 3: return {{x, e / 2}, {x, 2 * e}, {x + 4 * e, 2 * e}, {x + 4 * e, -2 * e}, {x, -2 * e}, {x, -e / 2}};
    default: return {};
    }
}

void ajouterChaine(fw::FigureShape& fig, const Chaine& c)
{
    for (std::size_t i = 1; i < c.size(); ++i)
        fig.AddLine(float(c[i - 1].x()), float(c[i - 1].y()), float(c[i].x()), float(c[i].y()));
}

std::shared_ptr<fw::FigureShape> figureLigne(int opacite, const fw::Color& couleur)
{
    auto fig = std::make_shared<fw::FigureShape>();
    fig->Fill = opacite;
    fig->FillColor = couleur;
    fig->Border = 0;
    return fig;
}

void piece(fw::Group2D& g, double x, double largeur, double hauteur, int opacite, const fw::Color& couleur)
{
    auto r = std::make_shared<fw::RectShape>();
    r->Fill = opacite;
    r->FillColor = couleur;
    r->X = x;
    r->Width = largeur;
    r->Height = hauteur;
    g.Append(r);
}

// A head of its own: the solid style's chain with its two ends moved onto the axis.
void teteSeparee(fw::Group2D& g, Chaine c, double xAxe, int opacite, const fw::Color& couleur)
{
    if (c.empty()) return;
    c.front() = QPointF(xAxe, 0);
    c.back() = QPointF(xAxe, 0);
    auto fig = figureLigne(opacite, couleur);
    ajouterChaine(*fig, c);
    g.Append(fig);
}

}  // namespace

fw::Group2DPtr dessinLigneSimple(int idAnno, int w, int h, int opacite, const fw::Variant& couleurV, int bord)
{
    const Record& r = aProprietes[idAnno];
    return ligneSimple(r.integer(45), r.integer(44), r.integer(29), r.integer(30), w, h, opacite,
                       couleurV.ColorValue(), bord);
}

fw::Group2DPtr ligneSimple(int orientation, int style, int debut, int fin, int w, int h, int opacite,
                           const fw::Color& couleur, int bord)
{
    auto g = std::make_shared<fw::Group2D>();

    double L = 0;
    double angle = 0;
    if (orientation == 0 || orientation == 1) {
        const double D = std::sqrt(std::pow(double(w), 2.0) + std::pow(double(h), 2.0));
        L = fw::toInt(D);
        // A box of no size has no direction: the line stays at angle 0.
        const double a = D > 0 ? std::acos(double(w) / D) : 0.0;
        const bool bas = -double(h) / 2.0 < double(h) / 2.0;
        angle = (orientation == 0) == bas ? a : -a;
    } else if (orientation == 2) {
        L = w;
    } else if (orientation == 3) {
        L = h;
        angle = 1.570796325;
    }

    int e = 2 * bord;
    if (e < 1) e = 1;
    const double E = e;

    switch (style) {
    case 0: {
        auto fig = figureLigne(opacite, couleur);
        ajouterChaine(*fig, teteDebut(debut, L, E));
        fig->AddLine(float(-L / 2), float(E / 2), float(L / 2), float(E / 2));
        ajouterChaine(*fig, teteFin(fin, L, E));
        fig->AddLine(float(L / 2), float(-E / 2), float(-L / 2), float(-E / 2));
        g->Append(fig);
        break;
    }
    case 1: {
        auto fig = figureLigne(opacite, couleur);
        fig->AddLine(float(-L / 2), float(E / 2), float(L / 2), float(E / 2));
        fig->AddLine(float(L / 2), float(E / 4), float(-L / 2), float(E / 4));
        fig->AddLine(float(-L / 2), float(-E / 4), float(L / 2), float(-E / 4));
        fig->AddLine(float(L / 2), float(-E / 2), float(-L / 2), float(-E / 2));
        g->Append(fig);
        break;
    }
    case 2: {
        int x = fw::toInt(-L / 2 + E);
        do {
            piece(*g, x, E, E, opacite, couleur);
            x += 2 * e;
        } while (x <= L / 2 - E);
        break;
    }
    case 3: {
        int x = fw::toInt(-L / 2 + 3 * E);
        do {
            piece(*g, x, 3 * E, E, opacite, couleur);
            x += 6 * e;
        } while (x <= L / 2 - 2 * E);
        break;
    }
    case 4: {
        int x = fw::toInt(-L / 2 + 2 * E);
        do {
            piece(*g, x, 3 * E, E, opacite, couleur);
            piece(*g, x + 3 * e, E, E, opacite, couleur);
            x += 6 * e;
        } while (x <= L / 2 - 2 * E);
        break;
    }
    default: break;
    }

    if (style > 0) {
        teteSeparee(*g, teteDebut(debut, L, E), -L / 2, opacite, couleur);
        teteSeparee(*g, teteFin(fin, L, E), L / 2, opacite, couleur);
    }
    g->Rotation = angle;
    return g;
}

bool redresserLigne(Record& r)
{
    const double x = r.real(4), y = r.real(5), w = r.real(6), h = r.real(7);
    if (w >= 0 && h >= 0) return false;
    int orientation = r.integer(45);
    bool echange = false;
    if (orientation == 0 || orientation == 1) {
        // Orientation 0 runs from the box's top left to its bottom right, 1 from its bottom left to its top right.
        QPointF debut = orientation == 0 ? QPointF(x, y) : QPointF(x, y + h);
        QPointF fin = orientation == 0 ? QPointF(x + w, y + h) : QPointF(x + w, y);
        if (debut.x() > fin.x() || (debut.x() == fin.x() && debut.y() > fin.y())) {
            std::swap(debut, fin);
            echange = true;
        }
        orientation = debut.y() <= fin.y() ? 0 : 1;
    } else {
        // Along the box: the line runs its width (2) or its height (3) from its start.
        echange = orientation == 3 ? h < 0 : w < 0;
    }
    r.setValue(4, fw::Variant(fw::toInt(std::min(x, x + w))));
    r.setValue(5, fw::Variant(fw::toInt(std::min(y, y + h))));
    r.setValue(6, fw::Variant(fw::toInt(std::abs(w))));
    r.setValue(7, fw::Variant(fw::toInt(std::abs(h))));
    r.setValue(45, fw::Variant(orientation));
    if (echange) {
        const fw::Variant debut = r[29];
        r.setValue(29, r[30]);
        r.setValue(30, debut);
    }
    return true;
}

void brancheLigne(const Branche& b)
{
    const int w = fw::toInt(b.r.real(6) * b.f);
    const int h = fw::toInt(b.r.real(7) * b.f);
    const int bord = fw::toInt(b.r.real(13) * b.f);
    b.groupe.Append(dessinLigneSimple(b.idAnno, w, h, b.opacite, fw::Variant(b.fond), bord));
}

}  // namespace dict

// Frame and corner handles, polygon vertex handles, the free-drawing frame, the bubble's tip handle and the
// dimming around the rubber band.

#include "model/shapes/SelectionOverlays.h"

#include "stores/AppState.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Variant.h"
#include "framework/shapes/Shapes.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dict {

fw::Color couleurPreference(int ligne, const fw::Color& parDefaut)
{
    if (!etatExiste() || !etat().preferences.has(ligne - 1)) return parDefaut;
    return fw::Variant(etat().preferences[ligne - 1]).ColorValue();
}

fw::Color couleurSelection() { return couleurPreference(1, fw::Color::RGB(79, 128, 255)); }

std::shared_ptr<fw::OvalShape> poigneeSelection(double taille, double x, double y, const fw::Color& sel, bool allumee)
{
    auto o = std::make_shared<fw::OvalShape>();
    o->Width = taille;
    o->Height = taille;
    o->BorderColor = sel;
    o->FillColor = allumee ? sel : kPoigneeRepos;
    o->X = x;
    o->Y = y;
    o->BorderWidth = 2;
    o->Fill = 100;
    o->Border = 100;
    return o;
}

namespace {

std::shared_ptr<fw::RoundRectShape> cadre(double w, double h, const fw::Color& sel)
{
    auto c = std::make_shared<fw::RoundRectShape>();
    c->Width = w;
    c->Height = h;
    c->BorderColor = sel;
    c->BorderWidth = 3;
    c->Fill = 0;
    c->Border = 100;
    c->CornerHeight = 4;
    c->CornerWidth = 4;
    return c;
}

}  // namespace

std::array<CoinPoignee, 4> coinsPoignees(const QString& type, int W, int H)
{
    const bool texte = fw::textEquals(type, QStringLiteral("texte"));
    const bool unCoin = texte || fw::textEquals(type, QStringLiteral("ligne")) ||
                        fw::textEquals(type, QStringLiteral("imagePlus"));
    // Across a negative extent the corners change sides: "right" is where the box's width leads.
    const double sx = W < 0 ? -1.0 : 1.0, sy = H < 0 ? -1.0 : 1.0;
    const double dw = double(std::abs(W) - 4) / 2.0, dh = double(std::abs(H) - 4) / 2.0;
    const double gauche = -std::floor(dw) * sx, droite = std::ceil(dw) * sx;
    const double haut = -std::floor(dh) * sy, bas = std::ceil(dh) * sy;
    return {{{gauche, haut, !unCoin}, {droite, haut, !unCoin}, {droite, bas, !texte}, {gauche, bas, !unCoin}}};
}

CadrePixels cadrePixels(double x, double y, double w, double h, double ox, double oy, double z)
{
    CadrePixels c;
    c.x = fw::toInt((x + ox) * z);
    c.y = fw::toInt((y + oy) * z);
    c.w = fw::toInt(w * z);
    c.h = fw::toInt(h * z);
    c.cx = fw::toInt(c.x + c.w / 2.0);
    c.cy = fw::toInt(c.y + c.h / 2.0);
    return c;
}

bool surPoignee(double cx, double cy, int px, int py)
{
    // An 8-pixel oval with a 2-pixel border on its edge: 5 pixels from its centre to the border's outer edge,
    // measured to the middle of the pointer's pixel.
    const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
    return dx * dx + dy * dy <= 25.0;
}

fw::Group2DPtr dessinAnnoSelection(int W, int H, int index, int annoClicAngle)
{
    auto g = std::make_shared<fw::Group2D>();
    const QString type = aProprietes[index].text(10);
    const fw::Color sel = couleurSelection();
    g->Append(cadre(std::abs(W), std::abs(H), sel));
    const std::array<CoinPoignee, 4> coins = coinsPoignees(type, W, H);
    for (int k = 1; k <= 4; ++k) {
        const CoinPoignee& c = coins[std::size_t(k - 1)];
        if (c.montre) g->Append(poigneeSelection(8, c.x, c.y, sel, annoClicAngle == k));
    }
    return g;
}

fw::Group2DPtr dessinAnnoPolySelection(int index, double facteurZoom, int polygoneAngle)
{
    auto g = std::make_shared<fw::Group2D>();
    const QString texte = aProprietes[index].text(33);
    if (texte.isEmpty()) return g;
    const fw::Color sel = couleurSelection();
    // Vertices keep their place in the list, so that the highlighted number is the one editing changes; a
    // malformed entry gets no handle.
    int i = 0;
    for (const QString& entree : texte.split(u';')) {
        double x = 0, y = 0;
        if (lirePoint(entree, x, y))
            g->Append(poigneeSelection(6, fw::toInt(x * facteurZoom), fw::toInt(y * facteurZoom), sel,
                                       polygoneAngle == i));
        ++i;
    }
    return g;
}

fw::Group2DPtr dessinAnnoDessinSelection(int /*index*/, int m, int W, int H)
{
    auto g = std::make_shared<fw::Group2D>();
    g->Append(cadre(W + m, H + m, couleurSelection()));
    return g;
}

fw::Group2DPtr dessinSelectionPlan(double z, const std::array<int, 4>& s, int WW, int WH)
{
    auto g = std::make_shared<fw::Group2D>();
    const double a1 = s[0] * z, a2 = s[1] * z, a3 = s[2] * z, a4 = s[3] * z;
    const int gauche = fw::toInt(std::min(a1, a3)), haut = fw::toInt(std::min(a2, a4));
    const int droite = fw::toInt(std::max(a1, a3)), bas = fw::toInt(std::max(a2, a4));
    auto bande = [&](double w, double h, double x, double y) {
        auto r = std::make_shared<fw::RectShape>();
        r->Fill = 70;
        r->FillColor = fw::Color::RGB(0, 0, 0);
        // A band reaching past the window's edge would have a negative size: it is drawn empty.
        r->Width = std::max(0.0, w);
        r->Height = std::max(0.0, h);
        r->X = x;
        r->Y = y;
        g->Append(r);
    };
    bande(WW, haut, WW / 2.0, haut / 2.0);
    bande(WW, WH - bas, WW / 2.0, bas + (WH - bas) / 2.0);
    bande(gauche, bas - haut, gauche / 2.0, haut + (bas - haut) / 2.0);
    bande(WW - droite, bas - haut, droite + (WW - droite) / 2.0, haut + (bas - haut) / 2.0);
    return g;
}

fw::Group2DPtr dessinAnnoSelectionBulle(int annoClicAngle)
{
    auto g = std::make_shared<fw::Group2D>();
    g->Append(poigneeSelection(8, 0, 0, couleurSelection(), annoClicAngle == 5));
    return g;
}

}  // namespace dict

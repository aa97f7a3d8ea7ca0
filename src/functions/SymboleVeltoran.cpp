// The Veltoran symbol of a spectral typology: body, attack, transient colour and spectrum colour, around the
// centre of the body's first shape. The body's height passes from element to element of one symbol.

#include "functions/Symboles.h"
#include "functions/TexteSymbole.h"

#include "framework/core/Numbers.h"
#include "framework/shapes/Shapes.h"

#include <QStringList>

namespace dict {

namespace {

template <class S>
std::shared_ptr<S> forme(double w, double h, double x, double y, int t, const fw::Color& c)
{
    auto s = std::make_shared<S>();
    s->Width = w;
    s->Height = h;
    s->Fill = t;
    s->FillColor = c;
    s->X = x;
    s->Y = y;
    return s;
}

std::shared_ptr<fw::StringShape> signe(const QString& texte, double x, double y, double s, int t, const fw::Color& c)
{
    return fonctions::texteSymbole(QStringLiteral("Arial"), s, c, t, texte, x, y);
}

// Tick level of a brightness value, as a fraction of the body's height below its top; < 0 none.
double niveau(int valeur)
{
    switch (valeur) {
    case 1: return 0.0;
    case 2: return 0.25;
    case 3: return 0.5;
    case 4: return 0.75;
    case 5: return 1.0;
    default: return -1.0;
    }
}

}  // namespace

fw::Group2DPtr elementVeltoran01(int valeur, int opacite, const fw::Variant& couleur, int taille, int& hauteur)
{
    auto g = std::make_shared<fw::Group2D>();
    const double s = taille;
    const fw::Color c = couleur.ColorValue();
    const int t = opacite;
    double h = 0;
    switch (valeur) {
    case 1: {
        auto anneau = std::make_shared<fw::OvalShape>();
        anneau->Width = anneau->Height = s - (s / 4.0) / 2.0;
        anneau->Fill = 0;
        anneau->Border = t;
        anneau->BorderColor = c;
        anneau->BorderWidth = s / 4.0;
        g->Append(anneau);
        h = s;
        break;
    }
    case 2:
        g->Append(forme<fw::OvalShape>(s, s, 0, 0, t, c));
        h = s;
        break;
    case 3:
    case 6: {
        const double pas = s + s / 4.0;
        g->Append(forme<fw::RectShape>(s / 4.0, pas * 2.0, 0, pas, t, c));
        for (int i = 0; i < 3; ++i) {
            if (valeur == 3) g->Append(forme<fw::OvalShape>(s, s, 0, pas * i, t, c));
            else g->Append(forme<fw::RectShape>(s, s, 0, pas * i, t, c));
        }
        h = s + pas * 2.0;
        break;
    }
    case 4: {
        const double w = s / 4.0, hr = s + s / 2.0;
        g->Append(forme<fw::RectShape>(w, hr, -s / 2.0 + w / 2.0, hr / 2.0, t, c));
        g->Append(forme<fw::RectShape>(w, hr, s / 2.0 - w / 2.0, hr / 2.0, t, c));
        g->Append(forme<fw::RectShape>(s, s, 0, 0, t, c));
        g->Append(forme<fw::RectShape>(s, s, 0, s + s / 2.0, t, c));
        h = s + s + s / 2.0;
        break;
    }
    case 5:
        g->Append(forme<fw::RectShape>(s, s, 0, 0, t, c));
        h = s;
        break;
    case 7: {
        auto losange = forme<fw::RectShape>(s, s, 0, 0, t, c);
        losange->Rotation = 0.7853981625;
        g->Append(losange);
        h = s;
        break;
    }
    default:
        return g;  // the height stays as it was
    }
    hauteur = fw::toInt(h);
    return g;
}

fw::Group2DPtr elementVeltoran02(int valeur, int opacite, const fw::Variant& couleur, int taille, int hauteur)
{
    auto g = std::make_shared<fw::Group2D>();
    const double s = taille, h = hauteur;
    const fw::Color c = couleur.ColorValue();
    const int t = opacite;
    if (valeur >= 1 && valeur <= 3) {
        const double w = s / 4.0;
        g->Append(forme<fw::RectShape>(w, h, -s / 2.0 - w / 2.0, -s / 2.0 + h / 2.0, t, c));
    }
    switch (valeur) {
    case 1: {
        auto coin = std::make_shared<fw::FigureShape>();
        coin->Fill = t;
        coin->FillColor = c;
        coin->AddLine(0.0f, float(h), float(-s / 3.0), float(h + s / 3.0));
        coin->AddLine(float(-s / 3.0), float(h + s / 3.0), float(s / 3.0), float(h + s / 3.0));
        g->Append(coin);
        break;
    }
    case 2:
        g->Append(forme<fw::OvalShape>(s / 4.0, s / 4.0, 0, h, t, c));
        break;
    case 5:
        g->Append(signe(QStringLiteral("<"), -s / 3.0, h + s / 3.0, s, t, c));
        g->Append(signe(QStringLiteral(">"), s / 3.0, h + s / 3.0, s, t, c));
        break;
    case 6:
        g->Append(signe(QStringLiteral("<"), 0, h + s / 3.0, s, t, c));
        break;
    case 7:
        g->Append(signe(QStringLiteral("〈"), -s * 1.2, h / 2.0, s, t, c));
        break;
    default:
        break;
    }
    return g;
}

fw::Group2DPtr elementVeltoran03(int valeur, int opacite, const fw::Variant& couleur, int taille, int hauteur)
{
    auto g = std::make_shared<fw::Group2D>();
    const double s = taille, h = hauteur, k = niveau(valeur);
    if (k >= 0)
        g->Append(forme<fw::RectShape>(0.7 * s, s / 4.0, -0.85 * s, -s / 2.0 + k * h, opacite, couleur.ColorValue()));
    return g;
}

fw::Group2DPtr elementVeltoran04(int valeur, int opacite, const fw::Variant& couleur, int taille, int hauteur)
{
    auto g = std::make_shared<fw::Group2D>();
    const double s = taille, h = hauteur, k = niveau(valeur);
    const fw::Color c = couleur.ColorValue();
    g->Append(forme<fw::RectShape>(s / 4.0, h, 1.4 * s, -s / 2.0 + h / 2.0, opacite, c));
    // "Neutre" has no tick on the scale.
    if (k >= 0 && valeur != 3)
        g->Append(forme<fw::RectShape>(0.7 * s, s / 4.0, double(2 * taille) - 0.85 * s, -s / 2.0 + k * h, opacite, c));
    return g;
}

fw::Group2DPtr objetVeltoran(const QString& texte, int /*demiHauteur*/, int opacite, const fw::Variant& couleur,
                             int taille, int /*hauteurLigne*/)
{
    auto g = std::make_shared<fw::Group2D>();
    const QStringList parties = texte.split(QLatin1Char(','));
    // The body's height of this symbol alone: without a body the other elements stand against a height of 0.
    int hauteur = 0;
    for (int i = 0; i < 4 && i < parties.size(); ++i) {
        const double v = parties[i].trimmed().toDouble();
        if (!(v > 0)) continue;
        const int n = fw::toInt(v);
        switch (i) {
        case 0: g->Append(elementVeltoran01(n, opacite, couleur, taille, hauteur)); break;
        case 1: g->Append(elementVeltoran02(n, opacite, couleur, taille, hauteur)); break;
        case 2: g->Append(elementVeltoran03(n, opacite, couleur, taille, hauteur)); break;
        default: g->Append(elementVeltoran04(n, opacite, couleur, taille, hauteur)); break;
        }
    }
    return g;
}

}  // namespace dict

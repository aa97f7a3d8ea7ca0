// The picture symbols: object-function pictograms and montage transitions, stencils shown in the symbol's
// colour, centred one line height below the symbol's origin.

#include "functions/Pochoirs.h"
#include "functions/Symboles.h"

#include "framework/shapes/Shapes.h"

namespace dict {

namespace {

constexpr int kMembres[] = {11, 8, 7, 12, 7};  // per category

std::shared_ptr<fw::PixmapShape> image(const std::shared_ptr<fw::Picture>& pic, int taille, double diviseur,
                                       int hauteurLigne)
{
    auto s = std::make_shared<fw::PixmapShape>(pic);
    s->Y = double(hauteurLigne);
    s->Scale = double(taille) / diviseur;
    return s;
}

}  // namespace

fw::Group2DPtr objetObjetFonctions(int categorie, int membre, int taille, int /*opacite*/, const fw::Variant& couleur,
                                   int /*tailleTexte*/, int hauteurLigne)
{
    auto groupe = std::make_shared<fw::Group2D>();
    // An unknown pair shows nothing (not a block of colour).
    if (categorie < 0 || categorie > 4 || membre < 0 || membre >= kMembres[categorie]) return groupe;
    const QString nom = QStringLiteral("C%1-%2").arg(categorie + 1).arg(membre + 1, 2, 10, QLatin1Char('0'));
    groupe->Append(image(fonctions::pochoirColore(nom, 512, 256, couleur.ColorValue()), taille, 48.0, hauteurLigne));
    return groupe;
}

fw::Group2DPtr objetObjetMontage(int transition, int taille, int /*opacite*/, const fw::Variant& couleur,
                                 int /*tailleTexte*/, int hauteurLigne)
{
    auto groupe = std::make_shared<fw::Group2D>();
    if (transition < 0 || transition > 4) return groupe;
    // The backing: a white page under the cut and the superposition, the stencil's white silhouette under fades.
    static const QString fonds[] = {QString(), QString(), QStringLiteral("montage03"), QStringLiteral("montage04"),
                                    QStringLiteral("montageMask")};
    const fw::Color blanc(255, 255, 255);
    groupe->Append(image(fonctions::pochoirColore(fonds[transition], 256, 128, blanc), taille, 24.0, hauteurLigne));
    const QString nom = QStringLiteral("montage%1").arg(transition + 1, 2, 10, QLatin1Char('0'));
    groupe->Append(image(fonctions::pochoirColore(nom, 256, 128, couleur.ColorValue()), taille, 24.0, hauteurLigne));
    return groupe;
}

}  // namespace dict

#include "charts/GraphiquesPict.h"

#include "controls/Images.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QString>

namespace GraphiquesPict {

std::shared_ptr<fw::Picture> graphique01(int largeur, int hauteur) { return intervallesCurseurs(largeur, hauteur); }
std::shared_ptr<fw::Picture> graphique02(double largeur, int hauteur) { return deuxAxes(largeur, hauteur); }
std::shared_ptr<fw::Picture> graphique03(double largeur, int hauteur) { return structure(largeur, hauteur); }
std::shared_ptr<fw::Picture> graphique04(double largeur, int hauteur) { return formel(largeur, hauteur); }
std::shared_ptr<fw::Picture> graphique05(int largeur, int hauteur) { return quintes(largeur, hauteur); }
std::shared_ptr<fw::Picture> graphique06(double largeur, int hauteur) { return synoptique(largeur, hauteur); }

std::shared_ptr<fw::Picture> graphique(int n, int largeur, int hauteur)
{
    switch (n) {
    case 1: return graphique01(largeur, hauteur);
    case 2: return graphique02(largeur, hauteur);
    case 3: return graphique03(largeur, hauteur);
    case 4: return graphique04(largeur, hauteur);
    case 5: return graphique05(largeur, hauteur);
    case 6: return graphique06(largeur, hauteur);
    default: return nullptr;
    }
}

const std::shared_ptr<fw::Picture>& graphicGeneric()
{
    static const std::shared_ptr<fw::Picture> pic = images::picture(QStringLiteral("graphicGeneric"));
    return pic;
}

}  // namespace GraphiquesPict

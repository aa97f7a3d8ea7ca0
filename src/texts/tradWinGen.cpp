#include "texts/tradWinGen.h"

#include "texts/TextTable.h"

namespace tradWinGen {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinGen;

constexpr texts::Text kTexts[] = {
    {"Tsuivre", u"Suivre le curseur"},
    {"TmodifierCalque", u"Modifier les calques"},
    {"Tpopup1", u"Tout afficher"},
    {"Tpopup2", u"Forme d'onde"},
    {"Tpopup3", u"Sans la forme d'onde"},
    {"Tscenario", u"Scénario"},
    {"Tdiapositive", u"Diapositive"},
    {"Tguide", u"Guide"},
    {"Trecherche", u"Recherche"},
    {"Trefresh", u"Calcul de l'aperçu de la forme d'onde"},
    {"Tboucle", u"Boucle"},
    {"Tmarqueur", u"Marqueur"},
    {"Tannotation", u"Annotation"},
    {"Tcurseur", u"Curseur"},
    {"Tplan", u"Image de fond"},
    {"Tafficher", u"Afficher"},
    {"Tinformations", u"Informations"},
    {"Trech3", u"Diapositives"},
    {"Trech4", u"Curseurs"},
    {"Trech5", u"Annotations"},
    {"Trech6", u"Fonctions"},
    {"Trech7", u"Marqueurs"},
    {"TselDebut", u"Sélection début"},
    {"TselFin", u"Sélection fin"},
    {"Thaut", u"Haut"},
    {"Tmilieu", u"Milieu"},
    {"Tgraphique", u"Graphique"},
    {"Tcalcul2", u"Calcul du sonagramme en cours"},
    {"Tsonna1", u"Voulez-vous lancer le calcul du sonagramme ?"},
    {"Tsonna2", u"Si le sonagramme existe déjà, celui-ci remplacera le précédent lorsque le calcul sera terminé."},
    {"Tsonna3", u"Le nouveau sonagramme remplacera le précédent."},
    {"Tpage", u"page"},
    {"Taff1", u"Annotations et fonctions"},
    {"Taff2", u"Affichage des annotations et des fonctions du plan graphique"},
    {"Taff3", u"Affichage des annotations et des fonctions du sonagramme"},
    {"Taff5", u"Afficher en gris"},
    {"Taff6", u"Afficher normalement"},
    {"Tfonction", u"Fonction"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinGen", kTexts};
    return table;
}

ORV_TEXT(Tsuivre)
ORV_TEXT(TmodifierCalque)
ORV_TEXT(Tpopup1)
ORV_TEXT(Tpopup2)
ORV_TEXT(Tpopup3)
ORV_TEXT(Tscenario)
ORV_TEXT(Tdiapositive)
ORV_TEXT(Tguide)
ORV_TEXT(Trecherche)
ORV_TEXT(Trefresh)
ORV_TEXT(Tboucle)
ORV_TEXT(Tmarqueur)
ORV_TEXT(Tannotation)
ORV_TEXT(Tcurseur)
ORV_TEXT(Tplan)
ORV_TEXT(Tafficher)
ORV_TEXT(Tinformations)
ORV_TEXT(Trech3)
ORV_TEXT(Trech4)
ORV_TEXT(Trech5)
ORV_TEXT(Trech6)
ORV_TEXT(Trech7)
ORV_TEXT(TselDebut)
ORV_TEXT(TselFin)
ORV_TEXT(Thaut)
ORV_TEXT(Tmilieu)
ORV_TEXT(Tgraphique)
ORV_TEXT(Tcalcul2)
ORV_TEXT(Tsonna1)
ORV_TEXT(Tsonna2)
ORV_TEXT(Tsonna3)
ORV_TEXT(Tpage)
ORV_TEXT(Taff1)
ORV_TEXT(Taff2)
ORV_TEXT(Taff3)
ORV_TEXT(Taff5)
ORV_TEXT(Taff6)
ORV_TEXT(Tfonction)

}  // namespace tradWinGen

/*
 * Holds the French texts of the window that shows annotation positions and movements in space, as
 * one table with a function name for each key.
 */
#include "texts/tradWinEspace.h"

#include "texts/TextTable.h"

namespace tradWinEspace {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinEspace;

// Tesp2 also serves as the last row of a pop-up in tradWinFonction, so rewording it changes both
// places.
constexpr texts::Text kTexts[] = {
    {"TlecVueEspace", u"Vue de l'espace"},
    {"Tesp1", u"Positions et mouvements des annotations dans l'espace"},
    {"Tesp2", u"Fond"},
    {"Tesp3", u"Neutre"},
    {"Tesp4", u"Quadriphonie"},
    {"Tesp5", u"5.1"},
    {"Tesp6", u"Octophonie"},
    {"TlecAjouterPosition", u"Ajouter une position"},
    {"TlecSupprimerPosition", u"Supprimer la position"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinEspace", kTexts};
    return table;
}

// TlecVueEspace is last here but first in the table: the two are matched by name.
ORV_TEXT(Tesp1)
ORV_TEXT(Tesp2)
ORV_TEXT(Tesp3)
ORV_TEXT(Tesp4)
ORV_TEXT(Tesp5)
ORV_TEXT(Tesp6)
ORV_TEXT(TlecAjouterPosition)
ORV_TEXT(TlecSupprimerPosition)
ORV_TEXT(TlecVueEspace)

}  // namespace tradWinEspace

/*
 * Holds the French texts for adding, renaming and deleting a library category, as a keyed table
 * that moduleTable() returns and the ORV_TEXT lines name entry by entry.
 */
#include "texts/tradWinCateBiblio.h"

#include "texts/TextTable.h"

namespace tradWinCateBiblio {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinCateBiblio;

// Tsuppr goes with two outcomes for the category's contents: Ttransfert moves them to another
// category, Tsuppr2 deletes the annotations.
constexpr texts::Text kTexts[] = {
    {"Ttitre", u"Modifier le nom de la catégorie"},
    {"Ttitre2", u"Ajouter une catégorie"},
    {"Tnom", u"Catégorie sans nom"},
    {"Tsuppr", u"Supprimer la catégorie"},
    {"Ttransfert", u"Transférer son contenu dans la catégorie"},
    {"Tsuppr2", u"Supprimer les annotations"},
    {"TlecDestination", u"Catégorie de destination"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinCateBiblio", kTexts};
    return table;
}

ORV_TEXT(Ttitre)
ORV_TEXT(Ttitre2)
ORV_TEXT(Tnom)
ORV_TEXT(Tsuppr)
ORV_TEXT(Ttransfert)
ORV_TEXT(Tsuppr2)
ORV_TEXT(TlecDestination)

}  // namespace tradWinCateBiblio

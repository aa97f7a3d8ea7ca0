/*
 * Holds the French texts for adding media to the graphic plan, published as one table by
 * moduleTable() and named singly by the ORV_TEXT lines.
 */
#include "texts/tradMultimedia.h"

#include "texts/TextTable.h"

namespace tradMultimedia {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradMultimedia;

// Tm1 and Tm3 state the same restriction on file types, once as prompt and once as error, so
// change them together.
constexpr texts::Text kTexts[] = {
    {"Tm1", u"Choisissez un fichier image, audio ou vidéo compatible avec Quicktime"},
    {"Tm2", u"Ajouter un lien vers un média sur le plan graphique"},
    {"Tm3", u"Vous ne pouvez importer que des fichiers image, son ou vidéo compatibles avec Quicktime !"},
    {"Tm4", u"Afficher le titre"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradMultimedia", kTexts};
    return table;
}

ORV_TEXT(Tm1)
ORV_TEXT(Tm2)
ORV_TEXT(Tm3)
ORV_TEXT(Tm4)

}  // namespace tradMultimedia

/*
 * Supplies the French wording shown when files linked to a project can't be found, from the
 * window's explanation to the question of where a file is.
 */
#include "texts/tradWinLien.h"

#include "texts/TextTable.h"

namespace tradWinLien {

namespace {

// The keys T1 to T4 also exist in tradWinMarqueur with other texts, so a key identifies a text
// only together with its module.
constexpr texts::ModuleId kId = texts::ModuleId::tradWinLien;

constexpr texts::Text kTexts[] = {
    {"T4", u"Liens cassés"},
    {"T1", u"Il semble que vous ayez déplacé les fichiers liés à ce projet ou le projet lui-même. Vous pouvez reconstruire les liens afin qu'ils fonctionnent correctement."},
    {"T2", u"Où se trouve le fichier ?"},
    {"T3", u"Situer un fichier manquant"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinLien", kTexts};
    return table;
}

ORV_TEXT(T4)
ORV_TEXT(T1)
ORV_TEXT(T2)
ORV_TEXT(T3)

}  // namespace tradWinLien

/*
 * Holds the French hints shown while cursors, polygons and curved shapes are being placed, as a
 * constant table that moduleTable() returns.
 */
#include "texts/tradWinInfo.h"

#include "texts/TextTable.h"

namespace tradWinInfo {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinInfo;

// Tcurseur2 names the c key, and Tpolygone1 and Tbezier name ESC; a change of those keys has to be
// made in these texts too.
constexpr texts::Text kTexts[] = {
    {"Tcurseur3", u"Positionnez le curseur sur le départ et réglez ses propriétés d'affichage."},
    {"Tcurseur1", u"Marquez les positions graphiques des curseurs sur la diapositive"},
    {"Tcurseur4", u"Aligner sur le 1er curseur de la ligne"},
    {"Tcurseur2", u"Lancez la lecture et marquez les positions temporelles des curseurs en appuyant sur la touche c."},
    {"Tpolygone1", u"Cliquez sur la touche ESC pour fermer le polygone"},
    {"Tbezier", u"Cliquez sur la touche ESC pour fermer la forme"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinInfo", kTexts};
    return table;
}

ORV_TEXT(Tcurseur3)
ORV_TEXT(Tcurseur1)
ORV_TEXT(Tcurseur4)
ORV_TEXT(Tcurseur2)
ORV_TEXT(Tpolygone1)
ORV_TEXT(Tbezier)

}  // namespace tradWinInfo

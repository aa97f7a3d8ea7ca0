/*
 * Holds the French announcement of a new version and the two answers to it, download or later, in
 * a constant table that moduleTable() returns.
 */
#include "texts/tradWinMAJ.h"

#include "texts/TextTable.h"

namespace tradWinMAJ {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinMAJ;

constexpr texts::Text kTexts[] = {
    {"Tmaj1", u"Une nouvelle version d'Orvalune est disponible"},
    {"Tmaj2", u"Télécharger"},
    {"Tmaj3", u"Plus tard"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinMAJ", kTexts};
    return table;
}

ORV_TEXT(Tmaj1)
ORV_TEXT(Tmaj2)
ORV_TEXT(Tmaj3)

}  // namespace tradWinMAJ

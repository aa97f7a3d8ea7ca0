/*
 * Holds the French texts of one dialog as a constant table of keys and strings, handed out by
 * moduleTable, with one ORV_TEXT line for each key.
 */
#include "texts/tradWinRapport.h"

#include "texts/TextTable.h"

namespace tradWinRapport {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinRapport;

constexpr texts::Text kTexts[] = {
    {"Tr1", u"Rapports de durée"},
    {"Tr2", u"Valeur"},
    {"Tr4", u"Valeur : nombre décimal entre 0 et 1.0, fraction de 1, 1/phi"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinRapport", kTexts};
    return table;
}

ORV_TEXT(Tr1)
ORV_TEXT(Tr2)
ORV_TEXT(Tr4)

}  // namespace tradWinRapport

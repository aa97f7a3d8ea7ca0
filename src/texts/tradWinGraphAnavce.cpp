/*
 * Holds the two French option labels of the chart dialog in a constant table, handed out by
 * moduleTable() and named again in the ORV_TEXT lines.
 */
#include "texts/tradWinGraphAnavce.h"

#include "texts/TextTable.h"

namespace tradWinGraphAnavce {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinGraphAnavce;

constexpr texts::Text kTexts[] = {
    {"Tg1", u"Inclure les annotations des calques"},
    {"Tg2", u"Inclure des fonctions"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinGraphAnavce", kTexts};
    return table;
}

ORV_TEXT(Tg1)
ORV_TEXT(Tg2)

}  // namespace tradWinGraphAnavce

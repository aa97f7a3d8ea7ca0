/*
 * Holds the single French word for stopping, in the same table form as modules with many texts.
 */
#include "texts/tradWinPE.h"

#include "texts/TextTable.h"

namespace tradWinPE {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinPE;

constexpr texts::Text kTexts[] = {
    {"Tarret", u"Arrêt"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinPE", kTexts};
    return table;
}

ORV_TEXT(Tarret)

}  // namespace tradWinPE

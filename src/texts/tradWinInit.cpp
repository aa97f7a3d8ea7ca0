/*
 * Holds the two French start-up messages, initialisation and clearing of temporary files, in a
 * constant table that moduleTable() returns by reference.
 */
#include "texts/tradWinInit.h"

#include "texts/TextTable.h"

namespace tradWinInit {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinInit;

constexpr texts::Text kTexts[] = {
    {"Tinit1", u"Initialisation"},
    {"Tinit3", u"Nettoyage des fichiers temporaires"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinInit", kTexts};
    return table;
}

ORV_TEXT(Tinit1)
ORV_TEXT(Tinit3)

}  // namespace tradWinInit

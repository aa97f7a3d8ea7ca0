#include "texts/tradMenuWinGen.h"

#include "texts/TextTable.h"

namespace tradMenuWinGen {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradMenuWinGen;

constexpr texts::Text kTexts[] = {
    {"Tn13", u"Page suivante"},
    {"Tn14", u"Page précédente"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradMenuWinGen", kTexts};
    return table;
}

ORV_TEXT(Tn13)
ORV_TEXT(Tn14)

}  // namespace tradMenuWinGen

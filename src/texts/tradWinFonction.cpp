#include "texts/tradWinFonction.h"

#include "texts/TextTable.h"

namespace tradWinFonction {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinFonction;

constexpr texts::Text kTexts[] = {
    {"Tf32", u"Divers"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinFonction", kTexts};
    return table;
}

ORV_TEXT(Tf32)

}  // namespace tradWinFonction

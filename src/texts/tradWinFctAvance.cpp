/*
 * Holds the French labels for the set-theory display options, as a keyed table with one function
 * name per row.
 */
#include "texts/tradWinFctAvance.h"

#include "texts/TextTable.h"

namespace tradWinFctAvance {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinFctAvance;

// The abbreviations SI and VI also appear in tradWinFonction's labels rf39 and tf40, so a change
// here belongs there too.
constexpr texts::Text kTexts[] = {
    {"tfa1", u"Théorie des ensembles : Propriétés d'affichage avancées"},
    {"tfa2", u"Ensemble de classes de hauteurs (ECH)"},
    {"tfa4", u"Classe de hauteurs (forme première) (FP)"},
    {"tfa6", u"Z-mate"},
    {"tfa7", u"Structure intervallique (SI)"},
    {"tfa8", u"Vecteur intervallique (VI)"},
    {"tfa9", u"Horloge des hauteurs"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinFctAvance", kTexts};
    return table;
}

ORV_TEXT(tfa1)
ORV_TEXT(tfa2)
ORV_TEXT(tfa4)
ORV_TEXT(tfa6)
ORV_TEXT(tfa7)
ORV_TEXT(tfa8)
ORV_TEXT(tfa9)

}  // namespace tradWinFctAvance

/*
 * Supplies the French sonogram-settings texts from a constant table reached through moduleTable,
 * with matching ORV_TEXT lines.
 */
#include "texts/tradWinSona.h"

#include "texts/TextTable.h"

namespace tradWinSona {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinSona;

// These Ts keys also occur in tradWinShortcut with other strings; the namespace keeps them apart.
constexpr texts::Text kTexts[] = {
    {"Ts1", u"Paramètres du sonagramme"},
    {"Ts2", u"Lancer le calcul"},
    {"Ts4", u"Limiter à"},
    {"Ts5", u"Fenêtrage"},
    {"Ts6", u"Paramètres avancés"},
    {"Ts7", u"Taille de la fenêtre"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinSona", kTexts};
    return table;
}

ORV_TEXT(Ts1)
ORV_TEXT(Ts2)
ORV_TEXT(Ts4)
ORV_TEXT(Ts5)
ORV_TEXT(Ts6)
ORV_TEXT(Ts7)

}  // namespace tradWinSona

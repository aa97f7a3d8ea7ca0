/*
 * Holds the French wording of the menu bar and toolbar entries as pairs of a key and a UTF-16
 * text. moduleTable() hands out the whole table under its module id, and each ORV_TEXT line after
 * it names one key, which is also the name of a function declared in the header.
 */
#include "texts/tradMenu.h"

#include "texts/TextTable.h"

namespace tradMenu {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradMenu;

constexpr texts::Text kTexts[] = {
    {"Tnouveau", u"Nouveau/Ouvrir"},
    {"Texporter", u"Exporter"},
    {"Taffichage", u"Affichage"},
    {"Tinterpolation", u"Interpolation"},
    {"Tbiblio", u"Bibliothèque"},
    {"TpleinEcran", u"Plein écran"},
    {"Tpreferences", u"Préférences"},
    {"Timage", u"Ajouter des images"},
    {"Tanalyse", u"Graphiques"},
    {"TMenuStop", u"Stop"},
    {"TMenuPause", u"Pause"},
    {"TbiblioImage", u"Bibliothèque d'images"},
    {"Tnav", u"Navigation"},
    {"Tplan1", u"Plan graphique"},
    {"Tplan3", u"Sonagramme"},
    {"Timprimer", u"Imprimer"},
};

}  // namespace

const texts::Module& moduleTable()
{
    // Static storage keeps the returned reference valid after the call ends.
    static constexpr texts::Module table{kId, "tradMenu", kTexts};
    return table;
}

ORV_TEXT(Tnouveau)
ORV_TEXT(Texporter)
ORV_TEXT(Taffichage)
ORV_TEXT(Tinterpolation)
ORV_TEXT(Tbiblio)
ORV_TEXT(TpleinEcran)
ORV_TEXT(Tpreferences)
ORV_TEXT(Timage)
ORV_TEXT(Tanalyse)
ORV_TEXT(TMenuStop)
ORV_TEXT(TMenuPause)
ORV_TEXT(TbiblioImage)
ORV_TEXT(Tnav)
ORV_TEXT(Tplan1)
ORV_TEXT(Tplan3)
ORV_TEXT(Timprimer)

}  // namespace tradMenu

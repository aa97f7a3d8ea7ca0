/*
 * Keeps the French shortcut descriptions in one constant table that moduleTable hands out, with an
 * ORV_TEXT line for each key in it.
 */
#include "texts/tradWinShortcut.h"

#include "texts/TextTable.h"

namespace tradWinShortcut {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinShortcut;

// The keys skip Ts2 and Ts10, so a key's number is not its row: Ts3 sits at index 1.
constexpr texts::Text kTexts[] = {
    {"Ts1", u"Démarrer/arrêter la lecture audio"},
    {"Ts3", u"Basculer en plein écran/fermer le plein écran"},
    {"Ts4", u"Déplacer un objet sélectionné sur le plan (curseur, annotation, fonction)"},
    {"Ts5", u"Naviguer entre les positions du curseur"},
    {"Ts6", u"Naviguer entre les marqueurs"},
    {"Ts7", u"Naviguer entre les diapositives ou entre les pages du sonagramme"},
    {"Ts8", u"espace"},
    {"Ts9", u"Retour au début"},
    {"Ts11", u"Bascule de l'affichage des diapositives au sonagramme"},
    {"Ts12", u"Bascule de l'affichage du sonagramme aux diapositives"},
};

}  // namespace

const texts::Module& moduleTable()
{
    // Static storage keeps the returned reference valid after the function ends.
    static constexpr texts::Module table{kId, "tradWinShortcut", kTexts};
    return table;
}

ORV_TEXT(Ts1)
ORV_TEXT(Ts3)
ORV_TEXT(Ts4)
ORV_TEXT(Ts5)
ORV_TEXT(Ts6)
ORV_TEXT(Ts7)
ORV_TEXT(Ts8)
ORV_TEXT(Ts9)
ORV_TEXT(Ts11)
ORV_TEXT(Ts12)

}  // namespace tradWinShortcut

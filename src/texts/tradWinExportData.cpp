/*
 * Holds the French captions of the data export, reached by key through the header's functions and
 * as a whole through moduleTable().
 */
#include "texts/tradWinExportData.h"

#include "texts/TextTable.h"

namespace tradWinExportData {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinExportData;

// Rows aren't sorted by key number: Te6 stands before Te5. Te5 and Te11 differ only in their
// brackets, four values (X,Y,L,H) against two (X,Y), so keep that part when rewording.
constexpr texts::Text kTexts[] = {
    {"Texp3", u"Choisissez un emplacement pour enregistrer le fichier"},
    {"Texp5", u"Séparateur"},
    {"Texp8", u"Calques"},
    {"Te2", u"Dates temporelles"},
    {"Te6", u"Types"},
    {"Te5", u"Tailles (X,Y,L,H)"},
    {"Te9", u"Catégorie"},
    {"Te11", u"Tailles (X,Y)"},
    {"Te12", u"Positions (X,Y)"},
    {"Te14", u"Zoom"},
    {"Te18", u"Taille de la bordure"},
    {"Te22", u"Taille du texte"},
    {"Te23", u"Texte gras"},
    {"Te24", u"Texte en italique"},
    {"Te25", u"Texte souligné"},
    {"Te27", u"Niveau"},
    {"Te28", u"Flèche : début"},
    {"Te29", u"Flèche : fin"},
    {"Te32", u"Type de liaison"},
    {"Te36", u"Note"},
};

}  // namespace

// The array size comes from the rows themselves, so adding one needs no count to be updated.
const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinExportData", kTexts};
    return table;
}

ORV_TEXT(Texp3)
ORV_TEXT(Texp5)
ORV_TEXT(Texp8)
ORV_TEXT(Te2)
ORV_TEXT(Te6)
ORV_TEXT(Te5)
ORV_TEXT(Te9)
ORV_TEXT(Te11)
ORV_TEXT(Te12)
ORV_TEXT(Te14)
ORV_TEXT(Te18)
ORV_TEXT(Te22)
ORV_TEXT(Te23)
ORV_TEXT(Te24)
ORV_TEXT(Te25)
ORV_TEXT(Te27)
ORV_TEXT(Te28)
ORV_TEXT(Te29)
ORV_TEXT(Te32)
ORV_TEXT(Te36)

}  // namespace tradWinExportData

/*
 * Holds the French texts of the analysis charts, from the popup rows to the save prompt. Each text
 * is reached by its key, while the charts' settings refer to popup rows by position, so two
 * separate rules apply: a key must keep its spelling, and a popup row must keep its place.
 * Rewording a text touches neither.
 */
#include "texts/tradWinAnalyse.h"

#include "texts/TextTable.h"

namespace tradWinAnalyse {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinAnalyse;

// Key numbers don't give positions. Counted from 0, the prompt Tg56 is chart type 0, Tg3 is 2 and
// Tg63 is 4, between Tg4 and Tg6. The values a series can plot run from Tg27 at 0 to Tg54 at 27,
// with the cursor values starting at 15 and the function values at 22. A value put between Tg41
// and Tg42 in the popup would push "Curseur : X" to 16, and a stored 15 would then mean the new
// value; one added after Tg54 shifts nothing.
constexpr texts::Text kTexts[] = {
    // Chart types, in the order of the chart-type popup (a row's position is the chart type).
    {"Tg56", u"Choisissez un type de graphique"},
    {"Tg2", u"Intervalles entre les curseurs"},
    {"Tg3", u"Graphique sur 2 axes"},
    {"Tg4", u"Structure"},
    {"Tg63", u"Diagramme formel"},
    {"Tg6", u"Tonalités par cycle de quinte"},
    {"Tg7", u"Vue synoptique"},
    // The six series of the two-axis chart, in popup order.
    {"Tg21", u"Graphique 1"},
    {"Tg22", u"Graphique 2"},
    {"Tg23", u"Graphique 3"},
    {"Tg24", u"Graphique 4"},
    {"Tg25", u"Graphique 5"},
    {"Tg26", u"Graphique 6"},
    // Values a series can plot, in popup order; a series stores the position, not the text.
    {"Tg27", u"Annotation : X"},
    {"Tg28", u"Annotation : Y"},
    {"Tg29", u"Annotation : largeur"},
    {"Tg30", u"Annotation : hauteur"},
    {"Tg31", u"Annotation : couleur fond"},
    {"Tg32", u"Annotation : couleur bord"},
    {"Tg33", u"Annotation : transparence"},
    {"Tg34", u"Annotation : durée"},
    {"Tg35", u"Annotation : taille bord"},
    {"Tg36", u"Annotation : arrondi"},
    {"Tg37", u"Annotation : taille texte"},
    {"Tg38", u"Annotation : flèche début"},
    {"Tg39", u"Annotation : flèche fin"},
    {"Tg40", u"Annotation : style trait"},
    {"Tg41", u"Annotation : type"},
    {"Tg42", u"Curseur : X"},
    {"Tg43", u"Curseur : Y"},
    {"Tg44", u"Curseur : largeur"},
    {"Tg45", u"Curseur : hauteur"},
    {"Tg46", u"Curseur : couleur"},
    {"Tg47", u"Curseur : transparence"},
    {"Tg48", u"Curseur : interpolation"},
    {"Tg49", u"Fonction : X"},
    {"Tg50", u"Fonction : Y"},
    {"Tg51", u"Fonction : type"},
    {"Tg52", u"Fonction : couleur"},
    {"Tg53", u"Fonction : couleur fond"},
    {"Tg54", u"Fonction : durée"},
    // Captions and labels of the charts page.
    {"Tg58", u"GRAPHIQUES"},
    {"Tg60", u"Valeurs à afficher"},
    {"Tg15", u"Axe Y"},
    {"Tg61", u"Sensibilité"},
    {"Tg59", u"Fonctions d'affichage avancées"},
    {"Tg62", u"Affichage du curseur"},
    {"Tg12", u"Trait"},
    {"Tg13", u"Nom des parties"},
    {"Tg14", u"Thématique"},
    {"Tg57", u"Revenir au plan graphique"},
    // The picture-save prompt and a printout title.
    {"Tg55", u"Choisissez un emplacement pour sauvegarder l'image"},
    {"Tg5", u"Plan tonal"},
};

}  // namespace

// Returns the table by const reference, so callers share one instance and can't alter it.
const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinAnalyse", kTexts};
    return table;
}

// Tg5 comes last because it is a printout title and not a chart type, despite its number.
ORV_TEXT(Tg56)
ORV_TEXT(Tg2)
ORV_TEXT(Tg3)
ORV_TEXT(Tg4)
ORV_TEXT(Tg63)
ORV_TEXT(Tg6)
ORV_TEXT(Tg7)
ORV_TEXT(Tg21)
ORV_TEXT(Tg22)
ORV_TEXT(Tg23)
ORV_TEXT(Tg24)
ORV_TEXT(Tg25)
ORV_TEXT(Tg26)
ORV_TEXT(Tg27)
ORV_TEXT(Tg28)
ORV_TEXT(Tg29)
ORV_TEXT(Tg30)
ORV_TEXT(Tg31)
ORV_TEXT(Tg32)
ORV_TEXT(Tg33)
ORV_TEXT(Tg34)
ORV_TEXT(Tg35)
ORV_TEXT(Tg36)
ORV_TEXT(Tg37)
ORV_TEXT(Tg38)
ORV_TEXT(Tg39)
ORV_TEXT(Tg40)
ORV_TEXT(Tg41)
ORV_TEXT(Tg42)
ORV_TEXT(Tg43)
ORV_TEXT(Tg44)
ORV_TEXT(Tg45)
ORV_TEXT(Tg46)
ORV_TEXT(Tg47)
ORV_TEXT(Tg48)
ORV_TEXT(Tg49)
ORV_TEXT(Tg50)
ORV_TEXT(Tg51)
ORV_TEXT(Tg52)
ORV_TEXT(Tg53)
ORV_TEXT(Tg54)
ORV_TEXT(Tg58)
ORV_TEXT(Tg60)
ORV_TEXT(Tg15)
ORV_TEXT(Tg61)
ORV_TEXT(Tg59)
ORV_TEXT(Tg62)
ORV_TEXT(Tg12)
ORV_TEXT(Tg13)
ORV_TEXT(Tg14)
ORV_TEXT(Tg57)
ORV_TEXT(Tg55)
ORV_TEXT(Tg5)

}  // namespace tradWinAnalyse

/*
 * Supplies the French wording of the preferences, from colours and defaults for new objects to the
 * sonogram settings. Rows are grouped by use rather than by number, and moduleTable() hands out
 * both groups as one table. The ORV_TEXT lines follow the order of the rows, which makes it easy
 * to compare the two lists after a change.
 */
#include "texts/tradWinPrefs.h"

#include "texts/TextTable.h"

namespace tradWinPrefs {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinPrefs;

// Tp53 stands before Tp41 because it belongs with the captions, so neither order nor number tells
// the group. Tp42 is the caption for quality, but its levels are Tp54, Tp55 and Tp56. Tp49, the
// default settings, sits among names of colour schemes such as Tp48 and Tp50, so a loop over that
// run would take it for a scheme. Tp36 promises that defaults return at the next launch, so it has
// to change if the reset ever acts at once.
constexpr texts::Text kTexts[] = {
    // Captions of the preferences window.
    {"Tp2", u"Couleur des sélections"},
    {"Tp4", u"Couleur de la tête de lecture"},
    {"Tp5", u"Couleur des diapositives"},
    {"Tp7", u"Afficher les annotations invisible en gris dans l'interface d'édition"},
    {"Tp8", u"Propriétés des nouvelles annotations"},
    {"Tp13", u"Couleur de la bordure"},
    {"Tp14", u"Couleur du texte"},
    {"Tp16", u"Vérifier les mises à jour au lancement du logiciel"},
    {"Tp20", u"Couleur des guides"},
    {"Tp22", u"N'afficher les interpolations de position et de taille du curseur que pendant la lecture"},
    {"Tp23", u"Indiquer par une icône lorsqu'une annotation contient une note"},
    {"Tp24", u"Copier la note lors de l'ajout d'une annotation dans la bibliothèque"},
    {"Tp27", u"Lors de l'ouverture d'un fichier, importation automatique de la bibliothèque"},
    {"Tp28", u"Afficher les fonctions liées aux annotations"},
    {"Tp32", u"Propriétés des nouveaux curseurs"},
    {"Tp33", u"Propriétés des nouveaux marqueurs"},
    {"Tp35", u"Propriétés des nouvelles diapositives"},
    {"Tp36", u"Réinitialiser les préférences (elles retrouveront leurs valeurs par défaut lors du prochain lancement du logiciel)"},
    {"Tp37", u"Afficher le nom sans transparence"},
    {"Tp39", u"Dans le cas d'un projet vidéo, affichage de la vidéo"},
    {"Tp53", u"Sonagramme : basculer automatiquement les annotations en affichage par page"},
    // Sonogram settings; five of them also serve the start window's sonogram page.
    {"Tp41", u"Type de fenêtre"},
    {"Tp42", u"Qualité"},
    {"Tp43", u"Gain"},
    {"Tp44", u"Durée de chaque page"},
    {"Tp46", u"Niveaux de gris"},
    {"Tp47", u"Classique"},
    {"Tp48", u"Feu"},
    {"Tp49", u"Réglages par défaut"},
    {"Tp50", u"Marine"},
    {"Tp51", u"Rouge"},
    {"Tp54", u"Basse qualité"},
    {"Tp55", u"Qualité normale"},
    {"Tp56", u"Haute qualité"},
    {"Tp58", u"Arc en ciel"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinPrefs", kTexts};
    return table;
}

ORV_TEXT(Tp2)
ORV_TEXT(Tp4)
ORV_TEXT(Tp5)
ORV_TEXT(Tp7)
ORV_TEXT(Tp8)
ORV_TEXT(Tp13)
ORV_TEXT(Tp14)
ORV_TEXT(Tp16)
ORV_TEXT(Tp20)
ORV_TEXT(Tp22)
ORV_TEXT(Tp23)
ORV_TEXT(Tp24)
ORV_TEXT(Tp27)
ORV_TEXT(Tp28)
ORV_TEXT(Tp32)
ORV_TEXT(Tp33)
ORV_TEXT(Tp35)
ORV_TEXT(Tp36)
ORV_TEXT(Tp37)
ORV_TEXT(Tp39)
ORV_TEXT(Tp53)
ORV_TEXT(Tp41)
ORV_TEXT(Tp42)
ORV_TEXT(Tp43)
ORV_TEXT(Tp44)
ORV_TEXT(Tp46)
ORV_TEXT(Tp47)
ORV_TEXT(Tp48)
ORV_TEXT(Tp49)
ORV_TEXT(Tp50)
ORV_TEXT(Tp51)
ORV_TEXT(Tp54)
ORV_TEXT(Tp55)
ORV_TEXT(Tp56)
ORV_TEXT(Tp58)

}  // namespace tradWinPrefs

/*
 * Supplies the French wording for importing single images, folders of images and PDF pages. Each
 * row of kTexts pairs a key with its text, and moduleTable() hands out the whole list together
 * with the module's id and name. The ORV_TEXT lines repeat the same keys, which are also the
 * function names in the header, so a new text needs a row, an ORV_TEXT line and a declaration.
 */
#include "texts/tradWinImage.h"

#include "texts/TextTable.h"

namespace tradWinImage {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinImage;

// Ti3 and Ti4 ask for the counts across and down that go with the cutting offered by Ti2. Ti14 and
// Ti15 are the two halves of one page range, so they have to read as a single phrase when
// reworded.
constexpr texts::Text kTexts[] = {
    {"Timage1", u"Choisissez un fichier image"},
    {"Timage2", u"Importation d'image"},
    {"Timage3", u"Choisissez un dossier contenant des images"},
    {"Timage4", u"Importation d'un dossier d'images"},
    {"Ti1", u"Importer tel quel"},
    {"Ti2", u"Importer et découper l'image"},
    {"Ti3", u"Nombre d'images en largeur"},
    {"Ti4", u"Nombre d'images en hauteur"},
    {"Ti5", u"Placer les images sur des diapositives"},
    {"Ti6", u"Importer une image"},
    {"Ti7", u"Importer un dossier contenant plusieurs images"},
    {"Ti8", u"Utiliser les diapositives déjà existantes"},
    {"Ti9", u"Positionnement des images"},
    {"Ti11", u"traitement de l'image "},
    {"Ti12", u"Fichier PDF"},
    {"Ti13", u"Importer toutes les pages"},
    {"Ti14", u"Importer de la page :"},
    {"Ti15", u"à la page :"},
    {"Ti17", u"Bibliothèques iPhoto"},
    {"Ti19", u"Choisir une image"},
    {"Ti21", u"Importer plusieurs images"},
    {"Ti22", u"Importer depuis iPhoto"},
    {"Ti23", u"Importer un PDF"},
    {"Ti24", u"Choisir un dossier"},
    {"Ti25", u"Ce n'est pas un fichier PDF !"},
    {"TpdfProtege", u"Ce fichier PDF demande un mot de passe : enregistrez-en une copie sans mot de passe pour l'importer."},
    {"Ti26", u"Ce fichier n'est pas une image !"},
    {"Tpdf", u"Choisissez un fichier PDF"},
    {"Ti28", u"Placer l'image sur une diapositive"},
    {"Ti29", u"Utiliser la première diapositive"},
    {"TlecPremierePage", u"Première page à importer"},
};

}  // namespace

const texts::Module& moduleTable()
{
    static constexpr texts::Module table{kId, "tradWinImage", kTexts};
    return table;
}

ORV_TEXT(Timage1)
ORV_TEXT(Timage2)
ORV_TEXT(Timage3)
ORV_TEXT(Timage4)
ORV_TEXT(Ti1)
ORV_TEXT(Ti2)
ORV_TEXT(Ti3)
ORV_TEXT(Ti4)
ORV_TEXT(Ti5)
ORV_TEXT(Ti6)
ORV_TEXT(Ti7)
ORV_TEXT(Ti8)
ORV_TEXT(Ti9)
ORV_TEXT(Ti11)
ORV_TEXT(Ti12)
ORV_TEXT(Ti13)
ORV_TEXT(Ti14)
ORV_TEXT(Ti15)
ORV_TEXT(Ti17)
ORV_TEXT(Ti19)
ORV_TEXT(Ti21)
ORV_TEXT(Ti22)
ORV_TEXT(Ti23)
ORV_TEXT(Ti24)
ORV_TEXT(Ti25)
ORV_TEXT(TpdfProtege)
ORV_TEXT(Ti26)
ORV_TEXT(Tpdf)
ORV_TEXT(Ti28)
ORV_TEXT(Ti29)
ORV_TEXT(TlecPremierePage)

}  // namespace tradWinImage

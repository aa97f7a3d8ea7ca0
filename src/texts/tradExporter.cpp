/*
 * Keeps the French texts of the export window in a table built at compile time and gives them out
 * in two ways. moduleTable() hands over the whole table with the module's id and name, while each
 * ORV_TEXT line stands for the function of one key, such as tradExporter::Tp6(). A key is spelt
 * the same in its row, in its ORV_TEXT line and in the header, so adding or renaming a text means
 * changing all three.
 */
#include "texts/tradExporter.h"

#include "texts/TextTable.h"

namespace tradExporter {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradExporter;

// The numbers in the keys have gaps (TE9 is followed by TE11): they are names, not positions in
// the array. TE16 and TE27 to TE29 spell out a film size and bit rates as fixed words, which have
// to be edited by hand if the export's own values change. TtempsRestant and Tsecondes have no
// space at their ends: joined bare around 12 they would read "Temps restant :12secondes".
constexpr texts::Text kTexts[] = {
    {"Tp6", u"Exportation en cours..."},
    {"TE1", u"Choisissez un emplacement pour sauvegarder le film"},
    {"TE2", u"Exportation"},
    {"TtempsRestant", u"Temps restant :"},
    {"Tsecondes", u"secondes"},
    {"TE4", u"Format"},
    {"TE5", u"Insérer une première page"},
    {"TE6", u"Aperçu de la première page"},
    {"Tpa3", u"Œuvre"},
    {"Tpa4", u"Compositeur"},
    {"Tpa5", u"Notes"},
    {"TE8", u"Convertir le son en AAC"},
    {"TE9", u"Conversion du fichier son en AAC"},
    {"TE11", u"Images"},
    {"TE12", u"Film Quicktime"},
    {"TE13", u"Film iPod vidéo"},
    {"TE14", u"Qualité vidéo"},
    {"TE15", u"L'image en cours d'affichage"},
    {"TE16", u"Ajouter le scénario (la taille du film sera de 800 x 750 pixels)"},
    {"TE17", u"Choisissez un emplacement pour sauvegarder les images"},
    {"TE20", u"Création de la piste vidéo"},
    {"TE21", u"Données en texte"},
    {"TE22", u"Flash"},
    {"TE27", u"Qualité normale (128kb/s)"},
    {"TE28", u"Bonne qualité (192kb/s)"},
    {"TE29", u"Haute qualité (256Kb/s)"},
    {"TE30", u"Conversion du fichier audio en MP3"},
    {"TE31", u"Diapositives : image"},
    {"TE32", u"Sonagramme : image"},
    {"TE33", u"Marqueurs : image"},
    {"TE34", u"Paramètres par défaut de l'animation Flash"},
    {"TE35", u"Couleur de la tête de lecture du sonagramme"},
    {"TE36", u"Mode d'affichage des annotations des diapositives"},
    {"TE37", u"Mode d'affichage des annotations du sonagramme"},
    {"TE38", u"Animation"},
    {"TE40", u"Par diapositives"},
    {"TE41", u"Par page"},
    {"TE42", u"Annotations du sonagramme"},
    {"TE43", u"Annotations des diapositives"},
    {"TE44", u"Eléments à inclure dans l'animation"},
    {"TE48", u"Fonctions musicales"},
    {"TE51", u"Création du fichier XML"},
    {"TE52", u"Fonctions des diapositives"},
    {"TE53", u"Fonctions du sonagramme"},
    {"TE54", u"Données en XML"},
    {"TE55", u"Données vers OpenMusic"},
    {"TE56", u"Données à exporter :"},
    {"TlecDansLaPiste", u"%1 : %2"},
};

}  // namespace

const texts::Module& moduleTable()
{
    // Static, so the reference returned stays valid after the call.
    static constexpr texts::Module table{kId, "tradExporter", kTexts};
    return table;
}

ORV_TEXT(Tp6)
ORV_TEXT(TE1)
ORV_TEXT(TE2)
ORV_TEXT(TtempsRestant)
ORV_TEXT(Tsecondes)
ORV_TEXT(TE4)
ORV_TEXT(TE5)
ORV_TEXT(TE6)
ORV_TEXT(Tpa3)
ORV_TEXT(Tpa4)
ORV_TEXT(Tpa5)
ORV_TEXT(TE8)
ORV_TEXT(TE9)
ORV_TEXT(TE11)
ORV_TEXT(TE12)
ORV_TEXT(TE13)
ORV_TEXT(TE14)
ORV_TEXT(TE15)
ORV_TEXT(TE16)
ORV_TEXT(TE17)
ORV_TEXT(TE20)
ORV_TEXT(TE21)
ORV_TEXT(TE22)
ORV_TEXT(TE27)
ORV_TEXT(TE28)
ORV_TEXT(TE29)
ORV_TEXT(TE30)
ORV_TEXT(TE31)
ORV_TEXT(TE32)
ORV_TEXT(TE33)
ORV_TEXT(TE34)
ORV_TEXT(TE35)
ORV_TEXT(TE36)
ORV_TEXT(TE37)
ORV_TEXT(TE38)
ORV_TEXT(TE40)
ORV_TEXT(TE41)
ORV_TEXT(TE42)
ORV_TEXT(TE43)
ORV_TEXT(TE44)
ORV_TEXT(TE48)
ORV_TEXT(TE51)
ORV_TEXT(TE52)
ORV_TEXT(TE53)
ORV_TEXT(TE54)
ORV_TEXT(TE55)
ORV_TEXT(TE56)
ORV_TEXT(TlecDansLaPiste)

}  // namespace tradExporter

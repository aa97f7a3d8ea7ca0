/*
 * Keeps the French texts that belong to no single window: button captions, questions, default
 * object names and the about box. The rows of kTexts pair a key with its text, moduleTable()
 * exposes them as one table under the module's id, and the ORV_TEXT lines give callers one
 * function per key. All the data is constexpr, so it is ready before any code runs and needs no
 * set-up call. The about box text is long enough to have an array of its own, which its row refers
 * to by name.
 */
#include "texts/tradGeneral.h"

#include "texts/TextTable.h"

namespace tradGeneral {

namespace {

// Must name the same module as the quoted string in moduleTable(); that string is plain text, to
// be kept in step by hand.
constexpr texts::ModuleId kId = texts::ModuleId::tradGeneral;

// The credits of the about box: one line per item, its address on the next, blocks apart.
constexpr char16_t kApropos[] =
    u"Orvalune\r"
    u"Analyse et annotation de la musique enregistrée\r"
    u"\r"
    u"Conception et développement : l'équipe Orvalune\r"
    u"contact@orvalune.example.org\r"
    u"\r"
    u"Environnement de développement : outils libres de compilation et de mise au point\r"
    u"https://orvalune.example.org/credits/developpement\r"
    u"\r"
    u"Services du système : fenêtres, fichiers, réseau et impression\r"
    u"https://orvalune.example.org/credits/systeme\r"
    u"\r"
    u"Curseurs et réglettes de l'interface\r"
    u"https://orvalune.example.org/credits/curseurs\r"
    u"\r"
    u"Puits de couleur et pipette\r"
    u"https://orvalune.example.org/credits/couleurs\r"
    u"\r"
    u"Boutons dessinés et boutons à bascule\r"
    u"https://orvalune.example.org/credits/boutons\r"
    u"\r"
    u"Champ de saisie du temps\r"
    u"https://orvalune.example.org/credits/temps\r"
    u"\r"
    u"Fenêtres et palettes flottantes\r"
    u"https://orvalune.example.org/credits/palettes\r"
    u"\r"
    u"Lecture et conversion des sons et des vidéos\r"
    u"https://orvalune.example.org/credits/media\r"
    u"\r"
    u"Transformée de Fourier rapide du sonagramme\r"
    u"https://orvalune.example.org/credits/sonagramme\r"
    u"\r"
    u"Base de données des projets\r"
    u"https://orvalune.example.org/credits/base\r"
    u"\r"
    u"Lecture et écriture des documents XML\r"
    u"https://orvalune.example.org/credits/xml\r"
    u"\r"
    u"Police de symboles musicaux (licence libre)\r"
    u"https://orvalune.example.org/credits/police\r"
    u"\r"
    u"Images libres de droits de la bibliothèque d'images\r"
    u"https://orvalune.example.org/credits/images\r"
    u"\r"
    u"Merci à toutes celles et à tous ceux qui ont essayé, corrigé et traduit Orvalune.\r"
    u"https://orvalune.example.org";

// Terreur, Tdiapo2 and Tmarqueur end in "n°" and hold no %1, so the number has to be appended:
// with 3, Tdiapo2 gives "Diapositive n°3", whereas QString::arg would find no place for it.
// Tapropos separates its lines with \r and has none after the last, so splitting it on \n would
// yield a single piece. The program's name is written out again in Tbog1, Tcopyright and kApropos;
// changing Tnom alone leaves those as they were. The screen size in Tavert1 is likewise fixed
// text, tied to no constant.
constexpr texts::Text kTexts[] = {
    {"Terreur", u"Erreur n°"},
    {"Tmodifier", u"Modifier"},
    {"Tchoisir", u"Choisir"},
    {"Tannuler", u"Annuler"},
    {"Tnom", u"Orvalune"},
    {"Tenregistrer", u"Enregistrer"},
    {"Tsupprimer", u"Supprimer"},
    {"TsansNom", u"Sans nom"},
    {"TentrezTexte", u"Entrez votre texte ici"},
    {"Tfermer", u"Fermer"},
    {"Teffacer", u"Effacer"},
    {"Timporter", u"Importer"},
    {"Tsuiv", u"Suivi des versions"},
    {"Tbog1", u"Il semble que Orvalune ait quitté inopinément, voulez-vous envoyer un rapport d'erreur au développeur ?"},
    {"Tbog2", u"Ce rapport d'erreur permettra d'améliorer les versions suivantes du logiciel."},
    {"Tbog3", u"Envoyer"},
    {"Tbog4", u"Ne pas envoyer"},
    {"Tcopie1", u"Choisissez un emplacement pour sauvegarder la copie du projet"},
    {"Tcopie2", u"Sauvegarder une copie du projet"},
    {"Tcopie", u"Copie des fichiers en cours..."},
    {"Tavert1", u"Ce logiciel ne peut fonctionner correctement que sur un ordinateur possédant un écran réglé sur 1024x768 pixels minimum. Veuillez régler votre écran et relancer le logiciel."},
    {"Tattente", u"Préparation de l'affichage en plein écran"},
    {"Tcontinuer", u"Continuer"},
    {"Tdonnees", u"Afficher les données"},
    {"Tdebug", u"Fenêtre de débogage"},
    {"Tarreter", u"Arrêter"},
    {"Toui", u"Oui"},
    {"Tnon", u"Non"},
    {"Tapropos", kApropos},
    {"Tdiapo2", u"Diapositive n°"},
    {"Tbulle", u"Texte de la bulle"},
    {"Tdessin", u"Dessin main libre"},
    {"Tliaison", u"Liaison"},
    {"Tligne", u"Ligne"},
    {"Tmarqueur", u"Marqueur n°"},
    {"Tmasque", u"Masque d'image"},
    {"Toval", u"Ovale"},
    {"Tpolygone", u"Polygone"},
    {"Trectangle", u"Rectangle"},
    {"Ttexte", u"Texte"},
    {"Tcopyright", u"Réalisé avec Orvalune - © 2008-2025 l'équipe Orvalune"},
    {"Tfeed1", u"Envoyer un rapport d'erreur"},
    {"Tfeed2", u"Le formulaire s'ouvre dans votre navigateur web ; sinon, cliquez sur son adresse ci-dessous."},
    {"Tajouter", u"Ajouter"},
    {"Tbezier", u"Bézier"},
    {"TlecDonneesTable", u"Données de la table"},
};

}  // namespace

const texts::Module& moduleTable()
{
    // Built from constants only, so it is initialized at compile time and can be asked for even
    // while other static objects are being constructed.
    static constexpr texts::Module table{kId, "tradGeneral", kTexts};
    return table;
}

ORV_TEXT(Terreur)
ORV_TEXT(Tmodifier)
ORV_TEXT(Tchoisir)
ORV_TEXT(Tannuler)
ORV_TEXT(Tnom)
ORV_TEXT(Tenregistrer)
ORV_TEXT(Tsupprimer)
ORV_TEXT(TsansNom)
ORV_TEXT(TentrezTexte)
ORV_TEXT(Tfermer)
ORV_TEXT(Teffacer)
ORV_TEXT(Timporter)
ORV_TEXT(Tsuiv)
ORV_TEXT(Tbog1)
ORV_TEXT(Tbog2)
ORV_TEXT(Tbog3)
ORV_TEXT(Tbog4)
ORV_TEXT(Tcopie1)
ORV_TEXT(Tcopie2)
ORV_TEXT(Tcopie)
ORV_TEXT(Tavert1)
ORV_TEXT(Tattente)
ORV_TEXT(Tcontinuer)
ORV_TEXT(Tdonnees)
ORV_TEXT(Tdebug)
ORV_TEXT(Tarreter)
ORV_TEXT(Toui)
ORV_TEXT(Tnon)
ORV_TEXT(Tapropos)
ORV_TEXT(Tdiapo2)
ORV_TEXT(Tbulle)
ORV_TEXT(Tdessin)
ORV_TEXT(Tliaison)
ORV_TEXT(Tligne)
ORV_TEXT(Tmarqueur)
ORV_TEXT(Tmasque)
ORV_TEXT(Toval)
ORV_TEXT(Tpolygone)
ORV_TEXT(Trectangle)
ORV_TEXT(Ttexte)
ORV_TEXT(Tcopyright)
ORV_TEXT(Tfeed1)
ORV_TEXT(Tfeed2)
ORV_TEXT(Tajouter)
ORV_TEXT(Tbezier)
ORV_TEXT(TlecDonneesTable)

}  // namespace tradGeneral

/*
 * Supplies the French wording for creating and opening a project: menu choices, file prompts,
 * progress steps and error messages. The constant table kTexts pairs each key with its text, and
 * moduleTable() hands it out with the module's id and name. The ORV_TEXT lines and the header list
 * the same keys, so renaming one means changing it in all three places.
 */
#include "texts/tradWinOpen.h"

#include "texts/TextTable.h"

namespace tradWinOpen {

namespace {

constexpr texts::ModuleId kId = texts::ModuleId::tradWinOpen;

// The development credit of the start window, above the version line.
constexpr char16_t kCopy[] = u"© l'équipe Orvalune";

// TnouveauProjet carries the .orvalune extension and so reads as a file name, while
// TnouveauProjet2 is the bare title; the two aren't interchangeable. The Tcrea steps belong to
// creation and the Touv steps to opening, where the numbers jump from Touv2 to Touv6, so a step
// count can't be derived from them. Tson7 speaks of the video file despite its prefix. In
// TalertNom the doubled backslash is one character at run time, so the user reads three forbidden
// characters: apostrophe, slash and backslash.
constexpr texts::Text kTexts[] = {
    {"TnouveauProjet", u"Nouveau projet.orvalune"},
    {"TouvrirProjet", u"Ouvrir un projet"},
    {"Tquitter", u"Quitter"},
    {"TcreationNouveau", u"Créer un nouveau projet"},
    {"Tchoisissez", u"Choisissez un emplacement pour le nouveau projet"},
    {"Tcreation", u"Création du nouveau projet en cours..."},
    {"Touverture", u"Ouverture du projet en cours..."},
    {"TchoixFichier", u"Chosissez un projet Orvalune"},
    {"TpasUnProjet", u"Ce dossier n'est pas un projet Orvalune : il ne contient pas de base de projet."},
    {"TchoixSon", u"Vous devez choisir un fichier son"},
    {"TcreationSon", u"Fichier son"},
    {"Tson1", u"Importez un fichier son"},
    {"Tson2", u"Selectionnez un fichier son sans l'importer"},
    {"Tson4", u"Le fichier son est introuvable ou ne correspond pas à celui du projet !"},
    {"Tcopy", kCopy},
    {"Tlogiciel", u"Logiciel d'aide à l'analyse musicale"},
    {"Tcrea1", u"Conversion du fichier son"},
    {"Tcrea2", u"Création des fichiers"},
    {"Tcrea3", u"Importation du fichier son"},
    {"Tcrea4", u"Calcul de la forme d'onde"},
    {"Tcrea5", u"Création de la forme d'onde"},
    {"Tcrea6", u"Création des derniers fichiers"},
    {"Touv1", u"Chargement du fichier son"},
    {"Touv2", u"Chargement des fichiers"},
    {"Touv6", u"Chargement des images"},
    {"Touv7", u"Création des images de fond"},
    {"Touv9", u"Création des annotations"},
    {"Titunes", u"Accéder aux bibliothèques iTunes"},
    {"Tlire", u"Lire sans importer"},
    {"Tml21", u"Nom du projet"},
    {"Tml22", u"Liste des fichiers liés au projet"},
    {"TitunesImport", u"Importer un fichier son depuis iTunes"},
    {"Tv1", u"Ce fichier vidéo ne peut être importé"},
    {"Tv4", u"Créer un projet à partir d'une vidéo"},
    {"Tv5", u"Lire les fichiers sans les importer dans le projet"},
    {"Tv6", u"Piste vidéo"},
    {"Tv7", u"Piste audio"},
    {"Tv9", u"Utiliser le fichier son de la vidéo"},
    {"Tv10", u"Choisissez un autre fichier son"},
    {"Tv12", u"Importer les fichiers dans le projet"},
    {"TnouveauVideo", u"Nouveau projet vidéo"},
    {"TlecChoisirImport", u"Choisir le fichier son à importer"},
    {"TlecChoisirLien", u"Choisir le fichier son sans l'importer"},
    {"TchoixVideo", u"Vous devez choisir un fichier vidéo"},
    {"Tson7", u"Le fichier vidéo est introuvable !"},
    {"TalertDuree", u"Attention, la durée du fichier son est différente de celle du fichier vidéo !"},
    {"TalertNom", u"Le nom du fichier ne peut contenir les caractères : ', / et \\"},
    {"TsonaCalcul", u"Calculer le sonagramme"},
    {"TnouveauProjet2", u"Nouveau projet"},
    {"TlecProjetsRecents", u"Projets récents"},
};

}  // namespace

// Every text module defines a function of this name; the enclosing namespace is what keeps them
// from clashing at link time.
const texts::Module& moduleTable()
{
    // Being static, the table outlives the call, which is what makes returning a reference valid;
    // being constexpr, it is built at compile time and doesn't depend on the order of start-up
    // code.
    static constexpr texts::Module table{kId, "tradWinOpen", kTexts};
    return table;
}

ORV_TEXT(TnouveauProjet)
ORV_TEXT(TouvrirProjet)
ORV_TEXT(Tquitter)
ORV_TEXT(TcreationNouveau)
ORV_TEXT(Tchoisissez)
ORV_TEXT(Tcreation)
ORV_TEXT(Touverture)
ORV_TEXT(TchoixFichier)
ORV_TEXT(TpasUnProjet)
ORV_TEXT(TchoixSon)
ORV_TEXT(TcreationSon)
ORV_TEXT(Tson1)
ORV_TEXT(Tson2)
ORV_TEXT(Tson4)
ORV_TEXT(Tcopy)
ORV_TEXT(Tlogiciel)
ORV_TEXT(Tcrea1)
ORV_TEXT(Tcrea2)
ORV_TEXT(Tcrea3)
ORV_TEXT(Tcrea4)
ORV_TEXT(Tcrea5)
ORV_TEXT(Tcrea6)
ORV_TEXT(Touv1)
ORV_TEXT(Touv2)
ORV_TEXT(Touv6)
ORV_TEXT(Touv7)
ORV_TEXT(Touv9)
ORV_TEXT(Titunes)
ORV_TEXT(Tlire)
ORV_TEXT(Tml21)
ORV_TEXT(Tml22)
ORV_TEXT(TitunesImport)
ORV_TEXT(Tv1)
ORV_TEXT(Tv4)
ORV_TEXT(Tv5)
ORV_TEXT(Tv6)
ORV_TEXT(Tv7)
ORV_TEXT(Tv9)
ORV_TEXT(Tv10)
ORV_TEXT(Tv12)
ORV_TEXT(TnouveauVideo)
ORV_TEXT(TlecChoisirImport)
ORV_TEXT(TlecChoisirLien)
ORV_TEXT(TchoixVideo)
ORV_TEXT(Tson7)
ORV_TEXT(TalertDuree)
ORV_TEXT(TalertNom)
ORV_TEXT(TsonaCalcul)
ORV_TEXT(TnouveauProjet2)
ORV_TEXT(TlecProjetsRecents)

}  // namespace tradWinOpen

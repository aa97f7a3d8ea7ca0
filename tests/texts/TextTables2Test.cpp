// Every text of the remaining tables with its French default, by key and by accessor, and the shape of the
// whole set.

#include "ExpectedTexts.h"
#include "texts/TextTable.h"
#include "texts/Texts.h"
#include "texts/tradCalque.h"
#include "texts/tradExporter.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradMultimedia.h"
#include "texts/tradWinAnalyse.h"
#include "texts/tradWinCateBiblio.h"
#include "texts/tradWinEspace.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinFctAvance.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGraphAnavce.h"
#include "texts/tradWinImage.h"
#include "texts/tradWinInfo.h"
#include "texts/tradWinInit.h"
#include "texts/tradWinLien.h"
#include "texts/tradWinOpen.h"
#include "texts/tradWinPE.h"
#include "texts/tradWinPrefs.h"
#include "texts/tradWinRapport.h"
#include "texts/tradWinShortcut.h"
#include "texts/tradWinSona.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

using textstest::Expected;

// One row per text: the key, its French default and the accessor that must give the same answer. A
// null default, as for Tcopy and TpdfProtege, states no wording here; the traits of Tcopy are
// checked further down instead. The rows are grouped by module for reading, and their order is not
// the order of texts::allKeys(). The literals hold the exact characters, blanks at the end
// included, so an editor that trims or replaces characters inside them changes what the tests
// demand.
const Expected kExpected[] = {
    // tradWinOpen
    {"tradWinOpen.TnouveauProjet", "Nouveau projet.orvalune", &tradWinOpen::TnouveauProjet},
    {"tradWinOpen.TouvrirProjet", "Ouvrir un projet", &tradWinOpen::TouvrirProjet},
    {"tradWinOpen.Tquitter", "Quitter", &tradWinOpen::Tquitter},
    {"tradWinOpen.TcreationNouveau", "Créer un nouveau projet", &tradWinOpen::TcreationNouveau},
    {"tradWinOpen.Tchoisissez", "Choisissez un emplacement pour le nouveau projet", &tradWinOpen::Tchoisissez},
    {"tradWinOpen.Tcreation", "Création du nouveau projet en cours...", &tradWinOpen::Tcreation},
    {"tradWinOpen.Touverture", "Ouverture du projet en cours...", &tradWinOpen::Touverture},
    {"tradWinOpen.TchoixFichier", "Chosissez un projet Orvalune", &tradWinOpen::TchoixFichier},
    {"tradWinOpen.TpasUnProjet", "Ce dossier n'est pas un projet Orvalune : il ne contient pas de base de projet.",
     &tradWinOpen::TpasUnProjet},
    {"tradWinOpen.TchoixSon", "Vous devez choisir un fichier son", &tradWinOpen::TchoixSon},
    {"tradWinOpen.TcreationSon", "Fichier son", &tradWinOpen::TcreationSon},
    {"tradWinOpen.Tson1", "Importez un fichier son", &tradWinOpen::Tson1},
    {"tradWinOpen.Tson2", "Selectionnez un fichier son sans l'importer", &tradWinOpen::Tson2},
    {"tradWinOpen.Tson4", "Le fichier son est introuvable ou ne correspond pas à celui du projet !", &tradWinOpen::Tson4},
    {"tradWinOpen.Tcopy", nullptr, &tradWinOpen::Tcopy},
    {"tradWinOpen.Tlogiciel", "Logiciel d'aide à l'analyse musicale", &tradWinOpen::Tlogiciel},
    {"tradWinOpen.Tcrea1", "Conversion du fichier son", &tradWinOpen::Tcrea1},
    {"tradWinOpen.Tcrea2", "Création des fichiers", &tradWinOpen::Tcrea2},
    {"tradWinOpen.Tcrea3", "Importation du fichier son", &tradWinOpen::Tcrea3},
    {"tradWinOpen.Tcrea4", "Calcul de la forme d'onde", &tradWinOpen::Tcrea4},
    {"tradWinOpen.Tcrea5", "Création de la forme d'onde", &tradWinOpen::Tcrea5},
    {"tradWinOpen.Tcrea6", "Création des derniers fichiers", &tradWinOpen::Tcrea6},
    {"tradWinOpen.Touv1", "Chargement du fichier son", &tradWinOpen::Touv1},
    {"tradWinOpen.Touv2", "Chargement des fichiers", &tradWinOpen::Touv2},
    {"tradWinOpen.Touv6", "Chargement des images", &tradWinOpen::Touv6},
    {"tradWinOpen.Touv7", "Création des images de fond", &tradWinOpen::Touv7},
    {"tradWinOpen.Touv9", "Création des annotations", &tradWinOpen::Touv9},
    {"tradWinOpen.Titunes", "Accéder aux bibliothèques iTunes", &tradWinOpen::Titunes},
    {"tradWinOpen.Tlire", "Lire sans importer", &tradWinOpen::Tlire},
    {"tradWinOpen.Tml21", "Nom du projet", &tradWinOpen::Tml21},
    {"tradWinOpen.Tml22", "Liste des fichiers liés au projet", &tradWinOpen::Tml22},
    {"tradWinOpen.TitunesImport", "Importer un fichier son depuis iTunes", &tradWinOpen::TitunesImport},
    {"tradWinOpen.Tv1", "Ce fichier vidéo ne peut être importé", &tradWinOpen::Tv1},
    {"tradWinOpen.Tv4", "Créer un projet à partir d'une vidéo", &tradWinOpen::Tv4},
    {"tradWinOpen.Tv5", "Lire les fichiers sans les importer dans le projet", &tradWinOpen::Tv5},
    {"tradWinOpen.Tv6", "Piste vidéo", &tradWinOpen::Tv6},
    {"tradWinOpen.Tv7", "Piste audio", &tradWinOpen::Tv7},
    {"tradWinOpen.Tv9", "Utiliser le fichier son de la vidéo", &tradWinOpen::Tv9},
    {"tradWinOpen.Tv10", "Choisissez un autre fichier son", &tradWinOpen::Tv10},
    {"tradWinOpen.Tv12", "Importer les fichiers dans le projet", &tradWinOpen::Tv12},
    {"tradWinOpen.TnouveauVideo", "Nouveau projet vidéo", &tradWinOpen::TnouveauVideo},
    {"tradWinOpen.TlecChoisirImport", "Choisir le fichier son à importer", &tradWinOpen::TlecChoisirImport},
    {"tradWinOpen.TlecChoisirLien", "Choisir le fichier son sans l'importer", &tradWinOpen::TlecChoisirLien},
    {"tradWinOpen.TchoixVideo", "Vous devez choisir un fichier vidéo", &tradWinOpen::TchoixVideo},
    {"tradWinOpen.Tson7", "Le fichier vidéo est introuvable !", &tradWinOpen::Tson7},
    {"tradWinOpen.TalertDuree", "Attention, la durée du fichier son est différente de celle du fichier vidéo !", &tradWinOpen::TalertDuree},
    {"tradWinOpen.TalertNom", "Le nom du fichier ne peut contenir les caractères : ', / et \\", &tradWinOpen::TalertNom},
    {"tradWinOpen.TsonaCalcul", "Calculer le sonagramme", &tradWinOpen::TsonaCalcul},
    {"tradWinOpen.TnouveauProjet2", "Nouveau projet", &tradWinOpen::TnouveauProjet2},
    {"tradWinOpen.TlecProjetsRecents", "Projets récents", &tradWinOpen::TlecProjetsRecents},

    // tradExporter
    {"tradExporter.Tp6", "Exportation en cours...", &tradExporter::Tp6},
    {"tradExporter.TE1", "Choisissez un emplacement pour sauvegarder le film", &tradExporter::TE1},
    {"tradExporter.TE2", "Exportation", &tradExporter::TE2},
    {"tradExporter.TtempsRestant", "Temps restant :", &tradExporter::TtempsRestant},
    {"tradExporter.Tsecondes", "secondes", &tradExporter::Tsecondes},
    {"tradExporter.TE4", "Format", &tradExporter::TE4},
    {"tradExporter.TE5", "Insérer une première page", &tradExporter::TE5},
    {"tradExporter.TE6", "Aperçu de la première page", &tradExporter::TE6},
    {"tradExporter.Tpa3", "Œuvre", &tradExporter::Tpa3},
    {"tradExporter.Tpa4", "Compositeur", &tradExporter::Tpa4},
    {"tradExporter.Tpa5", "Notes", &tradExporter::Tpa5},
    {"tradExporter.TE8", "Convertir le son en AAC", &tradExporter::TE8},
    {"tradExporter.TE9", "Conversion du fichier son en AAC", &tradExporter::TE9},
    {"tradExporter.TE11", "Images", &tradExporter::TE11},
    {"tradExporter.TE12", "Film Quicktime", &tradExporter::TE12},
    {"tradExporter.TE13", "Film iPod vidéo", &tradExporter::TE13},
    {"tradExporter.TE14", "Qualité vidéo", &tradExporter::TE14},
    {"tradExporter.TE15", "L'image en cours d'affichage", &tradExporter::TE15},
    {"tradExporter.TE16", "Ajouter le scénario (la taille du film sera de 800 x 750 pixels)", &tradExporter::TE16},
    {"tradExporter.TE17", "Choisissez un emplacement pour sauvegarder les images", &tradExporter::TE17},
    {"tradExporter.TE20", "Création de la piste vidéo", &tradExporter::TE20},
    {"tradExporter.TE21", "Données en texte", &tradExporter::TE21},
    {"tradExporter.TE22", "Flash", &tradExporter::TE22},
    {"tradExporter.TE27", "Qualité normale (128kb/s)", &tradExporter::TE27},
    {"tradExporter.TE28", "Bonne qualité (192kb/s)", &tradExporter::TE28},
    {"tradExporter.TE29", "Haute qualité (256Kb/s)", &tradExporter::TE29},
    {"tradExporter.TE30", "Conversion du fichier audio en MP3", &tradExporter::TE30},
    {"tradExporter.TE31", "Diapositives : image", &tradExporter::TE31},
    {"tradExporter.TE32", "Sonagramme : image", &tradExporter::TE32},
    {"tradExporter.TE33", "Marqueurs : image", &tradExporter::TE33},
    {"tradExporter.TE34", "Paramètres par défaut de l'animation Flash", &tradExporter::TE34},
    {"tradExporter.TE35", "Couleur de la tête de lecture du sonagramme", &tradExporter::TE35},
    {"tradExporter.TE36", "Mode d'affichage des annotations des diapositives", &tradExporter::TE36},
    {"tradExporter.TE37", "Mode d'affichage des annotations du sonagramme", &tradExporter::TE37},
    {"tradExporter.TE38", "Animation", &tradExporter::TE38},
    {"tradExporter.TE40", "Par diapositives", &tradExporter::TE40},
    {"tradExporter.TE41", "Par page", &tradExporter::TE41},
    {"tradExporter.TE42", "Annotations du sonagramme", &tradExporter::TE42},
    {"tradExporter.TE43", "Annotations des diapositives", &tradExporter::TE43},
    {"tradExporter.TE44", "Eléments à inclure dans l'animation", &tradExporter::TE44},
    {"tradExporter.TE48", "Fonctions musicales", &tradExporter::TE48},
    {"tradExporter.TE51", "Création du fichier XML", &tradExporter::TE51},
    {"tradExporter.TE52", "Fonctions des diapositives", &tradExporter::TE52},
    {"tradExporter.TE53", "Fonctions du sonagramme", &tradExporter::TE53},
    {"tradExporter.TE54", "Données en XML", &tradExporter::TE54},
    {"tradExporter.TE55", "Données vers OpenMusic", &tradExporter::TE55},
    {"tradExporter.TE56", "Données à exporter :", &tradExporter::TE56},
    {"tradExporter.TlecDansLaPiste", "%1 : %2", &tradExporter::TlecDansLaPiste},

    // tradWinExportData
    {"tradWinExportData.Texp3", "Choisissez un emplacement pour enregistrer le fichier", &tradWinExportData::Texp3},
    {"tradWinExportData.Texp5", "Séparateur", &tradWinExportData::Texp5},
    {"tradWinExportData.Texp8", "Calques", &tradWinExportData::Texp8},
    {"tradWinExportData.Te2", "Dates temporelles", &tradWinExportData::Te2},
    {"tradWinExportData.Te6", "Types", &tradWinExportData::Te6},
    {"tradWinExportData.Te5", "Tailles (X,Y,L,H)", &tradWinExportData::Te5},
    {"tradWinExportData.Te9", "Catégorie", &tradWinExportData::Te9},
    {"tradWinExportData.Te11", "Tailles (X,Y)", &tradWinExportData::Te11},
    {"tradWinExportData.Te12", "Positions (X,Y)", &tradWinExportData::Te12},
    {"tradWinExportData.Te14", "Zoom", &tradWinExportData::Te14},
    {"tradWinExportData.Te18", "Taille de la bordure", &tradWinExportData::Te18},
    {"tradWinExportData.Te22", "Taille du texte", &tradWinExportData::Te22},
    {"tradWinExportData.Te23", "Texte gras", &tradWinExportData::Te23},
    {"tradWinExportData.Te24", "Texte en italique", &tradWinExportData::Te24},
    {"tradWinExportData.Te25", "Texte souligné", &tradWinExportData::Te25},
    {"tradWinExportData.Te27", "Niveau", &tradWinExportData::Te27},
    {"tradWinExportData.Te28", "Flèche : début", &tradWinExportData::Te28},
    {"tradWinExportData.Te29", "Flèche : fin", &tradWinExportData::Te29},
    {"tradWinExportData.Te32", "Type de liaison", &tradWinExportData::Te32},
    {"tradWinExportData.Te36", "Note", &tradWinExportData::Te36},

    // tradMenuWinGen
    {"tradMenuWinGen.Tapropos", "À propos d'Orvalune", &tradMenuWinGen::Tapropos},
    {"tradMenuWinGen.Tss", "Enregistrer sous", &tradMenuWinGen::Tss},
    {"tradMenuWinGen.tf3", "Exporter l'animation", &tradMenuWinGen::tf3},
    {"tradMenuWinGen.tf8", "Exporter le graphique", &tradMenuWinGen::tf8},
    {"tradMenuWinGen.Tedition", "Edition", &tradMenuWinGen::Tedition},
    {"tradMenuWinGen.Te4", "Rétablir", &tradMenuWinGen::Te4},
    {"tradMenuWinGen.Tcopier", "Copier", &tradMenuWinGen::Tcopier},
    {"tradMenuWinGen.Tcoller", "Coller", &tradMenuWinGen::Tcoller},
    {"tradMenuWinGen.Te1", "Insérer une diapositive", &tradMenuWinGen::Te1},
    {"tradMenuWinGen.Te5", "Insérer un curseur", &tradMenuWinGen::Te5},
    {"tradMenuWinGen.Tcurs2", "Activer le curseur rapide", &tradMenuWinGen::Tcurs2},
    {"tradMenuWinGen.Te2", "Insérer un marqueur", &tradMenuWinGen::Te2},
    {"tradMenuWinGen.Tmr", "Modifier les rapports de durée", &tradMenuWinGen::Tmr},
    {"tradMenuWinGen.TajBiblio", "Ajouter à la bibliothèque", &tradMenuWinGen::TajBiblio},
    {"tradMenuWinGen.TimportBiblio", "Importer la bibliothèque d'un projet…", &tradMenuWinGen::TimportBiblio},
    {"tradMenuWinGen.Tn1", "Lecture", &tradMenuWinGen::Tn1},
    {"tradMenuWinGen.Tgoto1", "Afficher le curseur", &tradMenuWinGen::Tgoto1},
    {"tradMenuWinGen.TmarqueurEC", "Afficher le marqueur en cours", &tradMenuWinGen::TmarqueurEC},
    {"tradMenuWinGen.Taff7", "Masquer les marqueurs", &tradMenuWinGen::Taff7},
    {"tradMenuWinGen.Taff20", "Fonctions sans étiquette", &tradMenuWinGen::Taff20},
    {"tradMenuWinGen.Taff19", "Afficher les annotations jusqu'à la fin", &tradMenuWinGen::Taff19},
    {"tradMenuWinGen.Taff13", "Masquer les curseurs", &tradMenuWinGen::Taff13},
    {"tradMenuWinGen.Taff15", "Masquer les images de fond", &tradMenuWinGen::Taff15},
    {"tradMenuWinGen.Text1", "Activer la sélection d'un extrait", &tradMenuWinGen::Text1},
    {"tradMenuWinGen.Tinterpo", "Interpolation du curseur", &tradMenuWinGen::Tinterpo},
    {"tradMenuWinGen.Tg2", "Afficher les guides", &tradMenuWinGen::Tg2},
    {"tradMenuWinGen.Tg4", "Supprimer les guides", &tradMenuWinGen::Tg4},
    {"tradMenuWinGen.Tinfo", "Informations sur le fichier", &tradMenuWinGen::Tinfo},
    {"tradMenuWinGen.Tm1", "Images de fond", &tradMenuWinGen::Tm1},
    {"tradMenuWinGen.Taff5", "Passer en plein écran", &tradMenuWinGen::Taff5},
    {"tradMenuWinGen.Tmovie", "Fenêtre vidéo", &tradMenuWinGen::Tmovie},
    {"tradMenuWinGen.Tres1", "Ressources", &tradMenuWinGen::Tres1},
    {"tradMenuWinGen.Tres2", "Partitions gratuites en PDF", &tradMenuWinGen::Tres2},
    {"tradMenuWinGen.Tres3", "Fichiers mp3 gratuits", &tradMenuWinGen::Tres3},
    {"tradMenuWinGen.Taide", "Aide", &tradMenuWinGen::Taide},
    {"tradMenuWinGen.Tmanuel", "Manuel", &tradMenuWinGen::Tmanuel},
    {"tradMenuWinGen.Taide2", "Nouveautés de cette version", &tradMenuWinGen::Taide2},
    {"tradMenuWinGen.Traccourcis", "Raccourcis clavier", &tradMenuWinGen::Traccourcis},
    {"tradMenuWinGen.Tsite", "Site Internet", &tradMenuWinGen::Tsite},
    {"tradMenuWinGen.Tdidact", "Didacticiel vidéo", &tradMenuWinGen::Tdidact},
    {"tradMenuWinGen.Taff6", "Afficher les marqueurs", &tradMenuWinGen::Taff6},
    {"tradMenuWinGen.Taff8", "Afficher les fonctions", &tradMenuWinGen::Taff8},
    {"tradMenuWinGen.Taff9", "Masquer les fonctions", &tradMenuWinGen::Taff9},
    {"tradMenuWinGen.Taff10", "Afficher les annotations", &tradMenuWinGen::Taff10},
    {"tradMenuWinGen.Taff11", "Masquer les annotations", &tradMenuWinGen::Taff11},
    {"tradMenuWinGen.Taff16", "Afficher toutes les annotations", &tradMenuWinGen::Taff16},
    {"tradMenuWinGen.Taff12", "Afficher les curseurs", &tradMenuWinGen::Taff12},
    {"tradMenuWinGen.Taff14", "Afficher les images de fond", &tradMenuWinGen::Taff14},
    {"tradMenuWinGen.Tg3", "Masquer les guides", &tradMenuWinGen::Tg3},
    {"tradMenuWinGen.Text2", "Désactiver la sélection d'un extrait", &tradMenuWinGen::Text2},
    {"tradMenuWinGen.Tn13", "Page suivante", &tradMenuWinGen::Tn13},
    {"tradMenuWinGen.Tn14", "Page précédente", &tradMenuWinGen::Tn14},
    {"tradMenuWinGen.TenrSousMessage", "Le fichier son et l'ensemble des fichiers liés (marqueurs) seront intégrés à cette copie. Les fichiers liés ne doivent pas avoir le même nom.", &tradMenuWinGen::TenrSousMessage},
    {"tradMenuWinGen.Timport2", "Ce fichier n'est pas celui d'un projet Orvalune !", &tradMenuWinGen::Timport2},
    {"tradMenuWinGen.TsupprAvert", "Voulez-vous réellement supprimer toutes les annotations de la diapositive ?", &tradMenuWinGen::TsupprAvert},
    {"tradMenuWinGen.TcouperNon", "Ne pas supprimer", &tradMenuWinGen::TcouperNon},
    {"tradMenuWinGen.Tf4", "Exporter les données", &tradMenuWinGen::Tf4},

    // tradWinAnalyse
    {"tradWinAnalyse.Tg56", "Choisissez un type de graphique", &tradWinAnalyse::Tg56},
    {"tradWinAnalyse.Tg2", "Intervalles entre les curseurs", &tradWinAnalyse::Tg2},
    {"tradWinAnalyse.Tg3", "Graphique sur 2 axes", &tradWinAnalyse::Tg3},
    {"tradWinAnalyse.Tg4", "Structure", &tradWinAnalyse::Tg4},
    {"tradWinAnalyse.Tg63", "Diagramme formel", &tradWinAnalyse::Tg63},
    {"tradWinAnalyse.Tg6", "Tonalités par cycle de quinte", &tradWinAnalyse::Tg6},
    {"tradWinAnalyse.Tg7", "Vue synoptique", &tradWinAnalyse::Tg7},
    {"tradWinAnalyse.Tg21", "Graphique 1", &tradWinAnalyse::Tg21},
    {"tradWinAnalyse.Tg22", "Graphique 2", &tradWinAnalyse::Tg22},
    {"tradWinAnalyse.Tg23", "Graphique 3", &tradWinAnalyse::Tg23},
    {"tradWinAnalyse.Tg24", "Graphique 4", &tradWinAnalyse::Tg24},
    {"tradWinAnalyse.Tg25", "Graphique 5", &tradWinAnalyse::Tg25},
    {"tradWinAnalyse.Tg26", "Graphique 6", &tradWinAnalyse::Tg26},
    {"tradWinAnalyse.Tg27", "Annotation : X", &tradWinAnalyse::Tg27},
    {"tradWinAnalyse.Tg28", "Annotation : Y", &tradWinAnalyse::Tg28},
    {"tradWinAnalyse.Tg29", "Annotation : largeur", &tradWinAnalyse::Tg29},
    {"tradWinAnalyse.Tg30", "Annotation : hauteur", &tradWinAnalyse::Tg30},
    {"tradWinAnalyse.Tg31", "Annotation : couleur fond", &tradWinAnalyse::Tg31},
    {"tradWinAnalyse.Tg32", "Annotation : couleur bord", &tradWinAnalyse::Tg32},
    {"tradWinAnalyse.Tg33", "Annotation : transparence", &tradWinAnalyse::Tg33},
    {"tradWinAnalyse.Tg34", "Annotation : durée", &tradWinAnalyse::Tg34},
    {"tradWinAnalyse.Tg35", "Annotation : taille bord", &tradWinAnalyse::Tg35},
    {"tradWinAnalyse.Tg36", "Annotation : arrondi", &tradWinAnalyse::Tg36},
    {"tradWinAnalyse.Tg37", "Annotation : taille texte", &tradWinAnalyse::Tg37},
    {"tradWinAnalyse.Tg38", "Annotation : flèche début", &tradWinAnalyse::Tg38},
    {"tradWinAnalyse.Tg39", "Annotation : flèche fin", &tradWinAnalyse::Tg39},
    {"tradWinAnalyse.Tg40", "Annotation : style trait", &tradWinAnalyse::Tg40},
    {"tradWinAnalyse.Tg41", "Annotation : type", &tradWinAnalyse::Tg41},
    {"tradWinAnalyse.Tg42", "Curseur : X", &tradWinAnalyse::Tg42},
    {"tradWinAnalyse.Tg43", "Curseur : Y", &tradWinAnalyse::Tg43},
    {"tradWinAnalyse.Tg44", "Curseur : largeur", &tradWinAnalyse::Tg44},
    {"tradWinAnalyse.Tg45", "Curseur : hauteur", &tradWinAnalyse::Tg45},
    {"tradWinAnalyse.Tg46", "Curseur : couleur", &tradWinAnalyse::Tg46},
    {"tradWinAnalyse.Tg47", "Curseur : transparence", &tradWinAnalyse::Tg47},
    {"tradWinAnalyse.Tg48", "Curseur : interpolation", &tradWinAnalyse::Tg48},
    {"tradWinAnalyse.Tg49", "Fonction : X", &tradWinAnalyse::Tg49},
    {"tradWinAnalyse.Tg50", "Fonction : Y", &tradWinAnalyse::Tg50},
    {"tradWinAnalyse.Tg51", "Fonction : type", &tradWinAnalyse::Tg51},
    {"tradWinAnalyse.Tg52", "Fonction : couleur", &tradWinAnalyse::Tg52},
    {"tradWinAnalyse.Tg53", "Fonction : couleur fond", &tradWinAnalyse::Tg53},
    {"tradWinAnalyse.Tg54", "Fonction : durée", &tradWinAnalyse::Tg54},
    {"tradWinAnalyse.Tg58", "GRAPHIQUES", &tradWinAnalyse::Tg58},
    {"tradWinAnalyse.Tg60", "Valeurs à afficher", &tradWinAnalyse::Tg60},
    {"tradWinAnalyse.Tg15", "Axe Y", &tradWinAnalyse::Tg15},
    {"tradWinAnalyse.Tg61", "Sensibilité", &tradWinAnalyse::Tg61},
    {"tradWinAnalyse.Tg59", "Fonctions d'affichage avancées", &tradWinAnalyse::Tg59},
    {"tradWinAnalyse.Tg62", "Affichage du curseur", &tradWinAnalyse::Tg62},
    {"tradWinAnalyse.Tg12", "Trait", &tradWinAnalyse::Tg12},
    {"tradWinAnalyse.Tg13", "Nom des parties", &tradWinAnalyse::Tg13},
    {"tradWinAnalyse.Tg14", "Thématique", &tradWinAnalyse::Tg14},
    {"tradWinAnalyse.Tg57", "Revenir au plan graphique", &tradWinAnalyse::Tg57},
    {"tradWinAnalyse.Tg55", "Choisissez un emplacement pour sauvegarder l'image", &tradWinAnalyse::Tg55},
    {"tradWinAnalyse.Tg5", "Plan tonal", &tradWinAnalyse::Tg5},

    // tradWinFonction
    {"tradWinFonction.Tvaleur", "Valeurs", &tradWinFonction::Tvaleur},
    {"tradWinFonction.Tf9", "Ajouter une fonction", &tradWinFonction::Tf9},
    {"tradWinFonction.Tf63", "Modifier une fonction", &tradWinFonction::Tf63},
    {"tradWinFonction.Tf1", "Structures", &tradWinFonction::Tf1},
    {"tradWinFonction.Tf2", "Thématique", &tradWinFonction::Tf2},
    {"tradWinFonction.Tf57", "Intervalle", &tradWinFonction::Tf57},
    {"tradWinFonction.Tf3", "Tonalité/mode", &tradWinFonction::Tf3},
    {"tradWinFonction.Tf5", "Degrés", &tradWinFonction::Tf5},
    {"tradWinFonction.Tf54", "Degrés mélodiques", &tradWinFonction::Tf54},
    {"tradWinFonction.Tf59", "Cadence", &tradWinFonction::Tf59},
    {"tradWinFonction.Tf58", "Vecteur harmonique", &tradWinFonction::Tf58},
    {"tradWinFonction.Tf33", "Sérielle", &tradWinFonction::Tf33},
    {"tradWinFonction.Tf34", "Théorie des ensembles", &tradWinFonction::Tf34},
    {"tradWinFonction.Tf62", "Montage", &tradWinFonction::Tf62},
    {"tradWinFonction.Tf6", "Typo-morphologie", &tradWinFonction::Tf6},
    {"tradWinFonction.Tf7", "UST", &tradWinFonction::Tf7},
    {"tradWinFonction.Tf60", "Objet-fonction", &tradWinFonction::Tf60},
    {"tradWinFonction.Tf61", "Plan de film", &tradWinFonction::Tf61},
    {"tradWinFonction.Tf32", "Divers", &tradWinFonction::Tf32},
    {"tradWinFonction.Tf12", "Variante :", &tradWinFonction::Tf12},
    {"tradWinFonction.Tf13", "Alphabétique", &tradWinFonction::Tf13},
    {"tradWinFonction.Tf14", "Numérique", &tradWinFonction::Tf14},
    {"tradWinFonction.Tf64", "Identique à", &tradWinFonction::Tf64},
    {"tradWinFonction.Tf65", "(cliquez pour écouter)", &tradWinFonction::Tf65},
    {"tradWinFonction.tf47", "Tonalités mineures", &tradWinFonction::tf47},
    {"tradWinFonction.tf48", "Tonalités majeures", &tradWinFonction::tf48},
    {"tradWinFonction.Tf17", "durée démesurée", &tradWinFonction::Tf17},
    {"tradWinFonction.Tf16", "durée mesurée", &tradWinFonction::Tf16},
    {"tradWinFonction.Tf18", "tenue", &tradWinFonction::Tf18},
    {"tradWinFonction.Tf19", "impulsion", &tradWinFonction::Tf19},
    {"tradWinFonction.Tf20", "itération", &tradWinFonction::Tf20},
    {"tradWinFonction.tf42", "Série", &tradWinFonction::tf42},
    {"tradWinFonction.tf43", "Sens de la série", &tradWinFonction::tf43},
    {"tradWinFonction.tf44", "Note de départ de la série", &tradWinFonction::tf44},
    {"tradWinFonction.tf52", "6te", &tradWinFonction::tf52},
    {"tradWinFonction.tf51", "Métrique", &tradWinFonction::tf51},
    {"tradWinFonction.tf41", "Nom de la classe de hauteurs", &tradWinFonction::tf41},
    {"tradWinFonction.tf35", "Ensemble de classes de hauteurs :", &tradWinFonction::tf35},
    {"tradWinFonction.tf45", "Classe de hauteurs :", &tradWinFonction::tf45},
    {"tradWinFonction.tf37", "Nom :", &tradWinFonction::tf37},
    {"tradWinFonction.tf38", "Z-mate :", &tradWinFonction::tf38},
    {"tradWinFonction.rf39", "Structure intervallique (SI) :", &tradWinFonction::rf39},
    {"tradWinFonction.tf40", "Vecteur intervallique (VI) :", &tradWinFonction::tf40},
    {"tradWinFonction.tf46", "Horloge des classes \rde hauteurs", &tradWinFonction::tf46},
    {"tradWinFonction.Tf21", "Catégories", &tradWinFonction::Tf21},
    {"tradWinFonction.Tndo", "do", &tradWinFonction::Tndo},
    {"tradWinFonction.Tnre", "ré", &tradWinFonction::Tnre},
    {"tradWinFonction.Tnmi", "mi", &tradWinFonction::Tnmi},
    {"tradWinFonction.Tnfa", "fa", &tradWinFonction::Tnfa},
    {"tradWinFonction.Tnsol", "sol", &tradWinFonction::Tnsol},
    {"tradWinFonction.Tnla", "la", &tradWinFonction::Tnla},
    {"tradWinFonction.Tnsi", "si", &tradWinFonction::Tnsi},
    {"tradWinFonction.TnDoM", "DO", &tradWinFonction::TnDoM},
    {"tradWinFonction.TnReM", "RE", &tradWinFonction::TnReM},
    {"tradWinFonction.TnMiM", "MI", &tradWinFonction::TnMiM},
    {"tradWinFonction.TnFaM", "FA", &tradWinFonction::TnFaM},
    {"tradWinFonction.TnSolM", "SOL", &tradWinFonction::TnSolM},
    {"tradWinFonction.TnLaM", "LA", &tradWinFonction::TnLaM},
    {"tradWinFonction.TnSiM", "SI", &tradWinFonction::TnSiM},
    {"tradWinFonction.Tnfad", "fa♯", &tradWinFonction::Tnfad},
    {"tradWinFonction.TndoD", "do♯", &tradWinFonction::TndoD},
    {"tradWinFonction.Tnsold", "sol♯", &tradWinFonction::Tnsold},
    {"tradWinFonction.Tnred", "ré♯", &tradWinFonction::Tnred},
    {"tradWinFonction.Tnlad", "la♯", &tradWinFonction::Tnlad},
    {"tradWinFonction.TnDodM", "DO♯", &tradWinFonction::TnDodM},
    {"tradWinFonction.TnFadM", "FA♯", &tradWinFonction::TnFadM},
    {"tradWinFonction.TnSIbM", "SI♭", &tradWinFonction::TnSIbM},
    {"tradWinFonction.TnMibM", "MI♭", &tradWinFonction::TnMibM},
    {"tradWinFonction.TnLabM", "LA♭", &tradWinFonction::TnLabM},
    {"tradWinFonction.TnRebM", "RE♭", &tradWinFonction::TnRebM},
    {"tradWinFonction.TnSolbM", "SOL♭", &tradWinFonction::TnSolbM},
    {"tradWinFonction.TndobM", "DO♭", &tradWinFonction::TndobM},
    {"tradWinFonction.Tnlab", "la♭", &tradWinFonction::Tnlab},
    {"tradWinFonction.Tnmib", "mi♭", &tradWinFonction::Tnmib},
    {"tradWinFonction.Tnsib", "si♭", &tradWinFonction::Tnsib},
    {"tradWinFonction.TsetDo", "do 0", &tradWinFonction::TsetDo},
    {"tradWinFonction.TsetDoD", "do♯ 1", &tradWinFonction::TsetDoD},
    {"tradWinFonction.TsetRe", "ré 2", &tradWinFonction::TsetRe},
    {"tradWinFonction.TsetReD", "ré♯ 3", &tradWinFonction::TsetReD},
    {"tradWinFonction.TsetMi", "mi 4", &tradWinFonction::TsetMi},
    {"tradWinFonction.Tsetfa", "fa 5", &tradWinFonction::Tsetfa},
    {"tradWinFonction.TsetFaD", "fa♯ 6", &tradWinFonction::TsetFaD},
    {"tradWinFonction.TsetSol", "sol 7", &tradWinFonction::TsetSol},
    {"tradWinFonction.TsetSolD", "sol♯8", &tradWinFonction::TsetSolD},
    {"tradWinFonction.TsetLa", "la 9", &tradWinFonction::TsetLa},
    {"tradWinFonction.TsetLaD", "la♯10", &tradWinFonction::TsetLaD},
    {"tradWinFonction.TsetSi", "si 11", &tradWinFonction::TsetSi},
    {"tradWinFonction.Tcad1", "1/2 cadence", &tradWinFonction::Tcad1},
    {"tradWinFonction.Tcad2", "Cadence parfaite", &tradWinFonction::Tcad2},
    {"tradWinFonction.Tcad3", "Quarte et sixte cadentielle", &tradWinFonction::Tcad3},
    {"tradWinFonction.Tcad4", "Cadence imparfaite", &tradWinFonction::Tcad4},
    {"tradWinFonction.Tcad5", "Cadence plagale", &tradWinFonction::Tcad5},
    {"tradWinFonction.Tcad6", "Cadence rompue", &tradWinFonction::Tcad6},
    {"tradWinFonction.Tcad7", "Cadence évitée", &tradWinFonction::Tcad7},
    {"tradWinFonction.Tcad8", "Tierce picarde", &tradWinFonction::Tcad8},
    {"tradWinFonction.Tcad9", "Cadence Tarvo", &tradWinFonction::Tcad9},
    {"tradWinFonction.Tcad10", "Cadence lorméenne", &tradWinFonction::Tcad10},
    {"tradWinFonction.Tvh1", "D'un accord à son relatif", &tradWinFonction::Tvh1},
    {"tradWinFonction.Tvh2", "D'un accord à son accord \"parallèle\"", &tradWinFonction::Tvh2},
    {"tradWinFonction.Tvh3", "Remplacement de la fondamentale par la sensible", &tradWinFonction::Tvh3},
    {"tradWinFonction.Tm1", "Enchaînement", &tradWinFonction::Tm1},
    {"tradWinFonction.Tm2", "Superposition", &tradWinFonction::Tm2},
    {"tradWinFonction.Tm3", "Fondu en ouverture", &tradWinFonction::Tm3},
    {"tradWinFonction.Tm4", "Fondu en fermeture", &tradWinFonction::Tm4},
    {"tradWinFonction.Tm5", "Fondu enchaîné", &tradWinFonction::Tm5},
    {"tradWinFonction.TofA", "Catégorie d'orientation", &tradWinFonction::TofA},
    {"tradWinFonction.TofB", "Catégorie de stratification", &tradWinFonction::TofB},
    {"tradWinFonction.TofC", "Catégorie de processus", &tradWinFonction::TofC},
    {"tradWinFonction.TofD", "Catégorie de rhétorique : relationnelle", &tradWinFonction::TofD},
    {"tradWinFonction.TofE", "Catégorie de rhétorique : rupture", &tradWinFonction::TofE},
    {"tradWinFonction.TofA1", "Introduction", &tradWinFonction::TofA1},
    {"tradWinFonction.TofA2", "Déclenchement", &tradWinFonction::TofA2},
    {"tradWinFonction.TofA3", "Interruption", &tradWinFonction::TofA3},
    {"tradWinFonction.TofA4", "Conclusion", &tradWinFonction::TofA4},
    {"tradWinFonction.TofA5", "Suspension", &tradWinFonction::TofA5},
    {"tradWinFonction.TofA6", "Appogiature", &tradWinFonction::TofA6},
    {"tradWinFonction.TofA7", "Engendrement 1", &tradWinFonction::TofA7},
    {"tradWinFonction.TofA8", "Engendrement 2", &tradWinFonction::TofA8},
    {"tradWinFonction.TofA9", "Extension", &tradWinFonction::TofA9},
    {"tradWinFonction.TofA10", "Prolongement", &tradWinFonction::TofA10},
    {"tradWinFonction.TofA11", "Transition", &tradWinFonction::TofA11},
    {"tradWinFonction.TofB1", "Figure", &tradWinFonction::TofB1},
    {"tradWinFonction.TofB2", "Appui", &tradWinFonction::TofB2},
    {"tradWinFonction.TofB3", "Premier plan", &tradWinFonction::TofB3},
    {"tradWinFonction.TofB4", "Accompagnement", &tradWinFonction::TofB4},
    {"tradWinFonction.TofB5", "Axe polarisateur tonique", &tradWinFonction::TofB5},
    {"tradWinFonction.TofB6", "Axe polarisateur complexe", &tradWinFonction::TofB6},
    {"tradWinFonction.TofB7", "Mouvement", &tradWinFonction::TofB7},
    {"tradWinFonction.TofC1", "Accumulation", &tradWinFonction::TofC1},
    {"tradWinFonction.TofC2", "Dispersion", &tradWinFonction::TofC2},
    {"tradWinFonction.TofC3", "Accélération", &tradWinFonction::TofC3},
    {"tradWinFonction.TofC4", "Décélération", &tradWinFonction::TofC4},
    {"tradWinFonction.TofC5", "Intensification", &tradWinFonction::TofC5},
    {"tradWinFonction.TofC6", "Atténuation", &tradWinFonction::TofC6},
    {"tradWinFonction.TofC7", "Progression spatiale", &tradWinFonction::TofC7},
    {"tradWinFonction.TofD1", "Appel", &tradWinFonction::TofD1},
    {"tradWinFonction.TofD2", "Réponse", &tradWinFonction::TofD2},
    {"tradWinFonction.TofD3", "Annonce", &tradWinFonction::TofD3},
    {"tradWinFonction.TofD4", "Rappel", &tradWinFonction::TofD4},
    {"tradWinFonction.TofD5", "Thème", &tradWinFonction::TofD5},
    {"tradWinFonction.TofD6", "Variation", &tradWinFonction::TofD6},
    {"tradWinFonction.TofD7", "Anticipation", &tradWinFonction::TofD7},
    {"tradWinFonction.TofD8", "Affirmation", &tradWinFonction::TofD8},
    {"tradWinFonction.TofD9", "Réitération", &tradWinFonction::TofD9},
    {"tradWinFonction.TofD10", "Imitation", &tradWinFonction::TofD10},
    {"tradWinFonction.TofD11", "Antagonisme simultané", &tradWinFonction::TofD11},
    {"tradWinFonction.TofD12", "Antagonisme successif", &tradWinFonction::TofD12},
    {"tradWinFonction.TofE1", "Déviation", &tradWinFonction::TofE1},
    {"tradWinFonction.TofE2", "Parenthèse", &tradWinFonction::TofE2},
    {"tradWinFonction.TofE3", "Indice", &tradWinFonction::TofE3},
    {"tradWinFonction.TofE4", "Articulation", &tradWinFonction::TofE4},
    {"tradWinFonction.TofE5", "Rétention", &tradWinFonction::TofE5},
    {"tradWinFonction.TofE6", "Rupture", &tradWinFonction::TofE6},
    {"tradWinFonction.TofE7", "Spatialisation", &tradWinFonction::TofE7},
    {"tradWinFonction.Tf67", "Texture de masse", &tradWinFonction::Tf67},
    {"tradWinFonction.Tf68", "Son pur", &tradWinFonction::Tf68},
    {"tradWinFonction.Tf69", "Son tonique", &tradWinFonction::Tf69},
    {"tradWinFonction.Tf70", "Groupe de toniques", &tradWinFonction::Tf70},
    {"tradWinFonction.Tf71", "Bruit blanc", &tradWinFonction::Tf71},
    {"tradWinFonction.Tf72", "Son nodal", &tradWinFonction::Tf72},
    {"tradWinFonction.Tf73", "Groupe nodal", &tradWinFonction::Tf73},
    {"tradWinFonction.Tf74", "Son cannelé", &tradWinFonction::Tf74},
    {"tradWinFonction.Tf76", "Attaque abrupte", &tradWinFonction::Tf76},
    {"tradWinFonction.Tf77", "Attaque raide", &tradWinFonction::Tf77},
    {"tradWinFonction.Tf78", "Attaque molle", &tradWinFonction::Tf78},
    {"tradWinFonction.Tf79", "Attaque plate", &tradWinFonction::Tf79},
    {"tradWinFonction.Tf80", "Attaque douce", &tradWinFonction::Tf80},
    {"tradWinFonction.Tf81", "Attaque appuyée", &tradWinFonction::Tf81},
    {"tradWinFonction.Tf82", "Attaque nulle", &tradWinFonction::Tf82},
    {"tradWinFonction.Tf83", "Couleur spectrale du transitoire d'attaque", &tradWinFonction::Tf83},
    {"tradWinFonction.Tf89", "Couleur de spectre", &tradWinFonction::Tf89},
    {"tradWinFonction.Tf84", "Très clair", &tradWinFonction::Tf84},
    {"tradWinFonction.Tf85", "Clair", &tradWinFonction::Tf85},
    {"tradWinFonction.Tf86", "Neutre", &tradWinFonction::Tf86},
    {"tradWinFonction.Tf87", "Sombre", &tradWinFonction::Tf87},
    {"tradWinFonction.Tf88", "Très sombre", &tradWinFonction::Tf88},
    {"tradWinFonction.Tf91", "Typologie spectrale", &tradWinFonction::Tf91},

    // tradWinPrefs
    {"tradWinPrefs.Tp2", "Couleur des sélections", &tradWinPrefs::Tp2},
    {"tradWinPrefs.Tp4", "Couleur de la tête de lecture", &tradWinPrefs::Tp4},
    {"tradWinPrefs.Tp5", "Couleur des diapositives", &tradWinPrefs::Tp5},
    {"tradWinPrefs.Tp7", "Afficher les annotations invisible en gris dans l'interface d'édition", &tradWinPrefs::Tp7},
    {"tradWinPrefs.Tp8", "Propriétés des nouvelles annotations", &tradWinPrefs::Tp8},
    {"tradWinPrefs.Tp13", "Couleur de la bordure", &tradWinPrefs::Tp13},
    {"tradWinPrefs.Tp14", "Couleur du texte", &tradWinPrefs::Tp14},
    {"tradWinPrefs.Tp16", "Vérifier les mises à jour au lancement du logiciel", &tradWinPrefs::Tp16},
    {"tradWinPrefs.Tp20", "Couleur des guides", &tradWinPrefs::Tp20},
    {"tradWinPrefs.Tp22", "N'afficher les interpolations de position et de taille du curseur que pendant la lecture", &tradWinPrefs::Tp22},
    {"tradWinPrefs.Tp23", "Indiquer par une icône lorsqu'une annotation contient une note", &tradWinPrefs::Tp23},
    {"tradWinPrefs.Tp24", "Copier la note lors de l'ajout d'une annotation dans la bibliothèque", &tradWinPrefs::Tp24},
    {"tradWinPrefs.Tp27", "Lors de l'ouverture d'un fichier, importation automatique de la bibliothèque", &tradWinPrefs::Tp27},
    {"tradWinPrefs.Tp28", "Afficher les fonctions liées aux annotations", &tradWinPrefs::Tp28},
    {"tradWinPrefs.Tp32", "Propriétés des nouveaux curseurs", &tradWinPrefs::Tp32},
    {"tradWinPrefs.Tp33", "Propriétés des nouveaux marqueurs", &tradWinPrefs::Tp33},
    {"tradWinPrefs.Tp35", "Propriétés des nouvelles diapositives", &tradWinPrefs::Tp35},
    {"tradWinPrefs.Tp36", "Réinitialiser les préférences (elles retrouveront leurs valeurs par défaut lors du prochain lancement du logiciel)", &tradWinPrefs::Tp36},
    {"tradWinPrefs.Tp37", "Afficher le nom sans transparence", &tradWinPrefs::Tp37},
    {"tradWinPrefs.Tp39", "Dans le cas d'un projet vidéo, affichage de la vidéo", &tradWinPrefs::Tp39},
    {"tradWinPrefs.Tp53", "Sonagramme : basculer automatiquement les annotations en affichage par page", &tradWinPrefs::Tp53},
    {"tradWinPrefs.Tp41", "Type de fenêtre", &tradWinPrefs::Tp41},
    {"tradWinPrefs.Tp42", "Qualité", &tradWinPrefs::Tp42},
    {"tradWinPrefs.Tp43", "Gain", &tradWinPrefs::Tp43},
    {"tradWinPrefs.Tp44", "Durée de chaque page", &tradWinPrefs::Tp44},
    {"tradWinPrefs.Tp46", "Niveaux de gris", &tradWinPrefs::Tp46},
    {"tradWinPrefs.Tp47", "Classique", &tradWinPrefs::Tp47},
    {"tradWinPrefs.Tp48", "Feu", &tradWinPrefs::Tp48},
    {"tradWinPrefs.Tp49", "Réglages par défaut", &tradWinPrefs::Tp49},
    {"tradWinPrefs.Tp50", "Marine", &tradWinPrefs::Tp50},
    {"tradWinPrefs.Tp51", "Rouge", &tradWinPrefs::Tp51},
    {"tradWinPrefs.Tp54", "Basse qualité", &tradWinPrefs::Tp54},
    {"tradWinPrefs.Tp55", "Qualité normale", &tradWinPrefs::Tp55},
    {"tradWinPrefs.Tp56", "Haute qualité", &tradWinPrefs::Tp56},
    {"tradWinPrefs.Tp58", "Arc en ciel", &tradWinPrefs::Tp58},

    // tradWinImage
    {"tradWinImage.Timage1", "Choisissez un fichier image", &tradWinImage::Timage1},
    {"tradWinImage.Timage2", "Importation d'image", &tradWinImage::Timage2},
    {"tradWinImage.Timage3", "Choisissez un dossier contenant des images", &tradWinImage::Timage3},
    {"tradWinImage.Timage4", "Importation d'un dossier d'images", &tradWinImage::Timage4},
    {"tradWinImage.Ti1", "Importer tel quel", &tradWinImage::Ti1},
    {"tradWinImage.Ti2", "Importer et découper l'image", &tradWinImage::Ti2},
    {"tradWinImage.Ti3", "Nombre d'images en largeur", &tradWinImage::Ti3},
    {"tradWinImage.Ti4", "Nombre d'images en hauteur", &tradWinImage::Ti4},
    {"tradWinImage.Ti5", "Placer les images sur des diapositives", &tradWinImage::Ti5},
    {"tradWinImage.Ti6", "Importer une image", &tradWinImage::Ti6},
    {"tradWinImage.Ti7", "Importer un dossier contenant plusieurs images", &tradWinImage::Ti7},
    {"tradWinImage.Ti8", "Utiliser les diapositives déjà existantes", &tradWinImage::Ti8},
    {"tradWinImage.Ti9", "Positionnement des images", &tradWinImage::Ti9},
    {"tradWinImage.Ti11", "traitement de l'image ", &tradWinImage::Ti11},
    {"tradWinImage.Ti12", "Fichier PDF", &tradWinImage::Ti12},
    {"tradWinImage.Ti13", "Importer toutes les pages", &tradWinImage::Ti13},
    {"tradWinImage.Ti14", "Importer de la page :", &tradWinImage::Ti14},
    {"tradWinImage.Ti15", "à la page :", &tradWinImage::Ti15},
    {"tradWinImage.Ti17", "Bibliothèques iPhoto", &tradWinImage::Ti17},
    {"tradWinImage.Ti19", "Choisir une image", &tradWinImage::Ti19},
    {"tradWinImage.Ti21", "Importer plusieurs images", &tradWinImage::Ti21},
    {"tradWinImage.Ti22", "Importer depuis iPhoto", &tradWinImage::Ti22},
    {"tradWinImage.Ti23", "Importer un PDF", &tradWinImage::Ti23},
    {"tradWinImage.Ti24", "Choisir un dossier", &tradWinImage::Ti24},
    {"tradWinImage.Ti25", "Ce n'est pas un fichier PDF !", &tradWinImage::Ti25},
    {"tradWinImage.TpdfProtege", nullptr, &tradWinImage::TpdfProtege},
    {"tradWinImage.Ti26", "Ce fichier n'est pas une image !", &tradWinImage::Ti26},
    {"tradWinImage.Tpdf", "Choisissez un fichier PDF", &tradWinImage::Tpdf},
    {"tradWinImage.Ti28", "Placer l'image sur une diapositive", &tradWinImage::Ti28},
    {"tradWinImage.Ti29", "Utiliser la première diapositive", &tradWinImage::Ti29},
    {"tradWinImage.TlecPremierePage", "Première page à importer", &tradWinImage::TlecPremierePage},

    // tradWinShortcut
    {"tradWinShortcut.Ts1", "Démarrer/arrêter la lecture audio", &tradWinShortcut::Ts1},
    {"tradWinShortcut.Ts3", "Basculer en plein écran/fermer le plein écran", &tradWinShortcut::Ts3},
    {"tradWinShortcut.Ts4", "Déplacer un objet sélectionné sur le plan (curseur, annotation, fonction)", &tradWinShortcut::Ts4},
    {"tradWinShortcut.Ts5", "Naviguer entre les positions du curseur", &tradWinShortcut::Ts5},
    {"tradWinShortcut.Ts6", "Naviguer entre les marqueurs", &tradWinShortcut::Ts6},
    {"tradWinShortcut.Ts7", "Naviguer entre les diapositives ou entre les pages du sonagramme", &tradWinShortcut::Ts7},
    {"tradWinShortcut.Ts8", "espace", &tradWinShortcut::Ts8},
    {"tradWinShortcut.Ts9", "Retour au début", &tradWinShortcut::Ts9},
    {"tradWinShortcut.Ts11", "Bascule de l'affichage des diapositives au sonagramme", &tradWinShortcut::Ts11},
    {"tradWinShortcut.Ts12", "Bascule de l'affichage du sonagramme aux diapositives", &tradWinShortcut::Ts12},

    // tradWinPE
    {"tradWinPE.Tarret", "Arrêt", &tradWinPE::Tarret},

    // tradCalque
    {"tradCalque.Tcalques", "Gestion des calques", &tradCalque::Tcalques},
    {"tradCalque.Texplications", "Si vous supprimez ce calque, toutes les annotations qui lui sont associées seront supprimées !", &tradCalque::Texplications},

    // tradWinInfo
    {"tradWinInfo.Tcurseur3", "Positionnez le curseur sur le départ et réglez ses propriétés d'affichage.", &tradWinInfo::Tcurseur3},
    {"tradWinInfo.Tcurseur1", "Marquez les positions graphiques des curseurs sur la diapositive", &tradWinInfo::Tcurseur1},
    {"tradWinInfo.Tcurseur4", "Aligner sur le 1er curseur de la ligne", &tradWinInfo::Tcurseur4},
    {"tradWinInfo.Tcurseur2", "Lancez la lecture et marquez les positions temporelles des curseurs en appuyant sur la touche c.", &tradWinInfo::Tcurseur2},
    {"tradWinInfo.Tpolygone1", "Cliquez sur la touche ESC pour fermer le polygone", &tradWinInfo::Tpolygone1},
    {"tradWinInfo.Tbezier", "Cliquez sur la touche ESC pour fermer la forme", &tradWinInfo::Tbezier},

    // tradWinCateBiblio
    {"tradWinCateBiblio.Ttitre", "Modifier le nom de la catégorie", &tradWinCateBiblio::Ttitre},
    {"tradWinCateBiblio.Ttitre2", "Ajouter une catégorie", &tradWinCateBiblio::Ttitre2},
    {"tradWinCateBiblio.Tnom", "Catégorie sans nom", &tradWinCateBiblio::Tnom},
    {"tradWinCateBiblio.Tsuppr", "Supprimer la catégorie", &tradWinCateBiblio::Tsuppr},
    {"tradWinCateBiblio.Ttransfert", "Transférer son contenu dans la catégorie", &tradWinCateBiblio::Ttransfert},
    {"tradWinCateBiblio.Tsuppr2", "Supprimer les annotations", &tradWinCateBiblio::Tsuppr2},
    {"tradWinCateBiblio.TlecDestination", "Catégorie de destination", &tradWinCateBiblio::TlecDestination},

    // tradWinInit
    {"tradWinInit.Tinit1", "Initialisation", &tradWinInit::Tinit1},
    {"tradWinInit.Tinit3", "Nettoyage des fichiers temporaires", &tradWinInit::Tinit3},

    // tradWinLien
    {"tradWinLien.T4", "Liens cassés", &tradWinLien::T4},
    {"tradWinLien.T1", "Il semble que vous ayez déplacé les fichiers liés à ce projet ou le projet lui-même. Vous pouvez reconstruire les liens afin qu'ils fonctionnent correctement.", &tradWinLien::T1},
    {"tradWinLien.T2", "Où se trouve le fichier ?", &tradWinLien::T2},
    {"tradWinLien.T3", "Situer un fichier manquant", &tradWinLien::T3},

    // tradMultimedia
    {"tradMultimedia.Tm1", "Choisissez un fichier image, audio ou vidéo compatible avec Quicktime", &tradMultimedia::Tm1},
    {"tradMultimedia.Tm2", "Ajouter un lien vers un média sur le plan graphique", &tradMultimedia::Tm2},
    {"tradMultimedia.Tm3", "Vous ne pouvez importer que des fichiers image, son ou vidéo compatibles avec Quicktime !", &tradMultimedia::Tm3},
    {"tradMultimedia.Tm4", "Afficher le titre", &tradMultimedia::Tm4},

    // tradWinSona
    {"tradWinSona.Ts1", "Paramètres du sonagramme", &tradWinSona::Ts1},
    {"tradWinSona.Ts2", "Lancer le calcul", &tradWinSona::Ts2},
    {"tradWinSona.Ts4", "Limiter à", &tradWinSona::Ts4},
    {"tradWinSona.Ts5", "Fenêtrage", &tradWinSona::Ts5},
    {"tradWinSona.Ts6", "Paramètres avancés", &tradWinSona::Ts6},
    {"tradWinSona.Ts7", "Taille de la fenêtre", &tradWinSona::Ts7},

    // tradWinFctAvance
    {"tradWinFctAvance.tfa1", "Théorie des ensembles : Propriétés d'affichage avancées", &tradWinFctAvance::tfa1},
    {"tradWinFctAvance.tfa2", "Ensemble de classes de hauteurs (ECH)", &tradWinFctAvance::tfa2},
    {"tradWinFctAvance.tfa4", "Classe de hauteurs (forme première) (FP)", &tradWinFctAvance::tfa4},
    {"tradWinFctAvance.tfa6", "Z-mate", &tradWinFctAvance::tfa6},
    {"tradWinFctAvance.tfa7", "Structure intervallique (SI)", &tradWinFctAvance::tfa7},
    {"tradWinFctAvance.tfa8", "Vecteur intervallique (VI)", &tradWinFctAvance::tfa8},
    {"tradWinFctAvance.tfa9", "Horloge des hauteurs", &tradWinFctAvance::tfa9},

    // tradWinGraphAnavce
    {"tradWinGraphAnavce.Tg1", "Inclure les annotations des calques", &tradWinGraphAnavce::Tg1},
    {"tradWinGraphAnavce.Tg2", "Inclure des fonctions", &tradWinGraphAnavce::Tg2},

    // tradWinRapport
    {"tradWinRapport.Tr1", "Rapports de durée", &tradWinRapport::Tr1},
    {"tradWinRapport.Tr2", "Valeur", &tradWinRapport::Tr2},
    {"tradWinRapport.Tr4", "Valeur : nombre décimal entre 0 et 1.0, fraction de 1, 1/phi", &tradWinRapport::Tr4},
};

}  // namespace

// Defined outside the unnamed namespace so that other test sources can link to it. The span only
// points at kExpected, which has static storage, so it stays valid for the whole run and nothing
// is copied.
std::span<const Expected> textstest::secondTexts() { return kExpected; }

namespace {

// Keys and defaults are held as UTF-8 bytes. Naming the decoding in one place keeps a non-ASCII
// key such as tradInspecteur.Taperçu from being built in another way in one of the tests.
QString utf8(const char* s) { return QString::fromUtf8(s); }

// The tables are checked against the built-in French, whatever another test put in use.
class FrenchTables : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the default catalog is in use before each
    // body starts. Without it the accessors would answer from whatever language the process has
    // chosen, and the comparisons with French wordings could fail on a machine set to another
    // language.
    texts::ScopedCatalog french{texts::Catalog()};
};

// Needs the fixture, because an accessor answers from the catalog in use and not from the French
// default directly.
TEST_F(FrenchTables, EveryKeyAnswersItsDefaultByKeyAndByAccessor)
{
    // The comparison itself is shared code in textstest; this test only hands it the whole table.
    // A new row in kExpected is therefore covered without any change here.
    textstest::expectEveryKeyAnswersItsDefault(kExpected);
}

// Uses no fixture, as it reads keys, counts and tables but not one text through an accessor, so
// the catalog in use has no effect on it. It compares three views of the set: the counts written
// here, the flat list of keys, and the module tables.
TEST(TextTables2, ModulesHoldTheirStatedCountsAndTheSetIsWhole)
{
    // Written by hand and not derived from kExpected, so that a text lost from a module shows even
    // if its row is removed as well. Whoever adds or removes a text in one of these modules must
    // change its number here and the total of 885 below.
    const QMap<QString, int> stated{
        {"tradWinOpen", 50},       {"tradExporter", 48},      {"tradWinExportData", 20}, {"tradMenuWinGen", 57},
        {"tradWinAnalyse", 53},    {"tradWinFonction", 179},  {"tradWinPrefs", 35},      {"tradWinImage", 31},
        {"tradWinShortcut", 10},   {"tradWinPE", 1},          {"tradCalque", 2},         {"tradWinInfo", 6},
        {"tradWinCateBiblio", 7},  {"tradWinInit", 2},        {"tradWinLien", 4},        {"tradMultimedia", 4},
        {"tradWinSona", 6},        {"tradWinFctAvance", 7},   {"tradWinGraphAnavce", 2}, {"tradWinRapport", 3},
    };
    // Counts the keys by the part before the first dot: tradWinOpen.Tcopy adds one to tradWinOpen.
    // The index operator creates a missing entry at zero before it is raised.
    QMap<QString, int> perModule;
    // Walks the complete set of keys, not only the modules of this table, since the later checks
    // need every module to have its entry.
    for (const QString& key : texts::allKeys())
        ++perModule[key.section(u'.', 0, 0)];
    // value() answers zero for a module without keys and adds no entry. A lost module therefore
    // fails as zero against its stated number, and the size of perModule checked further down
    // stays true.
    for (auto it = stated.begin(); it != stated.end(); ++it)
        EXPECT_EQ(perModule.value(it.key()), it.value()) << it.key().toStdString();

    // With the modules of the other list, every module is accounted for.
    QSet<QString> modules(stated.keyBegin(), stated.keyEnd());
    // The first list repeats a module for each of its texts; the set keeps each name once, so
    // inserting for every row does no harm.
    for (const Expected& e : textstest::firstTexts())
        modules.insert(utf8(e.key).section(u'.', 0, 0));
    // The program's own messages are counted from their list rather than from a number written
    // here, so one more message needs a change in its module and in that list, but not in this
    // test.
    EXPECT_EQ(perModule.value(QStringLiteral("tradErreurs")), qsizetype(textstest::programTexts().size()));
    // This module is not among the stated ones, so its name is added by hand before the two sets
    // are compared.
    modules.insert(QStringLiteral("tradErreurs"));
    // Equality works in both directions: a module that has keys but stands in no list fails, and
    // so does a listed module that has no key left.
    EXPECT_EQ(QSet<QString>(perModule.keyBegin(), perModule.keyEnd()), modules);

    // The 776 texts of the interface in 29 modules, the captions of the pictures item and of the library
    // import item that they lacked, the database browser's stop caption, the word of a folder that holds no
    // project, that of a PDF that asks for a password, the 44 names a screen reader reads for the main window's
    // controls that show only a picture, the 9 words it reads for the arrows' and sliders' actions, the signs a
    // text takes and a path's buttons, the 13 words it reads for the line pop-ups' glyphs, the 7 it reads for the
    // colour wells and the « Choisir » buttons that share a caption, the scroll bars and the tool bar's overflow,
    // the row of a message box's buttons and the arrows' tab of an annotation's properties, the 29 it reads for controls that a label beside names with another (each by what it does of its own) and
    // for the faces of the display switches, and the program's own messages about files.
    const std::size_t propres = textstest::programTexts().size();
    // The 29 interface modules and tradErreurs make 30. Twenty of them are stated above, so with
    // tradErreurs the first list has to bring the other nine.
    EXPECT_EQ(texts::kModuleCount, 30u);
    // Looks at modules that own at least one key, where the line before looks at the constant. An
    // empty table would still be counted in kModuleCount but would be missing here.
    EXPECT_EQ(perModule.size(), 30);
    // The 885 covers the interface alone. The messages are added from the size of their list, so
    // the fixed number moves only when an interface text comes or goes.
    EXPECT_EQ(std::size_t(texts::allKeys().size()), 885 + propres);

    // Each table sits at its id and names itself as its keys do.
    std::size_t rows = 0;
    // Goes over the tables themselves, where the checks so far used the list of keys. Both have to
    // describe the same set.
    for (std::size_t i = 0; i < texts::kModuleCount; ++i) {
        // The index is the position in the list of modules, which the check of the id below ties
        // to the module's own number.
        const texts::Module* m = texts::allModules()[i];
        // Fatal, because the following lines read through the pointer. An empty slot ends the test
        // here instead of crashing it.
        ASSERT_NE(m, nullptr);
        // A table at the wrong place would make a lookup by id answer from another module. If two
        // modules changed places in the list, both of their turns would fail.
        EXPECT_EQ(static_cast<std::size_t>(m->id), i);
        // The length is passed along with the pointer, so the conversion does not rely on a
        // terminating zero after the name.
        const QString name = QString::fromUtf8(m->name.data(), qsizetype(m->name.size()));
        // Ties the name a table gives itself to the prefix of its keys. A table whose name is
        // misspelt finds no entry, gets zero and fails; tradWinPE, for instance, must have one row
        // and one key.
        EXPECT_EQ(perModule.value(name), int(m->texts.size())) << name.toStdString();
        // Summed over all the modules, tradErreurs included, so the total can be set against the
        // same figure as the number of keys.
        rows += m->texts.size();
    }
    // Together with the count of keys above, this shows that the flat list neither drops a row of
    // a table nor holds a key that no table accounts for.
    EXPECT_EQ(rows, 885u + propres);
}

// Goes over the complete set for the initials and the characters, then over this table for the
// capital twins, and last over a list of near misses. Keys are matched exactly, with no folding of
// case and no trimming.
TEST_F(FrenchTables, NamesAreExactLowerCaseInitialsIncluded)
{
    // Names are ASCII; a lower-case initial is part of the name: 24 begin with t, one with r.
    int lowerT = 0;
    // Counted apart from the t names, so that a renaming of rf39 to tf39 shows as two wrong
    // totals, 25 and 0, instead of passing unseen.
    int lowerR = 0;
    // Takes all the keys, because the totals of 24 and 1 hold for the whole set and not for
    // kExpected alone.
    for (const QString& key : texts::allKeys()) {
        // Everything after the first dot, so that a second dot would stay in the name instead of
        // cutting it short.
        const QString name = key.section(u'.', 1);
        // The one name with an accent: its ç lies above 127 and would fail the test below. It is
        // skipped only there, and its initial is still checked like the others.
        if (key != utf8("tradInspecteur.Taper\xc3\xa7u")) {
            // Looks at each UTF-16 unit of the name. An ASCII name can serve as an accessor in the
            // source and as a key in a translation file without depending on an encoding.
            EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 128; }))
                << key.toStdString();
        }
        // front() needs a name that is not empty, which holds as long as each key has something
        // after its dot. A name that starts with neither t nor r must start with a capital T; any
        // other initial is reported with its key.
        if (name.front() == u't')
            ++lowerT;
        else if (name.front() == u'r')
            ++lowerR;
        else
            EXPECT_EQ(name.front(), u'T') << key.toStdString();
    }
    // In kExpected these names stand in tradMenuWinGen, tradWinFonction and tradWinFctAvance. The
    // number has to follow when such a name is added or renamed.
    EXPECT_EQ(lowerT, 24);
    // The single case is tradWinFonction.rf39, which is read by key and by accessor further down.
    EXPECT_EQ(lowerR, 1);

    // For each name with a small initial, the twin with a capital must not exist. tradMenuWinGen
    // shows why this matters: tf3 and Tf4 stand in the same module, so the initial cannot be
    // guessed from a neighbour.
    for (const Expected& e : kExpected) {
        // A QString of its own, as the check goes by characters and the row holds bytes.
        const QString key = utf8(e.key);
        // The initial is the character right after the dot. For tradWinFonction.tf46 the dot is at
        // 15 and the t at 16.
        const qsizetype dot = key.indexOf(u'.');
        // Names that already start with a capital have no twin to try.
        if (key[dot + 1].isUpper())
            continue;
        // Names the row in the output of a failure, since the checks below print only true or
        // false.
        SCOPED_TRACE(e.key);
        // A copy, so that the real key stays available for the positive check.
        QString capital = key;
        // Changes one letter only: tradWinFonction.tf46 becomes tradWinFonction.Tf46, and the
        // module name is left alone.
        capital[dot + 1] = capital[dot + 1].toUpper();
        // Without this, a key missing in both spellings would pass the two checks that follow.
        EXPECT_TRUE(texts::contains(key));
        // Fails as soon as someone adds a text under the capital spelling, which would leave two
        // names that differ in one letter's case.
        EXPECT_FALSE(texts::contains(capital));
        // An unknown key gives an empty text from lookup, not the key itself and not the text of
        // the nearest name. A caller sees a misspelt key as a blank.
        EXPECT_TRUE(texts::lookup(capital).isEmpty());
    }
    // The odd initial must lead to the same text by both ways, as the accessor and the key are
    // spelled separately.
    EXPECT_EQ(texts::lookup("tradWinFonction.rf39"), tradWinFonction::rf39());
    // Fixes the wording as well, since the line above would also hold if both ways gave the same
    // wrong text.
    EXPECT_EQ(tradWinFonction::rf39(), "Structure intervallique (SI) :");

    // Near misses of real keys. They change letters or their case in a module name, change the
    // initial of a name, add a blank at the end, or ask for a number that the numbering leaves
    // out, such as Tp45 between Tp44 and Tp46.
    const char* const notKeys[] = {
        "tradWinGraphAvance.Tg1", "tradWinGraphanavce.Tg1", "tradWinFonction.tf39", "tradWinFonction.Rf39",
        "tradWinFonction.Tf35",   "tradWinFctAvance.Tfa1",  "tradMenuWinGen.Tf3",   "tradWinfonction.Tf1",
        "tradWinOpen.Tcopy ",     "tradWinPrefs.Tp45",      "tradWinShortcut.Ts2",  "tradWinRapport.Tr3",
    };
    // Both questions are put for each string, because they are separate functions and either could
    // be lenient alone.
    for (const char* k : notKeys) {
        // Without the string in the trace a failure would not tell which of the near misses was
        // accepted.
        SCOPED_TRACE(k);
        // The trailing blank of one entry matters here: the blank is part of the string, so it is
        // a different key.
        EXPECT_FALSE(texts::contains(utf8(k)));
        // The default is an optional, so an unknown key is told apart from a key whose text
        // happens to be empty. lookup cannot make that difference, as it returns a plain text.
        EXPECT_FALSE(texts::frenchDefault(utf8(k)).has_value());
    }
}

// Guards characters that look alike on screen but compare as different, and blanks that other code
// relies on. The first checks take single texts, the loop over signs takes short note names, and
// the last loop takes each row of the table.
TEST_F(FrenchTables, KeepTheirExactCharacters)
{
    // The forbidden-name message ends in one backslash, after a blank.
    const QString alert = tradWinOpen::TalertNom();
    // The literal ends in one real backslash after the blank; the source doubles it only to escape
    // it.
    EXPECT_TRUE(alert.endsWith(u" et \\"));
    // Counts over the whole message, so a doubled backslash, the usual result of escaping twice,
    // gives 2 and fails.
    EXPECT_EQ(alert.count(u'\\'), 1);

    // A count follows the blank of the progress text directly.
    EXPECT_EQ(tradWinImage::Ti11() + QString::number(3) + u'/' + QString::number(4), "traitement de l'image 3/4");

    // The wording carries its own line break, a carriage return and not a line feed. The blank in
    // front of it is part of the first line, so a tool that strips blanks before a break would
    // change the text.
    EXPECT_EQ(tradWinFonction::tf46().split(u'\r'), QStringList({"Horloge des classes ", "de hauteurs"}));
    // Two plain quotation marks around the one quoted word. Typographic ones would give a count of
    // 0 here, and the loop at the end refuses them too.
    EXPECT_EQ(tradWinFonction::Tvh2().count(u'"'), 2);
    // The default name of a new project brings its extension with it.
    EXPECT_TRUE(tradWinOpen::TnouveauProjet().endsWith(u".orvalune"));
    // The ligature has to be one character; written as the two letters O and E, the word would
    // begin with a plain O and fail.
    EXPECT_EQ(tradExporter::Tpa3().front(), QChar(0x0152));
    // The accent must be joined to its letter: an A followed by a combining grave would have a
    // bare A in front.
    EXPECT_EQ(tradMenuWinGen::Tapropos().front(), QChar(0x00C0));

    // Sharps and flats are the musical signs, accents precomposed: functions store these very strings.
    struct Sign {
        // A plain function pointer is enough, since the accessors are free functions without
        // arguments. The text is fetched when the loop runs, under the fixture's catalog, and not
        // when the array is built.
        QString (*accessor)();
        // Counted in UTF-16 units. The letters and the two signs used here take one unit each, so
        // the size equals the characters seen: fa♯ would be 3.
        int size;
        // One UTF-16 unit is enough, because both music signs lie in the basic plane and need no
        // surrogate pair.
        char16_t last;
    };
    // Samples of each shape: accented, sharp, flat and numbered. The numbered names differ in
    // their blanks: sol♯8 and la♯10 have none and both come to 5 characters, while do♯ 1 has one
    // and comes to 5 as well. The capital RE bears no accent, so it ends in a bare E.
    const Sign signs[] = {
        {&tradWinFonction::Tnre, 2, u'\u00e9'},    {&tradWinFonction::Tnred, 3, u'\u266f'},
        {&tradWinFonction::TnReM, 2, u'E'},        {&tradWinFonction::TnRebM, 3, u'\u266d'},
        {&tradWinFonction::TnSIbM, 3, u'\u266d'},  {&tradWinFonction::TnFadM, 3, u'\u266f'},
        {&tradWinFonction::Tnsib, 3, u'\u266d'},   {&tradWinFonction::TnSolbM, 4, u'\u266d'},
        {&tradWinFonction::TsetSolD, 5, u'8'},     {&tradWinFonction::TsetLaD, 5, u'0'},
        {&tradWinFonction::TsetDoD, 5, u'1'},      {&tradWinFonction::TsetRe, 4, u'2'},
    };
    // The size and the last character together pin the form. A decomposed é would make ré three
    // units long, and a # in place of ♯ would keep the size but change the last character.
    for (const Sign& s : signs) {
        // Read once, so that the trace and both checks speak of the same text.
        const QString t = s.accessor();
        // Here the text serves as the label, since a row of this array holds no key.
        SCOPED_TRACE(t.toStdString());
        // Catches what the last character cannot show, such as a blank slipped in before the 8 of
        // sol♯8, which would make 6.
        EXPECT_EQ(t.size(), s.size);
        // For la♯10 this is the 0 and not the whole number; the size of 5 accounts for the 1.
        EXPECT_EQ(t.back(), QChar(s.last));
    }

    // Takes each row of the table, those with a null default included, because only the key and
    // the accessor are used.
    for (const Expected& e : kExpected) {
        // The text as the program would get it, not the literal of the row, so the rules below
        // apply even where the row states no wording.
        const QString t = e.accessor();
        // The key leads straight to the row and module to correct.
        SCOPED_TRACE(e.key);
        // The composed form is required because equal-looking strings in different forms do not
        // compare equal: é as one character and e with a combining accent are different QStrings.
        // Text that is stored and compared later depends on this.
        EXPECT_EQ(t, t.normalized(QString::NormalizationForm_C));
        // Curly quotation marks and the no-break space are refused, so the blanks before a colon
        // or an exclamation mark in these French texts are ordinary ones. The ellipsis character
        // is not refused, and TimportBiblio uses it.
        EXPECT_FALSE(t.contains(QChar(0x201C)) || t.contains(QChar(0x201D)) || t.contains(QChar(0x00A0)));
        // front() needs a text that is not empty, so this line also relies on each accessor having
        // something to say.
        EXPECT_FALSE(t.front().isSpace());
        // This text ends in a blank on purpose, as the number of the image is appended to it
        // directly. Trimmed, the progress line would read l'image3/4.
        if (utf8(e.key) != "tradWinImage.Ti11") {
            // A blank at the end is hard to see and would unsettle code that joins or compares
            // texts, so a new exception has to be named in the condition above.
            EXPECT_FALSE(t.back().isSpace());
        }
    }

    // Our own wording of the development credit: one short line.
    const QString credit = tradWinOpen::Tcopy();
    // The row of this text states no wording, so these traits stand in for a comparison: it may be
    // reworded as long as it keeps to them.
    EXPECT_FALSE(credit.isEmpty());
    // A carriage return is how these texts mark a line break, as in tf46, so none may appear in a
    // text meant for one line.
    EXPECT_FALSE(credit.contains(u'\r'));
    // The credit has to name the program, whatever else its wording says.
    EXPECT_TRUE(credit.contains(u"Orvalune"));
    // Counted in characters, not in width on screen; a longer wording needs a look at the label
    // before the limit is raised.
    EXPECT_LE(credit.size(), 30);  // it stands in a narrow label of the start page
}

// Lists the defaults that stand under more than one key, then shows that such keys remain
// independent once a translation is laid over them. A new text that repeats an existing wording
// fails here until it is added to the expected list.
TEST_F(FrenchTables, SharedDefaultsStayTwoTexts)
{
    // Across the whole set, three French wordings stand under two keys each: the pictures item of the export
    // window says what the library's pictures tab says, the structure chart's check box names the function kind.
    QMap<QString, QStringList> byDefault;
    // Turns the set around, from wording to keys. The default is dereferenced without a check,
    // which holds because the keys come from the set itself.
    for (const QString& key : texts::allKeys())
        byDefault[*texts::frenchDefault(key)] << key;
    // Keeps only the wordings with several keys, so that a failure prints a short list and not the
    // whole set.
    QMap<QString, QStringList> shared;
    // Works on the finished map: a wording is known to be shared only after all the keys have been
    // sorted in.
    for (auto it = byDefault.begin(); it != byDefault.end(); ++it) {
        // Sharing means equal in every character. Note and Notes, or Z-mate with and without its
        // colon, are different entries and do not count.
        if (it.value().size() > 1)
            shared.insert(it.key(), it.value());
    }
    // The keys of each list stand in the order of texts::allKeys(), because QStringList compares
    // by position. There tradWinFonction comes before tradWinAnalyse, although kExpected lists
    // them the other way round; moving a module in the set can therefore break this comparison.
    const QMap<QString, QStringList> expected{{"Neutre", {"tradWinEspace.Tesp3", "tradWinFonction.Tf86"}},
                                              {"Images", {"tradInspecteur.Tbiblio5", "tradExporter.TE11"}},
                                              {"Thématique", {"tradWinFonction.Tf2", "tradWinAnalyse.Tg14"}}};
    // Compares in both directions, so a pair that is no longer shared fails just as a new one
    // does.
    EXPECT_EQ(shared, expected);

    // A translation may word them apart.
    texts::Translation t;
    // Built in memory instead of parsed from a file, with one key only, so that every other text
    // has to fall back to French.
    t.texts.insert("tradWinFonction.Tf86", "Neutral");
    // Laid over the French catalog that the fixture already holds, so two scoped catalogs are
    // alive at this point. This one goes first, at the end of the body, and the fixture's member
    // after it.
    texts::ScopedCatalog english{texts::Catalog("en", t)};
    // The translated key of the pair answers in the new language.
    EXPECT_EQ(tradWinFonction::Tf86(), "Neutral");
    // Its partner has the same French wording but a key of its own, and keeps it. A translation
    // matched by wording instead of by key would change this one too.
    EXPECT_EQ(tradWinEspace::Tesp3(), "Neutre");
    // A neighbour in the same module without a translation falls back to its default, so one
    // translated text does not switch its whole module.
    EXPECT_EQ(tradWinFonction::Tf85(), "Clair");
}

}  // namespace

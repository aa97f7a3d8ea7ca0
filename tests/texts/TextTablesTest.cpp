// Every text of the first tables with its French default, by key and by accessor.

#include "ExpectedTexts.h"
#include "texts/Texts.h"
#include "texts/tradControles.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinEspace.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinInit.h"
#include "texts/tradWinLicence.h"
#include "texts/tradWinMAJ.h"
#include "texts/tradWinMarqueur.h"
#include "texts/tradWinPrefs.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

namespace {

using textstest::Expected;

// Each row ties one key to its French text and to the accessor function that should return the
// same text. The literal must match character for character: the trailing space of
// tradWinLicence.Tl3, the bare \r of Tu1 to Tu6 and the unfilled %1 of rows such as
// tradWinGen.TlecCouleur are all part of the expected value. Two rows, tradGeneral.Tapropos and
// tradGeneral.Tcopyright, hold nullptr in place of a text; OwnWordingsHaveTheirShape checks the
// shape of those two. A key may stand only once here, and a new row in a module that has a stated
// count also needs that count raised.
const Expected kExpected[] = {
    // tradGeneral
    {"tradGeneral.Terreur", "Erreur n°", &tradGeneral::Terreur},
    {"tradGeneral.Tmodifier", "Modifier", &tradGeneral::Tmodifier},
    {"tradGeneral.Tchoisir", "Choisir", &tradGeneral::Tchoisir},
    {"tradGeneral.Tannuler", "Annuler", &tradGeneral::Tannuler},
    {"tradGeneral.Tnom", "Orvalune", &tradGeneral::Tnom},
    {"tradGeneral.Tenregistrer", "Enregistrer", &tradGeneral::Tenregistrer},
    {"tradGeneral.Tsupprimer", "Supprimer", &tradGeneral::Tsupprimer},
    {"tradGeneral.TsansNom", "Sans nom", &tradGeneral::TsansNom},
    {"tradGeneral.TentrezTexte", "Entrez votre texte ici", &tradGeneral::TentrezTexte},
    {"tradGeneral.Tfermer", "Fermer", &tradGeneral::Tfermer},
    {"tradGeneral.Teffacer", "Effacer", &tradGeneral::Teffacer},
    {"tradGeneral.Timporter", "Importer", &tradGeneral::Timporter},
    {"tradGeneral.Tsuiv", "Suivi des versions", &tradGeneral::Tsuiv},
    {"tradGeneral.Tbog1", "Il semble que Orvalune ait quitté inopinément, voulez-vous envoyer un rapport d'erreur au développeur ?", &tradGeneral::Tbog1},
    {"tradGeneral.Tbog2", "Ce rapport d'erreur permettra d'améliorer les versions suivantes du logiciel.", &tradGeneral::Tbog2},
    {"tradGeneral.Tbog3", "Envoyer", &tradGeneral::Tbog3},
    {"tradGeneral.Tbog4", "Ne pas envoyer", &tradGeneral::Tbog4},
    {"tradGeneral.Tcopie1", "Choisissez un emplacement pour sauvegarder la copie du projet", &tradGeneral::Tcopie1},
    {"tradGeneral.Tcopie2", "Sauvegarder une copie du projet", &tradGeneral::Tcopie2},
    {"tradGeneral.Tcopie", "Copie des fichiers en cours...", &tradGeneral::Tcopie},
    {"tradGeneral.Tavert1", "Ce logiciel ne peut fonctionner correctement que sur un ordinateur possédant un écran réglé sur 1024x768 pixels minimum. Veuillez régler votre écran et relancer le logiciel.", &tradGeneral::Tavert1},
    {"tradGeneral.Tattente", "Préparation de l'affichage en plein écran", &tradGeneral::Tattente},
    {"tradGeneral.Tcontinuer", "Continuer", &tradGeneral::Tcontinuer},
    {"tradGeneral.Tdonnees", "Afficher les données", &tradGeneral::Tdonnees},
    {"tradGeneral.Tdebug", "Fenêtre de débogage", &tradGeneral::Tdebug},
    {"tradGeneral.Tarreter", "Arrêter", &tradGeneral::Tarreter},
    {"tradGeneral.Toui", "Oui", &tradGeneral::Toui},
    {"tradGeneral.Tnon", "Non", &tradGeneral::Tnon},
    {"tradGeneral.Tapropos", nullptr, &tradGeneral::Tapropos},
    {"tradGeneral.Tdiapo2", "Diapositive n°", &tradGeneral::Tdiapo2},
    {"tradGeneral.Tbulle", "Texte de la bulle", &tradGeneral::Tbulle},
    {"tradGeneral.Tdessin", "Dessin main libre", &tradGeneral::Tdessin},
    {"tradGeneral.Tliaison", "Liaison", &tradGeneral::Tliaison},
    {"tradGeneral.Tligne", "Ligne", &tradGeneral::Tligne},
    {"tradGeneral.Tmarqueur", "Marqueur n°", &tradGeneral::Tmarqueur},
    {"tradGeneral.Tmasque", "Masque d'image", &tradGeneral::Tmasque},
    {"tradGeneral.Toval", "Ovale", &tradGeneral::Toval},
    {"tradGeneral.Tpolygone", "Polygone", &tradGeneral::Tpolygone},
    {"tradGeneral.Trectangle", "Rectangle", &tradGeneral::Trectangle},
    {"tradGeneral.Ttexte", "Texte", &tradGeneral::Ttexte},
    {"tradGeneral.Tcopyright", nullptr, &tradGeneral::Tcopyright},
    {"tradGeneral.Tfeed1", "Envoyer un rapport d'erreur", &tradGeneral::Tfeed1},
    {"tradGeneral.Tfeed2", "Le formulaire s'ouvre dans votre navigateur web ; sinon, cliquez sur son adresse ci-dessous.", &tradGeneral::Tfeed2},
    {"tradGeneral.Tajouter", "Ajouter", &tradGeneral::Tajouter},
    {"tradGeneral.Tbezier", "Bézier", &tradGeneral::Tbezier},
    {"tradGeneral.TlecDonneesTable", "Données de la table", &tradGeneral::TlecDonneesTable},

    // tradMenu
    {"tradMenu.Tnouveau", "Nouveau/Ouvrir", &tradMenu::Tnouveau},
    {"tradMenu.Texporter", "Exporter", &tradMenu::Texporter},
    {"tradMenu.Taffichage", "Affichage", &tradMenu::Taffichage},
    {"tradMenu.Tinterpolation", "Interpolation", &tradMenu::Tinterpolation},
    {"tradMenu.Tbiblio", "Bibliothèque", &tradMenu::Tbiblio},
    {"tradMenu.TpleinEcran", "Plein écran", &tradMenu::TpleinEcran},
    {"tradMenu.Tpreferences", "Préférences", &tradMenu::Tpreferences},
    {"tradMenu.Timage", "Ajouter des images", &tradMenu::Timage},
    {"tradMenu.Tanalyse", "Graphiques", &tradMenu::Tanalyse},
    {"tradMenu.TMenuStop", "Stop", &tradMenu::TMenuStop},
    {"tradMenu.TMenuPause", "Pause", &tradMenu::TMenuPause},
    {"tradMenu.TbiblioImage", "Bibliothèque d'images", &tradMenu::TbiblioImage},
    {"tradMenu.Tnav", "Navigation", &tradMenu::Tnav},
    {"tradMenu.Tplan1", "Plan graphique", &tradMenu::Tplan1},
    {"tradMenu.Tplan3", "Sonagramme", &tradMenu::Tplan3},
    {"tradMenu.Timprimer", "Imprimer", &tradMenu::Timprimer},

    // tradControles
    {"tradControles.Tvolume", "Volume", &tradControles::Tvolume},
    {"tradControles.Ttempo", "Tempo", &tradControles::Ttempo},
    {"tradControles.Thauteur", "Hauteur", &tradControles::Thauteur},

    // tradWinEspace
    {"tradWinEspace.Tesp1", "Positions et mouvements des annotations dans l'espace", &tradWinEspace::Tesp1},
    {"tradWinEspace.Tesp2", "Fond", &tradWinEspace::Tesp2},
    {"tradWinEspace.Tesp3", "Neutre", &tradWinEspace::Tesp3},
    {"tradWinEspace.Tesp4", "Quadriphonie", &tradWinEspace::Tesp4},
    {"tradWinEspace.Tesp5", "5.1", &tradWinEspace::Tesp5},
    {"tradWinEspace.Tesp6", "Octophonie", &tradWinEspace::Tesp6},
    {"tradWinEspace.TlecAjouterPosition", "Ajouter une position", &tradWinEspace::TlecAjouterPosition},
    {"tradWinEspace.TlecSupprimerPosition", "Supprimer la position", &tradWinEspace::TlecSupprimerPosition},
    {"tradWinEspace.TlecVueEspace", "Vue de l'espace", &tradWinEspace::TlecVueEspace},

    // tradWinLicence
    {"tradWinLicence.Tl1", "Licence Creative Commons", &tradWinLicence::Tl1},
    {"tradWinLicence.Tl2", "Vous devez avoir une licence d'utilisation et de distribution de l'ensemble des documents contenus dans le projet pour pouvoir distribuer votre projet sous licence Creative Commons.", &tradWinLicence::Tl2},
    {"tradWinLicence.Tl3", "Autorisez-vous les utilisations commerciales de votre création ? ", &tradWinLicence::Tl3},
    {"tradWinLicence.Tl4", "Autorisez-vous les modifications de votre création ?", &tradWinLicence::Tl4},
    {"tradWinLicence.Tl7", "Oui, à la condition que les créations dérivées soient partagées selon les mêmes conditions que la création initiale", &tradWinLicence::Tl7},
    {"tradWinLicence.Tl8", "Juridiction de votre contrat : France", &tradWinLicence::Tl8},
    {"tradWinLicence.Tl9", "Ce fichier est mise à disposition sous un contrat Creative Commons.", &tradWinLicence::Tl9},
    {"tradWinLicence.Tl16", "J'accepte la licence", &tradWinLicence::Tl16},
    {"tradWinLicence.Tl17", "Ouvrir le fichier", &tradWinLicence::Tl17},
    {"tradWinLicence.Tl19", "Ne pas activer", &tradWinLicence::Tl19},
    {"tradWinLicence.Tl20", "Voir le manuel pour les modalités de cette licence.", &tradWinLicence::Tl20},
    {"tradWinLicence.Tl21", "Activer/désactiver la licence", &tradWinLicence::Tl21},
    {"tradWinLicence.Tl22", "Voir le contrat sur Internet", &tradWinLicence::Tl22},
    {"tradWinLicence.Tl23", "Désactiver la licence", &tradWinLicence::Tl23},
    {"tradWinLicence.Tl28", "Licence", &tradWinLicence::Tl28},
    {"tradWinLicence.Turl1", "https://creativecommons.org/licenses/by/2.0/fr/", &tradWinLicence::Turl1},
    {"tradWinLicence.Turl2", "https://creativecommons.org/licenses/by-sa/2.0/fr/", &tradWinLicence::Turl2},
    {"tradWinLicence.Turl3", "https://creativecommons.org/licenses/by-nd/2.0/fr/", &tradWinLicence::Turl3},
    {"tradWinLicence.Turl4", "https://creativecommons.org/licenses/by-nc/2.0/fr/", &tradWinLicence::Turl4},
    {"tradWinLicence.Turl5", "https://creativecommons.org/licenses/by-nc-sa/2.0/fr/", &tradWinLicence::Turl5},
    {"tradWinLicence.Turl6", "https://creativecommons.org/licenses/by-nc-nd/2.0/fr/", &tradWinLicence::Turl6},
    {"tradWinLicence.Tu1", "- utilisation commerciale autorisée\r- modifications autorisées", &tradWinLicence::Tu1},
    {"tradWinLicence.Tu2", "- pas d'utilisation commerciale autorisée\r- modifications autorisées", &tradWinLicence::Tu2},
    {"tradWinLicence.Tu3", "- utilisation commerciale autorisée\r- modifications autorisées si distribuées avec la même licence", &tradWinLicence::Tu3},
    {"tradWinLicence.Tu4", "- pas d'utilisation commerciale autorisée\r- modifications autorisées si distribuées avec la même licence", &tradWinLicence::Tu4},
    {"tradWinLicence.Tu5", "- utilisation commerciale autorisée\r- pas de modifications autorisées", &tradWinLicence::Tu5},
    {"tradWinLicence.Tu6", "- pas d'utilisation commerciale autorisée\r- pas de modifications autorisées", &tradWinLicence::Tu6},
    {"tradWinLicence.TlecCommerciales", "Utilisations commerciales : %1", &tradWinLicence::TlecCommerciales},
    {"tradWinLicence.TlecModifications", "Modifications : %1", &tradWinLicence::TlecModifications},

    // tradWinGen
    {"tradWinGen.Tsuivre", "Suivre le curseur", &tradWinGen::Tsuivre},
    {"tradWinGen.TmodifierCalque", "Modifier les calques", &tradWinGen::TmodifierCalque},
    {"tradWinGen.Tpopup1", "Tout afficher", &tradWinGen::Tpopup1},
    {"tradWinGen.Tpopup2", "Forme d'onde", &tradWinGen::Tpopup2},
    {"tradWinGen.Tpopup3", "Sans la forme d'onde", &tradWinGen::Tpopup3},
    {"tradWinGen.Tscenario", "Scénario", &tradWinGen::Tscenario},
    {"tradWinGen.Tdiapositive", "Diapositive", &tradWinGen::Tdiapositive},
    {"tradWinGen.Tguide", "Guide", &tradWinGen::Tguide},
    {"tradWinGen.Trecherche", "Recherche", &tradWinGen::Trecherche},
    {"tradWinGen.Trefresh", "Calcul de l'aperçu de la forme d'onde", &tradWinGen::Trefresh},
    {"tradWinGen.Tboucle", "Boucle", &tradWinGen::Tboucle},
    {"tradWinGen.Tmarqueur", "Marqueur", &tradWinGen::Tmarqueur},
    {"tradWinGen.Tannotation", "Annotation", &tradWinGen::Tannotation},
    {"tradWinGen.Tcurseur", "Curseur", &tradWinGen::Tcurseur},
    {"tradWinGen.Tplan", "Image de fond", &tradWinGen::Tplan},
    {"tradWinGen.Tafficher", "Afficher", &tradWinGen::Tafficher},
    {"tradWinGen.Tinformations", "Informations", &tradWinGen::Tinformations},
    {"tradWinGen.Trech3", "Diapositives", &tradWinGen::Trech3},
    {"tradWinGen.Trech4", "Curseurs", &tradWinGen::Trech4},
    {"tradWinGen.Trech5", "Annotations", &tradWinGen::Trech5},
    {"tradWinGen.Trech6", "Fonctions", &tradWinGen::Trech6},
    {"tradWinGen.Trech7", "Marqueurs", &tradWinGen::Trech7},
    {"tradWinGen.TselDebut", "Sélection début", &tradWinGen::TselDebut},
    {"tradWinGen.TselFin", "Sélection fin", &tradWinGen::TselFin},
    {"tradWinGen.Thaut", "Haut", &tradWinGen::Thaut},
    {"tradWinGen.Tmilieu", "Milieu", &tradWinGen::Tmilieu},
    {"tradWinGen.Tgraphique", "Graphique", &tradWinGen::Tgraphique},
    {"tradWinGen.Tcalcul2", "Calcul du sonagramme en cours", &tradWinGen::Tcalcul2},
    {"tradWinGen.Tsonna1", "Voulez-vous lancer le calcul du sonagramme ?", &tradWinGen::Tsonna1},
    {"tradWinGen.Tsonna2", "Si le sonagramme existe déjà, celui-ci remplacera le précédent lorsque le calcul sera terminé.", &tradWinGen::Tsonna2},
    {"tradWinGen.Tsonna3", "Le nouveau sonagramme remplacera le précédent.", &tradWinGen::Tsonna3},
    {"tradWinGen.Tpage", "page", &tradWinGen::Tpage},
    {"tradWinGen.Taff1", "Annotations et fonctions", &tradWinGen::Taff1},
    {"tradWinGen.Taff2", "Affichage des annotations et des fonctions du plan graphique", &tradWinGen::Taff2},
    {"tradWinGen.Taff3", "Affichage des annotations et des fonctions du sonagramme", &tradWinGen::Taff3},
    {"tradWinGen.Taff5", "Afficher en gris", &tradWinGen::Taff5},
    {"tradWinGen.Taff6", "Afficher normalement", &tradWinGen::Taff6},
    {"tradWinGen.Tfonction", "Fonction", &tradWinGen::Tfonction},
    // What a screen reader reads for the main window's controls that show only a picture.
    {"tradWinGen.TlecVideo", "Cadre vidéo", &tradWinGen::TlecVideo},
    {"tradWinGen.TlecBulle", "Bulle", &tradWinGen::TlecBulle},
    {"tradWinGen.TlecMulti", "Objet multimédia", &tradWinGen::TlecMulti},
    {"tradWinGen.TlecFonctionTemps", "Fonction à l'instant de lecture", &tradWinGen::TlecFonctionTemps},
    {"tradWinGen.TlecDevant", "Mettre au premier plan", &tradWinGen::TlecDevant},
    {"tradWinGen.TlecDerriere", "Mettre à l'arrière-plan", &tradWinGen::TlecDerriere},
    {"tradWinGen.TlecAlignHor", "Aligner horizontalement", &tradWinGen::TlecAlignHor},
    {"tradWinGen.TlecAlignVert", "Aligner verticalement", &tradWinGen::TlecAlignVert},
    {"tradWinGen.TlecAlignG", "Aligner à gauche", &tradWinGen::TlecAlignG},
    {"tradWinGen.TlecAlignD", "Aligner à droite", &tradWinGen::TlecAlignD},
    {"tradWinGen.TlecAlignH", "Aligner en haut", &tradWinGen::TlecAlignH},
    {"tradWinGen.TlecAlignB", "Aligner en bas", &tradWinGen::TlecAlignB},
    {"tradWinGen.TlecPipette", "Pipette", &tradWinGen::TlecPipette},
    {"tradWinGen.TlecPot", "Pot de peinture", &tradWinGen::TlecPot},
    {"tradWinGen.TlecCouleur", "Couleur %1", &tradWinGen::TlecCouleur},
    {"tradWinGen.TlecCouleurTexteLocale", "Couleur du texte de la fonction", &tradWinGen::TlecCouleurTexteLocale},
    {"tradWinGen.TlecCouleurFondLocale", "Couleur de fond de la fonction", &tradWinGen::TlecCouleurFondLocale},
    {"tradWinGen.TlecDefilementVertical", "Défilement vertical : %1", &tradWinGen::TlecDefilementVertical},
    {"tradWinGen.TlecDefilementHorizontal", "Défilement horizontal : %1", &tradWinGen::TlecDefilementHorizontal},
    {"tradWinGen.TlecSuiteBarre", "Autres boutons de la barre d'outils", &tradWinGen::TlecSuiteBarre},
    {"tradWinGen.TlecReponsesBoite", "Réponses", &tradWinGen::TlecReponsesBoite},
    {"tradWinGen.TlecFleches", "Flèches", &tradWinGen::TlecFleches},
    {"tradWinGen.TlecGuideV", "Guide vertical", &tradWinGen::TlecGuideV},
    {"tradWinGen.TlecGuideH", "Guide horizontal", &tradWinGen::TlecGuideH},
    {"tradWinGen.TlecVerrouMarqueurs", "Verrouiller les marqueurs", &tradWinGen::TlecVerrouMarqueurs},
    {"tradWinGen.TlecVerrouFonctions", "Verrouiller les fonctions", &tradWinGen::TlecVerrouFonctions},
    {"tradWinGen.TlecVerrouAnnotations", "Verrouiller les annotations", &tradWinGen::TlecVerrouAnnotations},
    {"tradWinGen.TlecVerrouCurseurs", "Verrouiller les curseurs", &tradWinGen::TlecVerrouCurseurs},
    {"tradWinGen.TlecVerrouDiapositives", "Verrouiller les diapositives", &tradWinGen::TlecVerrouDiapositives},
    {"tradWinGen.TlecZoomDiapo", "Zoom de la diapositive", &tradWinGen::TlecZoomDiapo},
    {"tradWinGen.TlecZoomScenario", "Zoom du scénario", &tradWinGen::TlecZoomScenario},
    {"tradWinGen.TlecZoomDiapoNormal", "Zoom normal de la diapositive", &tradWinGen::TlecZoomDiapoNormal},
    {"tradWinGen.TlecSigne", "Insérer un signe musical", &tradWinGen::TlecSigne},
    {"tradWinGen.TlecCoteHaut", "Côté haut", &tradWinGen::TlecCoteHaut},
    {"tradWinGen.TlecCoteDroit", "Côté droit", &tradWinGen::TlecCoteDroit},
    {"tradWinGen.TlecCoteBas", "Côté bas", &tradWinGen::TlecCoteBas},
    {"tradWinGen.TlecCoteGauche", "Côté gauche", &tradWinGen::TlecCoteGauche},
    {"tradWinGen.TlecLiaisonCrochet", "Liaison en crochet", &tradWinGen::TlecLiaisonCrochet},
    {"tradWinGen.TlecLiaisonArc", "Liaison en arc", &tradWinGen::TlecLiaisonArc},
    {"tradWinGen.TlecPositionNom", "Position du nom", &tradWinGen::TlecPositionNom},
    {"tradWinGen.TlecAffScenario", "Affichage du scénario", &tradWinGen::TlecAffScenario},
    {"tradWinGen.TlecFlecheMilieu", "Flèche : milieu", &tradWinGen::TlecFlecheMilieu},
    {"tradWinGen.TlecDebutLecture", "Début à la position de lecture", &tradWinGen::TlecDebutLecture},
    {"tradWinGen.TlecFinLecture", "Fin à la position de lecture", &tradWinGen::TlecFinLecture},
    {"tradWinGen.TlecDebutPrecedente", "Début à la fin de la fonction précédente", &tradWinGen::TlecDebutPrecedente},
    {"tradWinGen.TlecFinSuivante", "Fin au début de la fonction suivante", &tradWinGen::TlecFinSuivante},
    {"tradWinGen.TlecCorbeille", "Corbeille", &tradWinGen::TlecCorbeille},
    {"tradWinGen.TlecDebutRepere", "Début au repère précédent", &tradWinGen::TlecDebutRepere},
    {"tradWinGen.TlecFinRepere", "Fin au repère suivant", &tradWinGen::TlecFinRepere},
    {"tradWinGen.TlecEtendue", "Sur toute la diapositive", &tradWinGen::TlecEtendue},
    {"tradWinGen.TlecPositionLecture", "Position de lecture", &tradWinGen::TlecPositionLecture},
    {"tradWinGen.TlecAugmenter", "Augmenter", &tradWinGen::TlecAugmenter},
    {"tradWinGen.TlecDiminuer", "Diminuer", &tradWinGen::TlecDiminuer},
    {"tradWinGen.TlecBemol", "Bémol", &tradWinGen::TlecBemol},
    {"tradWinGen.TlecBecarre", "Bécarre", &tradWinGen::TlecBecarre},
    {"tradWinGen.TlecDiese", "Dièse", &tradWinGen::TlecDiese},
    {"tradWinGen.TlecDoubleBemol", "Double bémol", &tradWinGen::TlecDoubleBemol},
    {"tradWinGen.TlecDoubleDiese", "Double dièse", &tradWinGen::TlecDoubleDiese},
    {"tradWinGen.TlecTeteAucune", "Sans pointe", &tradWinGen::TlecTeteAucune},
    {"tradWinGen.TlecTeteTriangle", "Pointe en triangle", &tradWinGen::TlecTeteTriangle},
    {"tradWinGen.TlecTeteBarre", "Pointe en barre", &tradWinGen::TlecTeteBarre},
    {"tradWinGen.TlecTeteCarre", "Pointe carrée", &tradWinGen::TlecTeteCarre},
    {"tradWinGen.TlecTraitPlein", "Trait plein", &tradWinGen::TlecTraitPlein},
    {"tradWinGen.TlecTraitDouble", "Trait double", &tradWinGen::TlecTraitDouble},
    {"tradWinGen.TlecPointille", "Pointillé", &tradWinGen::TlecPointille},
    {"tradWinGen.TlecTirets", "Tirets", &tradWinGen::TlecTirets},
    {"tradWinGen.TlecTiretPoint", "Tiret-point", &tradWinGen::TlecTiretPoint},
    {"tradWinGen.TlecDiagDescendante", "Diagonale descendante", &tradWinGen::TlecDiagDescendante},
    {"tradWinGen.TlecDiagMontante", "Diagonale montante", &tradWinGen::TlecDiagMontante},
    {"tradWinGen.TlecHorizontale", "Horizontale", &tradWinGen::TlecHorizontale},
    {"tradWinGen.TlecVerticale", "Verticale", &tradWinGen::TlecVerticale},
    {"tradWinGen.TlecTempoNormal", "Tempo normal", &tradWinGen::TlecTempoNormal},
    {"tradWinGen.TlecTailleNormale", "Taille normale", &tradWinGen::TlecTailleNormale},
    {"tradWinGen.TlecAffichageNom", "Affichage du nom", &tradWinGen::TlecAffichageNom},
    {"tradWinGen.TlecVueDiapo", "Vue de la diapositive", &tradWinGen::TlecVueDiapo},
    {"tradWinGen.TlecAfficherPostit", "Afficher les post-it", &tradWinGen::TlecAfficherPostit},
    {"tradWinGen.TlecChoixCouleurMasque", "Choisir la couleur de masque", &tradWinGen::TlecChoixCouleurMasque},
    {"tradWinGen.TlecNiveauTransparence", "Niveau de transparence", &tradWinGen::TlecNiveauTransparence},
    {"tradWinGen.TlecOngletProprietes", "Propriétés : %1", &tradWinGen::TlecOngletProprietes},
    {"tradWinGen.TlecTexteAnnotation", "Texte de l'annotation", &tradWinGen::TlecTexteAnnotation},
    {"tradWinGen.TlecContenuBiblio", "Contenu de la bibliothèque", &tradWinGen::TlecContenuBiblio},
    {"tradWinGen.TlecSensibiliteRecherche", "Sensibilité de la recherche", &tradWinGen::TlecSensibiliteRecherche},
    {"tradWinGen.TlecChoixImageFond", "Choisir l'image de fond", &tradWinGen::TlecChoixImageFond},
    {"tradWinGen.TlecChoixForme", "Choisir la forme graphique", &tradWinGen::TlecChoixForme},
    {"tradWinGen.TlecAnnoMasquees", "Masquées", &tradWinGen::TlecAnnoMasquees},
    {"tradWinGen.TlecAnnoCourantes", "À la position de lecture", &tradWinGen::TlecAnnoCourantes},
    {"tradWinGen.TlecAnnoJusquALaFin", "Jusqu'à la fin", &tradWinGen::TlecAnnoJusquALaFin},
    {"tradWinGen.TlecAnnoToutes", "Toutes", &tradWinGen::TlecAnnoToutes},
    {"tradWinGen.TlecFctEtiquettes", "Avec étiquettes", &tradWinGen::TlecFctEtiquettes},
    {"tradWinGen.TlecFctSansEtiquette", "Sans étiquette", &tradWinGen::TlecFctSansEtiquette},

    // tradWinMarqueur
    {"tradWinMarqueur.T1", "Choisissez un fichier", &tradWinMarqueur::T1},
    {"tradWinMarqueur.T2", "Choisissez un fichier son", &tradWinMarqueur::T2},
    {"tradWinMarqueur.T3", "Lien vers un fichier", &tradWinMarqueur::T3},
    {"tradWinMarqueur.T4", "Lien vers un fichier son", &tradWinMarqueur::T4},
    {"tradWinMarqueur.T5", "Position", &tradWinMarqueur::T5},
    {"tradWinMarqueur.T6", "Lien vers un fichier vidéo", &tradWinMarqueur::T6},
    {"tradWinMarqueur.T7", "Choisissez un fichier vidéo", &tradWinMarqueur::T7},

    // tradWinMAJ
    {"tradWinMAJ.Tmaj1", "Une nouvelle version d'Orvalune est disponible", &tradWinMAJ::Tmaj1},
    {"tradWinMAJ.Tmaj2", "Télécharger", &tradWinMAJ::Tmaj2},
    {"tradWinMAJ.Tmaj3", "Plus tard", &tradWinMAJ::Tmaj3},

    // tradInspecteur
    {"tradInspecteur.Tproprietes", "PROPRIETES", &tradInspecteur::Tproprietes},
    {"tradInspecteur.Tnom", "Nom", &tradInspecteur::Tnom},
    {"tradInspecteur.Tdebut", "Début", &tradInspecteur::Tdebut},
    {"tradInspecteur.Tfin", "Fin", &tradInspecteur::Tfin},
    {"tradInspecteur.Tcouleur", "Couleurs", &tradInspecteur::Tcouleur},
    {"tradInspecteur.TcouleurS", "Couleur", &tradInspecteur::TcouleurS},
    {"tradInspecteur.Ttransparence", "Transparence", &tradInspecteur::Ttransparence},
    {"tradInspecteur.Tvisible", "Visible", &tradInspecteur::Tvisible},
    {"tradInspecteur.Tcalque", "Calque", &tradInspecteur::Tcalque},
    {"tradInspecteur.Tw", "l", &tradInspecteur::Tw},
    {"tradInspecteur.Th", "h", &tradInspecteur::Th},
    {"tradInspecteur.Tposition", "Position temporelle", &tradInspecteur::Tposition},
    {"tradInspecteur.TcommentaireS", "Commentaire", &tradInspecteur::TcommentaireS},
    {"tradInspecteur.TproprGraph", "Propriétés graphiques", &tradInspecteur::TproprGraph},
    {"tradInspecteur.TproprTemp", "Propriétés temporelles", &tradInspecteur::TproprTemp},
    {"tradInspecteur.TtailleF", "Taille", &tradInspecteur::TtailleF},
    {"tradInspecteur.Taperçu", "Aperçu", &tradInspecteur::Taperçu},
    {"tradInspecteur.TtailleBordure", "Taille bordure", &tradInspecteur::TtailleBordure},
    {"tradInspecteur.Tarrondi", "Arrondi", &tradInspecteur::Tarrondi},
    {"tradInspecteur.Trotation", "Rotation", &tradInspecteur::Trotation},
    {"tradInspecteur.Tfond", "Fond transparent", &tradInspecteur::Tfond},
    {"tradInspecteur.TaffNom1", "Ne pas afficher le nom", &tradInspecteur::TaffNom1},
    {"tradInspecteur.Ttaille", "Origine", &tradInspecteur::Ttaille},
    {"tradInspecteur.Tpolice", "Police", &tradInspecteur::Tpolice},
    {"tradInspecteur.TtaillePolice", "Taille de la police", &tradInspecteur::TtaillePolice},
    {"tradInspecteur.Tgras", "Gras", &tradInspecteur::Tgras},
    {"tradInspecteur.Titalique", "Italique", &tradInspecteur::Titalique},
    {"tradInspecteur.Tsouligne", "Souligné", &tradInspecteur::Tsouligne},
    {"tradInspecteur.Tfleche", "Styles", &tradInspecteur::Tfleche},
    {"tradInspecteur.Tcote", "Côtés", &tradInspecteur::Tcote},
    {"tradInspecteur.Torientation", "Orientation", &tradInspecteur::Torientation},
    {"tradInspecteur.Ttype", "Type de ligne", &tradInspecteur::Ttype},
    {"tradInspecteur.Ta1", "Diapositive précédente", &tradInspecteur::Ta1},
    {"tradInspecteur.Ta2", "Curseur précédent", &tradInspecteur::Ta2},
    {"tradInspecteur.Ta3", "Marqueur précédent", &tradInspecteur::Ta3},
    {"tradInspecteur.Ta4", "Diapositive suivante", &tradInspecteur::Ta4},
    {"tradInspecteur.Ta5", "Curseur suivant", &tradInspecteur::Ta5},
    {"tradInspecteur.Ta6", "Marqueur suivant", &tradInspecteur::Ta6},
    {"tradInspecteur.Ta7", "Début de l'annotation suivante", &tradInspecteur::Ta7},
    {"tradInspecteur.Ta8", "Fin de l'annotation précédente", &tradInspecteur::Ta8},
    {"tradInspecteur.Tnavigation", "NAVIGATION", &tradInspecteur::Tnavigation},
    {"tradInspecteur.Tnav3", "Annotations de la diapo.", &tradInspecteur::Tnav3},
    {"tradInspecteur.Tnav4", "Objets multimédia", &tradInspecteur::Tnav4},
    {"tradInspecteur.Tnav5", "Diapo. n°", &tradInspecteur::Tnav5},
    {"tradInspecteur.Tnav6", "Page n°", &tradInspecteur::Tnav6},
    {"tradInspecteur.Taffichage", "AFFICHAGE", &tradInspecteur::Taffichage},
    {"tradInspecteur.Tsona6", "SONAGRAMME", &tradInspecteur::Tsona6},
    {"tradInspecteur.Tsona7", "Tête de lecture du sonagramme", &tradInspecteur::Tsona7},
    {"tradInspecteur.Tannotations", "Affichage de toutes les annotations", &tradInspecteur::Tannotations},
    {"tradInspecteur.TannoCalque", "Annotations par calque", &tradInspecteur::TannoCalque},
    {"tradInspecteur.TcouleurAnno", "Couleur de masque", &tradInspecteur::TcouleurAnno},
    {"tradInspecteur.Tguides", "Guides", &tradInspecteur::Tguides},
    {"tradInspecteur.Tpostit", "Post-it", &tradInspecteur::Tpostit},
    {"tradInspecteur.TfonctionType", "Fonctions par type", &tradInspecteur::TfonctionType},
    {"tradInspecteur.Tnoms", "Noms", &tradInspecteur::Tnoms},
    {"tradInspecteur.Tdates", "Dates", &tradInspecteur::Tdates},
    {"tradInspecteur.TrA", "Rapports", &tradInspecteur::TrA},
    {"tradInspecteur.Tdefilement", "Défilement", &tradInspecteur::Tdefilement},
    {"tradInspecteur.Tdiapositive", "DIAPOSITIVE", &tradInspecteur::Tdiapositive},
    {"tradInspecteur.TcouleurF", "Couleur de fond", &tradInspecteur::TcouleurF},
    {"tradInspecteur.Timage", "Image", &tradInspecteur::Timage},
    {"tradInspecteur.TchoixImage", "Aucune image", &tradInspecteur::TchoixImage},
    {"tradInspecteur.Tcoordonnees", "Coordonnées", &tradInspecteur::Tcoordonnees},
    {"tradInspecteur.Tcontrast", "Contraste", &tradInspecteur::Tcontrast},
    {"tradInspecteur.TdiapoMod", "Appliquer à toutes les diapo.", &tradInspecteur::TdiapoMod},
    {"tradInspecteur.Tdiapo1", "Les réglages de l'image de fond", &tradInspecteur::Tdiapo1},
    {"tradInspecteur.Tdiapo2", "Les curseurs de la diapositive", &tradInspecteur::Tdiapo2},
    {"tradInspecteur.Tmarqueur", "MARQUEUR", &tradInspecteur::Tmarqueur},
    {"tradInspecteur.Tmark1", "Marqueur simple", &tradInspecteur::Tmark1},
    {"tradInspecteur.Tmark2", "Lien interne", &tradInspecteur::Tmark2},
    {"tradInspecteur.Tmark3", "URL", &tradInspecteur::Tmark3},
    {"tradInspecteur.Tmark4", "Fichier externe", &tradInspecteur::Tmark4},
    {"tradInspecteur.Tmark5", "Fichier audio", &tradInspecteur::Tmark5},
    {"tradInspecteur.Tmark7", "Fichier vidéo", &tradInspecteur::Tmark7},
    {"tradInspecteur.Tmark6", "Ouverture automatique", &tradInspecteur::Tmark6},
    {"tradInspecteur.Tfct1", "Type", &tradInspecteur::Tfct1},
    {"tradInspecteur.TcurseurM", "CURSEUR", &tradInspecteur::TcurseurM},
    {"tradInspecteur.TcurseurMod", "Appliquer à tous les curseurs", &tradInspecteur::TcurseurMod},
    {"tradInspecteur.TcM1", "La hauteur", &tradInspecteur::TcM1},
    {"tradInspecteur.TcM2", "La largeur", &tradInspecteur::TcM2},
    {"tradInspecteur.TcM3", "La couleur", &tradInspecteur::TcM3},
    {"tradInspecteur.TcM4", "La transparence", &tradInspecteur::TcM4},
    {"tradInspecteur.TcurseurLigne", "Fin de ligne", &tradInspecteur::TcurseurLigne},
    {"tradInspecteur.Tinterpo1", "INTERPOLATION DU CURSEUR", &tradInspecteur::Tinterpo1},
    {"tradInspecteur.Tinterpo2", "Position X", &tradInspecteur::Tinterpo2},
    {"tradInspecteur.Tinterpo3", "Position Y", &tradInspecteur::Tinterpo3},
    {"tradInspecteur.Tinterpo4", "Largeur", &tradInspecteur::Tinterpo4},
    {"tradInspecteur.Tinterpo9", "Activée (*)", &tradInspecteur::Tinterpo9},
    {"tradInspecteur.Tinterpo10", "gauche <- droite", &tradInspecteur::Tinterpo10},
    {"tradInspecteur.Tavert", "(*) Cette option nécessite un ordinateur puissant et une bonne carte graphique pour fonctionner correctement (un processeur Intel Core 2 Duo est conseillé).", &tradInspecteur::Tavert},
    {"tradInspecteur.Tinterpo6", "Forme", &tradInspecteur::Tinterpo6},
    {"tradInspecteur.Tfonction", "FONCTION", &tradInspecteur::Tfonction},
    {"tradInspecteur.Tfct2", "Forme graphique", &tradInspecteur::Tfct2},
    {"tradInspecteur.Tglobal", "Propriétés globales", &tradInspecteur::Tglobal},
    {"tradInspecteur.Tlocal", "Propriétés locales", &tradInspecteur::Tlocal},
    {"tradInspecteur.tproprFonctions", "Propriétés avancées", &tradInspecteur::tproprFonctions},
    {"tradInspecteur.Taccord", "Accord", &tradInspecteur::Taccord},
    {"tradInspecteur.Tinfo1", "INFORMATIONS SUR LE FICHIER", &tradInspecteur::Tinfo1},
    {"tradInspecteur.Tinfo2", "Création :", &tradInspecteur::Tinfo2},
    {"tradInspecteur.Tinfo3", "Modification :", &tradInspecteur::Tinfo3},
    {"tradInspecteur.Tinfo4", "Auteur", &tradInspecteur::Tinfo4},
    {"tradInspecteur.Tinfo7", "Durée", &tradInspecteur::Tinfo7},
    {"tradInspecteur.Tinfo8", "Informations sur le fichier son lié", &tradInspecteur::Tinfo8},
    {"tradInspecteur.Tinfo9", "Verrouillage du fichier", &tradInspecteur::Tinfo9},
    {"tradInspecteur.Tinfo10", "Mot de passe", &tradInspecteur::Tinfo10},
    {"tradInspecteur.Tinfo11", "Vérification", &tradInspecteur::Tinfo11},
    {"tradInspecteur.TimgF1", "IMAGES DU FICHIER", &tradInspecteur::TimgF1},
    {"tradInspecteur.Tbiblio3", "BIBLIOTHEQUE D'IMAGES", &tradInspecteur::Tbiblio3},
    {"tradInspecteur.Tbiblio5", "Images", &tradInspecteur::Tbiblio5},
    {"tradInspecteur.TBiblio", "BIBLIOTHEQUE", &tradInspecteur::TBiblio},
    {"tradInspecteur.TbiblioFenetre", "Fenêtre flottante", &tradInspecteur::TbiblioFenetre},
    {"tradInspecteur.TbiblioFichier", "N'afficher que les annotations du fichier", &tradInspecteur::TbiblioFichier},
    {"tradInspecteur.Tbiblio2", "Fichier", &tradInspecteur::Tbiblio2},
    {"tradInspecteur.Tdessin1", "DESSIN MAIN LIBRE", &tradInspecteur::Tdessin1},
    {"tradInspecteur.Tdessin2", "Epaisseur", &tradInspecteur::Tdessin2},
    {"tradInspecteur.Tmulti1", "MEDIA SUR LE PLAN GRAPHIQUE", &tradInspecteur::Tmulti1},
    {"tradInspecteur.Tmulti2", "Titre", &tradInspecteur::Tmulti2},

    // tradWinInit
    {"tradWinInit.Tinit1", "Initialisation", &tradWinInit::Tinit1},
    {"tradWinInit.Tinit3", "Nettoyage des fichiers temporaires", &tradWinInit::Tinit3},

    // tradMenuWinGen
    {"tradMenuWinGen.Tn13", "Page suivante", &tradMenuWinGen::Tn13},
    {"tradMenuWinGen.Tn14", "Page précédente", &tradMenuWinGen::Tn14},

    // tradWinFonction
    {"tradWinFonction.Tf32", "Divers", &tradWinFonction::Tf32},
    {"tradWinFonction.TlecRangDe", "%1 (%2)", &tradWinFonction::TlecRangDe},
    {"tradWinFonction.TlecSecondDegre", "Second degré : %1", &tradWinFonction::TlecSecondDegre},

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
};

}  // namespace

// The table has internal linkage, so this function is how code outside this source file reaches
// it. The span takes its length from the array, so adding a row needs no size to be updated here.
// Nothing is copied: the span points into kExpected, which lives as long as the program, so
// callers may keep it.
std::span<const Expected> textstest::firstTexts() { return kExpected; }

namespace {

// Decodes explicitly as UTF-8, so an accented character written as two bytes in a literal becomes
// one QChar. Keys and texts with accents go through here before they are compared; some plain
// ASCII literals below are passed to the QString functions directly.
QString utf8(const char* s) { return QString::fromUtf8(s); }

// The tables are checked against the built-in French, whatever another test put in use.
class FrenchTexts : public ::testing::Test {
protected:
    // A default-constructed Catalog is handed to the scope object. GoogleTest builds a new fixture
    // object for each TEST_F, so this member is created before the test body starts and destroyed
    // after it ends. It has to be a named member: a temporary would be gone before the first text
    // was read.
    texts::ScopedCatalog french{texts::Catalog()};
};

// The comparison itself is done by the shared helper, which receives the whole first table with
// its keys, texts and accessors. The same rows are handed out by firstTexts() for the key
// comparison in the next test, so one edited row affects both tests.
TEST_F(FrenchTexts, EveryKeyAnswersItsDefaultByKeyAndByAccessor)
{
    textstest::expectEveryKeyAnswersItsDefault(kExpected);
}

// Compares the set of keys in the tables with the union of the three expected lists, in both
// directions, then counts keys per module. It deals with keys only and looks up no text, and it
// runs without the FrenchTexts fixture. A key added to the tables fails here until one of the
// lists has a row for it, and a row whose key is not in the tables fails as well.
TEST(TextTables, HoldExactlyTheListedKeysWithTheStatedCountPerModule)
{
    // A key may stand in both lists (a module shared by both), never twice in one.
    QSet<QString> expected;
    // The three calls must return the same span type, or the braced list could not be deduced.
    // Copying a span into share copies a pointer and a length, not the rows.
    for (const auto share : {textstest::firstTexts(), textstest::secondTexts(), textstest::programTexts()}) {
        // The set is made anew for each list. Duplicates are therefore looked for inside one list
        // at a time, and a key that two lists share is not reported.
        QSet<QString> inShare;
        // A set drops repeated keys silently, and the size check after the loop relies on that: a
        // list with the keys A, B, A leaves 2 entries in the set while the span still counts 3
        // rows.
        for (const Expected& e : share)
            inShare.insert(utf8(e.key));
        // The span's size is an unsigned type and the set's size is signed, hence the cast to
        // qsizetype, which keeps the comparison between equal types. A mismatch does not end the
        // test, so the remaining lists are still examined. The message does not name the repeated
        // key; the two sizes show how many rows are surplus.
        EXPECT_EQ(inShare.size(), qsizetype(share.size())) << "a key is listed twice";
        // The union keeps one copy of a key that stands in several lists. With keys A, B in one
        // list and B, C in another, expected holds 3 keys, not 4, and that is the number the
        // tables are measured against below.
        expected.unite(inShare);
    }
    // Binding the result to one reference matters because begin() and end() are taken from it
    // separately on the next line. Both iterators have to come from the same list, and two
    // separate calls would not guarantee that if a list were returned by value.
    const QStringList& keys = texts::allKeys();
    // Set equality fails on a key found on either side alone, whatever the order of the keys.
    // Turning the list into a set also hides repeats in the tables, which is why the sizes are
    // compared separately afterwards.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), expected);
    // Uses the size of the list, not of a set made from it. If the tables held A, B, C, C and the
    // lists named A, B, C, the sets would be equal, yet 4 differs from 3 here. The message fits
    // when the set comparison above has passed; when the sets differ, the sizes may differ for
    // that reason alone.
    EXPECT_EQ(keys.size(), expected.size()) << "a key is in the tables twice";

    QMap<QString, int> perModule;
    // The module is the part of the key before its first dot: tradMenu.Tnav counts for tradMenu.
    // Indexing the map with a module not met before inserts it with the value 0, so the first key
    // of each module brings its count to 1.
    for (const QString& key : keys)
        ++perModule[key.section(u'.', 0, 0)];
    // The modules that hold only these texts; the others are counted with the rest of the tables.
    const QMap<QString, int> stated{
        {"tradGeneral", 46},    {"tradMenu", 16},      {"tradControles", 3},  {"tradWinEspace", 9},
        {"tradWinLicence", 29}, {"tradWinGen", 128},    {"tradWinMarqueur", 7}, {"tradWinMAJ", 3},
        {"tradInspecteur", 117},
    };
    // These numbers are a second, hand-kept statement of the table's size. Removing a row and its
    // key together would leave the set comparison satisfied, but the module's count would no
    // longer match. value() answers 0 for a module with no keys and inserts nothing, so a module
    // that vanished shows up as 0 against its stated number. The modules tradWinInit,
    // tradMenuWinGen, tradWinFonction and tradWinPrefs of the first list have no stated count, so
    // changing their rows needs no change to the numbers.
    for (auto it = stated.begin(); it != stated.end(); ++it)
        EXPECT_EQ(perModule.value(it.key()), it.value()) << it.key().toStdString();
}

// First tries near misses of real keys, which must all be refused, then reads two keys whose
// spelling is easy to get wrong. The refused ones vary one thing at a time: the case of a letter,
// a space before or after, an absent module or text name, or a number between existing ones, such
// as tradWinPrefs.Tp3 between Tp2 and Tp4. Any trimming, case folding or Unicode normalisation
// added to the lookup would make this test fail.
TEST_F(FrenchTexts, KeysAreExact)
{
    // Letter case, accents and the form of the ç all count.
    const char* const notKeys[] = {
        "tradgeneral.Tannuler", "tradGeneral.tannuler", "tradGeneral.Tannuler ", " tradGeneral.Tannuler",
        "tradInspecteur.TproprFonctions", "tradInspecteur.Taperc\xcc\xa7u", "tradInspecteur.Tapercu",
        "Tannuler", "tradGeneral.", "tradGeneral", "", "tradGeneral.Tinexistant", "tradWinPrefs.Tp3",
    };
    // Each wrong key is put to three functions because they report absence in different ways:
    // false, an empty text and an empty optional. They have to agree on every one of these keys.
    for (const char* k : notKeys) {
        // The expressions below read the same on every pass, so a failure would not show which key
        // caused it. The trace adds the key to each failure message and disappears at the end of
        // the pass.
        SCOPED_TRACE(k);
        // The key is decoded from UTF-8 first, which matters for the spelling that ends in c, the
        // bytes CC A7 and u. Those two bytes are the combining cedilla U+0327, so that string
        // looks like the real key on screen but has one QChar more.
        EXPECT_FALSE(texts::contains(utf8(k)));
        EXPECT_TRUE(texts::lookup(utf8(k)).isEmpty());
        // An empty text alone cannot tell an absent key from a key whose text is empty. The
        // optional can: it must hold no value at all here, not an empty string.
        EXPECT_FALSE(texts::frenchDefault(utf8(k)).has_value());
    }
    // The bytes C3 A7 are the single character U+00E7, the composed form of the ç, and this is the
    // form the key uses. Together with the refused form above, the line proves that the two
    // spellings are kept apart and that the composed one is found.
    EXPECT_EQ(texts::lookup(utf8("tradInspecteur.Taper\xc3\xa7u")), utf8("Aper\xc3\xa7u"));
    // This key starts its text name with a small t, unlike the other names in its module. The
    // capitalised spelling is among the refused keys above, so correcting the case in the tables
    // would fail on both sides. The key is plain ASCII and needs no decoding; only the expected
    // text does.
    EXPECT_EQ(texts::lookup("tradInspecteur.tproprFonctions"), utf8("Propriétés avancées"));
}

// Checks details that survive badly when texts are retyped, re-encoded or tidied up: lengths, a
// trailing space, the degree sign, carriage returns and initial capitals. The first part looks at
// chosen texts through their accessors; the loop at the end applies general limits to every key of
// the tables, including those named by the other two lists.
TEST_F(FrenchTexts, KeepTheirExactCharacters)
{
    const QString erreur = tradGeneral::Terreur();
    // Lengths count QChars, not bytes: six for Erreur, then a space, the n and the degree sign
    // make 9. Had the UTF-8 bytes been read as Latin-1, the degree sign would have become two
    // characters and the length 10.
    EXPECT_EQ(erreur.size(), 9);
    // Checked besides the length because the ordinal sign U+00BA looks almost the same and would
    // also give 9. Writing the code point as a number keeps the check independent of how this
    // source file is encoded.
    EXPECT_EQ(erreur.back(), QChar(0x00B0));

    const QString tl3 = tradWinLicence::Tl3();
    // The 65 includes the space after the question mark. Trimming the text would leave 64.
    EXPECT_EQ(tl3.size(), 65);
    // States directly what the length only implies: the text ends with a question mark followed by
    // a space. Its neighbour Tl4 ends at the question mark, so the space should not be copied from
    // one to the other.
    EXPECT_TRUE(tl3.endsWith(u"? "));

    // The whole sentence, from the opening (*) to the final full stop, is 156 characters. The same
    // mark stands in tradInspecteur.Tinterpo9, which the sentence annotates, so the two texts
    // should be changed together.
    EXPECT_EQ(tradInspecteur::Tavert().size(), 156);
    // The expected text is the lower-case letter l, not the digit 1 or a capital I, which look
    // alike in many fonts.
    EXPECT_EQ(tradInspecteur::Tw(), "l");
    EXPECT_EQ(tradInspecteur::Th(), "h");
    // The application name is written out inside the longer text, not inserted when it is read.
    // Renaming the application in Tnom alone therefore fails here until Tbog1 is changed too.
    EXPECT_TRUE(tradGeneral::Tbog1().contains(tradGeneral::Tnom()));
    EXPECT_TRUE(tradWinMAJ::Tmaj1().contains(u"Orvalune"));
    // Fixes the name itself. The containment check on Tbog1 only proves that two texts agree, and
    // it would still pass if both were changed to another name.
    EXPECT_EQ(tradGeneral::Tnom(), "Orvalune");

    // Line breaks are single carriage returns, only where the tables put them.
    QString (*const twoLines[])() = {&tradWinLicence::Tu1, &tradWinLicence::Tu2, &tradWinLicence::Tu3,
                                     &tradWinLicence::Tu4, &tradWinLicence::Tu5, &tradWinLicence::Tu6};
    // The six accessors are held as plain function pointers so that one body can test them all.
    // Each takes no argument and returns its text as a QString, and it is called again wherever
    // the text is needed.
    for (auto tu : twoLines) {
        // split() keeps empty parts, so the number of parts is the number of carriage returns plus
        // one. Tu1 gives "- utilisation commerciale autorisée" and "- modifications autorisées"; a
        // doubled \r would give 3 parts and a text without any would give 1.
        const QStringList lines = tu().split(u'\r');
        // This one is an ASSERT because the next line reads lines[1], which would be out of range
        // for a text of a single part. A failure leaves the whole test function, so the remaining
        // texts and the loop over all keys are then not examined.
        ASSERT_EQ(lines.size(), 2) << tu().toStdString();
        // Both parts must start with a dash and a space. It also catches a space or another stray
        // character that slipped in right after the carriage return.
        EXPECT_TRUE(lines[0].startsWith(u"- ") && lines[1].startsWith(u"- "));
        // Refuses \r\n as well as a lone \n. An editor or tool that converts line endings inside
        // the tables would be noticed here.
        EXPECT_FALSE(tu().contains(u'\n'));
    }
    // Runs over the keys of the tables themselves, not over kExpected, so a new key comes under
    // these rules without being added to this test.
    for (const QString& key : texts::allKeys()) {
        // Reads the text by key, with the fixture's catalog in place, so the limits below are
        // applied to the French wording. Another language may well need other lengths.
        const QString t = texts::lookup(key);
        // Names the key in every failure of this pass; without it a message would show only the
        // text or a length.
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(t.contains(u'\n'));
        EXPECT_FALSE(t.contains(u'\t'));
        if (key != "tradGeneral.Tapropos") {
            // The limit has no slack: tradWinLicence.Tl2 is exactly 181 characters long, so a
            // single added character fails. A longer text needs this number raised on purpose. The
            // about text is left out because it runs over many lines and has its own test below.
            EXPECT_LE(t.size(), 181);
        }
        // Lists where a carriage return is accepted. The prefix tradWinLicence.Tu covers Tu1 to
        // Tu6, whose single line break was counted above, and it matches the Turl keys too. The
        // about text uses carriage returns between its lines. A new text of several lines has to
        // be added to this condition, or the check inside it fails.
        if (!key.startsWith(u"tradWinLicence.Tu") && key != "tradGeneral.Tapropos" &&
            key != "tradWinFonction.tf46") {
            EXPECT_FALSE(t.contains(u'\r'));
        }
        // The dot at the end of the prefix limits the rule to the module tradWinGen itself. The
        // text page is excepted because it is written in lower case, and its exact value is
        // checked after the loop.
        if (key.startsWith(u"tradWinGen.") && key != "tradWinGen.Tpage") {
            // isUpper() follows Unicode, so the À that opens tradWinGen.TlecAnnoCourantes counts
            // as a capital. front() requires a string that is not empty, so every text of this
            // module must have at least one character for this line to be valid.
            EXPECT_TRUE(t.front().isUpper());
        }
    }
    // Replaces the capital-letter rule for the one text exempted from it, so the exemption cannot
    // hide a changed wording.
    EXPECT_EQ(tradWinGen::Tpage(), "page");
}

// Covers the two texts whose rows in the table hold nullptr. Their wording is not fixed word for
// word; only the structure and a few required elements are. The about text may be reworded freely
// as long as it keeps the name, its line breaks, its length in lines and its spacing between
// blocks.
TEST_F(FrenchTexts, OwnWordingsHaveTheirShape)
{
    const QString about = tradGeneral::Tapropos();
    EXPECT_TRUE(about.contains(u"Orvalune"));
    EXPECT_FALSE(about.contains(u'\n'));
    // Empty parts are kept, and the checks below depend on it: a blank line shows up as an empty
    // element. For example, a\r\rb becomes a, an empty string and b.
    const QStringList lines = about.split(u'\r');
    // Strictly greater, so at least 21 lines are needed. Blank lines between blocks are included
    // in that number.
    EXPECT_GT(lines.size(), 20);
    // Together with the next line this rules out a blank line at either end; a \r closing the text
    // would add an empty last element. It also covers the two positions that the loop below does
    // not visit, since the loop runs from 1 to the last index but one so that i - 1 and i + 1
    // always exist.
    EXPECT_FALSE(lines.front().isEmpty());
    EXPECT_FALSE(lines.back().isEmpty());
    // Blocks are one empty line apart.
    for (int i = 1; i + 1 < lines.size(); ++i) {
        // Only blank lines are of interest; lines with text may follow each other directly within
        // a block.
        if (lines[i].isEmpty()) {
            // With a\r\r\rb the parts are a, empty, empty, b. At i = 1 the next line is empty too,
            // and this check fails and prints the index.
            EXPECT_FALSE(lines[i + 1].isEmpty()) << "two empty lines at " << i;
            // Looks backwards in the same way. In the example above it fails at i = 2, so two
            // adjacent blank lines are reported once from each side.
            EXPECT_FALSE(lines[i - 1].isEmpty());
        }
    }
    const QString line = tradGeneral::Tcopyright();
    EXPECT_FALSE(line.contains(u'\r'));
    EXPECT_TRUE(line.contains(u"Orvalune"));
    EXPECT_TRUE(line.contains(QChar(0x00A9)));
    // A tighter limit than the 181 characters allowed to texts in general; exactly 60 still
    // passes.
    EXPECT_LE(line.size(), 60);
}

}  // namespace

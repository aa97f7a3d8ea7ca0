/*
 * Holds the French texts of the main window in two families. The first are words seen on screen,
 * such as popup rows, search categories and the sonogram prompts; the second, with keys starting
 * in Tlec, are mostly spoken names for controls that show a picture or glyph. Both live in one
 * table, which moduleTable() returns whole and the ORV_TEXT lines name key by key. Since a spoken
 * name may be all that a listener gets, a change to it can't be checked by looking at the window.
 */
#include "texts/tradWinGen.h"

#include "texts/TextTable.h"

namespace tradWinGen {

namespace {

// Identifies the table handed out below. It belongs to this namespace alone: the other text
// modules use the same constant name for their own id, and the unnamed namespace stops them from
// clashing.
constexpr texts::ModuleId kId = texts::ModuleId::tradWinGen;

// Similar keys can differ in meaning. TlecAlignH aligns to the top ("en haut") and TlecAlignHor
// aligns horizontally, yet the H of TlecGuideH stands for horizontal. Singular and plural are
// separate rows too: Tannotation is "Annotation" and Trech5 "Annotations". The TlecAnno texts
// "Masquées" and "Toutes" are feminine plural to agree with "annotations", so they don't suit
// another noun. Tsonna2 and Tsonna3 both announce that the sonogram will be replaced, but only
// Tsonna2 allows for there being none yet. Spoken names should stay distinct, or two picture
// buttons would sound the same.
constexpr texts::Text kTexts[] = {
    {"Tsuivre", u"Suivre le curseur"},
    {"TmodifierCalque", u"Modifier les calques"},
    {"Tpopup1", u"Tout afficher"},
    {"Tpopup2", u"Forme d'onde"},
    {"Tpopup3", u"Sans la forme d'onde"},
    {"Tscenario", u"Scénario"},
    {"Tdiapositive", u"Diapositive"},
    {"Tguide", u"Guide"},
    {"Trecherche", u"Recherche"},
    {"Trefresh", u"Calcul de l'aperçu de la forme d'onde"},
    {"Tboucle", u"Boucle"},
    {"Tmarqueur", u"Marqueur"},
    {"Tannotation", u"Annotation"},
    {"Tcurseur", u"Curseur"},
    {"Tplan", u"Image de fond"},
    {"Tafficher", u"Afficher"},
    {"Tinformations", u"Informations"},
    {"Trech3", u"Diapositives"},
    {"Trech4", u"Curseurs"},
    {"Trech5", u"Annotations"},
    {"Trech6", u"Fonctions"},
    {"Trech7", u"Marqueurs"},
    {"TselDebut", u"Sélection début"},
    {"TselFin", u"Sélection fin"},
    {"Thaut", u"Haut"},
    {"Tmilieu", u"Milieu"},
    {"Tgraphique", u"Graphique"},
    {"Tcalcul2", u"Calcul du sonagramme en cours"},
    {"Tsonna1", u"Voulez-vous lancer le calcul du sonagramme ?"},
    {"Tsonna2", u"Si le sonagramme existe déjà, celui-ci remplacera le précédent lorsque le calcul sera terminé."},
    {"Tsonna3", u"Le nouveau sonagramme remplacera le précédent."},
    {"Tpage", u"page"},
    {"Taff1", u"Annotations et fonctions"},
    {"Taff2", u"Affichage des annotations et des fonctions du plan graphique"},
    {"Taff3", u"Affichage des annotations et des fonctions du sonagramme"},
    {"Taff5", u"Afficher en gris"},
    {"Taff6", u"Afficher normalement"},
    {"Tfonction", u"Fonction"},
    // What a screen reader reads for the controls that show only a picture.
    {"TlecVideo", u"Cadre vidéo"},
    {"TlecBulle", u"Bulle"},
    {"TlecMulti", u"Objet multimédia"},
    {"TlecFonctionTemps", u"Fonction à l'instant de lecture"},
    {"TlecDevant", u"Mettre au premier plan"},
    {"TlecDerriere", u"Mettre à l'arrière-plan"},
    {"TlecAlignHor", u"Aligner horizontalement"},
    {"TlecAlignVert", u"Aligner verticalement"},
    {"TlecAlignG", u"Aligner à gauche"},
    {"TlecAlignD", u"Aligner à droite"},
    {"TlecAlignH", u"Aligner en haut"},
    {"TlecAlignB", u"Aligner en bas"},
    {"TlecPipette", u"Pipette"},
    {"TlecPot", u"Pot de peinture"},
    {"TlecCouleur", u"Couleur %1"},
    {"TlecCouleurTexteLocale", u"Couleur du texte de la fonction"},
    {"TlecCouleurFondLocale", u"Couleur de fond de la fonction"},
    {"TlecDefilementVertical", u"Défilement vertical : %1"},
    {"TlecDefilementHorizontal", u"Défilement horizontal : %1"},
    {"TlecSuiteBarre", u"Autres boutons de la barre d'outils"},
    {"TlecReponsesBoite", u"Réponses"},
    {"TlecFleches", u"Flèches"},
    {"TlecGuideV", u"Guide vertical"},
    {"TlecGuideH", u"Guide horizontal"},
    {"TlecVerrouMarqueurs", u"Verrouiller les marqueurs"},
    {"TlecVerrouFonctions", u"Verrouiller les fonctions"},
    {"TlecVerrouAnnotations", u"Verrouiller les annotations"},
    {"TlecVerrouCurseurs", u"Verrouiller les curseurs"},
    {"TlecVerrouDiapositives", u"Verrouiller les diapositives"},
    {"TlecZoomDiapo", u"Zoom de la diapositive"},
    {"TlecZoomScenario", u"Zoom du scénario"},
    {"TlecZoomDiapoNormal", u"Zoom normal de la diapositive"},
    {"TlecSigne", u"Insérer un signe musical"},
    {"TlecCoteHaut", u"Côté haut"},
    {"TlecCoteDroit", u"Côté droit"},
    {"TlecCoteBas", u"Côté bas"},
    {"TlecCoteGauche", u"Côté gauche"},
    {"TlecLiaisonCrochet", u"Liaison en crochet"},
    {"TlecLiaisonArc", u"Liaison en arc"},
    {"TlecPositionNom", u"Position du nom"},
    {"TlecAffScenario", u"Affichage du scénario"},
    {"TlecFlecheMilieu", u"Flèche : milieu"},
    {"TlecDebutLecture", u"Début à la position de lecture"},
    {"TlecFinLecture", u"Fin à la position de lecture"},
    {"TlecDebutPrecedente", u"Début à la fin de la fonction précédente"},
    {"TlecFinSuivante", u"Fin au début de la fonction suivante"},
    {"TlecCorbeille", u"Corbeille"},
    {"TlecDebutRepere", u"Début au repère précédent"},
    {"TlecFinRepere", u"Fin au repère suivant"},
    {"TlecEtendue", u"Sur toute la diapositive"},
    {"TlecPositionLecture", u"Position de lecture"},
    {"TlecAugmenter", u"Augmenter"},
    {"TlecDiminuer", u"Diminuer"},
    {"TlecBemol", u"Bémol"},
    {"TlecBecarre", u"Bécarre"},
    {"TlecDiese", u"Dièse"},
    {"TlecDoubleBemol", u"Double bémol"},
    {"TlecDoubleDiese", u"Double dièse"},
    // The line pop-ups' choices, drawn as glyphs.
    {"TlecTeteAucune", u"Sans pointe"},
    {"TlecTeteTriangle", u"Pointe en triangle"},
    {"TlecTeteBarre", u"Pointe en barre"},
    {"TlecTeteCarre", u"Pointe carrée"},
    {"TlecTraitPlein", u"Trait plein"},
    {"TlecTraitDouble", u"Trait double"},
    {"TlecPointille", u"Pointillé"},
    {"TlecTirets", u"Tirets"},
    {"TlecTiretPoint", u"Tiret-point"},
    {"TlecTempoNormal", u"Tempo normal"},
    {"TlecTailleNormale", u"Taille normale"},
    {"TlecAffichageNom", u"Affichage du nom"},
    {"TlecVueDiapo", u"Vue de la diapositive"},
    {"TlecAfficherPostit", u"Afficher les post-it"},
    {"TlecChoixCouleurMasque", u"Choisir la couleur de masque"},
    {"TlecNiveauTransparence", u"Niveau de transparence"},
    {"TlecOngletProprietes", u"Propriétés : %1"},
    {"TlecTexteAnnotation", u"Texte de l'annotation"},
    {"TlecContenuBiblio", u"Contenu de la bibliothèque"},
    {"TlecSensibiliteRecherche", u"Sensibilité de la recherche"},
    {"TlecChoixImageFond", u"Choisir l'image de fond"},
    {"TlecChoixForme", u"Choisir la forme graphique"},
    {"TlecAnnoMasquees", u"Masquées"},
    {"TlecAnnoCourantes", u"À la position de lecture"},
    {"TlecAnnoJusquALaFin", u"Jusqu'à la fin"},
    {"TlecAnnoToutes", u"Toutes"},
    {"TlecFctEtiquettes", u"Avec étiquettes"},
    {"TlecFctSansEtiquette", u"Sans étiquette"},
    {"TlecDiagDescendante", u"Diagonale descendante"},
    {"TlecDiagMontante", u"Diagonale montante"},
    {"TlecHorizontale", u"Horizontale"},
    {"TlecVerticale", u"Verticale"},
};

}  // namespace

// Returns every row at once, on-screen words and spoken names alike, with nothing in the result to
// separate the two families except the key prefix. The reference is const and refers to a single
// shared object, so a caller may keep it without copying and has no way to change a text through
// it.
const texts::Module& moduleTable()
{
    // The name string repeats the namespace in quotes, so renaming the namespace with a tool that
    // handles only code symbols leaves it behind. kTexts goes in as the array itself, with no
    // length written beside it: a row added above or removed is picked up here without an edit.
    static constexpr texts::Module table{kId, "tradWinGen", kTexts};
    // Nothing is built or copied at this point, so repeated calls cost no more than passing a
    // reference.
    return table;
}

// The order here need not follow the table: TlecFinLecture comes right after TlecDebutLecture
// there, but after TlecDoubleDiese here, because the name alone links the two. Four of these texts
// are patterns with a %1 marker for QString::arg: TlecCouleur, TlecDefilementVertical,
// TlecDefilementHorizontal and TlecOngletProprietes. With 3 as the argument, "Couleur %1" becomes
// "Couleur 3". Rewording one must keep its %1, since arg() on a text with no marker leaves the
// value out and logs a warning.
ORV_TEXT(Tsuivre)
ORV_TEXT(TmodifierCalque)
ORV_TEXT(Tpopup1)
ORV_TEXT(Tpopup2)
ORV_TEXT(Tpopup3)
ORV_TEXT(Tscenario)
ORV_TEXT(Tdiapositive)
ORV_TEXT(Tguide)
ORV_TEXT(Trecherche)
ORV_TEXT(Trefresh)
ORV_TEXT(Tboucle)
ORV_TEXT(Tmarqueur)
ORV_TEXT(Tannotation)
ORV_TEXT(Tcurseur)
ORV_TEXT(Tplan)
ORV_TEXT(Tafficher)
ORV_TEXT(Tinformations)
ORV_TEXT(Trech3)
ORV_TEXT(Trech4)
ORV_TEXT(Trech5)
ORV_TEXT(Trech6)
ORV_TEXT(Trech7)
ORV_TEXT(TselDebut)
ORV_TEXT(TselFin)
ORV_TEXT(Thaut)
ORV_TEXT(Tmilieu)
ORV_TEXT(Tgraphique)
ORV_TEXT(Tcalcul2)
ORV_TEXT(Tsonna1)
ORV_TEXT(Tsonna2)
ORV_TEXT(Tsonna3)
ORV_TEXT(Tpage)
ORV_TEXT(Taff1)
ORV_TEXT(Taff2)
ORV_TEXT(Taff3)
ORV_TEXT(Taff5)
ORV_TEXT(Taff6)
ORV_TEXT(Tfonction)
ORV_TEXT(TlecVideo)
ORV_TEXT(TlecBulle)
ORV_TEXT(TlecMulti)
ORV_TEXT(TlecFonctionTemps)
ORV_TEXT(TlecDevant)
ORV_TEXT(TlecDerriere)
ORV_TEXT(TlecAlignHor)
ORV_TEXT(TlecAlignVert)
ORV_TEXT(TlecAlignG)
ORV_TEXT(TlecAlignD)
ORV_TEXT(TlecAlignH)
ORV_TEXT(TlecAlignB)
ORV_TEXT(TlecPipette)
ORV_TEXT(TlecPot)
ORV_TEXT(TlecCouleur)
ORV_TEXT(TlecCouleurTexteLocale)
ORV_TEXT(TlecCouleurFondLocale)
ORV_TEXT(TlecDefilementVertical)
ORV_TEXT(TlecDefilementHorizontal)
ORV_TEXT(TlecSuiteBarre)
ORV_TEXT(TlecReponsesBoite)
ORV_TEXT(TlecFleches)
ORV_TEXT(TlecGuideV)
ORV_TEXT(TlecGuideH)
ORV_TEXT(TlecVerrouMarqueurs)
ORV_TEXT(TlecVerrouFonctions)
ORV_TEXT(TlecVerrouAnnotations)
ORV_TEXT(TlecVerrouCurseurs)
ORV_TEXT(TlecVerrouDiapositives)
ORV_TEXT(TlecZoomDiapo)
ORV_TEXT(TlecZoomScenario)
ORV_TEXT(TlecZoomDiapoNormal)
ORV_TEXT(TlecSigne)
ORV_TEXT(TlecCoteHaut)
ORV_TEXT(TlecCoteDroit)
ORV_TEXT(TlecCoteBas)
ORV_TEXT(TlecCoteGauche)
ORV_TEXT(TlecLiaisonCrochet)
ORV_TEXT(TlecLiaisonArc)
ORV_TEXT(TlecPositionNom)
ORV_TEXT(TlecAffScenario)
ORV_TEXT(TlecFlecheMilieu)
ORV_TEXT(TlecDebutLecture)
ORV_TEXT(TlecDebutRepere)
ORV_TEXT(TlecFinRepere)
ORV_TEXT(TlecEtendue)
ORV_TEXT(TlecPositionLecture)
ORV_TEXT(TlecAugmenter)
ORV_TEXT(TlecDiminuer)
ORV_TEXT(TlecBemol)
ORV_TEXT(TlecBecarre)
ORV_TEXT(TlecDiese)
ORV_TEXT(TlecDoubleBemol)
ORV_TEXT(TlecDoubleDiese)
ORV_TEXT(TlecFinLecture)
ORV_TEXT(TlecDebutPrecedente)
ORV_TEXT(TlecFinSuivante)
ORV_TEXT(TlecCorbeille)
ORV_TEXT(TlecTeteAucune)
ORV_TEXT(TlecTeteTriangle)
ORV_TEXT(TlecTeteBarre)
ORV_TEXT(TlecTeteCarre)
ORV_TEXT(TlecTraitPlein)
ORV_TEXT(TlecTraitDouble)
ORV_TEXT(TlecPointille)
ORV_TEXT(TlecTirets)
ORV_TEXT(TlecTiretPoint)
ORV_TEXT(TlecTempoNormal)
ORV_TEXT(TlecTailleNormale)
ORV_TEXT(TlecAffichageNom)
ORV_TEXT(TlecVueDiapo)
ORV_TEXT(TlecAfficherPostit)
ORV_TEXT(TlecChoixCouleurMasque)
ORV_TEXT(TlecNiveauTransparence)
ORV_TEXT(TlecOngletProprietes)
ORV_TEXT(TlecTexteAnnotation)
ORV_TEXT(TlecContenuBiblio)
ORV_TEXT(TlecSensibiliteRecherche)
ORV_TEXT(TlecChoixImageFond)
ORV_TEXT(TlecChoixForme)
ORV_TEXT(TlecAnnoMasquees)
ORV_TEXT(TlecAnnoCourantes)
ORV_TEXT(TlecAnnoJusquALaFin)
ORV_TEXT(TlecAnnoToutes)
ORV_TEXT(TlecFctEtiquettes)
ORV_TEXT(TlecFctSansEtiquette)
ORV_TEXT(TlecDiagDescendante)
ORV_TEXT(TlecDiagMontante)
ORV_TEXT(TlecHorizontale)
ORV_TEXT(TlecVerticale)

}  // namespace tradWinGen

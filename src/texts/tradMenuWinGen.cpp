/*
 * Supplies the French wording of the main window's menus, in three layers that share the same
 * keys. The rows of kTexts pair a key with a text, moduleTable() publishes the rows together with
 * the module id and name, and the ORV_TEXT lines name the keys one by one for the functions in the
 * header. A new text therefore needs a row, an ORV_TEXT line and a declaration, all with one
 * spelling.
 */
#include "texts/tradMenuWinGen.h"

#include "texts/TextTable.h"

namespace tradMenuWinGen {

namespace {

// Must name this module's own enumerator: another member of ModuleId has the same type, so the
// compiler would accept it here.
constexpr texts::ModuleId kId = texts::ModuleId::tradMenuWinGen;

// Several items have one text per state, and the pair is split between two groups below. The
// marker item starts as Taff7, "Masquer les marqueurs", and changes to Taff6, "Afficher les
// marqueurs"; the guides start the other way round, with Tg2 to show and Tg3 to hide. Key numbers
// thus don't tell which text is the opening one. When rewording one half of a pair, reword the
// other to match.
constexpr texts::Text kTexts[] = {
    // Texts of the next and previous items while the main view shows the sonogram.
    {"Tn13", u"Page suivante"},
    {"Tn14", u"Page précédente"},
    // Menu titles and the item texts given when the menu bar is built.
    {"Tapropos", u"À propos d'Orvalune"},
    {"Tss", u"Enregistrer sous"},
    {"tf3", u"Exporter l'animation"},
    {"tf8", u"Exporter le graphique"},
    {"Tedition", u"Edition"},
    {"Te4", u"Rétablir"},
    {"Tcopier", u"Copier"},
    {"Tcoller", u"Coller"},
    {"Te1", u"Insérer une diapositive"},
    {"Te5", u"Insérer un curseur"},
    {"Tcurs2", u"Activer le curseur rapide"},
    {"Te2", u"Insérer un marqueur"},
    {"Tmr", u"Modifier les rapports de durée"},
    {"TajBiblio", u"Ajouter à la bibliothèque"},
    {"TimportBiblio", u"Importer la bibliothèque d'un projet…"},
    {"Tn1", u"Lecture"},
    {"Tgoto1", u"Afficher le curseur"},
    {"TmarqueurEC", u"Afficher le marqueur en cours"},
    {"Taff7", u"Masquer les marqueurs"},
    {"Taff20", u"Fonctions sans étiquette"},
    {"Taff19", u"Afficher les annotations jusqu'à la fin"},
    {"Taff13", u"Masquer les curseurs"},
    {"Taff15", u"Masquer les images de fond"},
    {"Text1", u"Activer la sélection d'un extrait"},
    {"Tinterpo", u"Interpolation du curseur"},
    {"Tg2", u"Afficher les guides"},
    {"Tg4", u"Supprimer les guides"},
    {"Tinfo", u"Informations sur le fichier"},
    {"Tm1", u"Images de fond"},
    {"Taff5", u"Passer en plein écran"},
    {"Tmovie", u"Fenêtre vidéo"},
    {"Tres1", u"Ressources"},
    {"Tres2", u"Partitions gratuites en PDF"},
    {"Tres3", u"Fichiers mp3 gratuits"},
    {"Taide", u"Aide"},
    {"Tmanuel", u"Manuel"},
    {"Taide2", u"Nouveautés de cette version"},
    {"Traccourcis", u"Raccourcis clavier"},
    {"Tsite", u"Site Internet"},
    {"Tdidact", u"Didacticiel vidéo"},
    // Item texts that replace those above when the state they name changes.
    {"Taff6", u"Afficher les marqueurs"},
    {"Taff8", u"Afficher les fonctions"},
    {"Taff9", u"Masquer les fonctions"},
    {"Taff10", u"Afficher les annotations"},
    {"Taff11", u"Masquer les annotations"},
    {"Taff16", u"Afficher toutes les annotations"},
    {"Taff12", u"Afficher les curseurs"},
    {"Taff14", u"Afficher les images de fond"},
    {"Tg3", u"Masquer les guides"},
    {"Text2", u"Désactiver la sélection d'un extrait"},
    // Messages and dialog texts of the menu commands.
    {"TenrSousMessage", u"Le fichier son et l'ensemble des fichiers liés (marqueurs) seront intégrés à cette copie. Les fichiers liés ne doivent pas avoir le même nom."},
    {"Timport2", u"Ce fichier n'est pas celui d'un projet Orvalune !"},
    {"TsupprAvert", u"Voulez-vous réellement supprimer toutes les annotations de la diapositive ?"},
    {"TcouperNon", u"Ne pas supprimer"},
    {"Tf4", u"Exporter les données"},
};

}  // namespace

const texts::Module& moduleTable()
{
    // Built at compile time from constants, so a static initialiser elsewhere can already read it.
    static constexpr texts::Module table{kId, "tradMenuWinGen", kTexts};
    return table;
}

// These names take no text of their own; the wording is edited in kTexts alone.
ORV_TEXT(Tn13)
ORV_TEXT(Tn14)
ORV_TEXT(Tapropos)
ORV_TEXT(Tss)
ORV_TEXT(tf3)
ORV_TEXT(tf8)
ORV_TEXT(Tedition)
ORV_TEXT(Te4)
ORV_TEXT(Tcopier)
ORV_TEXT(Tcoller)
ORV_TEXT(Te1)
ORV_TEXT(Te5)
ORV_TEXT(Tcurs2)
ORV_TEXT(Te2)
ORV_TEXT(Tmr)
ORV_TEXT(TajBiblio)
ORV_TEXT(TimportBiblio)
ORV_TEXT(Tn1)
ORV_TEXT(Tgoto1)
ORV_TEXT(TmarqueurEC)
ORV_TEXT(Taff7)
ORV_TEXT(Taff20)
ORV_TEXT(Taff19)
ORV_TEXT(Taff13)
ORV_TEXT(Taff15)
ORV_TEXT(Text1)
ORV_TEXT(Tinterpo)
ORV_TEXT(Tg2)
ORV_TEXT(Tg4)
ORV_TEXT(Tinfo)
ORV_TEXT(Tm1)
ORV_TEXT(Taff5)
ORV_TEXT(Tmovie)
ORV_TEXT(Tres1)
ORV_TEXT(Tres2)
ORV_TEXT(Tres3)
ORV_TEXT(Taide)
ORV_TEXT(Tmanuel)
ORV_TEXT(Taide2)
ORV_TEXT(Traccourcis)
ORV_TEXT(Tsite)
ORV_TEXT(Tdidact)
ORV_TEXT(Taff6)
ORV_TEXT(Taff8)
ORV_TEXT(Taff9)
ORV_TEXT(Taff10)
ORV_TEXT(Taff11)
ORV_TEXT(Taff16)
ORV_TEXT(Taff12)
ORV_TEXT(Taff14)
ORV_TEXT(Tg3)
ORV_TEXT(Text2)
ORV_TEXT(TenrSousMessage)
ORV_TEXT(Timport2)
ORV_TEXT(TsupprAvert)
ORV_TEXT(TcouperNon)
ORV_TEXT(Tf4)

}  // namespace tradMenuWinGen

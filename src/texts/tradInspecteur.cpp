/*
 * Keeps the French texts of the inspector's panels, from object properties and navigation to
 * slides, markers, cursors, file information and the library. Rows in kTexts give key and text,
 * moduleTable() publishes them as one table, and ORV_TEXT lines stand for the functions that
 * callers use one text at a time. Nothing here changes at run time, so there is no state to share
 * and no order of calls to respect. The namespace matters: Tnom, Tmarqueur and Tdiapo2 also exist
 * in tradGeneral with other texts.
 */
#include "texts/tradInspecteur.h"

#include "texts/TextTable.h"

namespace tradInspecteur {

namespace {

// The same name kId is used by the other text modules with a different value; here it is local to
// this source file and this namespace.
constexpr texts::ModuleId kId = texts::ModuleId::tradInspecteur;

// Several keys mislead, so read the text before using one. Tcouleur is the plural "Couleurs" and
// TcouleurS the singular; Ttaille reads "Origine" while TtailleF reads "Taille"; Tfleche reads
// "Styles". Case counts too: TBiblio is the section title, Tbiblio2 a caption, and tproprFonctions
// starts with a small t. The "(*)" in Tinterpo9 refers to the note in Tavert, which opens with the
// same mark, so the two change together. Tinfo2 and Tinfo3 include their colon but Tinfo4 does
// not: code adding one to all of them would double it on the first two.
constexpr texts::Text kTexts[] = {
    {"Tproprietes", u"PROPRIETES"},
    {"Tnom", u"Nom"},
    {"Tdebut", u"Début"},
    {"Tfin", u"Fin"},
    {"Tcouleur", u"Couleurs"},
    {"TcouleurS", u"Couleur"},
    {"Ttransparence", u"Transparence"},
    {"Tvisible", u"Visible"},
    {"Tcalque", u"Calque"},
    {"Tw", u"l"},
    {"Th", u"h"},
    {"Tposition", u"Position temporelle"},
    {"TcommentaireS", u"Commentaire"},
    {"TproprGraph", u"Propriétés graphiques"},
    {"TproprTemp", u"Propriétés temporelles"},
    {"TtailleF", u"Taille"},
    {"Taperçu", u"Aperçu"},
    {"TtailleBordure", u"Taille bordure"},
    {"Tarrondi", u"Arrondi"},
    {"Trotation", u"Rotation"},
    {"Tfond", u"Fond transparent"},
    {"TaffNom1", u"Ne pas afficher le nom"},
    {"Ttaille", u"Origine"},
    {"Tpolice", u"Police"},
    {"TtaillePolice", u"Taille de la police"},
    {"Tgras", u"Gras"},
    {"Titalique", u"Italique"},
    {"Tsouligne", u"Souligné"},
    {"Tfleche", u"Styles"},
    {"Tcote", u"Côtés"},
    {"Torientation", u"Orientation"},
    {"Ttype", u"Type de ligne"},
    {"Ta1", u"Diapositive précédente"},
    {"Ta2", u"Curseur précédent"},
    {"Ta3", u"Marqueur précédent"},
    {"Ta4", u"Diapositive suivante"},
    {"Ta5", u"Curseur suivant"},
    {"Ta6", u"Marqueur suivant"},
    {"Ta7", u"Début de l'annotation suivante"},
    {"Ta8", u"Fin de l'annotation précédente"},
    {"Tnavigation", u"NAVIGATION"},
    {"Tnav3", u"Annotations de la diapo."},
    {"Tnav4", u"Objets multimédia"},
    {"Tnav5", u"Diapo. n°"},
    {"Tnav6", u"Page n°"},
    {"Taffichage", u"AFFICHAGE"},
    {"Tsona6", u"SONAGRAMME"},
    {"Tsona7", u"Tête de lecture du sonagramme"},
    {"Tannotations", u"Affichage de toutes les annotations"},
    {"TannoCalque", u"Annotations par calque"},
    {"TcouleurAnno", u"Couleur de masque"},
    {"Tguides", u"Guides"},
    {"Tpostit", u"Post-it"},
    {"TfonctionType", u"Fonctions par type"},
    {"Tnoms", u"Noms"},
    {"Tdates", u"Dates"},
    {"TrA", u"Rapports"},
    {"Tdefilement", u"Défilement"},
    {"Tdiapositive", u"DIAPOSITIVE"},
    {"TcouleurF", u"Couleur de fond"},
    {"Timage", u"Image"},
    {"TchoixImage", u"Aucune image"},
    {"Tcoordonnees", u"Coordonnées"},
    {"Tcontrast", u"Contraste"},
    {"TdiapoMod", u"Appliquer à toutes les diapo."},
    {"Tdiapo1", u"Les réglages de l'image de fond"},
    {"Tdiapo2", u"Les curseurs de la diapositive"},
    {"Tmarqueur", u"MARQUEUR"},
    {"Tmark1", u"Marqueur simple"},
    {"Tmark2", u"Lien interne"},
    {"Tmark3", u"URL"},
    {"Tmark4", u"Fichier externe"},
    {"Tmark5", u"Fichier audio"},
    {"Tmark7", u"Fichier vidéo"},
    {"Tmark6", u"Ouverture automatique"},
    {"Tfct1", u"Type"},
    {"TcurseurM", u"CURSEUR"},
    {"TcurseurMod", u"Appliquer à tous les curseurs"},
    {"TcM1", u"La hauteur"},
    {"TcM2", u"La largeur"},
    {"TcM3", u"La couleur"},
    {"TcM4", u"La transparence"},
    {"TcurseurLigne", u"Fin de ligne"},
    {"Tinterpo1", u"INTERPOLATION DU CURSEUR"},
    {"Tinterpo2", u"Position X"},
    {"Tinterpo3", u"Position Y"},
    {"Tinterpo4", u"Largeur"},
    {"Tinterpo9", u"Activée (*)"},
    {"Tinterpo10", u"gauche <- droite"},
    {"Tavert", u"(*) Cette option nécessite un ordinateur puissant et une bonne carte graphique pour fonctionner correctement (un processeur Intel Core 2 Duo est conseillé)."},
    {"Tinterpo6", u"Forme"},
    {"Tfonction", u"FONCTION"},
    {"Tfct2", u"Forme graphique"},
    {"Tglobal", u"Propriétés globales"},
    {"Tlocal", u"Propriétés locales"},
    {"tproprFonctions", u"Propriétés avancées"},
    {"Taccord", u"Accord"},
    {"Tinfo1", u"INFORMATIONS SUR LE FICHIER"},
    {"Tinfo2", u"Création :"},
    {"Tinfo3", u"Modification :"},
    {"Tinfo4", u"Auteur"},
    {"Tinfo7", u"Durée"},
    {"Tinfo8", u"Informations sur le fichier son lié"},
    {"Tinfo9", u"Verrouillage du fichier"},
    {"Tinfo10", u"Mot de passe"},
    {"Tinfo11", u"Vérification"},
    {"TimgF1", u"IMAGES DU FICHIER"},
    {"Tbiblio3", u"BIBLIOTHEQUE D'IMAGES"},
    {"Tbiblio5", u"Images"},
    {"TBiblio", u"BIBLIOTHEQUE"},
    {"TbiblioFenetre", u"Fenêtre flottante"},
    {"TbiblioFichier", u"N'afficher que les annotations du fichier"},
    {"Tbiblio2", u"Fichier"},
    {"Tdessin1", u"DESSIN MAIN LIBRE"},
    {"Tdessin2", u"Epaisseur"},
    {"Tmulti1", u"MEDIA SUR LE PLAN GRAPHIQUE"},
    {"Tmulti2", u"Titre"},
};

}  // namespace

// The text modules shown here each define a function of this name and signature; only the
// namespace tells them apart, so a call has to be qualified.
const texts::Module& moduleTable()
{
    // Refers to kTexts as a whole, whose length the compiler counts from its rows, so a new row
    // needs no number changed here.
    static constexpr texts::Module table{kId, "tradInspecteur", kTexts};
    return table;
}

// With using-directives for both tradGeneral and this namespace, a bare Tnom() is ambiguous and
// does not compile; qualified, it gives "Nom" from here and the program's name from there. Taperçu
// is an identifier with an accented letter: the compiler has to read this file in its real
// encoding, and the ç must be the same single character wherever the name is typed, since c
// followed by a combining cedilla looks alike but is a different sequence. No semicolon follows
// these lines, as the macro has to expand to something complete.
ORV_TEXT(Tproprietes)
ORV_TEXT(Tnom)
ORV_TEXT(Tdebut)
ORV_TEXT(Tfin)
ORV_TEXT(Tcouleur)
ORV_TEXT(TcouleurS)
ORV_TEXT(Ttransparence)
ORV_TEXT(Tvisible)
ORV_TEXT(Tcalque)
ORV_TEXT(Tw)
ORV_TEXT(Th)
ORV_TEXT(Tposition)
ORV_TEXT(TcommentaireS)
ORV_TEXT(TproprGraph)
ORV_TEXT(TproprTemp)
ORV_TEXT(TtailleF)
ORV_TEXT(Taperçu)
ORV_TEXT(TtailleBordure)
ORV_TEXT(Tarrondi)
ORV_TEXT(Trotation)
ORV_TEXT(Tfond)
ORV_TEXT(TaffNom1)
ORV_TEXT(Ttaille)
ORV_TEXT(Tpolice)
ORV_TEXT(TtaillePolice)
ORV_TEXT(Tgras)
ORV_TEXT(Titalique)
ORV_TEXT(Tsouligne)
ORV_TEXT(Tfleche)
ORV_TEXT(Tcote)
ORV_TEXT(Torientation)
ORV_TEXT(Ttype)
ORV_TEXT(Ta1)
ORV_TEXT(Ta2)
ORV_TEXT(Ta3)
ORV_TEXT(Ta4)
ORV_TEXT(Ta5)
ORV_TEXT(Ta6)
ORV_TEXT(Ta7)
ORV_TEXT(Ta8)
ORV_TEXT(Tnavigation)
ORV_TEXT(Tnav3)
ORV_TEXT(Tnav4)
ORV_TEXT(Tnav5)
ORV_TEXT(Tnav6)
ORV_TEXT(Taffichage)
ORV_TEXT(Tsona6)
ORV_TEXT(Tsona7)
ORV_TEXT(Tannotations)
ORV_TEXT(TannoCalque)
ORV_TEXT(TcouleurAnno)
ORV_TEXT(Tguides)
ORV_TEXT(Tpostit)
ORV_TEXT(TfonctionType)
ORV_TEXT(Tnoms)
ORV_TEXT(Tdates)
ORV_TEXT(TrA)
ORV_TEXT(Tdefilement)
ORV_TEXT(Tdiapositive)
ORV_TEXT(TcouleurF)
ORV_TEXT(Timage)
ORV_TEXT(TchoixImage)
ORV_TEXT(Tcoordonnees)
ORV_TEXT(Tcontrast)
ORV_TEXT(TdiapoMod)
ORV_TEXT(Tdiapo1)
ORV_TEXT(Tdiapo2)
ORV_TEXT(Tmarqueur)
ORV_TEXT(Tmark1)
ORV_TEXT(Tmark2)
ORV_TEXT(Tmark3)
ORV_TEXT(Tmark4)
ORV_TEXT(Tmark5)
ORV_TEXT(Tmark7)
ORV_TEXT(Tmark6)
ORV_TEXT(Tfct1)
ORV_TEXT(TcurseurM)
ORV_TEXT(TcurseurMod)
ORV_TEXT(TcM1)
ORV_TEXT(TcM2)
ORV_TEXT(TcM3)
ORV_TEXT(TcM4)
ORV_TEXT(TcurseurLigne)
ORV_TEXT(Tinterpo1)
ORV_TEXT(Tinterpo2)
ORV_TEXT(Tinterpo3)
ORV_TEXT(Tinterpo4)
ORV_TEXT(Tinterpo9)
ORV_TEXT(Tinterpo10)
ORV_TEXT(Tavert)
ORV_TEXT(Tinterpo6)
ORV_TEXT(Tfonction)
ORV_TEXT(Tfct2)
ORV_TEXT(Tglobal)
ORV_TEXT(Tlocal)
ORV_TEXT(tproprFonctions)
ORV_TEXT(Taccord)
ORV_TEXT(Tinfo1)
ORV_TEXT(Tinfo2)
ORV_TEXT(Tinfo3)
ORV_TEXT(Tinfo4)
ORV_TEXT(Tinfo7)
ORV_TEXT(Tinfo8)
ORV_TEXT(Tinfo9)
ORV_TEXT(Tinfo10)
ORV_TEXT(Tinfo11)
ORV_TEXT(TimgF1)
ORV_TEXT(Tbiblio3)
ORV_TEXT(Tbiblio5)
ORV_TEXT(TBiblio)
ORV_TEXT(TbiblioFenetre)
ORV_TEXT(TbiblioFichier)
ORV_TEXT(Tbiblio2)
ORV_TEXT(Tdessin1)
ORV_TEXT(Tdessin2)
ORV_TEXT(Tmulti1)
ORV_TEXT(Tmulti2)

}  // namespace tradInspecteur

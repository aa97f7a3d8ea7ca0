/*
 * Holds the French texts of the function palette: the kinds of function, the labels of each kind's
 * page and the choices offered on them. A text is defined once as a row of kTexts; moduleTable()
 * exposes all the rows under the module id, and the ORV_TEXT lines turn to them one key at a time.
 * Some rows are tied to an index or a pop-up position and others are found again by their wording,
 * so both the order and the text of a row can matter. The group comments in the table say which
 * applies.
 */
#include "texts/tradWinFonction.h"

#include "texts/TextTable.h"

namespace tradWinFonction {

namespace {

// The enumerator, the namespace and the name string given to the table are three separate
// spellings of one module name; keep them in step.
constexpr texts::ModuleId kId = texts::ModuleId::tradWinFonction;

// Positions below count from 0. The kinds run from Tf1 at 0 to Tf61 at 14, and Tf32, though first
// in the table, is kind 15. The key toggles run from Tndo at 0 to Tnsib at 29: TnDoM is 7, Tnfad
// 14 and TnDodM 19. Lower case marks the minor keys and capitals the major ones, so "do" and "DO"
// are different entries and a comparison that ignores case would merge them. Set-theory rows carry
// their own index in the text, as in "fa♯ 6", while Tcad1 and Tm1 are index 0, one less than their
// number.
constexpr texts::Text kTexts[] = {
    // The last function kind; it also heads a column of the Divers page and names a preferences tab.
    {"Tf32", u"Divers"},
    // Palette titles and a shared heading.
    {"Tvaleur", u"Valeurs"},
    {"Tf9", u"Ajouter une fonction"},
    {"Tf63", u"Modifier une fonction"},
    // Function kinds, in the order of the kind chooser (Tf32, the last, stands at the top).
    {"Tf1", u"Structures"},
    {"Tf2", u"Thématique"},
    {"Tf57", u"Intervalle"},
    {"Tf3", u"Tonalité/mode"},
    {"Tf5", u"Degrés"},
    {"Tf54", u"Degrés mélodiques"},
    {"Tf59", u"Cadence"},
    {"Tf58", u"Vecteur harmonique"},
    {"Tf33", u"Sérielle"},
    {"Tf34", u"Théorie des ensembles"},
    {"Tf62", u"Montage"},
    {"Tf6", u"Typo-morphologie"},
    {"Tf7", u"UST"},
    {"Tf60", u"Objet-fonction"},
    {"Tf61", u"Plan de film"},
    // Labels of the palette pages.
    {"Tf12", u"Variante :"},
    {"Tf13", u"Alphabétique"},
    {"Tf14", u"Numérique"},
    {"Tf64", u"Identique à"},
    {"Tf65", u"(cliquez pour écouter)"},
    {"tf47", u"Tonalités mineures"},
    {"tf48", u"Tonalités majeures"},
    {"Tf17", u"durée démesurée"},
    {"Tf16", u"durée mesurée"},
    {"Tf18", u"tenue"},
    {"Tf19", u"impulsion"},
    {"Tf20", u"itération"},
    {"tf42", u"Série"},
    {"tf43", u"Sens de la série"},
    {"tf44", u"Note de départ de la série"},
    {"tf52", u"6te"},
    {"tf51", u"Métrique"},
    {"tf41", u"Nom de la classe de hauteurs"},
    {"tf35", u"Ensemble de classes de hauteurs :"},
    {"tf45", u"Classe de hauteurs :"},
    {"tf37", u"Nom :"},
    {"tf38", u"Z-mate :"},
    {"rf39", u"Structure intervallique (SI) :"},
    {"tf40", u"Vecteur intervallique (VI) :"},
    {"tf46", u"Horloge des classes \rde hauteurs"},
    {"Tf21", u"Catégories"},
    // Key names of the Tonalité/mode toggles, by toggle index.
    {"Tndo", u"do"},
    {"Tnre", u"ré"},
    {"Tnmi", u"mi"},
    {"Tnfa", u"fa"},
    {"Tnsol", u"sol"},
    {"Tnla", u"la"},
    {"Tnsi", u"si"},
    {"TnDoM", u"DO"},
    {"TnReM", u"RE"},
    {"TnMiM", u"MI"},
    {"TnFaM", u"FA"},
    {"TnSolM", u"SOL"},
    {"TnLaM", u"LA"},
    {"TnSiM", u"SI"},
    {"Tnfad", u"fa♯"},
    {"TndoD", u"do♯"},
    {"Tnsold", u"sol♯"},
    {"Tnred", u"ré♯"},
    {"Tnlad", u"la♯"},
    {"TnDodM", u"DO♯"},
    {"TnFadM", u"FA♯"},
    {"TnSIbM", u"SI♭"},
    {"TnMibM", u"MI♭"},
    {"TnLabM", u"LA♭"},
    {"TnRebM", u"RE♭"},
    {"TnSolbM", u"SOL♭"},
    {"TndobM", u"DO♭"},
    {"Tnlab", u"la♭"},
    {"Tnmib", u"mi♭"},
    {"Tnsib", u"si♭"},
    // Pitch-class names of the Set-Theory toggles, by pitch class.
    {"TsetDo", u"do 0"},
    {"TsetDoD", u"do♯ 1"},
    {"TsetRe", u"ré 2"},
    {"TsetReD", u"ré♯ 3"},
    {"TsetMi", u"mi 4"},
    {"Tsetfa", u"fa 5"},
    {"TsetFaD", u"fa♯ 6"},
    {"TsetSol", u"sol 7"},
    {"TsetSolD", u"sol♯8"},
    {"TsetLa", u"la 9"},
    {"TsetLaD", u"la♯10"},
    {"TsetSi", u"si 11"},
    // Cadence buttons, by index.
    {"Tcad1", u"1/2 cadence"},
    {"Tcad2", u"Cadence parfaite"},
    {"Tcad3", u"Quarte et sixte cadentielle"},
    {"Tcad4", u"Cadence imparfaite"},
    {"Tcad5", u"Cadence plagale"},
    {"Tcad6", u"Cadence rompue"},
    {"Tcad7", u"Cadence évitée"},
    {"Tcad8", u"Tierce picarde"},
    {"Tcad9", u"Cadence Tarvo"},
    {"Tcad10", u"Cadence lorméenne"},
    // Labels of the harmonic vector buttons R, P and L.
    {"Tvh1", u"D'un accord à son relatif"},
    {"Tvh2", u"D'un accord à son accord \"parallèle\""},
    {"Tvh3", u"Remplacement de la fondamentale par la sensible"},
    // Montage transition buttons, by index.
    {"Tm1", u"Enchaînement"},
    {"Tm2", u"Superposition"},
    {"Tm3", u"Fondu en ouverture"},
    {"Tm4", u"Fondu en fermeture"},
    {"Tm5", u"Fondu enchaîné"},
    // Object-function categories, in pop-up order. The palette's pop-ups find the chosen row by its text, so
    // the rows of one pop-up stay distinct.
    {"TofA", u"Catégorie d'orientation"},
    {"TofB", u"Catégorie de stratification"},
    {"TofC", u"Catégorie de processus"},
    {"TofD", u"Catégorie de rhétorique : relationnelle"},
    {"TofE", u"Catégorie de rhétorique : rupture"},
    // Members of each category, in pop-up order (the last member of the TofB category is tradWinEspace::Tesp2).
    {"TofA1", u"Introduction"},
    {"TofA2", u"Déclenchement"},
    {"TofA3", u"Interruption"},
    {"TofA4", u"Conclusion"},
    {"TofA5", u"Suspension"},
    {"TofA6", u"Appogiature"},
    {"TofA7", u"Engendrement 1"},
    {"TofA8", u"Engendrement 2"},
    {"TofA9", u"Extension"},
    {"TofA10", u"Prolongement"},
    {"TofA11", u"Transition"},
    {"TofB1", u"Figure"},
    {"TofB2", u"Appui"},
    {"TofB3", u"Premier plan"},
    {"TofB4", u"Accompagnement"},
    {"TofB5", u"Axe polarisateur tonique"},
    {"TofB6", u"Axe polarisateur complexe"},
    {"TofB7", u"Mouvement"},
    {"TofC1", u"Accumulation"},
    {"TofC2", u"Dispersion"},
    {"TofC3", u"Accélération"},
    {"TofC4", u"Décélération"},
    {"TofC5", u"Intensification"},
    {"TofC6", u"Atténuation"},
    {"TofC7", u"Progression spatiale"},
    {"TofD1", u"Appel"},
    {"TofD2", u"Réponse"},
    {"TofD3", u"Annonce"},
    {"TofD4", u"Rappel"},
    {"TofD5", u"Thème"},
    {"TofD6", u"Variation"},
    {"TofD7", u"Anticipation"},
    {"TofD8", u"Affirmation"},
    {"TofD9", u"Réitération"},
    {"TofD10", u"Imitation"},
    {"TofD11", u"Antagonisme simultané"},
    {"TofD12", u"Antagonisme successif"},
    {"TofE1", u"Déviation"},
    {"TofE2", u"Parenthèse"},
    {"TofE3", u"Indice"},
    {"TofE4", u"Articulation"},
    {"TofE5", u"Rétention"},
    {"TofE6", u"Rupture"},
    {"TofE7", u"Spatialisation"},
    // Rows of the spectral typology pop-ups: headings (Tf67, Tf83, Tf89) and their values.
    {"Tf67", u"Texture de masse"},
    {"Tf68", u"Son pur"},
    {"Tf69", u"Son tonique"},
    {"Tf70", u"Groupe de toniques"},
    {"Tf71", u"Bruit blanc"},
    {"Tf72", u"Son nodal"},
    {"Tf73", u"Groupe nodal"},
    {"Tf74", u"Son cannelé"},
    {"Tf76", u"Attaque abrupte"},
    {"Tf77", u"Attaque raide"},
    {"Tf78", u"Attaque molle"},
    {"Tf79", u"Attaque plate"},
    {"Tf80", u"Attaque douce"},
    {"Tf81", u"Attaque appuyée"},
    {"Tf82", u"Attaque nulle"},
    {"Tf83", u"Couleur spectrale du transitoire d'attaque"},
    {"Tf89", u"Couleur de spectre"},
    {"Tf84", u"Très clair"},
    {"Tf85", u"Clair"},
    {"Tf86", u"Neutre"},
    {"Tf87", u"Sombre"},
    {"Tf88", u"Très sombre"},
    // Title of the spectral typology page.
    {"Tf91", u"Typologie spectrale"},
    {"TlecRangDe", u"%1 (%2)"},
    {"TlecSecondDegre", u"Second degré : %1"},
};

}  // namespace

// Gives access to the complete set of rows, for code that works on the module as a whole; code
// that wants one wording uses the function of that key. Each text module defines a function of
// this name, and the enclosing namespace keeps them apart, so a call needs the qualifier
// tradWinFonction:: outside it.
const texts::Module& moduleTable()
{
    // Being static, the object outlives the call that returns it. Being constexpr, it is complete
    // before any code runs, which also requires every part to be a constant: kTexts has static
    // storage for that reason, and a text worked out at run time could not be a row here.
    static constexpr texts::Module table{kId, "tradWinFonction", kTexts};
    // The same object comes back on each call, so its address stays constant for the whole run.
    return table;
}

// Spelling and case must follow the table exactly: tf47 is lower case, Tf67 is not, and rf39
// starts with an r. TofB1 to TofB7 share their pop-up with tradWinEspace::Tesp2, "Fond", and since
// the chosen row is found by its text, none of the seven may be reworded to "Fond". Tf84 to Tf88
// form one scale from "Très clair" to "Très sombre", placed after the two colour headings Tf83 and
// Tf89. TlecRangDe and TlecSecondDegre are patterns with the markers of QString::arg: with 3 and
// 12, "%1 (%2)" becomes "3 (12)".
ORV_TEXT(Tf32)
ORV_TEXT(Tvaleur)
ORV_TEXT(Tf9)
ORV_TEXT(Tf63)
ORV_TEXT(Tf1)
ORV_TEXT(Tf2)
ORV_TEXT(Tf57)
ORV_TEXT(Tf3)
ORV_TEXT(Tf5)
ORV_TEXT(Tf54)
ORV_TEXT(Tf59)
ORV_TEXT(Tf58)
ORV_TEXT(Tf33)
ORV_TEXT(Tf34)
ORV_TEXT(Tf62)
ORV_TEXT(Tf6)
ORV_TEXT(Tf7)
ORV_TEXT(Tf60)
ORV_TEXT(Tf61)
ORV_TEXT(Tf12)
ORV_TEXT(Tf13)
ORV_TEXT(Tf14)
ORV_TEXT(Tf64)
ORV_TEXT(Tf65)
ORV_TEXT(tf47)
ORV_TEXT(tf48)
ORV_TEXT(Tf17)
ORV_TEXT(Tf16)
ORV_TEXT(Tf18)
ORV_TEXT(Tf19)
ORV_TEXT(Tf20)
ORV_TEXT(tf42)
ORV_TEXT(tf43)
ORV_TEXT(tf44)
ORV_TEXT(tf52)
ORV_TEXT(tf51)
ORV_TEXT(tf41)
ORV_TEXT(tf35)
ORV_TEXT(tf45)
ORV_TEXT(tf37)
ORV_TEXT(tf38)
ORV_TEXT(rf39)
ORV_TEXT(tf40)
ORV_TEXT(tf46)
ORV_TEXT(Tf21)
ORV_TEXT(Tndo)
ORV_TEXT(Tnre)
ORV_TEXT(Tnmi)
ORV_TEXT(Tnfa)
ORV_TEXT(Tnsol)
ORV_TEXT(Tnla)
ORV_TEXT(Tnsi)
ORV_TEXT(TnDoM)
ORV_TEXT(TnReM)
ORV_TEXT(TnMiM)
ORV_TEXT(TnFaM)
ORV_TEXT(TnSolM)
ORV_TEXT(TnLaM)
ORV_TEXT(TnSiM)
ORV_TEXT(Tnfad)
ORV_TEXT(TndoD)
ORV_TEXT(Tnsold)
ORV_TEXT(Tnred)
ORV_TEXT(Tnlad)
ORV_TEXT(TnDodM)
ORV_TEXT(TnFadM)
ORV_TEXT(TnSIbM)
ORV_TEXT(TnMibM)
ORV_TEXT(TnLabM)
ORV_TEXT(TnRebM)
ORV_TEXT(TnSolbM)
ORV_TEXT(TndobM)
ORV_TEXT(Tnlab)
ORV_TEXT(Tnmib)
ORV_TEXT(Tnsib)
ORV_TEXT(TsetDo)
ORV_TEXT(TsetDoD)
ORV_TEXT(TsetRe)
ORV_TEXT(TsetReD)
ORV_TEXT(TsetMi)
ORV_TEXT(Tsetfa)
ORV_TEXT(TsetFaD)
ORV_TEXT(TsetSol)
ORV_TEXT(TsetSolD)
ORV_TEXT(TsetLa)
ORV_TEXT(TsetLaD)
ORV_TEXT(TsetSi)
ORV_TEXT(Tcad1)
ORV_TEXT(Tcad2)
ORV_TEXT(Tcad3)
ORV_TEXT(Tcad4)
ORV_TEXT(Tcad5)
ORV_TEXT(Tcad6)
ORV_TEXT(Tcad7)
ORV_TEXT(Tcad8)
ORV_TEXT(Tcad9)
ORV_TEXT(Tcad10)
ORV_TEXT(Tvh1)
ORV_TEXT(Tvh2)
ORV_TEXT(Tvh3)
ORV_TEXT(Tm1)
ORV_TEXT(Tm2)
ORV_TEXT(Tm3)
ORV_TEXT(Tm4)
ORV_TEXT(Tm5)
ORV_TEXT(TofA)
ORV_TEXT(TofB)
ORV_TEXT(TofC)
ORV_TEXT(TofD)
ORV_TEXT(TofE)
ORV_TEXT(TofA1)
ORV_TEXT(TofA2)
ORV_TEXT(TofA3)
ORV_TEXT(TofA4)
ORV_TEXT(TofA5)
ORV_TEXT(TofA6)
ORV_TEXT(TofA7)
ORV_TEXT(TofA8)
ORV_TEXT(TofA9)
ORV_TEXT(TofA10)
ORV_TEXT(TofA11)
ORV_TEXT(TofB1)
ORV_TEXT(TofB2)
ORV_TEXT(TofB3)
ORV_TEXT(TofB4)
ORV_TEXT(TofB5)
ORV_TEXT(TofB6)
ORV_TEXT(TofB7)
ORV_TEXT(TofC1)
ORV_TEXT(TofC2)
ORV_TEXT(TofC3)
ORV_TEXT(TofC4)
ORV_TEXT(TofC5)
ORV_TEXT(TofC6)
ORV_TEXT(TofC7)
ORV_TEXT(TofD1)
ORV_TEXT(TofD2)
ORV_TEXT(TofD3)
ORV_TEXT(TofD4)
ORV_TEXT(TofD5)
ORV_TEXT(TofD6)
ORV_TEXT(TofD7)
ORV_TEXT(TofD8)
ORV_TEXT(TofD9)
ORV_TEXT(TofD10)
ORV_TEXT(TofD11)
ORV_TEXT(TofD12)
ORV_TEXT(TofE1)
ORV_TEXT(TofE2)
ORV_TEXT(TofE3)
ORV_TEXT(TofE4)
ORV_TEXT(TofE5)
ORV_TEXT(TofE6)
ORV_TEXT(TofE7)
ORV_TEXT(Tf67)
ORV_TEXT(Tf68)
ORV_TEXT(Tf69)
ORV_TEXT(Tf70)
ORV_TEXT(Tf71)
ORV_TEXT(Tf72)
ORV_TEXT(Tf73)
ORV_TEXT(Tf74)
ORV_TEXT(Tf76)
ORV_TEXT(Tf77)
ORV_TEXT(Tf78)
ORV_TEXT(Tf79)
ORV_TEXT(Tf80)
ORV_TEXT(Tf81)
ORV_TEXT(Tf82)
ORV_TEXT(Tf83)
ORV_TEXT(Tf89)
ORV_TEXT(Tf84)
ORV_TEXT(Tf85)
ORV_TEXT(Tf86)
ORV_TEXT(Tf87)
ORV_TEXT(Tf88)
ORV_TEXT(Tf91)
ORV_TEXT(TlecRangDe)
ORV_TEXT(TlecSecondDegre)

}  // namespace tradWinFonction

#pragma once
// The symbols of musical functions. dict::createFonction (declared with the model, model/dict.h) builds one
// function's group from its record and its style and stores it; the builders below make the parts, each a new
// group per call that reads only its arguments (set-theory symbols also read the model's display switches).
//
// Sizes handed to the kind builders, with h the record's label height and s the symbol's scale:
// taille = int(h / 2 * s), tailleTexte = int(s * 18), hauteurLigne = int(h * s). A colour argument holds the
// colour's text form or a colour value. Texts are placed by the centre of their baseline (fw::StringShape).

#include "framework/core/Variant.h"
#include "framework/shapes/Group2D.h"

#include <memory>

#include <QString>

namespace fw {
class Picture;
}

namespace dict {

// ---- The symbol as a whole.
// The size factor of a style: its slide size (`taille`) or, for the sonogram, its `tailleSona`, 50 = 1.
double tailleFonctionConvert(int style, bool sonagramme);
// The same for the display mode now shown (App.sonnaAffichage).
double tailleFonctionConvert(int style);
// Rebuilds the screen symbol of every function of a style, each at its slide's zoom.
void modifFonctions(int style);

// ---- Frames: the marker left of a plain-text label (codes 1-17; any other code gives an empty group).
fw::Group2DPtr objetFonctions(int largeur, int hauteur, int forme, int fond, const QString& couleur,
                              int largeurTexte, int hauteurTexte);

// ---- Kind builders.
// Chord (kind 4): the figures of the eight-field text, ninth on top.
fw::Group2DPtr objetAccord(const QString& chiffrage, int taille, int opacite, const fw::Variant& couleur, int valeur,
                           int tailleTexte, int hauteurLigne);
// Degrees (kind 5): first degree, link (" de " on one line, anything else stacked), second degree.
fw::Group2DPtr objetDegres(const QString& degre1, const QString& lien, const QString& degre2, int taille,
                           int opacite, const fw::Variant& couleur, int tailleTexte, int hauteurLigne);
// Series (kind 9): arrow, form letter and number.
fw::Group2DPtr objetSerielle(int forme, int sens, int numero, int taille, int opacite, const fw::Variant& couleur,
                             int tailleTexte, int hauteurLigne);
// Pitch-class set (kind 10): the lines the project's switches ask for, then the clock.
fw::Group2DPtr objetSetTheory(const QString& nom, const QString& donnees, const QString& hauteurs, int taille,
                              int opacite, const fw::Variant& couleur, int tailleTexte, int hauteurLigne);
// Object function (kind 17): the pictogram of a category (0-4) and member; nothing for an unknown pair.
fw::Group2DPtr objetObjetFonctions(int categorie, int membre, int taille, int opacite, const fw::Variant& couleur,
                                   int tailleTexte, int hauteurLigne);
// Montage (kind 24): the transition's pictogram (0-4) over its white backing; nothing for an unknown one.
fw::Group2DPtr objetObjetMontage(int transition, int taille, int opacite, const fw::Variant& couleur,
                                 int tailleTexte, int hauteurLigne);
// Spectral typology (kind 25): elements 1 to 4 of the fourteen-number text, at size `taille`.
fw::Group2DPtr objetVeltoran(const QString& texte, int demiHauteur, int opacite, const fw::Variant& couleur,
                             int taille, int hauteurLigne);

// The four elements of a kind-25 symbol. The body (element 1) gives its height through `hauteur` (left as it
// was for a value outside 1-7); the others place themselves along a body of that height.
fw::Group2DPtr elementVeltoran01(int valeur, int opacite, const fw::Variant& couleur, int taille, int& hauteur);
fw::Group2DPtr elementVeltoran02(int valeur, int opacite, const fw::Variant& couleur, int taille, int hauteur);
fw::Group2DPtr elementVeltoran03(int valeur, int opacite, const fw::Variant& couleur, int taille, int hauteur);
fw::Group2DPtr elementVeltoran04(int valeur, int opacite, const fw::Variant& couleur, int taille, int hauteur);

// ---- Pieces the main window's own layouts of these symbols share (WinGen.objetAccord ...).
// The figure of chord column `colonne` (0 second ... 6 ninth) for a code text; empty for "-1" or an unknown code.
QString figureAccord(int colonne, const QString& code);
// A degree as the symbol font draws it: a slashed one ("-I" .. "-VII") by its letter "B" .. "H", its arrow kept
// behind when avecFleche; any other as typed, or with "W" for every "I" when numeralW.
QString degreDessine(QString degre, bool avecFleche, bool numeralW);
// The 140 x 140 pitch-class clock of a list of pitch classes in a colour, its mask the dial and the polygon.
std::shared_ptr<fw::Picture> horlogeEnsemble(const QString& hauteurs, const fw::Color& couleur);

}  // namespace dict

namespace fonctions {

// The family of the symbol font, registered with the application on first use ("Orvalune").
QString policeSymboles();

}  // namespace fonctions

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

#include <array>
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

// ---- The layouts both families of text symbols go through: the kind builders above and the main window's own
// (WinGen.objetAccord ...) draw the same figures, degrees, series and sets with the same tables, each family
// with its own sizes and offsets. Lines stand on a running position that each line drawn moves on by a step;
// a line stands at y = position + decalageY.

// Chords: the k-th figure drawn (ninth on top) stands k steps down. With signesApart a figure of a sign and a
// digit is two shapes, the sign at xSigne and the digit at xFigure; without, a one-character figure stands
// behind two spaces so that it lines up with the two-character ones, at xFigure.
struct DispositionAccord {
    double taillePolice, pas, decalageY, xFigure;
    bool signesApart;
    double xSigne;
};
fw::Group2DPtr accordDispose(const QString& chiffrage, int opacite, const fw::Color& couleur, const DispositionAccord& d);

// Degrees: " de " joins the three texts on one line at (xUneLigne, pasDegre + decalageY); otherwise each part
// present stands at x, the degree pasDegre below the running position, the link and the second degree
// pasSuite each (the position a whole number after each step). numeralW draws every "I" of a degree not in
// the "-" form as "W".
struct DispositionDegres {
    double taillePolice, x, pasDegre, pasSuite, decalageY, xUneLigne;
    bool numeralW;
};
fw::Group2DPtr degresDisposes(const QString& degre1, const QString& lien, const QString& degre2, int opacite,
                              const fw::Color& couleur, const DispositionDegres& d);

// Series: the arrow, the form letter and the number at their places; the number, shown when above 0, at 0.7 of
// the text size.
struct DispositionSerie {
    double taillePolice, xFleche, yFleche, xLettre, yLettre, xNumero, yNumero;
};
fw::Group2DPtr serieDisposee(int forme, int sens, qint64 numero, int opacite, const fw::Color& couleur,
                             const DispositionSerie& d);

// Pitch-class sets: the lines the switches ask for one step apart at x, then the clock at x, its centre
// decalageHorloge below the position moved on by avantHorloge. The "FP : " line shows the prime form
// computed from the set when formePremiere, else the derived texts' first part.
struct DispositionEnsemble {
    double taillePolice, pas, decalageY, x, avantHorloge, decalageHorloge, echelleHorloge;
    bool formePremiere;
};
// varA .. varH of the project's fctAvancees row as the model holds it (loaded with the project, changed by the
// set-theory settings window); a project without the row shows what a new project shows.
std::array<bool, 8> interrupteursEnsemble();
fw::Group2DPtr ensembleDispose(const QString& nom, const QString& donnees, const QString& hauteurs, int opacite,
                               const fw::Color& couleur, const std::array<bool, 8>& interrupteurs,
                               const DispositionEnsemble& d);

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

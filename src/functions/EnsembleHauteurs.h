#pragma once
// Pitch-class sets: the points of the pitch-class clock and the normal and prime forms, shared by the function
// palette and the set-theory symbols.

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace fonctions {

// Point of pitch class p (0-11) on the 140 x 140 clock picture, from its top-left corner, 0 at the top and the
// others clockwise; nothing for any other value.
std::optional<QPoint> pointHorloge(int p);
// The same as the text "x,y"; empty for any other value.
QString positionHorloge(int p);

// The pitch classes of a text of numbers joined by "," (blanks allowed): those from 0 to 11, ascending, once.
std::vector<int> lireHauteurs(const QString& texte);
// Normal form of a set given ascending: the rotation of smallest span, then of smallest spans to the
// second-to-last element and so on; among equal ones the first. Empty for an empty set.
std::vector<int> formeNormale(const std::vector<int>& hauteurs);
// Normal form of the inversion of the set's normal form: each x made 12 - x (0 becomes 12), ascending, then
// the normal-form rule. Empty for an empty set.
std::vector<int> formeNormaleInversion(const std::vector<int>& hauteurs);
// Prime form (ascending, from 0): of the normal form and of its inversion's, the one whose steps are smaller
// from the left, the normal form's when equal. Empty for fewer than two pitch classes.
std::vector<int> formePremiere(const std::vector<int>& hauteurs);
// "(" + elements concatenated + ")", as the palette shows a prime form: "(037)", "(0246810)"; empty for an
// empty form.
QString textePrimeForm(const std::vector<int>& forme);

}  // namespace fonctions

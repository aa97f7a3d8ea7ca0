#pragma once
// What the statistics window computes: the fields each source offers, the gathering of one field of every
// object of a source from the in-memory model, and the eight operations over the gathered values. Nothing here
// reads the project database.

#include <QString>
#include <QStringList>

#include <vector>

namespace statistiques {

// Sources, as the positions of the window's source popup.
enum Source { Diapositives = 0, Curseurs = 1, Annotations = 2, Fonctions = 3, Marqueurs = 4 };
// Operations, as the positions of the window's operation popup.
enum Operation { EcartType = 0, Max = 1, Mediane = 2, Min = 3, Moyenne = 4, Recurence = 5, Somme = 6, Variance = 7 };

// The source popup's items, and the field labels of one source (empty outside 0 to 4).
const QStringList& sources();
QStringList champs(int source);
const QStringList& operations();

// Empties `valeurs`, then appends the field's value of every object of the source, in the order of its id
// list. A source or field outside the catalogue appends nothing.
void recolter(int source, int champ, std::vector<double>& valeurs);

// The operation over `valeurs`, rounded to three decimals; 0 for an index outside 0 to 7. The minimum,
// maximum and median leave `valeurs` sorted ascending, the most frequent value ordered by ascending count;
// the others leave it as it was. With no value, the sum is 0 and every other operation gives NaN (no value).
double operation(int code, std::vector<double>& valeurs);

}  // namespace statistiques

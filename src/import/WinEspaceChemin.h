#pragma once
// The motion paths of the annotations, as the motion-path window reads and edits them: a path is the record
// of dict::eProprietes for the annotation, key number -> key text "x;y;t;flag" (field pixels, seconds from the
// annotation's start, "true" when the annotation travels in a straight line to the next key in time). Keys are
// kept in number order, which is not time order; a removed key leaves its number empty (nil) until the next
// load renumbers the path. Pure functions of the model's record, with no window.

#include "framework/core/Color.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dict {
class Record;
}

namespace espace {

inline const QString kCleDefaut = QStringLiteral("175;175;0;true");

// One key of a path as written.
struct Entree {
    int numero;
    QString texte;
};
// One key read: x and y whole numbers, t a number (what is not a number reads 0), the flag set for "true" in
// any letter case.
struct Cle {
    int numero = 0;
    int x = 0, y = 0;
    double t = 0;
    bool interpole = false;
};

// The keys of a path in ascending number, empty numbers left out.
std::vector<Entree> entrees(const dict::Record& chemin);
// The text under a number (nullopt when the path holds no key of that number).
std::optional<QString> texte(const dict::Record& chemin, int numero);
// The path text: the key texts in number order joined by "@".
QString joindre(const dict::Record& chemin);
// The path read back from its text: piece i under key number i + 1.
void charger(dict::Record& chemin, const QString& tableau);
// One above the highest number of the path (1 for an empty one).
int numeroSuivant(const dict::Record& chemin);
// The key of that number taken out of the path (its number stays free until the next load).
bool retirer(dict::Record& chemin, int numero);

Cle lire(int numero, const QString& texte);
// The keys in ascending time; equal times keep number order.
std::vector<Cle> enOrdreDeTemps(const dict::Record& chemin);

// The key text with new field values, the other fields kept character for character.
QString avecPosition(const QString& texte, int x, int y);
QString avecTemps(const QString& texte, double t);
QString avecDrapeau(const QString& texte, bool interpole);

// One coordinate between two keys: base + (b - a) * share of the way from t0 to t1 elapsed at t, extrapolated
// outside [t0, t1], as a whole number. Two keys at one time give base.
int Interpolation(double t0, double t1, int a, int b, int base, double t);
// Where a path puts its annotation `e` seconds after the annotation's start (keys in time order, not empty):
// moving from a flagged key to the next, waiting at an unflagged one, at the last after the last key's time;
// before the first key's time, on the line through the first two when the first is flagged.
struct Point {
    int x = 0, y = 0;
};
Point positionA(const std::vector<Cle>& enOrdre, double e);

// The colour an annotation is drawn in here: its fill colour, exactly black drawn white (the field is dark).
fw::Color couleur(const dict::Record& annotation);

// The time line of width W standing for a duration d: 5 pixels of margin at each end, W - 10 for the duration.
// The left edge of the 10-pixel mark of a key at tau, nullopt where no pixel stands for it (d not above 0).
std::optional<int> marque(double tau, int W, double d);
// The time under pixel X.
double tempsSous(int X, int W, double d);
// A key time brought inside (0, d]: no earlier than the time of the time line's first pixel past the margin
// (so that the key can still be grabbed and removed), no later than the end; nullopt for a duration not above 0.
std::optional<double> borner(double t, int W, double d);

}  // namespace espace

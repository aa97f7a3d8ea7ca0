#pragma once
// The filter of one series of the two-axis chart (column optionA of its graphiques row, key 13 of its record):
// "tout" takes every item in; any other text lists the ids taken in (layer ids or function kind codes, as the
// series plots annotation or function values), joined by "," with no spaces; the empty text takes none.
// An id matches a listed item as a whole (12 does not take 1 in).

#include <QString>
#include <QStringList>

namespace filtreSerie {

inline constexpr const char* kTout = "tout";

struct Filtre {
    bool tout = false;
    QStringList ids;
    bool inclut(const QString& id) const;
};

Filtre lire(const QString& texte);
// The text that lists these ids in their order ("" for none: never "tout").
QString ecrire(const QStringList& ids);

}  // namespace filtreSerie
